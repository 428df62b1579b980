#pragma once
// Copying a C text into a record's own string without letting an allocation
// failure escape: the engine reports those as status words.

#include <new>
#include <string>

// dst := text (a null text counts as empty); false when memory runs out.
inline bool CopyText(std::string& dst, const char* text) noexcept
{
    try {
        dst = text ? text : "";
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
