#include "engine/CpckPixelClock.h"

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "engine/RuleMath.h"
#include "engine/VideoStandardOptions.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

namespace {

// Errors of the pixel clock rules.
constexpr int kErrSource = 3100;
constexpr int kErrInputSignal = 3101;
constexpr int kErrFrequencyLow = 3106;
constexpr int kErrFrequencyHigh = 3107;
constexpr int kErrHighSpeedLow = 3108;
constexpr int kErrHighSpeedHigh = 3109;
constexpr int kErrInputDivision = 3110;
constexpr int kErrInputFactor = 3111;
constexpr int kErrPllHigh = 3112;
constexpr int kErrPllLow = 3113;
constexpr int kErrOutputSignal = 3114;
constexpr int kErrOutputDivided = 3115;
constexpr int kErrOutputFactor = 3116;
constexpr int kErrDividedFrequency = 3117;
constexpr int kErrOutputFrequency = 3118;
constexpr int kErrStandardLow = 3124;
constexpr int kErrStandardHigh = 3125;
constexpr int kErrOutputWithSignal = 3126;
constexpr int kErrOutputFastest = 3127;
constexpr int kErrOutputFaster = 3128;
constexpr int kErrMultiplierFactor = 3129;
constexpr int kErrFasterWithoutReturn = 3130;
constexpr int kErrReturnedInputFactor = 3131;
constexpr int kErrReturnedOutputFactor = 3132;
constexpr int kErrReturnedInputDivision = 3133;
constexpr int kErrInputDivisionAvailable = 3134;
constexpr int kErrReturnedOutputDivision = 3135;
constexpr int kErrDelayAvailable = 3136;
constexpr int kErrDelayLow = 3137;
constexpr int kErrDelayHigh = 3138;

constexpr uint32_t kBadNumericalText = 2659;  // "Internal error: Bad numerical value for parameter."

// PCLK_FREQ_LIMIT: min, max, high-speed min, high-speed max.
constexpr int kLimitMin = 1;
constexpr int kLimitHighSpeedMin = 3;
// The per-standard limits: analog min and max, then digital min and max.
constexpr int kStandardDigitalLimits = 2;
// The output frequency choices: positions 0..7 multiply the pixel clock by
// 2^position, positions 8..14 divide it by 2^(position - 7).
constexpr uint32_t kFirstDivisionPosition = 8;
constexpr uint32_t kLargestFactorExponent = 7;

// The options that limit the pixel clock per video standard; RGB packed and
// RGB alpha are limited when the RGB option is 1, by arrays of their own.
const VideoStandardOptions kLimitSwitches = {
    Bopt::PCK_FRQ_LM_SP_MONO, Bopt::PCK_FRQ_LM_SP_MONO, Bopt::PCK_FRQ_LM_SP_CCOL, Bopt::PCK_FRQ_LM_SP_RGB,
    Bopt::PCK_FRQ_LM_SP_RGB,  Bopt::PCK_FRQ_LM_SP_RGB,  Bopt::PCK_FRQ_LM_SP_SVID, Bopt::PCK_FRQ_LM_SP_YUV,
};
const VideoStandardOptions kLimitArrays = {
    Bopt::PCK_FRQ_LM_SP_MONO, Bopt::PCK_FRQ_LM_SP_MONO,     Bopt::PCK_FRQ_LM_SP_CCOL,    Bopt::PCK_FRQ_LM_SP_RGB,
    Bopt::PCK_FRQLIM_ON_RGB_PACK, Bopt::PCK_FRQLIM_ON_RGB_ALPHA, Bopt::PCK_FRQ_LM_SP_SVID, Bopt::PCK_FRQ_LM_SP_YUV,
};
// Whether the clock may be sent out, per video standard (the three RGB
// standards share one option; monochrome has its own for alternate grabbing).
const VideoStandardOptions kOutputClockOptions = {
    Bopt::PCLK_OUT_AV_O_MONO, Bopt::PCLK_OUT_AV_O_MONOHI, Bopt::PCLK_OUT_AV_O_CCOL, Bopt::PCLK_OUT_AV_O_RGB,
    Bopt::PCLK_OUT_AV_O_RGB,  Bopt::PCLK_OUT_AV_O_RGB,    Bopt::PCLK_OUT_AV_O_SVID, Bopt::PCLK_OUT_AV_O_YUV,
};

uint32_t Saturated(uint64_t value)
{
    return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(value);
}

// An edited frequency in MHz as a whole number of Hz: what cannot be read is
// 0, and the value is kept within 32 bits.
uint32_t MegahertzToHertz(const std::string& text)
{
    double megahertz = 0;
    quillon::ScanDouble(text, megahertz);
    const double hertz = std::trunc(megahertz * 1e6);
    if (!(hertz > 0)) return 0;
    return hertz >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(hertz);
}

}  // namespace

struct PixelClockSignalPair {
    int first;
    int second;
    int firstOption;
    int secondOption;
    int firstError;
    int secondError;
    bool input;  // the input pair is needed when the camera makes the clock, the output pair when it is used
};

namespace {

const PixelClockSignalPair kSignalPairs[] = {
    {Mbr::PCK_ITTL, Mbr::PCK_I422, Bopt::PCLK_IN_TTL_AV, Bopt::PCLK_IN_RS422_AV, 3102, 3103, true},
    {Mbr::PCK_IPOS, Mbr::PCK_INEG, Bopt::PCLK_IN_POS_POL_AV, Bopt::PCLK_IN_NEG_POL_AV, 3104, 3105, true},
    {Mbr::PCK_OTTL, Mbr::PCK_O422, Bopt::PCLK_OUT_TTL_AV, Bopt::PCLK_OUT_RS422_AV, 3119, 3120, false},
    {Mbr::PCK_OPOS, Mbr::PCK_ONEG, Bopt::PCLK_OUT_POS_POL_AV, Bopt::PCLK_OUT_NEG_POL_AV, 3121, 3122, false},
};

const PixelClockSignalPair* FindSignalPair(int member)
{
    for (const PixelClockSignalPair& pair : kSignalPairs) {
        if (pair.first == member || pair.second == member) return &pair;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rules

int CpckPixelClock::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    switch (member) {
    case Mbr::PCK_CAM_GEN:
    case Mbr::PCK_CAM_REC:
    case Mbr::PCK_CAM_R_G:
    case Mbr::PCK_OTH_REC:
    case Mbr::PCK_USE_OUT:
    case Mbr::PCK_CAM_XCHG:
        result = CheckClockSource(member, hint);
        break;
    case Mbr::PCK_FREQ:
        result = CheckFrequency(member, hint);
        break;
    case Mbr::PCK_INTDVED:
        result = CheckInputDivision(member, hint);
        break;
    case Mbr::PCK_INTDIVF:
        result = CheckInputFactor(member, hint);
        break;
    case Mbr::PCK_ODVED:
        result = CheckOutputDivision(member, hint);
        break;
    case Mbr::PCK_ODIVF:
        result = CheckOutputFactor(member, hint);
        break;
    case Mbr::PCK_OFREQDV:
        result = CheckOutputFrequency(member, hint);
        break;
    case Mbr::PCK_IDELAY:
        result = CheckInputDelay(member, hint);
        break;
    case PAGE_LINK_MEMBER:
        // The horizontal timings follow a new pixel clock; their errors are theirs.
        if (index == Gp::GPCK_FREQUENCY) {
            CNewGenParam& horizontal = *engine->params[Gp::GVDT_HORIZONTAL];
            horizontal.Update(0, false);
            horizontal.ValidAll(true, hint);
        }
        break;
    default:
        if (const PixelClockSignalPair* pair = FindSignalPair(member)) result = CheckSignalPair(*pair, member, hint);
        break;
    }
    return FinishRules(member, result, hint);
}

// Who makes the clock and where it goes: the camera makes it, or the
// digitizer makes it and sends it to the camera, which may return it; the
// output is used whenever the clock leaves the digitizer.
int CpckPixelClock::CheckClockSource(int member, CAutoCorrectHint* hint)
{
    const uint32_t camera = MemberValue(Mbr::PCK_CAM_GEN);
    const uint32_t digitizer = MemberValue(Mbr::PCK_CAM_REC);
    const uint32_t returned = MemberValue(Mbr::PCK_CAM_R_G);
    const uint32_t other = MemberValue(Mbr::PCK_OTH_REC);
    const uint32_t leaves = (other != 0 || returned != 0 || digitizer != 0) ? 1 : 0;
    bool wrong = false;
    switch (member) {
    case Mbr::PCK_CAM_GEN:
    case Mbr::PCK_CAM_REC:
        wrong = camera + digitizer > 1;
        break;
    case Mbr::PCK_CAM_R_G:
        wrong = returned > 1 || (digitizer == 1 && returned == 1);
        break;
    case Mbr::PCK_OTH_REC:
        wrong = other > 1;
        break;
    case Mbr::PCK_USE_OUT:
        if (MemberValue(member) != leaves) return AddError(member, kErrSource, hint);
        if (MemberValue(member) == 1 && !IsOutputClockAvailable()) return AddError(member, kErrOutputWithSignal, hint);
        return 0;
    default:  // PCK_CAM_XCHG
        wrong = MemberValue(member) != ((digitizer != 0 || camera != 0) ? 1u : 0u);
        break;
    }
    return wrong ? AddError(member, kErrSource, hint) : 0;
}

// The option of the chosen standard must be 1, and each of its value pairs
// must have a non-zero value for the signal type (first analog, second
// digital). A standard without an option, or none chosen, sets no limit.
bool CpckPixelClock::IsOutputClockAvailable()
{
    const int option = SelectStandardOption(*engine, kOutputClockOptions);
    if (option < 0) return true;
    if (engine->BoardOptionValue(option) != 1) return false;
    const int digital = MemberValue(Mbr::VDC_DIG) == 1 ? 1 : 0;
    const uint32_t count = engine->BoardOptionElement(option, 0);
    for (uint32_t pair = 0; pair < count / 2; ++pair) {
        if (engine->BoardOptionElement(option, static_cast<int>(2 * pair + 1) + digital) == 0) return false;
    }
    return true;
}

int CpckPixelClock::CheckSignalPair(const PixelClockSignalPair& pair, int member, CAutoCorrectHint* hint)
{
    const uint32_t sum = MemberValue(pair.first) + MemberValue(pair.second);
    const int generalError = pair.input ? kErrInputSignal : kErrOutputSignal;
    if (sum > 1) return AddError(member, generalError, hint);
    // The pair of a direction in use needs one of its two members.
    int result = 0;
    const bool used = pair.input ? MemberValue(Mbr::PCK_CAM_GEN) == 1 &&
                                       RulePasses(Gp::GPCK_EXT_SIGNAL, Mbr::PCK_CAM_GEN, hint, &result)
                                 : MemberValue(Mbr::PCK_USE_OUT) == 1;
    if (used && sum != 1) return result | AddError(member, generalError, hint);
    const bool first = member == pair.first;
    if (MemberValue(member) != 0 && RuleOption(first ? pair.firstOption : pair.secondOption) == 0)
        result |= AddError(member, first ? pair.firstError : pair.secondError, hint);
    return result;
}

// The digitizer's limits, those of alternate (high speed) grabbing while it
// is on, then those of the video standard.
int CpckPixelClock::CheckFrequency(int member, CAutoCorrectHint* hint)
{
    const uint32_t frequency = MemberValue(member);
    const bool highSpeed = RuleOption(Bopt::HIGH_SPEED_GRAB) == 1 && MemberValue(Mbr::VDC_ALT_GRAB) == 1;
    const int first = highSpeed ? kLimitHighSpeedMin : kLimitMin;
    const uint32_t minimum = engine->BoardOptionElement(Bopt::PCLK_FREQ_LIMIT, first);
    const uint32_t maximum = engine->BoardOptionElement(Bopt::PCLK_FREQ_LIMIT, first + 1);
    int result = 0;
    if (frequency < minimum)
        result |= AddErrorFormat(member, highSpeed ? kErrHighSpeedLow : kErrFrequencyLow, hint, minimum);
    if (frequency > maximum)
        result |= AddErrorFormat(member, highSpeed ? kErrHighSpeedHigh : kErrFrequencyHigh, hint, maximum);
    return result != 0 ? result : CheckStandardLimits(member, hint);
}

// A bound of 0 sets no limit.
int CpckPixelClock::CheckStandardLimits(int member, CAutoCorrectHint* hint)
{
    const int limited = SelectStandardOption(*engine, kLimitSwitches);
    if (limited < 0 || RuleOption(limited) != 1) return 0;
    const int limits = SelectStandardOption(*engine, kLimitArrays);
    const int first = 1 + (MemberValue(Mbr::VDC_DIG) == 1 ? kStandardDigitalLimits : 0);
    const uint32_t minimum = engine->BoardOptionElement(limits, first);
    const uint32_t maximum = engine->BoardOptionElement(limits, first + 1);
    const uint32_t frequency = MemberValue(member);
    int result = 0;
    if (minimum != 0 && frequency < minimum) result |= AddErrorFormat(member, kErrStandardLow, hint, minimum);
    if (maximum != 0 && frequency > maximum) result |= AddErrorFormat(member, kErrStandardHigh, hint, maximum);
    return result;
}

// Whether the clock is made by the digitizer and returned by the camera,
// with a clock source that passes its own rule.
bool CpckPixelClock::ReturnedClockPasses(CAutoCorrectHint* hint, int* result)
{
    return MemberValue(Mbr::PCK_CAM_R_G) == 1 && RulePasses(Gp::GPCK_EXT_SIGNAL, Mbr::PCK_CAM_R_G, hint, result);
}

int CpckPixelClock::CheckInputDivision(int member, CAutoCorrectHint* hint)
{
    const uint32_t divided = MemberValue(member);
    if (divided >= 2) return AddError(member, kErrInputDivision, hint);
    int result = 0;
    if (ReturnedClockPasses(hint, &result)) {
        if (divided != 0 && RuleOption(Bopt::PCK_CAM_RG_INDIV_AV) == 0)
            result |= AddError(member, kErrReturnedInputDivision, hint);
    } else if (MemberValue(Mbr::PCK_CAM_R_G) == 0) {
        if (divided != 0 && RuleOption(Bopt::PCK_INT_DIVD_AV) == 0)
            result |= AddError(member, kErrInputDivisionAvailable, hint);
    }
    return result;
}

int CpckPixelClock::CheckInputFactor(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    if (MemberValue(Mbr::PCK_INTDVED) != 1 || !RulePasses(Gp::GPCK_FREQUENCY, Mbr::PCK_INTDVED, hint, &result))
        return result;
    const uint64_t factor = PowerOfTwo(MemberValue(member));
    if (ReturnedClockPasses(hint, &result)) {
        const uint32_t largest = RuleOption(Bopt::PCK_CAM_RG_IMAX_DIVF);
        if (factor > largest) return result | AddErrorFormat(member, kErrReturnedInputFactor, hint, largest);
    } else {
        const uint32_t largest = RuleOption(Bopt::PCK_INTMAX_DIV_FACT);
        if (factor > largest) return result | AddErrorFormat(member, kErrInputFactor, hint, largest);
    }
    return result | CheckPllFrequency(member, factor, hint);
}

// The board's PLL works on the pixel clock times the input factor, when it
// makes the clock from the camera's syncs.
int CpckPixelClock::CheckPllFrequency(int member, uint64_t factor, CAutoCorrectHint* hint)
{
    int result = 0;
    if (MemberValue(Mbr::PCK_CAM_XCHG) != 0 || MemberValue(Mbr::SYC_CAM_GEN) != 1) return 0;
    if (!RulePasses(Gp::GSYC_SOURCE, Mbr::SYC_CAM_GEN, hint, &result)) return result;
    if (!RulePasses(Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ, hint, &result)) return result;
    const uint32_t lower = engine->BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 1);
    const uint32_t upper = engine->BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 2);
    const uint64_t pll = MultiplySaturated(factor, MemberValue(Mbr::PCK_FREQ));
    if (pll > upper) return result | AddErrorFormat(member, kErrPllHigh, hint, lower, upper);
    if (pll < lower) return result | AddErrorFormat(member, kErrPllLow, hint, lower, upper);
    return result;
}

int CpckPixelClock::CheckOutputDivision(int member, CAutoCorrectHint* hint)
{
    const uint32_t divided = MemberValue(member);
    if (divided >= 2) return AddError(member, kErrOutputSignal, hint);
    int result = 0;
    if (ReturnedClockPasses(hint, &result)) {
        if (divided != 0 && RuleOption(Bopt::PCK_CAM_RG_OUTDIV_AV) == 0)
            result |= AddError(member, kErrReturnedOutputDivision, hint);
    } else if (MemberValue(Mbr::PCK_CAM_R_G) == 0) {
        if (divided != 0 && RuleOption(Bopt::PCK_OUTPUT_DIVD_AV) == 0)
            result |= AddError(member, kErrOutputDivided, hint);
    }
    return result;
}

// The output clock is the pixel clock divided by the factor, or multiplied
// by it, which only a clock returned by the camera allows.
int CpckPixelClock::CheckOutputFactor(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    if (!RulePasses(Gp::GPCK_OUT_FREQ, Mbr::PCK_ODVED, hint, &result)) return result;
    const uint32_t exponent = MemberValue(member);
    const uint64_t factor = PowerOfTwo(exponent);
    const bool returned = MemberValue(Mbr::PCK_CAM_R_G) == 1;
    if (MemberValue(Mbr::PCK_ODVED) == 1) {
        const uint32_t largest = RuleOption(returned ? Bopt::PCK_CAM_RG_OMAX_DIVF : Bopt::PCK_OMAX_DIV_FACT);
        if (factor > largest)
            result |= AddErrorFormat(member, returned ? kErrReturnedOutputFactor : kErrOutputFactor, hint, largest);
        return result;
    }
    if (exponent == 0) return result;
    if (RuleOption(Bopt::PCLK_OUT_HFREQ_AV) == 0) return result | AddError(member, kErrOutputFaster, hint);
    if (!returned) return result | AddError(member, kErrFasterWithoutReturn, hint);
    const uint32_t largest = RuleOption(Bopt::PCLK_OUT_HF_MAX_MULF);
    if (factor > largest) result |= AddErrorFormat(member, kErrMultiplierFactor, hint, largest);
    return result;
}

// The output frequency must be what the pixel clock and the output factor give.
int CpckPixelClock::CheckOutputFrequency(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    if (MemberValue(Mbr::PCK_USE_OUT) != 1) return 0;
    if (!RulePasses(Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ, hint, &result) ||
        !RulePasses(Gp::GPCK_OUT_FREQ, Mbr::PCK_ODVED, hint, &result) ||
        !RulePasses(Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, hint, &result))
        return result;
    const uint64_t output = MemberValue(member);
    const uint64_t clock = MemberValue(Mbr::PCK_FREQ);
    const uint64_t factor = PowerOfTwo(MemberValue(Mbr::PCK_ODIVF));
    if (MemberValue(Mbr::PCK_ODVED) == 1) {
        if (output != clock / factor) result |= AddError(member, kErrDividedFrequency, hint);
        return result;
    }
    if (output != MultiplySaturated(factor, clock)) return result | AddError(member, kErrOutputFrequency, hint);
    // A board that gives no highest output frequency (0) sets no limit.
    const uint32_t highest = RuleOption(Bopt::PCLK_OUT_HF_MAXVAL);
    if (highest != 0 && output > highest) result |= AddErrorFormat(member, kErrOutputFastest, hint, highest);
    return result;
}

int CpckPixelClock::CheckInputDelay(int member, CAutoCorrectHint* hint)
{
    const uint32_t delay = MemberValue(member);
    if (delay != 0 && RuleOption(Bopt::PCK_IN_DELAY_AV) == 0) return AddError(member, kErrDelayAvailable, hint);
    const uint32_t minimum = RuleOption(Bopt::PCK_IN_DELAY_MINVAL);
    const uint32_t maximum = RuleOption(Bopt::PCK_IN_DELAY_MAXVAL);
    if (delay < minimum) return AddErrorFormat(member, kErrDelayLow, hint, minimum);
    if (delay > maximum) return AddErrorFormat(member, kErrDelayHigh, hint, maximum);
    return 0;
}

// ---------------------------------------------------------------- corrections

int CpckPixelClock::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    if (errorId >= kErrFrequencyLow && errorId <= kErrHighSpeedHigh) {
        if (record) record->SaveParam(this, member);
        AssignMember(member, engine->BoardOptionElement(Bopt::PCLK_FREQ_LIMIT, errorId - kErrFrequencyLow + 1));
    }
    return CNewGenParam::AutoCorrect(member, errorId, hint, record);
}

// ---------------------------------------------------------------- edits

bool CpckPixelClock::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    bool accepted = false;
    switch (index) {
    case Gp::GPCK_EXT_SIGNAL:
        accepted = ValidSourceEdit(text, noParse, hint);
        break;
    case Gp::GPCK_EXT_OUT:
        accepted = CNewGenParam::ValidEditor(text, noParse, hint);
        UpdateExchangeMembers();
        break;
    case Gp::GPCK_FREQUENCY:
        accepted = ValidFrequencyEdit(text, hint);
        break;
    case Gp::GPCK_IN_FREQ:
        accepted = ValidInputFrequencyEdit(text, hint);
        break;
    case Gp::GPCK_OUT_FREQ:
        accepted = ValidOutputFrequencyEdit(text, hint);
        break;
    default:
        return CNewGenParam::ValidEditor(text, noParse, hint);
    }
    // The page links of an accepted edit.
    return accepted && CNewGenParam::ValidEditor(text, true, hint);
}

// The clock leaves the digitizer whenever the camera or another circuit
// receives it; it is exchanged with the camera whenever the camera makes or
// receives it.
void CpckPixelClock::UpdateExchangeMembers()
{
    const bool leaves = MemberValue(Mbr::PCK_OTH_REC) != 0 || MemberValue(Mbr::PCK_CAM_R_G) != 0 ||
                        MemberValue(Mbr::PCK_CAM_REC) != 0;
    AssignMember(Mbr::PCK_USE_OUT, leaves ? 1 : 0);
    const bool exchanged = MemberValue(Mbr::PCK_CAM_REC) != 0 || MemberValue(Mbr::PCK_CAM_GEN) != 0;
    AssignMember(Mbr::PCK_CAM_XCHG, exchanged ? 1 : 0);
}

// A clock the camera returns is one it receives and makes again.
bool CpckPixelClock::ValidSourceEdit(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    if (!CNewGenParam::ValidEditor(text, noParse, hint)) return false;
    if (MemberValue(Mbr::PCK_CAM_GEN) == 1) {
        AssignMember(Mbr::PCK_CAM_REC, 0);
        AssignMember(Mbr::PCK_CAM_R_G, 0);
    } else if (MemberValue(Mbr::PCK_CAM_REC) == 1) {
        AssignMember(Mbr::PCK_CAM_GEN, 0);
        AssignMember(Mbr::PCK_CAM_R_G, 0);
    } else if (MemberValue(Mbr::PCK_CAM_R_G) == 1) {
        AssignMember(Mbr::PCK_CAM_REC, 0);
        AssignMember(Mbr::PCK_CAM_GEN, 1);
    }
    UpdateExchangeMembers();
    return engine->ComputePixelClockDividers(hint) == 1;
}

// The text is in MHz. A new pixel clock may switch alternate grabbing on or
// off, and the timings are no longer those of a standard.
bool CpckPixelClock::ValidFrequencyEdit(const std::string& text, CAutoCorrectHint* hint)
{
    AssignMember(Mbr::PCK_FREQ, MegahertzToHertz(text));
    engine->DecideAlternateGrab();
    if (!CheckMember(Mbr::VDC_ALT_GRAB, hint)) AssignMember(Mbr::VDC_ALT_GRAB, 0);
    const bool accepted = CheckMember(Mbr::PCK_FREQ, hint) && engine->ComputePixelClockDividers(hint) == 1;
    if (accepted) {
        for (int standard = Mbr::VDT_STD_170; standard <= Mbr::VDT_STD_PAL; ++standard) AssignMember(standard, 0);
    }
    engine->params[Gp::GVDT_HORIZONTAL]->Update(0, false);
    return accepted;
}

bool CpckPixelClock::ValidInputFrequencyEdit(const std::string& text, CAutoCorrectHint* hint)
{
    if (!ParseEditorText(text, nullptr)) return true;
    AssignMember(Mbr::PCK_INTDVED, MemberValue(Mbr::PCK_INTDIVF) != 0 ? 1 : 0);
    return CheckMember(Mbr::PCK_INTDIVF, hint) && CheckMember(Mbr::PCK_INTDVED, hint);
}

// The choice's position 0..14 is read into PCK_ODIVF: from 8 on the clock is
// divided by 2^(position - 7), before it multiplied by 2^position.
bool CpckPixelClock::ValidOutputFrequencyEdit(const std::string& text, CAutoCorrectHint* hint)
{
    if (!ParseEditorText(text, nullptr)) return true;
    const uint32_t position = MemberValue(Mbr::PCK_ODIVF);
    const bool divided = position >= kFirstDivisionPosition;
    AssignMember(Mbr::PCK_ODVED, divided ? 1 : 0);
    if (divided) AssignMember(Mbr::PCK_ODIVF, position - kLargestFactorExponent);
    const bool accepted = CheckMember(Mbr::PCK_ODVED, hint) && CheckMember(Mbr::PCK_ODIVF, hint);
    const uint64_t clock = MemberValue(Mbr::PCK_FREQ);
    const uint64_t factor = PowerOfTwo(MemberValue(Mbr::PCK_ODIVF));
    AssignMember(Mbr::PCK_OFREQDV, Saturated(divided ? clock / factor : MultiplySaturated(factor, clock)));
    return accepted && CheckMember(Mbr::PCK_OFREQDV, hint);
}

// ---------------------------------------------------------------- update

int CpckPixelClock::Update(int member, bool select)
{
    ResetChoiceMarks();
    const int result = CNewGenParam::Update(member, select);
    if (result != 0) return result;
    switch (index) {
    case Gp::GPCK_EXT_SIGNAL:
        enabled = true;
        HideSourceChoices();
        break;
    case Gp::GPCK_EXT_OUT:
        enabled = RuleOption(Bopt::PCLK_OUT_TTL_AV) != 0 || RuleOption(Bopt::PCLK_OUT_RS422_AV) != 0;
        break;
    case Gp::GPCK_FREQUENCY:
        valueText = quillon::Format("%.4f", MemberValue(Mbr::PCK_FREQ) * 1e-6);
        if (member == 1) valueText += " MHz";
        break;
    case Gp::GPCK_IN_FREQ:
        HideInputFactors();
        enabled = MemberValue(Mbr::PCK_CAM_GEN) == 1;
        break;
    case Gp::GPCK_IN_FORMAT:
    case Gp::GPCK_IN_POL:
        enabled = MemberValue(Mbr::PCK_CAM_GEN) == 1;
        break;
    case Gp::GPCK_OUT_FREQ:
        HideOutputFactors();
        valueText = GetValueText(-1);
        enabled = MemberValue(Mbr::PCK_USE_OUT) == 1;
        if (!enabled) AssignMember(Mbr::PCK_OFREQDV, MemberValue(Mbr::PCK_FREQ));
        break;
    case Gp::GPCK_OUT_FORMAT:
    case Gp::GPCK_OUT_POL:
        enabled = MemberValue(Mbr::PCK_USE_OUT) == 1;
        break;
    case Gp::GPCK_IN_DELAY:
        enabled = MemberValue(Mbr::PCK_CAM_GEN) != 0;
        break;
    default:
        break;
    }
    ApplyPixelClockEnable();
    return result;
}

// A clock the camera makes needs an input format, one the digitizer makes
// an output format.
void CpckPixelClock::HideSourceChoices()
{
    if (RuleOption(Bopt::PCLK_IN_TTL_AV) == 0 && RuleOption(Bopt::PCLK_IN_RS422_AV) == 0) {
        MarkChoice(Txt::CLOCK_BY_CAMERA, 0, 0);
        MarkChoice(Txt::CLOCK_RETURNED, 0, 0);
    }
    if (RuleOption(Bopt::PCLK_OUT_TTL_AV) == 0 && RuleOption(Bopt::PCLK_OUT_RS422_AV) == 0) {
        MarkChoice(Txt::CLOCK_BY_DIGITIZER, 0, 0);
        MarkChoice(Txt::CLOCK_RETURNED, 0, 0);
    }
}

// The input factors above the board's largest are not offered.
void CpckPixelClock::HideInputFactors()
{
    const uint32_t largest = RuleOption(MemberValue(Mbr::PCK_CAM_R_G) == 1 ? Bopt::PCK_CAM_RG_IMAX_DIVF
                                                                             : Bopt::PCK_INTMAX_DIV_FACT);
    const bool powerOfTwo = largest != 0 && (largest & (largest - 1)) == 0;
    if (largest > PowerOfTwo(kLargestFactorExponent) || (largest > 1 && !powerOfTwo)) {
        engine->data.errorList.ShowMessage(kBadNumericalText, MSG_IN_BOX);
        return;
    }
    for (uint32_t exponent = 1; exponent <= kLargestFactorExponent; ++exponent) {
        if (PowerOfTwo(exponent) > largest) MarkChoice(Txt::TIMES_1_PIXEL_CLOCK + exponent, 0, 0);
    }
}

// Divisions beyond the board's largest, or on a board that cannot divide,
// are not offered; multipliers only for a clock the camera returns, up to
// the largest multiplier the rules accept.
void CpckPixelClock::HideOutputFactors()
{
    const bool returned = MemberValue(Mbr::PCK_CAM_R_G) == 1;
    const uint32_t largestDivision =
        RuleOption(returned ? Bopt::PCK_CAM_RG_OMAX_DIVF : Bopt::PCK_OMAX_DIV_FACT);
    const bool divides = RuleOption(returned ? Bopt::PCK_CAM_RG_OUTDIV_AV : Bopt::PCK_OUTPUT_DIVD_AV) != 0;
    const uint32_t largestMultiplier = RuleOption(Bopt::PCLK_OUT_HF_MAX_MULF);
    const bool multiplies = returned && RuleOption(Bopt::PCLK_OUT_HFREQ_AV) != 0;
    for (uint32_t exponent = 1; exponent <= kLargestFactorExponent; ++exponent) {
        const uint64_t factor = PowerOfTwo(exponent);
        if (factor > largestDivision || !divides) MarkChoice(Txt::PIXEL_CLOCK_DIV_2 + exponent - 1, 0, 0);
        if (!multiplies || factor > largestMultiplier) MarkChoice(Txt::TIMES_1_PIXEL_CLOCK + exponent, 0, 0);
    }
}

// The enable step: the input frequency keeps its members while disabled;
// the external clock signal shows a clock the camera returns as such,
// although the camera's member is set too.
void CpckPixelClock::ApplyPixelClockEnable()
{
    if (index == Gp::GPCK_IN_FREQ) {
        ApplyEnableKeepingMembers();
    } else {
        ApplyEnable();
    }
    const CMemberAlias* returned = FindChoiceByMember(Mbr::PCK_CAM_R_G);
    if (index == Gp::GPCK_EXT_SIGNAL && returned && MemberValue(Mbr::PCK_CAM_R_G) == 1) {
        value = static_cast<uint32_t>(returned->value);
        valueText = GetChoiceText(returned);
    }
}

std::string CpckPixelClock::GetValueText(int wanted)
{
    const int shown = wanted == -1 ? static_cast<int32_t>(value) : wanted;
    const bool divided = index == Gp::GPCK_OUT_FREQ && MemberValue(Mbr::PCK_ODVED) == 1 && shown >= 1 &&
                         static_cast<uint32_t>(shown) <= kLargestFactorExponent;
    const size_t position = static_cast<size_t>(shown) + kLargestFactorExponent;
    if (!divided || position >= choices.size()) return CNewGenParam::GetValueText(wanted);
    return GetChoiceText(&choices[position]);
}

void CpckPixelClock::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_PIXEL_CLOCK, PAGE_CAPTION_PIXEL_CLOCK);
}
