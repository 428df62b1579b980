/*
 * Provides three preference pages that differ in where their values live. The DCF Editor and
 * Register Compute pages each work on an option word of the caller, while the System page works on
 * the system manager's settings and a toolbar flag of the caller. All three fill their controls in
 * OnInitDialog and read them in OnOK, keeping no copy in between. The keying colour is stored as
 * soon as it is chosen. The pointers given to the constructors must not be null and must stay
 * valid while the pages are in use.
 */
#include "app/ui/PrefPages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/core/PreferenceValues.h"
#include "app/core/SystemManager.h"
#include "app/ui/ColorChooser.h"
#include "app/ui/ColorSample.h"
#include "app/ui/DialogControls.h"
#include "platform/qt/Help.h"

using quillon::BindControl;

namespace {

constexpr int32_t IDC_CONTINUOUS_VALIDATION = 2008;
constexpr int32_t IDC_AUTO_CORRECTION = 2010;
constexpr int32_t IDC_REPORT_ONLY_ON_ERRORS = 2012;
constexpr int32_t IDC_ASK_TO_OVERWRITE = 2013;
constexpr int32_t IDC_NEVER_OVERWRITE = 2014;
constexpr int32_t IDC_AUTO_COMPUTE = 2049;
constexpr int32_t IDC_DISABLE_INTERPRETER = 2023;
constexpr int32_t IDC_LARGE_TOOLBAR = 2024;
constexpr int32_t IDC_FLASH_TIME = 2027;
constexpr int32_t IDC_FLASH_TIME_SPIN = 2016;
constexpr int32_t IDC_FLASH_COUNT = 2028;
constexpr int32_t IDC_FLASH_COUNT_SPIN = 2020;
constexpr int32_t IDC_KEYING_COLOR = 2032;
constexpr int32_t IDC_KEYING_SAMPLE = 2033;

constexpr uint32_t kRestartNeededId = 61446;
constexpr uint32_t kKeyingColorHelpContext = 131215;

QCheckBox* Check(QWidget* page, const char* text, int32_t id)
{
    return BindControl(new QCheckBox(QObject::tr(text), page), id);
}



// Gives the page its layout with one group box in it and returns the box, still without a layout,
// for the caller to fill. Call it at most once per page and only if the page has no layout yet,
// since a widget takes only one. The stretch keeps the box at the top.
QGroupBox* Group(QWidget* page, const char* title)
{
    auto* group = new QGroupBox(QObject::tr(title), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return group;
}

// Reads the text shown in the field rather than the spin box's value, as the Images page does for
// its widths.
int32_t EditValue(const QSpinBox* upDown) { return DialogTextToInt(upDown->text().toStdString()); }

}  // namespace

// DCF Editor ------------------------------------------------------------------

CPrefDcfPage::CPrefDcfPage(int32_t* optionWord)
    : quillon::PropertyPage(133, QObject::tr("DCF Editor")), m_optionWord(optionWord)
{
    auto* options = new QVBoxLayout(Group(this, "Options"));
    // The check box is created with the page as parent, but adding it to the group's layout makes
    // it a child of the group box. Finding it by its identifier therefore has to reach below the
    // page's direct children.
    options->addWidget(Check(this, "&Continuous Validation", IDC_CONTINUOUS_VALIDATION));
    options->addWidget(
        Check(this, "Show &Error Report window only when errors are present", IDC_REPORT_ONLY_ON_ERRORS));
    options->addWidget(Check(this, "&Auto-Correction", IDC_AUTO_CORRECTION));
}

bool CPrefDcfPage::OnInitDialog()
{
    // The base class goes first, so the states set below are the last ones written to the boxes.
    quillon::PropertyPage::OnInitDialog();
    const DcfEditorPrefs prefs = ReadDcfEditorPrefs(*m_optionWord);
    CheckDlgButton(this, IDC_CONTINUOUS_VALIDATION, prefs.continuousValidation);
    CheckDlgButton(this, IDC_REPORT_ONLY_ON_ERRORS, prefs.errorReportOnlyOnErrors);
    CheckDlgButton(this, IDC_AUTO_CORRECTION, prefs.autoCorrection);
    return true;
}

void CPrefDcfPage::OnOK()
{
    // All three fields are taken from the boxes. StoreDcfEditorPrefs also gets the word as it is
    // now, not as it was at initialisation, and its result replaces the word.
    DcfEditorPrefs prefs;
    prefs.continuousValidation = IsDlgButtonChecked(this, IDC_CONTINUOUS_VALIDATION);
    prefs.errorReportOnlyOnErrors = IsDlgButtonChecked(this, IDC_REPORT_ONLY_ON_ERRORS);
    prefs.autoCorrection = IsDlgButtonChecked(this, IDC_AUTO_CORRECTION);
    *m_optionWord = StoreDcfEditorPrefs(*m_optionWord, prefs);
}

// Register Compute --------------------------------------------------------------

CPrefHwedPage::CPrefHwedPage(int32_t* optionWord)
    : quillon::PropertyPage(135, QObject::tr("Register Compute")), m_optionWord(optionWord)
{
    // The page makes its own layout instead of calling Group, because one check box stands above
    // the group box.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Check(this, "Automatically compute registers when necessary", IDC_AUTO_COMPUTE));
    auto* group = new QGroupBox(tr("Directly Edited Registers"), this);
    auto* radios = new QVBoxLayout(group);
    // Both radio buttons have the group box as parent, which is what makes them exclude each
    // other.
    radios->addWidget(BindControl(new QRadioButton(tr("&Ask to overwrite"), group), IDC_ASK_TO_OVERWRITE));
    radios->addWidget(BindControl(new QRadioButton(tr("&Never overwrite"), group), IDC_NEVER_OVERWRITE));
    layout->addWidget(group);
    layout->addStretch();
}

bool CPrefHwedPage::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    const RegisterComputePrefs prefs = ReadRegisterComputePrefs(*m_optionWord);
    CheckDlgButton(this, IDC_AUTO_COMPUTE, prefs.automaticCompute);
    // Each button is compared with its own value, so a value other than these two would leave both
    // clear.
    CheckDlgButton(this, IDC_ASK_TO_OVERWRITE, prefs.overwrite == OverwriteChoice::Ask);
    CheckDlgButton(this, IDC_NEVER_OVERWRITE, prefs.overwrite == OverwriteChoice::Never);
    return true;
}

void CPrefHwedPage::OnOK()
{
    RegisterComputePrefs prefs;
    prefs.automaticCompute = IsDlgButtonChecked(this, IDC_AUTO_COMPUTE);
    // Only the first button is asked. If it is not checked the result is Never, even when neither
    // button is.
    prefs.overwrite = IsDlgButtonChecked(this, IDC_ASK_TO_OVERWRITE) ? OverwriteChoice::Ask : OverwriteChoice::Never;
    *m_optionWord = StoreRegisterComputePrefs(*m_optionWord, prefs);
}

// System ------------------------------------------------------------------------

CPrefSysPage::CPrefSysPage(CSystemManager& manager, bool* largeToolbar)
    : quillon::PropertyPage(136, QObject::tr("System")), m_manager(manager), m_largeToolbar(largeToolbar)
{
    auto* grid = new QGridLayout(Group(this, "Options"));
    grid->addWidget(Check(this, "Disable QOR &Interpreter", IDC_DISABLE_INTERPRETER), 0, 0, 1, 2);
    grid->addWidget(Check(this, "Use large &toolbar", IDC_LARGE_TOOLBAR), 1, 0, 1, 2);
    // The limits differ: 0 to 9999 for the flash time, 0 to 100 for the flash count.
    m_flashTime = MakeUpDownEdit(this, IDC_FLASH_TIME, IDC_FLASH_TIME_SPIN, 0, 9999);
    m_flashCount = MakeUpDownEdit(this, IDC_FLASH_COUNT, IDC_FLASH_COUNT_SPIN, 0, 100);
    grid->addWidget(new QLabel(tr("Error flash time:"), this), 2, 0);
    grid->addWidget(m_flashTime, 2, 1);
    grid->addWidget(new QLabel(tr("Error flash count:"), this), 3, 0);
    grid->addWidget(m_flashCount, 3, 1);
    grid->addWidget(BindControl(new QPushButton(tr("&Keying color..."), this), IDC_KEYING_COLOR), 4, 0);
    m_sample = BindControl(new CColorSample(this), IDC_KEYING_SAMPLE);
    grid->addWidget(m_sample, 4, 1);
}

bool CPrefSysPage::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    // The toolbar state comes from the caller's flag, which is passed in because the manager alone
    // is not enough to fill these values.
    const SystemPrefs prefs = ReadSystemPrefs(m_manager, *m_largeToolbar);
    CheckDlgButton(this, IDC_DISABLE_INTERPRETER, prefs.disableInterpreter);
    CheckDlgButton(this, IDC_LARGE_TOOLBAR, prefs.largeToolbar);
    SetUpDownValue(m_flashCount, prefs.flashCount);
    SetUpDownValue(m_flashTime, prefs.flashTime);
    // No screen here uses a system palette: the value is the colour itself.
    m_sample->SetColor(static_cast<uint32_t>(m_manager.GetSetting(Setting::KeyingColour)));
    return true;
}

void CPrefSysPage::OnOK()
{
    SystemPrefs prefs;
    prefs.disableInterpreter = IsDlgButtonChecked(this, IDC_DISABLE_INTERPRETER);
    prefs.largeToolbar = IsDlgButtonChecked(this, IDC_LARGE_TOOLBAR);
    prefs.flashCount = EditValue(m_flashCount);
    prefs.flashTime = EditValue(m_flashTime);
    // The toolbar state also goes back to the caller's flag below, the place OnInitDialog reads it
    // from. The keying colour is not among these values, since ChooseKeyingColor has stored it
    // already.
    StoreSystemPrefs(m_manager, prefs);
    *m_largeToolbar = prefs.largeToolbar;
}

bool CPrefSysPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // A click on either box shows the restart message, whether it was checked or cleared. Nothing
    // is stored here; the new state is read in OnOK.
    if (code == BN_CLICKED && (id == IDC_DISABLE_INTERPRETER || id == IDC_LARGE_TOOLBAR)) {
        // The same number picks the text and is passed to ShowBox as its last argument, so the two
        // change together.
        m_manager.ShowBox(AppString(kRestartNeededId), quillon::BoxButtons::Ok, quillon::BoxIcon::None, IDOK,
                          kRestartNeededId);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_KEYING_COLOR) {
        ChooseKeyingColor();
        return true;
    }
    return quillon::PropertyPage::OnCommand(id, code, control);
}

// The custom colours live in a local table and are gone when the method returns, unlike the static
// tables of the Images page.
void CPrefSysPage::ChooseKeyingColor()
{
    // Without a system palette the custom colours are the 16 entries of an
    // empty table: all black.
    CustomColors custom{};
    const std::optional<uint32_t> chosen =
        ChooseColor(this, m_sample->GetColor(), custom, [] { quillon::OpenProgramHelp(kKeyingColorHelpContext); });
    // A cancelled choice ends here, with the setting and the sample unchanged.
    if (!chosen) return;
    // The setting takes the converted colour, not the raw choice. The sample gets the same
    // converted value, so it shows what is stored, and the next choice starts from it.
    const int32_t keying = KeyingColourOfChoice(*chosen);
    m_manager.SetSetting(Setting::KeyingColour, keying);
    m_sample->SetColor(static_cast<uint32_t>(keying));
}
