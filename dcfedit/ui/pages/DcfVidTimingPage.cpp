/*
 * Shows and edits line and frame timings, where many fields share the two parameters
 * GVDT_HORIZONTAL and GVDT_VERTICAL. A mode word tells these parameters which element is meant, so
 * SetLockMode has to come before a Show or Valid on them. Drawing the fields sets modes without
 * remembering them, whereas focus changes and up-down steps record the field being edited, and a
 * mode of -1 brings that field back. The two up-downs are shared by four rows each and are moved
 * to another edit as the focus moves.
 */
#include "dcfedit/ui/pages/DcfVidTimingPage.h"

#include <QGridLayout>
#include <QGroupBox>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/core/pages/PageMemberChecks.h"
#include "dcfedit/ui/ParamControlAdapters.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "platform/qt/PumpedWait.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kLinesUpDown = 6109, kPixelsUpDown = 6112;
// These numbers also occur on the video signal page. Controls are looked up through their own
// page, so ids need to be unique within one page only.
constexpr int32_t kAutoAdjust = 6166, kLockActiveAndTotal = 6164, kLockActive = 6165;
constexpr int32_t kPixelClock = 6022, kStandard = 6011, kVerticalType = 6012;
constexpr int32_t kHorizontalActive = 6084, kHorizontalActiveTime = 6082, kVerticalActive = 6066;

// The members of a line's fields end at the horizontal frequency; the frame's follow.
bool IsHorizontalField(int32_t mode)
{
    // The mask leaves just the member number. A flag bit left in would raise the value and could
    // make a line's field look like a frame's. The test relies on the order of the member numbers.
    return (static_cast<uint32_t>(mode) & CvdtVideoTimings::EDIT_MEMBER_MASK) <= Mbr::VDT_HSYNC_FREQ;
}

// The fields in the order they are shown.
constexpr int32_t kShowOrder[] = {6076, 6077, 6078, 6080, 6082, 6084, 6085, 6087, 6113,
                                  6115, 6013, 6054, 6061, 6066, 6071, 6116, 6015};

// The rows of the timing grid: label, then the uSec, pclk and lines fields.
struct TimingRow {
    const char* label;
    // Control ids. BuildTimings recognises the total row by its uSec id, 6113, so that id must not
    // change in one place alone.
    int32_t microseconds, pixels, lines;
};
constexpr TimingRow kRows[] = {
    {"Sync:", 6076, 6077, 6054},   {"BPorch:", 6078, 6080, 6061}, {"Active:", 6082, 6084, 6066},
    {"FPorch:", 6085, 6087, 6071}, {"Total:", 6113, 6115, 6116},
};

}  // namespace

CDcfVidTimingPage::CDcfVidTimingPage(CView* view)
    : CPageEditor(view, IDD_DCF_VIDTIMING_PAGE, QStringLiteral("Video Timing"))
{
    auto* grid = new QGridLayout(this);
    QGridLayout* top = GridOf(Group(grid, {}, 0, 0, 2));
    Row(top, 0, QStringLiteral("Video timing:"), Combo(this, kStandard));
    Row(top, 1, QStringLiteral("Vertical timing type:"), Combo(this, kVerticalType));
    BuildTimings(grid);
    QGridLayout* clock = GridOf(Group(grid, QStringLiteral("Pixel Clock"), 2, 0));
    Row(clock, 0, QStringLiteral("Freq.:"), Static(this, kPixelClock));
    clock->addWidget(Check(this, kAutoAdjust, QStringLiteral("Auto-adjust")), 1, 0, 1, 2);
    QGridLayout* locks = GridOf(Group(grid, {}, 2, 1));
    locks->addWidget(Check(this, kLockActiveAndTotal, QStringLiteral("Lock Active and Total")), 0, 0);
    locks->addWidget(Check(this, kLockActive, QStringLiteral("Lock Active")), 1, 0);
    locks->addWidget(Static(this, 0, QStringLiteral("and Total")), 2, 0);
    grid->setRowStretch(3, 1);
}

void CDcfVidTimingPage::BuildTimings(QGridLayout* grid)
{
    QGridLayout* timings = GridOf(Group(grid, {}, 1, 0, 2));
    timings->addWidget(Static(this, 0, QStringLiteral("uSec")), 0, 1);
    timings->addWidget(Static(this, 0, QStringLiteral("pclk")), 0, 2);
    timings->addWidget(Static(this, 0, QStringLiteral("lines")), 0, 4);
    int row = 1;
    for (const TimingRow& timing : kRows) {
        const bool total = timing.microseconds == 6113;
        timings->addWidget(Static(this, 0, QString::fromLatin1(timing.label)), row, 0);
        for (const auto& [id, column] : {std::pair{timing.microseconds, 1}, {timing.pixels, 2}, {timing.lines, 4}}) {
            // The totals are static texts and cannot be typed in. The cast gives both branches of
            // the conditional the common type QWidget*.
            QWidget* field = total ? static_cast<QWidget*>(Static(this, id)) : Edit(this, id);
            // OnCommand depends on these focus messages to set the mode and move the up-down.
            if (!total) NotifyFocus(field);
            timings->addWidget(field, row, column);
        }
        ++row;
    }
    m_pPixelsUpDown = new CUpDownCtrl(this, kPixelsUpDown);
    m_pLinesUpDown = new CUpDownCtrl(this, kLinesUpDown);
    // Each up-down covers rows 1 to 4, sync to front porch, and leaves out the totals in row 5.
    // Columns 3 and 5 put them right of the pclk and lines fields.
    timings->addWidget(m_pPixelsUpDown, 1, 3, 4, 1);
    timings->addWidget(m_pLinesUpDown, 1, 5, 4, 1);
    for (CUpDownCtrl* upDown : {m_pPixelsUpDown, m_pLinesUpDown})
        upDown->onStep = [this](CUpDownCtrl& control, int32_t delta) { OnUpDown(control, delta); };
    timings->addWidget(Static(this, 0, QStringLiteral("Frequency:")), row, 0);
    // After the five timing rows this is row 6. The unit goes one column to the right of its edit:
    // KHz in column 2, Hz in column 5.
    for (const auto& [id, column, unit] : {std::tuple{6013, 1, "KHz"}, {6015, 4, "Hz"}}) {
        CImagingEdit* edit = Edit(this, id);
        NotifyFocus(edit);
        timings->addWidget(edit, row, column);
        timings->addWidget(Static(this, 0, QString::fromLatin1(unit)), row, column + 1);
    }
}

void CDcfVidTimingPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    // The list gives a field its parameter but not its element; the element is chosen by the mode
    // that SetLockMode has set at that moment.
    BindParameters(*this, dx,
                   {{6054, "GVDT_VERTICAL"},   {6071, "GVDT_VERTICAL"},   {6061, "GVDT_VERTICAL"},
                    {6066, "GVDT_VERTICAL"},   {6015, "GVDT_VERTICAL"},   {6082, "GVDT_HORIZONTAL"},
                    {6076, "GVDT_HORIZONTAL"}, {6085, "GVDT_HORIZONTAL"}, {6078, "GVDT_HORIZONTAL"},
                    {6077, "GVDT_HORIZONTAL"}, {6087, "GVDT_HORIZONTAL"}, {6080, "GVDT_HORIZONTAL"},
                    {6084, "GVDT_HORIZONTAL"}, {6013, "GVDT_HORIZONTAL"}, {kStandard, "GVDT_STANDARD"},
                    {kVerticalType, "GVDT_TYPE"}});
}

bool CDcfVidTimingPage::OnInitDialog()
{
    OnInitDialogNoUpdate();
    // The up-downs start on the sync row. FollowFocus attaches them elsewhere once another field
    // takes the focus.
    m_pPixelsUpDown->SetBuddy(GetDlgItem(6077));
    m_pLinesUpDown->SetBuddy(GetDlgItem(6054));
    Update(0);
    Show();
    // A QSpinBox stops at 99 unless it is given a range. This one holds until FollowFocus puts in
    // the minimum of the focused count.
    m_pPixelsUpDown->setRange(0, 32767);
    m_pLinesUpDown->setRange(0, 32767);
    return true;
}

bool CDcfVidTimingPage::IsChecked(int32_t id) const
{
    // A partly checked box counts as checked.
    return quillon::GetCheck(GetDlgItem(id)) != quillon::BST_UNCHECKED;
}

void CDcfVidTimingPage::SetLockMode(int32_t mode, bool remember)
{
    // The lock bits are read from the boxes at each call, so the boxes must be up to date before
    // this method runs.
    const int32_t word = m_lockMode.Word(mode, remember, IsChecked(kLockActiveAndTotal), IsChecked(kLockActive));
    // Both parameters get the same word, whichever of them the field belongs to. One that is
    // missing is skipped.
    for (const char* identifier : {"GVDT_VERTICAL", "GVDT_HORIZONTAL"}) {
        if (CNewGenParam* param = GetGenParam(identifier)) param->SetMode(word);
    }
}

// A field shows the element of its mode of its timing parameter.
void CDcfVidTimingPage::ShowField(int32_t id)
{
    const int32_t mode = TimingFieldMode(id);
    // The mode is set without remembering it. Otherwise drawing all 17 fields would replace the
    // field the user is editing with the last one drawn.
    SetLockMode(mode, false);
    CNewGenParam* param = GetGenParam(IsHorizontalField(mode) ? "GVDT_HORIZONTAL" : "GVDT_VERTICAL");
    CParamEditAdapter field(GetDlgItem(id));
    if (param) param->Show(static_cast<IParamEdit*>(&field));
}

void CDcfVidTimingPage::EnableActiveFields()
{
    // The line's active part has two fields, a count and a time, which are locked together; the
    // frame's has the count alone.
    const bool lockedLine = IsChecked(kLockActiveAndTotal);
    GetDlgItem(kHorizontalActive)->setEnabled(!lockedLine);
    GetDlgItem(kHorizontalActiveTime)->setEnabled(!lockedLine);
    GetDlgItem(kVerticalActive)->setEnabled(!IsChecked(kLockActive));
}

void CDcfVidTimingPage::Show()
{
    CNewGenParam* horizontal = GetGenParam("GVDT_HORIZONTAL");
    CNewGenParam* vertical = GetGenParam("GVDT_VERTICAL");
    CGenParamHandler* engine = GetHandler();
    if (!horizontal || !vertical || !engine) return;
    const auto has = [](CNewGenParam* param, uint32_t bit) { return (static_cast<uint32_t>(param->GetMode()) & bit) != 0; };
    // The boxes are set from the parameters before the fields are shown, because ShowField goes
    // through SetLockMode, which reads the boxes. In the reverse order the old box states would
    // overwrite the lock bits in both parameters.
    quillon::SetCheck(GetDlgItem(kLockActiveAndTotal), has(horizontal, CvdtVideoTimings::EDIT_LOCK_ACTIVE_TOTAL));
    quillon::SetCheck(GetDlgItem(kLockActive), has(vertical, CvdtVideoTimings::EDIT_LOCK_ACTIVE));
    ShowGenParam(GetGenParam("GVDT_STANDARD"), qobject_cast<QComboBox*>(GetDlgItem(kStandard)));
    ShowGenParam(GetGenParam("GVDT_TYPE"), qobject_cast<QComboBox*>(GetDlgItem(kVerticalType)));
    for (int32_t id : kShowOrder) ShowField(id);
    EnableActiveFields();
    // The loop leaves both parameters on the mode of the last field, 6015. This puts back the
    // remembered field.
    SetLockMode(-1, true);
    CNewGenParam* pixelClock = GetGenParam("GPCK_FREQUENCY");
    UpdateGenParam(pixelClock);
    CParamEditAdapter clock(GetDlgItem(kPixelClock));
    if (pixelClock) pixelClock->Show(static_cast<IParamEdit*>(&clock));
    // With any other auto-adjust mode the box is shown unchecked.
    const int32_t autoAdjust = engine->autoAdjustMode == AUTO_ADJUST_FOLLOW_CLOCK ? quillon::BST_CHECKED : quillon::BST_UNCHECKED;
    if (quillon::GetCheck(GetDlgItem(kAutoAdjust)) != autoAdjust) quillon::SetCheck(GetDlgItem(kAutoAdjust), autoAdjust);
    ShowDone();
}

bool CDcfVidTimingPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // The mode is 0 for a control that is not a timing field, which keeps combos and check boxes
    // out of the two focus branches.
    const int32_t mode = TimingFieldMode(id);
    if (code == EN_SETFOCUS && mode != 0) {
        SetLockMode(mode, true);
        FollowFocus(id);
    }
    if (code == EN_KILLFOCUS && mode != 0) {
        // Another field may have set the mode since this one got the focus, so it is set again
        // before the base handles the message. A quantity of 0 below leaves the auto-adjust mode
        // as it is.
        SetLockMode(mode, true);
        const int32_t quantity = AutoAdjustAfterLeaving(mode);
        CGenParamHandler* engine = GetHandler();
        if (quantity != 0 && engine) engine->SetAutoAdjustMode(quantity);
    }
    if (code == BN_CLICKED) OnCheckBox(id);
    return CPageEditor::OnCommand(id, code, control);
}

// The up-down of the row takes the count edit of the field that took the
// focus, with the board's minimum of that count.
void CDcfVidTimingPage::FollowFocus(int32_t editId)
{
    const TimingSpinField* field = FindTimingSpinField(editId);
    CGenParamHandler* engine = GetHandler();
    // A field without an entry in the spin table leaves the up-downs attached to their previous
    // edits.
    if (!field || !engine) return;
    CUpDownCtrl* upDown = field->spin == kPixelsUpDown ? m_pPixelsUpDown : m_pLinesUpDown;
    upDown->SetBuddy(GetDlgItem(field->buddy));
    upDown->setRange(TimingSpinMinimum(*engine, field->minimumOption), 32767);
}

// A click validates the stepped count in the buddy's field, moving in the
// click's direction; the up-down then shows the count the rules kept.
void CDcfVidTimingPage::OnUpDown(CUpDownCtrl& upDown, int32_t delta)
{
    quillon::PumpPaintEvents();
    QWidget* buddy = upDown.GetBuddy();
    // The mode comes from the buddy, the count edit, so a step is made in counts.
    const int32_t mode = TimingFieldMode(quillon::GetControlId(buddy));
    if (mode != 0) SetLockMode(mode, true);
    CAutoCorrectHint hint;
    // Just the direction of delta is passed on: 5 gives 1 and -3 gives -1.
    hint.activeStep = delta > 0 ? 1 : -1;
    Valid(GetGenParam(&upDown == m_pLinesUpDown ? "GVDT_VERTICAL" : "GVDT_HORIZONTAL"), static_cast<QSpinBox*>(&upDown),
          &hint);
    // The value set here is the result of the validation and not a new step, so the signals of the
    // spin box are held back.
    const QSignalBlocker blocker(&upDown);
    // The masked mode is the member's number, and the low 16 bits of its value are the count:
    // 0x00010320 would give 0x320, which is 800.
    upDown.setValue(static_cast<int32_t>(GetMemberValue(static_cast<int32_t>(mode & CvdtVideoTimings::EDIT_MEMBER_MASK)) &
                                         0xFFFF));
    if (auto* edit = qobject_cast<CImagingEdit*>(buddy)) edit->ResetModified();
}

void CDcfVidTimingPage::OnCheckBox(int32_t id)
{
    if (id != kLockActiveAndTotal && id != kLockActive && id != kAutoAdjust) return;
    if (id == kAutoAdjust) {
        CGenParamHandler* engine = GetHandler();
        if (engine && IsChecked(kAutoAdjust)) engine->ToggleAutoAdjust(AUTO_ADJUST_FOLLOW_CLOCK, true);
        else if (engine) engine->SetAutoAdjustMode(AUTO_ADJUST_FOLLOW_CLOCK);
    } else {
        // The fields follow the new lock state, then both parameters get the new lock bits with
        // the remembered field kept.
        EnableActiveFields();
        SetLockMode(-1, true);
    }
    SynchronizeOtherPages();
}

bool CDcfVidTimingPage::ValidAll()
{
    CAutoCorrectHint hint;
    // The member checks run before the base validates; the return value is the base's alone.
    RunPageMemberChecks([this](const char* identifier) { return GetGenParam(identifier); }, VideoTimingChecks(), hint);
    return CPageEditor::ValidAll();
}
