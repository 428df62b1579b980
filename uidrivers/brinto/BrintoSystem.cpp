/*
 * Hands the board's fixed record to CUISystem, which answers most requests from it, and picks the
 * option section by board type.
 */
#include "uidrivers/brinto/BrintoSystem.h"

CBrintoSystem::CBrintoSystem()
    : CUISystem({"QorBri.so", "Brinto", "Brinto PCI Frame Grabber", 16, 2, "rs170.dcf", "brinto.bmp", "brinto.inf",
                 "brinto.hlp", {"Q_RS170", "Q_CCIR"}, {"[OPTION]", "[OPTION1]"},
                 {{PAGE_OTHER, "CDigBit"}, {PAGE_EXPOSURE_SIGNAL, "CExpOther"}}})
{
}

void CBrintoSystem::GetOptionSection(QID systemId, std::string& out)
{
    // The numbers index the section list given above: type 22 yields "[OPTION1]", type 20 or an
    // unlisted type "[OPTION]".
    out = SectionOfBoardType(systemId, {{20, 0}, {21, 1}, {22, 1}});
}
