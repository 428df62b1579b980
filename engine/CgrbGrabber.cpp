/*
 * Checks how a grab is started: continuous or triggered, which activation mode a trigger uses, and
 * the format and polarity of a hardware trigger. ValidMember sends each member to one of three
 * group checks, which count the chosen members of a group, compare the choice with the board's
 * options and add errors. Two tables tie members to their options and error numbers. AutoCorrect
 * handles the line-scan errors itself by selecting immediate activation, then defers to the base
 * class, while Update disables or hides what does not apply to the current mode.
 */
#include "engine/CgrbGrabber.h"

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

namespace {

constexpr int kErrTrigger = 3331;
constexpr int kErrHardwareTrigger = 3332;
constexpr int kErrDividedClock = 3359;
constexpr int kErrPeriodic = 3360;
constexpr int kErrNextFrameLineScan = 3365;
constexpr int kErrDelayedResetLineScan = 3366;

// An activation mode: its member, whether the board has it, whether it
// takes a divided exposure clock and a periodic exposure, its message.
struct Activation {
    int member;
    int option;
    int dividedClockOption;
    int periodicOption;
    int error;
};
// CheckActivation searches this table by member and uses the entry it finds without a null test,
// so every member that ValidMember sends there needs a row.
const Activation kActivations[] = {
    {Mbr::GRB_ACT_NXT_FRM, Bopt::GRAB_ACT_NXT_FRM_AV, Bopt::GRAB_NXT_EXPCKDV_AV, Bopt::GRAB_NXT_EXPPERD_AV, 3352},
    {Mbr::GRB_ACT_IMMEDIATE, Bopt::GRAB_ACT_IMM_AV, Bopt::GRAB_IMM_EXPCKDV_AV, Bopt::GRAB_IMM_EXPPERD_AV, 3353},
    {Mbr::GRB_ACT_IMM_SKP_NFR, Bopt::GRAB_ACT_IMM_SKNF_AV, Bopt::GRAB_ISK_EXPCKDV_AV, Bopt::GRAB_ISK_EXPPERD_AV,
     3354},
};

// The hardware trigger's format and polarity pairs.
struct TriggerPair {
    int first, second;
    int firstOption, secondOption;
    int firstError, secondError;
};
// The order matters: CheckTriggerSignal takes entry 0 for the format members and entry 1 for the
// polarity members.
const TriggerPair kTriggerPairs[] = {
    {Mbr::GRB_TRG_TTL, Mbr::GRB_TRG_422, Bopt::GRAB_HW_TRG_TTL_AV, Bopt::GRAB_HW_TRG_422_AV, 3333, 3334},
    {Mbr::GRB_TRG_POS, Mbr::GRB_TRG_NEG, Bopt::GRAB_HW_TRG_POS_AV, Bopt::GRAB_HW_TRG_NEG_AV, 3335, 3336},
};

}  // namespace

int CgrbGrabber::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    switch (member) {
    case Mbr::GRB_MD_CONT:
        if (MemberValue(member) > 1) result = AddError(member, kErrTrigger, hint);
        break;
    case Mbr::GRB_MD_SW_TRG:
    case Mbr::GRB_MD_HW_TRG:
        result = CheckTriggerMode(member, hint);
        break;
    case Mbr::GRB_ACT_NXT_FRM:
    case Mbr::GRB_ACT_IMMEDIATE:
    case Mbr::GRB_ACT_IMM_SKP_NFR:
        result = CheckActivation(member, hint);
        break;
    case Mbr::GRB_TRG_TTL:
    case Mbr::GRB_TRG_422:
    case Mbr::GRB_TRG_POS:
    case Mbr::GRB_TRG_NEG:
        result = CheckTriggerSignal(member, hint);
        break;
    default:
        break;
    }
    return FinishRules(member, result, hint);
}

// A grab that is not continuous has one trigger.
int CgrbGrabber::CheckTriggerMode(int member, CAutoCorrectHint* hint)
{
    // The sum serves as a count of the chosen triggers: software and hardware together give 2 and
    // are refused at once.
    const uint32_t triggers = MemberValue(Mbr::GRB_MD_SW_TRG) + MemberValue(Mbr::GRB_MD_HW_TRG);
    if (triggers > 1) return AddError(member, kErrTrigger, hint);
    int result = 0;
    // Having no trigger is an error only when the grab is not continuous either, and then only if
    // RulePasses agrees for the continuous member. What that call put into result is returned
    // along with the error.
    if (triggers != 1 && MemberValue(Mbr::GRB_MD_CONT) == 0 &&
        RulePasses(Gp::GGRB_MODE, Mbr::GRB_MD_CONT, hint, &result))
        return result | AddError(member, kErrTrigger, hint);
    if (MemberValue(Mbr::GRB_MD_HW_TRG) != 0 && RuleOption(Bopt::GRAB_ON_HW_TRG_AV) == 0)
        result |= AddError(member, kErrHardwareTrigger, hint);
    return result;
}

// A triggered grab has one activation mode, which the board must have, and
// which must go with timer 1's divided clock and periodic exposure; a
// line-scan camera has no frames to wait for.
int CgrbGrabber::CheckActivation(int member, CAutoCorrectHint* hint)
{
    const uint32_t modes = MemberValue(Mbr::GRB_ACT_NXT_FRM) + MemberValue(Mbr::GRB_ACT_IMMEDIATE) +
                           MemberValue(Mbr::GRB_ACT_IMM_SKP_NFR);
    // Two modes at once are refused even for a continuous grab; having none matters only once a
    // trigger is set.
    if (modes > 1) return AddError(member, kErrTrigger, hint);
    int result = 0;
    const bool triggered = MemberValue(Mbr::GRB_MD_SW_TRG) != 0 || MemberValue(Mbr::GRB_MD_HW_TRG) != 0;
    if (modes != 1 && triggered && MemberValue(Mbr::GRB_MD_CONT) == 0 &&
        RulePasses(Gp::GGRB_MODE, Mbr::GRB_MD_CONT, hint, &result))
        return result | AddError(member, kErrTrigger, hint);
    const Activation* mode = nullptr;
    for (const Activation& activation : kActivations) {
        if (activation.member == member) mode = &activation;
    }
    const bool chosen = MemberValue(member) == 1;
    // Any nonzero value needs the board's option, whereas the checks below apply only to a value
    // of exactly 1.
    if (MemberValue(member) != 0 && RuleOption(mode->option) == 0) return result | AddError(member, mode->error, hint);
    // The mode alone is not at fault here, but its combination with the exposure setting, so the
    // exposure parameter's rule is consulted before the error is added. The periodic exposure
    // below works the same way.
    if (chosen && MemberValue(Mbr::EXP_CLK_DVED) == 1 && RuleOption(mode->dividedClockOption) == 0 &&
        RulePasses(Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DVED, hint, &result))
        return result | AddError(member, kErrDividedClock, hint);
    if (chosen && MemberValue(Mbr::EXP_MD_PERD) == 1 && RuleOption(mode->periodicOption) == 0 &&
        RulePasses(Gp::GEXP_GEN_MODE, Mbr::EXP_MD_PERD, hint, &result))
        return result | AddError(member, kErrPeriodic, hint);
    const bool lineScan = MemberValue(Mbr::CT_LS) == 1;
    // With line scan only immediate activation is left. The two refused modes have separate error
    // numbers, and AutoCorrect recognises both.
    if (chosen && lineScan && member == Mbr::GRB_ACT_NXT_FRM) return result | AddError(member, kErrNextFrameLineScan, hint);
    if (chosen && lineScan && member == Mbr::GRB_ACT_IMM_SKP_NFR)
        return result | AddError(member, kErrDelayedResetLineScan, hint);
    return result;
}

// A hardware trigger has one format and one polarity, which the board must have.
int CgrbGrabber::CheckTriggerSignal(int member, CAutoCorrectHint* hint)
{
    const TriggerPair& pair = member == Mbr::GRB_TRG_TTL || member == Mbr::GRB_TRG_422 ? kTriggerPairs[0] : kTriggerPairs[1];
    // Both members set is an error whatever the grab mode; neither set is one only under a
    // hardware trigger.
    const uint32_t sum = MemberValue(pair.first) + MemberValue(pair.second);
    if (sum > 1) return AddError(member, kErrTrigger, hint);
    int result = 0;
    if (sum != 1 && MemberValue(Mbr::GRB_MD_HW_TRG) == 1 &&
        RulePasses(Gp::GGRB_MODE, Mbr::GRB_MD_HW_TRG, hint, &result))
        return result | AddError(member, kErrTrigger, hint);
    const bool first = member == pair.first;
    // Only the member being checked is compared with the board, using its own option and error, so
    // its partner is judged when that one is validated.
    if (MemberValue(member) != 0 && RuleOption(first ? pair.firstOption : pair.secondOption) == 0)
        result |= AddError(member, first ? pair.firstError : pair.secondError, hint);
    return result;
}

int CgrbGrabber::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    if (errorId == kErrNextFrameLineScan || errorId == kErrDelayedResetLineScan) {
        // The record is saved before the selection changes, so that it receives the choices as
        // they were. It may be null, in which case the correction is still made.
        if (record) record->SaveParam(this, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        SelectMember(Mbr::GRB_ACT_IMMEDIATE);
    }
    // Every error reaches the base class, including the two already handled above.
    return CNewGenParam::AutoCorrect(member, errorId, hint, record);
}

// The activation mode belongs to a triggered grab (a line-scan camera has
// no frame to wait for), the trigger's signal, format and polarity to a
// hardware trigger.
int CgrbGrabber::Update(int member, bool select)
{
    // Without this, the two modes hidden for a line-scan camera could stay marked after switching
    // to another camera type.
    ResetChoiceMarks();
    const int result = CNewGenParam::Update(member, select);
    switch (index) {
    case Gp::GGRB_ACTIVATION:
        enabled = MemberValue(Mbr::GRB_MD_SW_TRG) != 0 || MemberValue(Mbr::GRB_MD_HW_TRG) != 0;
        // These are the two modes CheckActivation refuses for line scan, so the user is not
        // offered a choice that would fail.
        if (enabled && MemberValue(Mbr::CT_LS) == 1) {
            MarkChoice(Txt::NEXT_VALID_FRAME, 0, 0);
            MarkChoice(Txt::ASYNCHRONOUS_RESET_DELAYED, 0, 0);
        }
        break;
    case Gp::GGRB_TRG_SIGNAL:
    case Gp::GGRB_TRG_FORMAT:
    case Gp::GGRB_TRG_POL:
        // Signal, format and polarity need the member to be exactly 1, while the activation above
        // accepts any nonzero trigger value.
        enabled = MemberValue(Mbr::GRB_MD_HW_TRG) == 1;
        break;
    default:
        break;
    }
    // This has to follow the switch, which decides the enabled state; a parameter without a case
    // keeps the state it had.
    ApplyEnable();
    return result;
}

void CgrbGrabber::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_GRAB_MODE, PAGE_CAPTION_GRAB_MODE);
}
