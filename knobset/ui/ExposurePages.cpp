/*
 * Runs the exposure timer pages, with one class serving either timer: adding m_timer to a base
 * constant such as Q_GRAB_EXPOSURE_TIME gives the setting of that timer. The table from
 * ExposureSources decides which source buttons exist, and m_source is a position in that table,
 * not a digitizer value. Refresh loads the digitizer's state into the members, and OnControl sends
 * changes out. After enabling a timer or editing a time, the page asks the digitizer what it
 * accepted and shows that.
 */
#include "knobset/ui/ExposurePages.h"

#include <QPushButton>

#include "dcfedit/controls/ImagingEdit.h"
#include "knobset/core/EditClamp.h"
#include "knobset/ui/KnobsetStrings.h"
#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

namespace {

QString CaptionOf(int32_t timer)
{
    return timer == 2 ? KnobsetString(IDS_KNOBSET_EXPOSURE2) : QString("Exposure 1");
}

}  // namespace

CDigPPExposure::CDigPPExposure(ExposurePageKind kind, int32_t templateId, int32_t timer)
    : CDigPP(templateId, CaptionOf(timer)), m_kind(kind), m_timer(timer), m_sources(ExposureSources(kind, timer))
{
    CPageBuilder b(this);
    b.BeginGroup("Source:");
    for (const ExposureSource& source : m_sources) {
        b.Radio(source.controlId, QString::fromStdString(source.text));
        b.NextRow();
    }
    b.EndGroup();
    b.BeginGroup("Polarity:");
    b.Radio(IDC_LOW, "Low");
    b.Radio(IDC_HIGH, "High");
    b.EndGroup();
    // Without a trigger edge these buttons do not exist, so Refresh and UpdateControls make the
    // same test before they use them.
    if (HasTriggerEdge()) {
        b.BeginGroup("Trigger Mode:");
        b.Radio(IDC_RISING, "Rising");
        b.Radio(IDC_FALLING, "Falling");
        b.EndGroup();
    }
    b.NextRow();
    b.Text("Time");
    m_timeEdit = b.ImagingEdit(IDC_TIME);
    b.Text("(ns)");
    b.NextRow();
    b.Text("Delay");
    m_delayEdit = b.ImagingEdit(IDC_DELAY);
    b.Text("(ns)");
    b.NextRow();
    b.Check(IDC_ENABLE, "Exposure enable");
    b.Button(IDC_ACTIVATE, "Activate");
}

// Keeps the order of m_sources, so a position in the result can be used as m_source.
std::vector<int32_t> CDigPPExposure::SourceIds() const
{
    std::vector<int32_t> ids;
    for (const ExposureSource& source : m_sources) ids.push_back(source.controlId);
    return ids;
}

bool CDigPPExposure::OnInitDialog()
{
    CDigPP::OnInitDialog();
    // Thirteen characters hold the largest time that OnTimeEdited accepts, 1e12, written out as
    // 1000000000000.
    m_timeEdit->setMaxLength(13);
    m_delayEdit->setMaxLength(13);
    // The constructor here makes no such button, so the cast gives null unless a derived page adds
    // one. Its caption names the other timer: the page of timer 1 shows "Exposure2".
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_OTHER_TIMER))) {
        button->setText(m_timer == 1 ? "Exposure2" : "Exposure1");
        button->setVisible(!(IsBrinto() && m_timer == 1));
    }
    // Shows the members' starting values. Refresh redraws only on a difference, so a value that
    // already equals the digitizer's would otherwise not appear.
    UpdateControls();
    return true;
}

void CDigPPExposure::UpdateActivateButton()
{
    // Reads both m_source and the enable box, so callers must bring these up to date first.
    // Activation by hand is offered just for the first source in the table.
    const bool enable = Inquire(Q_GRAB_EXPOSURE_BYPASS) != Q_DISABLE && m_source == 0 && IsChecked(IDC_ENABLE);
    EnableControl(IDC_ACTIVATE, enable);
}

// Leaves out the enable box, which has no stored member; Refresh and OnEnable set it directly.
void CDigPPExposure::UpdateControls()
{
    const std::vector<int32_t> ids = SourceIds();
    for (size_t i = 0; i < ids.size(); ++i) SetChecked(ids[i], static_cast<int>(i) == m_source);
    CheckRadio({IDC_LOW, IDC_HIGH}, m_polarity);
    if (HasTriggerEdge()) CheckRadio({IDC_RISING, IDC_FALLING}, m_edge);
    m_timeEdit->SetWindowText(QString::fromStdString(DoubleEditText(m_time)));
    m_delayEdit->SetWindowText(QString::fromStdString(DoubleEditText(m_delay)));
}

void CDigPPExposure::Refresh()
{
    const int32_t n = m_timer;
    const int32_t bypass = Inquire(Q_GRAB_EXPOSURE_BYPASS);
    const int32_t enabled = Inquire(Q_GRAB_EXPOSURE + n);
    // Any other answer leaves the box as it is.
    if (enabled == Q_ENABLE || enabled == Q_DISABLE) SetChecked(IDC_ENABLE, enabled == Q_ENABLE);
    bool changed = false;
    // Stores the new value and remembers whether any value so far differed. If m_time goes from
    // 1000 to 1040 while the rest stays equal, changed becomes true and all the controls are
    // redrawn once at the end.
    auto take = [&changed](auto& stored, auto value) {
        changed = changed || stored != value;
        stored = value;
    };
    take(m_polarity, Inquire(Q_GRAB_EXPOSURE_MODE + n) == Q_LEVEL_LOW ? 0 : 1);
    if (HasTriggerEdge()) take(m_edge, Inquire(Q_GRAB_EXPOSURE_TRIGGER_MODE + n) == Q_EDGE_RISING ? 0 : 1);
    take(m_source, static_cast<int>(ExposureSourceIndex(m_kind, Inquire(Q_GRAB_EXPOSURE_SOURCE + n))));
    UpdateActivateButton();
    take(m_delay, InquireDouble(Q_GRAB_EXPOSURE_TIME_DELAY + n));
    take(m_time, InquireDouble(Q_GRAB_EXPOSURE_TIME + n));
    if (changed) UpdateControls();
    for (const ExposureSource& source : m_sources) {
        // On a Brinto page for timer 2 the camera port and continuous sources are disabled, while
        // its other sources depend on the bypass alone. On the page of timer 1 the bypass decides
        // for all of them.
        const bool timer1Only = IsBrinto() && (source.value == Q_HARDWARE_PORT_CAMERA || source.value == Q_CONTINUOUS);
        EnableControl(source.controlId, bypass != Q_DISABLE && (!timer1Only || m_timer == 1));
    }
}

bool CDigPPExposure::OnControl(int32_t id, uint32_t code, QWidget*)
{
    const int32_t n = m_timer;
    const std::vector<int32_t> ids = SourceIds();
    // The source ids come from the table at run time, so they are searched for before the fixed
    // ids are compared.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (code == BN_CLICKED && id == ids[i]) {
            OnSource(static_cast<int>(i));
            return true;
        }
    }
    if (code == BN_CLICKED && (id == IDC_LOW || id == IDC_HIGH)) {
        m_polarity = id == IDC_LOW ? 0 : 1;
        SetControl(Q_GRAB_EXPOSURE_MODE + n, id == IDC_LOW ? Q_LEVEL_LOW : Q_LEVEL_HIGH);
    } else if (code == BN_CLICKED && (id == IDC_RISING || id == IDC_FALLING)) {
        m_edge = id == IDC_RISING ? 0 : 1;
        SetControl(Q_GRAB_EXPOSURE_TRIGGER_MODE + n, id == IDC_RISING ? Q_EDGE_RISING : Q_EDGE_FALLING);
    } else if (code == BN_CLICKED && id == IDC_ENABLE) {
        OnEnable();
    } else if (code == BN_CLICKED && id == IDC_ACTIVATE) {
        // The times are read on loss of focus, not on each change, so a half-typed number is not
        // clamped or sent.
        SetControl(Q_GRAB_EXPOSURE + n, Q_ACTIVATE);
    } else if (code == EN_KILLFOCUS && (id == IDC_TIME || id == IDC_DELAY)) {
        OnTimeEdited(id == IDC_DELAY);
    } else {
        return false;
    }
    return true;
}

void CDigPPExposure::OnSource(int index)
{
    const int32_t n = m_timer;
    m_source = index;
    const int32_t value = m_sources[static_cast<size_t>(index)].value;
    SetControl(Q_GRAB_EXPOSURE_SOURCE + n, value);
    UpdateActivateButton();
    // Other sources wait for their signal or the Activate button; the continuous one is started at
    // once, after the source itself has been set.
    if (value != Q_CONTINUOUS) return;
    if (IsBrinto()) SetControl(Q_GRAB_EXPOSURE_MODE + n, Q_START_EXPOSURE);
    else SetControl(Q_GRAB_EXPOSURE + n, Q_ACTIVATE);
}

void CDigPPExposure::OnEnable()
{
    const int32_t n = m_timer;
    if (!IsBrinto() && m_time == 0) {
        // A timer with no length gets 1000 ns, that is 1 microsecond, and the time is sent before
        // the enable.
        m_time = 1000.0;
        SetControl(Q_GRAB_EXPOSURE_TIME + n, m_time);
        m_timeEdit->SetWindowText(QString::fromStdString(DoubleEditText(m_time)));
    }
    SetControl(Q_GRAB_EXPOSURE + n, IsChecked(IDC_ENABLE) ? Q_ENABLE : Q_DISABLE);
    // Asks the digitizer instead of trusting the click, so the box falls back to unchecked if the
    // enable was not taken. Nothing is started in that case, nor when the user has just cleared
    // the box.
    const bool enabled = Inquire(Q_GRAB_EXPOSURE + n) == Q_ENABLE;
    SetChecked(IDC_ENABLE, enabled);
    if (enabled && IsBrinto()) {
        // The timer is armed first and started second.
        SetControl(Q_GRAB_EXPOSURE_MODE + n, Q_ARM_CONTINUOUS);
        SetControl(Q_GRAB_EXPOSURE_MODE + n, Q_START_EXPOSURE);
    } else if (enabled) {
        SetControl(Q_GRAB_EXPOSURE + n, Q_ACTIVATE);
    }
    UpdateActivateButton();
}

// The library rounds times to its exposure clock: its value replaces the typed one.
void CDigPPExposure::OnTimeEdited(bool delay)
{
    const int32_t type = (delay ? Q_GRAB_EXPOSURE_TIME_DELAY : Q_GRAB_EXPOSURE_TIME) + m_timer;
    double& stored = delay ? m_delay : m_time;
    stored = ClampDoubleEdit(delay ? m_delayEdit : m_timeEdit, 0, 1e12);
    SetControl(type, stored);
    // Begins as the typed value, so an inquiry that writes nothing counts as no difference.
    double accepted = stored;
    InquireInto(type, &accepted);
    if (accepted != stored) {
        stored = accepted;
        // Needed although Refresh follows: stored refers to the member itself, so Refresh finds it
        // equal to the digitizer's value and would not redraw. If 1000 is typed and 1040 accepted,
        // this call puts 1040 in the edit.
        UpdateControls();
    }
    Refresh();
}
