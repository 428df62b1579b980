/*
 * Looks up the bridge's texts by numeric id and passes on the table's own string by reference, so
 * callers get no copy.
 */
#pragma once
// The Qt bridge's string table (resources/qtbridge/strings.txt).

#include <cstdint>
#include <string>

#include "platform/StringTable.h"

const quillon::StringTable& QuillonStrings_qtbridge();

namespace quillon {

inline constexpr uint32_t IDS_HELP_FILE_MISSING = 65024;
inline constexpr uint32_t IDS_HELP_PAGE_FAILED = 65025;

inline const std::string& BridgeString(uint32_t id)
{
    return QuillonStrings_qtbridge().Get(id);
}

}  // namespace quillon
