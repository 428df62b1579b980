#pragma once
// CvdcVideoCharac: the category class of the video signal parameters 4 to 9
// (signal type, standard, width, digital format, input channels, chrominance
// input).

#include "engine/NewGenParam.h"

class CvdcVideoCharac : public CNewGenParam {
public:
    CvdcVideoCharac(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // The width parameter's choices are worth their widths in bits (8 .. 64);
    // the others number from 1.
    int NumberChoices() override;
    void GetPage(int* dialogId, int* captionId) override;

    // Whether each choice of the digital video format (TTL, RS-422) is available.
    bool ttlAvailable = false;
    bool rs422Available = false;
};
