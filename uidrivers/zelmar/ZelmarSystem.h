#pragma once
// The Zelmar board (OVAZELMAR): DCF files, four standard formats, two
// exposure timers; the Nimbet-II board types have option sections of their
// own.

#include "uidrivers/common/UISystem.h"

class CZelmarSystem final : public CUISystem {
public:
    CZelmarSystem();

    void GetOptionSection(QID systemId, std::string& out) override;
    int32_t GetExposureTimerCount() const override { return 2; }
};
