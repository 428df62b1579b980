/*
 * Implements two small option pages, one with radio pairs and one with check boxes. Refresh
 * carries the digitizer's state through Inquire into the members and the controls; OnControl
 * carries a click the other way, through SetControl to the digitizer and into the member.
 */
#include "knobset/ui/OptionPages.h"

#include <QGroupBox>

#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

CDigPPGrabDirection::CDigPPGrabDirection(int32_t templateId, int32_t xGroupId, int32_t yGroupId)
    : CDigPP(templateId, "Grab Direction"), m_xGroupId(xGroupId)
{
    CPageBuilder b(this);
    b.BeginGroup("Grab Direction X", xGroupId);
    b.Radio(IDC_X_FORWARD, "Forward");
    b.Radio(IDC_X_REVERSE, "Reverse");
    b.EndGroup();
    b.BeginGroup("Grab Direction Y", yGroupId);
    b.Radio(IDC_Y_FORWARD, "Forward");
    b.Radio(IDC_Y_REVERSE, "Reverse");
    b.EndGroup();
}

void CDigPPGrabDirection::Refresh()
{
    // Without an X direction the inquiry is skipped and m_xIndex keeps its value, 0 at the start,
    // so the disabled pair shows Forward.
    if (HasDirectionX()) {
        m_xIndex = Inquire(Q_GRAB_DIRECTION_X) == Q_FORWARD ? 0 : 1;
    } else {
        for (int32_t id : {m_xGroupId, IDC_X_FORWARD, IDC_X_REVERSE}) EnableControl(id, false);
    }
    m_yIndex = Inquire(Q_GRAB_DIRECTION_Y) == Q_FORWARD ? 0 : 1;
    CheckRadio({IDC_X_FORWARD, IDC_X_REVERSE}, m_xIndex);
    CheckRadio({IDC_Y_FORWARD, IDC_Y_REVERSE}, m_yIndex);
}

bool CDigPPGrabDirection::OnControl(int32_t id, uint32_t code, QWidget*)
{
    if (code != BN_CLICKED) return false;
    // The two tests split the id into axis and direction: IDC_Y_REVERSE gives x false and reverse
    // true, so m_yIndex becomes 1 and Q_GRAB_DIRECTION_Y is set to Q_REVERSE.
    const bool x = id == IDC_X_FORWARD || id == IDC_X_REVERSE;
    const bool reverse = id == IDC_X_REVERSE || id == IDC_Y_REVERSE;
    if (!x && id != IDC_Y_FORWARD && id != IDC_Y_REVERSE) return false;
    (x ? m_xIndex : m_yIndex) = reverse ? 1 : 0;
    SetControl(x ? Q_GRAB_DIRECTION_X : Q_GRAB_DIRECTION_Y, reverse ? Q_REVERSE : Q_FORWARD);
    return true;
}

CDigPPControlTar1::CDigPPControlTar1() : CDigPP(238, "Tarsel Control")
{
    CPageBuilder b(this);
    b.Check(IDC_VCR, "VCR signal");
    b.NextRow();
    b.Check(IDC_TRIGGER_MODE, "Trigger mode");
    b.NextRow();
    b.Check(IDC_CHROMINANCE, "External chrominance");
}

// The one table that Refresh and OnControl both walk. Its state pointers lead into this page's own
// members, so a write through them changes the page.
std::vector<CDigPPControlTar1::Option> CDigPPControlTar1::Options()
{
    return {{IDC_CHROMINANCE, Q_EXTERNAL_CHROMINANCE, &m_chrominance},
            {IDC_TRIGGER_MODE, Q_GRAB_TRIGGER_MODE, &m_triggerMode},
            {IDC_VCR, Q_VCR_INPUT_TYPE, &m_vcr}};
}

void CDigPPControlTar1::Refresh()
{
    bool changed = false;
    std::vector<Option> options = Options();
    std::vector<bool> states;
    for (const Option& o : options) {
        states.push_back(Inquire(o.type) == Q_ENABLE);
        changed = changed || states.back() != *o.state;
    }
    // New check boxes start unchecked and the members start false, so skipping the write when
    // nothing differs still leaves boxes and members in step.
    if (changed) {
        for (size_t i = 0; i < options.size(); ++i) {
            *options[i].state = states[i];
            SetChecked(options[i].id, states[i]);
        }
    }
    EnableControl(IDC_CHROMINANCE, false);
    ShowControl(IDC_CHROMINANCE, false);
    const int32_t boardType = GetBoardType();
    ShowControl(IDC_TRIGGER_MODE, boardType == 22 || boardType == 25);
    const int32_t colorMode = Inquire(Q_COLOR_MODE);
    // A negative mode leaves both boxes enabled or disabled as they were, as does a mode that
    // neither branch below names.
    if (colorMode < 0) return;
    if (colorMode == Q_MONOCHROME || colorMode == Q_COMPOSITE || colorMode == Q_EXTERNAL_CHROMINANCE) {
        EnableControl(IDC_TRIGGER_MODE, false);
        EnableControl(IDC_VCR, true);
    } else if (colorMode == Q_RGB) {
        EnableControl(IDC_TRIGGER_MODE, true);
        EnableControl(IDC_VCR, false);
    }
}

bool CDigPPControlTar1::OnControl(int32_t id, uint32_t code, QWidget*)
{
    if (code != BN_CLICKED) return false;
    for (const Option& o : Options()) {
        if (o.id != id) continue;
        // The new value is the opposite of the member, not of the check box, so it depends on
        // Refresh having kept the two equal.
        SetControl(o.type, *o.state ? Q_DISABLE : Q_ENABLE);
        *o.state = !*o.state;
        return true;
    }
    return false;
}
