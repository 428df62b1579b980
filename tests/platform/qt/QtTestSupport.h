#pragma once
// Helpers of the window tests (offscreen platform).

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "platform/Event.h"
#include "tests/platform/TempDir.h"

namespace quillon::test {

// Hands the next modal window that opens (a message box, a file dialog) to
// the handler, once. It polls from the event loop that the modal window runs.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { Check(); });
        m_timer.start();
    }
    bool Answered() const { return m_answered; }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_answered) return;
        m_answered = true;
        m_timer.stop();
        m_handler(modal);
    }

    std::function<void(QWidget*)> m_handler;
    QTimer m_timer;
    bool m_answered = false;
};

// Collects what is written to stderr while it lives.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = dup(2);
        std::FILE* file = std::fopen((m_dir / "stderr").c_str(), "w");
        dup2(fileno(file), 2);
        std::fclose(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Text()
    {
        std::fflush(stderr);
        return ReadFile(m_dir / "stderr");
    }

private:
    void Restore()
    {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }

    TempDir m_dir;
    int m_saved = -1;
};

// Sets the event after the time-out unless disarmed first, so that a wait
// that should have ended fails the test instead of hanging it.
class Watchdog {
public:
    Watchdog(Event& event, uint32_t ms)
        : m_thread([this, &event, ms] {
              if (!m_disarm.Wait(ms)) {
                  fired = true;
                  event.Set();
              }
          })
    {
    }
    ~Watchdog()
    {
        m_disarm.Set();
        m_thread.join();
    }
    std::atomic<bool> fired{false};

private:
    Event m_disarm{Event::ManualReset};
    std::thread m_thread;
};

// Shows the window and waits until it is the active window.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace quillon::test
