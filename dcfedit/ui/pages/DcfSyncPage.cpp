/*
 * Binds most synchronization controls by id but handles GSYC_FORMAT by hand, because its value is
 * spread over two radio buttons. A button group, m_format, turns the pair's checked states into
 * one text, which is shown and validated like that of a single control. OnInitDialog gives the
 * group its first button and its texts before Update and Show run; Show and OnFormatClicked supply
 * the second button before using the group.
 */
#include "dcfedit/ui/pages/DcfSyncPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kAnalogButton = 6005, kDigitalButton = 6004;
constexpr uint32_t kAreaScanText = 2747, kDigitalText = 2829, kAnalogText = 2830;

}  // namespace

CDcfSyncPage::CDcfSyncPage(CView* view) : CPageEditor(view, IDD_DCF_SYNC_PAGE, QStringLiteral("Sync. Signal"))
{
    auto* grid = new QGridLayout(this);
    QGridLayout* main = GridOf(Group(grid, {}, 0, 0));
    Row(main, 0, QStringLiteral("Source:"), Combo(this, 6003));
    Row(main, 1, QStringLiteral("Synchronization signal available:"), Combo(this, 6006));
    auto* latency = new QHBoxLayout;
    latency->addWidget(Edit(this, 6083));
    latency->addWidget(Static(this, 0, QStringLiteral("pclk")));
    main->addWidget(Static(this, 0, QStringLiteral("Camera output signal latency:")), 2, 0);
    main->addLayout(latency, 2, 1);
    main->addWidget(Check(this, 6010, QStringLiteral("Bloc synchronization type enable")), 3, 0, 1, 2);
    main->addWidget(Check(this, 6007, QStringLiteral("External VSYNC signal is enable (from ext. circuit, not camera)")),
                    4, 0, 1, 2);
    QGroupBox* format = Group(grid, QStringLiteral("Format"), 1, 0);
    GridOf(format)->addWidget(Radio(format, kAnalogButton, QStringLiteral("Analog")), 0, 0);
    GridOf(format)->addWidget(Radio(format, kDigitalButton, QStringLiteral("Digital")), 0, 1);
    QGridLayout* analog = GridOf(Group(grid, {}, 2, 0));
    Row(analog, 0, QStringLiteral("Sync & video signal type:"), Combo(this, 6009));
    Row(analog, 1, QStringLiteral("Sync signal input channel:"), Combo(this, 6011));
    grid->setRowStretch(3, 1);
}

void CDcfSyncPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    BindParameters(*this, dx,
                   {{6010, "GSYC_BLOC_SYNC"},
                    {6083, "GSYC_LATENCY"},
                    {6006, "GSYC_TYPE"},
                    {6003, "GSYC_SOURCE"},
                    {6007, "GSYC_EXT_VSYNC"},
                    {6009, "GSYC_ANA_TYPE"},
                    {6011, "GSYC_ANA_CHANNEL"}});
}

bool CDcfSyncPage::OnInitDialog()
{
    // The variant without an update is used because Show works on m_format, which needs its states
    // first. Update and Show are then called here, in that order.
    OnInitDialogNoUpdate();
    m_format.SetWindow(0, GetDlgItem(kAnalogButton));
    // With window 0 as Analog and window 1 as Digital, the first state is Analog alone and the
    // second Digital alone. None and both checked share kAreaScanText.
    m_format.AddState(CButtonGroup::STATE_NONE, kAreaScanText);
    m_format.AddState(CButtonGroup::STATE_FIRST, kAnalogText);
    m_format.AddState(CButtonGroup::STATE_SECOND, kDigitalText);
    m_format.AddState(CButtonGroup::STATE_BOTH, kAreaScanText);
    Update(0);
    Show();
    return true;
}

void CDcfSyncPage::Update(int32_t first)
{
    // GSYC_FORMAT is not in the binding list, so it is updated here explicitly.
    UpdateGenParam(GetGenParam("GSYC_FORMAT"));
    CPageEditor::Update(first);
}

void CDcfSyncPage::Show()
{
    CPageEditor::Show();
    m_format.SetWindow(1, GetDlgItem(kDigitalButton));
    ShowGenParam(GetGenParam("GSYC_FORMAT"), &m_format);
}

bool CDcfSyncPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    const bool result = CPageEditor::OnCommand(id, code, control);
    if (code == BN_CLICKED && (id == kAnalogButton || id == kDigitalButton)) OnFormatClicked(id == kAnalogButton);
    return result;
}

// The clicked button stays checked and the other is cleared; the pair's
// text is validated. Only the "Digital" road passes a hint.
void CDcfSyncPage::OnFormatClicked(bool analog)
{
    m_format.SetWindow(1, GetDlgItem(kDigitalButton));
    // Clearing the other button first keeps the pair out of the both-checked state, whose text is
    // kAreaScanText. After a click on Digital, Analog is cleared and the group stands for
    // kDigitalText when Valid runs.
    quillon::SetCheck(GetDlgItem(analog ? kDigitalButton : kAnalogButton), quillon::BST_UNCHECKED);
    CAutoCorrectHint hint;
    Valid(GetGenParam("GSYC_FORMAT"), &m_format, analog ? nullptr : &hint);
}
