/*
 * Edits the image settings of the system manager in three child dialogs, which the page creates
 * when it is initialised. A child reads its settings in OnInitDialog and writes them in Apply. The
 * 16-bit display and the frames keep their values in members that DoDataExchange fills, so a
 * saving exchange must come before their Apply; the child area reads its controls directly. The
 * two colours take another way: OnCommand writes them to the manager, and Apply leaves them alone.
 */
#include "app/ui/PrefImagePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/core/PreferenceValues.h"
#include "app/core/SystemManager.h"
#include "app/ui/ColorSample.h"
#include "app/ui/DialogControls.h"
#include "platform/qt/Help.h"

using quillon::BindControl;

namespace {

// A name ending in _SPIN goes to MakeUpDownEdit together with the identifier of its field, so the
// two must be kept as a pair.
constexpr int32_t IDC_GRAB_IN_CHILD_AREA = 2017;
constexpr int32_t IDC_CHILD_AREA_VISIBLE = 2018;
constexpr int32_t IDC_TRACKER_WIDTH = 2019;
constexpr int32_t IDC_TRACKER_WIDTH_SPIN = 2025;
constexpr int32_t IDC_BORDER_WIDTH = 2021;
constexpr int32_t IDC_BORDER_WIDTH_SPIN = 2026;
constexpr int32_t IDC_BORDER_COLOR = 2022;
constexpr int32_t IDC_BORDER_SAMPLE = 2029;
constexpr int32_t IDC_REGULAR = 2034;
constexpr int32_t IDC_MOST_SIGNIFICANT = 2035;
constexpr int32_t IDC_BIT_SHIFT = 2036;
constexpr int32_t IDC_BIT_SHIFT_SPIN = 2037;
constexpr int32_t IDC_FRAME_WIDTH = 2043;
constexpr int32_t IDC_FRAME_WIDTH_SPIN = 2044;
constexpr int32_t IDC_FRAME_SAMPLE = 2045;
constexpr int32_t IDC_FRAME_COLOR = 2046;
constexpr int32_t IDC_ENABLE_FRAMES = 2048;

constexpr uint32_t kBorderColorHelpContext = 131214;

}  // namespace

// Child area ----------------------------------------------------------------------

CPrefChildAreaDlg::CPrefChildAreaDlg(CSystemManager& manager, QWidget* parent)
    : CCategoryChildDlg(155, parent), m_manager(manager)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(BindControl(new QCheckBox(tr("Child area &visible"), this), IDC_CHILD_AREA_VISIBLE), 0, 0);
    grid->addWidget(BindControl(new QCheckBox(tr("&Grab in child area"), this), IDC_GRAB_IN_CHILD_AREA), 1, 0);
    m_trackerWidth = MakeUpDownEdit(this, IDC_TRACKER_WIDTH, IDC_TRACKER_WIDTH_SPIN, 0, 100);
    m_borderWidth = MakeUpDownEdit(this, IDC_BORDER_WIDTH, IDC_BORDER_WIDTH_SPIN, 0, 100);
    grid->addWidget(new QLabel(tr("Area tracker width:"), this), 0, 1);
    grid->addWidget(m_trackerWidth, 0, 2);
    grid->addWidget(new QLabel(tr("Area border width:"), this), 1, 1);
    grid->addWidget(m_borderWidth, 1, 2);
    grid->addWidget(BindControl(new QPushButton(tr("&Border Color..."), this), IDC_BORDER_COLOR), 2, 1);
    m_sample = BindControl(new CColorSample(this), IDC_BORDER_SAMPLE);
    grid->addWidget(m_sample, 2, 2);
}

CustomColors& CPrefChildAreaDlg::CustomColorTable()
{
    // One table for all instances of this dialog, zeroed at the first call. It is returned by
    // reference, so changes made through it are still there when the colour dialog is opened
    // again.
    static CustomColors table{};
    return table;
}

bool CPrefChildAreaDlg::OnInitDialog()
{
    CCategoryChildDlg::OnInitDialog();
    const ChildAreaPrefs prefs = ReadChildAreaPrefs(m_manager);
    // This class has no DoDataExchange of its own, so the controls are set directly from the
    // settings just read.
    CheckDlgButton(this, IDC_CHILD_AREA_VISIBLE, prefs.visible);
    CheckDlgButton(this, IDC_GRAB_IN_CHILD_AREA, prefs.grabInChildArea);
    SetUpDownValue(m_trackerWidth, prefs.trackerWidth);
    SetUpDownValue(m_borderWidth, prefs.borderWidth);
    m_sample->SetColor(static_cast<uint32_t>(m_manager.GetSetting(Setting::AreaColor)));
    return true;
}

void CPrefChildAreaDlg::Apply()
{
    ChildAreaPrefs prefs;
    prefs.visible = IsDlgButtonChecked(this, IDC_CHILD_AREA_VISIBLE);
    prefs.grabInChildArea = IsDlgButtonChecked(this, IDC_GRAB_IN_CHILD_AREA);
    // The number comes from the text of the field, not from the spin box's value, so
    // DialogTextToInt decides how the text is read.
    prefs.trackerWidth = DialogTextToInt(m_trackerWidth->text().toStdString());
    prefs.borderWidth = DialogTextToInt(m_borderWidth->text().toStdString());
    StoreChildAreaPrefs(m_manager, prefs);
}

bool CPrefChildAreaDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // Only a click on the colour button is handled here; other commands and other notifications go
    // on to the base class.
    if (id != IDC_BORDER_COLOR || code != BN_CLICKED) return CCategoryChildDlg::OnCommand(id, code, control);
    // The chooser starts from the stored colour. The sample shows the same one, because both are
    // set together below.
    const auto chosen = ChooseColor(this, static_cast<uint32_t>(m_manager.GetSetting(Setting::AreaColor)),
                                    CustomColorTable(), [] { quillon::OpenProgramHelp(kBorderColorHelpContext); });
    // An empty result leaves the setting and the sample as they were. The command still counts as
    // handled, so true is returned either way.
    if (chosen) {
        m_manager.SetSetting(Setting::AreaColor, static_cast<int32_t>(*chosen));
        m_sample->SetColor(*chosen);
    }
    return true;
}

// 16-bit display ---------------------------------------------------------------------

CPrefDisplay16Dlg::CPrefDisplay16Dlg(CSystemManager& manager, QWidget* parent)
    : CCategoryChildDlg(146, parent), m_manager(manager)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(BindControl(new QRadioButton(tr("Regular"), this), IDC_REGULAR), 0, 0);
    grid->addWidget(BindControl(new QRadioButton(tr("Most significant bits only"), this), IDC_MOST_SIGNIFICANT), 1, 0);
    m_shiftControl = MakeUpDownEdit(this, IDC_BIT_SHIFT, IDC_BIT_SHIFT_SPIN, kBitShiftLowest, kBitShiftHighest);
    grid->addWidget(new QLabel(tr("Bit shift:"), this), 1, 1);
    grid->addWidget(m_shiftControl, 1, 2);
}

bool CPrefDisplay16Dlg::OnInitDialog()
{
    const Display16Prefs prefs = ReadDisplay16Prefs(m_manager);
    // The members must be set before the base class initialises: DoDataExchange shows them, and an
    // exchange run with their initial zeros would check "Regular" and show a shift of 0.
    m_mode = prefs.mode;
    m_shift = prefs.shift;
    CCategoryChildDlg::OnInitDialog();
    m_shiftControl->setRange(kBitShiftLowest, kBitShiftHighest);
    m_shiftControl->setValue(m_shift);
    // Needs m_mode, so that the shift field starts out enabled or disabled to match the stored
    // mode.
    EnableShift();
    return true;
}

void CPrefDisplay16Dlg::DoDataExchange(quillon::DataExchange& dx)
{
    if (dx.saveAndValidate) {
        // Mode 0 is "Regular", 1 is "Most significant bits only" and -1 means neither button is
        // checked. Showing uses the same numbers, so a mode of -1 leaves both buttons clear.
        m_mode = IsDlgButtonChecked(this, IDC_REGULAR) ? 0 : IsDlgButtonChecked(this, IDC_MOST_SIGNIFICANT) ? 1 : -1;
        // The shift is taken over and checked in both modes, even while its field is disabled. The
        // range check comes second because it tests the value just read.
        DDX_Int(dx, IDC_BIT_SHIFT, m_shift);
        DDV_MinMaxInt(dx, IDC_BIT_SHIFT, m_shift, kBitShiftLowest, kBitShiftHighest);
        return;
    }
    CheckDlgButton(this, IDC_REGULAR, m_mode == 0);
    CheckDlgButton(this, IDC_MOST_SIGNIFICANT, m_mode == 1);
    SetUpDownValue(m_shiftControl, m_shift);
}

bool CPrefDisplay16Dlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (code != BN_CLICKED || (id != IDC_REGULAR && id != IDC_MOST_SIGNIFICANT))
        return CCategoryChildDlg::OnCommand(id, code, control);
    // The click sets the mode at once, without waiting for an exchange, because EnableShift looks
    // at m_mode and not at the buttons. The mode follows from the identifier: 2035 gives 1, 2034
    // gives 0.
    m_mode = id == IDC_MOST_SIGNIFICANT ? 1 : 0;
    EnableShift();
    return true;
}

// The shift can be edited in mode 1 only; modes 0 and -1 disable the field but keep its value.
void CPrefDisplay16Dlg::EnableShift() { m_shiftControl->setEnabled(m_mode == 1); }

// Stores the members as the last exchange left them, not the present state of the controls. The
// braces fill the values by position: mode first, then shift.
void CPrefDisplay16Dlg::Apply() { StoreDisplay16Prefs(m_manager, {m_mode, m_shift}); }

// Image frames ------------------------------------------------------------------------

CPrefFramesDlg::CPrefFramesDlg(CSystemManager& manager, QWidget* parent)
    : CCategoryChildDlg(158, parent), m_manager(manager)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(BindControl(new QCheckBox(tr("Enable frames"), this), IDC_ENABLE_FRAMES), 0, 0);
    grid->addWidget(BindControl(new QPushButton(tr("&Frame color..."), this), IDC_FRAME_COLOR), 1, 0);
    m_sample = BindControl(new CColorSample(this), IDC_FRAME_SAMPLE);
    grid->addWidget(m_sample, 1, 1);
    // Laid out but never used.
    auto* widthLabel = new QLabel(tr("Frame width:"), this);
    QSpinBox* width = MakeUpDownEdit(this, IDC_FRAME_WIDTH, IDC_FRAME_WIDTH_SPIN, 0, 100);
    grid->addWidget(widthLabel, 2, 0);
    grid->addWidget(width, 2, 1);
    widthLabel->hide();
    width->hide();
}

CustomColors& CPrefFramesDlg::CustomColorTable()
{
    // Separate from the child area's table, so custom colours of one dialog do not appear in the
    // other.
    static CustomColors table{};
    return table;
}

bool CPrefFramesDlg::OnInitDialog()
{
    CCategoryChildDlg::OnInitDialog();
    m_sample->SetColor(static_cast<uint32_t>(m_manager.GetSetting(Setting::FrameColour)));
    // Here the member is set after the base class has initialised, unlike in the 16-bit display.
    // The UpdateData(false) below is therefore needed to bring it into the check box.
    m_enable = ReadFramesEnabled(m_manager) ? 1 : 0;
    UpdateData(false);
    return true;
}

// One call serves both directions; dx says whether the check box or m_enable is the source.
void CPrefFramesDlg::DoDataExchange(quillon::DataExchange& dx) { quillon::DDX_Check(dx, IDC_ENABLE_FRAMES, m_enable); }

void CPrefFramesDlg::Apply() { StoreFramesEnabled(m_manager, m_enable != 0); }

bool CPrefFramesDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id != IDC_FRAME_COLOR || code != BN_CLICKED) return CCategoryChildDlg::OnCommand(id, code, control);
    // Its Help button is shown, but nothing answers it.
    const auto chosen =
        ChooseColor(this, static_cast<uint32_t>(m_manager.GetSetting(Setting::FrameColour)), CustomColorTable(), {});
    // As in the child area, a cancelled choice changes nothing, and a new colour goes to the
    // setting and the sample together.
    if (chosen) {
        m_manager.SetSetting(Setting::FrameColour, static_cast<int32_t>(*chosen));
        m_sample->SetColor(*chosen);
    }
    return true;
}

// The page ----------------------------------------------------------------------------

CPrefImagePage::CPrefImagePage(CSystemManager& manager)
    : CCategoryParentPage(134, QObject::tr("Images"),
                          {QObject::tr("Child Area"), QObject::tr("16-Bit Display"), QObject::tr("Image Frames")}),
      m_manager(manager)
{
}

bool CPrefImagePage::OnInitDialog()
{
    // AddChild takes over the new dialog, and the pointer kept here does not own it. The calls
    // follow the order of the three titles given to the constructor, and all come before the base
    // class initialises. Until then the three pointers are null.
    m_pChildArea = static_cast<CPrefChildAreaDlg*>(AddChild(std::make_unique<CPrefChildAreaDlg>(m_manager)));
    m_pDisplay16 = static_cast<CPrefDisplay16Dlg*>(AddChild(std::make_unique<CPrefDisplay16Dlg>(m_manager)));
    m_pFrames = static_cast<CPrefFramesDlg*>(AddChild(std::make_unique<CPrefFramesDlg>(m_manager)));
    return CCategoryParentPage::OnInitDialog();
}
