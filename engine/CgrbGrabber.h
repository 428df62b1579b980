#pragma once
// CgrbGrabber: the category class of the grab mode parameters 61 to 66.

#include "engine/NewGenParam.h"

class CgrbGrabber : public CNewGenParam {
public:
    CgrbGrabber(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    void GetPage(int* dialogId, int* captionId) override;
};
