#pragma once
// CBoardValueDlg: a list from which a product-specific value is chosen, or
// that lists what a conversion discarded (dialog 2530). OK takes the
// list's selection (-1 when none), Default takes the default line; closing
// leaves the selection as it was (0 at first).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/Dialog.h"

class QListWidget;
class QPushButton;

class CBoardValueDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 2530;
    static constexpr int32_t IDC_EXPLANATION = 6180;
    static constexpr int32_t IDC_LIST = 6181;
    static constexpr int32_t IDC_PARAMETER_NAME = 6182;
    static constexpr int32_t IDC_LABEL = 6183;
    static constexpr int32_t IDC_DEFAULT = 6184;

    explicit CBoardValueDlg(QWidget* parent = nullptr);

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    std::string m_strParameterName;
    std::string m_strExplanation;
    std::string m_strLabel;
    std::vector<std::string> m_texts;
    int m_nSelection = 0;
    int m_nDefaultLine = 0;  // -1: none
    bool m_bShowDefaultButton = true;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* m_list;
    QPushButton* m_default;
};
