// How the video timing parameters follow their members: the standard's
// choices, the timing type, the durations and counts of the timing groups
// by the auto-adjust mode, the standard timings matched and loaded, and the
// fields the Video Timing page shows.

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"

#include <cmath>

namespace {

// The difference must stay below this: against 4.70, a duration of 4.74 matches and 4.76 does not.
constexpr double kMatchTolerance = 0.05;  // microseconds

// A standard timing the board options filled in.
bool IsStandardTiming(const std_timing_clss& timing)
{
    // Both members must lie within their ranges, ends included. The callers use
    // videoStandardMember to look up a member or choice only after this test.
    return timing.standardMember >= Mbr::VDT_STD_170 && timing.standardMember <= Mbr::VDT_STD_PAL &&
           timing.videoStandardMember >= Mbr::VDC_MONO && timing.videoStandardMember <= Mbr::VDC_YUVVID;
}

// Gives null when the parameter is absent or of another class, so callers test the result.
CvdtVideoTimings* TimingGroup(const CGenParamHandler& engine, int index)
{
    return dynamic_cast<CvdtVideoTimings*>(RuleParam(engine, index));
}

}  // namespace

int CvdtVideoTimings::Update(int member, bool select)
{
    ResetChoiceMarks();
    switch (index) {
    case Gp::GVDT_CLAMPING: {
        const int result = CNewGenParam::Update(member, select);
        // Set after the base update and before ApplyEnable, which passes the new state on.
        enabled = MemberValue(Mbr::VDC_DIG) != 1;
        ApplyEnable();
        return result;
    }
    case Gp::GVDT_STANDARD:
        return UpdateStandard(member, select);
    case Gp::GVDT_TYPE:
        return UpdateType(member, select);
    case Gp::GVDT_HORIZONTAL:
    case Gp::GVDT_VERTICAL:
        // The groups have no VALUE of their own: their members are the timing.
        value = 0;
        if (index == Gp::GVDT_HORIZONTAL) UpdateHorizontal(member);
        if (index == Gp::GVDT_VERTICAL) UpdateVertical();
        return 0;
    default:
        return CNewGenParam::Update(member, select);
    }
}

// A standard is offered only where the board takes its video signal in
// analog video; without one chosen the parameter shows "non-standard".
int CvdtVideoTimings::UpdateStandard(int member, bool select)
{
    const int result = CNewGenParam::Update(member, select);
    // A parameter disabled by the base update is taken here as having no standard chosen. It is
    // enabled again so that one can still be picked.
    if (!enabled) {
        valueText = GetChoiceReferenceText(Txt::NON_STANDARD, engine);
        enabled = true;
    }
    if (CNewGenParam* standards = RuleParam(*engine, Gp::GVDC_VID_SIGNAL_STD)) {
        for (const std_timing_clss& timing : engine->stdTimings) {
            if (!IsStandardTiming(timing)) continue;
            const CMemberAlias* signal = standards->FindChoiceByMember(timing.videoStandardMember);
            // A standard is ruled out only when its signal has a board option whose element 1 is
            // 0. A signal without a choice or an option leaves the standard on offer.
            if (signal && signal->HasOption() && engine->BoardOptionElement(signal->option, 1) == 0)
                ForceOff(timing.standardMember);
        }
    }
    ApplyEnable();
    return result;
}

int CvdtVideoTimings::UpdateType(int member, bool select)
{
    const int result = CNewGenParam::Update(member, select);
    // One of these members at 1 is enough to rule out a timing without vertical part.
    if (MemberValue(Mbr::CT_FS) == 1 || MemberValue(Mbr::VDC_C_COLOR) == 1 || MemberValue(Mbr::VDC_SVID) == 1 ||
        MemberValue(Mbr::VDC_YUVVID) == 1)
        ForceOff(Mbr::VDT_NOVERT);
    if (MemberValue(Mbr::CT_LS) == 1) {
        ForceOff(Mbr::VDT_INTERL);
        ForceOff(Mbr::VDT_NINTRL);
    }
    // A standard can match only while VDT_INTERL is 1, so a change of type can make or end a
    // match.
    MatchStandardTimings();
    return result;
}

// The pixel clock in MHz: counts are durations (microseconds) times it.
// Without a pixel clock neither follows the other.
void CvdtVideoTimings::DurationsFromCounts(double mhz)
{
    // Also keeps the divisions below from dividing by zero.
    if (!(mhz > 0)) return;
    // At 13.5 MHz, 63 pixels last 63 / 13.5 = 4.67 microseconds.
    syncTime = MemberValue(Mbr::VDT_HSYNC) / mhz;
    backPorchTime = MemberValue(Mbr::VDT_HBPORCH) / mhz;
    activeTime = MemberValue(Mbr::VDT_HACTIVE) / mhz;
    frontPorchTime = MemberValue(Mbr::VDT_HFPORCH) / mhz;
}

// The reverse of DurationsFromCounts, but rounded to whole pixels: 4.7 microseconds at 13.5 MHz is
// 63.45 and becomes 63. Converting back gives 4.67, so a round trip can shift a duration slightly.
void CvdtVideoTimings::CountsFromDurations(double mhz)
{
    if (!(mhz > 0)) return;
    AssignMember(Mbr::VDT_HSYNC, RoundedCell(syncTime * mhz));
    AssignMember(Mbr::VDT_HBPORCH, RoundedCell(backPorchTime * mhz));
    AssignMember(Mbr::VDT_HACTIVE, RoundedCell(activeTime * mhz));
    AssignMember(Mbr::VDT_HFPORCH, RoundedCell(frontPorchTime * mhz));
}

// Counts and durations follow each other by the auto-adjust mode (a
// correction keeps the counts), then the total and the line frequency
// follow them. After a refused edit nothing follows until the next edit.
void CvdtVideoTimings::UpdateHorizontal(int member)
{
    const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
    // This value of the argument asks only for the four durations. It is handled ahead of the test
    // for a refused edit and leaves the total, the frequency and the previous counts alone.
    if (member == 1) {
        DurationsFromCounts(mhz);
        return;
    }
    if (!lastResult) return;
    const int mode = engine->autoAdjustMode;
    // The order of these two steps matters. In AUTO_ADJUST_FOLLOW_CLOCK both run: the counts are
    // rounded from the durations, then the durations are taken back from the rounded counts so
    // that the two agree. In AUTO_ADJUST_DURATIONS only the first runs and the durations keep
    // their exact values.
    if ((mode == AUTO_ADJUST_DURATIONS || mode == AUTO_ADJUST_FOLLOW_CLOCK) && !correcting) CountsFromDurations(mhz);
    if (mode == AUTO_ADJUST_COUNTS || mode == AUTO_ADJUST_FOLLOW_CLOCK || correcting) DurationsFromCounts(mhz);
    const uint64_t total = uint64_t{MemberValue(Mbr::VDT_HACTIVE)} + MemberValue(Mbr::VDT_HFPORCH) +
                           MemberValue(Mbr::VDT_HBPORCH) + MemberValue(Mbr::VDT_HSYNC);
    AssignMember(Mbr::VDT_HTOTAL, static_cast<uint32_t>(total));
    totalTime = syncTime + backPorchTime + activeTime + frontPorchTime;
    // EditPorch measures a locked edit against these counts. If the sync was 63 and 60 is entered,
    // the opposite porch grows by 3, so they have to be renewed whenever the counts change.
    previousSync = static_cast<int>(MemberValue(Mbr::VDT_HSYNC));
    previousBackPorch = static_cast<int>(MemberValue(Mbr::VDT_HBPORCH));
    previousFrontPorch = static_cast<int>(MemberValue(Mbr::VDT_HFPORCH));
    // The member holds whole Hz with the fraction cut off: a line of 63.5 microseconds gives
    // 15748.03 and stores 15748. With a total of 0 the earlier frequency stays.
    if (totalTime > 0) AssignMember(Mbr::VDT_HSYNC_FREQ, TruncatedCell(1e6 / totalTime));
}

void CvdtVideoTimings::UpdateVertical()
{
    if (!lastResult) return;
    // Without vertical timing the total is just the active lines and there is no frame frequency.
    // The cleared flag makes Show disable the sync and porch fields.
    if (MemberValue(Mbr::VDT_NOVERT) != 0) {
        for (int member : {Mbr::VDT_VSYNC, Mbr::VDT_VBPORCH, Mbr::VDT_VFPORCH}) AssignMember(member, 0);
        AssignMember(Mbr::VDT_VTOTAL, MemberValue(Mbr::VDT_VACTIVE));
        AssignMember(Mbr::VDT_VSYNC_FREQ, 0);
        verticalTimingsPresent = false;
    } else {
        const uint64_t total = uint64_t{MemberValue(Mbr::VDT_VSYNC)} + MemberValue(Mbr::VDT_VBPORCH) +
                               MemberValue(Mbr::VDT_VFPORCH) + MemberValue(Mbr::VDT_VACTIVE);
        AssignMember(Mbr::VDT_VTOTAL, static_cast<uint32_t>(total));
        const double mhz = MemberValue(Mbr::PCK_FREQ) * 1e-6;
        // The vertical group has its own totalTime, taken from VDT_HTOTAL, so the horizontal group
        // must be updated first for it to be current. Without a pixel clock the earlier line
        // period is kept.
        if (mhz > 0) totalTime = MemberValue(Mbr::VDT_HTOTAL) / mhz;
        // For lines of 63.5 microseconds and a total of 525, the period is 0.0333 seconds; 1 /
        // period is 29.996 and the member stores 29.
        const double framePeriod = totalTime * MemberValue(Mbr::VDT_VTOTAL) * 1e-6;  // seconds
        if (framePeriod > 0) AssignMember(Mbr::VDT_VSYNC_FREQ, TruncatedCell(1 / framePeriod));
        verticalTimingsPresent = true;
    }
    previousSync = static_cast<int>(MemberValue(Mbr::VDT_VSYNC));
    previousBackPorch = static_cast<int>(MemberValue(Mbr::VDT_VBPORCH));
    previousFrontPorch = static_cast<int>(MemberValue(Mbr::VDT_VFPORCH));
}

// ---------------------------------------------------------------- standard timings

bool CvdtVideoTimings::Matches(const std_timing_clss& timing) const
{
    // The order is sync, back porch, front porch, active, the same as in timing.horizontal; the
    // vertical counts below follow it too. Changing one side alone would compare the wrong parts.
    const double durations[] = {syncTime, backPorchTime, frontPorchTime, activeTime};
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(timing.horizontal[i] - durations[i]) < kMatchTolerance)) return false;
    }
    // Equal timings are not enough: the standard's video signal must be the one selected.
    if (MemberValue(timing.videoStandardMember) != 1) return false;
    const int counts[] = {Mbr::VDT_VSYNC, Mbr::VDT_VBPORCH, Mbr::VDT_VFPORCH, Mbr::VDT_VACTIVE};
    for (int i = 0; i < 4; ++i) {
        // Line counts are whole numbers and must be equal, with no tolerance.
        if (MemberValue(counts[i]) != timing.vertical[i]) return false;
    }
    return true;
}

void CvdtVideoTimings::MatchStandardTimings()
{
    CNewGenParam* standard = RuleParam(*engine, Gp::GVDT_STANDARD);
    // The durations belong to the horizontal group, while this method also runs on the type and
    // vertical parameters, so that group is asked to do the matching.
    const CvdtVideoTimings* horizontal = TimingGroup(*engine, Gp::GVDT_HORIZONTAL);
    if (!standard || !horizontal) return;
    // A standard without timings of its own (RS-330) is the user's choice.
    for (const CMemberAlias& choice : standard->choices) {
        if (!choice.HasMember() || MemberValue(choice.member) != 1) continue;
        bool timed = false;
        for (const std_timing_clss& timing : engine->stdTimings) timed |= timing.standardMember == choice.member;
        // The current choice appears in no timing entry, so comparing timings could not confirm it
        // and would replace it.
        if (!timed) return;
    }
    if (MemberValue(Mbr::VDT_INTERL) == 1) {
        for (const std_timing_clss& timing : engine->stdTimings) {
            if (!IsStandardTiming(timing) || !horizontal->Matches(timing)) continue;
            // The first matching entry wins, and a standard that is already selected is not
            // selected again.
            if (MemberValue(timing.standardMember) != 1) standard->SelectMember(timing.standardMember);
            return;
        }
    }
    // Reached when the video is not interlaced or no entry matches.
    standard->SelectChoice(0);
}

// Loads the timing of the chosen standard into both groups. Without a standard that has timings,
// or with one of the groups absent, nothing is changed.
void CvdtVideoTimings::ApplyStandardTimings()
{
    const std_timing_clss* chosen = nullptr;
    for (const std_timing_clss& timing : engine->stdTimings) {
        if (IsStandardTiming(timing) && MemberValue(timing.standardMember) == 1) chosen = &timing;
    }
    CvdtVideoTimings* horizontal = TimingGroup(*engine, Gp::GVDT_HORIZONTAL);
    CvdtVideoTimings* vertical = TimingGroup(*engine, Gp::GVDT_VERTICAL);
    if (!chosen || !horizontal || !vertical) return;
    if (CNewGenParam* standards = RuleParam(*engine, Gp::GVDC_VID_SIGNAL_STD))
        standards->SelectMember(chosen->videoStandardMember);
    horizontal->syncTime = chosen->horizontal[0];
    horizontal->backPorchTime = chosen->horizontal[1];
    horizontal->frontPorchTime = chosen->horizontal[2];
    horizontal->activeTime = chosen->horizontal[3];
    const int counts[] = {Mbr::VDT_VSYNC, Mbr::VDT_VBPORCH, Mbr::VDT_VFPORCH, Mbr::VDT_VACTIVE};
    for (int i = 0; i < 4; ++i) AssignMember(counts[i], chosen->vertical[i]);
    // The type has to be interlaced, or MatchStandardTimings would not recognise the timing just
    // loaded.
    if (CNewGenParam* type = RuleParam(*engine, Gp::GVDT_TYPE)) type->SelectMember(Mbr::VDT_INTERL);
    // Assigned before the counts are computed, because they depend on the clock. A sync of 4.7
    // microseconds is 59 pixels at 12.5 MHz but 63 at 13.5 MHz. In the other modes the current
    // clock stays.
    if (engine->autoAdjustMode == AUTO_ADJUST_FOLLOW_CLOCK) AssignMember(Mbr::PCK_FREQ, chosen->pixelClock);
    // The standard's timing is loaded whatever the mode keeps: its counts
    // at the pixel clock in force, and an edit refused before is forgotten.
    horizontal->CountsFromDurations(MemberValue(Mbr::PCK_FREQ) * 1e-6);
    // With this still false the updates below would return early and leave the totals and
    // frequencies at their old values.
    horizontal->lastResult = true;
    vertical->lastResult = true;
    // The horizontal group goes first because the vertical one reads the VDT_HTOTAL it stores.
    horizontal->Update(0, false);
    vertical->Update(0, false);
}

// ---------------------------------------------------------------- show

double* CvdtVideoTimings::DurationOf(int member)
{
    switch (member) {
    case Mbr::VDT_HSYNC:
        return &syncTime;
    case Mbr::VDT_HBPORCH:
        return &backPorchTime;
    case Mbr::VDT_HFPORCH:
        return &frontPorchTime;
    case Mbr::VDT_HACTIVE:
        return &activeTime;
    case Mbr::VDT_HTOTAL:
        return &totalTime;
    default:
        return nullptr;
    }
}

// The text of the field of the edit mode: a count, a duration, or a
// frequency in the unit of its field (kHz for lines, Hz for frames).
std::string CvdtVideoTimings::FieldText()
{
    const int member = static_cast<int>(editMode & EDIT_MEMBER_MASK);
    std::string text;
    if (editMode & EDIT_DURATION) {
        const double* duration = DurationOf(member);
        // Padded to six characters with two decimals, so 4.7 is shown with two leading spaces. A
        // member without a duration shows 0.00.
        return quillon::Format("%6.2f", duration ? *duration : 0.0);
    }
    if (member == Mbr::VDT_HSYNC_FREQ) {
        if (!(totalTime > 0)) return "ERR";
        // Computed from the line period instead of VDT_HSYNC_FREQ, which has lost its fraction.
        CGenParamHandler::FormatFrequency(1e6 / totalTime, &text, false);
        return text;
    }
    if (member == Mbr::VDT_VSYNC_FREQ) {
        if (MemberValue(Mbr::VDT_NOVERT) != 0) return "n/a";
        // Uses this object's line period, as UpdateVertical left it, and for the same reason does
        // not read VDT_VSYNC_FREQ.
        const double framePeriod = MemberValue(Mbr::VDT_VTOTAL) * totalTime * 1e-6;
        if (!(framePeriod > 0)) return "ERR";
        CGenParamHandler::FormatFrequency(1 / framePeriod, &text, false);
        return text;
    }
    return quillon::Format("%u", MemberValue(member));
}

bool CvdtVideoTimings::Show(IParamEdit* edit)
{
    if (index != Gp::GVDT_HORIZONTAL && index != Gp::GVDT_VERTICAL) return CNewGenParam::Show(edit);
    const std::string text = FieldText();
    // The text is written only when it differs, so an unchanged field is left alone.
    if (edit->GetWindowText() != text) edit->SetWindowText(text);
    const int member = static_cast<int>(editMode & EDIT_MEMBER_MASK);
    // Only count fields from VDT_VSYNC to VDT_VFPORCH follow the flag, which relies on those
    // members being numbered in sequence. Other fields keep their enabled state.
    if (!(editMode & EDIT_DURATION) && member >= Mbr::VDT_VSYNC && member <= Mbr::VDT_VFPORCH &&
        edit->IsWindowEnabled() != verticalTimingsPresent)
        edit->EnableWindow(verticalTimingsPresent);
    return true;
}
