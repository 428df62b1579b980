#pragma once
// The engine's string table (resources/engine/strings.txt).

#include "platform/StringTable.h"

#include <cstdint>
#include <string>

const quillon::StringTable& QuillonStrings_engine();

// The engine's text of a string id; empty for an unknown id.
inline const std::string& EngineString(uint32_t id)
{
    return QuillonStrings_engine().Get(id);
}
