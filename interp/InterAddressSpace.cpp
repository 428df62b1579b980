/*
 * Translates between real pointers and 32-bit interpreter addresses with two maps kept in step:
 * regions ordered by base address, and bases keyed by real pointer. Register takes new bases from
 * a counter that only grows until Clear, so the address of a removed region names nothing and is
 * not given to another region before then.
 */
#include "interp/InterAddressSpace.h"

uint32_t CInterAddressSpace::Register(void* real, size_t size, Kind kind)
{
    if (!real)
        return 0;
    if (uint32_t known = Find(real)) {
        Region& region = m_regions[known];
        if (region.kind == kind && region.size == size)
            return known;
        Unregister(known);
    }
    // The size is rounded up to 16 and a gap of 16 added, so the address just past a region hits
    // no neighbour: 20 bytes take 32 + 16 = 48.
    uint64_t span = ((static_cast<uint64_t>(size) + 15) & ~uint64_t(15)) + 16;
    if (m_next + span >= kLimit)
        return 0;
    uint32_t base = m_next;
    m_next = static_cast<uint32_t>(m_next + span);
    m_regions[base] = Region{real, size, kind};
    m_byReal[real] = base;
    return base;
}

void CInterAddressSpace::Unregister(uint32_t base)
{
    auto it = m_regions.find(base);
    if (it == m_regions.end())
        return;
    m_byReal.erase(it->second.real);
    m_regions.erase(it);
}

bool CInterAddressSpace::Resolve(uint32_t address, Hit& hit) const
{
    // upper_bound finds the first base above the address, so the region before it is the only one
    // that can contain it.
    auto it = m_regions.upper_bound(address);
    if (it == m_regions.begin())
        return false;
    --it;
    uint32_t offset = address - it->first;
    const Region& r = it->second;
    bool inside = r.kind == Kind::Memory ? offset < r.size || (offset == 0 && r.size == 0) : offset == 0;
    if (!inside)
        return false;
    hit.real = static_cast<char*>(r.real) + offset;
    hit.available = r.kind == Kind::Memory ? r.size - offset : 0;
    hit.kind = r.kind;
    hit.base = it->first;
    return true;
}

uint32_t CInterAddressSpace::Find(const void* real) const
{
    auto it = m_byReal.find(real);
    return it == m_byReal.end() ? 0 : it->second;
}

void CInterAddressSpace::Clear()
{
    m_regions.clear();
    m_byReal.clear();
    m_next = kFirst;
}

std::vector<void*> CInterAddressSpace::RealAddresses(Kind kind) const
{
    std::vector<void*> found;
    for (const auto& region : m_regions)
        if (region.second.kind == kind)
            found.push_back(region.second.real);
    return found;
}
