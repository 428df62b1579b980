/*
 * Checks the chosen camera type, convention, taps and camera count against the board's options and
 * the current video signal, and narrows the dialog to what passes. ValidMember sends a member to
 * its rule and closes with FinishRules; the page-link member instead validates parameters of other
 * pages and notes a failure in pageLinkFlag. Update tries the larger tap and camera codes through
 * TryMemberValue and hides the refused ones. An accepted edit of the convention also moves the
 * grab's start field, so this class writes outside its own parameters.
 */
#include "engine/CgctCameraType.h"

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CategoryRules.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

#include <iterator>

namespace {

constexpr int kErrCameraType = 3001;        // "General parameter error (camera type, taps or convention)."
constexpr int kErrInvertedUnsupported = 3002;
constexpr int kErrLineScanUnsupported = 3003;
constexpr int kErrFrameScanUnsupported = 3004;
constexpr int kErrInvertedLineScan = 3069;
constexpr int kErrTooManyCameras = 3070;    // "... maximum of %d."
constexpr int kErrTooManyTaps = 3071;       // "... maximum of %d."
constexpr int kErrTooFewConnectors = 3074;  // "... available of %d"
constexpr int kErrTooWide = 3075;

// Indexed by the CT_TAPS code. TapsAndCameras takes its range check from the size of this array,
// so adding an entry also widens the codes it accepts.
constexpr uint32_t kTapsOfCode[] = {1, 2, 4};
constexpr uint32_t kMaxCameraCode = 7;  // eight cameras

}  // namespace

// On false both outputs are left untouched, so a caller must test the result before using them.
// Codes 2 and 3, for example, give 4 taps and 4 cameras.
bool CgctCameraType::TapsAndCameras(const CGenParamHandler& engine, uint32_t* taps, uint32_t* cameras)
{
    const uint32_t tapCode = engine.data.members[Mbr::CT_TAPS].value;
    const uint32_t cameraCode = engine.data.members[Mbr::CT_CAMERA].value;
    // The range check has to come before the table is read, since the tap code is used as its
    // index.
    if (tapCode >= std::size(kTapsOfCode) || cameraCode > kMaxCameraCode) return false;
    *taps = kTapsOfCode[tapCode];
    *cameras = cameraCode + 1;
    return true;
}

int CgctCameraType::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = 0;
    switch (member) {
    case Mbr::CT_LS:
        result = ValidScanType(member, Bopt::CT_LINE_SCAN_AVAIL, kErrLineScanUnsupported, hint);
        break;
    case Mbr::CT_FS:
        result = ValidScanType(member, Bopt::CT_FRAM_SCAN_AVAIL, kErrFrameScanUnsupported, hint);
        break;
    case Mbr::CT_CONV_INVERTED:
        result = ValidConvention(hint);
        break;
    case Mbr::CT_TAPS:
    case Mbr::CT_CAMERA:
        result = ValidTapsAndCameras(member, hint);
        break;
    case PAGE_LINK_MEMBER:
        result = ValidPageLinks(hint);
        break;
    default:
        break;
    }
    return FinishRules(member, result, hint);
}

// Exactly one camera type, one the digitizer takes; a line-scan camera
// then has its convention checked.
int CgctCameraType::ValidScanType(int member, int availability, int errorId, CAutoCorrectHint* hint)
{
    if (ChoiceCount(*engine, Gp::GCT_CAMERA_TYPE) != 1) return AddError(member, kErrCameraType, hint);
    // Availability matters only for a type that is set; an unselected type the board lacks passes.
    if (engine->BoardOptionValue(availability) == 0 && MemberValue(member) != 0) return AddError(member, errorId, hint);
    if (member != Mbr::CT_LS) return 0;
    // Choosing line scan can make an already inverted convention invalid, so that parameter is
    // validated from here. If it does not exist, there is nothing to report.
    CNewGenParam* convention = RuleParam(*engine, Gp::GCT_CAMERA_CONVENTION);
    return convention ? convention->ValidAll(true, hint) : 0;
}

int CgctCameraType::ValidConvention(CAutoCorrectHint* hint)
{
    if (MemberValue(Mbr::CT_CONV_INVERTED) != 1) return 0;
    if (engine->BoardOptionValue(Bopt::CT_CONV_INVERT_AV) == 0)
        return AddError(Mbr::CT_CONV_INVERTED, kErrInvertedUnsupported, hint);
    if (MemberValue(Mbr::CT_LS) == 1) return AddError(Mbr::CT_CONV_INVERTED, kErrInvertedLineScan, hint);
    return 0;
}

// The limits by video standard and signal type, in this order; the first
// error ends the check.
int CgctCameraType::ValidTapsAndCameras(int member, CAutoCorrectHint* hint)
{
    // One tap and one camera, both codes 0, pass without asking the board for its limits.
    if (MemberValue(Mbr::CT_TAPS) == 0 && MemberValue(Mbr::CT_CAMERA) == 0) return 0;
    uint32_t taps = 0;
    uint32_t cameras = 0;
    if (!TapsAndCameras(*engine, &taps, &cameras)) return AddError(Mbr::CT_TAPS, kErrCameraType, hint);
    uint32_t standard = 0;
    uint32_t type = 0;
    uint32_t width = 0;
    engine->GetVideoSignalValues(&standard, &type, &width, nullptr);
    // The camera and tap limits are looked up by video standard, the connectors by signal type.
    const uint32_t maxCameras = OptionElementAt(*engine, Bopt::CT_MAX_CAMERA, standard);
    if (cameras > maxCameras)
        return AddErrorFormat(member, kErrTooManyCameras, hint, static_cast<int32_t>(maxCameras));
    const uint32_t maxTaps = OptionElementAt(*engine, Bopt::CT_MAX_TAPS, standard);
    if (taps > maxTaps) return AddErrorFormat(member, kErrTooManyTaps, hint, static_cast<int32_t>(maxTaps));
    const uint32_t connectors = OptionElementAt(*engine, Bopt::CT_MAX_CONNECTORS, type);
    // Every tap of every camera needs a connector of its own: 2 cameras with 2 taps need 4.
    if (cameras * taps > connectors)
        return AddErrorFormat(member, kErrTooFewConnectors, hint, static_cast<int32_t>(connectors));
    // Each connector carries 8 bits of a tap.
    const uint32_t connectorsPerTap = width == 0 ? 1 : (width - 1) / 8 + 1;
    // A width of 10 gives (10 - 1) / 8 + 1 = 2 connectors per tap, so 2 cameras with 1 tap need 4.
    // Width 0 is handled apart because the unsigned width - 1 would wrap to a huge number.
    if (connectorsPerTap * cameras * taps > connectors) return AddError(member, kErrTooWide, hint);
    return 0;
}

// The camera type decides the timing type, and the camera type, taps and
// cameras the input channels: errors there are corrected on their pages.
int CgctCameraType::ValidPageLinks(CAutoCorrectHint* hint)
{
    int result = 0;
    // The camera type checks both links, taps and camera number only the input channels, and the
    // convention neither.
    if (index == Gp::GCT_CAMERA_TYPE) result |= LinkFails(Gp::GVDT_TYPE, hint);
    if (index != Gp::GCT_CAMERA_CONVENTION) result |= LinkFails(Gp::GVDC_ANA_VID_CH, hint);
    return result;
}

int CgctCameraType::LinkFails(int param, CAutoCorrectHint* hint)
{
    CNewGenParam* linked = RuleParam(*engine, param);
    if (!linked) return 0;
    const int result = linked->ValidAll(true, hint);
    // Only bit 0 of the result raises the flag; the whole result still goes back to the caller.
    if (result & 1) pageLinkFlag = true;
    return result;
}

int CgctCameraType::Update(int member, bool select)
{
    // Marks of an earlier call are dropped first, because a choice refused then may be accepted
    // now.
    ResetChoiceMarks();
    int result = CNewGenParam::Update(member, select);
    switch (index) {
    case Gp::GCT_CAMERA_CONVENTION:
        enabled = MemberValue(Mbr::CT_LS) != 1 && MemberValue(Mbr::VDT_NINTRL) != 1 &&
                  engine->BoardOptionValue(Bopt::CT_CONV_INVERT_AV) != 0;
        break;
    case Gp::GCT_CAMERA_TAPS:
        HideWhenRefused(Mbr::CT_TAPS, 2, Txt::TAPS_4);
        HideWhenRefused(Mbr::CT_TAPS, 1, Txt::TAPS_2);
        // The choices were marked after the first base update, so it runs again to take the new
        // marks into account.
        result |= CNewGenParam::Update(member, select);
        break;
    case Gp::GCT_CAMERA_NUMBER:
        // Code 0, a single camera, is never tried and so stays on offer. Stopping at 1 also keeps
        // the unsigned counter from wrapping below zero.
        for (uint32_t code = kMaxCameraCode; code >= 1; --code)
            HideWhenRefused(Mbr::CT_CAMERA, code, Txt::DIGIT_1 + code);
        result |= CNewGenParam::Update(member, select);
        break;
    default:
        break;
    }
    ApplyEnable();
    return result;
}

void CgctCameraType::HideWhenRefused(int member, uint32_t trial, uint32_t text)
{
    if (TryMemberValue(member, trial)) return;
    MarkChoice(text, 0, 0);
}

bool CgctCameraType::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    const bool accepted = CNewGenParam::ValidEditor(text, noParse, hint);
    // A refused edit, or one of another parameter, must leave the start field alone.
    if (!accepted || index != Gp::GCT_CAMERA_CONVENTION) return accepted;
    if (CNewGenParam* start = RuleParam(*engine, Gp::GGRB_STARTON)) start->SelectPreferredMember(PreferredStartField());
    return true;
}

// An inverted convention starts on the odd field, a plain one on the even
// field, where the digitizer can start there; else on any field.
int CgctCameraType::PreferredStartField()
{
    // The board options must be exactly 1 here; any other value, or a convention other than 0 or
    // 1, falls through to any field.
    const uint32_t inverted = MemberValue(Mbr::CT_CONV_INVERTED);
    if (inverted == 1 && engine->BoardOptionValue(Bopt::GRAB_START_ODD_AV) == 1) return Mbr::GRB_START_ODD;
    if (inverted == 0 && engine->BoardOptionValue(Bopt::GRAB_START_EVEN_AV) == 1) return Mbr::GRB_START_EVEN;
    return Mbr::GRB_START_ANY;
}

void CgctCameraType::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_CAMERA, PAGE_CAPTION_CAMERA);
}
