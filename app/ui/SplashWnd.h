#pragma once
// CSplashWnd: the splash window shown while the main window comes up. It
// shows "Ovalis.bmp" from the program folder (else its built-in picture),
// centred on the screen, for the "Splash Time"; then it closes itself and
// the start-up tip routine runs. Nothing else (no key, no click) ends it
// early. There is one at most.

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <functional>

class CDibCtrl;

class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int32_t IDC_PICTURE = 0xFFFF;

    // The application enables the splash (off at start).
    static void SetEnabled(bool enabled);
    // From the main frame's creation, with the main frame as owner: shows
    // the splash for splashTimeMs (below 1: 1 ms), after which startupTip
    // runs. Nothing happens while disabled or when a splash is shown
    // already; false when none was shown.
    static bool ShowAtStartup(QWidget* parentFrame, int splashTimeMs, std::function<void()> startupTip);
    // The splash window shown, or nullptr.
    static CSplashWnd* Current();

    // The picture control; nullptr when the built-in picture is shown.
    CDibCtrl* GetPicture() const { return m_pPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWnd(QWidget* parentFrame, QImage fallback, std::function<void()> startupTip);
    ~CSplashWnd() override;

    void Create(int splashTimeMs);
    void CloseAndContinue();

    QImage m_fallback;
    CDibCtrl* m_pPicture = nullptr;
    QBasicTimer m_timer;
    std::function<void()> m_startupTip;
};
