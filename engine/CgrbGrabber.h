#pragma once
// CgrbGrabber: the category class of the grab mode parameters 61 to 66
// (grab mode, start field, activation mode, and the hardware trigger's
// signal, format and polarity).

#include "engine/NewGenParam.h"

class CgrbGrabber : public CNewGenParam {
public:
    CgrbGrabber(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // A line-scan camera's activation becomes "asynchronous reset".
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    int Update(int member, bool select) override;
    void GetPage(int* dialogId, int* captionId) override;

private:
    int CheckTriggerMode(int member, CAutoCorrectHint* hint);
    int CheckActivation(int member, CAutoCorrectHint* hint);
    int CheckTriggerSignal(int member, CAutoCorrectHint* hint);
};
