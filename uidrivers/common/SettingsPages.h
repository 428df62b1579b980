#pragma once
// The two pages of a board plug-in's settings sheet: System and Digitizer.

#include "uidrivers/common/SettingsSheet.h"

// Dialog 129 "System".
class CDialogPageSystem final : public CDialogPageInit {
public:
    static constexpr uint32_t IDD = 129;
    CDialogPageSystem() : CDialogPageInit(IDD, "System", "System settings") {}
    void OnInitDialog(const CUISystem& system) override;
};

// Dialog 130 "Digitizer".
class CDialogPageDigitizer final : public CDialogPageInit {
public:
    static constexpr uint32_t IDD = 130;
    CDialogPageDigitizer() : CDialogPageInit(IDD, "Digitizer", "Digitizer settings") {}
    void OnInitDialog(const CUISystem& system) override;
};

// The sheet's page of each kind; null when it has none.
CDialogPageSystem* SystemPageOf(const CUISettingsSheet& sheet);
CDialogPageDigitizer* DigitizerPageOf(const CUISettingsSheet& sheet);
