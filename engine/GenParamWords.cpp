#include "engine/GenParamWords.h"

#include "engine/EquationExceptions.h"
#include "engine/NewGenParam.h"

double CGenParamWords::CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                                     quillon::EquationEvaluation& evaluation)
{
    switch (word) {
    case ParamWord::Update:
        param.ResetChoiceMarks();
        param.Update(0, false);
        return 1;
    case ParamWord::ForceOff:
        param.ForceOff(argument);
        return 1;
    case ParamWord::SelectMember:
        param.SelectMember(argument);
        return 1;
    default:
        return evaluation.Fail(XCPT_INTERNAL_ERROR);
    }
}

bool CGenParamWords::FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number)
{
    const error_msg_clss* message = param.FindErrorMessageByName(name);
    if (!message) return false;
    *number = message->number;
    return true;
}

uint32_t CGenParamWords::ValidMember(CNewGenParam& param, int member, CAutoCorrectHint* hint)
{
    return static_cast<uint32_t>(param.ValidMember(member, hint));
}

void CGenParamWords::ClearPageLinkFlag(CNewGenParam& param)
{
    param.pageLinkFlag = false;
}

int CGenParamWords::GetPage(CNewGenParam& param, std::string* caption)
{
    int dialogId = 0;
    param.GetPage(&dialogId, nullptr);
    if (caption) *caption = param.GetPageCaption();
    return dialogId;
}
