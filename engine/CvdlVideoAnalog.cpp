/*
 * Holds the rules, edits and display of the analog video levels, with one object per parameter
 * told apart by index. An edit enters through ValidEditor, which has the level stored in the
 * engine's members and, for the amplitude or the default voltages, goes on to pick a gain. Checks
 * enter through ValidMember, which passes the level members to ValidLevel and its helpers while
 * analog video is on. The objects share their state through the engine's members, so a gain
 * selection has to come after the assignment of the amplitude it reads. Update derives the enabled
 * state and shown value from those members for Show.
 */
#include "engine/CvdlVideoAnalog.h"

#include "engine/AutoCorrectHint.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {

constexpr int kErrDefaultValue = 3346;   // "General parameter error (video signal default value info.)."
constexpr int kErrSwing = 3337;          // "General parameter error (analog signal info.)."
constexpr int kErrAmplitude = 3338;
constexpr int kErrPedestal = 3339;
constexpr int kErrPedestalAmplitude = 3340;
constexpr int kErrGainUnsupported = 3341;
constexpr int kErrAmplifiedTooLow = 3342;   // "... lower than min supported of %d mV."
constexpr int kErrAmplifiedTooHigh = 3343;  // "... higher than max supported of %d mV."
constexpr int kErrAdjustment = 3344;
constexpr uint32_t kInvalidValueText = 2657;  // "Internal error: Invalid parameter value."

constexpr uint32_t kMaxAmplitude = 10000;      // mV
constexpr uint32_t kMaxPedestalAmplitude = 5000;
constexpr uint32_t kMaxAdjustment = 100;
constexpr uint32_t kDefaultAmplitude = 700;    // mV
constexpr uint32_t kDefaultLevel = 50;         // pedestal amplitude and the four adjustments
constexpr uint64_t kUnity = 1000;              // gains are in thousandths

// One of these members at 1 is enough. Update asks this before it enables brightness, contrast,
// saturation or hue.
bool IsColourSignal(const CGenParamHandler& engine)
{
    for (int member : {Mbr::VDC_C_COLOR, Mbr::VDC_RGB_COL, Mbr::VDC_RGB_PACK, Mbr::VDC_RGB_ALPHA, Mbr::VDC_SVID,
                       Mbr::VDC_YUVVID}) {
        if (engine.data.members[member].value == 1) return true;
    }
    return false;
}

// The amplitude (mV) the digitizer sees after a gain (thousandths).
uint64_t Amplified(uint64_t amplitude, uint64_t gain) { return amplitude * gain / kUnity; }

}  // namespace

void CvdlVideoAnalog::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
}

// ---------------------------------------------------------------- rules

int CvdlVideoAnalog::ValidMember(int member, CAutoCorrectHint* hint)
{
    // The range test relies on the level members being numbered without a gap from VDL_USE_DEFVAL
    // to VDL_HUE. Members outside it, apart from the page link, go to the base class.
    const bool levelMember = (member >= Mbr::VDL_USE_DEFVAL && member <= Mbr::VDL_HUE) || member == PAGE_LINK_MEMBER;
    if (!levelMember) return CNewGenParam::ValidMember(member, hint);
    // Without analog video the level rules are skipped and the result is 0, but FinishRules still
    // runs, so both outcomes end the same way.
    const int result = MemberValue(Mbr::VDC_ANA) == 1 ? ValidLevel(member, hint) : 0;
    return FinishRules(member, result, hint);
}

// Applies the rule of one member and returns 0 when it passes. Values are unsigned, so only upper
// bounds are tested: an amplitude of 10000 passes and 10001 is an error, and the two on/off
// members accept 0 and 1.
int CvdlVideoAnalog::ValidLevel(int member, CAutoCorrectHint* hint)
{
    // The page link is not looked up as a member value; its case below does not use the level.
    const uint32_t level = member == PAGE_LINK_MEMBER ? 0 : MemberValue(member);
    switch (member) {
    case Mbr::VDL_USE_DEFVAL:
        return level >= 2 ? AddError(member, kErrDefaultValue, hint) : 0;
    case Mbr::VDL_POS_SWG:
    case Mbr::VDL_NEG_SWG:
    case Mbr::VDL_BTH_SWG:
        return ValidSwing(member, hint);
    case Mbr::VDL_AMPL:
        return level > kMaxAmplitude ? AddError(member, kErrAmplitude, hint) : 0;
    case Mbr::VDL_PEDEST:
        return level >= 2 ? AddError(member, kErrPedestal, hint) : 0;
    case Mbr::VDL_PED_AMP:
        return level > kMaxPedestalAmplitude ? AddError(member, kErrPedestalAmplitude, hint) : 0;
    case Mbr::VDL_GAIN_IND:
    case Mbr::VDL_GAIN:
        return ValidGain(member, hint);
    case Mbr::VDL_BRGHT:
    case Mbr::VDL_CONTR:
    case Mbr::VDL_SATUR:
    case Mbr::VDL_HUE:
        return level > kMaxAdjustment ? AddError(member, kErrAdjustment, hint) : 0;
    case PAGE_LINK_MEMBER:
        // The default voltages follow the levels.
        if (index != Gp::GVDL_USE_DEFAULT) {
            // Runs for each level parameter except the default voltages parameter itself, which
            // therefore does not update itself from its own check.
            if (CNewGenParam* defaults = RuleParam(*engine, Gp::GVDL_USE_DEFAULT)) defaults->Update(0, false);
        }
        return 0;
    default:
        return 0;
    }
}

// One swing type for analog video (unless the signal type is itself in error), never two.
int CvdlVideoAnalog::ValidSwing(int member, CAutoCorrectHint* hint)
{
    // The signal type is checked first because its outcome decides whether a missing swing counts
    // as an error. Bit 0 of the result marks an error.
    CNewGenParam* type = RuleParam(*engine, Gp::GVDC_VID_SIGNAL_TYPE);
    const int typeResult = type ? type->ValidMember(Mbr::VDC_DIG, hint) : 0;
    const uint32_t swings =
        MemberValue(Mbr::VDL_POS_SWG) + MemberValue(Mbr::VDL_NEG_SWG) + MemberValue(Mbr::VDL_BTH_SWG);
    // With the flags at 1, 0 and 0 the sum is 1 and passes. A sum of 0 fails only when the signal
    // type is in order and digital video is off; a sum of 2 fails in every case.
    if (((typeResult & 1) == 0 && MemberValue(Mbr::VDC_DIG) == 0 && swings != 1) || swings > 1)
        return typeResult | AddError(member, kErrSwing, hint);
    return 0;
}

// The gain must be one of the board's steps, at its position, and bring the
// amplitude into the digitizer's range.
int CvdlVideoAnalog::ValidGain(int member, CAutoCorrectHint* hint)
{
    // Element 0 of the option holds the number of steps and the gains start at element 1, while
    // VDL_GAIN_IND counts from 0. With 4 steps, position 3 is the last one and reads element 4.
    const uint32_t steps = engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, 0);
    const uint32_t position = MemberValue(Mbr::VDL_GAIN_IND);
    const uint32_t gain = MemberValue(Mbr::VDL_GAIN);
    // The position is compared with the count first, so a position past the last step is refused
    // before it is used as an index.
    if (position >= steps ||
        gain != engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, static_cast<int>(position) + 1))
        return AddError(member, kErrGainUnsupported, hint);
    // Digital video still needs a gain that matches its step, but its amplitude is not held to the
    // digitizer's range.
    if (MemberValue(Mbr::VDC_DIG) != 0) return 0;
    // The product is taken in 64 bits, which two 32-bit factors cannot overflow, and the division
    // drops the fraction: 333 mV at a gain of 1500 gives 499 mV. Both limits are inclusive, so
    // against a minimum of 500 mV this fails, while 334 mV gives 501 and passes.
    const uint64_t amplified = Amplified(MemberValue(Mbr::VDL_AMPL), gain);
    const uint32_t lowest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 1);
    const uint32_t highest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 2);
    if (amplified < lowest) return AddErrorFormat(member, kErrAmplifiedTooLow, hint, static_cast<int32_t>(lowest));
    if (amplified > highest) return AddErrorFormat(member, kErrAmplifiedTooHigh, hint, static_cast<int32_t>(highest));
    return 0;
}

// ---------------------------------------------------------------- gain selection

int CvdlVideoAnalog::SelectAnalogGain(CAutoCorrectHint* hint)
{
    // The count is capped at MAX_VALUES, so a larger number in element 0 cannot lengthen the
    // search.
    const uint32_t steps = std::min<uint32_t>(engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, 0),
                                              brd_opt_array::MAX_VALUES);
    if (steps == 0) return 0;
    const uint64_t amplitude = MemberValue(Mbr::VDL_AMPL);
    const uint32_t lowest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 1);
    const uint32_t highest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 2);
    // The first step that fits ends the search, so among several fitting steps the one listed last
    // wins. Position counts elements from 1 and the loop stops at 0, before the unsigned counter
    // could wrap.
    for (uint32_t position = steps; position >= 1; --position) {
        const uint32_t gain = engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, static_cast<int>(position));
        const uint64_t amplified = Amplified(amplitude, gain);
        if (amplified < lowest || amplified > highest) continue;
        // The position is stored counting from 0 and together with its gain, because ValidGain
        // refuses a pair that does not belong together.
        AssignMember(Mbr::VDL_GAIN_IND, position - 1);
        AssignMember(Mbr::VDL_GAIN, gain);
        // An error left by an earlier amplitude no longer applies once a step fits.
        ClearMemberErrors(Mbr::VDL_GAIN_IND);
        return 0;
    }
    // The gain members still hold their earlier values here, since they are assigned only when a
    // step fits.
    return ReportNoGainFits(hint);
}

// No step fits. Below what the largest step brings to the minimum, or above
// what the smallest step keeps at the maximum, the limit of the amplitude
// is given; an amplitude between two steps' ranges gets the gain rule's
// own error. Digital video takes any amplitude.
int CvdlVideoAnalog::ReportNoGainFits(CAutoCorrectHint* hint)
{
    // Limits are reported for purely analog video only; with both signal types on, nothing is
    // added.
    if (MemberValue(Mbr::VDC_ANA) != 1 || MemberValue(Mbr::VDC_DIG) != 0) return 0;
    const uint32_t steps = std::min<uint32_t>(engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, 0),
                                              brd_opt_array::MAX_VALUES);
    // Both extremes are searched for, so the order of the steps does not matter here. A gain of 0
    // is left out of the smallest because it is a divisor below, and UINT64_MAX remains when there
    // is no usable gain.
    uint64_t largest = 0;
    uint64_t smallest = UINT64_MAX;
    for (uint32_t position = 1; position <= steps; ++position) {
        const uint64_t gain = engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, static_cast<int>(position));
        largest = std::max(largest, gain);
        if (gain != 0) smallest = std::min(smallest, gain);
    }
    const uint64_t amplitude = MemberValue(Mbr::VDL_AMPL);
    const uint64_t lowest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 1);
    const uint64_t highest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 2);
    // The selection's error is not rechecked: the gain rule alone may pass.
    if (hint) hint->packetFlag = 1;
    // Comparing the products avoids a division and agrees with the truncated test in ValidGain,
    // since the limit is a whole number of mV.
    if (largest != 0 && amplitude * largest < lowest * kUnity) {
        // Rounds up to the lowest amplitude the largest gain can lift to the minimum. For a
        // minimum of 500 mV and a gain of 1500, 500000 / 1500 is 333.3 and the message names 334.
        const uint64_t least = (lowest * kUnity + largest - 1) / largest;
        return AddErrorFormat(Mbr::VDL_GAIN_IND, kErrAmplifiedTooLow, hint, static_cast<int32_t>(least));
    }
    if (smallest != UINT64_MAX && Amplified(amplitude, smallest) > highest) {
        // The extra 999 allows for the fraction that Amplified drops. For a maximum of 1000 mV and
        // a gain of 700, 1000999 / 700 gives 1429: that amplitude yields 1000 mV and passes, while
        // 1430 yields 1001.
        const uint64_t most = (highest * kUnity + kUnity - 1) / smallest;
        return AddErrorFormat(Mbr::VDL_GAIN_IND, kErrAmplifiedTooHigh, hint, static_cast<int32_t>(most));
    }
    // Reached when the amplitude falls in a gap. With gains of 1000 and 3000 and a range of 500 to
    // 1000 mV, 400 mV becomes 400 or 1200, so neither step fits although neither extreme is
    // exceeded. The rule then judges the gain still stored.
    return ValidGain(Mbr::VDL_GAIN_IND, hint);
}

// ---------------------------------------------------------------- edits

bool CvdlVideoAnalog::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    SetCurrentParam(*engine, index);
    // Without a text to parse there is no new level, so neither the gain nor the defaults are
    // touched.
    if (noParse) return CNewGenParam::ValidEditor(text, noParse, hint);
    if (index == Gp::GVDL_PEDESTAL) return ValidPedestalEdit(text, hint);
    const bool accepted = CNewGenParam::ValidEditor(text, noParse, hint);
    if (!accepted) return false;
    // The selection's result is not passed on: the edit stays accepted even when no step fits the
    // new amplitude.
    if (index == Gp::GVDL_AMPLITUDE) SelectAnalogGain(hint);
    // Only turning the defaults on resets the levels. Turning them off leaves the members as they
    // are.
    if (index == Gp::GVDL_USE_DEFAULT && MemberValue(Mbr::VDL_USE_DEFVAL) == 1) ApplyDefaultLevels(hint);
    return true;
}

// "yes" and "no" turn the pedestal on and off; a number is its amplitude.
bool CvdlVideoAnalog::ValidPedestalEdit(std::string& text, CAutoCorrectHint* hint)
{
    // The words are tried before the number, and they change only the on/off member, so the stored
    // amplitude survives switching the pedestal off and on.
    if (MatchChoiceText(text, Txt::YES, nullptr)) {
        AssignMember(Mbr::VDL_PEDEST, 1);
    } else if (MatchChoiceText(text, Txt::NO, nullptr)) {
        AssignMember(Mbr::VDL_PEDEST, 0);
    } else {
        uint32_t amplitude = 0;
        const quillon::NumberScan scan = quillon::ScanUInt32(text, amplitude, quillon::IntBase::Auto);
        if (scan.status == quillon::NumberStatus::OutOfRange) {
            engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
            return false;
        }
        // What was read is kept even when text follows it.
        AssignMember(Mbr::VDL_PED_AMP, amplitude);
        // For "120 mV" the amplitude becomes 120 and the message is shown, but the edit goes on;
        // whether it is refused depends on the member check below.
        if (scan.length != text.size()) engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        if (!CheckMember(Mbr::VDL_PED_AMP, hint)) return false;
    }
    // The text has been dealt with above, so the base class is called with noParse set.
    return CNewGenParam::ValidEditor(text, true, hint);
}

// Positive swing of 700 mV, a pedestal of 50 and every adjustment at 50,
// each level's parameter following; then the gain for 700 mV.
void CvdlVideoAnalog::ApplyDefaultLevels(CAutoCorrectHint* hint)
{
    struct DefaultLevel {
        int member;
        uint32_t level;
        int param;  // updated once its levels are set; -1: not yet
    };
    // The three swing rows stand together and only the last names GVDL_SWING, so that parameter is
    // updated when exactly one swing is on. VDL_PEDEST is not in the table and keeps its value.
    static const DefaultLevel kDefaults[] = {
        {Mbr::VDL_POS_SWG, 1, -1},
        {Mbr::VDL_NEG_SWG, 0, -1},
        {Mbr::VDL_BTH_SWG, 0, Gp::GVDL_SWING},
        {Mbr::VDL_AMPL, kDefaultAmplitude, Gp::GVDL_AMPLITUDE},
        {Mbr::VDL_PED_AMP, kDefaultLevel, Gp::GVDL_PEDESTAL},
        {Mbr::VDL_BRGHT, kDefaultLevel, Gp::GVDL_BRIGHTNESS},
        {Mbr::VDL_CONTR, kDefaultLevel, Gp::GVDL_CONTRAST},
        {Mbr::VDL_SATUR, kDefaultLevel, Gp::GVDL_SATURATION},
        {Mbr::VDL_HUE, kDefaultLevel, Gp::GVDL_HUE},
    };
    for (const DefaultLevel& level : kDefaults) {
        AssignMember(level.member, level.level);
        if (CNewGenParam* updated = RuleParam(*engine, level.param)) updated->Update(0, false);
    }
    // Comes last because the selection reads the amplitude that the table has just set.
    SelectAnalogGain(hint);
}

// ---------------------------------------------------------------- update and show

int CvdlVideoAnalog::Update(int member, bool select)
{
    ResetChoiceMarks();
    const bool analog = MemberValue(Mbr::VDC_ANA) == 1;
    const bool digital = MemberValue(Mbr::VDC_DIG) == 1;
    // While the defaults are in use the levels are disabled; their parameter itself stays enabled
    // unless the video is digital, so that they can be turned off again.
    const bool defaults = MemberValue(Mbr::VDL_USE_DEFVAL) != 0;
    switch (index) {
    case Gp::GVDL_SWING:
        CNewGenParam::Update(member, select);
        enabled = analog && !defaults;
        break;
    case Gp::GVDL_AMPLITUDE:
        CNewGenParam::Update(member, select);
        enabled = analog && !defaults;
        if (!enabled) ShowDefault(kDefaultAmplitude);
        break;
    case Gp::GVDL_PEDESTAL:
        // This case does not call the base update: the shown value comes from VDL_PED_AMP, and the
        // on/off state is kept apart in pedestalOn.
        enabled = !digital && !defaults;
        pedestalOn = MemberValue(Mbr::VDL_PEDEST) == 1 && !defaults;
        value = enabled ? MemberValue(Mbr::VDL_PED_AMP) : kDefaultLevel;
        valueText = quillon::Format("%u", value);
        break;
    case Gp::GVDL_USE_DEFAULT:
        CNewGenParam::Update(member, select);
        enabled = !digital;
        break;
    default:
        // Brightness, contrast, saturation and hue: colour signals only, and
        // only where the board offers the adjustment.
        CNewGenParam::Update(member, select);
        // The test for an empty list must stay ahead of choices.front(), which needs at least one
        // element.
        enabled = analog && !defaults && IsColourSignal(*engine) && !choices.empty() && IsAvailable(choices.front());
        if (!enabled) ShowDefault(kDefaultLevel);
        break;
    }
    SyncWithMembers(0);
    return 0;
}

// Changes only what is shown. The member keeps its level, which appears again once the parameter
// is enabled.
void CvdlVideoAnalog::ShowDefault(uint32_t level)
{
    value = level;
    valueText = quillon::Format("%u", level);
}

// Window 0 of the group is the check box and window 1 the amplitude edit. A control that is absent
// or of another type is skipped, and the others are written only where their state differs.
bool CvdlVideoAnalog::Show(IParamButtonGroup* group)
{
    if (index != Gp::GVDL_PEDESTAL) return CNewGenParam::Show(group);
    if (IParamControl* check = group->GetWindow(0)) {
        if (check->IsWindowEnabled() != enabled) check->EnableWindow(enabled);
        if (auto* button = dynamic_cast<IParamButton*>(check)) {
            const int checked = pedestalOn ? 1 : 0;
            if (button->GetCheck() != checked) button->SetCheck(checked);
        }
    }
    if (auto* edit = dynamic_cast<IParamWindow*>(group->GetWindow(1))) {
        if (edit->GetWindowText() != valueText) edit->SetWindowText(valueText);
        // The edit follows pedestalOn, not enabled: with the pedestal switched off the box can
        // still be ticked but the amplitude cannot be changed.
        if (edit->IsWindowEnabled() != pedestalOn) edit->EnableWindow(pedestalOn);
    }
    return true;
}
