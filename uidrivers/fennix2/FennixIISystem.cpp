/*
 * Describes the board to CUISystem and picks its option section by board type.
 */
#include "uidrivers/fennix2/FennixIISystem.h"

CFennixIISystem::CFennixIISystem()
    : CUISystem({"QorFen2.so", "Fennix_II", "Fennix_II", 30, 1, "Q_DEFAULT", "fennix2.bmp", "fennix.inf", "fennix.hlp",
                 {"Q_RS170", "Q_CCIR"}, {"[OPTION_II]", "[OPTION_II_DIG]"},
                 {{PAGE_OTHER, "CAdvancedDlg"}, {PAGE_CAMERA, "CMultiTap"}, {PAGE_EXPOSURE_SIGNAL, "CTimerOutput"}}})
{
}

void CFennixIISystem::GetOptionSection(QID systemId, std::string& out)
{
    // The second number indexes optionSections: type 281 gives [OPTION_II_DIG], while 25 and any
    // unlisted type give [OPTION_II].
    out = SectionOfBoardType(systemId, {{25, 0}, {281, 1}});
}
