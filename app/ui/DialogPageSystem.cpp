/*
 * Shows a system's device number and init flag on one property page and hands the edited values
 * back. RunBuiltInSystemSheet copies the request into the page's m_values, runs the sheet modally
 * and copies the result out of the same m_values. In between, OnInitDialog derives the rows and
 * the enabled state from them, and DoDataExchange ties them to the controls.
 */
#include "app/ui/DialogPageSystem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/DialogControls.h"
#include "app/ui/KorvanePropertySheet.h"

using quillon::BindControl;

// Only makes and places the controls; their contents wait for OnInitDialog, because m_values is
// filled after construction.
CDialogPageSystem::CDialogPageSystem() : quillon::PropertyPage(129, QObject::tr("System"))
{
    auto* grid = new QGridLayout(this);
    m_description = BindControl(new QLabel(this), IDC_SYSTEM_DESCRIPTION);
    m_deviceLabel = BindControl(new QLabel(tr("&Device number:"), this), IDC_SYSTEM_DEVICE_LABEL);
    m_device = BindControl(new QLineEdit(this), IDC_SYSTEM_DEVICE);
    m_flagLabel = BindControl(new QLabel(tr("&Init flag:"), this), IDC_SYSTEM_INIT_FLAG_LABEL);
    m_initFlag = BindControl(new QComboBox(this), IDC_SYSTEM_INIT_FLAG);
    m_deviceLabel->setBuddy(m_device);
    m_flagLabel->setBuddy(m_initFlag);
    grid->addWidget(m_description, 0, 0, 1, 2);
    grid->addWidget(m_deviceLabel, 1, 0);
    grid->addWidget(m_device, 1, 1);
    grid->addWidget(m_flagLabel, 2, 0);
    grid->addWidget(m_initFlag, 2, 1);
    grid->setRowStretch(3, 1);
}

bool CDialogPageSystem::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    const SystemPageLayout layout = SetUpSystemPage(m_values);
    m_description->setText(QString::fromStdString(layout.description));
    m_initFlag->clear();
    // An allocated system's own flag is the one row shown.
    const std::vector<std::string> names =
        layout.initFlagNames.empty() ? std::vector<std::string>{m_values.initFlagName} : layout.initFlagNames;
    for (const std::string& name : names) m_initFlag->addItem(QString::fromStdString(name));
    m_device->setEnabled(layout.deviceEnabled);
    m_initFlag->setEnabled(layout.initFlagEnabled);
    if (!layout.controlsShown) {
        m_device->hide();
        m_initFlag->hide();
        m_deviceLabel->clear();
        m_flagLabel->clear();
    }
    // Comes after the rows are added, so that the init flag's name can be found among them.
    UpdateData(false);
    return true;
}

void CDialogPageSystem::DoDataExchange(quillon::DataExchange& dx)
{
    DDX_Int(dx, IDC_SYSTEM_DEVICE, m_values.device);
    // Checks what the line above has just stored, so a number refused here is already in
    // m_values.device.
    DDV_MinMaxInt(dx, IDC_SYSTEM_DEVICE, m_values.device, kSystemPageLowestDevice, kSystemPageHighestDevice);
    quillon::DDX_Text(dx, IDC_SYSTEM_INIT_FLAG, m_values.initFlagName);
}

BuiltInSheetResult RunBuiltInSystemSheet(QWidget* parent, const BuiltInSheetRequest& request)
{
    // Declared before the sheet, so the page outlives it.
    CDialogPageSystem page;
    page.m_values.device = request.device;
    page.m_values.mode = request.mode;
    page.m_values.key = request.key;
    page.m_values.systemId = request.systemId;
    page.m_values.driver = request.driver;
    CKorvanePropertySheet sheet(QString::fromStdString(request.caption), parent);
    sheet.AddPage(&page);
    BuiltInSheetResult result;
    result.ok = sheet.DoModal() == IDOK;
    // Copied after a cancel too, so a caller has to look at ok first.
    result.device = page.m_values.device;
    result.initFlagName = page.m_values.initFlagName;
    sheet.RemovePage(&page);
    return result;
}
