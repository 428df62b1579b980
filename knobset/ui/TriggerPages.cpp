/*
 * Lets the user choose how a grab is triggered and keeps the page in step with the digitizer. The
 * constructor builds the controls from a Layout, and OnInitDialog fills the lists, each with a
 * vector of library values in the same order. User input goes through OnControl to SetControl,
 * while Refresh reads the digitizer back. Both paths reach UpdateSoftwareState, which decides from
 * the source row whether the trigger state can be chosen at all.
 */
#include "knobset/ui/TriggerPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

namespace {

// The result is a position in the button list of UpdateControls. An answer that is none of the
// three gives keep: with keep 2, Default stays selected.
int StateIndexOf(int32_t trigger, int keep)
{
    switch (trigger) {
    case Q_ENABLE: return 1;
    case Q_DISABLE: return 0;
    case Q_DEFAULT: return 2;
    default: return keep;
    }
}

}  // namespace

// The three flags are timeout, triggerButton and bypassState: no time-out edit, but the trigger
// button and a bypass box that follows the digitizer.
CDigPPControlBri2::CDigPPControlBri2() : CDigPPControlBri2({TriggerPageKind::Brinto, 243, false, true, true}) {}

CDigPPControlBri2::CDigPPControlBri2(const Layout& layout) : CDigPP(layout.templateId, "Trigger"), m_layout(layout)
{
    CPageBuilder b(this);
    b.Text("Source:");
    m_sourceList = b.Combo(IDC_SOURCE);
    b.NextRow();
    b.Text("Mode:");
    m_modeList = b.Combo(IDC_MODE);
    b.NextRow();
    b.Text("Time out:");
    m_timeoutEdit = b.Edit(IDC_TIMEOUT);
    b.Text("ms");
    b.NextRow();
    b.BeginGroup("State:");
    b.Radio(IDC_DISABLE, "Disable");
    b.Radio(IDC_ENABLE, "Enable");
    // Hidden, but needed so that state 2 has a button in CheckRadio's list.
    b.Radio(IDC_STATE_DEFAULT, "Default")->hide();
    b.EndGroup();
    b.Check(IDC_DEFAULT_BOX, "Default");
    if (layout.triggerButton) {
        b.NextRow();
        b.Button(IDC_TRIGGER, "&Trigger");
        b.Check(IDC_BYPASS, "Bypass exposure");
    }
    if (!layout.timeout) m_timeoutEdit->hide();
}

bool CDigPPControlBri2::OnInitDialog()
{
    CDigPP::OnInitDialog();
    FillSourceList();
    FillModeList();
    SetChecked(IDC_DEFAULT_BOX, true);
    return true;
}

void CDigPPControlBri2::SetEntries(QComboBox* list, std::vector<int32_t>& values, const ChoiceList& entries)
{
    list->clear();
    values.clear();
    for (const ChoiceEntry& e : entries) {
        list->addItem(QString::fromStdString(e.text));
        values.push_back(e.value);
    }
}

void CDigPPControlBri2::SelectValue(QComboBox* list, const std::vector<int32_t>& values, int32_t value)
{
    const int index = IndexOf(values, value);
    if (list->currentIndex() != index) list->setCurrentIndex(index);
}

void CDigPPControlBri2::FillModeList()
{
    SetEntries(m_modeList, m_modeValues, TriggerModes(m_layout.kind));
}

void CDigPPControlBri2::FillSourceList()
{
    SetEntries(m_sourceList, m_sourceValues, TriggerSources(m_layout.kind, GetBoardType()));
}

void CDigPPControlBri2::UpdateControls()
{
    CheckRadio({IDC_DISABLE, IDC_ENABLE, IDC_STATE_DEFAULT}, m_state);
}

void CDigPPControlBri2::ReadState(int keep)
{
    m_state = StateIndexOf(Inquire(Q_GRAB_TRIGGER), keep);
}

void CDigPPControlBri2::RefreshState()
{
    const int state = StateIndexOf(Inquire(Q_GRAB_TRIGGER), 0);
    if (state == m_state) return;
    m_state = state;
    UpdateControls();
}

void CDigPPControlBri2::Refresh()
{
    RefreshState();
    SelectValue(m_sourceList, m_sourceValues, Inquire(Q_GRAB_TRIGGER_SOURCE));
    // The order matters: UpdateSoftwareState reads the row just selected, and the Enable it forces
    // for a software source must win over the state read by RefreshState.
    UpdateSoftwareState();
    SelectValue(m_modeList, m_modeValues, Inquire(Q_GRAB_TRIGGER_MODE));
    if (!m_layout.bypassState) return;
    const int32_t bypass = Inquire(Q_GRAB_EXPOSURE_BYPASS);
    if (bypass == Q_ENABLE || bypass == Q_DISABLE) SetChecked(IDC_BYPASS, bypass == Q_ENABLE);
}

bool CDigPPControlBri2::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code == BN_CLICKED && (id == IDC_DISABLE || id == IDC_ENABLE || id == IDC_STATE_DEFAULT)) {
        m_state = id == IDC_DISABLE ? 0 : id == IDC_ENABLE ? 1 : 2;
        SetControl(Q_GRAB_TRIGGER, id == IDC_DISABLE ? Q_DISABLE : id == IDC_ENABLE ? Q_ENABLE : Q_DEFAULT);
        // The digitizer's answer wins over the click: if Enable is asked for and Q_DISABLE comes
        // back, m_state returns to 0 and Disable is checked.
        ReadState(m_state);
        UpdateControls();
    } else if (code == BN_CLICKED && id == IDC_TRIGGER) {
        m_state = 1;
        SetControl(Q_GRAB_TRIGGER, Q_ACTIVATE);
    } else if (code == BN_CLICKED && id == IDC_BYPASS) {
        SetControl(Q_GRAB_EXPOSURE_BYPASS, IsChecked(IDC_BYPASS) ? Q_ENABLE : Q_DISABLE);
        Refresh();
    } else if (code == BN_CLICKED && id == IDC_DEFAULT_BOX) {
        OnDefaultBox();
    } else if (code == CBN_SELCHANGE && control == m_modeList) {
        SetControl(Q_GRAB_TRIGGER_MODE, ValueAt(m_modeValues, m_modeList->currentIndex()));
    } else if (code == CBN_SELCHANGE && control == m_sourceList) {
        ApplySource();
    } else if (code == EN_CHANGE && id == IDC_TIMEOUT) {
        // m_timeout starts at 0, below the lowest entry of 1, so even a first value of 1 counts as
        // a change.
        const uint32_t timeout = ClampIntEdit(m_timeoutEdit, 1, 4294967294u, &m_timeout);
        if (timeout != m_timeout) {
            m_timeout = timeout;
            SetControl(Q_GRAB_TIMEOUT, timeout);
        }
    } else {
        return false;
    }
    return true;
}

void CDigPPControlBri2::ApplySource()
{
    const int index = m_sourceList->currentIndex();
    if (index != -1) {
        SetControl(Q_GRAB_TRIGGER_SOURCE, ValueAt(m_sourceValues, index));
        UpdateSoftwareState();
    }
    Refresh();
}

// "Default" hands the trigger state to the DCF; the state buttons show what
// the DCF gives.
void CDigPPControlBri2::OnDefaultBox()
{
    const bool useDefault = IsChecked(IDC_DEFAULT_BOX);
    if (useDefault) {
        SetControl(Q_GRAB_TRIGGER, Q_DEFAULT);
        const int32_t trigger = Inquire(Q_GRAB_TRIGGER);
        if (trigger == Q_ENABLE || trigger == Q_DISABLE) m_state = trigger == Q_ENABLE ? 1 : 0;
        UpdateControls();
    }
    // Clearing the box sends nothing; it only frees the two buttons, and the state stays until one
    // of them is clicked.
    EnableControl(IDC_DISABLE, !useDefault);
    EnableControl(IDC_ENABLE, !useDefault);
}

// A software source needs the trigger enabled and offers "&Trigger".
void CDigPPControlBri2::UpdateSoftwareState()
{
    const int index = m_sourceList->currentIndex();
    if (index == -1) return;
    // The row, not the value, marks the software source, so TriggerSources has to keep it second
    // for each page kind and board.
    const bool software = index == 1;
    EnableControl(IDC_TRIGGER, software);
    if (!software) {
        EnableControl(IDC_DEFAULT_BOX, true);
        // The software branch leaves the box checked, so going from row 1 to row 0 sets Q_DEFAULT
        // again.
        OnDefaultBox();
        return;
    }
    m_state = 1;
    SetControl(Q_GRAB_TRIGGER, Q_ENABLE);
    UpdateControls();
    // OnDefaultBox is not called here, as its Q_DEFAULT would replace the Q_ENABLE just set.
    SetChecked(IDC_DEFAULT_BOX, true);
    EnableControl(IDC_DEFAULT_BOX, false);
    EnableControl(IDC_DISABLE, false);
    EnableControl(IDC_ENABLE, false);
}

bool CDigPPControlFen2::OnInitDialog()
{
    CDigPPControlBri2::OnInitDialog();
    // This layout has bypassState false, so Refresh does not touch the box: on board type 24 it
    // stays checked and the user cannot change it.
    EnableControl(IDC_BYPASS, false);
    if (GetBoardType() == 24) SetChecked(IDC_BYPASS, true);
    return true;
}

bool CDigPPControlDravioTrigger::OnInitDialog()
{
    CDigPPControlBri2::OnInitDialog();
    EnableControl(IDC_BYPASS, false);
    return true;
}
