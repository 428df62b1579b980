/*
 * Connects the input and sync channel controls of the digitizer sheet to the digitizer. The base
 * page creates the controls in its constructor and fills the lists in OnInitDialog; after that,
 * data flows two ways. Refresh asks the digitizer with Inquire and moves the controls to match,
 * while OnControl turns a user's choice into SetChannel. Each list has a parallel vector of
 * channel values, so the two must be refilled together for an index to fit both. The
 * board-specific pages mostly swap the lists and adjust how a channel value maps to an entry.
 */
#include "knobset/ui/ChannelPages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "knobset/KnobsetMessages.h"
#include "knobset/ui/Knobset.h"
#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

namespace {

constexpr int32_t IDC_INPUT = 1079;
constexpr int32_t IDC_INPUT_OTHER = 1004;  // the input list of dialogs 241 and 248
constexpr int32_t IDC_SYNC = 1093;
constexpr int32_t IDC_SYNC_LABEL = 1058;
constexpr int32_t IDC_CABLE = 1083;
constexpr int32_t IDC_REGULAR = 1086;
constexpr int32_t IDC_TV_CHANNEL = 1138;
constexpr int32_t IDC_TV_SPIN = 1097;
constexpr int32_t IDC_SIGNAL_LABEL = 1100;
constexpr int32_t IDC_TV_LABEL = 1103;
constexpr int32_t kTunerControls[] = {IDC_CABLE, IDC_REGULAR, IDC_TV_CHANNEL, IDC_TV_SPIN, IDC_SIGNAL_LABEL, IDC_TV_LABEL};

// The check boxes of the Halvik page and the channels they stand for.
struct ChannelBox {
    int32_t id;
    int32_t channel;
    const char* text;
};
// The first row is also the fallback when no box is checked. The channel values must be separate
// bits, because OnControl combines them with OR.
constexpr ChannelBox kHalvikBoxes[] = {
    {1054, Q_CH0, "0 (Red)"}, {1057, Q_CH1, "1 (Green)"}, {1143, Q_CH2, "2 (Blue)"}, {1150, Q_CH3, "3 (Alpha)"}};

bool IsRgbMode(int32_t colorMode)
{
    return colorMode == Q_RGB || colorMode == Q_MONO8_VIA_RGB;
}

}  // namespace

CDigPPChannel::CDigPPChannel() : CDigPPChannel(Layout::Standard) {}

CDigPPChannel::CDigPPChannel(Layout layout)
    : CDigPP(layout == Layout::Standard ? 236 : layout == Layout::Tarsel ? 241 : 248, "Channel")
{
    CPageBuilder b(this);
    if (layout == Layout::Halvik) {
        b.BeginGroup("Input Channel(s):");
        for (const ChannelBox& box : kHalvikBoxes) b.Check(box.id, box.text);
        b.EndGroup();
        b.NextRow();
    } else {
        b.Text("Input Channel:");
    }
    m_inputList = b.Combo(layout == Layout::Standard ? IDC_INPUT : IDC_INPUT_OTHER);
    b.NextRow();
    // Only the other two layouts keep a pointer to this label, which is why the code tests
    // m_syncLabel before using it.
    if (layout == Layout::Tarsel) b.Text("Sync Channel:");
    else m_syncLabel = b.Text("Sync Channel:", IDC_SYNC_LABEL);
    m_syncList = b.Combo(IDC_SYNC);
    if (layout == Layout::Tarsel) {
        b.NextRow();
        b.Text("Signal Input:", IDC_SIGNAL_LABEL);
        b.Radio(IDC_CABLE, "Cable TV");
        b.Radio(IDC_REGULAR, "Regular");
        b.NextRow();
        b.Text("TV channel :", IDC_TV_LABEL);
        b.Edit(IDC_TV_CHANNEL);
        b.UpDown(IDC_TV_SPIN);
        for (int32_t id : kTunerControls) EnableControl(id, false);
    }
    if (layout == Layout::Halvik) {
        // The boxes replace the list on this layout, but it must still exist since the shared code
        // fills it and sets its index.
        m_inputList->hide();
        m_inputList->setEnabled(false);
    }
    if (m_syncLabel) m_syncLabel->setEnabled(false);
    m_syncList->setEnabled(false);
}

bool CDigPPChannel::OnInitDialog()
{
    CDigPP::OnInitDialog();
    // The lists are filled before the selection is made, because an index means nothing until they
    // have entries.
    FillInputList();
    FillSyncList();
    const int32_t channel = Inquire(Q_CHANNEL);
    m_inputList->setCurrentIndex(InputIndexOf(channel));
    m_syncList->setCurrentIndex(SyncIndexOf(channel));
    m_syncList->setEnabled(false);
    return true;
}

void CDigPPChannel::SetInputEntries(const ChoiceList& entries)
{
    // QComboBox makes the first item added to an empty list current, so after a refill index 0 is
    // selected until the caller sets the right one.
    m_inputList->clear();
    m_inputValues.clear();
    for (const ChoiceEntry& e : entries) {
        m_inputList->addItem(QString::fromStdString(e.text));
        m_inputValues.push_back(e.value);
    }
}

void CDigPPChannel::SetSyncEntries(const ChoiceList& entries)
{
    m_syncList->clear();
    m_syncValues.clear();
    for (const ChoiceEntry& e : entries) {
        m_syncList->addItem(QString::fromStdString(e.text));
        m_syncValues.push_back(e.value);
    }
}

void CDigPPChannel::FillInputList()
{
    SetInputEntries(BaseInputChannels());
}

void CDigPPChannel::FillSyncList()
{
    SetSyncEntries(BaseSyncChannels());
}

void CDigPPChannel::Select(QComboBox* list, int index)
{
    if (list->currentIndex() != index) list->setCurrentIndex(index);
}

void CDigPPChannel::EnableSync(bool enable)
{
    if (m_syncLabel) m_syncLabel->setEnabled(enable);
    m_syncList->setEnabled(enable);
}

void CDigPPChannel::Refresh()
{
    Select(m_inputList, InputIndexOf(Inquire(Q_CHANNEL)));
}

bool CDigPPChannel::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code != CBN_SELCHANGE) return false;
    if (control == m_inputList) {
        OnInputChosen(m_inputList->currentIndex());
        return true;
    }
    if (control == m_syncList) {
        const int index = m_syncList->currentIndex();
        // Q_SYNC marks the value as the sync channel; without it the same number would set the
        // input.
        if (index != -1) SetChannel(SyncValueAt(index) | Q_SYNC);
        return true;
    }
    return false;
}

void CDigPPChannel::OnInputChosen(int index)
{
    if (index != -1) SetChannel(InputValueAt(index));
}

int32_t CDigPPChannelNumbered::ChannelCount() const
{
    return Inquire(Q_CHANNEL_NUM);
}

void CDigPPChannelNumbered::Refresh()
{
    const int32_t colorMode = Inquire(Q_COLOR_MODE);
    // The entries depend on the colour mode, so they are rebuilt when it changes, and before the
    // index is looked up in them.
    if (colorMode != m_colorMode) {
        m_colorMode = colorMode;
        FillInputList();
    }
    const int index = InputIndexOf(Inquire(Q_CHANNEL));
    // In Q_RGB a channel that matches no entry is shown as the first one; in other modes -1 leaves
    // the list without a selection.
    Select(m_inputList, index == -1 && colorMode == Q_RGB ? 0 : index);
    const bool sync = IsRgbMode(colorMode);
    EnableSync(sync);
    if (sync) Select(m_syncList, SyncIndexOf(Inquire(Q_CHANNEL + Q_SYNC)));
}

void CDigPPChannelFen::FillInputList()
{
    SetInputEntries(FennixInputChannels(Inquire(Q_COLOR_MODE), GetBoardType(), ChannelCount()));
}

void CDigPPChannelFen::FillSyncList()
{
    SetSyncEntries(FennixSyncChannels(GetBoardType()));
}

void CDigPPChannelDravio::FillInputList()
{
    // Uses the remembered mode, not a new inquiry, so Refresh has to store m_colorMode before it
    // calls this.
    SetInputEntries(DravioInputChannels(m_colorMode, GetBoardType(), ChannelCount()));
}

void CDigPPChannelDravio::Refresh()
{
    const int32_t colorMode = Inquire(Q_COLOR_MODE);
    if (colorMode != m_colorMode) {
        m_colorMode = colorMode;
        FillInputList();
    }
    CDigPPChannel::Refresh();
}

void CDigPPChannelZelmar::FillInputList()
{
    SetInputEntries(ZelmarInputChannels(Inquire(Q_COLOR_MODE), GetBoardType(), ChannelCount()));
}

void CDigPPChannelZelmar::FillSyncList()
{
    SetSyncEntries(ZelmarSyncChannels(Inquire(Q_COLOR_MODE), Inquire(Q_CHANNEL)));
}

CDigPPChannelHal::CDigPPChannelHal() : CDigPPChannel(Layout::Halvik) {}

void CDigPPChannelHal::Refresh()
{
    CDigPPChannel::Refresh();
    const int32_t channel = Inquire(Q_CHANNEL);
    // The channel is a mask here: Q_CH0 | Q_CH2 checks boxes 0 and 2 and clears the others.
    for (const ChannelBox& box : kHalvikBoxes) SetChecked(box.id, (channel & box.channel) != 0);
    EnableSync(true);
    Select(m_syncList, SyncIndexOf(Inquire(Q_CHANNEL + Q_SYNC)));
}

bool CDigPPChannelHal::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code != BN_CLICKED) return CDigPPChannel::OnControl(id, code, control);
    // Each click rebuilds the whole mask from all four boxes. Clearing the last checked box would
    // leave no input, so box 0 is checked again and Q_CH0 is set.
    int32_t channel = 0;
    for (const ChannelBox& box : kHalvikBoxes) {
        if (IsChecked(box.id)) channel |= box.channel;
    }
    if (channel == 0) {
        SetChecked(kHalvikBoxes[0].id, true);
        channel = Q_CH0;
    }
    SetChannel(channel);
    return true;
}

CDigPPChannelTar::CDigPPChannelTar() : CDigPPChannel(Layout::Tarsel) {}

bool CDigPPChannelTar::OnInitDialog()
{
    CDigPPChannel::OnInitDialog();
    ShowTuner(false);
    return true;
}

void CDigPPChannelTar::EnableTuner(bool enable)
{
    for (int32_t id : kTunerControls) EnableControl(id, enable);
}

void CDigPPChannelTar::ShowTuner(bool show)
{
    for (int32_t id : kTunerControls) ShowControl(id, show);
}

void CDigPPChannelTar::FillInputList()
{
    SetInputEntries(TarselInputChannels(Inquire(Q_COLOR_MODE)));
}

void CDigPPChannelTar::Refresh()
{
    const int32_t colorMode = Inquire(Q_COLOR_MODE);
    const std::string format = FormatName();
    // The format name, not the colour mode, decides when to rebuild. It is stored first because
    // the TV page's FillInputList reads m_formatName.
    if (format != m_formatName) {
        m_formatName = format;
        FillInputList();
    }
    const int index = InputIndexOf(Inquire(Q_CHANNEL));
    // Q_EXTERNAL_CHROMINANCE has the single entry YC, so an unmatched channel still shows it.
    Select(m_inputList, index == -1 && colorMode == Q_EXTERNAL_CHROMINANCE ? 0 : index);
}

void CDigPPChannelTarRGB::FillInputList()
{
    SetInputEntries(TarselRgbInputChannels(Inquire(Q_COLOR_MODE), IsViaRgbFormat()));
}

void CDigPPChannelTarRGB::OnInputChosen(int index)
{
    if (index == -1) return;
    const bool rgb = Inquire(Q_COLOR_MODE) == Q_RGB;
    EnableSync(rgb);
    // Q_SIGNAL goes only with the single inputs 0 to 2 that a via-RGB format offers in Q_RGB; the
    // combined RGB entry is sent unchanged. Refresh removes the flag again to find the entry.
    const int32_t signal = rgb && IsViaRgbFormat() ? Q_SIGNAL : 0;
    SetChannel(InputValueAt(index) + signal);
}

// A channel chosen through RGB carries Q_SIGNAL, which the list's values do not.
void CDigPPChannelTarRGB::Refresh()
{
    CDigPPChannelTar::Refresh();
    // With a via-RGB format, Q_CH1 + Q_SIGNAL matches nothing at first; without the flag it is
    // Q_CH1, entry 1. Otherwise the first entry is shown.
    if (m_inputList->currentIndex() == -1)
        Select(m_inputList, IsViaRgbFormat() ? InputIndexOf(Inquire(Q_CHANNEL) & ~Q_SIGNAL) : 0);
    const bool rgb = Inquire(Q_COLOR_MODE) == Q_RGB;
    EnableSync(rgb);
    if (rgb) Select(m_syncList, SyncIndexOf(Inquire(Q_CHANNEL + Q_SYNC)));
}

bool CDigPPChannelTarTV::OnInitDialog()
{
    // Calls the base page directly, passing over the Tarsel version, which would hide the tuner
    // controls this page needs.
    CDigPPChannel::OnInitDialog();
    auto* spin = qobject_cast<CUpDownCtrl*>(GetDlgItem(IDC_TV_SPIN));
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_TV_CHANNEL));
    spin->SetRange(2, 126);
    spin->SetBuddy(edit);
    edit->setMaxLength(3);
    SetEditText(edit, QString::number(m_tvChannel));
    return true;
}

void CDigPPChannelTarTV::FillInputList()
{
    SetInputEntries(TarselTvInputChannels(Inquire(Q_COLOR_MODE), m_formatName));
}

// Choosing an input is a digitizer change for the sheet (the sound page
// follows the tuner).
void CDigPPChannelTarTV::OnInputChosen(int index)
{
    if (index == -1) return;
    int32_t value = InputValueAt(index);
    const bool tuner = value == Q_TUNER_CHANNEL;
    EnableTuner(tuner);
    // The flag and the TV channel travel in one value: with m_tvChannel at 5, Q_TUNER_CHANNEL + 5
    // is set.
    if (tuner) value += m_tvChannel;
    SetChannel(value);
    // Comes after SetChannel so that the new channel is in place when the sheet handles the
    // message.
    if (GetKnobset()) GetKnobset()->OnMessage(WM_KNOBSET_SETDIGITIZER, static_cast<quillon::WParam>(GetDigitizer()), 0);
}

void CDigPPChannelTarTV::Refresh()
{
    CDigPPChannelTar::Refresh();
    if (m_inputList->currentIndex() == -1) {
        // No match can mean a tuner channel, so the TV entry is tried. If the list has none, it
        // stays unselected and the tuner controls keep their state.
        const int tuner = InputIndexOf(Q_TUNER_CHANNEL);
        if (tuner == -1) return;
        m_inputList->setCurrentIndex(tuner);
    }
    if (InputValueAt(m_inputList->currentIndex()) != Q_TUNER_CHANNEL) {
        EnableTuner(false);
        return;
    }
    EnableTuner(true);
    const int bandIndex = Inquire(Q_TUNER_BAND) == Q_CABLE ? 0 : 1;
    const int32_t channel = Inquire(Q_TUNER_CHANNEL);
    if (bandIndex == m_bandIndex && channel == m_tvChannel) return;
    m_bandIndex = bandIndex;
    // Stored before the text is set: if that raises EN_CHANGE, OnControl sees an equal number and
    // does not tune again.
    m_tvChannel = channel;
    SetEditText(qobject_cast<QLineEdit*>(GetDlgItem(IDC_TV_CHANNEL)), QString::number(channel));
    CheckRadio({IDC_CABLE, IDC_REGULAR}, m_bandIndex);
}

void CDigPPChannelTarTV::ReadTunerChannel()
{
    const int32_t channel = Inquire(Q_TUNER_CHANNEL);
    if (channel == m_tvChannel) return;
    m_tvChannel = channel;
    SetEditText(qobject_cast<QLineEdit*>(GetDlgItem(IDC_TV_CHANNEL)), QString::number(channel));
}

bool CDigPPChannelTarTV::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code == BN_CLICKED && (id == IDC_CABLE || id == IDC_REGULAR)) {
        m_bandIndex = id == IDC_CABLE ? 0 : 1;
        SetChannel(Q_TUNER_BAND + (id == IDC_CABLE ? Q_CABLE : Q_REGULAR));
        // After a band switch the digitizer is asked again, so the edit shows the channel it
        // reports rather than the earlier one.
        ReadTunerChannel();
        return true;
    }
    if (code == EN_CHANGE && id == IDC_TV_CHANNEL) {
        auto* edit = qobject_cast<QLineEdit*>(control);
        const int32_t number = static_cast<int32_t>(ClampIntEdit(edit, 1, 126, nullptr));
        if (number != m_tvChannel && number > 2) {
            m_tvChannel = number;
            SetChannel(number + Q_TUNER_CHANNEL);
        }
        return true;
    }
    return CDigPPChannel::OnControl(id, code, control);
}
