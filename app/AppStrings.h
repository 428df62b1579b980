#pragma once
// The application shell's string table (resources/app/strings.txt).

#include <cstdint>
#include <string>

#include "platform/StringTable.h"

const quillon::StringTable& QuillonStrings_app();

// The shell's text of a string id; empty for an unknown id.
inline const std::string& AppString(uint32_t id)
{
    return QuillonStrings_app().Get(id);
}
