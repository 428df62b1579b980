/*
 * Translates between a flag's number and its stored name by searching one table in both
 * directions, with Q_DEFAULT as the answer when nothing matches.
 */
#include "uidrivers/common/InitFlagTable.h"

#include "qor/qor.h"

// Values must stay distinct, since the first match wins and a repeated value would hide the later
// name.
const InitFlagRow InitFlagTable[kInitFlagCount] = {
    {"Q_COMPLETE", 0x0},
    {"Q_PARTIAL", 0x1},
    {"Q_DISP_WAIT_SELECT", 0x4},
    {"Q_DISP_TEXT_SAVE", 0x8},
    {"Q_USE_DMA_FOR_PROC_BUF", 0x10},
    {"Q_USE_DMA_FOR_DISP_BUF", 0x20},
    {"Q_USE_DMA_FOR_GRAB_BUF", 0x40},
    {"Q_PRE_ALLOC_DMA_MEM", 0x80},
    {"Q_DMA_MEM_MASK", 0xFF00},
    {"Q_NO_INTERRUPT", 0x10000},
    {"Q_NO_FIELD_START_INTERRUPT", 0x20000},
    {"Q_DISP_NO_WAIT_SELECT", 0x40000},
    {"Q_NO_DDRAW", 0x80000},
    {"Q_DEFAULT", 0x10000000},
    {"Q_REGISTER_EDITOR", 0x2000000},
};

std::string InitFlagName(int32_t flag)
{
    for (const InitFlagRow& row : InitFlagTable) {
        // Equality rather than a bit test lets 0 find "Q_COMPLETE", and sends 0x11 to "Q_DEFAULT"
        // although 0x1 and 0x10 both have rows.
        if (row.value == flag) return row.name;
    }
    return "Q_DEFAULT";
}

int32_t InitFlagValue(const std::string& name)
{
    for (const InitFlagRow& row : InitFlagTable) {
        if (name == row.name) return row.value;
    }
    return Q_DEFAULT;
}
