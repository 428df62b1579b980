/*
 * Describes the Zelmar board to the shared base class and selects its option section by board
 * type.
 */
#include "uidrivers/zelmar/ZelmarSystem.h"

CZelmarSystem::CZelmarSystem()
    : CUISystem({"qorzelmar.so", "Zelmar", "Zelmar Color PCI Grabber", 25, 1, "Q_DEFAULT", "zelmar.bmp", "zelmar.inf",
                 "zelmar.hlp", {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"},
                 {"[OPTION]", "[OPTION_NIMBET_II_STD]", "[OPTION_NIMBET_II_RGB]", "[OPTION_NIMBET_II_DUAL]"},
                 {{PAGE_OTHER, "CAdvancedDlg"}}, true})
{
}

void CZelmarSystem::GetOptionSection(QID systemId, std::string& out)
{
    // Board types 40 to 43 pair with 0 to 3, matching the order of the constructor's four
    // sections.
    out = SectionOfBoardType(systemId, {{40, 0}, {41, 1}, {42, 2}, {43, 3}});
}
