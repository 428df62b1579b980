#include "engine/CexpExposure.h"

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "engine/RuleMath.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

// A TTL/RS-422 or positive/negative pair of the trigger or of the exposure
// signal, with the options and messages of the not-delayed and the delayed
// signal (the first member's, then the second's).
struct ExposureSignalPair {
    int first, second;
    int generalError;
    int notDelayedOptions[2];
    int notDelayedErrors[2];
    int delayedOptions[2];
    int delayedErrors[2];
    bool trigger;  // a trigger pair is needed by an external trigger, a signal pair by a generating timer
};

namespace {

constexpr int kErrClock = 3300;
constexpr int kErrDividedFrequency = 3302;
constexpr int kErrFrequency = 3303;
constexpr int kErrDivision = 3304;
constexpr int kErrDivisionFactor = 3305;
constexpr int kErrTrigger = 3306;
constexpr int kErrTiming = 3319;
constexpr int kErrDelay = 3320;
constexpr int kErrTimerMaximum = 3321;
constexpr int kErrTimerMinimum = 3364;
constexpr int kErrPeriodicInactive = 3367;
constexpr int kErrPeriodicDivision = 3358;
constexpr int kErrDivisionWithGrab = 3359;
constexpr int kErrPeriodicWithGrab = 3360;
constexpr int kErrDivisionWithTrigger = 3361;
constexpr int kErrDelayedDivision = 3362;
constexpr int kErrNotDelayedDivision = 3363;

// The frequency-editable flag of a clock's option value.
constexpr uint32_t kEditableFrequency = 0x40000000;

// The second choice of a pair follows the first, in texts and in options.
static_assert(Txt::RS_422 == Txt::TTL + 1 && Txt::NEG_EDGE_TRIG == Txt::POS_EDGE_TRIG + 1,
              "pair texts follow each other");
static_assert(Bopt::EXP_DEL_TRG_422_AV == Bopt::EXP_DEL_TRG_TTL_AV + 1 &&
                  Bopt::EXP_NDEL_TRG_422_AV == Bopt::EXP_NDEL_TRG_TTL_AV + 1 &&
                  Bopt::EXP_DEL_TRG_NPOL_AV == Bopt::EXP_DEL_TRG_PPOL_AV + 1 &&
                  Bopt::EXP_NDEL_TRG_NPOL_AV == Bopt::EXP_NDEL_TRG_PPOL_AV + 1 &&
                  Bopt::EXP_DEL_OUT_422_AV == Bopt::EXP_DEL_OUT_TTL_AV + 1 &&
                  Bopt::EXP_NDEL_OUT_422_AV == Bopt::EXP_NDEL_OUT_TTL_AV + 1 &&
                  Bopt::EXP_DEL_OUT_NPOL_AV == Bopt::EXP_DEL_OUT_PPOL_AV + 1 &&
                  Bopt::EXP_NDEL_OUT_NPOL_AV == Bopt::EXP_NDEL_OUT_PPOL_AV + 1,
              "pair options follow each other");

const ExposureSignalPair kSignalPairs[] = {
    {Mbr::EXP_TRG_TTL, Mbr::EXP_TRG_422, 3306, {Bopt::EXP_NDEL_TRG_TTL_AV, Bopt::EXP_NDEL_TRG_422_AV}, {3311, 3313},
     {Bopt::EXP_DEL_TRG_TTL_AV, Bopt::EXP_DEL_TRG_422_AV}, {3312, 3314}, true},
    {Mbr::EXP_TRG_POS, Mbr::EXP_TRG_NEG, 3306, {Bopt::EXP_NDEL_TRG_PPOL_AV, Bopt::EXP_NDEL_TRG_NPOL_AV}, {3315, 3317},
     {Bopt::EXP_DEL_TRG_PPOL_AV, Bopt::EXP_DEL_TRG_NPOL_AV}, {3316, 3318}, true},
    {Mbr::EXP_OUT_TTL, Mbr::EXP_OUT_422, 3322, {Bopt::EXP_NDEL_OUT_TTL_AV, Bopt::EXP_NDEL_OUT_422_AV}, {3323, 3325},
     {Bopt::EXP_DEL_OUT_TTL_AV, Bopt::EXP_DEL_OUT_422_AV}, {3324, 3326}, false},
    {Mbr::EXP_OUT_POS, Mbr::EXP_OUT_NEG, 3322, {Bopt::EXP_NDEL_OUT_PPOL_AV, Bopt::EXP_NDEL_OUT_NPOL_AV}, {3327, 3329},
     {Bopt::EXP_DEL_OUT_PPOL_AV, Bopt::EXP_DEL_OUT_NPOL_AV}, {3328, 3330}, false},
};

// A trigger signal (timer 1's member), its option and its message, and
// whether it may come with a divided clock.
struct TriggerSource {
    int member;
    int option;
    int error;
    int dividedClockOption;
};
const TriggerSource kTriggerSources[] = {
    {Mbr::EXP_MD_EXT, Bopt::EXP_TRG_ON_EXT_AV, 3307, Bopt::EXP_TEX_CLKDVED_AV},
    {Mbr::EXP_MD_HSY, Bopt::EXP_TRG_ON_HSY_AV, 3308, Bopt::EXP_THSY_CLKDVED_AV},
    {Mbr::EXP_MD_VSY, Bopt::EXP_TRG_ON_VSY_AV, 3309, Bopt::EXP_TVSY_CLKDVED_AV},
    {Mbr::EXP_MD_SW, Bopt::EXP_TRG_ON_SW_AV, 3310, Bopt::EXP_TSW_CLKDVED_AV},
};

// The grab's activation modes and whether each goes with a divided
// exposure clock and a periodic exposure (the grab is not per timer).
struct GrabActivation {
    int member;
    int dividedClockOption;
    int periodicOption;
};
const GrabActivation kGrabActivations[] = {
    {Mbr::GRB_ACT_NXT_FRM, Bopt::GRAB_NXT_EXPCKDV_AV, Bopt::GRAB_NXT_EXPPERD_AV},
    {Mbr::GRB_ACT_IMMEDIATE, Bopt::GRAB_IMM_EXPCKDV_AV, Bopt::GRAB_IMM_EXPPERD_AV},
    {Mbr::GRB_ACT_IMM_SKP_NFR, Bopt::GRAB_ISK_EXPCKDV_AV, Bopt::GRAB_ISK_EXPPERD_AV},
};

// A number of clock counts for a duration: what cannot be counted is 0,
// and a count stays within 32 bits. A duration read back from a count
// gives that count again, however the division rounded.
uint32_t CountOf(double seconds, double frequency)
{
    const double counts = seconds * frequency;
    if (!(counts > 0)) return 0;
    const double whole = std::floor(counts * (1 + 1e-12));
    return whole >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(whole);
}

bool ContainsNoCase(const std::string& text, const char* word)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

CexpExposure::CexpExposure(CGenParamHandler* engine, int index, int timerNumber)
    : CNewGenParam(engine, index), timer(timerNumber)
{
    ComputeOffsets();
}

CexpExposure::CexpExposure(CGenParamHandler* engine, int index, uint32_t timerNumber, const char* shownName,
                           const char* name, uint32_t flagWord)
    : CNewGenParam(engine, index, name, shownName, flagWord),
      timer(static_cast<int>(timerNumber & ~TIMER_OFFSETS_LATER))
{
    if ((timerNumber & TIMER_OFFSETS_LATER) == 0) ComputeOffsets();
}

void CexpExposure::ComputeOffsets()
{
    if (paramOffset != -1) return;
    paramOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_PARAMS);
    memberOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_MEMBERS);
    optionOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_OPTIONS);
}

CexpExposure& CexpExposure::OwnParam(int timer1Param) const
{
    return static_cast<CexpExposure&>(*engine->params[static_cast<size_t>(timer1Param + paramOffset)]);
}

bool CexpExposure::Generating() const
{
    return OwnValue(Mbr::EXP_MD_PERD) + OwnValue(Mbr::EXP_MD_W_TRG) != 0;
}

// ---------------------------------------------------------------- rules

int CexpExposure::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    const int timer1Member = member - memberOffset;
    const bool own = member != PAGE_LINK_MEMBER && timer1Member >= Mbr::EXP_SYN_CLK && timer1Member <= Mbr::EXP_OUT_NEG;
    if (member == PAGE_LINK_MEMBER && Timer1Param() == Gp::GEXP_GEN_MODE) {
        // The times follow the generation mode; their errors are theirs.
        OwnParam(Gp::GEXP_OUT_TIM_0).ValidAll(false, hint);
        OwnParam(Gp::GEXP_OUT_TIM_1).ValidAll(false, hint);
    }
    if (own) {
        switch (timer1Member) {
        case Mbr::EXP_SYN_CLK:
        case Mbr::EXP_ASY_CLK:
            result = CheckClock(timer1Member, hint);
            break;
        case Mbr::EXP_CLK_DVED:
            result = CheckDivision(timer1Member, hint);
            break;
        case Mbr::EXP_CLK_DIVF:
            result = CheckDivisionFactor(timer1Member, hint);
            break;
        case Mbr::EXP_MD_PERD:
        case Mbr::EXP_MD_W_TRG:
            result = CheckMode(timer1Member, hint);
            break;
        case Mbr::EXP_MD_EXT:
        case Mbr::EXP_MD_HSY:
        case Mbr::EXP_MD_VSY:
        case Mbr::EXP_MD_SW:
            result = CheckTriggerSignal(timer1Member, hint);
            break;
        case Mbr::EXP_OUT_DLYD:
            result = CheckDelay(timer1Member, hint);
            break;
        case Mbr::EXP_OUT_T0:
        case Mbr::EXP_OUT_T1:
            result = CheckTimes(timer1Member, hint);
            break;
        default:
            for (const ExposureSignalPair& pair : kSignalPairs) {
                if (timer1Member == pair.first || timer1Member == pair.second)
                    result = CheckSignalPair(pair, timer1Member, hint);
            }
            break;
        }
    }
    return FinishRules(member, result, hint);
}

int CexpExposure::CheckClock(int timer1Member, CAutoCorrectHint* hint)
{
    if (OwnValue(Mbr::EXP_SYN_CLK) + OwnValue(Mbr::EXP_ASY_CLK) > 1) return AddError(Own(timer1Member), kErrClock, hint);
    if (OwnOption(Bopt::EXP_ASY_CLK_AV) == 0 && OwnValue(Mbr::EXP_ASY_CLK) != 0)
        return AddError(Own(Mbr::EXP_ASY_CLK), kErrClock, hint);
    return 0;
}

// A divided clock needs the board's division, for the timer's mode, the
// grab's activation and the trigger chosen.
int CexpExposure::CheckDivision(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    const uint32_t divided = MemberValue(member);
    if (divided > 1) return AddError(member, kErrClock, hint);
    if (divided == 0) return 0;
    if (OwnOption(Bopt::EXP_CLK_DVED_AV) == 0) return AddError(member, kErrDivision, hint);
    int result = 0;
    const CexpExposure& mode = OwnParam(Gp::GEXP_GEN_MODE);
    if (OwnValue(Mbr::EXP_MD_PERD) == 1 && OwnOption(Bopt::EXP_PERD_CLKDVED_AV) == 0 &&
        RulePasses(mode.index, Own(Mbr::EXP_MD_PERD), hint, &result))
        return result | AddError(member, kErrPeriodicDivision, hint);
    if (OwnValue(Mbr::EXP_MD_W_TRG) == 1) {
        const bool delayed = OwnValue(Mbr::EXP_OUT_DLYD) == 1;
        const bool notDelayed = OwnValue(Mbr::EXP_OUT_DLYD) == 0;
        const bool refused = (notDelayed && OwnOption(Bopt::EXP_NDEL_CLKDVED_AV) == 0) ||
                             (delayed && OwnOption(Bopt::EXP_DEL_CLKDVED_AV) == 0);
        if (refused && RulePasses(OwnParam(Gp::GEXP_OUT_TIM_0).index, Own(Mbr::EXP_OUT_DLYD), hint, &result) &&
            RulePasses(mode.index, Own(Mbr::EXP_MD_W_TRG), hint, &result))
            return result | AddError(member, delayed ? kErrDelayedDivision : kErrNotDelayedDivision, hint);
    }
    return result | CheckDivisionWithGrab(timer1Member, hint);
}

int CexpExposure::CheckDivisionWithGrab(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    for (const GrabActivation& activation : kGrabActivations) {
        if (MemberValue(activation.member) == 1 && RuleOption(activation.dividedClockOption) == 0)
            return AddError(member, kErrDivisionWithGrab, hint);
    }
    for (const TriggerSource& source : kTriggerSources) {
        if (OwnValue(source.member) == 1 && OwnOption(source.dividedClockOption) == 0)
            return AddError(member, kErrDivisionWithTrigger, hint);
    }
    return 0;
}

// The factor of a divided clock, and the synchronous clock's frequency,
// divided or not, against the board's maximum. A maximum factor of 0 sets
// no limit.
int CexpExposure::CheckDivisionFactor(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    int result = 0;
    const CexpExposure& clock = OwnParam(Gp::GEXP_CLOCK);
    if (!RulePasses(OwnParam(Gp::GEXP_CLK_DIV).index, Own(Mbr::EXP_CLK_DVED), hint, &result) ||
        !RulePasses(clock.index, Own(Mbr::EXP_SYN_CLK), hint, &result) ||
        !RulePasses(clock.index, Own(Mbr::EXP_ASY_CLK), hint, &result))
        return result;
    const bool divided = OwnValue(Mbr::EXP_CLK_DVED) == 1;
    const uint64_t factor = PowerOfTwo(MemberValue(member));
    const uint32_t largest = OwnOption(Bopt::EXP_CLK_MAXDIV_FACT);
    if (divided && largest != 0 && factor > largest)
        return result | AddErrorFormat(member, kErrDivisionFactor, hint, largest);
    if (OwnValue(Mbr::EXP_SYN_CLK) != 1) return result;
    const uint32_t fastest = OwnOption(Bopt::EXP_SYN_CLK_MAX_FREQ);
    const uint32_t pixelClock = MemberValue(Mbr::PCK_FREQ);
    if (divided && pixelClock / factor > fastest)
        return result | AddErrorFormat(member, kErrDividedFrequency, hint, fastest);
    if (!divided && pixelClock > fastest) return result | AddErrorFormat(member, kErrFrequency, hint, fastest);
    return result;
}

int CexpExposure::CheckMode(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    if (OwnValue(Mbr::EXP_MD_PERD) + OwnValue(Mbr::EXP_MD_W_TRG) > 1) return AddError(member, kErrTrigger, hint);
    if (OwnValue(Mbr::EXP_MD_PERD) != 1) return 0;
    for (const GrabActivation& activation : kGrabActivations) {
        if (MemberValue(activation.member) != 1) continue;
        return RuleOption(activation.periodicOption) == 0 ? AddError(member, kErrPeriodicWithGrab, hint) : 0;
    }
    return 0;
}

// A timer on trigger has one trigger signal, which the board must have;
// the signal also decides whether the clock may be divided.
int CexpExposure::CheckTriggerSignal(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    const uint32_t signals = OwnParam(Gp::GEXP_TRG_SIGNAL).SumChoiceMembers(true);
    if (signals > 1) return AddError(member, kErrTrigger, hint);
    int result = 0;
    if (signals != 1 && OwnValue(Mbr::EXP_MD_W_TRG) == 1 &&
        RulePasses(OwnParam(Gp::GEXP_GEN_MODE).index, Own(Mbr::EXP_MD_W_TRG), hint, &result))
        return result | AddError(member, kErrTrigger, hint);
    for (const TriggerSource& source : kTriggerSources) {
        if (source.member == timer1Member && MemberValue(member) != 0 && OwnOption(source.option) == 0)
            return result | AddError(member, source.error, hint);
    }
    RulePasses(OwnParam(Gp::GEXP_CLK_DIV).index, Own(Mbr::EXP_CLK_DVED), hint, &result);
    return result;
}

// The trigger's and the exposure signal's formats and polarities: one of
// each pair while in use, one the board has for a signal delayed or not.
int CexpExposure::CheckSignalPair(const ExposureSignalPair& pair, int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    int result = 0;
    if (!RulePasses(OwnParam(Gp::GEXP_OUT_TIM_0).index, Own(Mbr::EXP_OUT_DLYD), hint, &result)) return result;
    const uint32_t sum = OwnValue(pair.first) + OwnValue(pair.second);
    if (sum > 1) return result | AddError(member, pair.generalError, hint);
    if (sum != 1) {
        bool used = false;
        if (pair.trigger) {
            used = OwnValue(Mbr::EXP_MD_EXT) == 1 && OwnValue(Mbr::EXP_MD_W_TRG) == 1 &&
                   RulePasses(OwnParam(Gp::GEXP_TRG_SIGNAL).index, Own(Mbr::EXP_MD_EXT), hint, &result);
        } else {
            const int mode = OwnParam(Gp::GEXP_GEN_MODE).index;
            used = Generating() && RulePasses(mode, Own(Mbr::EXP_MD_PERD), hint, &result) &&
                   RulePasses(mode, Own(Mbr::EXP_MD_W_TRG), hint, &result);
        }
        if (used) return result | AddError(member, pair.generalError, hint);
    }
    if (MemberValue(member) == 0) return result;
    const int which = timer1Member == pair.first ? 0 : 1;
    const uint32_t delay = OwnValue(Mbr::EXP_OUT_DLYD);
    if (delay == 0 && OwnOption(pair.notDelayedOptions[which]) == 0)
        return result | AddError(member, pair.notDelayedErrors[which], hint);
    if (delay == 1 && OwnOption(pair.delayedOptions[which]) == 0)
        return result | AddError(member, pair.delayedErrors[which], hint);
    return result;
}

int CexpExposure::CheckDelay(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    if (MemberValue(member) > 1) return AddError(member, kErrTiming, hint);
    if (MemberValue(member) != 0 && OwnOption(Bopt::EXP_DELYED_FR_TRG_AV) == 0) return AddError(member, kErrDelay, hint);
    return 0;
}

// The counts of a generating timer: their sum within the board's range, and
// a periodic timer's inactive time not empty.
int CexpExposure::CheckTimes(int timer1Member, CAutoCorrectHint* hint)
{
    const int member = Own(timer1Member);
    if (!Generating()) return 0;
    const uint64_t sum = uint64_t{OwnValue(Mbr::EXP_OUT_T0)} + OwnValue(Mbr::EXP_OUT_T1);
    const uint32_t highest = OwnOption(Bopt::EXP_TIMER_MAX_VALUE);
    const uint32_t lowest = OwnOption(Bopt::EXP_TIMER_MIN_VALUE);
    if (sum > highest) return AddErrorFormat(member, kErrTimerMaximum, hint, highest);
    if (sum < lowest) return AddErrorFormat(member, kErrTimerMinimum, hint, lowest);
    if (OwnValue(Mbr::EXP_OUT_T0) == 0 && OwnValue(Mbr::EXP_MD_PERD) == 1)
        return AddError(member, kErrPeriodicInactive, hint);
    int result = 0;
    RulePasses(OwnParam(Gp::GEXP_OUT_TIM_0).index, Own(Mbr::EXP_OUT_DLYD), hint, &result);
    return result;
}

// ---------------------------------------------------------------- clocks and counts

uint32_t CexpExposure::GetClockFrequency()
{
    if (value == 0 || value > choices.size()) return 0;
    const CMemberAlias& choice = choices[value - 1];
    uint32_t frequency = 0;
    if (!choice.HasOption()) {
        if (choice.member != Own(Mbr::EXP_SYN_CLK)) return 0;
        frequency = MemberValue(Mbr::PCK_FREQ);
        unitMode = 0;
    } else {
        const int option = choice.option == Bopt::EXP_ASY_CLK_AV + optionOffset
                               ? Bopt::EXP_ASY_CLK_FREQ + optionOffset
                               : choice.option;
        frequency = engine->BoardOptionValue(option);
        unitMode = (frequency & kEditableFrequency) ? 1 : 0;
        frequency &= ~kEditableFrequency;
    }
    AssignMember(Own(Mbr::EXP_CLK_FREQ), frequency);
    return frequency;
}

bool CexpExposure::FitCounts(double* active, double* inactive, double frequency)
{
    const uint32_t activeCount = CountOf(*active, frequency);
    const uint32_t inactiveCount = CountOf(*inactive, frequency);
    if (activeCount == 0) return false;
    const bool periodic = OwnValue(Mbr::EXP_MD_PERD) == 1;
    const bool triggered = OwnValue(Mbr::EXP_MD_W_TRG) == 1;
    const bool delayed = OwnValue(Mbr::EXP_OUT_DLYD) == 1;
    const bool checked = (periodic && OwnOption(Bopt::EXP_CHK_MAXSUM_PERD) == 1) ||
                         (triggered && delayed && OwnOption(Bopt::EXP_CHK_MAXSUM_DEL) == 1) ||
                         (triggered && !delayed && OwnOption(Bopt::EXP_CHK_MAXSUM_NDEL) == 1);
    const uint64_t sum = uint64_t{activeCount} + inactiveCount;
    if (checked && (sum < OwnOption(Bopt::EXP_TIMER_MIN_VALUE) || sum >= OwnOption(Bopt::EXP_TIMER_MAX_VALUE)))
        return false;
    *active = activeCount;
    *inactive = inactiveCount;
    return true;
}

// The selected clock when the durations fit it, else the first clock (at
// or below the synchronous maximum) that fits them, else the fastest (for
// durations too short for the minimum) or the slowest clock with counts
// made up to the board's range.
int CexpExposure::ConvertTimesToCounts(double inactive, double active)
{
    if (Timer1Param() != Gp::GEXP_CLOCK) return 1;
    double activeCount = active;
    double inactiveCount = inactive;
    const uint32_t selected = value;
    if (!FitCounts(&activeCount, &inactiveCount, GetClockFrequency())) {
        const uint32_t fastestAllowed = OwnOption(Bopt::EXP_SYN_CLK_MAX_FREQ);
        uint32_t highest = 0, lowest = 0;
        double highestFrequency = 0, lowestFrequency = 0;
        bool fitted = false;
        for (uint32_t choice = 1; choice <= choices.size() && !fitted; ++choice) {
            value = choice;
            const uint32_t frequency = GetClockFrequency();
            if (frequency > fastestAllowed) continue;
            if (highest == 0 || frequency > highestFrequency) highest = choice, highestFrequency = frequency;
            if (lowest == 0 || frequency < lowestFrequency) lowest = choice, lowestFrequency = frequency;
            activeCount = active;
            inactiveCount = inactive;
            fitted = FitCounts(&activeCount, &inactiveCount, frequency);
        }
        if (!fitted) {
            if (highest == 0) {
                // No clock the timer can take: nothing changes.
                value = selected;
                GetClockFrequency();
                return 0;
            }
            const uint64_t minimum = OwnOption(Bopt::EXP_TIMER_MIN_VALUE);
            const bool tooShort = static_cast<double>(minimum) > (inactive + active) * highestFrequency;
            value = tooShort ? highest : lowest;
            const double frequency = tooShort ? highestFrequency : lowestFrequency;
            const uint32_t inactiveCounts = CountOf(inactive, frequency);
            // The active count makes the sum the minimum, or one below the
            // maximum; never below 0.
            const uint64_t target = tooShort ? minimum : uint64_t{OwnOption(Bopt::EXP_TIMER_MAX_VALUE)};
            const uint64_t used = tooShort ? inactiveCounts : uint64_t{inactiveCounts} + 1;
            inactiveCount = inactiveCounts;
            activeCount = static_cast<double>(target > used ? target - used : 0);
            GetClockFrequency();
            OwnParam(Gp::GEXP_OUT_TIM_0).SetMode(UNIT_COUNTS);
            OwnParam(Gp::GEXP_OUT_TIM_1).SetMode(UNIT_COUNTS);
        }
    }
    // The counts are meant for the undivided clock.
    ClearMembers(true);
    SyncWithMembers(0);
    AssignMember(Own(Mbr::EXP_OUT_T0), static_cast<uint32_t>(inactiveCount));
    AssignMember(Own(Mbr::EXP_OUT_T1), static_cast<uint32_t>(activeCount));
    AssignMember(Own(Mbr::EXP_CLK_DVED), 0);
    AssignMember(Own(Mbr::EXP_CLK_DIVF), 0);
    return 1;
}

// ---------------------------------------------------------------- corrections

// The present counts are turned back into durations at the present clock
// (divided as it is) and fitted again; everything the fitting may write is
// saved first.
int CexpExposure::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    CexpExposure& clock = OwnParam(Gp::GEXP_CLOCK);
    CexpExposure& division = OwnParam(Gp::GEXP_CLK_DIV);
    if (record) {
        record->SaveParam(&clock, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        record->SaveParam(&OwnParam(Gp::GEXP_OUT_TIM_0), CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        record->SaveParam(&OwnParam(Gp::GEXP_OUT_TIM_1), CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        record->SaveParam(&division, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        record->SaveMemberOf(&division, Own(Mbr::EXP_CLK_DVED));
    }
    clock.SyncWithMembers(1);
    uint64_t frequency = clock.GetClockFrequency();
    if (OwnValue(Mbr::EXP_CLK_DVED) == 1) frequency /= PowerOfTwo(OwnValue(Mbr::EXP_CLK_DIVF));
    // Without a clock no duration can be known: the counts stay.
    if (frequency != 0) {
        const double hertz = static_cast<double>(frequency);
        clock.ConvertTimesToCounts(OwnValue(Mbr::EXP_OUT_T0) / hertz, OwnValue(Mbr::EXP_OUT_T1) / hertz);
    }
    return CNewGenParam::AutoCorrect(member, errorId, hint, record);
}

// ---------------------------------------------------------------- edits

bool CexpExposure::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    switch (Timer1Param()) {
    case Gp::GEXP_OUT_TIM_0:
    case Gp::GEXP_OUT_TIM_1:
        return ValidTimeEdit(text, hint);
    case Gp::GEXP_CLOCK:
        return ValidClockEdit(text, hint);
    case Gp::GEXP_FREQUENCY:
        return ValidFrequencyEdit(text, hint);
    case Gp::GEXP_TRG_FORMAT:
        return ValidTriggerFormatEdit(text, noParse, hint);
    default:
        return CNewGenParam::ValidEditor(text, false, hint);
    }
}

// Seconds or counts, by the unit mode: a count is kept as it is, a
// duration (or a count of 0) is fitted with the other time to a clock.
bool CexpExposure::ValidTimeEdit(const std::string& text, CAutoCorrectHint* hint)
{
    CexpExposure& clock = OwnParam(Gp::GEXP_CLOCK);
    uint32_t count = 0;
    if (unitMode == UNIT_SECONDS) {
        double seconds = 0;
        quillon::ScanDouble(text, seconds);
        time = seconds;
    } else if (unitMode == UNIT_COUNTS) {
        int32_t read = 0;
        quillon::ScanInt32(text, read, quillon::IntBase::Decimal);
        count = read > 0 ? static_cast<uint32_t>(read) : 0;
        const uint32_t frequency = clock.GetClockFrequency();
        time = frequency != 0 ? count / static_cast<double>(frequency) : 0;
    }
    const int member = Timer1Param() == Gp::GEXP_OUT_TIM_0 ? Own(Mbr::EXP_OUT_T0) : Own(Mbr::EXP_OUT_T1);
    if (count != 0) {
        AssignMember(member, count);
    } else {
        clock.ConvertTimesToCounts(OwnParam(Gp::GEXP_OUT_TIM_0).time, OwnParam(Gp::GEXP_OUT_TIM_1).time);
    }
    std::string edited = text;
    return CheckMember(member, hint) && CNewGenParam::ValidEditor(edited, true, hint);
}

bool CexpExposure::ValidClockEdit(std::string& text, CAutoCorrectHint* hint)
{
    if (!CNewGenParam::ValidEditor(text, false, hint)) return false;
    Update(0, false);
    GetClockFrequency();
    UpdateTimes();
    return CheckCounts(hint);
}

// A frequency with its unit in any case ("14.318 MHz", "500 khz"); a bare
// number is in Hz.
bool CexpExposure::ValidFrequencyEdit(const std::string& text, CAutoCorrectHint* hint)
{
    double multiplier = 1;
    if (ContainsNoCase(text, "mhz")) {
        multiplier = 1e6;
    } else if (ContainsNoCase(text, "khz")) {
        multiplier = 1e3;
    } else if (ContainsNoCase(text, "ghz")) {
        multiplier = 1e9;
    }
    double number = 0;
    quillon::ScanDouble(text, number);
    const double hertz = std::trunc(number * multiplier);
    const uint32_t frequency = !(hertz > 0) ? 0
                               : hertz >= 4294967295.0 ? std::numeric_limits<uint32_t>::max()
                                                       : static_cast<uint32_t>(hertz);
    AssignMember(Own(Mbr::EXP_CLK_FREQ), frequency);
    if (!CheckMember(Own(Mbr::EXP_CLK_FREQ), hint)) return false;
    UpdateTimes();
    return CheckCounts(hint);
}

// Reading the edit clears every choice member, the delay of a further
// timer's trigger format too; the delay is the timer's, not the edit's.
bool CexpExposure::ValidTriggerFormatEdit(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    const uint32_t delay = OwnValue(Mbr::EXP_OUT_DLYD);
    if (noParse) return CNewGenParam::ValidEditor(text, true, hint);
    MarkCurrentParam();
    CMemberAlias parsed;
    if (!ParseEditorText(text, &parsed)) {
        preferredMember = 0;
        return true;
    }
    AssignMember(Own(Mbr::EXP_OUT_DLYD), delay);
    return CheckEdit(&parsed, hint);
}

bool CexpExposure::CheckCounts(CAutoCorrectHint* hint)
{
    return CheckMember(Own(Mbr::EXP_OUT_T0), hint) && CheckMember(Own(Mbr::EXP_OUT_T1), hint);
}

void CexpExposure::UpdateTimes()
{
    OwnParam(Gp::GEXP_OUT_TIM_0).Update(0, false);
    OwnParam(Gp::GEXP_OUT_TIM_1).Update(0, false);
}

// ---------------------------------------------------------------- update

int CexpExposure::Update(int member, bool select)
{
    // A triggered signal with an inactive time is delayed from its trigger.
    const bool delayed = OwnValue(Mbr::EXP_MD_W_TRG) == 1 && OwnValue(Mbr::EXP_OUT_T0) != 0;
    AssignMember(Own(Mbr::EXP_OUT_DLYD), delayed ? 1 : 0);
    ResetChoiceMarks();
    const int result = CNewGenParam::Update(member, select);
    switch (Timer1Param()) {
    case Gp::GEXP_CLOCK:
        enabled = Generating();
        break;
    case Gp::GEXP_CLK_DIV:
        HideDivisions();
        enabled = Generating();
        break;
    case Gp::GEXP_GEN_MODE:
        enabled = true;
        break;
    case Gp::GEXP_TRG_SIGNAL:
        enabled = OwnValue(Mbr::EXP_MD_W_TRG) == 1;
        break;
    case Gp::GEXP_TRG_FORMAT:
        HideChoicesOfTheOtherDelay(Bopt::EXP_DEL_TRG_TTL_AV, Bopt::EXP_NDEL_TRG_TTL_AV, Txt::TTL);
        enabled = OwnValue(Mbr::EXP_MD_W_TRG) == 1 && OwnValue(Mbr::EXP_MD_EXT) == 1;
        break;
    case Gp::GEXP_TRG_POL:
        HideChoicesOfTheOtherDelay(Bopt::EXP_DEL_TRG_PPOL_AV, Bopt::EXP_NDEL_TRG_PPOL_AV, Txt::POS_EDGE_TRIG);
        enabled = OwnValue(Mbr::EXP_MD_W_TRG) == 1 && OwnValue(Mbr::EXP_MD_EXT) == 1;
        break;
    case Gp::GEXP_OUT_FORMAT:
        HideChoicesOfTheOtherDelay(Bopt::EXP_DEL_OUT_TTL_AV, Bopt::EXP_NDEL_OUT_TTL_AV, Txt::TTL);
        enabled = Generating();
        break;
    case Gp::GEXP_OUT_POL:
        HideChoicesOfTheOtherDelay(Bopt::EXP_DEL_OUT_PPOL_AV, Bopt::EXP_NDEL_OUT_PPOL_AV, Txt::POS_EDGE_TRIG);
        enabled = Generating();
        break;
    case Gp::GEXP_FREQUENCY: {
        CexpExposure& clock = OwnParam(Gp::GEXP_CLOCK);
        value = clock.GetClockFrequency();
        AssignMember(Own(Mbr::EXP_CLK_FREQ), value);
        enabled = clock.unitMode != 0;
        CGenParamHandler::FormatFrequency(value, &valueText, true);
        break;
    }
    case Gp::GEXP_OUT_TIM_0:
    case Gp::GEXP_OUT_TIM_1:
        UpdateTime();
        enabled = Generating();
        break;
    default:
        break;
    }
    // A disabled exposure parameter keeps its members.
    ApplyEnableKeepingMembers();
    return result;
}

// The choices above the board's largest factor (a power of two up to 64;
// any other largest factor hides nothing).
void CexpExposure::HideDivisions()
{
    if (OwnOption(Bopt::EXP_CLK_DVED_AV) == 0) return;
    const uint32_t largest = OwnOption(Bopt::EXP_CLK_MAXDIV_FACT);
    if (largest == 0 || largest > 64 || (largest & (largest - 1)) != 0) return;
    for (uint32_t exponent = 1; exponent <= 7; ++exponent) {
        if (PowerOfTwo(exponent) > largest) MarkChoice(Txt::BASE_CLOCK_DIV_1 + exponent, 0, 0);
    }
}

// Of the pair of choices for a delayed signal and the pair for a signal
// not delayed, the pair that does not match the timer's delay is hidden.
// Each pair is given by its first option; the second follows it.
void CexpExposure::HideChoicesOfTheOtherDelay(int firstDelayedOption, int firstNotDelayedOption, uint32_t firstText)
{
    const bool delayed = OwnValue(Mbr::EXP_OUT_DLYD) == 1;
    const int first = (delayed ? firstNotDelayedOption : firstDelayedOption) + optionOffset;
    MarkChoice(firstText, 0, first);
    MarkChoice(firstText + 1, 0, first + 1);
}

// The time in seconds and the count follow each other at the clock's
// frequency: a time that leads gives the count, a count that leads the
// time. Without a clock both stay.
void CexpExposure::UpdateTime()
{
    const int member = Timer1Param() == Gp::GEXP_OUT_TIM_0 ? Own(Mbr::EXP_OUT_T0) : Own(Mbr::EXP_OUT_T1);
    const double frequency = OwnParam(Gp::GEXP_CLOCK).GetClockFrequency();
    if (unitMode == UNIT_NOT_SET) unitMode = UNIT_COUNTS;
    if (frequency == 0) return;
    if (unitMode == UNIT_SECONDS) {
        value = time == 0 ? 0 : CountOf(time, frequency);
    } else {
        value = MemberValue(member);
        time = value / frequency;
    }
    AssignMember(member, value);
    valueText = quillon::Format("%u", value);
}

void CexpExposure::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_EXPOSURE, PAGE_CAPTION_EXPOSURE);
}
