/*
 * Holds the settings of one digitizer and decides which of them may be set or read. A static table
 * gives the accepted values, pulses, fallback default and flags of the controls; Find maps a type
 * to its row, Applies tests the row against the present format and the camera flag, and Valid
 * checks the value and may round it. Reset must come first, because it supplies the format behind
 * the window ranges, the colour test and the format's own defaults. Set stores under the full
 * type, and Value looks for the stored value, then the format's default, then the table's.
 */
#include "qor/digitizer/DigitizerControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

namespace {

// kList takes exactly the listed values, kRange whole numbers from lo to hi, kRealRange fractions
// as well; both ends are included.
enum Kind { kList, kRange, kRealRange };

enum Flag : uint32_t {
    kInquireOnly = 1u << 0,
    kReference = 1u << 1,   // set with QdigReference
    kBoard = 1u << 2,       // not on the IEEE-1394 camera
    kCamera = 1u << 3,      // a feature of the IEEE-1394 camera
    kChroma = 1u << 4,      // only with composite or Y/C colour
    kWindowX = 1u << 5,     // the range ends at the image width
    kWindowY = 1u << 6,     // ... at the image height
    kPerBand = 1u << 7,     // also Q_CH0..Q_CH3 + the type, one value per band
    kRounded = 1u << 8,     // rounded to the 25 ns of the exposure clock
    kNoDefault = 1u << 9,   // Q_DEFAULT is no value of it
    kReal = 1u << 10,       // read as a double
    kSize = 1u << 11,       // a window size (1 .. the side) rather than an offset (0 .. side - 1)
};

constexpr double kExposureTick = 25;

const std::vector<double> kOnOff = {Q_ENABLE, Q_DISABLE};
const std::vector<double> kSources = {0, 1, 2, 16, 17, 18, 20, 21, 22, 23, 24};

}  // namespace

// Rows are filled by position in Table, so reordering these fields would shift the meaning of
// every row.
struct DigitizerControls::Spec {
    int32_t type;
    int32_t span;  // the types type .. type + span - 1
    Kind kind;
    // Used by the two range kinds only. Window rows leave hi at 0, and Valid works the bound out
    // from the format.
    double lo, hi;
    // values matter to kList rows only; a value found in actions is reported as Outcome::Action
    // and not stored.
    std::vector<double> values, actions;
    // The last resort of Value. Rows whose default depends on the format have 0 here and get the
    // real one from Reset.
    double def;
    uint32_t flags;
};

namespace {

using Spec = DigitizerControls::Spec;

// Built once, on the first call, and constant afterwards, so the row pointers that Lookup hands
// out stay valid.
const std::vector<Spec>& Table()
{
    const std::vector<double> scales = {1, 0.5, 0.25, 0.125, 0.0625, Q_FILL_DESTINATION, Q_FILL_DISPLAY};
    static const std::vector<Spec> table = {
        // Grabbing.
        {Q_GRAB_SCALE_X, 1, kList, 0, 0, scales, {}, 1, kReal},
        {Q_GRAB_SCALE_Y, 1, kList, 0, 0, scales, {}, 1, kReal},
        {Q_GRAB_START_MODE, 1, kList, 0, 0, {Q_FIELD_START, Q_FIELD_START_ODD, Q_FIELD_START_EVEN}, {}, 0, 0},
        {Q_GRAB_MODE, 1, kList, 0, 0, {Q_SYNCHRONOUS, Q_ASYNCHRONOUS}, {}, 0, 0},
        {Q_GRAB_FIELD_NUM, 1, kRange, 1, 32, {}, {}, 0, 0},
        {Q_SCAN_MODE, 1, kList, 0, 0, {}, {}, 0, kInquireOnly},
        {Q_GRAB_PATH_OVERRIDE_DCF, 1, kList, 0, 0, {Q_GRAB_PATH_PCI}, {}, Q_GRAB_PATH_PCI, 0},
        {Q_GRAB_DIRECTION_X, 1, kList, 0, 0, {Q_FORWARD, Q_REVERSE}, {}, Q_FORWARD, 0},
        {Q_GRAB_DIRECTION_Y, 1, kList, 0, 0, {Q_FORWARD, Q_REVERSE}, {}, Q_FORWARD, 0},
        {Q_SOURCE_OFFSET_X, 1, kRange, 0, 0, {}, {}, 0, kWindowX},
        {Q_SOURCE_OFFSET_Y, 1, kRange, 0, 0, {}, {}, 0, kWindowY},
        {Q_SOURCE_SIZE_X, 1, kRange, 1, 0, {}, {}, 0, kWindowX | kSize},
        {Q_SOURCE_SIZE_Y, 1, kRange, 1, 0, {}, {}, 0, kWindowY | kSize},
        // Triggers and time-out.
        {Q_GRAB_TRIGGER, 1, kList, 0, 0, kOnOff, {Q_ACTIVATE}, 0, 0},
        {Q_GRAB_TRIGGER_SOURCE, 1, kList, 0, 0, kSources, {}, 0, 0},
        {Q_GRAB_TRIGGER_MODE, 1, kList, 0, 0,
         {Q_EDGE_RISING, Q_EDGE_FALLING, Q_LEVEL_LOW, Q_LEVEL_HIGH, Q_ENABLE, Q_DISABLE}, {}, 0, 0},
        {Q_GRAB_TIMEOUT, 1, kRange, 1, 4294967294.0, {}, {}, 2000, 0},
        // The two exposure timers of a board.
        {Q_GRAB_EXPOSURE + 1, 2, kList, 0, 0, kOnOff, {Q_ACTIVATE}, Q_DISABLE, kBoard},
        {Q_GRAB_EXPOSURE_SOURCE + 1, 2, kList, 0, 0,
         {Q_CONTINUOUS, 1, 2, 16, 17, 18, 20, 21, 22, 23, 24}, {}, Q_SOFTWARE, kBoard},
        {Q_GRAB_EXPOSURE_MODE + 1, 2, kList, 0, 0, {Q_LEVEL_LOW, Q_LEVEL_HIGH},
         {Q_ARM_CONTINUOUS, Q_START_EXPOSURE}, Q_LEVEL_HIGH, kBoard},
        {Q_GRAB_EXPOSURE_TIME + 1, 2, kRealRange, 0, 1e12, {}, {}, 1000, kBoard | kRounded | kReal},
        {Q_GRAB_EXPOSURE_TIME_DELAY + 1, 2, kRealRange, 0, 1e12, {}, {}, 0, kBoard | kRounded | kReal},
        {Q_GRAB_EXPOSURE_TRIGGER_MODE + 1, 2, kList, 0, 0, {Q_EDGE_RISING, Q_EDGE_FALLING}, {}, Q_EDGE_RISING,
         kBoard},
        {Q_GRAB_EXPOSURE_BYPASS, 1, kList, 0, 0, kOnOff, {}, Q_DISABLE, kBoard},
        // Gain, user bits, input.
        {Q_GRAB_INPUT_GAIN, 1, kRange, 0, 255, {}, {}, Q_GAIN0, 0},
        {Q_GRAB_AUTOMATIC_INPUT_GAIN, 1, kList, 0, 0, kOnOff, {}, Q_DISABLE, 0},
        {Q_USER_BIT, 11, kList, 0, 0, {0, 1}, {}, 0, kNoDefault},
        {Q_EXTERNAL_CHROMINANCE, 1, kList, 0, 0, kOnOff, {}, 0, 0},
        {Q_VCR_INPUT_TYPE, 1, kList, 0, 0, kOnOff, {}, 0, 0},
        // Reference levels.
        {Q_BLACK_REF, 1, kRange, 0, 255, {}, {}, 0, kReference | kPerBand},
        {Q_WHITE_REF, 1, kRange, 0, 255, {}, {}, 255, kReference | kPerBand},
        {Q_BRIGHTNESS_REF, 1, kRange, 0, 255, {}, {}, 128, kReference},
        {Q_CONTRAST_REF, 1, kRange, 0, 255, {}, {}, 128, kReference},
        {Q_HUE_REF, 1, kRange, 0, 255, {}, {}, 128, kReference | kChroma},
        {Q_SATURATION_REF, 1, kRange, 0, 255, {}, {}, 128, kReference | kChroma},
        {Q_SOUND_VOLUME_RIGHT_REF, 2, kRange, 0, 255, {}, {}, 128, kReference},
        {Q_SOUND_TYPE_REF, 1, kList, 0, 0, {0, 1}, {}, 0, kReference},
        {Q_SOUND_BASS_REF, 2, kRange, 0, 255, {}, {}, 128, kReference},
        // The IEEE-1394 camera's features: its maximum is read at type + 1, its minimum at type + 2.
        {Q_FEATURE_CONTRAST, 1, kRange, 0, 255, {}, {}, 128, kCamera},
        {Q_FEATURE_SATURATION, 1, kRange, 0, 255, {}, {}, 128, kCamera},
        {Q_FEATURE_HUE, 1, kRange, 0, 255, {}, {}, 128, kCamera},
        {Q_FEATURE_BRIGHTNESS, 1, kRange, 0, 255, {}, {}, 128, kCamera},
        {Q_FEATURE_AUTO_EXPOSURE, 1, kRange, 0, 1023, {}, {}, 512, kCamera},
        {Q_FEATURE_SHARPNESS, 1, kRange, 0, 255, {}, {}, 80, kCamera},
        {Q_FEATURE_GAMMA, 1, kRange, 0, 3, {}, {}, 1, kCamera},
        {Q_FEATURE_SHUTTER, 1, kRange, 1, 4095, {}, {}, 500, kCamera},
        {Q_FEATURE_GAIN, 1, kRange, 0, 255, {}, {}, 0, kCamera},
        {Q_FEATURE_FOCUS, 1, kRange, 0, 1023, {}, {}, 300, kCamera},
        {Q_FEATURE_WHITE_BALANCE_U, 1, kRange, 0, 1023, {}, {}, 512, kCamera},
        {Q_FEATURE_WHITE_BALANCE_V, 1, kRange, 0, 1023, {}, {}, 512, kCamera},
        {Q_TRIGGER_SUPPORTED, 1, kList, 0, 0, {}, {}, 1, kCamera | kInquireOnly},
    };
    return table;
}

// Finds the row whose span covers the type: an exposure row starts at timer 1 and spans 2, so it
// answers for both timers. The end of the span is summed in 64 bits so that it cannot overflow.
const Spec* Lookup(int32_t type)
{
    for (const Spec& s : Table())
        if (int64_t(type) >= s.type && int64_t(type) < int64_t(s.type) + s.span)
            return &s;
    return nullptr;
}

// One of Q_CH0..Q_CH3 added to a per-band type; 0 for none.
int32_t BandBit(int32_t type)
{
    // A type that is nothing but the channel bit has no band, since no type would be left once the
    // bit is taken off.
    for (int32_t bit : {Q_CH0, Q_CH1, Q_CH2, Q_CH3})
        if ((type & bit) && type != bit)
            return bit;
    return 0;
}

bool Contains(const std::vector<double>& values, double v) { return std::find(values.begin(), values.end(), v) != values.end(); }

}  // namespace

// Tries the type as it stands before taking off a channel bit, since a type of the table may have
// such a bit in its own number. The kPerBand test then refuses a band added to a row that has a
// single value.
const DigitizerControls::Spec* DigitizerControls::Find(int32_t type) const
{
    if (const Spec* s = Lookup(type))
        return s;
    const int32_t band = BandBit(type);
    const Spec* s = band ? Lookup(type - band) : nullptr;
    return s && (s->flags & kPerBand) ? s : nullptr;
}

// Depends on the present format, so a Reset can bring controls in or out: the hue reference
// applies to the composite Q_NTSC but not to the monochrome Q_RS170.
bool DigitizerControls::Applies(const Spec& s) const
{
    if ((s.flags & kBoard) && camera_)
        return false;
    if ((s.flags & kCamera) && !camera_)
        return false;
    return !(s.flags & kChroma) || format_.colorMode == Q_COMPOSITE || format_.colorMode == Q_EXTERNAL_CHROMINANCE;
}

void DigitizerControls::Reset(const DigitizerFormat& format, bool camera)
{
    format_ = format;
    camera_ = camera;
    // Values set under the earlier format may not fit the new one: an offset of 700 is in range
    // for a width of 768 but not for 640.
    values_.clear();
    // These win over the defaults of the table. The keys carry no band bit, which is why Value
    // takes it off before looking here.
    defaults_ = {
        {Q_GRAB_START_MODE, format.startMode},
        {Q_GRAB_MODE, format.asyncOnly ? Q_ASYNCHRONOUS : Q_SYNCHRONOUS},
        {Q_GRAB_FIELD_NUM, format.interlaced ? 2 : 1},
        {Q_SCAN_MODE, format.interlaced ? Q_INTERLACED : Q_PROGRESSIVE},
        {Q_GRAB_TRIGGER, format.triggered ? Q_ENABLE : Q_DISABLE},
        {Q_GRAB_TRIGGER_SOURCE, format.triggerSource},
        {Q_GRAB_TRIGGER_MODE, format.triggerMode},
        {Q_EXTERNAL_CHROMINANCE, format.colorMode == Q_EXTERNAL_CHROMINANCE ? Q_ENABLE : Q_DISABLE},
        {Q_VCR_INPUT_TYPE, format.vcr ? Q_ENABLE : Q_DISABLE},
        {Q_SOURCE_SIZE_X, format.sizeX},
        {Q_SOURCE_SIZE_Y, format.sizeY},
    };
}

// The value goes in and out: an exposure time comes back rounded, and Set stores what comes back.
bool DigitizerControls::Valid(const Spec& s, int32_t type, double& value) const
{
    // Compared exactly, without tolerance: a scale of 0.25 passes and 0.3 is refused.
    if (s.kind == kList)
        return Contains(s.values, value);
    double hi = s.hi;
    // With an image width of 640, an offset may be 0 to 639 and a size 1 to 640.
    if (s.flags & (kWindowX | kWindowY))
        hi = ((s.flags & kWindowX) ? format_.sizeX : format_.sizeY) - ((s.flags & kSize) ? 0 : 1);
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(value >= s.lo && value <= hi))
        return false;
    if (s.kind == kRange)
        return value == std::floor(value);
    // 1010 becomes 1000 and 1013 becomes 1025. The bounds 0 and 1e12 are multiples of 25, so
    // rounding cannot leave the range.
    if (s.flags & kRounded)
        value = std::round(value / kExposureTick) * kExposureTick;
    return true;
}

// The refusal is written only when the outcome is Refused; a caller should not read it otherwise.
DigitizerControls::Outcome DigitizerControls::Set(int32_t type, double value, bool reference, Refusal& refusal)
{
    const Spec* s = Find(type);
    const bool isReference = s && (s->flags & kReference);
    // The last test keeps the two entry paths apart: a reference level cannot be set as a control,
    // nor a control as a reference.
    if (!s || !Applies(*s) || (s->flags & kInquireOnly) || isReference != reference) {
        refusal = {QERR_INVALID_CONTROL_TYPE,
                   "Type " + std::to_string(type) + " is no " + (reference ? "reference" : "control") +
                       " of this digitizer that can be set."};
        return Outcome::Refused;
    }
    // Erasing the entry lets Value fall back to the default. Only this exact type is erased, so
    // other bands or the other timer keep their values.
    if (value == Q_DEFAULT && !(s->flags & kNoDefault)) {
        values_.erase(type);
        return Outcome::Stored;
    }
    // Must precede Valid, which does not look at the actions and so would not accept a pulse on
    // their account.
    if (Contains(s->actions, value))
        return Outcome::Action;
    if (!Valid(*s, type, value)) {
        refusal = {QERR_INVALID_CONTROL_VALUE,
                   "Value " + std::to_string(value) + " is not valid for type " + std::to_string(type) + "."};
        return Outcome::Refused;
    }
    // Keyed by the full type, so a row shared by several bands, timers or user bits keeps a
    // separate value for each.
    values_[type] = value;
    return Outcome::Stored;
}

// Does not ask whether the control applies to this digitizer; Inquire makes that test before it
// calls here.
double DigitizerControls::Value(int32_t type) const
{
    if (auto it = values_.find(type); it != values_.end())
        return it->second;
    const int32_t key = Lookup(type) ? type : type - BandBit(type);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return it->second;
    const Spec* s = Find(type);
    return s ? s->def : 0;
}

// The table's own rows are tried first, so a type that has an applicable row is not taken for the
// limit of a neighbouring feature.
bool DigitizerControls::Inquire(int32_t type, double& value, bool& real) const
{
    const Spec* s = Find(type);
    if (s && Applies(*s)) {
        value = Value(type);
        real = (s->flags & kReal) != 0;
        return true;
    }
    // A camera feature's maximum (type + 1) and minimum (type + 2).
    for (int32_t offset : {Q_FEATURE_MAX, Q_FEATURE_MIN}) {
        // For Q_FEATURE_SHUTTER the maximum reads 4095 and the minimum 1. The kRange test keeps
        // out Q_TRIGGER_SUPPORTED, a list row without limits.
        const Spec* f = Lookup(type - offset);
        if (f && (f->flags & kCamera) && f->kind == kRange && Applies(*f) && f->type == type - offset) {
            value = offset == Q_FEATURE_MAX ? f->hi : f->lo;
            real = false;
            return true;
        }
    }
    return false;
}

}  // namespace qor
