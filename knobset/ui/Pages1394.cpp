/*
 * Builds the pages of an IEEE-1394 camera. The feature pages pass a table to CKnobset1394, whose
 * constructor makes one slider row and one level per entry; when the dialog starts, each feature
 * is probed and its slider gets the camera's range or is disabled. The control and trigger pages
 * reuse existing pages and disable what does not apply.
 */
#include "knobset/ui/Pages1394.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "platform/qt/QorHeader.h"

CKnobset1394::CKnobset1394(int32_t templateId, const QString& caption, std::vector<Feature> features)
    : CDigPPSliders(templateId, caption)
{
    CPageBuilder b(this);
    std::vector<Level> levels;
    for (const Feature& f : features) {
        auto row = b.SliderRow(f.label, f.sliderId, f.editId);
        levels.push_back({row.label, row.slider, row.edit, f.type});
    }
    SetLevels(std::move(levels));
}

bool CKnobset1394::OnInitDialog()
{
    CDigPPSliders::OnInitDialog();
    ResetLevelControls();
    // Runs last, so the ranges and the disabled controls it sets have the final word in this
    // method.
    InitSliders();
    return true;
}

void CKnobset1394::InitSliders()
{
    InFunctionContext("Knobset1394", [this] {
        for (const Level& level : Levels()) InitSlider(level);
    });
}

void CKnobset1394::InitSlider(const Level& level)
{
    // The answer itself is dropped; the call only lets InquiryFailed tell whether the camera has
    // the feature. The check must follow directly, before another inquiry is made.
    Inquire(level.type);
    if (InquiryFailed()) {
        level.slider->setEnabled(false);
        level.edit->setEnabled(false);
        return;
    }
    // The limits are asked for by adding an offset to the feature's type, so a table entry must
    // hold the plain feature type.
    level.slider->setRange(Inquire(level.type + Q_FEATURE_MIN), Inquire(level.type + Q_FEATURE_MAX));
}

// Each entry gives label, slider id, edit id and feature type, and the entries' order is the order
// of the rows: Hue comes first, with slider 1022 and edit 1027.
CDigPPControl1394_Picture::CDigPPControl1394_Picture()
    : CKnobset1394(255, "Picture",
                   {{"Hue:", 1022, 1027, Q_FEATURE_HUE},
                    {"Saturation:", 1018, 1029, Q_FEATURE_SATURATION},
                    {"Contrast:", 1003, 1016, Q_FEATURE_CONTRAST},
                    {"Brightness:", 1024, 1020, Q_FEATURE_BRIGHTNESS},
                    {"Gain:", 1009, 1051, Q_FEATURE_GAIN},
                    {"Sharpness:", 1107, 1110, Q_FEATURE_SHARPNESS},
                    {"White Bal U:", 1127, 1130, Q_FEATURE_WHITE_BALANCE_U},
                    {"White Bal V:", 1133, 1134, Q_FEATURE_WHITE_BALANCE_V}})
{
}

CDigPPControl1394_Lens::CDigPPControl1394_Lens()
    : CKnobset1394(256, "Lens",
                   {{"Focus:", 1145, 1151, Q_FEATURE_FOCUS},
                    {"Zoom:", 1155, 1160, Q_FEATURE_ZOOM},
                    {"Pan:", 1012, 1062, Q_FEATURE_PAN},
                    {"Tilt:", 1065, 1068, Q_FEATURE_TILT},
                    {"Iris:", 1055, 1059, Q_FEATURE_IRIS},
                    {"Shutter:", 1042, 1046, Q_FEATURE_SHUTTER},
                    {"Optical filter:", 1156, 1161, Q_FEATURE_OPTICAL_FILTER},
                    {"Auto Exposure:", 1105, 1113, Q_FEATURE_AUTO_EXPOSURE}})
{
}

CDigPPControl1394_Misc::CDigPPControl1394_Misc()
    : CKnobset1394(257, "Miscellaneous",
                   {{"Gamma:", 1035, 1039, Q_FEATURE_GAMMA},
                    {"Target Temp:", 1146, 1152, Q_FEATURE_TEMPERATURE},
                    {"Capture size:", 1013, 1063, Q_FEATURE_CAPTURE_SIZE},
                    {"Capture Quality:", 1066, 1069, Q_FEATURE_CAPTURE_QUALITY}})
{
}

bool CDigPPControl1394::OnInitDialog()
{
    for (int32_t id : {IDC_FIELD_COUNT, IDC_FIELD_SPIN, IDC_START_ODD, IDC_START_EVEN, IDC_START_NEXT})
        EnableControl(id, false);
    return CDigPPControl::OnInitDialog();
}

bool CDigPPControl1394_Trigger::OnInitDialog()
{
    CDigPPControlBri2::OnInitDialog();
    // Any answer but 0 leaves the controls as the base class set them up.
    if (Inquire(Q_TRIGGER_SUPPORTED) != 0) return true;
    for (int32_t id : {IDC_DEFAULT_BOX, IDC_SOURCE, IDC_MODE, IDC_TIMEOUT}) EnableControl(id, false);
    return true;
}

void CDigPPControl1394_Trigger::ApplySource()
{
    const int index = m_sourceList->currentIndex();
    // Index -1 means that nothing is selected, so nothing is sent. The refresh runs either way and
    // sets the list to the source the digitizer reports, which need not be the one just asked for.
    if (index != -1) SetControl(Q_GRAB_TRIGGER_SOURCE, ValueAt(m_sourceValues, index));
    Refresh();
}

void CDigPPControl1394_Trigger::Refresh()
{
    RefreshState();
    OnDefaultBox();
    SelectValue(m_sourceList, m_sourceValues, Inquire(Q_GRAB_TRIGGER_SOURCE));
    // The mode is not inquired here; the list is simply held on its first entry.
    m_modeList->setCurrentIndex(0);
}
