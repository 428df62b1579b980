/*
 * Shows and edits one exposure timer through code written with the first timer's parameter names.
 * The constructor asks the engine for the timer's offsets, and GetGenParam adds the parameter
 * offset to each lookup by identifier. Update caches the durations in seconds and whether the
 * timer is generating; Show then writes these to the controls, so Update has to run first. Each
 * duration has two edits on the same parameter, one for seconds and one for clock counts, and the
 * edit that gains focus decides the unit.
 */
#include "dcfedit/ui/pages/DcfExposurePage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/controls/SignalDiagram.h"
#include "dcfedit/core/DcfStrings.h"
#include "dcfedit/core/pages/ExposurePageModel.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/BuiltinParams.h"
#include "engine/CexpExposure.h"
#include "engine/GenParamHandler.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kActiveLabel = 6104, kInactiveLabel = 6103, kPreview = 6162;
constexpr int32_t kActiveCounts = 6060, kInactiveCounts = 6057, kActiveSeconds = 6059, kInactiveSeconds = 6056;

// A null parameter or one of another type makes the cast give null, so the result is 0 seconds.
double SecondsOf(CNewGenParam* param)
{
    auto* time = dynamic_cast<CexpExposure*>(param);
    return time ? time->time : 0;
}

}  // namespace

CDcfExposurePage::CDcfExposurePage(CView* view, int32_t timer)
    : CPageEditor(view, IDD_DCF_EXPOSURE_PAGE, QStringLiteral("Exposure Signal")), m_nTimer(timer)
{
    // Without an engine the offsets keep their initial 0. They are read once here, so the page
    // stays with one timer for its lifetime.
    if (CGenParamHandler* engine = GetHandler()) {
        m_nParamOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_PARAMS);
        m_nMemberOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_MEMBERS);
        m_nOptionOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_OPTIONS);
    }
    auto* grid = new QGridLayout(this);
    QGridLayout* generation = GridOf(Group(grid, QStringLiteral("Generation"), 0, 0));
    Row(generation, 0, QStringLiteral("Mode:"), Combo(this, 6041));
    QGridLayout* trigger = GridOf(Group(grid, QStringLiteral("Trigger Info"), 1, 0));
    Row(trigger, 0, QStringLiteral("Signal:"), Combo(this, 6016));
    Row(trigger, 1, QStringLiteral("Format:"), Combo(this, 6017));
    Row(trigger, 2, QStringLiteral("Polarity:"), Combo(this, 6046));
    QGridLayout* signal = GridOf(Group(grid, QStringLiteral("Exposure Signal Info"), 2, 0));
    Row(signal, 0, QStringLiteral("Format:"), Combo(this, 6049));
    Row(signal, 1, QStringLiteral("Polarity:"), Combo(this, 6051));

    QGridLayout* durations = GridOf(Group(grid, QStringLiteral("Active Duration (sec | clk)"), 0, 1));
    durations->addWidget(Static(this, kActiveLabel, QStringLiteral("Active:")), 0, 0);
    durations->addWidget(Edit(this, kActiveSeconds), 0, 1);
    durations->addWidget(Edit(this, kActiveCounts), 0, 2);
    durations->addWidget(Static(this, kInactiveLabel, QStringLiteral("Inactive:")), 1, 0);
    durations->addWidget(Edit(this, kInactiveSeconds), 1, 1);
    durations->addWidget(Edit(this, kInactiveCounts), 1, 2);
    // The edits must already exist, because GetDlgItem looks them up by id. OnCommand relies on
    // their focus notifications to pick the time unit.
    for (int32_t id : {kActiveCounts, kInactiveCounts, kActiveSeconds, kInactiveSeconds}) NotifyFocus(GetDlgItem(id));
    for (int32_t id : {kActiveCounts, kInactiveCounts}) {
        auto* edit = static_cast<CImagingEdit*>(GetDlgItem(id));
        // Digits only: "1500" is accepted, while "1.5" and "-3" cannot be typed. An empty text
        // passes too, and no upper limit is set here. The edit is the validator's parent and
        // deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    QGridLayout* clock = GridOf(Group(grid, QStringLiteral("Exposure clock"), 1, 1));
    Row(clock, 0, QStringLiteral("Type:"), Combo(this, 6032));
    Row(clock, 1, QStringLiteral("Division Factor:"), Combo(this, 6034));
    CImagingEdit* frequency = Edit(this, 6037);
    // Disabled for typing, yet still bound to GEXP_FREQUENCY in DoDataExchange.
    frequency->setEnabled(false);
    Row(clock, 2, QStringLiteral("Base clock Frequency"), frequency);
    QGridLayout* preview = GridOf(Group(grid, QStringLiteral("Preview:"), 2, 1));
    m_pPreview = new CSignalDiagram(this);
    quillon::SetControlId(m_pPreview, kPreview);
    m_pPreview->setMinimumSize(160, 70);
    preview->addWidget(m_pPreview, 0, 0);
    grid->setRowStretch(3, 1);
}

// The base lookup finds the first timer's parameter by name, then its index is shifted and looked
// up again by number. With an index of 100 and an offset of 40, for example, parameter 140 is
// asked for. If the first lookup gives null, so does this one, and a missing engine leaves the
// first result unshifted.
CNewGenParam* CDcfExposurePage::GetGenParam(const char* identifier)
{
    CNewGenParam* timer1 = CPageEditor::GetGenParam(identifier);
    CGenParamHandler* engine = GetHandler();
    if (!timer1 || !engine) return timer1;
    return CPageEditor::GetGenParam(static_cast<int32_t>(timer1->index + m_nParamOffset));
}

void CDcfExposurePage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    BindParameters(*this, dx,
                   {{6041, "GEXP_GEN_MODE"},
                    {6049, "GEXP_OUT_FORMAT"},
                    {6051, "GEXP_OUT_POL"},
                    {6017, "GEXP_TRG_FORMAT"},
                    {6046, "GEXP_TRG_POL"},
                    {6016, "GEXP_TRG_SIGNAL"},
                    {6034, "GEXP_CLK_DIV"},
                    {6032, "GEXP_CLOCK"},
                    {6037, "GEXP_FREQUENCY"},
                    {kActiveCounts, "GEXP_OUT_TIM_1"},
                    {kInactiveCounts, "GEXP_OUT_TIM_0"},
                    {kActiveSeconds, "GEXP_OUT_TIM_1"},
                    {kInactiveSeconds, "GEXP_OUT_TIM_0"}});
}

void CDcfExposurePage::Update(int32_t first)
{
    CPageEditor::Update(first);
    CGenParamHandler* engine = GetHandler();
    if (!engine) return;
    m_bEnabled = ExposureTimer{*engine, m_nParamOffset, m_nMemberOffset}.Generating();
    m_dInactiveSeconds = SecondsOf(GetGenParam("GEXP_OUT_TIM_0"));
    m_dActiveSeconds = SecondsOf(GetGenParam("GEXP_OUT_TIM_1"));
}

void CDcfExposurePage::Show()
{
    // The base class goes first, so that the texts and enabled states written below are the ones
    // that remain.
    CPageEditor::Show();
    CGenParamHandler* engine = GetHandler();
    if (!engine) return;
    const ExposureTimer timer{*engine, m_nParamOffset, m_nMemberOffset};
    ShowEdit(kInactiveSeconds, ExposureSecondsText(m_dInactiveSeconds), m_bEnabled);
    ShowEdit(kActiveSeconds, ExposureSecondsText(m_dActiveSeconds), m_bEnabled);
    quillon::SetWindowText(GetDlgItem(kInactiveLabel), QString::fromStdString(DcfString(timer.InactiveLabelId())));
    quillon::SetWindowText(GetDlgItem(kActiveLabel), QString::fromStdString(DcfString(timer.ActiveLabelId())));
    m_pPreview->SetWindowText(timer.PreviewText().c_str());
    ShowEdit(kInactiveCounts, GetGenParam("GEXP_OUT_TIM_0")->valueText, m_bEnabled);
    ShowEdit(kActiveCounts, GetGenParam("GEXP_OUT_TIM_1")->valueText, m_bEnabled);
}

void CDcfExposurePage::ShowEdit(int32_t id, const std::string& text, bool enable)
{
    auto* edit = static_cast<CImagingEdit*>(GetDlgItem(id));
    edit->setEnabled(enable);
    edit->SetWindowText(QString::fromStdString(text));
}

bool CDcfExposurePage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // The unit is set as soon as an edit gains focus, before any typing, so that the next text is
    // read in the unit of that edit. Entering 6060 or 6057 selects counts, 6059 or 6056 seconds.
    if (code == EN_SETFOCUS && (id == kActiveCounts || id == kInactiveCounts)) SetTimeUnit(CexpExposure::UNIT_COUNTS);
    if (code == EN_SETFOCUS && (id == kActiveSeconds || id == kInactiveSeconds))
        SetTimeUnit(CexpExposure::UNIT_SECONDS);
    return CPageEditor::OnCommand(id, code, control);
}

// The unit in which the durations read the next edited text.
void CDcfExposurePage::SetTimeUnit(int unit)
{
    // Both durations switch together, so moving between the active and inactive edits of one unit
    // leaves the mode as it was.
    for (const char* identifier : {"GEXP_OUT_TIM_0", "GEXP_OUT_TIM_1"}) {
        if (CNewGenParam* param = GetGenParam(identifier)) param->SetMode(unit);
    }
}
