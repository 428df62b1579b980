#include "platform/qt/PumpedWait.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QThread>
#include <chrono>

#include "platform/qt/GuiMessageQueue.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Installed on the application while a slice's events are processed: takes
// every input event and notes an Esc key press. A modal loop that an event
// opens meanwhile (a message box) gets its input as usual.
class InputCatcher : public QObject {
public:
    InputCatcher() : m_loopLevel(QThread::currentThread()->loopLevel()) { qApp->installEventFilter(this); }
    ~InputCatcher() override { qApp->removeEventFilter(this); }

    bool escaped = false;

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!IsUserInput(e->type()) || QThread::currentThread()->loopLevel() > m_loopLevel) return false;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) escaped = true;
        return true;
    }

private:
    const int m_loopLevel;
};

bool ApplicationHasFocus()
{
    return QApplication::activeWindow() != nullptr;
}

// What the end of a slice processes; true when Esc came.
bool ProcessSliceEvents(bool cancellable)
{
    constexpr auto kNoWork = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    InputCatcher catcher;
    QCoreApplication::processEvents(cancellable ? kNoWork : kNoWork | QEventLoop::ExcludeUserInputEvents);
    return cancellable && catcher.escaped;
}

// Waits for the event until the slice ends, serving queued calls meanwhile;
// true when the event came.
bool WaitSlice(Event& event, Clock::time_point end)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        uint32_t ms = left > 0 ? static_cast<uint32_t>(left) : 0;
        int which = WaitForAny({event, GuiCallsWaiting()}, ms);
        if (which == 0) return true;
        // Ran out; or no descriptor could be had: wait for the event alone.
        if (which != 1) return which == kWaitFailed && event.Wait(ms);
        ServeGuiCalls();
    }
}

class SlowNotice {
public:
    SlowNotice(const PumpedWaitOptions& options) : m_options(options) {}
    ~SlowNotice()
    {
        if (!m_shown) return;
        if (m_options.cancellable) QGuiApplication::restoreOverrideCursor();
        if (m_options.onEnd) m_options.onEnd();
    }
    void Show()
    {
        if (m_shown) return;
        m_shown = true;
        if (m_options.cancellable) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_options.onSlow) m_options.onSlow();
    }

private:
    const PumpedWaitOptions& m_options;
    bool m_shown = false;
};

}  // namespace

PumpedWaitResult PumpedWait(Event& event, const PumpedWaitOptions& options)
{
    if (!QCoreApplication::instance()) {
        event.Wait();
        return PumpedWaitResult::Signalled;
    }
    SlowNotice notice(options);
    for (;;) {
        if (WaitSlice(event, Clock::now() + std::chrono::milliseconds(options.sliceMs)))
            return PumpedWaitResult::Signalled;
        notice.Show();
        if (ProcessSliceEvents(options.cancellable)) return PumpedWaitResult::Escaped;
        // Asked after the slice's events, so that an activation they bring
        // (the owner of a box that just closed) counts.
        if (options.cancellable && !ApplicationHasFocus()) return PumpedWaitResult::FocusLost;
    }
}

void PumpPaintEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace quillon
