/*
 * Shows and sets the input gain and the user bits of a digitizer. The constructors lay out the
 * controls and record each output check box with its bit, then OnInitDialog fills the gain list
 * for the board. Refresh copies digitizer values into the members and from there into the
 * controls, and OnControl sends the user's changes back. The check boxes work from m_bitStates
 * rather than from the digitizer directly, so a bit has to be read before the boxes are updated if
 * they are to show its real state.
 */
#include "knobset/ui/GainPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "dcfedit/controls/ImagingEdit.h"
#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

namespace {

// Indicators of the Fennix and Zelmar pages.
constexpr int32_t IDC_BIT1 = 1034, IDC_BIT2 = 1026, IDC_BIT7 = 1045, IDC_BIT8 = 1144;
// Indicator of bit 0 (Halvik, Brinto).
constexpr int32_t IDC_BIT0 = 1023;

}  // namespace

CDigPPGain::CDigPPGain(GainPageKind kind, int32_t templateId, const QString& caption)
    : CDigPP(templateId, caption), m_kind(kind)
{
}

// A bit that was neither read nor set counts as 0. Using find keeps the lookup from inserting an
// entry.
int32_t CDigPPGain::GetBitState(int32_t bit) const
{
    auto found = m_bitStates.find(bit);
    return found == m_bitStates.end() ? 0 : found->second;
}

// Each page constructor has to call this, because OnInitDialog uses m_gainList without a null
// check.
void CDigPPGain::AddGainList(CPageBuilder& b)
{
    m_gainList = b.Combo(IDC_GAIN_LIST);
}

// Pages that skip this call keep a null m_gainEdit, so they must not call UpdateGainControls,
// which uses it unchecked. The Halvik and Brinto pages set the list directly instead.
void CDigPPGain::AddNumericGain(CPageBuilder& b)
{
    m_gainEdit = b.ImagingEdit(IDC_GAIN_EDIT, 3);
    b.Check(IDC_AUTOMATIC, "Automatic input gain");
}

void CDigPPGain::AddBitBoxes(CPageBuilder& b, std::vector<BitBox> boxes, const QString& title)
{
    b.BeginGroup(title);
    for (const BitBox& box : boxes) b.Check(box.id, QString("Bit %1").arg(box.bit));
    b.EndGroup();
    // This record is what ties a control id to its bit for clicks, enabling and updating; a box
    // missing from it would do nothing when clicked.
    m_bitBoxes.insert(m_bitBoxes.end(), boxes.begin(), boxes.end());
}

bool CDigPPGain::OnInitDialog()
{
    CDigPP::OnInitDialog();
    m_gainList->clear();
    m_gainValues.clear();
    // The steps depend on the board type, which is why the list is filled here and not in the
    // constructor. Row i of the list must match entry i of m_gainValues, so both are cleared and
    // filled together.
    for (const ChoiceEntry& e : GainSteps(m_kind, GetBoardType())) {
        m_gainList->addItem(QString::fromStdString(e.text));
        m_gainValues.push_back(e.value);
    }
    return true;
}

void CDigPPGain::SelectGain(int32_t value)
{
    m_gainList->setCurrentIndex(IndexOf(m_gainValues, value));
}

void CDigPPGain::ShowBit(int32_t indicatorId, int32_t bit)
{
    // Reads the digitizer directly and leaves m_bitStates alone. An id that is not a label on this
    // page is skipped.
    if (auto* label = qobject_cast<QLabel*>(GetDlgItem(indicatorId)))
        label->setText(Inquire(Q_USER_BIT + bit) == 1 ? "ON" : "OFF");
}

void CDigPPGain::ReadBit(int32_t bit)
{
    m_bitStates[bit] = Inquire(Q_USER_BIT + bit);
}

void CDigPPGain::EnableBit(int32_t bit, bool enable)
{
    for (const BitBox& box : m_bitBoxes) {
        if (box.bit == bit) EnableControl(box.id, enable);
    }
}

void CDigPPGain::UpdateBitBoxes()
{
    for (const BitBox& box : m_bitBoxes) SetChecked(box.id, GetBitState(box.bit) == 1);
}

void CDigPPGain::ReadGain()
{
    // In the RGB modes the gain is one of the listed steps, so it goes straight to the list and
    // not into m_numericGain.
    if (!IsNotRgbMode()) {
        SelectGain(Inquire(Q_GRAB_INPUT_GAIN));
        return;
    }
    m_numericGain = Inquire(Q_GRAB_INPUT_GAIN);
    m_automatic = Inquire(Q_GRAB_AUTOMATIC_INPUT_GAIN) == Q_ENABLE;
}

void CDigPPGain::UpdateGainControls()
{
    const bool numeric = IsNotRgbMode();
    m_gainEdit->setVisible(numeric);
    ShowControl(IDC_AUTOMATIC, numeric);
    m_gainList->setVisible(!numeric);
    m_gainEdit->setEnabled(!m_automatic);
    m_gainList->setEnabled(m_kind != GainPageKind::Zelmar || !m_automatic);
    SetChecked(IDC_AUTOMATIC, m_automatic);
    m_gainEdit->SetWindowText(QString::number(m_numericGain));
}

// Returns true for a notification handled here, even when nothing had to be sent, and false for
// the rest.
bool CDigPPGain::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code == CBN_SELCHANGE && control == m_gainList) {
        // An index of -1 means no selection and has no value to send.
        if (m_gainList->currentIndex() != -1) SetControl(Q_GRAB_INPUT_GAIN, ValueAt(m_gainValues, m_gainList->currentIndex()));
        return true;
    }
    if (code == BN_CLICKED && id == IDC_AUTOMATIC) {
        // The new mode is the opposite of the stored one, not read from the check box. The flip
        // has to come before UpdateGainControls, which sets the box and the enabled state from
        // m_automatic.
        SetControl(Q_GRAB_AUTOMATIC_INPUT_GAIN, m_automatic ? Q_DISABLE : Q_ENABLE);
        m_automatic = !m_automatic;
        UpdateGainControls();
        return true;
    }
    if (code == EN_KILLFOCUS && id == IDC_GAIN_EDIT) {
        // On the Fennix page the edit is hidden in the RGB modes, and a late loss of focus must
        // not overwrite the gain chosen in the list.
        if (!TakesNumericGain()) return true;
        const int32_t gain = static_cast<int32_t>(ClampIntEdit(m_gainEdit, 0, 255, nullptr));
        SetControl(Q_GRAB_INPUT_GAIN, gain);
        m_numericGain = gain;
        // Reads the gain back, so the page ends up showing what the digitizer reports.
        Refresh();
        return true;
    }
    for (const BitBox& box : m_bitBoxes) {
        if (code != BN_CLICKED || id != box.id) continue;
        // Toggles the stored state: a stored 1 sends 0, and a stored 0 or an unknown bit sends 1.
        const int32_t state = GetBitState(box.bit) ? 0 : 1;
        m_bitStates[box.bit] = state;
        SetControl(Q_USER_BIT + box.bit, state);
        return true;
    }
    return false;
}

CDigPPControlHal3::CDigPPControlHal3() : CDigPPGain(GainPageKind::Halvik, 247, "Halvik Control")
{
    CPageBuilder b(this);
    b.Text("Input gain:");
    AddGainList(b);
    b.NextRow();
    b.BeginGroup("Input User-bits");
    b.Text("Bit 0:");
    b.Text("OFF", IDC_BIT0);
    b.Text("Bit 1:");
    b.Text("OFF", IDC_BIT1);
    b.EndGroup();
    AddBitBoxes(b, {{1038, 0}, {1015, 1}}, "Output User-bits");
}

// The two indicators show live input bits. The output bits are not read here, so their boxes start
// unchecked and follow the clicks made on this page.
void CDigPPControlHal3::Refresh()
{
    ShowBit(IDC_BIT0, 0);
    ShowBit(IDC_BIT1, 1);
    UpdateBitBoxes();
    SelectGain(Inquire(Q_GRAB_INPUT_GAIN));
}

CDigPPControlFen3::CDigPPControlFen3() : CDigPPControlFen3(GainPageKind::Fennix) {}

CDigPPControlFen3::CDigPPControlFen3(GainPageKind kind) : CDigPPGain(kind, 250, "Gain - User-bits")
{
    CPageBuilder b(this);
    b.Text("Input gain:");
    AddGainList(b);
    AddNumericGain(b);
    b.NextRow();
    b.BeginGroup("Input User-bits");
    const std::pair<int32_t, const char*> indicators[] = {
        {IDC_BIT1, "Bit 1:"}, {IDC_BIT2, "Bit 2:"}, {IDC_BIT7, "Bit 7:"}, {IDC_BIT8, "Bit 8:"}};
    for (auto [id, text] : indicators) {
        b.Text(text);
        b.Text("-", id);
        b.NextRow();
    }
    b.EndGroup();
    AddBitBoxes(b, {{1017, 3}, {1019, 4}, {1021, 5}, {1050, 6}, {1022, 9}, {1170, 10}}, "Output User-bits");
    // Output boxes start disabled; the Fennix Refresh enables those that the system and board
    // provide.
    for (const BitBox& box : m_bitBoxes) EnableControl(box.id, false);
}

void CDigPPControlFen3::Refresh()
{
    ShowBit(IDC_BIT1, 1);
    ShowBit(IDC_BIT2, 2);
    const int32_t systemType = GetSystemType();
    const int32_t boardType = GetBoardType();
    // Collects the output bits this hardware has. System 30 with board 281 gives 3, 4, 9, 10, 5,
    // 6; system 18 with a board other than 276 gives just 3 and 4; other systems give none.
    std::vector<int32_t> bits;
    if (systemType == 18 || systemType == 30) bits = {3, 4};
    if (systemType == 30) bits.insert(bits.end(), {9, 10});
    const bool digitalModule = (systemType == 18 && boardType == 276) || (systemType == 30 && boardType == 281);
    if (digitalModule) bits.insert(bits.end(), {5, 6});
    for (int32_t bit : bits) {
        EnableBit(bit, true);
        ReadBit(bit);
    }
    // Without the digital module these two indicators keep the dash set by the constructor.
    if (digitalModule) {
        ShowBit(IDC_BIT7, 7);
        ShowBit(IDC_BIT8, 8);
    }
    // The reads come first, because the two update calls display only what the members hold.
    ReadGain();
    UpdateBitBoxes();
    UpdateGainControls();
}

void CDigPPControlZelmar3::Refresh()
{
    ShowBit(IDC_BIT1, 1);
    ShowBit(IDC_BIT2, 2);
    ReadBit(3);
    ReadBit(4);
    const bool digitalModule = HasDigitalModule();
    // Enabled or disabled on each refresh, so the boxes follow a change of digitizer in both
    // directions.
    EnableBit(5, digitalModule);
    EnableBit(6, digitalModule);
    if (digitalModule) {
        ReadBit(5);
        ReadBit(6);
        ShowBit(IDC_BIT7, 7);
        ShowBit(IDC_BIT8, 8);
    } else {
        for (int32_t id : {IDC_BIT7, IDC_BIT8}) {
            if (auto* label = qobject_cast<QLabel*>(GetDlgItem(id))) label->setText("N/A");
        }
    }
    ReadGain();
    UpdateBitBoxes();
    UpdateGainControls();
}

CDigPPControlBri3::CDigPPControlBri3() : CDigPPGain(GainPageKind::Brinto, 245, "Brinto Control")
{
    CPageBuilder b(this);
    b.Text("Input gain:");
    AddGainList(b);
    b.NextRow();
    b.Text("Bit 0:");
    b.Text("OFF", IDC_BIT0);
    b.NextRow();
    AddBitBoxes(b, {{1015, 1}, {1011, 2}, {1017, 3}, {1019, 4}, {1021, 5}}, "User bits:");
}

bool CDigPPControlBri3::OnInitDialog()
{
    CDigPPGain::OnInitDialog();
    // The boxes for bits 3 to 5 are enabled by the same test that lets Refresh read them, so where
    // they are disabled their bits are not queried either.
    for (int32_t bit : {3, 4, 5}) EnableBit(bit, IsNotBoardType20());
    return true;
}

void CDigPPControlBri3::Refresh()
{
    ShowBit(IDC_BIT0, 0);
    ReadBit(1);
    ReadBit(2);
    if (IsNotBoardType20()) {
        for (int32_t bit : {3, 4, 5}) ReadBit(bit);
    }
    UpdateBitBoxes();
    SelectGain(Inquire(Q_GRAB_INPUT_GAIN));
}
