#pragma once
// CgctCameraType: the category class of the camera parameters 0 to 3 (camera type, convention, taps, number of cameras).

#include "engine/NewGenParam.h"

class CgctCameraType : public CNewGenParam {
public:
    CgctCameraType(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    void GetPage(int* dialogId, int* captionId) override;
};
