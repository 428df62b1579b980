#pragma once
// The Dravio Plus board (OVADRAVIOPLUS): DCF files, four standard formats,
// two exposure timers, one option section. The Dravio board (OVADRAVIO) is
// the same code with its own board constants.

#include <cstdint>

#include "uidrivers/common/UISystem.h"

// What the two Dravio boards differ in.
struct DravioBoardConstants {
    const char* driverLibrary;
    const char* name;
    const char* description;
    int32_t systemType;
    const char* bitmap;
    const char* infofile;
    const char* helpFile;
};

class CDravioPlusSystem : public CUISystem {
public:
    CDravioPlusSystem();

    int32_t GetExposureTimerCount() const override { return 2; }

protected:
    explicit CDravioPlusSystem(const DravioBoardConstants& board);
};
