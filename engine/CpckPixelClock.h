#pragma once
// CpckPixelClock: the category class of the pixel clock parameters 23 to 32.

#include "engine/NewGenParam.h"

class CpckPixelClock : public CNewGenParam {
public:
    CpckPixelClock(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    void GetPage(int* dialogId, int* captionId) override;
};
