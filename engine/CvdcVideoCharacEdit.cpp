// How the video signal parameters are edited, updated and shown: the input
// channels from the page's channel boxes, the chrominance input list, the
// digital format buttons, the widths in bits.

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/CgctCameraType.h"
#include "engine/CvdcVideoCharac.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"
#include "platform/Numbers.h"

#include <iterator>

namespace {

constexpr int kWidthsInBits[] = {8, 16, 24, 32, 64};
constexpr uint32_t kInvalidValueText = 2657;   // "Internal error: Invalid parameter value."
constexpr uint32_t kOutOfMemoryText = 2658;    // "Internal error: Out of memory space."
constexpr uint32_t kChrominanceListText = 3403;  // "Internal error: edgp chlist video chrom. input not supported."
constexpr int kOutOfMemoryResult = 129;
constexpr int kChannelCount = 4;

// The page's text of the four channel boxes and the channel changed,
// decimal numbers separated by blanks; false when it is not that.
bool ReadChannelText(const std::string& text, int32_t (&numbers)[kChannelCount + 1])
{
    std::string_view rest(text);
    for (int32_t& number : numbers) {
        const quillon::NumberScan scan = quillon::ScanInt32(rest, number, quillon::IntBase::Decimal);
        if (scan.status != quillon::NumberStatus::Ok) return false;
        rest.remove_prefix(scan.length);
    }
    return rest.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsAnyRgb(const CGenParamHandler& engine)
{
    const auto& members = engine.data.members;
    return members[Mbr::VDC_RGB_COL].value == 1 || members[Mbr::VDC_RGB_PACK].value == 1 ||
           members[Mbr::VDC_RGB_ALPHA].value == 1;
}

}  // namespace

int CvdcVideoCharac::NumberChoices()
{
    if (index != Gp::GVDC_VID_WIDTH) return CNewGenParam::NumberChoices();
    // The five built-in widths; choices an infofile adds after them number on
    // from their position.
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i].value = i < std::size(kWidthsInBits) ? kWidthsInBits[i] : static_cast<int>(i) + 1;
    return static_cast<int>(choices.size());
}

void CvdcVideoCharac::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
}

std::string CvdcVideoCharac::GetValueText(int wanted)
{
    if (index == Gp::GVDC_VID_WIDTH) {
        const int width = wanted == -1 ? static_cast<int>(value) : wanted;
        for (const CMemberAlias& choice : choices) {
            if (choice.value == width) return GetChoiceText(&choice);
        }
        return GetChoiceReferenceText(Txt::DISABLED, engine);
    }
    if (index != Gp::GVDC_ANA_VID_CH) return CNewGenParam::GetValueText(wanted);
    std::string text;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (MemberValue(Mbr::VDC_IN_CH0 + channel) == 0) continue;
        if (!text.empty()) text += ',';
        text += static_cast<char>('0' + channel);
    }
    return text;
}

// ---------------------------------------------------------------- edits

bool CvdcVideoCharac::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    if (noParse) return CNewGenParam::ValidEditor(text, noParse, hint);
    if (index == Gp::GVDC_ANA_VID_CH) {
        SetCurrentParam(*engine, index);
        return ValidChannelEdit(text, hint);
    }
    if (index == Gp::GVDC_ANA_VID_C_CH) {
        SetCurrentParam(*engine, index);
        return ValidChrominanceEdit(text, hint);
    }
    return CNewGenParam::ValidEditor(text, noParse, hint);
}

// An RGB standard takes channels 0 to 2 (and 3 when packed or with alpha),
// whatever the page sent. Otherwise the boxes are taken as sent, then made
// to fit the cameras and taps around the channel changed: one camera of one
// tap uses that channel alone, four inputs use them all, several taps use
// the pair (0, 1) or (2, 3) of the channel changed.
bool CvdcVideoCharac::ValidChannelEdit(const std::string& text, CAutoCorrectHint* hint)
{
    if (IsAnyRgb(*engine)) {
        for (int channel = Mbr::VDC_IN_CH0; channel <= Mbr::VDC_IN_CH2; ++channel) AssignMember(channel, 1);
        AssignMember(Mbr::VDC_IN_CH3, MemberValue(Mbr::VDC_RGB_COL) == 1 ? 0 : 1);
        return true;
    }
    int32_t numbers[kChannelCount + 1] = {};
    if (!ReadChannelText(text, numbers) || numbers[kChannelCount] < 0 || numbers[kChannelCount] >= kChannelCount) {
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    const int first = numbers[kChannelCount];
    for (int channel = 0; channel < kChannelCount; ++channel)
        AssignMember(Mbr::VDC_IN_CH0 + channel, static_cast<uint32_t>(numbers[channel]));
    uint32_t taps = 0;
    uint32_t cameras = 0;
    if (CgctCameraType::TapsAndCameras(*engine, &taps, &cameras)) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            int used = -1;
            if (cameras == 1 && taps == 1) {
                used = channel == first;
            } else if (cameras * taps == 4) {
                used = 1;
            } else if (taps > 1) {
                used = (channel / 2) == (first / 2);
            }
            if (used >= 0) AssignMember(Mbr::VDC_IN_CH0 + channel, static_cast<uint32_t>(used));
        }
    }
    value = static_cast<uint32_t>(first);
    valueText = GetValueText(-1);
    if ((engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) == 0 && (ValidAll(false, hint) & 1)) return false;
    if (CNewGenParam* syncChannel = RuleParam(*engine, Gp::GSYC_ANA_CHANNEL)) syncChannel->Update(0, false);
    return true;
}

// The chrominance input is not edited here: a channel number only has the
// page links checked (an RGB signal has none).
bool CvdcVideoCharac::ValidChrominanceEdit(const std::string& text, CAutoCorrectHint* hint)
{
    if (MemberValue(Mbr::VDC_RGB_COL) == 1) return true;
    bool channelText = false;
    for (uint32_t digit = Txt::DIGIT_0; digit <= Txt::DIGIT_3; ++digit)
        channelText |= MatchChoiceText(text, digit, nullptr);
    if (!channelText || (engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION)) return true;
    const int result = ValidMember(PAGE_LINK_MEMBER, hint);
    if (result == kOutOfMemoryResult) {
        engine->data.errorList.ShowMessage(kOutOfMemoryText, MSG_IN_BOX);
        return true;
    }
    if ((result & 1) == 0) return true;
    engine->data.errorList.ShowAllErrors();
    return pageLinkFlag;
}

// ---------------------------------------------------------------- update and show

int CvdcVideoCharac::Update(int member, bool select)
{
    ResetChoiceMarks();
    if (index == Gp::GVDC_ANA_VID_CH) {
        UpdateInputChannels();
        return 0;
    }
    const int result = CNewGenParam::Update(member, select);
    switch (index) {
    case Gp::GVDC_VID_WIDTH:
        enabled = true;
        if (IsAnyRgb(*engine)) {
            for (uint32_t text : {Txt::BITS_16, Txt::BITS_24, Txt::BITS_32, Txt::BITS_64}) MarkChoice(text, 0, 0);
        }
        break;
    case Gp::GVDC_DIG_VID_FORMAT:
        ttlAvailable = FormatAvailable(0);
        rs422Available = FormatAvailable(1);
        enabled = MemberValue(Mbr::VDC_DIG) == 1;
        break;
    case Gp::GVDC_ANA_VID_C_CH:
        enabled = MemberValue(Mbr::VDC_SVID) == 1;
        break;
    default:
        break;
    }
    ApplyEnable();
    return result;
}

// A digital format is available without an option, or with an option of 1.
bool CvdcVideoCharac::FormatAvailable(size_t position) const
{
    if (position >= choices.size()) return false;
    const CMemberAlias& choice = choices[position];
    return !choice.HasOption() || engine->BoardOptionValue(choice.option) == 1;
}

// The channel members are the DCF's choice and stay as they are: VALUE is
// the channel last chosen while it is still set, else the first one set.
// Enable equations may disable the parameter but never clear its channels.
void CvdcVideoCharac::UpdateInputChannels()
{
    enabled = true;
    const bool keep = value < kChannelCount && MemberValue(Mbr::VDC_IN_CH0 + static_cast<int>(value)) == 1;
    if (!keep) {
        value = 0;
        for (int channel = kChannelCount - 1; channel >= 0; --channel) {
            if (MemberValue(Mbr::VDC_IN_CH0 + channel) == 1) value = static_cast<uint32_t>(channel);
        }
    }
    valueText = GetValueText(-1);
    RunEnableEquations();
}

bool CvdcVideoCharac::Show(IParamButtonGroup* group)
{
    if (index != Gp::GVDC_DIG_VID_FORMAT) return CNewGenParam::Show(group);
    const bool available[] = {ttlAvailable, rs422Available};
    for (int button = 0; button < 2; ++button) {
        IParamControl* window = group->GetWindow(button);
        const bool enable = available[button] && enabled;
        if (window && window->IsWindowEnabled() != enable) window->EnableWindow(enable);
    }
    group->SetFromText(valueText);
    return true;
}

// One entry per value of CHROMI_IN_AVAIL (one for a plain value): "C input"
// for input 0; no other input is known, so the first one ends the list with
// an empty entry after telling so.
bool CvdcVideoCharac::Show(IParamComboBox* combo)
{
    if (index != Gp::GVDC_ANA_VID_C_CH) return CNewGenParam::Show(combo);
    std::vector<std::string> texts;
    const uint32_t count = engine->BoardOptionElement(Bopt::CHROMI_IN_AVAIL, 0);
    for (uint32_t entry = 0; entry < (count == 0 ? 1 : count); ++entry) {
        const int element = static_cast<int>(entry) + 1;
        const uint32_t input = count == 0 ? engine->BoardOptionValue(Bopt::CHROMI_IN_AVAIL)
                                          : engine->BoardOptionElement(Bopt::CHROMI_IN_AVAIL, element);
        if (input != 0) {
            engine->data.errorList.ShowMessage(kChrominanceListText, MSG_IN_BOX);
            texts.emplace_back();
            break;
        }
        texts.push_back(GetChoiceReferenceText(Txt::C_INPUT, engine));
    }
    ShowComboTexts(combo, texts);
    return true;
}
