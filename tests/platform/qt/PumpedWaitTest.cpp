// Pumped waits of the GUI thread: what they serve, what they keep out, and
// when a cancellable one is given up.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <memory>
#include <thread>

#include "platform/qt/GuiBridge.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/PumpedWait.h"
#include "QtTestSupport.h"

using namespace quillon;

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

void PostKey(QWidget* receiver, Qt::Key key, const QString& text = {})
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

constexpr uint32_t kSlice = 20;

}  // namespace

class PumpedWaitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_edit = new QLineEdit(m_window.get());
        QVERIFY(test::ShowActive(*m_window));
        m_edit->setFocus();
    }
    void cleanup() { m_window.reset(); }

    // Esc gives a cancellable wait up; the other keys of the slice are
    // dropped, not typed; the status callbacks and the wait cursor come and go.
    void escapeGivesUpACancellableWait()
    {
        Event never(Event::ManualReset);
        test::Watchdog watchdog(never, 10000);
        bool slow = false, ended = false;
        PostKey(m_edit, Qt::Key_A, "a");
        PostKey(m_edit, Qt::Key_Escape);
        PumpedWaitOptions options{kSlice, true, [&] {
                                      slow = true;
                                      QVERIFY(QGuiApplication::overrideCursor());
                                      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
                                  },
                                  [&] { ended = true; }};
        QCOMPARE(PumpedWait(never, options), PumpedWaitResult::Escaped);
        QVERIFY(slow);
        QVERIFY(ended);
        QCOMPARE(m_edit->text(), QString());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Switching to another application (no window of ours is active) gives
    // a cancellable wait up like Esc.
    void lossOfFocusGivesUpACancellableWait()
    {
        Event never(Event::ManualReset);
        test::Watchdog watchdog(never, 10000);
        PostToGui([this] { m_window->hide(); });
        QCOMPARE(PumpedWait(never, {kSlice, true, nullptr, nullptr}), PumpedWaitResult::FocusLost);
    }

    // A wait that is not cancellable goes on through Esc and focus loss
    // until its event comes.
    void plainWaitIgnoresEscapeAndFocusLoss()
    {
        Event done(Event::AutoReset);
        test::Watchdog watchdog(done, 10000);
        PostKey(m_edit, Qt::Key_Escape);
        PostToGui([this] { m_window->hide(); });
        // Set after the first slice ran out, before its events are processed.
        auto setDone = [&done] { done.Set(); };
        QCOMPARE(PumpedWait(done, {kSlice, false, setDone, nullptr}), PumpedWaitResult::Signalled);
        QVERIFY(!watchdog.fired);
        QVERIFY(!done.IsSet());  // the auto-reset event was consumed
    }

    // Windows repaint during a wait, but timers (which start other work)
    // wait for the event loop.
    void waitRepaintsButRunsNoTimers()
    {
        PaintCounter counter;
        QVERIFY(test::ShowActive(counter));
        int before = counter.paints;
        counter.update();
        bool fired = false;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [&] { fired = true; });
        timer.start(0);
        Event done(Event::AutoReset);
        auto setDone = [&done] { done.Set(); };
        QCOMPARE(PumpedWait(done, {kSlice, true, setDone, nullptr}), PumpedWaitResult::Signalled);
        QVERIFY(counter.paints > before);
        QVERIFY(!fired);
        QTRY_VERIFY(fired);
    }

    // A message box that a worker shows while the GUI thread waits for it is
    // shown by the GUI thread inside the wait and takes its input as usual.
    void boxFromWorkerIsShownDuringCancellableWait()
    {
        Event done(Event::AutoReset);
        test::Watchdog watchdog(done, 10000);
        test::ModalAnswerer answerer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        std::atomic<int32_t> answer{0};
        std::thread worker([&] {
            answer = MessageBox("Go on?", "Worker", BoxButtons::YesNo, BoxIcon::Question, IDNO);
            done.Set();
        });
        PumpedWaitResult result = PumpedWait(done, {kSlice, true, nullptr, nullptr});
        worker.join();
        QCOMPARE(result, PumpedWaitResult::Signalled);
        QVERIFY(!watchdog.fired);
        QVERIFY(answerer.Answered());
        QCOMPARE(answer.load(), IDNO);
    }

    // Once a box is answered the window that was active is active again,
    // so that a cancellable wait does not take the box's closing for a
    // switch to another program.
    void answeredBoxGivesTheKeyboardBack()
    {
        test::ModalAnswerer answerer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(MessageBox("Go on?", "", BoxButtons::YesNo, BoxIcon::Question, IDNO), IDNO);
        QVERIFY(answerer.Answered());
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    }

private:
    std::unique_ptr<GuiBridge> m_bridge;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_edit = nullptr;
};

QTEST_MAIN(PumpedWaitTest)
#include "PumpedWaitTest.moc"
