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

    // Picks the gain step of ANA_VID_GAIN_AVAIL, from the largest down,
    // that brings VDL_AMPL into the range ANA_VID_AMPL_LIMIT (VDL_GAIN_IND,
    // VDL_GAIN); an amplitude no step can bring into range is an error on
    // VDL_GAIN_IND (the hint's packet flag is then set). Without gain steps
    // nothing happens. The hint may be null. Returns the error result.
    int SelectAnalogGain(CAutoCorrectHint* hint);

    bool pedestalOn = false;  // the pedestal parameter's state
};
