/*
 * Maps a system type to its board family and answers from one static table what help file and tab
 * style that family's sheet has. FamilyOfSystemType goes from type to family and RowOf from family
 * to row, and a miss in either ends at Base. The replay filter does not use the table but switches
 * on family and colour mode.
 */
#include "knobset/core/KnobsetFamily.h"

#include "qor/qor.h"

namespace {

struct FamilyRow {
    KnobsetFamily family;
    std::vector<int32_t> systemTypes;
    const char* helpFile;
    bool stackedTabs;
};

const std::vector<FamilyRow>& Families()
{
    // Base must stay last, since RowOf falls back to the final row. Its type list is empty, so no
    // system type matches it in the search.
    static const std::vector<FamilyRow> rows = {
        {KnobsetFamily::Tarsel, {15}, "TARSEL.HLP", false},
        {KnobsetFamily::Brinto, {16}, "BRINTO.HLP", true},
        {KnobsetFamily::Halvik, {17, 21, 32, 35}, "HALVIK.HLP", true},
        {KnobsetFamily::Fennix, {18, 20, 30}, "", true},
        {KnobsetFamily::Ieee1394, {22}, "1394.HLP", true},
        {KnobsetFamily::Zelmar, {25}, "", true},
        {KnobsetFamily::Dravio, {34, 38}, "", true},
        {KnobsetFamily::Base, {}, "", false},
    };
    return rows;
}

const FamilyRow& RowOf(KnobsetFamily family)
{
    for (const FamilyRow& row : Families()) {
        if (row.family == family) return row;
    }
    return Families().back();
}

bool IsRgbMode(int32_t colorMode)
{
    return colorMode == Q_RGB || colorMode == Q_MONO8_VIA_RGB;
}

}  // namespace

KnobsetFamily FamilyOfSystemType(int32_t systemType)
{
    for (const FamilyRow& row : Families()) {
        for (int32_t type : row.systemTypes) {
            if (type == systemType) return row.family;
        }
    }
    return KnobsetFamily::Base;
}

const char* FamilyHelpFile(KnobsetFamily family)
{
    return RowOf(family).helpFile;
}

bool FamilyStacksTabs(KnobsetFamily family)
{
    return RowOf(family).stackedTabs;
}

std::vector<int32_t> TypesDroppedBeforeReplay(KnobsetFamily family, int32_t colorMode)
{
    switch (family) {
    case KnobsetFamily::Fennix:
        // Either the brightness, contrast and gain entries or the black and white ones are
        // dropped, never both sets.
        if (IsRgbMode(colorMode))
            return {Q_BRIGHTNESS_REF, Q_CONTRAST_REF, Q_GRAB_INPUT_GAIN, Q_GRAB_AUTOMATIC_INPUT_GAIN};
        return {Q_BLACK_REF, Q_WHITE_REF};
    case KnobsetFamily::Dravio:
        if (colorMode == Q_MONOCHROME) return {Q_HUE_REF, Q_SATURATION_REF};
        return {};
    case KnobsetFamily::Zelmar:
        if (IsRgbMode(colorMode)) return {Q_GRAB_INPUT_GAIN, Q_GRAB_AUTOMATIC_INPUT_GAIN};
        return {};
    default:
        return {};
    }
}
