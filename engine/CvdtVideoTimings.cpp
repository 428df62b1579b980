// The rules of the video timing parameters: the standard, the timing type,
// the horizontal and vertical counts against the digitizer's limits, the
// interlace, the clamping, and their corrections.

#include "engine/CvdtVideoTimings.h"

#include "engine/AutoCorrectHint.h"
#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "platform/Format.h"

#include <cstdlib>

namespace {

// The rules below pass these numbers to AddError, or to AddErrorFormat where the quoted message
// takes a value. AutoCorrect switches on some of them, so a rule that reports another code also
// loses its correction here.
constexpr int kErrStandardCount = 3031;    // "General parameter error (video standard identification)."
constexpr int kErrRs330 = 3052;
constexpr int kErrStandardSignal = 3073;
constexpr int kErrNoVertical = 3032;
constexpr int kErrNoVerticalFrameScan = 3058;
constexpr int kErrNoVerticalVideoType = 3051;
constexpr int kErrHorizontalMax = 3033;     // "... maximum supported of 0x%lx."
constexpr int kErrCountMin = 3053;          // "... minimum supported of 0x%lx."
constexpr int kErrHsyncBporchMin = 3054;    // "... of %ld."
constexpr int kErrClampSync = 3059;         // "... minimum of %ld."
constexpr int kErrClampBackPorch = 3060;    // "... minimum of 0x%lx."
constexpr int kErrClampFrontPorch = 3061;   // "... minimum of %ld."
constexpr int kErrHorizontalMultiple = 3062;  // "... a multiple of %ld."
constexpr int kErrHtotal = 3034;
constexpr int kErrHtotalEven = 3035;
constexpr int kErrVerticalMax = 3036;       // "... maximum supported of 0x%lx."
constexpr int kErrVsyncBporchMin = 3056;    // "... of %ld."
constexpr int kErrVactiveEven = 3037;
constexpr int kErrVerticalMultiple = 3063;  // "... a multiple of %ld."
constexpr int kErrVtotal = 3038;
constexpr int kErrVtotalOdd = 3039;
constexpr int kErrVtotalList = 3055;
constexpr int kErrInterlace = 3040;
constexpr int kErrInterlacedNoVertical = 3041;
constexpr int kErrLineScanVertical = 3076;
constexpr int kErrClamping = 3046;
constexpr int kErrClampSyncUnsupported = 3047;
constexpr int kErrClampBackPorchUnsupported = 3048;
constexpr int kErrClampFrontPorchUnsupported = 3049;

// The standards that exclude one another. IsStandardMember tests the same set as a number range
// from VDT_STD_170 to VDT_STD_PAL, so a standard added here must also lie in that range.
constexpr int kStandardMembers[] = {Mbr::VDT_STD_170, Mbr::VDT_STD_330, Mbr::VDT_STD_CCIR, Mbr::VDT_STD_NTSC,
                                    Mbr::VDT_STD_PAL};

// The options of the board's active multiples and total list for a video
// standard, and the first element of its analog/digital pair.
struct StandardOptions {
    // -1 stands for no option: Multiple then answers 1 and ValidVerticalTotal skips the list of
    // totals.
    int horizontalMultiple = -1;
    int verticalMultiple = -1;
    int totals = -1;
    // The analog element of the pair; the digital one follows it. With 3, analog video reads
    // element 3 and digital video element 4.
    int firstElement = 1;
};

// The first match wins, so the order of the tests decides when several members are 1. A member
// counts as set at exactly 1, not at any nonzero value.
StandardOptions OptionsOfStandard(const CGenParamHandler& engine)
{
    const auto& members = engine.data.members;
    auto set = [&](int member) { return members[member].value == 1; };
    // Must stay ahead of the plain VDC_MONO test, which would otherwise match first and hide the
    // MONOHI options.
    if (set(Mbr::VDC_MONO) && set(Mbr::VDC_ALT_GRAB))
        return {Bopt::HACT_MULTV_ON_MONOHI, Bopt::VACT_MULTV_ON_MONOHI, Bopt::VTOT_ARR_ON_MONOHI, 1};
    if (set(Mbr::VDC_MONO)) return {Bopt::HACT_MULTV_ON_MONO, Bopt::VACT_MULTV_ON_MONO, Bopt::VTOT_ARR_ON_MONO, 1};
    if (set(Mbr::VDC_C_COLOR)) return {Bopt::HACT_MULTV_ON_CCOL, Bopt::VACT_MULTV_ON_CCOL, Bopt::VTOT_ARR_ON_CCOL, 1};
    if (set(Mbr::VDC_RGB_COL)) return {Bopt::HACT_MULTV_ON_RGB, Bopt::VACT_MULTV_ON_RGB, Bopt::VTOT_ARR_ON_RGB, 1};
    // VDC_RGB_PACK and VDC_RGB_ALPHA share the arrays of VDC_RGB_COL but read later pairs:
    // elements 1 and 2 serve VDC_RGB_COL, 3 and 4 the packed form, 5 and 6 the alpha form. Neither
    // of the two has a list of totals.
    if (set(Mbr::VDC_RGB_PACK)) return {Bopt::HACT_MULTV_ON_RGB, Bopt::VACT_MULTV_ON_RGB, -1, 3};
    if (set(Mbr::VDC_RGB_ALPHA)) return {Bopt::HACT_MULTV_ON_RGB, Bopt::VACT_MULTV_ON_RGB, -1, 5};
    if (set(Mbr::VDC_SVID)) return {Bopt::HACT_MULTV_ON_SVID, Bopt::VACT_MULTV_ON_SVID, Bopt::VTOT_ARR_ON_SVID, 1};
    if (set(Mbr::VDC_YUVVID)) return {Bopt::HACT_MULTV_ON_YUV, Bopt::VACT_MULTV_ON_YUV, Bopt::VTOT_ARR_ON_YUV, 1};
    // With no video standard set, the defaults leave the multiples at 1 and the total unlisted, so
    // these board rules refuse nothing.
    return {};
}

// An option is used only when it is 1 (an array); a multiple of 0 checks nothing.
uint32_t Multiple(CGenParamHandler& engine, int option, int firstElement)
{
    // The result is at least 1 on every path, which lets the callers use it as the right side of %
    // without a test for zero.
    if (option < 0 || engine.BoardOptionValue(option) != 1) return 1;
    const int element = firstElement + (engine.data.members[Mbr::VDC_DIG].value == 1 ? 1 : 0);
    const uint32_t multiple = engine.BoardOptionElement(option, element);
    return multiple == 0 ? 1 : multiple;
}

uint32_t VerticalActiveMultiple(CGenParamHandler& engine)
{
    const StandardOptions options = OptionsOfStandard(engine);
    return Multiple(engine, options.verticalMultiple, options.firstElement);
}

// Holds as long as the standard members are numbered consecutively, with VDT_STD_170 first and
// VDT_STD_PAL last.
bool IsStandardMember(int member) { return member >= Mbr::VDT_STD_170 && member <= Mbr::VDT_STD_PAL; }

// Gives a pointer into the engine's own list, not a copy, or null when no timing carries this
// standard. Callers must test for null.
const std_timing_clss* TimingOfStandard(const CGenParamHandler& engine, int member)
{
    for (const std_timing_clss& timing : engine.stdTimings) {
        if (timing.standardMember == member) return &timing;
    }
    return nullptr;
}

}  // namespace

uint32_t HorizontalActiveMultiple(CGenParamHandler& engine)
{
    const StandardOptions options = OptionsOfStandard(engine);
    return Multiple(engine, options.horizontalMultiple, options.firstElement);
}

void CvdtVideoTimings::GetPage(int* dialogId, int* captionId)
{
    if (index == Gp::GVDT_CLAMPING) {
        AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
        return;
    }
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_TIMING, PAGE_CAPTION_VIDEO_TIMING);
}

void CvdtVideoTimings::AddReportRow(std::vector<GenParamReportRow>& rows)
{
    // The horizontal and vertical groups have no single chosen value to report, so each count gets
    // a row of its own; the other parameters keep the base class's row.
    if (index != Gp::GVDT_HORIZONTAL && index != Gp::GVDT_VERTICAL) {
        CNewGenParam::AddReportRow(rows);
        return;
    }
    const std::string group = index == Gp::GVDT_HORIZONTAL ? "Horizontal " : "Vertical ";
    for (const CMemberAlias& choice : choices) {
        rows.push_back({GetPageCaption(), group + GetChoiceText(&choice),
                        quillon::Format("%d", static_cast<int32_t>(MemberValue(choice.member)))});
    }
}

// ---------------------------------------------------------------- rules

int CvdtVideoTimings::ValidMember(int member, CAutoCorrectHint* hint)
{
    // Picks the rule by member number. The range tests need VDT_HSYNC to VDT_HTOTAL, VDT_VSYNC to
    // VDT_VTOTAL and the clamps to stay consecutive in Mbr. A member that matches no branch keeps
    // result 0.
    int result = 0;
    if (IsStandardMember(member)) {
        result = ValidStandardMember(member, hint);
    } else if (member == Mbr::VDT_NOVERT) {
        result = ValidNoVertical(hint);
    } else if (member >= Mbr::VDT_HSYNC && member <= Mbr::VDT_HTOTAL) {
        result = ValidHorizontal(member, hint);
    } else if (member >= Mbr::VDT_VSYNC && member <= Mbr::VDT_VTOTAL) {
        result = ValidVertical(member, hint);
    } else if (member == Mbr::VDT_INTERL || member == Mbr::VDT_NINTRL) {
        result = ValidInterlace(member, hint);
    } else if (member >= Mbr::VDT_CLP_SYN && member <= Mbr::VDT_CLP_FPO) {
        result = ValidClamping(member, hint);
    } else if (member == PAGE_LINK_MEMBER) {
        result = ValidPageLinks(hint);
    }
    // Every branch ends here, also when no rule matched, so a new rule should set result rather
    // than return early.
    return FinishRules(member, result, hint);
}

int CvdtVideoTimings::ValidStandardMember(int member, CAutoCorrectHint* hint)
{
    int chosen = 0;
    // Any nonzero value counts as chosen. No standard at all is accepted, which is how a
    // non-standard timing passes.
    for (int standard : kStandardMembers) chosen += MemberValue(standard) != 0 ? 1 : 0;
    if (chosen >= 2) return AddError(member, kErrStandardCount, hint);
    // Tested whichever standard member is being checked. As two chosen standards were refused
    // above, VDT_STD_330 is the sole one set when this fails.
    if (MemberValue(Mbr::VDT_STD_330) != 0 && engine->BoardOptionValue(Bopt::RS_330_SUPPORTED) == 0)
        return AddError(member, kErrRs330, hint);
    // The signal test below matters just for the chosen standard; without this return, an unchosen
    // one would fail for a video standard nobody asked for.
    if (MemberValue(member) == 0) return 0;
    // A standard without a timing in the engine's list names no video standard, so there is
    // nothing to try and it passes.
    const std_timing_clss* timing = TimingOfStandard(*engine, member);
    if (timing && !VideoStandardSupported(timing->videoStandardMember))
        return AddError(member, kErrStandardSignal, hint);
    return 0;
}

// Whether the video standard would pass in place of the one chosen now: the
// trial runs with the other standard members cleared, so that a monochrome
// DCF can take a colour standard the board supports.
bool CvdtVideoTimings::VideoStandardSupported(int videoStandard)
{
    CNewGenParam* standards = RuleParam(*engine, Gp::GVDC_VID_SIGNAL_STD);
    if (!standards) return true;
    // The trial works on the engine's live members, not on a copy. Until the loop at the end has
    // put them back, no video standard is set, so nothing may return in between.
    auto& members = engine->data.members;
    std::vector<gen_par_clss> kept;
    for (const CMemberAlias& choice : standards->choices) {
        if (!choice.HasMember()) continue;
        // The whole record is kept, not just its value, so other fields of these members that the
        // trial touches are restored as well. The restore finds the slot by the record's own
        // index.
        kept.push_back(members[choice.member]);
        members[choice.member].value = 0;
    }
    const bool supported = standards->TryMemberValue(videoStandard, 1);
    for (const gen_par_clss& member : kept) members[member.index] = member;
    return supported;
}

// VDT_NOVERT is a flag of 0 or 1. Larger values are refused first, so the tests after that deal
// with exactly 1.
int CvdtVideoTimings::ValidNoVertical(CAutoCorrectHint* hint)
{
    const uint32_t noVertical = MemberValue(Mbr::VDT_NOVERT);
    if (noVertical >= 2) return AddError(Mbr::VDT_NOVERT, kErrNoVertical, hint);
    if (noVertical != 1) return 0;
    if (MemberValue(Mbr::CT_FS) == 1) return AddError(Mbr::VDT_NOVERT, kErrNoVerticalFrameScan, hint);
    if (MemberValue(Mbr::VDC_C_COLOR) == 1 || MemberValue(Mbr::VDC_SVID) == 1 || MemberValue(Mbr::VDC_YUVVID) == 1)
        return AddError(Mbr::VDT_NOVERT, kErrNoVerticalVideoType, hint);
    return 0;
}

// Whether the timing is interlaced, the timing type passing its own rules.
bool CvdtVideoTimings::Interlaced(CAutoCorrectHint* hint)
{
    // The type's own rules are asked first. An invalid type counts as not interlaced, so the even
    // and odd rules don't judge a count by a setting that is itself in error.
    return MemberPasses(*engine, Gp::GVDT_TYPE, Mbr::VDT_INTERL, hint) && MemberValue(Mbr::VDT_INTERL) == 1;
}

int CvdtVideoTimings::ValidHorizontal(int member, CAutoCorrectHint* hint)
{
    const uint32_t count = MemberValue(member);
    const uint32_t maximum = engine->BoardOptionValue(Bopt::VDT_HORIZ_MAX_VAL);
    // Comes before the rules of the single counts. Counts are unsigned, so one that was stepped
    // below 0 has become a huge number and exceeds any ordinary maximum here.
    if (count > maximum) return AddErrorFormat(member, kErrHorizontalMax, hint, maximum);
    switch (member) {
    case Mbr::VDT_HSYNC:
        return ValidHorizontalPorch(member, Bopt::VDT_HSY_CNT_MIN, Mbr::VDT_CLP_SYN, kErrClampSync, hint);
    case Mbr::VDT_HBPORCH:
        return ValidHorizontalPorch(member, Bopt::VDT_HBP_CNT_MIN, Mbr::VDT_CLP_BPO, kErrClampBackPorch, hint);
    case Mbr::VDT_HFPORCH:
        return ValidHorizontalPorch(member, Bopt::VDT_HFP_CNT_MIN, Mbr::VDT_CLP_FPO, kErrClampFrontPorch, hint);
    case Mbr::VDT_HACTIVE: {
        const uint32_t minimum = engine->BoardOptionValue(Bopt::VDT_HACT_CNT_MIN);
        if (count < minimum) return AddErrorFormat(member, kErrCountMin, hint, minimum);
        // For example, with a multiple of 8 a count of 644 leaves 4 and is refused, while 640
        // passes. AutoCorrect asks the same function, so rule and correction agree on the
        // multiple.
        const uint32_t multiple = HorizontalActiveMultiple(*engine);
        if (count % multiple != 0) return AddErrorFormat(member, kErrHorizontalMultiple, hint, multiple);
        return 0;
    }
    // ValidMember sends just the range VDT_HSYNC to VDT_HTOTAL here, so what remains is the total.
    default: {
        // Added in 64 bits so that large counts cannot wrap round to a matching total. Example: 16
        // + 640 + 48 + 96 must equal a total of 800.
        const uint64_t sum = uint64_t{MemberValue(Mbr::VDT_HFPORCH)} + MemberValue(Mbr::VDT_HACTIVE) +
                             MemberValue(Mbr::VDT_HBPORCH) + MemberValue(Mbr::VDT_HSYNC);
        if (sum != count) return AddError(member, kErrHtotal, hint);
        // Checked after the sum, so the parity is that of a total which agrees with its parts. The
        // correction moves the front porch, not the total.
        if (Interlaced(hint) && count % 2 == 1) return AddError(member, kErrHtotalEven, hint);
        return 0;
    }
    }
}

// Sync and porches: the board's minimum, sync and back porch together (not
// for the front porch), and the minimum the clamping needs in analog video.
int CvdtVideoTimings::ValidHorizontalPorch(int member, int minimumOption, int clamp, int clampError,
                                           CAutoCorrectHint* hint)
{
    const uint32_t count = MemberValue(member);
    const uint32_t minimum = engine->BoardOptionValue(minimumOption);
    if (count < minimum) return AddErrorFormat(member, kErrCountMin, hint, minimum);
    if (member != Mbr::VDT_HFPORCH) {
        // A pair that is too short fails on both of its members. With a minimum of 20, sync 8 and
        // back porch 10 give 18, so each is reported even if it meets its own minimum.
        const uint32_t pairMinimum = engine->BoardOptionValue(Bopt::VDT_HSY_HBP_CNT_MIN);
        if (uint64_t{MemberValue(Mbr::VDT_HSYNC)} + MemberValue(Mbr::VDT_HBPORCH) < pairMinimum)
            return AddErrorFormat(member, kErrHsyncBporchMin, hint, pairMinimum);
    }
    // The clamp passed in is the one that uses this part of the line; when another clamp is
    // chosen, this part needs no extra length.
    if (MemberValue(Mbr::VDC_DIG) == 0 && MemberValue(clamp) == 1) {
        const uint32_t clampMinimum = ClampMinimum();
        if (count < clampMinimum) return AddErrorFormat(member, clampError, hint, clampMinimum);
    }
    return 0;
}

// The count the clamping needs: v3 x 1000 / (v2 - v1) x the pixel clock x
// 1e-9 from the three values of CLAMP_TIMING_MIN; none (0) when their range
// is empty.
uint32_t CvdtVideoTimings::ClampMinimum()
{
    // Read into doubles, so the difference may go negative instead of wrapping, and third * 1000
    // cannot overflow 32 bits.
    const double first = engine->BoardOptionElement(Bopt::CLAMP_TIMING_MIN, 1);
    const double second = engine->BoardOptionElement(Bopt::CLAMP_TIMING_MIN, 2);
    const double third = engine->BoardOptionElement(Bopt::CLAMP_TIMING_MIN, 3);
    // Also keeps the division below from a zero or negative divisor. A result of 0 makes the
    // caller's comparison pass for every count.
    if (second <= first) return 0;
    // Example: values 0, 1000 and 500 with a pixel clock of 20000000 give 500 * 1000 / 1000 *
    // 20000000 * 1e-9 = 10, so the clamped part must be at least 10 pixels long.
    const double minimum = third * 1000 / (second - first) * MemberValue(Mbr::PCK_FREQ) * 1e-9;
    return TruncatedCell(minimum);
}

int CvdtVideoTimings::ValidVertical(int member, CAutoCorrectHint* hint)
{
    const uint32_t count = MemberValue(member);
    const uint32_t maximum = engine->BoardOptionValue(Bopt::VDT_VERT_MAX_VAL);
    if (count > maximum) return AddErrorFormat(member, kErrVerticalMax, hint, maximum);
    // A nonzero VDT_NOVERT lifts the minimums of sync, both porches and the sync and back porch
    // pair. The maximum applies regardless, as do the rules of the active count and the total.
    const bool vertical = MemberValue(Mbr::VDT_NOVERT) == 0;
    const uint32_t pairMinimum = engine->BoardOptionValue(Bopt::VDT_VSY_VBP_CNT_MIN);
    const bool pairTooShort = uint64_t{MemberValue(Mbr::VDT_VSYNC)} + MemberValue(Mbr::VDT_VBPORCH) < pairMinimum;
    // Compares the member under test with the option given, and is false whenever vertical timing
    // is off.
    auto below = [&](int option) { return vertical && count < engine->BoardOptionValue(option); };
    switch (member) {
    case Mbr::VDT_VSYNC:
    case Mbr::VDT_VBPORCH: {
        const int option = member == Mbr::VDT_VSYNC ? Bopt::VDT_VSY_CNT_MIN : Bopt::VDT_VBP_CNT_MIN;
        if (below(option)) return AddErrorFormat(member, kErrCountMin, hint, engine->BoardOptionValue(option));
        if (vertical && pairTooShort) return AddErrorFormat(member, kErrVsyncBporchMin, hint, pairMinimum);
        return 0;
    }
    case Mbr::VDT_VFPORCH:
        if (below(Bopt::VDT_VFP_CNT_MIN))
            return AddErrorFormat(member, kErrCountMin, hint, engine->BoardOptionValue(Bopt::VDT_VFP_CNT_MIN));
        return 0;
    case Mbr::VDT_VACTIVE: {
        // Parity comes ahead of the minimum and the multiple, so an odd count in an interlaced
        // timing is reported with the code for which AutoCorrect steps the count.
        if (Interlaced(hint) && engine->BoardOptionValue(Bopt::VACTIVE_INTERL_EVEN) == 1 && count % 2 == 1)
            return AddError(member, kErrVactiveEven, hint);
        const uint32_t minimum = engine->BoardOptionValue(Bopt::VDT_VACT_CNT_MIN);
        if (count < minimum) return AddErrorFormat(member, kErrCountMin, hint, minimum);
        const uint32_t multiple = VerticalActiveMultiple(*engine);
        if (count % multiple != 0) return AddErrorFormat(member, kErrVerticalMultiple, hint, multiple);
        return 0;
    }
    default:
        return ValidVerticalTotal(hint);
    }
}

int CvdtVideoTimings::ValidVerticalTotal(CAutoCorrectHint* hint)
{
    // Three rules in order: the total equals its parts, is odd when interlaced, and is on the
    // board's list if there is one. Example: 3 + 480 + 36 + 6 = 525 passes the first two, while an
    // interlaced 524 fails the second.
    const uint32_t total = MemberValue(Mbr::VDT_VTOTAL);
    const uint64_t sum = uint64_t{MemberValue(Mbr::VDT_VFPORCH)} + MemberValue(Mbr::VDT_VACTIVE) +
                         MemberValue(Mbr::VDT_VBPORCH) + MemberValue(Mbr::VDT_VSYNC);
    if (sum != total) return AddError(Mbr::VDT_VTOTAL, kErrVtotal, hint);
    if (Interlaced(hint) && total % 2 == 0) return AddError(Mbr::VDT_VTOTAL, kErrVtotalOdd, hint);
    const int totals = OptionsOfStandard(*engine).totals;
    // Without a list for the video standard, or with the option not given as an array, any total
    // that passed the rules above is accepted.
    if (totals < 0 || engine->BoardOptionValue(totals) != 1) return 0;
    // The board lists the totals it takes; an empty list takes none.
    const uint32_t count = engine->BoardOptionElement(totals, 0);
    // Element 0 holds the length, so the totals start at 1. A list of 2, 525, 625 accepts 525 and
    // 625.
    for (uint32_t element = 1; element <= count; ++element) {
        if (engine->BoardOptionElement(totals, static_cast<int>(element)) == total) return 0;
    }
    return AddError(Mbr::VDT_VTOTAL, kErrVtotalList, hint);
}

int CvdtVideoTimings::ValidInterlace(int member, CAutoCorrectHint* hint)
{
    const uint32_t interlaced = MemberValue(Mbr::VDT_INTERL);
    const uint32_t progressive = MemberValue(Mbr::VDT_NINTRL);
    const bool noVertical = MemberValue(Mbr::VDT_NOVERT) == 1;
    // Exactly one of the two must be 1: both clear gives 0 and both set gives 2, each an error.
    // The 64-bit sum keeps large values from wrapping round to 1.
    if (uint64_t{interlaced} + progressive != 1) return AddError(member, kErrInterlace, hint);
    if (noVertical && interlaced == 1) return AddError(member, kErrInterlacedNoVertical, hint);
    // As one of the two is set by now, CT_LS at 1 passes in a single case: VDT_NINTRL set together
    // with a nonzero VDT_NOVERT.
    if (MemberValue(Mbr::CT_LS) == 1 && (interlaced != 0 || (progressive != 0 && MemberValue(Mbr::VDT_NOVERT) == 0)))
        return AddError(member, kErrLineScanVertical, hint);
    return 0;
}

int CvdtVideoTimings::ValidClamping(int member, CAutoCorrectHint* hint)
{
    const uint64_t clamps =
        uint64_t{MemberValue(Mbr::VDT_CLP_SYN)} + MemberValue(Mbr::VDT_CLP_BPO) + MemberValue(Mbr::VDT_CLP_FPO);
    const bool analog = MemberValue(Mbr::VDC_DIG) == 0;
    // Two clamps are wrong for any signal. Having none is wrong for analog video alone, and is
    // reported only if VDC_DIG passes its own rules, so that a faulty signal type doesn't cause a
    // second error here. Digital video may have none or one.
    if (clamps > 1 || (analog && clamps != 1 && MemberPasses(*engine, Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG, hint)))
        return AddError(member, kErrClamping, hint);
    // A clamp that isn't chosen needs no support from the board.
    if (MemberValue(member) == 0) return 0;
    struct Clamp {
        int member;
        int option;
        int error;
    };
    static const Clamp kClamps[] = {
        {Mbr::VDT_CLP_SYN, Bopt::CLAMP_SYNC_AVAIL, kErrClampSyncUnsupported},
        {Mbr::VDT_CLP_BPO, Bopt::CLAMP_BPORCH_AVAIL, kErrClampBackPorchUnsupported},
        {Mbr::VDT_CLP_FPO, Bopt::CLAMP_FPORCH_AVAIL, kErrClampFrontPorchUnsupported},
    };
    for (const Clamp& clamp : kClamps) {
        if (clamp.member == member && engine->BoardOptionValue(clamp.option) == 0)
            return AddError(member, clamp.error, hint);
    }
    return 0;
}

// The clamping needs its part of the line long enough (corrected on the
// Video Timing page); the timing type needs a synchronisation that takes it.
int CvdtVideoTimings::ValidPageLinks(CAutoCorrectHint* hint)
{
    if (index == Gp::GVDT_CLAMPING) {
        // Ties each clamp to the part of the line it is taken in, in agreement with the clamp that
        // ValidHorizontal passes for the same part.
        const std::pair<int, int> parts[] = {
            {Mbr::VDT_CLP_BPO, Mbr::VDT_HBPORCH},
            {Mbr::VDT_CLP_FPO, Mbr::VDT_HFPORCH},
            {Mbr::VDT_CLP_SYN, Mbr::VDT_HSYNC},
        };
        for (const auto& [clamp, part] : parts) {
            // Asks for all the rules of that part, so a porch under the board's plain minimum
            // fails the link too, not just one too short for the clamp.
            if (MemberValue(clamp) != 0 && !MemberPasses(*engine, Gp::GVDT_HORIZONTAL, part, hint))
                return AddPageLinkError(*this, PAGE_CAPTION_VIDEO_TIMING, hint);
        }
    }
    if (index == Gp::GVDT_TYPE && !MemberPasses(*engine, Gp::GSYC_TYPE, Mbr::SYC_MD_CSYN, hint))
        return AddPageLinkError(*this, PAGE_CAPTION_SYNC_SIGNAL, hint);
    return 0;
}

// ---------------------------------------------------------------- corrections

int CvdtVideoTimings::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    // The old value is kept and put back at the end instead of clearing the flag, so a correction
    // started within another one doesn't end the outer one's state.
    const bool wasCorrecting = correcting;
    correcting = true;
    // The sign gives the direction for the active counts; without a hint they move up by 1.
    const int activeStep = hint ? hint->activeStep : 1;
    switch (errorId) {
    case kErrHtotal:
    case kErrVtotal:
        // The counts are kept; the totals follow them.
        if (CNewGenParam* group = RuleParam(*engine, errorId == kErrHtotal ? Gp::GVDT_HORIZONTAL : Gp::GVDT_VERTICAL)) {
            // The group to update may be a different object from this one, with a flag of its own.
            // That flag is raised during Update and then restored in the same way.
            auto* timings = dynamic_cast<CvdtVideoTimings*>(group);
            const bool groupCorrecting = timings ? timings->correcting : false;
            if (timings) timings->correcting = true;
            group->Update(0, false);
            if (timings) timings->correcting = groupCorrecting;
        }
        break;
    case kErrHtotalEven:
        // porchStep may have been set by an earlier correction of an active count, in the opposite
        // direction. An active count that grew is thus followed by a porch that shrinks, which
        // holds the total near its old value.
        StepMember(Mbr::VDT_HFPORCH, hint ? hint->porchStep : 1, record);
        break;
    case kErrVtotalOdd:
        StepMember(Mbr::VDT_VFPORCH, hint ? hint->porchStep : 1, record);
        break;
    case kErrVactiveEven:
        // Example: an active count of 481 with a step of 1 becomes 482 and leaves porchStep at -1,
        // so a later odd-total correction takes a line from the front porch.
        if (hint) hint->porchStep = -activeStep;
        StepMember(member, activeStep, record);
        break;
    case kErrHorizontalMultiple: {
        if (hint) hint->porchStep = -activeStep;
        // Away from 0 to the nearest count that is the board's multiple.
        const int64_t multiple = HorizontalActiveMultiple(*engine);
        // Signed and 64 bits wide, so the target can drop below 0 and be noticed before it is
        // turned back into an unsigned count.
        const int64_t count = MemberValue(member);
        int64_t target = count + activeStep;
        // Steps first, then rounds in the same direction. With a multiple of 8, 644 and a step of
        // 1 go to 645 and up to 648. A downward step that would pass 0 turns upward instead: 3
        // with a step of -4 goes to 7 and then 8.
        if (activeStep >= 0 || target < 0) {
            target = count + std::abs(activeStep);
            // The outer % leaves a target that already is a multiple where it is: for 640 and 8,
            // (8 - 0) % 8 adds 0 rather than 8.
            target += (multiple - target % multiple) % multiple;
        } else {
            // Rounds down: 644 with a step of -1 goes to 643 and then 640.
            target -= target % multiple;
        }
        StepMember(member, static_cast<int>(target - count), record);
        break;
    }
    default:
        break;
    }
    // The base class runs for every error, also those handled above, and its answer is the one
    // returned. It runs while correcting is still set.
    const int result = CNewGenParam::AutoCorrect(member, errorId, hint, record);
    correcting = wasCorrecting;
    return result;
}

// The member moved by step, saved first in the record of the correction.
void CvdtVideoTimings::StepMember(int member, int step, CAutoCorrectRecord* record)
{
    // Relies on the horizontal members being numbered below VDT_VSYNC; it is meant for members of
    // the two timing groups alone.
    const int group = member >= Mbr::VDT_VSYNC ? Gp::GVDT_VERTICAL : Gp::GVDT_HORIZONTAL;
    if (record) record->SaveParam(RuleParam(*engine, group), member);
    // A negative step works through unsigned wraparound: 644 plus -4 as uint32_t gives 640.
    // Nothing stops at 0 here; the maximum rule has to catch a count that went below it.
    AssignMember(member, MemberValue(member) + static_cast<uint32_t>(step));
}
