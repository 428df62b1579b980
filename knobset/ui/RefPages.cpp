/*
 * Implements the pages that set reference levels: black and white, contrast and brightness, red,
 * green and blue, and sound. Each constructor builds its slider rows and hands SetLevels a table
 * that ties every row to a reference type. CDigPPRef adds the common range and the Reset button;
 * subclasses adjust the type through TypeOfControl, or name the sliders that belong together
 * through GetLockGroup and GetLockedSliders.
 */
#include "knobset/ui/RefPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "platform/qt/QorHeader.h"

namespace {

constexpr int32_t IDC_RESET = 3;
// The RGB and sound pages share this id for their lock boxes.
constexpr int32_t IDC_LOCK = 1006;
constexpr int32_t IDC_MONO = 1078;
constexpr int32_t IDC_STEREO = 1081;

// The slider ids of the RGB page.
constexpr int32_t kRedBlack = 1032, kRedWhite = 1036, kGreenBlack = 1047, kGreenWhite = 1158;
constexpr int32_t kBlueBlack = 1163, kBlueWhite = 1162;
constexpr int32_t kLeft = 1153, kRight = 1060;

// A reference type without the band it is meant for.
int32_t WithoutBand(int32_t type)
{
    // Q_CH1 + Q_WHITE_REF becomes Q_WHITE_REF, so the white levels of all three colours compare
    // equal. This relies on the channel bits not overlapping the bits of the reference types.
    return type & ~(Q_CH0 | Q_CH1 | Q_CH2 | Q_CH3);
}

}  // namespace

bool CDigPPRef::OnInitDialog()
{
    ResetLevelControls();
    // The range has to be set before a slider gets its level: a QSlider starts with 0 to 99 and
    // would cut a level of 200 down to 99.
    for (const Level& level : Levels()) level.slider->setRange(0, 255);
    return CDigPPSliders::OnInitDialog();
}

bool CDigPPRef::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code == BN_CLICKED && id == IDC_RESET) {
        OnReset();
        return true;
    }
    return CDigPPSliders::OnControl(id, code, control);
}

void CDigPPRef::OnReset()
{
    for (const Level& level : Levels()) {
        // Asks TypeOfControl instead of using level.type, so that a subclass can add the present
        // channel. Levels without a type and disabled sliders are left alone.
        const int32_t type = TypeOfControl(quillon::GetControlId(level.slider));
        if (type == -1 || !level.slider->isEnabled()) continue;
        SetReference(type, Q_DEFAULT);
        // Q_DEFAULT is a request and not a level, so the value to show must be read back.
        ShowLevel(level, Inquire(type));
    }
}

CDigPPRefBW::CDigPPRefBW() : CDigPPRef(231, "References")
{
    CPageBuilder b(this);
    auto black = b.SliderRow("Black:", 1001, 1010);
    auto white = b.SliderRow("White:", 1007, 1014);
    b.Button(IDC_RESET, "&Reset");
    SetLevels({{white.label, white.slider, white.edit, Q_WHITE_REF}, {black.label, black.slider, black.edit, Q_BLACK_REF}});
}

int32_t CDigPPRefBWTarRGB::TypeOfControl(int32_t id) const
{
    const int32_t type = CDigPPRefBW::TypeOfControl(id);
    // -1 means no type and must pass through unchanged; with a channel added it would look like a
    // real type.
    return type == -1 ? -1 : type + ChannelBand();
}

// Asks for the channel on every call, so the page follows a channel change without keeping a copy.
// With Q_CH2 current, the black slider sets Q_BLACK_REF + Q_CH2. Q_CH3 and Q_DEFAULT are served by
// Q_CH0, and any other answer adds no channel.
int32_t CDigPPRefBWTarRGB::ChannelBand() const
{
    switch (Inquire(Q_CHANNEL)) {
    case Q_CH1: return Q_CH1;
    case Q_CH2: return Q_CH2;
    case Q_CH0:
    case Q_CH3:
    case Q_DEFAULT: return Q_CH0;
    default: return 0;
    }
}

CDigPPRefCB::CDigPPRefCB() : CDigPPRefCB(235, false) {}

CDigPPRefCB::CDigPPRefCB(int32_t templateId, bool hueSaturation) : CDigPPRef(templateId, "References")
{
    CPageBuilder b(this);
    auto contrast = b.SliderRow("Contrast:", 1003, 1016);
    auto brightness = b.SliderRow("Brightness:", 1024, 1020);
    std::vector<Level> levels = {{contrast.label, contrast.slider, contrast.edit, Q_CONTRAST_REF},
                                 {brightness.label, brightness.slider, brightness.edit, Q_BRIGHTNESS_REF}};
    // The optional rows are built before the Reset button so that the button stays at the bottom
    // of the page.
    if (hueSaturation) {
        auto saturation = b.SliderRow("Saturation:", 1018, 1029);
        auto hue = b.SliderRow("Hue:", 1022, 1027);
        levels.push_back({saturation.label, saturation.slider, saturation.edit, Q_SATURATION_REF});
        levels.push_back({hue.label, hue.slider, hue.edit, Q_HUE_REF});
    }
    b.Button(IDC_RESET, "&Reset");
    SetLevels(std::move(levels));
}

bool CDigPPRefCB::OnInitDialog()
{
    CDigPPRef::OnInitDialog();
    // These are the contrast and brightness edits; three digits are enough for the highest level,
    // 255.
    for (int32_t id : {1016, 1020}) {
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) edit->setMaxLength(3);
    }
    return true;
}

CDigPPRefHSCB::CDigPPRefHSCB() : CDigPPRefCB(232, true) {}

// A level whose inquiry the digitizer refuses cannot be set.
bool CDigPPRefHSCB::OnInitDialog()
{
    CDigPPRefCB::OnInitDialog();
    InFunctionContext("KnobsetRef", [this] {
        for (int32_t type : {Q_CONTRAST_REF, Q_BRIGHTNESS_REF, Q_HUE_REF, Q_SATURATION_REF}) {
            // Only the success of the inquiry matters here, not its value. Disabling the slider
            // also keeps OnReset from touching the level.
            InquireReference(type);
            if (!InquiryFailed()) continue;
            for (const Level& level : Levels()) {
                if (level.type != type) continue;
                level.label->setEnabled(false);
                level.slider->setEnabled(false);
                level.edit->setEnabled(false);
            }
        }
    });
    return true;
}

CDigPPRefRGB::CDigPPRefRGB() : CDigPPRef(233, "References")
{
    CPageBuilder b(this);
    auto redBlack = b.SliderRow("Red black:", kRedBlack, 1040);
    auto redWhite = b.SliderRow("Red white:", kRedWhite, 1043);
    auto greenBlack = b.SliderRow("Green black:", kGreenBlack, 1052);
    auto greenWhite = b.SliderRow("Green white:", kGreenWhite, 1154);
    auto blueBlack = b.SliderRow("Blue black:", kBlueBlack, 1141);
    auto blueWhite = b.SliderRow("Blue white:", kBlueWhite, 1164);
    b.Check(IDC_LOCK, "Lock RGB");
    b.Button(IDC_RESET, "&Reset");
    auto level = [](const CPageBuilder::SliderControls& row, int32_t type) {
        return Level{row.label, row.slider, row.edit, type};
    };
    // The channel is already part of each type here, Q_CH0 for red, Q_CH1 for green and Q_CH2 for
    // blue, so this page does not override TypeOfControl.
    SetLevels({level(redWhite, Q_CH0 + Q_WHITE_REF), level(redBlack, Q_CH0 + Q_BLACK_REF),
               level(greenWhite, Q_CH1 + Q_WHITE_REF), level(greenBlack, Q_CH1 + Q_BLACK_REF),
               level(blueWhite, Q_CH2 + Q_WHITE_REF), level(blueBlack, Q_CH2 + Q_BLACK_REF)});
}

// Each black level follows the other two, each white level likewise.
void CDigPPRefRGB::GetLockGroup(int32_t id, std::vector<QSlider*>& sliders) const
{
    const Level* level = FindLevel(id);
    if (!level) return;
    for (const Level& other : Levels()) {
        // For the red black slider this yields the green black and blue black ones. The slider
        // itself is left out, as it is the one the others follow.
        if (other.slider != level->slider && WithoutBand(other.type) == WithoutBand(level->type))
            sliders.push_back(other.slider);
    }
}

void CDigPPRefRGB::GetLockedSliders(std::vector<QSlider*>& sliders) const
{
    // One slider stands for each lock group, black and white; GetLockGroup leads from these two to
    // the other four. The assignment replaces whatever the vector held, while GetLockGroup
    // appends.
    sliders = {FindSlider(kRedBlack), FindSlider(kRedWhite)};
}

CDigPPRefSound::CDigPPRefSound() : CDigPPRef(237, "Sound")
{
    CPageBuilder b(this);
    auto left = b.SliderRow("Left:", kLeft, 1157);
    auto right = b.SliderRow("Right:", kRight, 1064);
    auto treble = b.SliderRow("Treble:", 1067, 1070);
    auto bass = b.SliderRow("Bass:", 1073, 1076);
    b.Radio(IDC_MONO, "Mono");
    b.Radio(IDC_STEREO, "Stereo");
    b.Check(IDC_LOCK, "Lock Left/Right");
    b.Button(IDC_RESET, "&Reset");
    SetLevels({{left.label, left.slider, left.edit, Q_SOUND_VOLUME_LEFT_REF},
               {right.label, right.slider, right.edit, Q_SOUND_VOLUME_RIGHT_REF},
               {treble.label, treble.slider, treble.edit, Q_SOUND_TREBLE_REF},
               {bass.label, bass.slider, bass.edit, Q_SOUND_BASS_REF}});
}

void CDigPPRefSound::GetLockGroup(int32_t id, std::vector<QSlider*>& sliders) const
{
    // Only the two volume sliders have a partner; for treble, bass or an unknown id the list stays
    // as it was passed in.
    const Level* level = FindLevel(id);
    if (level && level->type == Q_SOUND_VOLUME_LEFT_REF) sliders.push_back(FindSlider(kRight));
    if (level && level->type == Q_SOUND_VOLUME_RIGHT_REF) sliders.push_back(FindSlider(kLeft));
}

void CDigPPRefSound::GetLockedSliders(std::vector<QSlider*>& sliders) const
{
    // Left alone stands for the pair, since GetLockGroup finds the right slider from it.
    sliders = {FindSlider(kLeft)};
}

bool CDigPPRefSound::OnInitDialog()
{
    CDigPPRef::OnInitDialog();
    // An answer of 1 selects index 0, Mono; any other answer selects index 1, Stereo. OnControl
    // sends the matching 1 or 0.
    CheckRadio({IDC_MONO, IDC_STEREO}, Inquire(Q_SOUND_TYPE_REF) == 1 ? 0 : 1);
    return true;
}

bool CDigPPRefSound::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    // The sound type is not in the level table, so Reset, which walks only the levels, leaves it
    // unchanged.
    if (code == BN_CLICKED && (id == IDC_MONO || id == IDC_STEREO)) {
        SetReference(Q_SOUND_TYPE_REF, id == IDC_MONO ? 1 : 0);
        return true;
    }
    return CDigPPRef::OnControl(id, code, control);
}
