#pragma once
// The journal of a digitizer-control sheet: at most one entry per kind and
// type, in the order the entries were first made. Setting a kind and type
// again replaces the value and keeps the entry's id and place.
//
// The journal has its own lock: a DCF reallocation made on a grab worker
// replays it on that thread while the GUI thread's pages may record.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "knobset/core/DigSetting.h"

class CDigSettingJournal {
public:
    // Records the value; answers the entry's id.
    int32_t Record(int32_t kind, int32_t type, double value);
    // Removes every entry of the type, whatever its kind.
    void RemoveType(int32_t type);
    void Clear();

    std::vector<CDigSetting> Entries() const;
    size_t Count() const;
    std::optional<CDigSetting> FindById(int32_t id) const;

private:
    mutable std::mutex m_mutex;
    std::vector<CDigSetting> m_entries;
};
