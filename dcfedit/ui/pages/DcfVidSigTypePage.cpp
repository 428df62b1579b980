/*
 * Builds the video signal page and ties its controls to engine parameters that are looked up by
 * name. Plain edits and combos go through the binding list in DoDataExchange, while the format
 * pair, the pedestal pair and the level sliders are shown and validated by hand, since there
 * several controls stand for one parameter. Show brings the parameter values to the controls,
 * loads the channel states into m_channels and ends with UpdateData(false), which draws the
 * channel boxes from them. In the other direction a channel click runs UpdateData(true) first and
 * then validates the text that m_channels makes of the boxes.
 */
#include "dcfedit/ui/pages/DcfVidSigTypePage.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QSlider>

#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kTtlButton = 6107, kRs422Button = 6106, kPedestalCheck = 6052, kPedestalEdit = 6055;
constexpr uint32_t kAreaScanText = 2747, kUnusedText = 2757, kTtlText = 2761, kRs422Text = 2762;

// The channel boxes 0 .. 3.
constexpr std::array<int32_t, 4> kChannelBoxes = {6164, 6166, 6165, 6167};

// The level sliders and the parameter each one moves.
struct LevelSlider {
    // Control ids of one row. The label has an id as well, so that ShowSignalPart can hide it
    // together with its slider and edit.
    int32_t slider;
    int32_t edit;
    int32_t label;
    const char* title;
    // Show and OnHScroll look the parameter up by this name. The edit of the row gets the same
    // name from the separate list in DoDataExchange, so a change has to be made in both places.
    const char* identifier;
};
// The order here is the order of the rows on the page. The ids do not follow it (Hue has slider
// 6134, Contrast 6133), so an id cannot be computed from a row number.
constexpr std::array<LevelSlider, 4> kLevels = {{
    {6131, 6063, 6156, "Brightness:", "GVDL_BRIGHTNESS"},
    {6132, 6067, 6155, "Saturation:", "GVDL_SATURATION"},
    {6134, 6075, 6154, "Hue:", "GVDL_HUE"},
    {6133, 6073, 6157, "Contrast:", "GVDL_CONTRAST"},
}};

// What the analog part is made of (shown only for analog video) and the digital part.
constexpr int32_t kAnalogPart[] = {6131, 6132, 6134, 6133, 6063, 6067, 6075, 6073, 6058, 6052, 6055,
                                   6027, 6044, 6042, 6047, 6154, 6155, 6156, 6157, 6150, 6152, 6153,
                                   6158, 6159, 6160, 6146, 6148, 6149, 6151};
// The group box 6145 is listed along with its two buttons, so the frame and title disappear too.
constexpr int32_t kDigitalPart[] = {6145, 6106, 6107};

// A group box that gets an id here can be found by GetDlgItem, which ShowSignalPart needs in order
// to hide or show it.
QGroupBox* IdGroup(QGridLayout* grid, int32_t id, const QString& title, int row, int column, int span = 1)
{
    QGroupBox* group = Group(grid, title, row, column, span);
    quillon::SetControlId(group, id);
    return group;
}

}  // namespace

CDcfVidSigTypePage::CDcfVidSigTypePage(CView* view)
    : CPageEditor(view, IDD_DCF_VIDSIG_PAGE, QStringLiteral("Video Signal"))
{
    auto* grid = new QGridLayout(this);
    BuildSignal(grid);
    BuildDigital(grid);
    BuildAnalog(grid);
    // Rows 0 to 2 hold the three groups. The empty row 3 takes the spare height, which keeps the
    // groups packed at the top when one of them is hidden.
    grid->setRowStretch(3, 1);
}

void CDcfVidSigTypePage::BuildSignal(QGridLayout* grid)
{
    QGridLayout* signal = GridOf(Group(grid, QStringLiteral("Video Signal Information"), 0, 0));
    Row(signal, 0, QStringLiteral("Type:"), Combo(this, 6033));
    Row(signal, 1, QStringLiteral("Standard:"), Combo(this, 6034));
    Row(signal, 2, QStringLiteral("Data bus width:"), Combo(this, 6030));
    signal->addWidget(Static(this, 0, QStringLiteral("Input channel(s):")), 3, 0);
    auto* channels = new QGridLayout;
    for (int channel = 0; channel < 4; ++channel) {
        channels->addWidget(Static(this, 0, QString::number(channel)), 0, channel, Qt::AlignHCenter);
        QCheckBox* box = Check(this, kChannelBoxes[static_cast<size_t>(channel)], {});
        // With tristate on, Qt cycles a clicked box through all three check states, so the partly
        // checked state can also come from the user.
        box->setTristate(true);
        channels->addWidget(box, 1, channel, Qt::AlignHCenter);
    }
    signal->addLayout(channels, 3, 1);
}

void CDcfVidSigTypePage::BuildDigital(QGridLayout* grid)
{
    QGroupBox* digital = IdGroup(grid, 6145, QStringLiteral("Digital Video Signal Information"), 1, 0);
    GridOf(digital)->addWidget(Radio(digital, kTtlButton, QStringLiteral("TTL")), 0, 0);
    GridOf(digital)->addWidget(Radio(digital, kRs422Button, QStringLiteral("RS-422")), 0, 1);
}

void CDcfVidSigTypePage::BuildAnalog(QGridLayout* grid)
{
    QGroupBox* analog = IdGroup(grid, 6146, QStringLiteral("Analog Video Signal Information"), 2, 0);
    QGridLayout* levels = GridOf(analog);
    int row = 0;
    for (const LevelSlider& level : kLevels) {
        levels->addWidget(Static(this, level.label, QString::fromLatin1(level.title)), row, 0);
        levels->addWidget(Slider(this, level.slider), row, 1);
        levels->addWidget(Edit(this, level.edit), row, 2);
        ReportScrolls(*this, static_cast<QSlider*>(GetDlgItem(level.slider)));
        ++row;
    }
    // A label uses row and the field beside it row++, so the two calls must stay in this order.
    // After the four levels in rows 0 to 3, clamping gets row 4, chrominance 5, the swing group 6,
    // the pedestal group 7 and the default box 8.
    levels->addWidget(Static(this, 6148, QStringLiteral("Clamping in:")), row, 0);
    levels->addWidget(Combo(this, 6044), row++, 1, 1, 2);
    levels->addWidget(Static(this, 6149, QStringLiteral("Chrominance input:")), row, 0);
    levels->addWidget(Combo(this, 6042), row++, 1, 1, 2);

    QGridLayout* swing = GridOf(IdGroup(levels, 6150, QStringLiteral("Video Voltage Swing"), row++, 0, 3));
    swing->addWidget(Static(this, 6152, QStringLiteral("Type:")), 0, 0);
    swing->addWidget(Combo(this, 6047), 0, 1);
    swing->addWidget(Static(this, 6153, QStringLiteral("Amplitude:")), 1, 0);
    swing->addWidget(Edit(this, 6058), 1, 1);
    swing->addWidget(Static(this, 6158, QStringLiteral("mV")), 1, 2);
    QGridLayout* pedestal = GridOf(IdGroup(levels, 6151, QStringLiteral("Pedestal"), row++, 0, 3));
    pedestal->addWidget(Check(this, kPedestalCheck, QStringLiteral("Enable pedestal")), 0, 0, 1, 3);
    pedestal->addWidget(Static(this, 6159, QStringLiteral("Amplitude:")), 1, 0);
    pedestal->addWidget(Edit(this, kPedestalEdit), 1, 1);
    pedestal->addWidget(Static(this, 6160, QStringLiteral("mV")), 1, 2);
    levels->addWidget(Check(this, 6027, QStringLiteral("Use default video voltage swing, pedestal and references")),
                      row, 0, 1, 3);
}

void CDcfVidSigTypePage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    // Both pedestal controls are bound to the same parameter. The sliders, GVDC_DIG_VID_FORMAT and
    // GVDC_ANA_VID_CH are left out, because Show and the click and scroll handlers deal with them
    // directly.
    BindParameters(*this, dx,
                   {{6063, "GVDL_BRIGHTNESS"},
                    {6067, "GVDL_SATURATION"},
                    {6075, "GVDL_HUE"},
                    {6073, "GVDL_CONTRAST"},
                    {6047, "GVDL_SWING"},
                    {6033, "GVDC_VID_SIGNAL_TYPE"},
                    {6034, "GVDC_VID_SIGNAL_STD"},
                    {6030, "GVDC_VID_WIDTH"},
                    {6058, "GVDL_AMPLITUDE"},
                    {kPedestalCheck, "GVDL_PEDESTAL"},
                    {kPedestalEdit, "GVDL_PEDESTAL"},
                    {6027, "GVDL_USE_DEFAULT"},
                    {6044, "GVDT_CLAMPING"},
                    {6042, "GVDC_ANA_VID_C_CH"}});
    ExchangeChannels(dx.saveAndValidate);
}

// The four tri-state boxes and the channel states, with change tracking.
void CDcfVidSigTypePage::ExchangeChannels(bool save)
{
    // The array is filled from the boxes in both directions, so when loading, Load starts from
    // what the boxes show now.
    std::array<ChannelBox, CVideoChannelStates::kChannels> boxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        QWidget* box = GetDlgItem(kChannelBoxes[i]);
        boxes[i] = {box->isEnabled(), quillon::GetCheck(box)};
    }
    if (save) {
        m_channels.Save(boxes);
        return;
    }
    m_channels.Load(boxes);
    for (size_t i = 0; i < boxes.size(); ++i) {
        QWidget* box = GetDlgItem(kChannelBoxes[i]);
        box->setEnabled(boxes[i].enabled);
        // A box that is disabled keeps the check it had.
        if (boxes[i].enabled) quillon::SetCheck(box, boxes[i].check);
    }
}

bool CDcfVidSigTypePage::OnInitDialog()
{
    OnInitDialogNoUpdate();
    // Position 0 is the TTL button, which is why STATE_FIRST carries the TTL text. Position 1 is
    // filled in by Show before the group is first used.
    m_digitalFormat.SetWindow(0, GetDlgItem(kTtlButton));
    m_digitalFormat.AddState(CButtonGroup::STATE_BOTH, kAreaScanText);
    m_digitalFormat.AddState(CButtonGroup::STATE_NONE, kUnusedText);
    m_digitalFormat.AddState(CButtonGroup::STATE_FIRST, kTtlText);
    m_digitalFormat.AddState(CButtonGroup::STATE_SECOND, kRs422Text);
    for (const LevelSlider& level : kLevels) {
        auto* slider = static_cast<QSlider*>(GetDlgItem(level.slider));
        // The range has to be set before Show. A QSlider starts with a maximum of 99 and clamps
        // its value, so a level of 100 would otherwise be shown as 99.
        slider->setRange(0, 100);
        slider->setTickInterval(1);
        slider->setSingleStep(1);
        slider->setPageStep(1);
    }
    Update(1);
    Show();
    return true;
}

void CDcfVidSigTypePage::Update(int32_t first)
{
    CPageEditor::Update(first);
    // This parameter has no entry in the binding list of DoDataExchange, so it is updated here by
    // name.
    UpdateGenParam(GetGenParam("GVDC_DIG_VID_FORMAT"));
    UpdateGenParam(GetGenParam("GVDL_PEDESTAL"));
}

void CDcfVidSigTypePage::Show()
{
    CPageEditor::Show();
    // The check box and the edit show one parameter, so a group made just for this call hands over
    // both at once.
    CButtonGroup pedestal;
    pedestal.SetWindow(0, GetDlgItem(kPedestalCheck));
    pedestal.SetWindow(1, GetDlgItem(kPedestalEdit));
    ShowGenParam(GetGenParam("GVDL_PEDESTAL"), &pedestal);
    m_digitalFormat.SetWindow(1, GetDlgItem(kRs422Button));
    ShowGenParam(GetGenParam("GVDC_DIG_VID_FORMAT"), &m_digitalFormat);
    for (const LevelSlider& level : kLevels)
        ShowGenParam(GetGenParam(level.identifier), static_cast<QSlider*>(GetDlgItem(level.slider)));
    ShowSignalPart();
    // The states must be set before UpdateData(false), whose exchange copies m_channels to the
    // boxes; the other way round the boxes would show the previous states.
    m_channels.SetStates({static_cast<int32_t>(GetMemberValue("VDC_IN_CH0")),
                          static_cast<int32_t>(GetMemberValue("VDC_IN_CH1")),
                          static_cast<int32_t>(GetMemberValue("VDC_IN_CH2")),
                          static_cast<int32_t>(GetMemberValue("VDC_IN_CH3"))});
    UpdateData(false);
}

// The digital part for digital video, the analog part for analog video.
void CDcfVidSigTypePage::ShowSignalPart()
{
    // Both lists are set on each call, so a change of signal type hides one part and brings back
    // the other.
    const bool analog = GetMemberValue("VDC_ANA") != 0;
    for (int32_t id : kDigitalPart) GetDlgItem(id)->setVisible(!analog);
    for (int32_t id : kAnalogPart) GetDlgItem(id)->setVisible(analog);
}

bool CDcfVidSigTypePage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (code == BN_CLICKED) {
        if (id == kTtlButton || id == kRs422Button) OnFormatClicked(id == kTtlButton);
        if (id == kPedestalCheck) Valid(GetGenParam("GVDL_PEDESTAL"), static_cast<QAbstractButton*>(control), nullptr);
        if (std::find(kChannelBoxes.begin(), kChannelBoxes.end(), id) != kChannelBoxes.end()) OnChannelClicked();
    }
    // The pedestal edit is validated when it loses the focus, not at each key, while its check box
    // is validated at the click.
    if (code == EN_KILLFOCUS && id == kPedestalEdit)
        Valid(GetGenParam("GVDL_PEDESTAL"), static_cast<CImagingEdit*>(control), nullptr);
    return CPageEditor::OnCommand(id, code, control);
}

// The clicked button stays checked, the other is cleared, and the pair's text is validated.
void CDcfVidSigTypePage::OnFormatClicked(bool ttl)
{
    m_digitalFormat.SetWindow(1, GetDlgItem(kRs422Button));
    // The other button is cleared before Valid, since the group's state comes from both buttons. A
    // click on RS-422 clears TTL and leaves STATE_SECOND; with both checked it would be
    // STATE_BOTH.
    quillon::SetCheck(GetDlgItem(ttl ? kRs422Button : kTtlButton), quillon::BST_UNCHECKED);
    Valid(GetGenParam("GVDC_DIG_VID_FORMAT"), &m_digitalFormat, nullptr);
}

void CDcfVidSigTypePage::OnChannelClicked()
{
    // The boxes must be saved into m_channels first, because ValidText works from there. When it
    // returns false, no parameter is validated.
    UpdateData(true);
    std::string text;
    if (!m_channels.ValidText(text)) return;
    CAutoCorrectHint hint;
    Valid(GetGenParam("GVDC_ANA_VID_CH"), text, &hint);
}

// The level sliders validate at every step; another scroll goes to the base.
void CDcfVidSigTypePage::OnHScroll(uint32_t code, int32_t position, QSlider* slider)
{
    // The slider itself is handed to Valid, so code and position matter just for scrolls passed to
    // the base.
    const int32_t id = quillon::GetControlId(slider);
    for (const LevelSlider& level : kLevels) {
        if (level.slider == id) {
            Valid(GetGenParam(level.identifier), slider, nullptr);
            return;
        }
    }
    CPageEditor::OnHScroll(code, position, slider);
}
