// Calls from other threads to the GUI thread.

#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt/GuiBridge.h"
#include "platform/qt/GuiMessageQueue.h"
#include "platform/qt/PumpedWait.h"
#include "platform/qt/WindowTarget.h"
#include "QtTestSupport.h"

using namespace quillon;

namespace {

// A window-like target: records each message and the thread that handled
// it, and answers wParam + lParam.
class Recorder : public WindowTarget {
public:
    explicit Recorder(std::atomic<int>* handledCount = nullptr) : m_handledCount(handledCount) {}

    struct Entry {
        uint32_t msg;
        std::thread::id thread;
    };

    LResult OnMessage(uint32_t msg, WParam wParam, LParam lParam) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back({msg, std::this_thread::get_id()});
        if (m_handledCount) ++*m_handledCount;
        return static_cast<LResult>(wParam) + lParam;
    }
    std::vector<Entry> Entries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::atomic<int>* m_handledCount;
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace

class GuiQueueTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_bridge = std::make_unique<GuiBridge>(); }
    void cleanup() { m_bridge.reset(); }

    // A worker's SendMessage is served while the GUI thread waits for that
    // very worker: no deadlock, and the handler runs on the GUI thread.
    void sendFromWorkerIsServedDuringPumpedWait()
    {
        Recorder target;
        Event done(Event::AutoReset);
        test::Watchdog watchdog(done, 10000);
        std::atomic<LResult> result{-1};
        std::thread worker([&] {
            PostMessage(target, WM_USER + 1);
            result = SendMessage(target, WM_USER + 2, 40, 2);
            done.Set();
        });
        QCOMPARE(PumpedWait(done), PumpedWaitResult::Signalled);
        worker.join();
        QVERIFY(!watchdog.fired);
        QCOMPARE(result.load(), LResult(42));
        std::vector<Recorder::Entry> entries = target.Entries();
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].msg, WM_USER + 1);
        QCOMPARE(entries[1].msg, WM_USER + 2);
        for (const auto& entry : entries) QVERIFY(entry.thread == std::this_thread::get_id());
    }

    // The target goes away while a worker is blocked sending to it: the
    // call is destroyed unrun and the sender gets 0.
    void destroyedTargetReleasesBlockedSender()
    {
        std::atomic<int> handled{0};
        auto target = std::make_unique<Recorder>(&handled);
        std::atomic<LResult> result{-1};
        std::thread worker([&] { result = SendMessage(*target, WM_USER + 3, 1, 2); });
        QVERIFY(GuiCallsWaiting().Wait(10000));
        target.reset();
        worker.join();
        QCOMPARE(result.load(), LResult(0));
        QCOMPARE(handled.load(), 0);
        QVERIFY(!GuiCallsWaiting().IsSet());
    }

    // Closing the bridge (the program ends) releases a worker waiting for
    // the GUI thread, and later calls are refused.
    void closedBridgeDropsWaitingCalls()
    {
        std::atomic<bool> ran{false};
        std::atomic<int> answer{-1};
        std::thread worker([&] { answer = RunOnGuiThread([&] { ran = true; }) ? 1 : 0; });
        QVERIFY(GuiCallsWaiting().Wait(10000));
        m_bridge.reset();
        worker.join();
        QCOMPARE(answer.load(), 0);
        QVERIFY(!ran);
        QVERIFY(!PostToGui([] {}));
    }

    void postToGuiRunsInOrderOnTheGuiThread()
    {
        std::vector<int> order;
        std::thread worker([&] {
            for (int i = 0; i < 3; ++i) PostToGui([&order, i] { order.push_back(i); });
        });
        worker.join();
        QVERIFY(PostToGui([&order] { order.push_back(3); }));
        QVERIFY(order.empty());
        QTRY_COMPARE(order.size(), size_t(4));
        QCOMPARE(order, (std::vector<int>{0, 1, 2, 3}));
    }

    // On the GUI thread itself, RunOnGuiThread is a direct call.
    void runOnGuiThreadFromTheGuiThreadIsDirect()
    {
        bool ran = false;
        QVERIFY(RunOnGuiThread([&] { ran = true; }));
        QVERIFY(ran);
    }

private:
    std::unique_ptr<GuiBridge> m_bridge;
};

QTEST_MAIN(GuiQueueTest)
#include "GuiQueueTest.moc"
