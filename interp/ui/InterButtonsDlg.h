#pragma once
// CInterButtonsDlg (dialog 105): the lines of the three interpreter command
// buttons, each beside its button's pictures; OK keeps the edited lines.
#include <array>
#include <string>

#include "platform/qt/Dialog.h"

class CInterButtonsDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 105;
    static constexpr int32_t IDC_FIRST_LINE = 1511;    // 1511 to 1513
    static constexpr int32_t IDC_FIRST_BUTTON = 1515;  // 1515 to 1517
    static constexpr int kMaxLine = 256;

    CInterButtonsDlg(std::array<std::string, 3> lines, QWidget* parent);

    // The lines; after OK, as edited.
    const std::array<std::string, 3>& Lines() const { return m_lines; }

protected:
    // Shows each button's up and down pictures ("USER0U", "USER0D", ...).
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    std::array<std::string, 3> m_lines;
};
