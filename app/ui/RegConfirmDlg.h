#pragma once
// CRegConfirmDlg: whether one register edited by hand is computed
// (dialog 2505). Yes, No, Yes to All and No to All end it with their ids;
// closing ends it with IDCANCEL.

#include <cstdint>
#include <string>

#include "platform/qt/Dialog.h"

class CRegConfirmDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 2505;
    static constexpr int32_t IDC_YES_TO_ALL = 3;
    static constexpr int32_t IDC_REGISTER_TEXT = 6108;
    static constexpr int32_t IDC_NO_TO_ALL = 6167;

    explicit CRegConfirmDlg(const std::string& registerName, QWidget* parent = nullptr);
};
