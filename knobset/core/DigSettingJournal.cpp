/*
 * Holds the settings in a vector searched from the front, with every access under the journal's
 * mutex. Entries and FindById answer copies, so a caller can use them without the lock while
 * another thread records.
 */
#include "knobset/core/DigSettingJournal.h"

#include <algorithm>
#include <atomic>

namespace {

// One counter for every sheet of the process; ids are never reused.
std::atomic<int32_t> s_nextSettingId{1};

}  // namespace

int32_t CDigSettingJournal::Record(int32_t kind, int32_t type, double value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kind and type together form the key: recording (1, 5, 2.0) and then (1, 5, 3.0) leaves one
    // entry with its first id, while (3, 5, 3.0) adds a second.
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const CDigSetting& e) { return e.kind == kind && e.type == type; });
    if (same != m_entries.end()) {
        same->value = value;
        return same->id;
    }
    // The counter is atomic because each journal locks only its own mutex.
    m_entries.push_back({s_nextSettingId++, kind, type, value});
    return m_entries.back().id;
}

void CDigSettingJournal::RemoveType(int32_t type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const CDigSetting& e) { return e.type == type; }),
                    m_entries.end());
}

void CDigSettingJournal::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

std::vector<CDigSetting> CDigSettingJournal::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

size_t CDigSettingJournal::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

std::optional<CDigSetting> CDigSettingJournal::FindById(int32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const CDigSetting& e : m_entries) {
        if (e.id == id) return e;
    }
    return std::nullopt;
}
