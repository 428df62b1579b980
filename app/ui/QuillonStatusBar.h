#pragma once
// CQuillonStatusBar: the main window's status bar. Pane 0 shows prompts
// and status texts, pane 1 a second text, and over pane 1 the flash window
// shows flashing error texts. Any thread writes to it with the three
// status-bar messages (SystemManager.h), which reach it on the GUI thread:
//   WM_SETSTATUSTEXT   (lParam the text)        pane 0
//   WM_FLASHSTATUSTEXT (wParam colour, 0 red)   the flash window
//   WM_SETSTATUSTEXT2  (lParam the text)        pane 1
// The texts must stay valid until the message is handled.

#include <QStatusBar>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/qt/WindowTarget.h"

class CFlashWnd;
class QLabel;

class CQuillonStatusBar : public QStatusBar, public quillon::WindowTarget {
    Q_OBJECT

public:
    static constexpr int32_t IDC_STATUS_BAR = 59393;
    static constexpr uint32_t ID_INDICATOR_ERROR = 59143;

    // flashTimeMs: the flash period, taken when the flash window is made
    // (at the first sizing); flashCount: asked at each period.
    CQuillonStatusBar(QWidget* parent, int flashTimeMs, std::function<int32_t()> flashCount);
    ~CQuillonStatusBar() override;

    QString GetPaneText(int pane) const;
    void SetPaneText(int pane, const QString& text);
    QLabel* GetPane(int pane) const;
    // Null until the bar was first sized.
    CFlashWnd* GetFlashWnd() const { return m_flash; }

    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The flash window follows pane 1.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutPanes();

    QLabel* m_panes[2];
    CFlashWnd* m_flash = nullptr;
    int m_flashTimeMs;
    std::function<int32_t()> m_flashCount;
};
