/*
 * Supplies the board description the shared CUISystem base works from and adds two decisions:
 * which of four option sections applies, and whether an allocated board is accepted. The variant
 * is settled on the first GetOptionSection call, from the stored setting or a dialog, and later
 * calls reuse it. Allocation goes through the base first, because the board type is inquired with
 * the id of an allocated system.
 */
#include "uidrivers/halvik/HalvikSystem.h"

namespace {

constexpr const char* kBoardTypeValue = "HalvikBoardType";
constexpr int32_t kVariantCount = 4;
// Board types the Halvik plug-in does not drive.
constexpr int32_t kRefusedBoardTypes[] = {1054, 1056};

bool IsVariant(int32_t value) { return value >= 0 && value < kVariantCount; }

}  // namespace

CHalvikBoardTypeDlg::CHalvikBoardTypeDlg()
{
    templateId = IDD;
    caption = "Halvik Board Type";
    groupText = "Select the correct board  type";
    choices = {"Halvik", "Halvik Dig/Mod", "Halvik Pelmar", "Halvik Pelmar/Dig"};
    choiceIds = {1080, 1084, 1085, 1086};
    checkText = "Save board type (don't ask at startup)";
    checkId = 1082;
}

// One section per board variant, in variant order.
CHalvikSystem::CHalvikSystem()
    : CUISystem({"QorHal.so", "Halvik", "Halvik PCI Frame Grabber", 17, 2, "rs170.dcf", "halvik.bmp", "halvik.inf",
                 "halvik.hlp", {"Q_RS170", "Q_CCIR"}, {"[OPTION]", "[OPTION1]", "[OPTION2]", "[OPTION3]"},
                 {{PAGE_OTHER, "CUsrBit"}, {PAGE_CAMERA, "CMultiTap"}, {PAGE_EXPOSURE_SIGNAL, "CTimerOutput"}}})
{
}

void CHalvikSystem::GetOptionSection(QID, std::string& out)
{
    if (!m_variantDecided) DecideBoardVariant();
    // No variant (none stored, none chosen) is the first section.
    out = GetOptionSections()[IsVariant(m_boardVariant) ? m_boardVariant : 0];
}

void CHalvikSystem::DecideBoardVariant()
{
    // Set before any return below, so a missing host, a cancelled dialog or an out-of-range choice
    // is not tried again by this object.
    m_variantDecided = true;
    const IUISystemKey* settings = Host() ? Host()->SettingsKey() : nullptr;
    if (!settings) return;
    // A stored value that is no variant counts as missing: asked again.
    int32_t stored = -1;
    if (settings->GetInt(kBoardTypeValue, stored) && IsVariant(stored)) m_boardVariant = stored;
    // Writes back even when nothing valid was read: a stored 7 fails IsVariant, so -1 replaces it.
    settings->WriteInt(kBoardTypeValue, m_boardVariant);
    if (m_boardVariant != -1 || !MayShowWindows()) return;

    CHalvikBoardTypeDlg dialog;
    dialog.choice = 0;
    if (!Ui().RunChoiceDialog(dialog) || !IsVariant(dialog.choice)) return;
    m_boardVariant = dialog.choice;
    if (dialog.checked) settings->WriteInt(kBoardTypeValue, m_boardVariant);
}

QID CHalvikSystem::AllocSystem(void** driverOut, int32_t device, int32_t initFlag, bool quiet)
{
    const QID systemId = CUISystem::AllocSystem(driverOut, device, initFlag, quiet);
    if (!systemId) return 0;
    int32_t boardType = 0;
    QsysInquire(systemId, Q_BOARD_TYPE, &boardType);
    for (int32_t refused : kRefusedBoardTypes) {
        if (boardType != refused) continue;
        // The base has already allocated the system, so a refused type is freed here; the caller
        // gets 0 and has no id to free.
        QsysFree(systemId);
        return 0;
    }
    return systemId;
}
