#pragma once
// CvdlVideoAnalog: the category class of the analog level parameters 10 to
// 17 (swing, amplitude, pedestal, brightness, contrast, saturation, hue,
// default voltages).

#include "engine/NewGenParam.h"

class CvdlVideoAnalog : public CNewGenParam {
public:
    CvdlVideoAnalog(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // On the Video Signal page, shared with CvdcVideoCharac.
    void GetPage(int* dialogId, int* captionId) override;

    bool pedestalOn = false;  // the pedestal parameter's state
};
