#pragma once
// CsycSynchro: the category class of the synchronisation parameters 33 to
// 60 (source, format, latency, type, analog sync, and the digital hsync,
// vsync and csync signals with their pulses).

#include "engine/NewGenParam.h"

class CsycSynchro : public CNewGenParam {
public:
    CsycSynchro(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // 33 to 40 are on the Synchronization Signal page, 41 to 60 on the
    // Digital Synchronization page.
    void GetPage(int* dialogId, int* captionId) override;

    // Which synchronisation formats the format parameter may offer.
    bool analogAllowed = true;
    bool digitalAllowed = true;
};
