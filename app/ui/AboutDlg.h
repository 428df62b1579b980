#pragma once
// CAboutDlg: the About box (dialog 100), opened by "&About Quillon...".

#include "app/ui/BaseDialog.h"

class CAboutDlg : public CBaseDialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 100;
    static constexpr int32_t IDC_VERSION = 2038;

    CAboutDlg();
};
