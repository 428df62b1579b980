#pragma once
// The DCF editor's string table (resources/dcfedit/strings.txt).

#include <cstdint>
#include <string>

#include "platform/StringTable.h"

const quillon::StringTable& QuillonStrings_dcfedit();

// The editor's text of a string id; empty for an unknown id.
inline const std::string& DcfString(uint32_t id)
{
    return QuillonStrings_dcfedit().Get(id);
}
