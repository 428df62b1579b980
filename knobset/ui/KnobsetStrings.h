/*
 * Looks up a string by its numeric id in the library's string table and converts it to a QString.
 */
#pragma once
// The digitizer-control library's string table (resources/knobset/strings.txt).

#include <QString>
#include <cstdint>

#include "platform/StringTable.h"

const quillon::StringTable& QuillonStrings_knobset();

inline constexpr uint32_t IDS_KNOBSET_EXPOSURE2 = 1;

inline QString KnobsetString(uint32_t id)
{
    return QString::fromStdString(QuillonStrings_knobset().Get(id));
}
