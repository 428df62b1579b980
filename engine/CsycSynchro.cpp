/*
 * Checks, corrects and updates the camera's synchronization settings: who makes the syncs, analog
 * or digital format, sync type, the digital hsync, vsync and csync signals, and the analog
 * channel. ValidMember sends a member to its check, which raises an error number; AutoCorrect
 * switches on that number, changes the parameters and then lets the base class finish. All methods
 * read and write the shared members and parameters of the engine, so one parameter's setting
 * decides what another accepts. The digital signals are driven by one table, kSignals, and by
 * IsPairNeeded, which derives the needed signals from source, format and type. Those three must
 * therefore be set before signals are activated or their parameters updated.
 */
#include "engine/CsycSynchro.h"

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "engine/RuleMath.h"
#include "engine/VideoStandardOptions.h"

#include <iterator>
#include <limits>

// One digital sync signal (hsync, vsync or csync): its active members and
// parameters for both directions, and its eight format and polarity
// members (TTL, RS-422, positive, negative; input first, then output),
// with their availability options and messages in the same order.
struct SyncSignal {
    // A value of 2 or more in either one is an error; both may be 1 only where bothOption allows
    // it.
    int in, out;            // active members
    int inParam, outParam;  // their parameters
    // Board options read by CheckActiveSignal; 0 means the signal cannot be used in that
    // direction.
    int inOption, outOption;
    // Raised for a value out of range in an active member, and for a format or polarity pair with
    // both or, on an active direction, neither set.
    int generalError;
    int bothOption;  // the signal may be input and output at once
    int bothError;
    // Start of the eight members. CheckSignalFormat adds the same position, 0 to 7, to this
    // member, to the first option and to the first error, so the three runs must keep one order.
    int firstFormat;
    int firstFormatOption;
    int firstFormatError;
};

namespace {

// The checks raise these numbers and AutoCorrect selects the correction by them, so a number
// changed or reused here also changes which correction runs.
constexpr int kErrType = 3200;
constexpr int kErrMissing = 3201;
constexpr int kErrReturnedByCamera = 3202;
constexpr int kErrNoVertical = 3203;
constexpr int kErrSignalNotAvailable = 3251;
constexpr int kErrSameFormat = 3252;
constexpr int kErrNoVerticalSync = 3256;
constexpr int kErrVsyncInfo = 3218;
constexpr int kErrDirection = 3247;
constexpr int kErrBlocSync = 3248;
constexpr int kErrLatency = 3249;
constexpr int kErrLatencyHigh = 3250;
constexpr int kErrAnalogInfo = 3240;
constexpr int kErrDigitalSync = 3242;
constexpr int kErrCompositeDigital = 3243;
constexpr int kErrSeparate = 3244;
constexpr int kErrAnalogWithDigital = 3245;
constexpr int kErrAnalogOutput = 3246;
constexpr int kErrChannel = 3204;
constexpr int kErrChannelOff = 3257;
constexpr int kErrChannelOn = 3258;
constexpr int kErrChannelAvailable = 3255;
constexpr int kErrSerration = 3042;
constexpr int kErrSerrationAvailable = 3043;
constexpr int kErrEqualization = 3044;
constexpr int kErrEqualizationAvailable = 3045;
// The eight hsync format and polarity errors are not raised by name: CheckSignalFormat adds the
// position to 3210, so the last one is 3210 + 7 = 3217.
constexpr int kErrFirstHsyncFormat = 3210;
constexpr int kErrLastHsyncFormat = 3217;

// Two directions with two formats and two polarities each.
constexpr int kFormatMembers = 8;
// Highest valid index of kVideoChannels; a longer array needs a higher value here.
constexpr int kLastChannel = 3;

// The order must match the rows of kSignals, because IndexOf turns a row's position into this enum
// and kSameDirections uses the enum to find rows.
enum SignalIndex { HSYNC, VSYNC, CSYNC, SIGNAL_COUNT };

// Each row follows the field order of SyncSignal. The last number is the first of eight
// consecutive errors: vsync formats use 3222 to 3229 and csync formats 3232 to 3239.
const SyncSignal kSignals[SIGNAL_COUNT] = {
    {Mbr::SYC_H_IN, Mbr::SYC_H_OUT, Gp::GSYC_DIG_H_IN, Gp::GSYC_DIG_H_OUT, Bopt::SYC_DIG_H_IN_AV,
     Bopt::SYC_DIG_H_OUT_AV, 3204, Bopt::SYC_HSY_MAY_I_O, 3205, Mbr::SYC_H_ITTL, Bopt::HSYN_IN_TTL_AV, 3210},
    {Mbr::SYC_V_IN, Mbr::SYC_V_OUT, Gp::GSYC_DIG_V_IN, Gp::GSYC_DIG_V_OUT, Bopt::SYC_DIG_V_IN_AV,
     Bopt::SYC_DIG_V_OUT_AV, 3218, Bopt::SYC_VSY_MAY_I_O, 3219, Mbr::SYC_V_ITTL, Bopt::VSYN_IN_TTL_AV, 3222},
    {Mbr::SYC_C_IN, Mbr::SYC_C_OUT, Gp::GSYC_DIG_C_IN, Gp::GSYC_DIG_C_OUT, Bopt::SYC_DIG_C_IN_AV,
     Bopt::SYC_DIG_C_OUT_AV, 3230, Bopt::SYC_CSY_MAY_I_O, 3231, Mbr::SYC_C_ITTL, Bopt::CSYN_IN_TTL_AV, 3232},
};
// CheckSignalFormat reaches these members by adding 0 to 7 to the first one, so a member inserted
// in between would make it read the wrong value.
static_assert(Mbr::SYC_H_ONEG == Mbr::SYC_H_ITTL + 7 && Mbr::SYC_V_ONEG == Mbr::SYC_V_ITTL + 7 &&
                  Mbr::SYC_C_ONEG == Mbr::SYC_C_ITTL + 7,
              "the format and polarity members of a signal are consecutive");
// The option is found with the same position as the member, so the options need the same unbroken
// run.
static_assert(Bopt::HSYN_OUT_NEG_POL_AV == Bopt::HSYN_IN_TTL_AV + 7 &&
                  Bopt::VSYN_OUT_NEG_POL_AV == Bopt::VSYN_IN_TTL_AV + 7 &&
                  Bopt::CSYN_OUT_NEG_POL_AV == Bopt::CSYN_IN_TTL_AV + 7,
              "the format and polarity options of a signal are consecutive");
// Update enables formats and polarities by comparing parameter numbers, and other loops run from
// GSYC_DIG_H_IN to GSYC_DIG_C_OUT_POL. Three signals with two directions of three parameters each
// make 18 numbers, hence the offset of 17.
static_assert(Gp::GSYC_DIG_H_OUT == Gp::GSYC_DIG_H_IN + 3 && Gp::GSYC_DIG_C_OUT_POL == Gp::GSYC_DIG_H_IN + 17,
              "each active parameter is followed by its format and polarity");

// Boards that need two signals in the same direction.
struct SameDirection {
    // The rule applies only when this option is 1.
    int option;
    SignalIndex first, second;
    int firstInError;   // the first signal in, the second out
    int firstOutError;  // the first signal out, the second in
};
// Each pair of signals stands here once; CheckSameDirections finds it from either of its two
// signals.
const SameDirection kSameDirections[] = {
    {Bopt::SYC_HS_VS_MUST_SDIR, HSYNC, VSYNC, 3206, 3207},
    {Bopt::SYC_HS_CS_MUST_SDIR, HSYNC, CSYNC, 3208, 3209},
    {Bopt::SYC_VS_CS_MUST_SDIR, VSYNC, CSYNC, 3220, 3221},
};

// Digital sync with an analog or digital video standard, and separate
// analog sync with an analog one.
const VideoStandardOptions kDigitalSyncOptions = {
    Bopt::SYC_DIG_ON_MONO_AV,     Bopt::SYC_DIG_ON_MONOHI_AV,    Bopt::SYC_DIG_ON_CCOL_AV, Bopt::SYC_DIG_ON_RGB_AV,
    Bopt::SYC_DIG_ON_RGB_PACK_AV, Bopt::SYC_DIG_ON_RGB_ALPHA_AV, Bopt::SYC_DIG_ON_SVID_AV, Bopt::SYC_DIG_ON_YUV_AV,
};
// What the format parameter offers: one option for the three RGB standards.
const VideoStandardOptions kDigitalSyncFormatOptions = {
    Bopt::SYC_DIG_ON_MONO_AV, Bopt::SYC_DIG_ON_MONOHI_AV, Bopt::SYC_DIG_ON_CCOL_AV, Bopt::SYC_DIG_ON_RGB_AV,
    Bopt::SYC_DIG_ON_RGB_AV,  Bopt::SYC_DIG_ON_RGB_AV,    Bopt::SYC_DIG_ON_SVID_AV, Bopt::SYC_DIG_ON_YUV_AV,
};
// The two RGB variants with -1 have no option for separate sync. CheckAnalogType and
// UpdateAnalogTypes take a negative option as not allowed, while CheckFormat lets digital sync
// pass when there is none.
const VideoStandardOptions kSeparateSyncOptions = {
    Bopt::SYC_ASEP_O_MONO_AV, Bopt::SYC_ASEP_O_MONOHI_AV, Bopt::SYC_ASEP_O_CCOL_AV, Bopt::SYC_ASEP_O_RGB_AV,
    -1,                       -1,                         Bopt::SYC_ASEP_O_SVID_AV, Bopt::SYC_ASEP_O_YUV_AV,
};

// Indexed by the sync channel number, so entry 2 tells whether channel 2 carries video.
const int kVideoChannels[] = {Mbr::VDC_IN_CH0, Mbr::VDC_IN_CH1, Mbr::VDC_IN_CH2, Mbr::VDC_IN_CH3};

// The signal of an active, format or polarity member; null for others.
const SyncSignal* SignalOfMember(int member, bool* active)
{
    // The flag is written only on a match, so a caller must not rely on it after a null result.
    for (const SyncSignal& signal : kSignals) {
        if (member == signal.in || member == signal.out) {
            *active = true;
            return &signal;
        }
        // The range is half open: the first format member and the seven after it belong to this
        // signal.
        if (member >= signal.firstFormat && member < signal.firstFormat + kFormatMembers) {
            *active = false;
            return &signal;
        }
    }
    return nullptr;
}

// Finds only the parameters that switch a signal on or off. Format and polarity parameters give
// null, which is how Update tells them apart and handles them in its default case.
const SyncSignal* SignalOfParam(int index, bool* input)
{
    for (const SyncSignal& signal : kSignals) {
        if (index == signal.inParam || index == signal.outParam) {
            *input = index == signal.inParam;
            return &signal;
        }
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- which signals are needed

namespace {

// Whether digital sync of the type chosen needs the signal in that
// direction, the camera making the syncs for the inputs and the digitizer
// for the outputs. An hsync-only camera with an external vsync needs the
// vsync input.
bool IsPairNeeded(const CGenParamHandler& engine, SignalIndex signal, bool input)
{
    // Reads the members directly, so the answer follows the current source, format and type;
    // nothing is kept that would need a refresh.
    const auto& m = engine.data.members;
    auto is = [&m](int member) { return m[member].value == 1; };
    if (!is(Mbr::SYC_DIG)) return false;
    const uint32_t cameraMakesSyncs = m[Mbr::SYC_CAM_GEN].value;
    // Inputs need the value 1 and outputs the value 0. No signal is thus needed in both
    // directions, and with any other value none is needed at all.
    if (input ? cameraMakesSyncs != 1 : cameraMakesSyncs != 0) return false;
    switch (signal) {
    case HSYNC:
        return is(Mbr::SYC_MD_HVSY) || is(Mbr::SYC_MD_HSYN);
    case VSYNC:
        // The external vsync counts for inputs only: with hsync only made by the digitizer, the
        // vsync output is not needed even if the external vsync member is 1.
        return is(Mbr::SYC_MD_HVSY) || is(Mbr::SYC_MD_VSYN) || (input && is(Mbr::SYC_MD_HSYN) && is(Mbr::SYC_EXT_VSY));
    default:
        return is(Mbr::SYC_MD_CSYN);
    }
}

bool IsSignalNeeded(const CGenParamHandler& engine, SignalIndex signal)
{
    return IsPairNeeded(engine, signal, true) || IsPairNeeded(engine, signal, false);
}

// Works by pointer distance, so the reference must be to an element of kSignals itself. A loop
// that copies the rows would give a meaningless index.
SignalIndex IndexOf(const SyncSignal& signal)
{
    return static_cast<SignalIndex>(&signal - kSignals);
}

}  // namespace

bool CsycSynchro::IsSyncSignalNeeded()
{
    bool input = false;
    const SyncSignal* signal = SignalOfParam(index, &input);
    // A parameter that is not an active one has no signal and gives false.
    return signal && IsPairNeeded(*engine, IndexOf(*signal), input);
}

// With digital sync: no signal active at all, or a needed one active in
// neither direction.
bool CsycSynchro::SignalsMissing()
{
    // Without digital sync no digital signal can be missing, whatever the signal members hold.
    if (MemberValue(Mbr::SYC_DIG) != 1) return false;
    bool anyActive = false;
    bool neededMissing = false;
    for (const SyncSignal& signal : kSignals) {
        // Either direction counts as active here; whether it is the right one is left to
        // CheckDirection. With hsync and vsync from the camera, hsync in set and vsync unset in
        // both directions, the vsync is missing.
        const bool active = MemberValue(signal.in) != 0 || MemberValue(signal.out) != 0;
        anyActive = anyActive || active;
        neededMissing = neededMissing || (!active && IsSignalNeeded(*engine, IndexOf(signal)));
    }
    // The first part matters when no signal is needed, for example when no sync type is set:
    // digital sync without any active signal is still reported.
    return !anyActive || neededMissing;
}

// Switches on each signal that IsPairNeeded asks for, in the direction it asks for, and checks it
// right after. Signals that are not needed keep their values. Source, format and type must already
// hold their new values when this is called.
void CsycSynchro::ActivateNeededSyncSignals()
{
    CAutoCorrectHint hint;
    CNewGenParam* last = nullptr;
    int lastMember = 0;
    int lastResult = 0;
    for (const SyncSignal& signal : kSignals) {
        for (bool input : {true, false}) {
            if (!IsPairNeeded(*engine, IndexOf(signal), input)) continue;
            last = engine->params[input ? signal.inParam : signal.outParam].get();
            lastMember = input ? signal.in : signal.out;
            last->SelectChoice(1);  // "yes"
            // Overwritten on each pass. The last signal is checked with all the others already
            // selected, so its result is the one that decides below.
            lastResult = last->ValidMember(lastMember, &hint);
        }
    }
    // Bit 0 of the result marks a correction that did not settle the signal: the user is sent to
    // the Digital Synchronization page and the parameters are not updated.
    if (last && (lastResult & 1)) {
        last->AddErrorFormat(lastMember, static_cast<int>(ERR_ID_SELECT_PAGE), &hint,
                             EngineString(PAGE_CAPTION_DIGITAL_SYNCHRO));
        return;
    }
    // The activated signals change which formats and polarities are enabled, so the whole run of
    // 18 digital sync parameters is updated.
    engine->UpdateParams(Gp::GSYC_DIG_H_IN, Gp::GSYC_DIG_C_OUT_POL);
}

// ---------------------------------------------------------------- rules

int CsycSynchro::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    bool active = false;
    switch (member) {
    case Mbr::SYC_DIG:
    case Mbr::SYC_ANA:
        result = CheckFormat(member, hint);
        break;
    case Mbr::SYC_CAM_GEN:
    case Mbr::SYC_CAM_R_G:
        result = CheckSource(member, hint);
        break;
    case Mbr::SYC_CAM_LATENCY:
        result = CheckLatency(member, hint);
        break;
    case Mbr::SYC_MD_CSYN:
    case Mbr::SYC_MD_HVSY:
    case Mbr::SYC_MD_VSYN:
    case Mbr::SYC_MD_HSYN:
    case Mbr::SYC_EXT_VSY:
        result = CheckType(member, hint);
        break;
    case Mbr::SYC_BLK:
        result = CheckBlocSync(member, hint);
        break;
    case Mbr::SYC_COMP:
    case Mbr::SYC_SEP:
        result = CheckAnalogType(member, hint);
        break;
    case Mbr::SYC_IN_CH:
        result = CheckAnalogChannel(member, hint);
        break;
    case Mbr::VDT_SER:
    case Mbr::VDT_EQU:
        result = CheckPulse(member, hint);
        break;
    case PAGE_LINK_MEMBER:
        result = CheckPageLinks(hint);
        break;
    default:
        // Signal members are looked up in the table and not listed as cases. A member that no case
        // and no signal knows keeps the result 0.
        if (const SyncSignal* signal = SignalOfMember(member, &active)) {
            result = active ? CheckActiveSignal(*signal, member, hint) : CheckSignalFormat(*signal, member, hint);
        }
        break;
    }
    // The result of every case passes through here, including 0.
    return FinishRules(member, result, hint);
}

int CsycSynchro::CheckFormat(int member, CAutoCorrectHint* hint)
{
    // Exactly one of analog and digital must be chosen; the checks below rely on it.
    if (engine->params[Gp::GSYC_FORMAT]->SumChoiceMembers(true) != 1) return AddError(member, kErrType, hint);
    if (SignalsMissing()) return AddError(member, kErrMissing, hint);
    int result = 0;
    // The source decides which of the next checks apply, so its own rule must hold first;
    // otherwise its result is returned and nothing is judged on a wrong source.
    if (!RulePasses(Gp::GSYC_SOURCE, Mbr::SYC_CAM_GEN, hint, &result)) return result;
    const bool analog = MemberValue(Mbr::SYC_ANA) == 1;
    // With the digitizer making the syncs, analog sync is an error and digital sync needs no look
    // at the video standard.
    if (MemberValue(Mbr::SYC_CAM_GEN) == 0) return analog ? AddError(member, kErrAnalogOutput, hint) : 0;
    if (analog && MemberValue(Mbr::VDC_DIG) == 1 && RuleOption(Bopt::SYC_ANAL_O_DIGVID_AV) == 0)
        return AddError(member, kErrAnalogWithDigital, hint);
    // A negative option means that no option fits the video standard, and digital sync is then
    // accepted.
    const int digitalSync = SelectStandardOption(*engine, kDigitalSyncOptions);
    if (MemberValue(Mbr::SYC_DIG) == 1 && digitalSync >= 0 && RuleOption(digitalSync) == 0)
        return AddError(member, kErrDigitalSync, hint);
    return 0;
}

int CsycSynchro::CheckSource(int member, CAutoCorrectHint* hint)
{
    const uint32_t value = MemberValue(member);
    // For the source both 0 (digitizer) and 1 (camera) are valid. The other member passes only
    // with 0, as the lines below show.
    if (member == Mbr::SYC_CAM_GEN) return value > 1 ? AddError(member, kErrMissing, hint) : 0;
    if (value >= 2) return AddError(member, kErrMissing, hint);
    return value == 1 ? AddError(member, kErrReturnedByCamera, hint) : 0;
}

// The latency is a share (percent) of the line at most.
int CsycSynchro::CheckLatency(int member, CAutoCorrectHint* hint)
{
    const uint32_t latency = MemberValue(member);
    // A latency of 0 passes even on a board without the option.
    if (RuleOption(Bopt::SYC_CAM_LATENCY_AV) == 0 && latency != 0) return AddError(member, kErrLatency, hint);
    int result = 0;
    if (!RulePasses(Gp::GVDT_HORIZONTAL, Mbr::VDT_HTOTAL, hint, &result)) return result;
    // The product is made in 64 bits and before the division, so it neither wraps nor loses the
    // fraction early. With a factor of 50 and a total of 800, 40000 / 100 gives 400: a latency of
    // 400 passes and 401 is an error.
    const uint64_t highest =
        MultiplySaturated(RuleOption(Bopt::SYC_CAM_LATMAX_HTF), MemberValue(Mbr::VDT_HTOTAL)) / 100;
    if (latency > highest) {
        const uint32_t shown = highest > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                              : static_cast<uint32_t>(highest);
        result |= AddErrorFormat(member, kErrLatencyHigh, hint, shown);
    }
    return result;
}

// One type; an external vsync only with hsync only; a camera without
// vertical timings has no vertical sync, any other one needs it.
int CsycSynchro::CheckType(int member, CAutoCorrectHint* hint)
{
    const uint32_t types = MemberValue(Mbr::SYC_MD_CSYN) + MemberValue(Mbr::SYC_MD_HVSY) +
                           MemberValue(Mbr::SYC_MD_VSYN) + MemberValue(Mbr::SYC_MD_HSYN);
    const uint32_t external = MemberValue(Mbr::SYC_EXT_VSY);
    // The sum catches both no type and several types; the later lines may then assume exactly one.
    if (types != 1 || external >= 2) return AddError(member, kErrType, hint);
    const bool hsyncOnly = MemberValue(Mbr::SYC_MD_HSYN) == 1;
    if (external == 1 && !hsyncOnly) return AddError(member, kErrVsyncInfo, hint);
    const bool noVertical = MemberValue(Mbr::VDT_NOVERT) == 1;
    // Every type but hsync only brings a vertical sync, and hsync only does so with an external
    // vsync. Csync with a camera without vertical timings thus gives 3203, and hsync only without
    // external vsync gives 3256 when there are vertical timings.
    const bool vertical = !hsyncOnly || external == 1;
    if (vertical && noVertical) return AddError(member, kErrNoVertical, hint);
    if (!vertical && !noVertical) return AddError(member, kErrNoVerticalSync, hint);
    return 0;
}

// The checks of one signal's active members end at the first error.
int CsycSynchro::CheckActiveSignal(const SyncSignal& signal, int member, CAutoCorrectHint* hint)
{
    const uint32_t in = MemberValue(signal.in);
    const uint32_t out = MemberValue(signal.out);
    // Must come first: the comparisons with 1 below would otherwise pass over a value such as 2.
    if (in >= 2 || out >= 2) return AddError(member, signal.generalError, hint);
    if ((in == 1 && RuleOption(signal.inOption) == 0) || (out == 1 && RuleOption(signal.outOption) == 0))
        return AddError(member, kErrSignalNotAvailable, hint);
    if (in == 1 && out == 1 && RuleOption(signal.bothOption) == 0) return AddError(member, signal.bothError, hint);
    // Any error of the pair rules ends the check, so the direction is judged only for a signal
    // that agrees with its partners.
    if (const int result = CheckSameDirections(signal, member, hint)) return result;
    return CheckDirection(signal, member, hint);
}

// Each rule is tested from both of its signals, so the error shows on whichever member is checked.
// With hsync out and vsync in under the first rule, the second test matches and gives 3207, for an
// hsync member as for a vsync member.
int CsycSynchro::CheckSameDirections(const SyncSignal& signal, int member, CAutoCorrectHint* hint)
{
    const SignalIndex self = IndexOf(signal);
    for (const SameDirection& rule : kSameDirections) {
        if ((rule.first != self && rule.second != self) || RuleOption(rule.option) != 1) continue;
        const SyncSignal& first = kSignals[rule.first];
        const SyncSignal& second = kSignals[rule.second];
        if (MemberValue(first.in) == 1 && MemberValue(second.out) == 1) return AddError(member, rule.firstInError, hint);
        if (MemberValue(first.out) == 1 && MemberValue(second.in) == 1)
            return AddError(member, rule.firstOutError, hint);
    }
    return 0;
}

// A needed signal comes in when the camera makes the syncs, and goes out
// (and not in) when the digitizer makes them; a signal not needed never
// comes in.
int CsycSynchro::CheckDirection(const SyncSignal& signal, int member, CAutoCorrectHint* hint)
{
    const bool in = MemberValue(signal.in) == 1;
    const bool out = MemberValue(signal.out) == 1;
    bool wrong = in;
    // When the camera makes the syncs only the input is required, and an output beside it is
    // accepted here. A signal not needed keeps the first value, so it is wrong only as an input.
    if (IsSignalNeeded(*engine, IndexOf(signal)))
        wrong = MemberValue(Mbr::SYC_CAM_GEN) == 1 ? !in : in || !out;
    return wrong ? AddError(member, kErrDirection, hint) : 0;
}

// A format or polarity member of an active direction: exactly one of its
// pair is set, the board allows it, and with one format for all signals
// no other signal uses the other format.
int CsycSynchro::CheckSignalFormat(const SyncSignal& signal, int member, CAutoCorrectHint* hint)
{
    // For the member five after SYC_V_ITTL the position is 5: an output, property 1, so RS-422.
    // Its partner is 5 ^ 1 = 4, the output TTL member, and its availability error is 3222 + 5 =
    // 3227.
    const int position = member - signal.firstFormat;
    const bool output = position >= 4;
    const int property = position % 4;
    // Flipping the lowest bit gives the other member of the pair, in both orders: 0 and 1, 2 and
    // 3, 4 and 5, 6 and 7.
    const uint32_t sum = MemberValue(member) + MemberValue(signal.firstFormat + (position ^ 1));
    if (sum > 1) return AddError(member, signal.generalError, hint);
    int result = 0;
    const int active = output ? signal.out : signal.in;
    // An empty pair is an error only for an active direction whose own rule passes; otherwise the
    // error belongs to the active member and its result is handed on.
    if (sum != 1 && MemberValue(active) == 1 &&
        RulePasses(output ? signal.outParam : signal.inParam, active, hint, &result))
        return result | AddError(member, signal.generalError, hint);
    // A member that is not set has nothing more to check; the set one of the pair carries the
    // option and same format errors.
    if (MemberValue(member) == 0) return result;
    if (RuleOption(signal.firstFormatOption + position) == 0)
        return result | AddError(member, signal.firstFormatError + position, hint);
    const bool format = property < 2;
    // Polarities are left out, as signals may differ in them. For a TTL member the other signals
    // are searched for RS-422, and the reverse.
    if (format && MemberValue(member) == 1 && RuleOption(Bopt::SYC_HVC_SAME_FORMAT) == 1 &&
        OtherSignalHasFormat(signal, property ^ 1))
        result |= AddError(member, kErrSameFormat, hint);
    return result;
}

// Whether either direction of another signal has that format (0 TTL, 1 RS-422).
bool CsycSynchro::OtherSignalHasFormat(const SyncSignal& signal, int property)
{
    for (const SyncSignal& other : kSignals) {
        // Compares addresses, so the signal passed must be a row of kSignals; a copy would be
        // compared with itself.
        if (&other == &signal) continue;
        // The output formats stand four places after the input ones.
        if (MemberValue(other.firstFormat + property) == 1 || MemberValue(other.firstFormat + 4 + property) == 1)
            return true;
    }
    return false;
}

int CsycSynchro::CheckBlocSync(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    // Only a value of 1 is checked, and only under a valid source, because the source picks the
    // input or the output option.
    if (MemberValue(member) != 1 || !RulePasses(Gp::GSYC_SOURCE, Mbr::SYC_CAM_GEN, hint, &result)) return result;
    const int option = MemberValue(Mbr::SYC_CAM_GEN) == 1 ? Bopt::SYC_BLK_IN_AV : Bopt::SYC_BLK_OUT_AV;
    if (RuleOption(option) == 0) result |= AddError(member, kErrBlocSync, hint);
    return result;
}

int CsycSynchro::CheckAnalogType(int member, CAutoCorrectHint* hint)
{
    const uint32_t sum = MemberValue(Mbr::SYC_COMP) + MemberValue(Mbr::SYC_SEP);
    // Both types at once are an error even when the format is digital; having neither is one only
    // with analog sync.
    if (sum > 1) return AddError(member, kErrAnalogInfo, hint);
    int result = 0;
    const bool analog = MemberValue(Mbr::SYC_ANA) == 1;
    if (analog && sum != 1 && RulePasses(Gp::GSYC_FORMAT, Mbr::SYC_ANA, hint, &result))
        return result | AddError(member, kErrAnalogInfo, hint);
    if (!analog) return result;
    const bool digitalVideo = MemberValue(Mbr::VDC_DIG) == 1;
    // Composite sync is refused with any digital video, whereas separate sync depends on the board
    // option tested below.
    if (MemberValue(Mbr::SYC_COMP) == 1 && digitalVideo) return result | AddError(member, kErrCompositeDigital, hint);
    if (MemberValue(Mbr::SYC_SEP) != 1) return result;
    if (digitalVideo && RuleOption(Bopt::SYC_ANAL_O_DIGVID_AV) == 0)
        return result | AddError(member, kErrAnalogWithDigital, hint);
    const int separate = SelectStandardOption(*engine, kSeparateSyncOptions);
    // A standard without an option refuses separate sync.
    if (separate < 0 || RuleOption(separate) == 0) result |= AddError(member, kErrSeparate, hint);
    return result;
}

// Composite sync comes with the video on an enabled input channel,
// separate sync on one of its own.
int CsycSynchro::CheckAnalogChannel(int member, CAutoCorrectHint* hint)
{
    const uint32_t channel = MemberValue(member);
    // Channel 0 is accepted without a look at the video channels or the board option.
    if (channel == 0) return 0;
    // Must stay before the array access below, which has only entries 0 to 3.
    if (channel > kLastChannel) return AddError(member, kErrChannel, hint);
    const bool videoOnChannel = MemberValue(kVideoChannels[channel]) == 1;
    if (MemberValue(Mbr::SYC_COMP) == 1 && !videoOnChannel) return AddError(member, kErrChannelOff, hint);
    if (MemberValue(Mbr::SYC_SEP) == 1 && videoOnChannel) return AddError(member, kErrChannelOn, hint);
    // The option's element is the channel plus one: channel 2 is looked up in element 3.
    if (engine->BoardOptionElement(Bopt::SYC_ANA_IN_CH_AV, static_cast<int>(channel) + 1) != 1)
        return AddErrorFormat(member, kErrChannelAvailable, hint, channel);
    return 0;
}

int CsycSynchro::CheckPulse(int member, CAutoCorrectHint* hint)
{
    const bool serration = member == Mbr::VDT_SER;
    const uint32_t value = MemberValue(member);
    // The range is checked before the board option, so a value of 2 reports the range error even
    // on a board without the pulse.
    if (value >= 2) return AddError(member, serration ? kErrSerration : kErrEqualization, hint);
    const int option = serration ? Bopt::VDT_SERRATION_AVAIL : Bopt::VDT_EQUALIZAT_AVAIL;
    if (value != 0 && RuleOption(option) == 0)
        return AddError(member, serration ? kErrSerrationAvailable : kErrEqualizationAvailable, hint);
    return 0;
}

// Missing digital signals are corrected on the Digital Synchronization page.
int CsycSynchro::CheckPageLinks(CAutoCorrectHint* hint)
{
    if (!SignalsMissing()) return 0;
    int result = 0;
    // The page link is offered only when the rule of the digital sync member fails; if it passes,
    // no link is set.
    if (RulePasses(index, Mbr::SYC_DIG, hint, &result)) return result;
    pageLinkFlag = true;
    return result | AddErrorFormat(PAGE_LINK_MEMBER, static_cast<int>(ERR_ID_SELECT_PAGE), hint,
                                   EngineString(PAGE_CAPTION_DIGITAL_SYNCHRO));
}

// ---------------------------------------------------------------- corrections

int CsycSynchro::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    switch (errorId) {
    case kErrSerrationAvailable:
    case kErrEqualizationAvailable:
        // Here and in the cases below the parameters are saved before they change, so that the
        // record holds the old values. The record may be null.
        if (record) record->SaveParam(this, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        AssignMember(member, 0);
        break;
    case kErrMissing:
    case kErrDirection:
        if (record) {
            record->SaveParams({engine->params[Gp::GSYC_DIG_H_IN].get(), engine->params[Gp::GSYC_DIG_H_OUT].get(),
                                engine->params[Gp::GSYC_DIG_V_IN].get(), engine->params[Gp::GSYC_DIG_V_OUT].get(),
                                engine->params[Gp::GSYC_DIG_C_IN].get(), engine->params[Gp::GSYC_DIG_C_OUT].get()});
        }
        ActivateNeededSyncSignals();
        break;
    case kErrNoVertical:
        // Hsync only is the type that CheckType accepts for a camera without vertical timings, as
        // long as no external vsync is set.
        SelectFormatAndType(Mbr::SYC_MD_HSYN, record);
        break;
    case kErrCompositeDigital:
    case kErrAnalogWithDigital:
        // Analog sync is what the error refuses, so the correction goes over to digital hsync and
        // vsync.
        SelectFormatAndType(Mbr::SYC_MD_HVSY, record);
        break;
    case kErrSameFormat:
        CorrectToPartnerFormat(record);
        break;
    default:
        if (errorId >= kErrFirstHsyncFormat && errorId <= kErrLastHsyncFormat) {
            // The other choice of the pair: RS-422 for TTL, negative for positive.
            SyncWithMembers(1);
            if (record) record->SaveParam(this, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
            // After the sync with the members the value counts from 1 while choices count from 0.
            // Value 1 is the first choice and so selects choice 1, the second; any other value
            // selects choice 0.
            SelectChoice(value == 1 ? 1 : 0);
        }
        break;
    }
    // Runs after each correction, and is the only step for errors without a case here.
    return CNewGenParam::AutoCorrect(member, errorId, hint, record);
}

// Digital sync of the type given, with the signals it needs.
void CsycSynchro::SelectFormatAndType(int type, CAutoCorrectRecord* record)
{
    CNewGenParam* format = engine->params[Gp::GSYC_FORMAT].get();
    CNewGenParam* types = engine->params[Gp::GSYC_TYPE].get();
    if (record) record->SaveParams({format, types});
    // Format and type come before the activation because IsPairNeeded reads them; in the other
    // order the signals of the old type would be switched on.
    format->SelectMember(Mbr::SYC_DIG);
    types->SelectMember(type);
    ActivateNeededSyncSignals();
}

// The hsync and vsync formats of one direction are partners: the partner
// takes this parameter's format.
void CsycSynchro::CorrectToPartnerFormat(CAutoCorrectRecord* record)
{
    const std::pair<int, int> partners[] = {
        {Gp::GSYC_DIG_H_IN_FOR, Gp::GSYC_DIG_V_IN_FOR},
        {Gp::GSYC_DIG_H_OUT_FOR, Gp::GSYC_DIG_V_OUT_FOR},
    };
    for (const auto& [hsync, vsync] : partners) {
        // A parameter outside both pairs leaves everything unchanged. Input and output are
        // separate pairs, so correcting an input format does not touch an output.
        if (index != hsync && index != vsync) continue;
        CNewGenParam* partner = engine->params[index == hsync ? vsync : hsync].get();
        SyncWithMembers(1);
        if (record) record->SaveParam(partner, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        // The value counts from 1 and the choice from 0: the value 2 selects choice 1, the same
        // format in the partner.
        partner->SelectChoice(static_cast<int>(value) - 1);
    }
}

// ---------------------------------------------------------------- edits and showing

bool CsycSynchro::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    const bool followed = index == Gp::GSYC_SOURCE || index == Gp::GSYC_FORMAT || index == Gp::GSYC_TYPE;
    if (followed) {
        // A text that does not parse ends the edit here, before any signal is updated or the base
        // class is asked.
        if (!noParse && !ParseEditorText(text, nullptr)) {
            preferredMember = 0;
            return true;
        }
        // Source, format and type decide which signals are needed, so the digital sync parameters
        // are brought up to date before the base class validates. The loop stops at the first
        // update that returns something other than 0.
        for (int param = Gp::GSYC_DIG_H_IN; param <= Gp::GSYC_DIG_C_OUT_POL; ++param) {
            if (engine->params[param]->Update(0, false) != 0) break;
        }
    }
    return CNewGenParam::ValidEditor(text, noParse, hint);
}

bool CsycSynchro::Show(IParamButtonGroup* group)
{
    if (index != Gp::GSYC_FORMAT) return true;
    if (IParamControl* analog = group->GetWindow(0)) {
        // The flags come from UpdateFormats, so an update must have run for them to be current.
        // The window is touched only when its state differs.
        if (analog->IsWindowEnabled() != analogAllowed) analog->EnableWindow(analogAllowed);
    }
    if (IParamControl* digital = group->GetWindow(1)) {
        if (digital->IsWindowEnabled() != digitalAllowed) digital->EnableWindow(digitalAllowed);
    }
    group->SetFromText(valueText);
    return true;
}

// ---------------------------------------------------------------- update

int CsycSynchro::Update(int member, bool select)
{
    // The marks are made anew on each update. Without the reset, a choice marked under an earlier
    // source or standard would stay marked after it became possible again.
    ResetChoiceMarks();
    const int result = CNewGenParam::Update(member, select);
    const bool cameraMakesSyncs = MemberValue(Mbr::SYC_CAM_GEN) == 1;
    bool input = false;
    if (const SyncSignal* signal = SignalOfParam(index, &input)) {
        // A needed signal stays enabled even if the value 1 is not accepted, so that the user can
        // reach it; one not needed is enabled only if the trial of 1 succeeds.
        enabled = IsSyncSignalNeeded() || TryMemberValue(input ? signal->in : signal->out, 1);
        ApplyEnable();
        return result;
    }
    switch (index) {
    case Gp::GSYC_SOURCE:
        // The digitizer can be the source only if the board can put out at least one of the three
        // signals.
        if (RuleOption(Bopt::SYC_DIG_C_OUT_AV) == 0 && RuleOption(Bopt::SYC_DIG_H_OUT_AV) == 0 &&
            RuleOption(Bopt::SYC_DIG_V_OUT_AV) == 0)
            MarkChoice(Txt::DIGITIZER, 0, 0);
        break;
    case Gp::GSYC_FORMAT:
        UpdateFormats();
        break;
    case Gp::GSYC_LATENCY:
        // The latency can be edited only while the camera does not make the syncs.
        enabled = !cameraMakesSyncs;
        break;
    case Gp::GSYC_TYPE:
        UpdateTypes();
        break;
    case Gp::GSYC_BLOC_SYNC:
        enabled = RuleOption(cameraMakesSyncs ? Bopt::SYC_BLK_IN_AV : Bopt::SYC_BLK_OUT_AV) != 0;
        break;
    case Gp::GSYC_EXT_VSYNC:
        // Same conditions under which IsPairNeeded looks at the external vsync.
        enabled = MemberValue(Mbr::SYC_MD_HSYN) == 1 && cameraMakesSyncs;
        break;
    case Gp::GSYC_ANA_TYPE:
        UpdateAnalogTypes();
        break;
    case Gp::GSYC_ANA_CHANNEL:
        UpdateAnalogChannels();
        break;
    case Gp::GVDT_DIG_CSYNC_SER:
        enabled = MemberValue(Mbr::SYC_C_OUT) == 1 && RuleOption(Bopt::VDT_SERRATION_AVAIL) == 1;
        break;
    case Gp::GVDT_DIG_CSYNC_EQU:
        enabled = MemberValue(Mbr::SYC_C_OUT) == 1 && RuleOption(Bopt::VDT_EQUALIZAT_AVAIL) == 1;
        break;
    default:
        // A format or polarity follows its direction's active member.
        for (const SyncSignal& signal : kSignals) {
            // The parameters between the two active ones are the input's format and polarity. This
            // relies on the parameter order asserted above.
            if (index > signal.inParam && index < signal.outParam) enabled = MemberValue(signal.in) == 1;
            // The two parameters after the output's active one are its format and polarity.
            if (index > signal.outParam && index <= signal.outParam + 2) enabled = MemberValue(signal.out) == 1;
        }
        break;
    }
    ApplyEnable();
    return result;
}

// The digitizer makes digital syncs only; a digital video takes analog
// sync where the board allows it, an analog video digital sync where its
// standard allows it (any digital sync without a standard).
void CsycSynchro::UpdateFormats()
{
    bool analog = false;
    bool digital = true;
    if (MemberValue(Mbr::SYC_CAM_GEN) == 1) {
        if (MemberValue(Mbr::VDC_DIG) == 1) {
            analog = RuleOption(Bopt::SYC_ANAL_O_DIGVID_AV) == 1;
        } else {
            // With an analog standard that has an option, analog sync is offered and digital sync
            // only if the option's first element is 1. Without one, the result is the reverse:
            // digital only.
            const int option = SelectStandardOption(*engine, kDigitalSyncFormatOptions);
            analog = option >= 0;
            digital = option < 0 || engine->BoardOptionElement(option, 1) == 1;
        }
    }
    if (!analog) MarkChoice(Txt::ANALOG_SYNC, 0, 0);
    if (!digital) MarkChoice(Txt::DIGITAL_SYNC, 0, 0);
    // The base method is named on purpose: a plain Update would call the override again, which
    // leads back here without end. The second run takes in the new marks.
    CNewGenParam::Update(0, false);
    analogAllowed = analog;
    digitalAllowed = digital;
}

// Analog sync is composite sync; digital sync offers the types whose
// signals the board has in the direction used.
void CsycSynchro::UpdateTypes()
{
    if (MemberValue(Mbr::SYC_ANA) == 1) {
        // Analog sync forces the csync type into the members, and the other three choices are
        // marked, so no other type can be picked.
        SelectMember(Mbr::SYC_MD_CSYN);
        MarkChoice(Txt::HSYNC_ONLY, 0, 0);
        MarkChoice(Txt::VSYNC_ONLY, 0, 0);
        MarkChoice(Txt::HSYNC_AND_VSYNC, 0, 0);
    } else {
        const bool in = MemberValue(Mbr::SYC_CAM_GEN) == 1;
        const bool csync = RuleOption(in ? Bopt::SYC_DIG_C_IN_AV : Bopt::SYC_DIG_C_OUT_AV) != 0;
        const bool hsync = RuleOption(in ? Bopt::SYC_DIG_H_IN_AV : Bopt::SYC_DIG_H_OUT_AV) != 0;
        const bool vsync = RuleOption(in ? Bopt::SYC_DIG_V_IN_AV : Bopt::SYC_DIG_V_OUT_AV) != 0;
        if (!csync) MarkChoice(Txt::CSYNC, 0, 0);
        if (!hsync) MarkChoice(Txt::HSYNC_ONLY, 0, 0);
        if (!vsync) MarkChoice(Txt::VSYNC_ONLY, 0, 0);
        // This type needs both signals: a board with hsync but no vsync keeps hsync only and loses
        // this one.
        if (!hsync || !vsync) MarkChoice(Txt::HSYNC_AND_VSYNC, 0, 0);
    }
    CNewGenParam::Update(0, false);
}

void CsycSynchro::UpdateAnalogTypes()
{
    if (MemberValue(Mbr::VDC_DIG) == 1) {
        // Matches CheckAnalogType, which refuses composite sync with digital video, and likewise
        // the separate type below when the standard has no option.
        MarkChoice(Txt::COMPOSITE, 0, 0);
    } else {
        const int separate = SelectStandardOption(*engine, kSeparateSyncOptions);
        if (separate < 0 || RuleOption(separate) != 1) MarkChoice(Txt::SEPARATE, 0, 0);
    }
    CNewGenParam::Update(0, false);
    enabled = MemberValue(Mbr::SYC_ANA) == 1;
}

// The channels a sync may come on: with composite sync those of the video,
// with separate sync the others. A hidden channel gives way to the first
// one offered.
void CsycSynchro::UpdateAnalogChannels()
{
    // Digital sync uses no analog channel, so the choices and the value stay as they are.
    if (MemberValue(Mbr::SYC_DIG) == 1) {
        enabled = false;
        return;
    }
    enabled = true;
    const bool composite = MemberValue(Mbr::SYC_COMP) == 1;
    const bool separate = MemberValue(Mbr::SYC_SEP) == 1;
    for (uint32_t channel = 0; channel <= kLastChannel; ++channel) {
        const bool video = MemberValue(kVideoChannels[channel]) == 1;
        // With composite sync and video on channels 0 and 2, channels 1 and 3 are marked; with
        // separate sync 0 and 2 are. If neither type is set, none is marked.
        if ((composite && !video) || (separate && video)) MarkChoice(Txt::DIGIT_0 + channel, 0, 0);
    }
    // The size is tested first so that a value past the end is not used as an index.
    if (value >= choices.size() || !choices[value].hidden) return;
    for (size_t position = 0; position < choices.size(); ++position) {
        if (choices[position].hidden) continue;
        // In that composite example a value of 1 changes to position 0. If every choice is hidden,
        // the loop ends and the value stays.
        value = static_cast<uint32_t>(position);
        valueText = GetChoiceText(&choices[position]);
        return;
    }
}

void CsycSynchro::GetPage(int* dialogId, int* captionId)
{
    // The page follows from the parameter's number alone: those up to the analog channel are on
    // the Sync Signal page, all later ones on the Digital Synchronization page. A new parameter's
    // place in the numbering thus decides its page.
    if (index <= Gp::GSYC_ANA_CHANNEL) {
        AnswerPage(dialogId, captionId, PAGE_DIALOG_SYNC_SIGNAL, PAGE_CAPTION_SYNC_SIGNAL);
        return;
    }
    AnswerPage(dialogId, captionId, PAGE_DIALOG_DIGITAL_SYNCHRO, PAGE_CAPTION_DIGITAL_SYNCHRO);
}
