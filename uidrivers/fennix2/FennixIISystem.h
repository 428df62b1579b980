#pragma once
// The Fennix-II board (OVAFEN2): DCF files, two exposure timers, a dual
// screen when the system has one; the digital board type has its own
// option section.

#include "uidrivers/common/UISystem.h"

class CFennixIISystem final : public CUISystem {
public:
    CFennixIISystem();

    void GetOptionSection(QID systemId, std::string& out) override;
    void GetDisplayMode(QID systemId, int32_t& out) override { out = DualScreenDisplayMode(systemId); }
    int32_t GetExposureTimerCount() const override { return 2; }
};
