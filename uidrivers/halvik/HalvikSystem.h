#pragma once
// The Halvik board (OVAHAL): memory DCFs, two exposure timers, a dual
// screen when the system has one, 16-bit images above 14 bits. The board
// comes in four variants, each with its option section: the variant is
// read from "Settings"/"HalvikBoardType" or asked once a run. Two board
// types are refused after allocation.

#include "uidrivers/common/UISystem.h"

// Dialog 180 "Halvik Board Type": one radio button per variant and
// "Save board type (don't ask at startup)"; OK only.
struct CHalvikBoardTypeDlg : CUIChoiceDialog {
    static constexpr uint32_t IDD = 180;
    CHalvikBoardTypeDlg();
};

class CHalvikSystem final : public CUISystem {
public:
    CHalvikSystem();

    void GetOptionSection(QID systemId, std::string& out) override;
    void GetDisplayMode(QID systemId, int32_t& out) override { out = DualScreenDisplayMode(systemId); }
    void GetDepth(const UISYSTEM_FORMATINFO& record, int32_t& out) override { out = DepthOfBits(record); }
    int32_t GetExposureTimerCount() const override { return 2; }
    QID AllocSystem(void** driverOut, int32_t device, int32_t initFlag, bool quiet) override;

    // 0 to 3 once known, -1 before or when none was chosen.
    int32_t GetBoardVariant() const { return m_boardVariant; }

private:
    void DecideBoardVariant();

    int32_t m_boardVariant = -1;
    bool m_variantDecided = false;
};
