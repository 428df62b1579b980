#pragma once
// CRegOverwriteDlg: asked before computing when registers were edited by
// hand (dialog 2522). Yes, No and Confirm Each end it with their ids;
// Cancel and closing end it with IDCANCEL.

#include <cstdint>

#include "platform/qt/Dialog.h"

class CRegOverwriteDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 2522;
    static constexpr int32_t IDC_CONFIRM_EACH = 3;

    explicit CRegOverwriteDlg(QWidget* parent = nullptr);
};
