#include "engine/GenParamWords.h"

#include "engine/AutoCorrectRecord.h"
#include "engine/EquationExceptions.h"
#include "engine/GenParamHandler.h"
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
    case ParamWord::Valid:
        return Valid(param, argument);
    case ParamWord::AddError:
        return AddError(param, argument, evaluation);
    case ParamWord::Undo:
        return Undo(param, argument);
    default:
        return evaluation.Fail(XCPT_INTERNAL_ERROR);
    }
}

// VALID[m] checks member m of the parameter, VALID[0] all its members, in
// the validation running; a lone error is to be corrected on its page.
double CGenParamWords::Valid(CNewGenParam& param, int32_t member)
{
    CAutoCorrectHint* hint = param.engine->CurrentHint();
    const int result = member != 0 ? param.ValidMember(member, hint) : param.ValidAll(true, hint);
    if (result == 1) param.AddPageError();
    return result;
}

// ADDERROR[ERR_...] replaces the errors of the member under validation with
// the parameter's error message of that number.
double CGenParamWords::AddError(CNewGenParam& param, int32_t number, quillon::EquationEvaluation& evaluation)
{
    const error_msg_clss* message = param.FindErrorMessage(static_cast<uint32_t>(number));
    if (!message) return evaluation.Fail(XCPT_INDEX_OUT_OF_BOUNDS);
    CGenParamHandler& engine = *param.engine;
    const int member = static_cast<int>(engine.data.members[Mbr::DAT_INTERNAL_CURRENT].value);
    param.ClearMemberErrors(member);
    return param.AddError(member, static_cast<int>(message->number), message->text, engine.CurrentHint());
}

// UNDO[m] records the parameter and member m (0: all its choice members)
// in the correction running, before the correction changes them.
double CGenParamWords::Undo(CNewGenParam& param, int32_t member)
{
    CAutoCorrectRecord* record = param.engine->CurrentRecord();
    if (record) record->SaveParam(&param, member == 0 ? CAutoCorrectRecord::ALL_CHOICE_MEMBERS : member);
    return 1;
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
