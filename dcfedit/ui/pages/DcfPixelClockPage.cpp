/*
 * Lets the pixel clock be set by typing megahertz or by dragging a slider whose positions are
 * whole hertz, and binds the other clock parameters by control id. Both ways end in Valid on
 * GPCK_FREQUENCY, after telling the engine that the timings should follow the clock; typing does
 * so only if the frequency differs. OnInitDialog sets the slider's limits before its first
 * position, and Update moves it whenever the page is updated. Slider movements arrive through
 * OnHScroll, which keeps the frequency slider here and passes the others to the base class.
 */
#include "dcfedit/ui/pages/DcfPixelClockPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/core/pages/PageMemberChecks.h"
#include "dcfedit/core/pages/PixelClockPageModel.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kDelaySlider = 6174, kFrequencySlider = 6138, kMinimumText = 6143, kMaximumText = 6144;
constexpr int32_t kFrequencyEdit = 6022, kPclkRadio = 6162, kMicrosecondRadio = 6161;
constexpr int32_t kDelayMax = 6177, kDelayMin = 6176, kDelayCurrent = 6178, kDraggedText = 6145;

}  // namespace

CDcfPixelClockPage::CDcfPixelClockPage(CView* view)
    : CPageEditor(view, IDD_DCF_PIXELCLOCK_PAGE, QStringLiteral("Pixel Clock"))
{
    auto* grid = new QGridLayout(this);
    QGridLayout* clock = GridOf(Group(grid, {}, 0, 0, 2));
    clock->addWidget(Static(this, 0, QStringLiteral("Pixel Clock:")), 0, 0);
    clock->addWidget(Edit(this, kFrequencyEdit), 0, 1);
    clock->addWidget(Static(this, 0, QStringLiteral("MHz")), 0, 2);
    m_pFrequency = Slider(this, kFrequencySlider);
    m_pFrequency->setTickPosition(QSlider::NoTicks);
    clock->addWidget(m_pFrequency, 1, 0, 1, 3);
    clock->addWidget(Static(this, kMinimumText), 2, 0);
    QLabel* dragged = Static(this, kDraggedText);
    dragged->setAlignment(Qt::AlignCenter);
    // Stays hidden until OnFrequencyScroll shows it during a drag.
    dragged->hide();
    clock->addWidget(dragged, 2, 1);
    clock->addWidget(Static(this, kMaximumText), 2, 2, Qt::AlignRight);
    ReportScrolls(*this, m_pFrequency);

    QGridLayout* exchange = GridOf(Group(grid, {}, 1, 0, 2));
    exchange->addWidget(Static(this, 0, QStringLiteral("Input")), 0, 1);
    exchange->addWidget(Static(this, 0, QStringLiteral("Output")), 0, 2);
    const struct {
        const char* label;
        int32_t input, output;
    } rows[] = {{"Frequency:", 6024, 6028}, {"Format:", 6031, 6040}, {"Polarity:", 6026, 6036}};
    // Row 0 holds the column headings, so entry 0 goes to grid row 1 and entry 2 to row 3; the
    // external clock signal then takes row 4.
    for (int row = 0; row < 3; ++row) {
        exchange->addWidget(Static(this, 0, QString::fromLatin1(rows[row].label)), row + 1, 0);
        exchange->addWidget(Combo(this, rows[row].input), row + 1, 1);
        exchange->addWidget(Combo(this, rows[row].output), row + 1, 2);
    }
    Row(exchange, 4, QStringLiteral("External Clock Signal:"), Combo(this, 6018));
    exchange->addWidget(Check(this, 6020, QStringLiteral("Send to external circuit (other than camera)")), 5, 0, 1, 3);

    QGridLayout* delay = GridOf(Group(grid, {}, 2, 0));
    delay->addWidget(Static(this, 0, QStringLiteral("Delay:")), 0, 0);
    delay->addWidget(Slider(this, kDelaySlider), 0, 1, 1, 2);
    delay->addWidget(Static(this, 0, QStringLiteral("ns")), 0, 4);
    delay->addWidget(Static(this, kDelayMin, QStringLiteral("min")), 1, 1);
    delay->addWidget(Static(this, kDelayMax, QStringLiteral("max")), 1, 2, Qt::AlignRight);
    delay->addWidget(Static(this, kDelayCurrent, QStringLiteral("cur")), 0, 3);

    QGroupBox* adjust = Group(grid, QStringLiteral("Auto-adjust (in Timings):"), 2, 1);
    GridOf(adjust)->addWidget(Radio(adjust, kPclkRadio, QStringLiteral("Pclk")), 0, 0);
    GridOf(adjust)->addWidget(Radio(adjust, kMicrosecondRadio, QStringLiteral("uSec")), 1, 0);
    grid->setRowStretch(3, 1);
}

void CDcfPixelClockPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    QSlider* delay = nullptr;
    // Has to come before the validation call, which receives the pointer filled in here. The
    // option string names minimum, maximum and step, separated by slashes.
    DDX_PageEditor(dx, kDelaySlider, delay);
    DDV_PE_Slider(dx, delay, "GPCK_IN_DELAY", "BO_PCK_IN_DELAY_MINVAL/BO_PCK_IN_DELAY_MAXVAL/BO_PCK_IN_DELAY_STEP");
    BindParameters(*this, dx,
                   {{kFrequencyEdit, "GPCK_FREQUENCY"},
                    {6024, "GPCK_IN_FREQ"},
                    {6028, "GPCK_OUT_FREQ"},
                    {6031, "GPCK_IN_FORMAT"},
                    {6040, "GPCK_OUT_FORMAT"},
                    {6018, "GPCK_EXT_SIGNAL"},
                    {6036, "GPCK_OUT_POL"},
                    {6026, "GPCK_IN_POL"},
                    {6020, "GPCK_EXT_OUT"}});
    quillon::DDX_Text(dx, kDelayMax, m_sDelayMax);
    quillon::DDX_Text(dx, kDelayMin, m_sDelayMin);
    DDX_PE_SliderBuddy(dx, kDelayCurrent, m_delayBuddy);
    DDV_PE_SliderBuddy(dx, m_delayBuddy, "%d", "LIVE");
}

bool CDcfPixelClockPage::OnInitDialog()
{
    CPageEditor::OnInitDialog();
    CGenParamHandler* engine = GetHandler();
    const PixelClockSliderRange range = engine ? PixelClockSliderLimits(*engine) : PixelClockSliderRange{};
    // A board whose limits are an equation gives no range: the slider is not used.
    m_pFrequency->setEnabled(range.known);
    if (range.known) {
        quillon::SetWindowText(GetDlgItem(kMinimumText), QString::fromStdString(PixelClockFrequencyText(range.minimum)));
        quillon::SetWindowText(GetDlgItem(kMaximumText), QString::fromStdString(PixelClockFrequencyText(range.maximum)));
        // The range goes in before the position because QSlider clamps its value to the current
        // range. With Qt's default range of 0 to 99, a clock of 12500000 Hz would end up at 99.
        m_pFrequency->setRange(range.minimum, range.maximum);
        m_pFrequency->setSingleStep(range.lineStep);
        m_pFrequency->setPageStep(range.pageStep);
        ShowFrequencyPosition();
    }
    // The two texts must be filled before UpdateData(false), which copies them to their labels
    // through DoDataExchange.
    m_sDelayMax = quillon::Format("%u", GetBoardOptionValue("PCK_IN_DELAY_MAXVAL", 0));
    m_sDelayMin = quillon::Format("%u", GetBoardOptionValue("PCK_IN_DELAY_MINVAL", 0));
    UpdateData(false);
    return true;
}

void CDcfPixelClockPage::Update(int32_t first)
{
    CPageEditor::Update(first);
    ShowFrequencyPosition();
}

void CDcfPixelClockPage::ShowFrequencyPosition()
{
    // Moving the slider from code must not count as a scroll by the user, which would validate the
    // frequency again and switch the adjustment mode.
    const QSignalBlocker blocker(m_pFrequency);
    m_pFrequency->setValue(static_cast<int32_t>(GetMemberValue("PCK_FREQ")));
}

void CDcfPixelClockPage::Show()
{
    CPageEditor::Show();
    CGenParamHandler* engine = GetHandler();
    const int unit = engine ? engine->GetAutoAdjustUnit() : 0;
    // Both buttons are written each time, so a unit that matches neither constant leaves both
    // cleared.
    quillon::SetCheck(GetDlgItem(kPclkRadio), unit == AUTO_ADJUST_COUNTS ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
    quillon::SetCheck(GetDlgItem(kMicrosecondRadio),
                      unit == AUTO_ADJUST_DURATIONS ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
}

bool CDcfPixelClockPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // The follow-clock mode is set before the base class handles the same loss of focus, since the
    // frequency edit is also a bound control.
    if (id == kFrequencyEdit && code == EN_KILLFOCUS) OnFrequencyLeft(qobject_cast<CImagingEdit*>(control));
    if (code == BN_CLICKED && id == kPclkRadio) SetAutoAdjust(AUTO_ADJUST_COUNTS);
    if (code == BN_CLICKED && id == kMicrosecondRadio) SetAutoAdjust(AUTO_ADJUST_DURATIONS);
    return CPageEditor::OnCommand(id, code, control);
}

// A typed frequency that differs from the pixel clock lets the timings
// follow it; then the text is validated.
void CDcfPixelClockPage::OnFrequencyLeft(CImagingEdit* edit)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || !edit) return;
    // The comparison is in whole hertz, so a different spelling of the same value does not switch
    // the mode. If the text converts to 12500000 and PCK_FREQ is 12500000, the mode stays as it
    // was, though the text is still validated.
    if (MegahertzTextToHertz(edit->text().toStdString()) != static_cast<int32_t>(GetMemberValue("PCK_FREQ")))
        engine->SetAutoAdjustMode(AUTO_ADJUST_FOLLOW_CLOCK);
    CAutoCorrectHint hint;
    Valid(GetGenParam("GPCK_FREQUENCY"), edit, &hint);
}

void CDcfPixelClockPage::SetAutoAdjust(int quantity)
{
    if (CGenParamHandler* engine = GetHandler()) engine->SetAutoAdjustMode(quantity);
    SynchronizeOtherPages();
}

void CDcfPixelClockPage::OnHScroll(uint32_t code, int32_t position, QSlider* slider)
{
    if (slider == m_pFrequency) OnFrequencyScroll(code, position);
    else CPageEditor::OnHScroll(code, position, slider);
}

// The value shows under the slider while it is dragged; only the end of
// the scroll validates it.
void CDcfPixelClockPage::OnFrequencyScroll(uint32_t code, int32_t position)
{
    QWidget* dragged = GetDlgItem(kDraggedText);
    // The position is in hertz and the text in megahertz. The same text is validated at the end of
    // the scroll, so the value checked is the one the user saw, even if the conversion rounds.
    const QString text = QString::fromStdString(HertzToMegahertzText(position));
    quillon::SetWindowText(dragged, text);
    dragged->show();
    if (code != SB_ENDSCROLL) return;
    std::string megahertz = text.toStdString();
    // Set before Valid, so that the timings already follow the clock when the new frequency is
    // validated.
    if (CGenParamHandler* engine = GetHandler()) engine->SetAutoAdjustMode(AUTO_ADJUST_FOLLOW_CLOCK);
    CAutoCorrectHint hint;
    Valid(GetGenParam("GPCK_FREQUENCY"), megahertz, &hint);
    dragged->hide();
}

bool CDcfPixelClockPage::ValidAll()
{
    // An earlier failed result gives false without running the checks; otherwise the result of the
    // checks decides.
    if (!GetLastResult()) return false;
    CAutoCorrectHint hint;
    return RunPageMemberChecks([this](const char* identifier) { return GetGenParam(identifier); }, PixelClockChecks(),
                               hint);
}
