#pragma once
// The Brinto board (OVABRI): memory DCFs, two exposure timers, a dual
// screen when the system has one, 16-bit images above 14 bits; board types
// 21 and 22 have their own option section.

#include "uidrivers/common/UISystem.h"

class CBrintoSystem final : public CUISystem {
public:
    CBrintoSystem();

    void GetOptionSection(QID systemId, std::string& out) override;
    void GetDisplayMode(QID systemId, int32_t& out) override { out = DualScreenDisplayMode(systemId); }
    void GetDepth(const UISYSTEM_FORMATINFO& record, int32_t& out) override { out = DepthOfBits(record); }
    int32_t GetExposureTimerCount() const override { return 2; }
};
