/*
 * Lets the user set how a grab scales, which field it starts on, how it runs and how many fields
 * it takes. OnInitDialog fills both scale lists, Refresh reads the digitizer into the stored
 * indexes and redraws on a difference, and OnControl stores a choice before passing it to
 * SetControl. A list index is also a position in m_factors, which both axes share. The derived
 * pages change the flow through small hooks: a different field limit, a fixed scale in RGB mode,
 * or an axis lock decided just before a scale choice is handled.
 */
#include "knobset/ui/ControlPages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

CDigPPControl::CDigPPControl() : CDigPP(234, "Control")
{
    CPageBuilder b(this);
    b.BeginGroup("Scaling:");
    b.Text("X:");
    m_xList = b.Combo(IDC_SCALE_X);
    b.Text("Y:");
    m_yList = b.Combo(IDC_SCALE_Y);
    b.EndGroup();
    b.NextRow();
    b.BeginGroup("Start mode:");
    b.Radio(IDC_START_ODD, "Odd");
    b.Radio(IDC_START_EVEN, "Even");
    b.Radio(IDC_START_NEXT, "Next field");
    b.EndGroup();
    b.BeginGroup("Grab mode:");
    b.Radio(IDC_SYNCHRONOUS, "Synchronous");
    b.Radio(IDC_ASYNCHRONOUS, "Asynchronous");
    b.EndGroup();
    b.NextRow();
    b.Text("Number of field:");
    m_fieldEdit = b.Edit(IDC_FIELD_COUNT);
    m_fieldSpin = b.UpDown(IDC_FIELD_SPIN);
}

bool CDigPPControl::OnInitDialog()
{
    CDigPP::OnInitDialog();
    // The range and the two-character edit match the limit of 32 in ReadFieldCount. A page with a
    // lower limit, such as the Fennix one with 2, relies on ReadFieldCountWithin to hold the
    // number.
    m_fieldSpin->SetRange(1, 32);
    m_fieldSpin->SetBuddy(m_fieldEdit);
    m_fieldEdit->setMaxLength(2);
    FillXScaleList();
    FillYScaleList();
    return true;
}

// Runs once for X and once for Y, and each run rebuilds the shared m_factors. An override must
// therefore give both lists the same entries in the same order, or ScaleAt would return the wrong
// factor for the list filled first.
void CDigPPControl::FillScaleList(QComboBox* list)
{
    list->clear();
    m_factors.clear();
    for (const ScaleEntry& entry : ScaleChoices()) {
        list->addItem(QString::fromStdString(entry.text));
        m_factors.push_back(entry.factor);
    }
}

bool CDigPPControl::IsFillChoice(int index) const
{
    return index >= 0 && (ScaleAt(index) == Q_FILL_DISPLAY || ScaleAt(index) == Q_FILL_DESTINATION);
}

void CDigPPControl::Refresh()
{
    // Starts from the stored choice, so an answer outside the known modes leaves the radio buttons
    // as they are.
    int startMode = m_startMode;
    switch (Inquire(Q_GRAB_START_MODE)) {
    case Q_FIELD_START: startMode = 2; break;
    case Q_FIELD_START_ODD: startMode = 0; break;
    case Q_FIELD_START_EVEN: startMode = 1; break;
    default: break;
    }
    const uint32_t fieldCount = static_cast<uint32_t>(Inquire(Q_GRAB_FIELD_NUM));
    // A chosen fill entry stays selected whatever factor the digitizer reports; looking that
    // factor up would move the list to another entry or to none.
    const int xIndex = IsFillChoice(m_xIndex) ? m_xIndex : IndexOfScale(InquireDouble(Q_GRAB_SCALE_X));
    int yIndex = xIndex;
    if (m_axisLock) SetControl(Q_GRAB_SCALE_Y, ScaleAt(yIndex));
    else yIndex = IsFillChoice(m_yIndex) ? m_yIndex : IndexOfScale(InquireDouble(Q_GRAB_SCALE_Y));
    int grabMode = m_grabMode;
    switch (Inquire(Q_GRAB_MODE)) {
    case Q_SYNCHRONOUS: grabMode = 0; break;
    case Q_ASYNCHRONOUS: grabMode = 1; break;
    default: break;
    }
    if (startMode != m_startMode || fieldCount != m_fieldCount || xIndex != m_xIndex || yIndex != m_yIndex ||
        grabMode != m_grabMode) {
        m_startMode = startMode;
        m_fieldCount = fieldCount;
        m_xIndex = xIndex;
        m_yIndex = yIndex;
        m_grabMode = grabMode;
        UpdateControls();
    }
    m_fieldEdit->setEnabled(Inquire(Q_SCAN_MODE) == 0);
}

void CDigPPControl::UpdateControls()
{
    CheckRadio({IDC_START_ODD, IDC_START_EVEN, IDC_START_NEXT}, m_startMode);
    CheckRadio({IDC_SYNCHRONOUS, IDC_ASYNCHRONOUS}, m_grabMode);
    m_xList->setCurrentIndex(m_xIndex);
    m_yList->setCurrentIndex(m_yIndex);
    SetEditText(m_fieldEdit, QString::number(m_fieldCount));
}

// The radio buttons are handled from a table: a click on IDC_START_EVEN stores 1 in m_startMode
// and sends Q_FIELD_START_EVEN as Q_GRAB_START_MODE. Returning false leaves the notification
// unhandled.
bool CDigPPControl::OnControl(int32_t id, uint32_t code, QWidget*)
{
    struct Choice {
        int32_t id;
        int* index;
        int value;
        int32_t type;
        double setting;
    };
    const Choice choices[] = {
        {IDC_START_ODD, &m_startMode, 0, Q_GRAB_START_MODE, Q_FIELD_START_ODD},
        {IDC_START_EVEN, &m_startMode, 1, Q_GRAB_START_MODE, Q_FIELD_START_EVEN},
        {IDC_START_NEXT, &m_startMode, 2, Q_GRAB_START_MODE, Q_FIELD_START},
        {IDC_SYNCHRONOUS, &m_grabMode, 0, Q_GRAB_MODE, Q_SYNCHRONOUS},
        {IDC_ASYNCHRONOUS, &m_grabMode, 1, Q_GRAB_MODE, Q_ASYNCHRONOUS},
    };
    for (const Choice& c : choices) {
        if (code != BN_CLICKED || id != c.id) continue;
        *c.index = c.value;
        SetControl(c.type, c.setting);
        return true;
    }
    if (code == CBN_SELCHANGE && (id == IDC_SCALE_X || id == IDC_SCALE_Y)) {
        // Has to come first, as it may change the axis lock that OnScaleChosen reads.
        BeforeScaleChoice();
        OnScaleChosen(id == IDC_SCALE_X);
        return true;
    }
    if (code == EN_CHANGE && id == IDC_FIELD_COUNT) {
        ReadFieldCount();
        return true;
    }
    return false;
}

void CDigPPControl::OnScaleChosen(bool x)
{
    QComboBox* list = x ? m_xList : m_yList;
    QComboBox* other = x ? m_yList : m_xList;
    int& index = x ? m_xIndex : m_yIndex;
    int& otherIndex = x ? m_yIndex : m_xIndex;
    const int chosen = list->currentIndex();
    if (chosen == index) return;
    index = chosen;
    if (chosen == -1) return;
    const double factor = ScaleAt(chosen);
    if (!m_axisLock) {
        SetControl(x ? Q_GRAB_SCALE_X : Q_GRAB_SCALE_Y, factor);
        return;
    }
    // With the axes locked, one Q_GRAB_SCALE covers both. The other index is stored before its
    // list is moved, so a notification from that list would end at the comparison with the stored
    // index above.
    SetControl(Q_GRAB_SCALE, factor);
    otherIndex = chosen;
    other->setCurrentIndex(chosen);
}

void CDigPPControl::ReadFieldCount()
{
    ReadFieldCountWithin(32, false);
}

void CDigPPControl::ReadFieldCountWithin(uint32_t maximum, bool zeroKeeps)
{
    const uint32_t count = ClampIntEdit(m_fieldEdit, 1, maximum, nullptr);
    // ClampIntEdit gives 0 when it read nothing; with zeroKeeps that 0 neither replaces the stored
    // count nor reaches the digitizer.
    if (zeroKeeps && count == 0) return;
    const uint32_t previous = m_fieldCount;
    m_fieldCount = count;
    if (count != previous) SetControl(Q_GRAB_FIELD_NUM, count);
}

bool CDigPPControlTar::OnInitDialog()
{
    CDigPPControl::OnInitDialog();
    EnableControl(IDC_START_NEXT, false);
    return true;
}

void CDigPPControlTar::Refresh()
{
    // The base refresh goes first because its UpdateControls may select the stored scales; in RGB
    // mode the entry for 1.0 is then laid over them.
    CDigPPControl::Refresh();
    const bool rgb = Inquire(Q_COLOR_MODE) == Q_RGB;
    if (rgb) {
        m_xList->setCurrentIndex(IndexOfScale(1.0));
        m_yList->setCurrentIndex(IndexOfScale(1.0));
    }
    m_xList->setEnabled(!rgb);
    m_yList->setEnabled(!rgb);
}

// The board scales one axis alone only by these pairs.
void CDigPPControlBri::BeforeScaleChoice()
{
    // The lists already show the new choice here, while m_xIndex and m_yIndex still hold the old
    // one. X 0.5 with Y 1.0 releases the lock, so just the chosen axis is sent; X 1.0 with Y 0.5
    // does so only when Q_SCAN_MODE is 0. A pair such as 0.25 and 1.0 sets the lock, and the other
    // axis follows the choice.
    const double x = ScaleAt(m_xList->currentIndex());
    const double y = ScaleAt(m_yList->currentIndex());
    const bool apart = (x == 0.5 && y == 1.0) || (x == 1.0 && y == 0.5 && Inquire(Q_SCAN_MODE) == 0);
    SetAxisLock(!apart);
}
