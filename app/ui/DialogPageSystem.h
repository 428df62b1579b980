#pragma once
// CDialogPageSystem: the "System" page (129) of the built-in drivers'
// sheet (the host and VGA systems): the device number (0 to 16) and the
// init-flag name of the system to allocate, or, for information, of the
// system as it is.
//
// RunBuiltInSystemSheet runs the sheet with this one page, as the host's
// sheet of a built-in driver's system dialog.

#include <string>

#include "app/core/ShellServices.h"
#include "app/core/SystemPageSetup.h"
#include "platform/qt/PropertyPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

inline constexpr int32_t IDC_SYSTEM_DEVICE = 1000;
inline constexpr int32_t IDC_SYSTEM_INIT_FLAG = 1001;
inline constexpr int32_t IDC_SYSTEM_DESCRIPTION = 1002;
inline constexpr int32_t IDC_SYSTEM_DEVICE_LABEL = 1003;
inline constexpr int32_t IDC_SYSTEM_INIT_FLAG_LABEL = 1004;

class CDialogPageSystem : public quillon::PropertyPage {
    Q_OBJECT

public:
    CDialogPageSystem();

    SystemPageValues m_values;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    QLabel* m_description;
    QLabel* m_deviceLabel;
    QLabel* m_flagLabel;
    QLineEdit* m_device;
    QComboBox* m_initFlag;
};

BuiltInSheetResult RunBuiltInSystemSheet(QWidget* parent, const BuiltInSheetRequest& request);
