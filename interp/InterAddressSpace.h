#pragma once
// Interpreter addresses. The interpreter's values are 32 bits, but the
// memory its commands hand out (host arrays, host string texts, open files,
// pointers the library returns) has 64-bit addresses. Each such region gets
// a 32-bit interpreter address in a private range; a value the user passes
// as a POINTER is turned back into the real address here, and one that
// names no region is refused instead of being used as an address.
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class CInterAddressSpace {
public:
    enum class Kind { Memory, File, Opaque };

    struct Region {
        void* real = nullptr;
        size_t size = 0;  // bytes the address may reach; 0 for files and opaque pointers
        Kind kind = Kind::Memory;
    };

    struct Hit {
        void* real = nullptr;  // the real address (base plus offset)
        size_t available = 0;  // bytes from there to the region's end
        Kind kind = Kind::Memory;
        uint32_t base = 0;
    };

    // The address of a region, registering it on first sight; 0 when the
    // interpreter's range is used up.
    uint32_t Register(void* real, size_t size, Kind kind);
    void Unregister(uint32_t base);
    // Resolves an interpreter address inside a region (a file or opaque
    // pointer only at its base); false when it names none.
    bool Resolve(uint32_t address, Hit& hit) const;
    // The interpreter address of a registered real base address, or 0.
    uint32_t Find(const void* real) const;
    void Clear();
    // The real addresses of the regions of one kind.
    std::vector<void*> RealAddresses(Kind kind) const;

    static constexpr uint32_t kFirst = 0x00100000;
    static constexpr uint32_t kLimit = 0xF0000000;

private:
    std::map<uint32_t, Region> m_regions;
    std::unordered_map<const void*, uint32_t> m_byReal;
    uint32_t m_next = kFirst;
};
