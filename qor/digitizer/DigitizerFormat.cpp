/*
 * Builds a DigitizerFormat from a format name or from the values of a DCF. DefaultFormat gives the
 * starting point of a board family, over which FormatFromName lays a row of the name tables.
 * FormatFromDcf starts from a base chosen by the caller, applies the signal members, the grab
 * mode, the sizes and other registers and the timing, in that order, and checks the result. Both
 * work on a local copy and write the output only on success, so a failed call leaves the caller's
 * format as it was.
 */
#include "qor/digitizer/DigitizerFormat.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

namespace qor {

namespace {

// About 29.97 frames per second.
constexpr double kNtscRate = 30000.0 / 1001;
// This limit and the next are repeated as text in the messages of Check, so change both places
// together.
constexpr int32_t kMaxSide = 16384;
constexpr double kMaxFrameRate = 100000;

// The part of a format that a name decides. Interlacing, input mode and depth are not in it and
// stay as DefaultFormat set them.
struct NamedFormat {
    const char* name;
    int32_t sizeX, sizeY, bands, colorMode;
    double frameRate;
};

const NamedFormat kStandardFormats[] = {
    {"Q_DEFAULT", 640, 480, 1, Q_MONOCHROME, kNtscRate},
    {"Q_RS170", 640, 480, 1, Q_MONOCHROME, kNtscRate},
    {"Q_RS170_LOW", 640, 480, 1, Q_MONOCHROME, kNtscRate},
    {"Q_RS170_VIA_RGB", 640, 480, 1, Q_MONO8_VIA_RGB, kNtscRate},
    {"Q_CCIR", 768, 576, 1, Q_MONOCHROME, 25},
    {"Q_CCIR_VIA_RGB", 768, 576, 1, Q_MONO8_VIA_RGB, 25},
    {"Q_NTSC", 640, 480, 3, Q_COMPOSITE, kNtscRate},
    {"Q_NTSC_LOW", 640, 480, 3, Q_COMPOSITE, kNtscRate},
    {"Q_NTSC_YC", 640, 480, 3, Q_EXTERNAL_CHROMINANCE, kNtscRate},
    {"Q_NTSC_YC_LOW", 640, 480, 3, Q_EXTERNAL_CHROMINANCE, kNtscRate},
    {"Q_NTSC_RGB", 640, 480, 3, Q_RGB, kNtscRate},
    {"Q_PAL", 768, 576, 3, Q_COMPOSITE, 25},
    {"Q_PAL_YC", 768, 576, 3, Q_EXTERNAL_CHROMINANCE, 25},
    {"Q_PAL_RGB", 768, 576, 3, Q_RGB, 25},
    {"Q_SECAM", 768, 576, 3, Q_COMPOSITE, 25},
    {"Q_SECAM_RGB", 768, 576, 3, Q_RGB, 25},
};

// The camera's modes: progressive, digital.
const NamedFormat kCameraFormats[] = {
    {"Q_640X480_Y8", 640, 480, 1, Q_MONOCHROME, 30},
    {"Q_640X480_YUV422", 640, 480, 3, Q_COMPOSITE, 30},
    {"Q_640X480_RGB24", 640, 480, 3, Q_RGB, 15},
    {"Q_800X600_Y8", 800, 600, 1, Q_MONOCHROME, 30},
    {"Q_1024X768_Y8", 1024, 768, 1, Q_MONOCHROME, 15},
    {"Q_1024X768_YUV422", 1024, 768, 3, Q_COMPOSITE, 15},
    {"Q_1280X960_Y8", 1280, 960, 1, Q_MONOCHROME, 7.5},
};

// Ignores case and returns nullptr for an unknown name, which lets FormatFromName go on to the
// next table.
const NamedFormat* Find(const NamedFormat* table, size_t count, const std::string& name)
{
    for (size_t i = 0; i < count; ++i)
        if (strcasecmp(table[i].name, name.c_str()) == 0)
            return &table[i];
    return nullptr;
}

void Apply(const NamedFormat& f, DigitizerFormat& out)
{
    out.sizeX = f.sizeX;
    out.sizeY = f.sizeY;
    out.bands = f.bands;
    out.colorMode = f.colorMode;
    out.frameRate = f.frameRate;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix)
{
    // The length test must come first: with a shorter string the subtraction would wrap and point
    // outside the text.
    return s.size() >= suffix.size() && strcasecmp(s.c_str() + s.size() - suffix.size(), suffix.c_str()) == 0;
}

// Only the value 1 counts as set; a member that is absent or has another value reads as off.
bool Is(const DcfValues& dcf, const char* member) { return dcf.Member(member).value_or(0) == 1; }

// The video signal members: bands, colour, input, depth.
void ApplySignal(const DcfValues& dcf, DigitizerFormat& f)
{
    // These tests are not exclusive and the last match wins: with both VDC_MONO and VDC_RGB_COL
    // set, the format ends with 3 bands and Q_RGB. With none set, the base keeps its bands and
    // colour.
    if (Is(dcf, "VDC_MONO"))
        f.bands = 1, f.colorMode = Q_MONOCHROME;
    if (Is(dcf, "VDC_C_COLOR"))
        f.bands = 3, f.colorMode = Q_COMPOSITE;
    if (Is(dcf, "VDC_SVID") || Is(dcf, "VDC_YUVVID"))
        f.bands = 3, f.colorMode = Q_EXTERNAL_CHROMINANCE;
    if (Is(dcf, "VDC_RGB_COL") || Is(dcf, "VDC_RGB_PACK") || Is(dcf, "VDC_RGB_ALPHA"))
        f.bands = 3, f.colorMode = Q_RGB;
    if (Is(dcf, "VDC_ANA"))
        f.inputMode = Q_ANALOG, f.bits = 8;
    // The bus widths below count for digital input only. If VDC_ANA is set as well, digital wins
    // because it is applied later.
    if (!Is(dcf, "VDC_DIG"))
        return;
    f.inputMode = Q_DIGITAL;
    // The data bus carries all bands at once: 24 and 32 bits are 8 bits a band, 64 bits 16.
    if (Is(dcf, "VDC_WD8") || Is(dcf, "VDC_WD24") || Is(dcf, "VDC_WD32"))
        f.bits = 8;
    if (Is(dcf, "VDC_WD16") || Is(dcf, "VDC_WD64"))
        f.bits = 16;
}

void ApplyGrabMode(const DcfValues& dcf, DigitizerFormat& f)
{
    // Of the three grab modes the last one set wins, so a hardware trigger overrides a software
    // one, and either overrides continuous grabbing.
    if (Is(dcf, "GRB_MD_CONT"))
        f.triggered = false, f.triggerSource = 0;
    if (Is(dcf, "GRB_MD_SW_TRG"))
        f.triggered = true, f.triggerSource = Q_SOFTWARE;
    if (Is(dcf, "GRB_MD_HW_TRG"))
        f.triggered = true, f.triggerSource = 16;
    if (Is(dcf, "GRB_TRG_NEG"))
        f.triggerMode = Q_EDGE_FALLING;
    if (Is(dcf, "GRB_TRG_POS"))
        f.triggerMode = Q_EDGE_RISING;
    if (Is(dcf, "GRB_START_ODD"))
        f.startMode = Q_FIELD_START_ODD;
    if (Is(dcf, "GRB_START_EVEN"))
        f.startMode = Q_FIELD_START_EVEN;
    if (Is(dcf, "GRB_START_ANY"))
        f.startMode = Q_FIELD_START;
    if (Is(dcf, "VDT_INTERL"))
        f.interlaced = true;
    // Tested after VDT_INTERL, so a progressive member prevails if both are set.
    if (Is(dcf, "VDT_NINTRL") || Is(dcf, "VDT_NOVERT"))
        f.interlaced = false;
    if (Is(dcf, "VDC_FROM_VCR"))
        f.vcr = true;
    const char* inputs[] = {"VDC_IN_CH0", "VDC_IN_CH1", "VDC_IN_CH2", "VDC_IN_CH3"};
    // The loop does not stop at the first match: if several inputs are set, the highest-numbered
    // one becomes the channel.
    for (int32_t i = 0; i < 4; ++i)
        if (Is(dcf, inputs[i]))
            f.channel = kChannelTable[i];
}

// A value given by a DIG_ register, else by a member, else unchanged.
void Take(const DcfValues& dcf, const char* reg, const char* member, int32_t& value)
{
    // A register counts whatever its value, a member only when positive. So a DIG_HACTIVE of 0
    // replaces the width and makes Check refuse the format, while a VDT_HACTIVE of 0 leaves the
    // base's width. A null name skips that source.
    if (auto r = reg ? dcf.Register(reg) : std::nullopt)
        value = static_cast<int32_t>(*r);
    else if (auto m = member ? dcf.Member(member) : std::nullopt; m && *m > 0)
        value = static_cast<int32_t>(*m);
}

// The frame rate of the pixel clock and the totals, else of the vertical frequency.
void ApplyTiming(const DcfValues& dcf, DigitizerFormat& f)
{
    // Zero stands for a value that neither source gives.
    int32_t clock = 0, htotal = 0, vtotal = 0, vfreq = 0;
    Take(dcf, "DIG_PCLK", "PCK_FREQ", clock);
    Take(dcf, "DIG_HTOTAL", "VDT_HTOTAL", htotal);
    Take(dcf, "DIG_VTOTAL", "VDT_VTOTAL", vtotal);
    Take(dcf, nullptr, "VDT_VSYNC_FREQ", vfreq);
    // One timing register is enough to force the computed rate, with no fallback to the vertical
    // frequency.
    const bool registers = dcf.Register("DIG_PCLK") || dcf.Register("DIG_HTOTAL") || dcf.Register("DIG_VTOTAL");
    // A clock of 12285000 with totals of 780 and 525 gives 12285000 / 409500 = 30 frames per
    // second. A missing total gives 0, which Check refuses. The unsigned cast keeps a register
    // clock above the int32_t range positive.
    if (registers || (clock > 0 && htotal > 0 && vtotal > 0))
        f.frameRate = htotal > 0 && vtotal > 0 ? double(uint32_t(clock)) / (double(htotal) * vtotal) : 0;
    else if (vfreq > 0)
        f.frameRate = vfreq;
}

// Reports the first failed rule only, and leaves the text untouched when the format passes.
bool Check(const DigitizerFormat& f, std::string& why)
{
    if (f.sizeX < 1 || f.sizeY < 1 || f.sizeX > kMaxSide || f.sizeY > kMaxSide)
        why = "The image size " + std::to_string(f.sizeX) + " x " + std::to_string(f.sizeY) + " is outside 1..16384.";
    else if (f.bands != 1 && f.bands != 3)
        why = "A digitizer has 1 or 3 bands, not " + std::to_string(f.bands) + ".";
    else if (f.bits < 1 || f.bits > 16)
        why = "A digitizer has 1 to 16 bits, not " + std::to_string(f.bits) + ".";
    else if (!(f.frameRate > 0) || f.frameRate > kMaxFrameRate)
        why = "The timings give no frame rate in 0..100000 frames per second.";
    else
        return true;
    return false;
}

}  // namespace

// The order matters: ApplyGrabMode takes entry 0 to 3 for the inputs VDC_IN_CH0 to VDC_IN_CH3.
const int32_t kChannelTable[24] = {Q_CH0,   Q_CH1,   Q_CH2,   Q_CH3,   Q_CH4,   Q_CH5,   Q_CH6,   Q_CH7,
                                   0x10000, 0x20000, 0x40000, 0x80000, 0x1000,  0x2000,  0x4000,  0x8000,
                                   0x100,   0x200,   0x400,   0x800,   0x10,    0x20,    0x40,    0x80};

bool IsCameraFamily(const std::string& family) { return family == "1394"; }

// A board family keeps the initial values of DigitizerFormat itself; the camera takes the first
// row of its table, 640 x 480 at 30 frames per second.
DigitizerFormat DefaultFormat(const std::string& family)
{
    DigitizerFormat f;
    f.name = "Q_DEFAULT";
    if (IsCameraFamily(family)) {
        Apply(kCameraFormats[0], f);
        f.inputMode = Q_DIGITAL;
        f.interlaced = false;
        f.channelCount = 1;
    }
    return f;
}

// The suffix is cut off for the search only, and the stored name keeps it: "Q_NTSC+Q_VCR" is
// looked up as "Q_NTSC" with vcr set.
bool FormatFromName(const std::string& name, const std::string& family, DigitizerFormat& out)
{
    std::string base = name;
    const bool vcr = EndsWithNoCase(base, "+Q_VCR");
    if (vcr)
        base.resize(base.size() - 6);
    DigitizerFormat f = DefaultFormat(family);
    f.name = name;
    f.vcr = vcr;
    // Keeps the size and rate of the family's default; the flag makes DigitizerControls::Reset
    // choose asynchronous grabbing as the default mode.
    if (strcasecmp(base.c_str(), "Q_ASYNC_ONLY") == 0)
        f.asyncOnly = true;
    else if (const NamedFormat* s = Find(kStandardFormats, std::size(kStandardFormats), base))
        Apply(*s, f);
    else if (const NamedFormat* c = IsCameraFamily(family) ? Find(kCameraFormats, std::size(kCameraFormats), base)
                                                           : nullptr)
        Apply(*c, f);
    else
        return false;
    out = f;
    return true;
}

// The name is not touched, so the result carries the one of the base.
bool FormatFromDcf(const DcfValues& dcf, const DigitizerFormat& base, DigitizerFormat& out, std::string& why)
{
    DigitizerFormat f = base;
    ApplySignal(dcf, f);
    ApplyGrabMode(dcf, f);
    Take(dcf, "DIG_HACTIVE", "VDT_HACTIVE", f.sizeX);
    Take(dcf, "DIG_VACTIVE", "VDT_VACTIVE", f.sizeY);
    // Read after ApplySignal, so these registers override the bands, depth, input and colour
    // worked out from the members.
    Take(dcf, "DIG_BANDS", nullptr, f.bands);
    Take(dcf, "DIG_BITS", nullptr, f.bits);
    Take(dcf, "DIG_INPUT", nullptr, f.inputMode);
    Take(dcf, "DIG_COLOR", nullptr, f.colorMode);
    if (auto s = dcf.Register("DIG_SIGNED"))
        f.isSigned = *s != 0;
    ApplyTiming(dcf, f);
    // Checks the merged result, so a value inherited from the base can also cause the refusal.
    if (!Check(f, why))
        return false;
    out = f;
    return true;
}

const std::vector<std::string>& CameraFormatNames()
{
    // Filled once, in table order, and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const NamedFormat& f : kCameraFormats)
            v.push_back(f.name);
        return v;
    }();
    return names;
}

}  // namespace qor
