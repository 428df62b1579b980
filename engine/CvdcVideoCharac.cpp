// The rules of the video signal parameters: signal type and standard, the
// digital format and width, the input channels and the chrominance input,
// and where errors they cause elsewhere are corrected.

#include "engine/CvdcVideoCharac.h"

#include "engine/AutoCorrectHint.h"
#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/CgctCameraType.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

namespace {

constexpr int kErrSignalType = 3006;       // "General parameter error (type of video signal)."
constexpr int kErrDigitalUnsupported = 3007;
constexpr int kErrAnalogUnsupported = 3064;
constexpr int kErrAnalogOnly = 3067;       // "The selected standard is not available with digital signal type."
constexpr int kErrDigitalOnly = 3068;      // "The selected standard is not available with analog signal type."
constexpr int kErrDigitalFormat = 3013;
constexpr int kErrTtlUnsupported = 3014;
constexpr int kErrRs422Unsupported = 3015;
constexpr int kErrWidth = 3016;
constexpr int kErrChrominanceInput = 3030;
constexpr int kErrChannelCount = 3077;

enum class SignalKind { Any, AnalogOnly, DigitalOnly };

// A video standard: its member, the option that makes it available and the
// message when it is not, for which signal types it exists, the channels it
// takes per camera tap, and the options that name its inputs.
struct StandardRule {
    int member;
    int availability;
    int unsupported;
    SignalKind kind;
    uint32_t channels;
    int analogInput;
    int digitalInput;
    int inputUnavailable;
};

const StandardRule kStandards[] = {
    {Mbr::VDC_MONO, Bopt::MONO_VID_AVAIL, 3008, SignalKind::Any, 1, Bopt::MONO_INPUT_AVAIL,
     Bopt::MONO_DIG_INPUT_AVAIL, 3025},
    {Mbr::VDC_C_COLOR, Bopt::C_COL_VID_AVAIL, 3009, SignalKind::AnalogOnly, 1, Bopt::CCOL_INPUT_AVAIL,
     Bopt::CCOL_INPUT_AVAIL, 3026},
    {Mbr::VDC_RGB_COL, Bopt::RGB_COL_VID_AVAIL, 3010, SignalKind::Any, 3, Bopt::RGB_INPUT_AVAIL,
     Bopt::RGB_DIG_INPUT_AVAIL, 3027},
    {Mbr::VDC_RGB_PACK, Bopt::RGB_PACK_VID_AVAIL, 3065, SignalKind::DigitalOnly, 4, Bopt::RGB_INPUT_AVAIL,
     Bopt::RGB_DIG_INPUT_AVAIL, 3027},
    {Mbr::VDC_RGB_ALPHA, Bopt::RGB_ALPHA_VID_AVAIL, 3066, SignalKind::Any, 4, Bopt::RGB_INPUT_AVAIL,
     Bopt::RGB_DIG_INPUT_AVAIL, 3027},
    {Mbr::VDC_SVID, Bopt::SVID_AVAIL, 3011, SignalKind::AnalogOnly, 2, Bopt::SVID_INPUT_AVAIL,
     Bopt::SVID_INPUT_AVAIL, 3028},
    {Mbr::VDC_YUVVID, Bopt::YUVVID_AVAIL, 3012, SignalKind::AnalogOnly, 1, Bopt::YUV_INPUT_AVAIL,
     Bopt::YUV_INPUT_AVAIL, 3029},
};

const StandardRule* FindStandard(int member)
{
    for (const StandardRule& rule : kStandards) {
        if (rule.member == member) return &rule;
    }
    return nullptr;
}

// The widths and the options and messages of each (messages 3017 .. 3021).
constexpr int kWidthMembers[] = {Mbr::VDC_WD8, Mbr::VDC_WD16, Mbr::VDC_WD24, Mbr::VDC_WD32, Mbr::VDC_WD64};
constexpr int kWidthOptions[] = {Bopt::VID_8BITS, Bopt::VID_16BITS, Bopt::VID_24BITS, Bopt::VID_32BITS,
                                 Bopt::VID_64BITS};
constexpr int kFirstWidthUnsupported = 3017;

bool IsInputChannel(int member) { return member >= Mbr::VDC_IN_CH0 && member <= Mbr::VDC_IN_CH3; }

}  // namespace

uint32_t ChannelsPerTap(const CGenParamHandler& engine)
{
    for (const StandardRule& rule : kStandards) {
        if (engine.data.members[rule.member].value == 1) return rule.channels;
    }
    return 0;
}

uint32_t SetChannelCount(const CGenParamHandler& engine)
{
    uint32_t count = 0;
    for (int channel = Mbr::VDC_IN_CH0; channel <= Mbr::VDC_IN_CH3; ++channel) {
        if (engine.data.members[channel].value == 1) ++count;
    }
    return count;
}

int CvdcVideoCharac::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    if (member >= Mbr::VDC_DIG && member <= Mbr::VDC_YUVVID) {
        result = ValidSignal(member, hint);
    } else if (member == Mbr::VDC_TTL || member == Mbr::VDC_422) {
        result = ValidFormat(member, hint);
    } else if (member >= Mbr::VDC_WD8 && member <= Mbr::VDC_WD64) {
        result = ValidWidth(member, hint);
    } else if (IsInputChannel(member)) {
        result = ValidInputChannel(member, hint);
    } else if (member == Mbr::VDC_IN_CH_C) {
        if (!OptionAllows(*engine, Bopt::CHROMI_IN_AVAIL, MemberValue(member)))
            result = AddError(member, kErrChrominanceInput, hint);
    } else if (member == PAGE_LINK_MEMBER) {
        result = ValidPageLinks(hint);
    }
    return FinishRules(member, result, hint);
}

// Signal type and standard: one of each, each one the digitizer takes;
// then the standard against the signal type and the input channels.
int CvdcVideoCharac::ValidSignal(int member, CAutoCorrectHint* hint)
{
    const bool typeMember = member == Mbr::VDC_DIG || member == Mbr::VDC_ANA;
    const int own = typeMember ? Gp::GVDC_VID_SIGNAL_TYPE : Gp::GVDC_VID_SIGNAL_STD;
    if (ChoiceCount(*engine, own) != 1) {
        SetCurrentParam(*engine, own);
        return AddError(member, kErrSignalType, hint);
    }
    const bool set = MemberValue(member) != 0;
    if (member == Mbr::VDC_ANA && set && engine->BoardOptionValue(Bopt::ANA_VID_AVAIL) == 0) {
        SetCurrentParam(*engine, Gp::GVDC_VID_SIGNAL_TYPE);
        return AddError(member, kErrAnalogUnsupported, hint);
    }
    if (member == Mbr::VDC_DIG && set && engine->BoardOptionValue(Bopt::DIG_VID_AVAIL) == 0) {
        SetCurrentParam(*engine, Gp::GVDC_VID_SIGNAL_TYPE);
        return AddError(member, kErrDigitalUnsupported, hint);
    }
    if (ChoiceCount(*engine, Gp::GVDC_VID_SIGNAL_STD) != 1) {
        SetCurrentParam(*engine, Gp::GVDC_VID_SIGNAL_STD);
        return AddError(member, kErrSignalType, hint);
    }
    return typeMember ? 0 : ValidStandard(member, hint);
}

int CvdcVideoCharac::ValidStandard(int member, CAutoCorrectHint* hint)
{
    const StandardRule& rule = *FindStandard(member);
    const uint32_t chosen = MemberValue(member);
    if (chosen != 0 && RuleOption(rule.availability) == 0) {
        SetCurrentParam(*engine, Gp::GVDC_VID_SIGNAL_STD);
        return AddError(member, rule.unsupported, hint);
    }
    if (rule.kind == SignalKind::AnalogOnly && chosen == 1 && MemberValue(Mbr::VDC_DIG) == 1)
        return AddError(member, kErrAnalogOnly, hint);
    if (rule.kind == SignalKind::DigitalOnly && chosen == 1 && MemberValue(Mbr::VDC_ANA) == 1)
        return AddError(member, kErrDigitalOnly, hint);
    CNewGenParam* channels = RuleParam(*engine, Gp::GVDC_ANA_VID_CH);
    return channels ? channels->ValidAll(false, hint) : 0;
}

// A choice of the digital bus (format or width): exactly one for digital
// video (unless the signal type itself is in error), at most one for analog.
int CvdcVideoCharac::ValidBusChoice(int member, int param, int errorId, CAutoCorrectHint* hint, bool* failed)
{
    CNewGenParam* type = RuleParam(*engine, Gp::GVDC_VID_SIGNAL_TYPE);
    const int typeResult = type ? type->ValidMember(Mbr::VDC_DIG, hint) : 0;
    const uint32_t count = ChoiceCount(*engine, param);
    *failed = ((typeResult & 1) == 0 && MemberValue(Mbr::VDC_DIG) == 1 && count != 1) || count > 1;
    return *failed ? typeResult | AddError(member, errorId, hint) : 0;
}

int CvdcVideoCharac::ValidFormat(int member, CAutoCorrectHint* hint)
{
    bool failed = false;
    const int result = ValidBusChoice(member, Gp::GVDC_DIG_VID_FORMAT, kErrDigitalFormat, hint, &failed);
    if (failed || MemberValue(member) == 0) return result;
    const bool ttl = member == Mbr::VDC_TTL;
    if (RuleOption(ttl ? Bopt::DIG_VID_TTL : Bopt::DIG_VID_422) == 0)
        return AddError(member, ttl ? kErrTtlUnsupported : kErrRs422Unsupported, hint);
    return 0;
}

int CvdcVideoCharac::ValidWidth(int member, CAutoCorrectHint* hint)
{
    bool failed = false;
    const int result = ValidBusChoice(member, Gp::GVDC_VID_WIDTH, kErrWidth, hint, &failed);
    if (failed || MemberValue(member) == 0) return result;
    const size_t position = static_cast<size_t>(member - Mbr::VDC_WD8);
    if (RuleOption(kWidthOptions[position]) == 0)
        return AddError(member, kFirstWidthUnsupported + static_cast<int>(position), hint);
    return 0;
}

// For the standard set: as many channels as cameras x taps x the
// standard's channels per tap, and a one-channel standard only on an input
// the digitizer has for it.
int CvdcVideoCharac::ValidInputChannel(int member, CAutoCorrectHint* hint)
{
    uint32_t taps = 0;
    uint32_t cameras = 0;
    // Bad taps or cameras are the camera rules' error.
    if (!CgctCameraType::TapsAndCameras(*engine, &taps, &cameras)) return 0;
    const bool digital = MemberValue(Mbr::VDC_DIG) != 0;
    const uint32_t channel = static_cast<uint32_t>(member - Mbr::VDC_IN_CH0);
    int result = 0;
    for (const StandardRule& rule : kStandards) {
        if (MemberValue(rule.member) != 1) continue;
        if (SetChannelCount(*engine) != cameras * taps * rule.channels) {
            result |= AddError(member, kErrChannelCount, hint);
            continue;
        }
        if (MemberValue(member) != 1 || rule.channels != 1) continue;
        if (!OptionAllows(*engine, digital ? rule.digitalInput : rule.analogInput, channel))
            result |= AddError(member, rule.inputUnavailable, hint);
    }
    return result;
}

// The signal type and standard decide the timing type, the synchronisation,
// the pixel clock, the vertical total and the cameras; the width decides
// the cameras. Their errors are corrected on their own pages.
int CvdcVideoCharac::ValidPageLinks(CAutoCorrectHint* hint)
{
    int result = 0;
    auto link = [&](bool passes, uint32_t caption) {
        if (!passes) result |= AddPageLinkError(*this, caption, hint);
    };
    auto passes = [&](int param, int member) { return MemberPasses(*engine, param, member, hint); };
    if (index == Gp::GVDC_VID_SIGNAL_TYPE || index == Gp::GVDC_VID_SIGNAL_STD) {
        link(passes(Gp::GVDT_TYPE, Mbr::VDT_NOVERT), PAGE_CAPTION_VIDEO_TIMING);
        const bool synchronisation = passes(Gp::GSYC_FORMAT, Mbr::SYC_DIG) && passes(Gp::GSYC_ANA_TYPE, Mbr::SYC_SEP);
        link(synchronisation, PAGE_CAPTION_SYNC_SIGNAL);
        link(passes(Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ), PAGE_CAPTION_PIXEL_CLOCK);
        link(passes(Gp::GPCK_EXT_OUT, Mbr::PCK_USE_OUT), PAGE_CAPTION_PIXEL_CLOCK);
        link(passes(Gp::GVDT_VERTICAL, Mbr::VDT_VTOTAL), PAGE_CAPTION_VIDEO_TIMING);
    }
    if (index == Gp::GVDC_VID_SIGNAL_TYPE || index == Gp::GVDC_VID_SIGNAL_STD || index == Gp::GVDC_VID_WIDTH)
        link(passes(Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA), PAGE_CAPTION_CAMERA);
    return result;
}

int CvdcVideoCharac::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    switch (errorId) {
    case kErrTtlUnsupported:
        SelectFormat(1, record);
        break;
    case kErrRs422Unsupported:
        SelectFormat(0, record);
        break;
    case kErrChannelCount:
        EnableMatchingChannels(record);
        break;
    default:
        break;
    }
    return CNewGenParam::AutoCorrect(member, errorId, hint, record);
}

// The other digital format (0 TTL, 1 RS-422).
void CvdcVideoCharac::SelectFormat(int position, CAutoCorrectRecord* record)
{
    CNewGenParam* format = RuleParam(*engine, Gp::GVDC_DIG_VID_FORMAT);
    if (!format) return;
    if (record) record->SaveParam(format, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
    format->SelectChoice(position);
}

// The first channels, as many as the cameras, taps and standard take.
void CvdcVideoCharac::EnableMatchingChannels(CAutoCorrectRecord* record)
{
    uint32_t taps = 0;
    uint32_t cameras = 0;
    if (!CgctCameraType::TapsAndCameras(*engine, &taps, &cameras)) return;
    if (record) record->SaveParam(RuleParam(*engine, Gp::GVDC_ANA_VID_CH), CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
    const uint32_t needed = cameras * taps * ChannelsPerTap(*engine);
    for (uint32_t channel = 0; channel < 4; ++channel)
        AssignMember(Mbr::VDC_IN_CH0 + static_cast<int>(channel), needed > channel ? 1 : 0);
}
