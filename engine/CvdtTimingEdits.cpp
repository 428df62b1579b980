// Edits of the video timing parameters: a standard chosen, the timing type,
// and each field of the timing groups (counts, durations, frequencies) with
// the page's locks, which keep the active part and the total by moving the
// porch on the other side, and take that back when the edit fails.

#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "platform/Numbers.h"

#include <cmath>

namespace {

constexpr uint32_t kInvalidValueText = 2657;   // "Internal error: Invalid parameter value."
constexpr uint32_t kFrequencyOutOfBounds = 3072;  // "The frequency entered is invalid because it forces ..."

// What atol reads: a decimal number at the start of the text, 0 when none.
uint32_t LeadingLong(const std::string& text)
{
    int32_t number = 0;
    const quillon::NumberScan scan = quillon::ScanInt32(text, number, quillon::IntBase::Decimal);
    if (scan.status == quillon::NumberStatus::OutOfRange)
        number = text.find('-') != std::string::npos ? INT32_MIN : INT32_MAX;
    return static_cast<uint32_t>(number);
}

// What atof reads: a number at the start of the text, 0 when none.
double LeadingDouble(const std::string& text)
{
    double number = 0;
    quillon::ScanDouble(text, number);
    return number;
}

bool IsVertical(int member) { return member >= Mbr::VDT_VSYNC; }

}  // namespace

bool CvdtVideoTimings::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    lastResult = true;
    switch (index) {
    case Gp::GVDT_STANDARD: {
        const bool accepted = CNewGenParam::ValidEditor(text, noParse, hint);
        if (accepted) ApplyStandardTimings();
        return accepted;
    }
    case Gp::GVDT_TYPE: {
        const bool accepted = CNewGenParam::ValidEditor(text, noParse, hint);
        if (MemberValue(Mbr::VDT_NOVERT) != 1) return accepted;
        // Without vertical timing a frame is one progressive field: the
        // interlace the text left unset is no error, the rest is checked again.
        AssignMember(Mbr::VDT_NINTRL, 1);
        ClearMemberErrors(Mbr::VDT_INTERL);
        ClearMemberErrors(Mbr::VDT_NINTRL);
        return (ValidAll(false, hint) & 1) == 0;
    }
    case Gp::GVDT_HORIZONTAL:
    case Gp::GVDT_VERTICAL:
        break;
    default:
        return CNewGenParam::ValidEditor(text, noParse, hint);
    }
    SetCurrentParam(*engine, index);
    bool outcome = noParse || EditGroup(text, hint);
    if (outcome) {
        // The page links are checked without the field's flags.
        const uint32_t mode = editMode;
        editMode &= ~EDIT_FLAGS;
        outcome = CNewGenParam::ValidEditor(text, true, hint);
        editMode = mode;
    }
    lastResult = outcome;
    return outcome;
}

// The field of the edit mode; each group edits its own fields. Totals have
// no edit.
bool CvdtVideoTimings::EditGroup(const std::string& text, CAutoCorrectHint* hint)
{
    const int member = static_cast<int>(editMode & EDIT_MEMBER_MASK);
    if (IsVertical(member) != (index == Gp::GVDT_VERTICAL)) return true;
    const bool duration = (editMode & EDIT_DURATION) != 0;
    switch (member) {
    case Mbr::VDT_HSYNC:
    case Mbr::VDT_HBPORCH:
    case Mbr::VDT_HFPORCH:
        return duration ? EditPorchDuration(member, text, hint) : EditPorch(member, LeadingLong(text), hint);
    case Mbr::VDT_HACTIVE:
        return duration ? EditActiveDuration(text, hint) : EditActiveCount(text, hint);
    case Mbr::VDT_HSYNC_FREQ:
        return EditLineFrequency(text);
    case Mbr::VDT_VSYNC:
    case Mbr::VDT_VBPORCH:
    case Mbr::VDT_VFPORCH:
        return EditVerticalPorch(member, text, hint);
    case Mbr::VDT_VACTIVE:
        return EditVerticalActive(text, hint);
    case Mbr::VDT_VSYNC_FREQ:
        return EditFrameFrequency(text);
    default:
        return true;
    }
}

int* CvdtVideoTimings::PreviousOf(int member)
{
    switch (member) {
    case Mbr::VDT_HSYNC:
    case Mbr::VDT_VSYNC:
        return &previousSync;
    case Mbr::VDT_HBPORCH:
    case Mbr::VDT_VBPORCH:
        return &previousBackPorch;
    default:
        return &previousFrontPorch;
    }
}

// A sync or porch count. With the group's lock the porch on the other side
// (the front porch for sync and back porch, the back porch for the front
// porch) moves the other way, so that the active part and the total stay;
// when either check fails that move is taken back, and when the moved
// porch fails, the edited count too.
bool CvdtVideoTimings::EditPorch(int member, uint32_t count, CAutoCorrectHint* hint)
{
    const bool vertical = IsVertical(member);
    const bool locked = (editMode & (vertical ? EDIT_LOCK_ACTIVE : EDIT_LOCK_ACTIVE_TOTAL)) != 0;
    const int frontPorch = vertical ? Mbr::VDT_VFPORCH : Mbr::VDT_HFPORCH;
    const int backPorch = vertical ? Mbr::VDT_VBPORCH : Mbr::VDT_HBPORCH;
    const int compensating = member == frontPorch ? backPorch : frontPorch;
    const uint32_t keptCount = MemberValue(member);
    const uint32_t keptCompensating = MemberValue(compensating);
    const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
    auto followDuration = [&](int changed) {
        double* duration = DurationOf(changed);
        if (!vertical && duration && mhz > 0) *duration = MemberValue(changed) / mhz;
    };
    AssignMember(member, count);
    if (locked) AssignMember(compensating, keptCompensating + (static_cast<uint32_t>(*PreviousOf(member)) - count));
    if (!CheckMember(member, hint)) {
        if (locked) AssignMember(compensating, keptCompensating);
        return false;
    }
    followDuration(member);
    MatchStandardTimings();
    if (locked) {
        if (!MemberPasses(*engine, index, compensating, hint)) {
            engine->data.errorList.ShowAllErrors();
            AssignMember(member, keptCount);
            AssignMember(compensating, keptCompensating);
            ClearMemberErrors(compensating);
            followDuration(member);
            return false;
        }
        followDuration(compensating);
    }
    *PreviousOf(member) = static_cast<int>(count);
    Update(0, false);
    return true;
}

// The same in microseconds: the count nearest to the duration.
bool CvdtVideoTimings::EditPorchDuration(int member, const std::string& text, CAutoCorrectHint* hint)
{
    const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
    if (!(mhz > 0)) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    return EditPorch(member, RoundedCell(LeadingDouble(text) * mhz), hint);
}

bool CvdtVideoTimings::EditActiveCount(const std::string& text, CAutoCorrectHint* hint)
{
    const uint32_t count = LeadingLong(text);
    if (count == 0) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    AssignMember(Mbr::VDT_HACTIVE, count);
    if (!CheckMember(Mbr::VDT_HACTIVE, hint)) return false;
    return ActiveAccepted(hint);
}

// A duration of the active part: with the pixel clock following the
// timings the count stays and the clock moves; otherwise the count follows
// the duration.
bool CvdtVideoTimings::EditActiveDuration(const std::string& text, CAutoCorrectHint* hint)
{
    const double duration = LeadingDouble(text);
    const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
    const bool clockFollows = engine->autoAdjustMode == AUTO_ADJUST_FOLLOW_CLOCK;
    if (!(duration > 0) || (!clockFollows && !(mhz > 0))) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    activeTime = duration;
    if (!clockFollows) AssignMember(Mbr::VDT_HACTIVE, RoundedCell(duration * mhz));
    if (!CheckMember(Mbr::VDT_HACTIVE, hint)) return false;
    return ActiveAccepted(hint);
}

// An accepted active count: the pixel clock follows it in mode
// AUTO_ADJUST_FOLLOW_CLOCK; otherwise the duration follows the count, so
// that no mode undoes the edit at the next update.
bool CvdtVideoTimings::ActiveAccepted(CAutoCorrectHint* hint)
{
    bool accepted = true;
    if (engine->autoAdjustMode == AUTO_ADJUST_FOLLOW_CLOCK && activeTime > 0) {
        accepted = ClockFollowsActive(hint);
    } else {
        const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
        if (mhz > 0) activeTime = MemberValue(Mbr::VDT_HACTIVE) / mhz;
        Update(0, false);
    }
    if (accepted) MatchStandardTimings();
    return accepted;
}

// The pixel clock that gives the active count its duration, with the
// alternate grabbing it needs, checked and divided for the board.
bool CvdtVideoTimings::ClockFollowsActive(CAutoCorrectHint* hint)
{
    const double clock = MemberValue(Mbr::VDT_HACTIVE) / (activeTime * 1e-6);
    AssignMember(Mbr::PCK_FREQ, TruncatedCell(clock));
    engine->DecideAlternateGrab();
    if (!CheckMember(Mbr::VDC_ALT_GRAB, hint)) AssignMember(Mbr::VDC_ALT_GRAB, 0);
    CNewGenParam* frequency = RuleParam(*engine, Gp::GPCK_FREQUENCY);
    const bool accepted = (!frequency || frequency->CheckMember(Mbr::PCK_FREQ, hint)) &&
                          engine->ComputePixelClockDividers(hint) == 1;
    Update(0, false);
    return accepted;
}

// A line frequency in kHz: the back and front porches share the change of
// the line period. The counts follow the new porches (the auto-adjust mode
// becomes "keep the counts"), so that the next update keeps the frequency.
bool CvdtVideoTimings::EditLineFrequency(const std::string& text)
{
    engine->autoAdjustMode = AUTO_ADJUST_COUNTS;
    double kilohertz = 0;
    if (quillon::ParseDouble(text, kilohertz) != quillon::NumberStatus::Ok) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
    const double change = kilohertz > 0 ? 1000 / kilohertz - totalTime : 0;
    const double newBackPorch = backPorchTime + change * 0.5;
    const double newFrontPorch = frontPorchTime + change * 0.5;
    const uint32_t backCount = TruncatedCell(newBackPorch * mhz);
    const uint32_t frontCount = TruncatedCell(newFrontPorch * mhz);
    if (!(kilohertz > 0) || !std::isfinite(change) || !(mhz > 0) || !(newBackPorch > 0) || !(newFrontPorch > 0) ||
        !TryMemberValue(Mbr::VDT_HBPORCH, backCount) || !TryMemberValue(Mbr::VDT_HFPORCH, frontCount)) {
        engine->data.errorList.ShowMessage(kFrequencyOutOfBounds, MSG_IN_BOX);
        return false;
    }
    backPorchTime = newBackPorch;
    frontPorchTime = newFrontPorch;
    AssignMember(Mbr::VDT_HBPORCH, backCount);
    AssignMember(Mbr::VDT_HFPORCH, frontCount);
    Update(0, false);
    MatchStandardTimings();
    return true;
}

bool CvdtVideoTimings::EditVerticalPorch(int member, const std::string& text, CAutoCorrectHint* hint)
{
    uint32_t count = 0;
    if (quillon::ScanUInt32(text, count, quillon::IntBase::Auto).status == quillon::NumberStatus::OutOfRange) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    return EditPorch(member, count, hint);
}

bool CvdtVideoTimings::EditVerticalActive(const std::string& text, CAutoCorrectHint* hint)
{
    uint32_t count = 0;
    if (quillon::ParseUInt32(text, count, quillon::IntBase::Auto) != quillon::NumberStatus::Ok || count == 0) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    AssignMember(Mbr::VDT_VACTIVE, count);
    if (!CheckMember(Mbr::VDT_VACTIVE, hint)) return false;
    Update(0, false);
    MatchStandardTimings();
    return true;
}

// A frame frequency in Hz: the front and back porches share the change of
// the line count (an odd change goes to the back porch); the total follows.
bool CvdtVideoTimings::EditFrameFrequency(const std::string& text)
{
    double hertz = 0;
    if (quillon::ParseDouble(text, hertz) != quillon::NumberStatus::Ok) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    const double lines = hertz > 0 && totalTime > 0 ? std::floor(1e6 / (hertz * totalTime) + 0.5) : -1;
    bool inBounds = lines >= 0 && lines < 4294967295.0;
    int64_t frontPorch = -1;
    int64_t backPorch = -1;
    if (inBounds) {
        const int64_t change = static_cast<int64_t>(lines) - MemberValue(Mbr::VDT_VTOTAL);
        const int64_t odd = change % 2 == 0 ? 0 : (change > 0 ? 1 : -1);
        frontPorch = int64_t{MemberValue(Mbr::VDT_VFPORCH)} + change / 2;
        backPorch = int64_t{MemberValue(Mbr::VDT_VBPORCH)} + change / 2 + odd;
        inBounds = frontPorch >= 0 && backPorch >= 0 && frontPorch <= UINT32_MAX && backPorch <= UINT32_MAX &&
                   TryMemberValue(Mbr::VDT_VFPORCH, static_cast<uint32_t>(frontPorch)) &&
                   TryMemberValue(Mbr::VDT_VBPORCH, static_cast<uint32_t>(backPorch));
    }
    if (!inBounds) {
        engine->data.errorList.ShowMessage(kFrequencyOutOfBounds, MSG_IN_BOX);
        return false;
    }
    AssignMember(Mbr::VDT_VFPORCH, static_cast<uint32_t>(frontPorch));
    AssignMember(Mbr::VDT_VBPORCH, static_cast<uint32_t>(backPorch));
    AssignMember(Mbr::VDT_VSYNC_FREQ, RoundedCell(hertz));
    MatchStandardTimings();
    Update(0, false);
    return true;
}
