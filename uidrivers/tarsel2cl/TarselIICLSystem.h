#pragma once
// The Tarsel-II/CL board (OVATAR2CL): Camera Link on the Halvik infofile,
// memory DCFs, two exposure timers, 16-bit images above 14 bits.

#include "uidrivers/common/UISystem.h"

class CTarselIICLSystem final : public CUISystem {
public:
    CTarselIICLSystem();

    void GetDepth(const UISYSTEM_FORMATINFO& record, int32_t& out) override { out = DepthOfBits(record); }
    int32_t GetExposureTimerCount() const override { return 2; }
};
