#pragma once
// What the equation words and the error list ask of the general parameters,
// answered by the parameters themselves. Every engine has one.

#include "engine/GenParamCalls.h"

class CGenParamWords final : public IGenParamCalls {
public:
    // UPDATE, FORCEOFF and SELECTMEMBER act on the parameter. VALID, ADDERROR
    // and UNDO belong to validation and its corrections, which are not part
    // of the parameters yet: they fail the evaluation (XCPT_INTERNAL_ERROR).
    double CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                         quillon::EquationEvaluation& evaluation) override;
    bool FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number) override;
    uint32_t ValidMember(CNewGenParam& param, int member, CAutoCorrectHint* hint) override;
    void ClearPageLinkFlag(CNewGenParam& param) override;
    int GetPage(CNewGenParam& param, std::string* caption) override;
};
