#pragma once
// The settings sheet of a board plug-in as the program shows it: one tab
// per page of the plug-in's sheet (System, Digitizer), each showing what
// the page's initialisation set (description, device number, init flag
// name, which controls are enabled or shown) and writing what the user
// entered back into the page. The device number takes 0 to 16 only; another
// keeps the page shown.
//
// The plug-in owns the sheet and its pages; the window lives inside the
// plug-in's request (a modal run) or until the plug-in closes its sheet (a
// child sheet).

#include <memory>
#include <vector>

#include "app/ui/DialogPageSystem.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/PropertySheet.h"

class CDialogPageInit;
class CUISettingsSheet;
class QComboBox;
class QLabel;
class QLineEdit;

// Both layouts (129 "System", 130 "Digitizer") have the controls of the
// built-in drivers' System page (IDC_SYSTEM_DEVICE ...).
class CPlugInSettingsPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    explicit CPlugInSettingsPage(CDialogPageInit& page);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    CDialogPageInit& m_page;
    QLabel* m_description;
    QLabel* m_deviceLabel;
    QLabel* m_flagLabel;
    QLineEdit* m_device;
    QComboBox* m_initFlag;
};

class CPlugInSettingsSheet : public quillon::PropertySheet {
    Q_OBJECT

public:
    CPlugInSettingsSheet(CUISettingsSheet& sheet, QWidget* parent);
    ~CPlugInSettingsSheet() override;

private:
    std::vector<std::unique_ptr<CPlugInSettingsPage>> m_pages;
};
