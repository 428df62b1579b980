/*
 * Turns a plug-in's settings sheet into a tabbed window with one page window per page description.
 * A page applies the description's texts and control states in OnInitDialog, while DoDataExchange
 * moves the device number and the init flag name. The page windows work on references into the
 * plug-in's sheet, so that sheet must outlive them.
 */
#include "app/ui/PlugInSettingsSheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/DialogControls.h"
#include "platform/qt/QorHeader.h"
#include "uidrivers/common/SettingsSheet.h"

using quillon::BindControl;

CPlugInSettingsPage::CPlugInSettingsPage(CDialogPageInit& page)
    : quillon::PropertyPage(static_cast<int32_t>(page.templateId), QString::fromStdString(page.caption)), m_page(page)
{
    auto* group = new QGroupBox(QString::fromStdString(page.groupText), this);
    m_description = BindControl(new QLabel(group), IDC_SYSTEM_DESCRIPTION);
    m_deviceLabel = BindControl(new QLabel(tr("Device number"), group), IDC_SYSTEM_DEVICE_LABEL);
    m_device = BindControl(new QLineEdit(group), IDC_SYSTEM_DEVICE);
    m_flagLabel = BindControl(new QLabel(tr("Device Init"), group), IDC_SYSTEM_INIT_FLAG_LABEL);
    m_initFlag = BindControl(new QComboBox(group), IDC_SYSTEM_INIT_FLAG);
    // An editable drop-down: a name outside the list may be typed.
    m_initFlag->setEditable(true);
    // A typed name is not added to the list on Enter; the exchange takes it from the text.
    m_initFlag->setInsertPolicy(QComboBox::NoInsert);
    m_deviceLabel->setBuddy(m_device);
    m_flagLabel->setBuddy(m_initFlag);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_description, 0, 0, 1, 2);
    grid->addWidget(m_deviceLabel, 1, 0);
    grid->addWidget(m_device, 1, 1);
    grid->addWidget(m_flagLabel, 2, 0);
    grid->addWidget(m_initFlag, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

bool CPlugInSettingsPage::OnInitDialog()
{
    const CDialogPageInit::Controls& controls = m_page.controls;
    m_description->setText(QString::fromStdString(controls.description));
    m_initFlag->clear();
    for (const std::string& name : controls.comboItems) m_initFlag->addItem(QString::fromStdString(name));
    m_device->setEnabled(controls.editEnabled);
    m_initFlag->setEnabled(controls.comboEnabled);
    m_device->setVisible(controls.editShown);
    m_initFlag->setVisible(controls.editShown);
    // The labels are emptied, not hidden, so they stay in the grid. Their texts are set in the
    // constructor only, so initialising again does not bring them back.
    if (!controls.labelsShown) {
        m_deviceLabel->clear();
        m_flagLabel->clear();
    }
    // Runs last, so the base class finds the list filled and the control states set.
    return quillon::PropertyPage::OnInitDialog();
}

void CPlugInSettingsPage::DoDataExchange(quillon::DataExchange& dx)
{
    DDX_Int(dx, IDC_SYSTEM_DEVICE, m_page.device);
    // Must follow DDX_Int: it tests the value which that call has just taken from the field when
    // saving.
    DDV_MinMaxInt(dx, IDC_SYSTEM_DEVICE, m_page.device, CDialogPageInit::kLowestDevice, CDialogPageInit::kHighestDevice);
    quillon::DDX_Text(dx, IDC_SYSTEM_INIT_FLAG, m_page.initFlagName);
}

CPlugInSettingsSheet::CPlugInSettingsSheet(CUISettingsSheet& sheet, QWidget* parent)
    : quillon::PropertySheet(QString::fromStdString(sheet.Caption()), parent)
{
    for (const auto& page : sheet.Pages()) {
        // m_pages owns the page and AddPage gets a plain pointer. The pointer stays good while the
        // vector grows, since only the unique_ptr moves, not the page.
        m_pages.push_back(std::make_unique<CPlugInSettingsPage>(*page));
        AddPage(m_pages.back().get());
    }
}

// The pages leave the sheet before they go.
CPlugInSettingsSheet::~CPlugInSettingsSheet()
{
    // m_pages is destroyed after this body but before the base class, which would otherwise be
    // left with pointers to deleted pages.
    for (const auto& page : m_pages) RemovePage(page.get());
}
