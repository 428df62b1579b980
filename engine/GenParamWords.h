#pragma once
// What the equation words and the error list ask of the general parameters,
// answered by the parameters themselves. Every engine has one.

#include "engine/GenParamCalls.h"

class CGenParamWords final : public IGenParamCalls {
public:
    // UPDATE, FORCEOFF and SELECTMEMBER act on the parameter; VALID,
    // ADDERROR and UNDO on the validation running, whose hint and record the
    // engine finds from DAT_INTERNAL_HINT and DAT_INTERNAL_UNDO. ADDERROR of
    // a number that names no error message fails (XCPT_INDEX_OUT_OF_BOUNDS).
    double CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                         quillon::EquationEvaluation& evaluation) override;
    bool FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number) override;
    uint32_t ValidMember(CNewGenParam& param, int member, CAutoCorrectHint* hint) override;
    void ClearPageLinkFlag(CNewGenParam& param) override;
    int GetPage(CNewGenParam& param, std::string* caption) override;

private:
    static double Valid(CNewGenParam& param, int32_t member);
    static double AddError(CNewGenParam& param, int32_t number, quillon::EquationEvaluation& evaluation);
    static double Undo(CNewGenParam& param, int32_t member);
};
