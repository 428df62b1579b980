#pragma once
// CTipOfTheDayDlg: the Tip of the Day dialog (dialog 4002). Tips are the
// lines of "ovatips.txt" in the program folder; lines that begin with a
// blank, a tab, a line end or ';' are skipped. The profile section "Tip"
// keeps where the next tip is looked for ("FilePos"), whether tips show at
// start-up ("StartUp", 0 = yes) and the tips file's modification time as
// seen last ("TimeStamp"): a changed file starts again from its first tip.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/qt/Dialog.h"

class CTipOfTheDayDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 4002;
    static constexpr int32_t IDC_PICTURE = 8000;
    static constexpr int32_t IDC_STARTUP = 8001;
    static constexpr int32_t IDC_NEXTTIP = 8002;
    static constexpr int32_t IDC_TIPSTRING = 8003;

    explicit CTipOfTheDayDlg(QWidget* parent = nullptr);
    // Stores where the next tip is looked for.
    ~CTipOfTheDayDlg() override;

    bool IsShownAtStartup() const { return m_bStartup != 0; }
    const std::string& GetTipText() const { return m_strTip; }

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;
    // Close: stores whether tips show at start-up.
    void OnOK() override;

private:
    void OpenTips();
    void GetNextTipString(std::string& next);
    // A line of at most 999 characters; false at the end of the file (or
    // at a Ctrl-Z).
    bool ReadLine(std::string& line);
    void ShowTroubleReading();

    int32_t m_bStartup;
    std::string m_strTip;
    std::FILE* m_pStream = nullptr;
};
