// Costs of calls handed to the GUI thread: a worker's blocking SendMessage
// served while the GUI thread is in a pumped wait (what a grab worker's or a
// library hook's status text costs), and one queued call served.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/Event.h"
#include "platform/qt/GuiBridge.h"
#include "platform/qt/GuiMessageQueue.h"
#include "platform/qt/PumpedWait.h"
#include "platform/qt/WindowTarget.h"

namespace {

class Counter : public quillon::WindowTarget {
public:
    quillon::LResult OnMessage(uint32_t, quillon::WParam wParam, quillon::LParam) override
    {
        return static_cast<quillon::LResult>(++count + wParam);
    }
    long count = 0;
};

// The Qt application and the bridge, made once for the whole run.
void EnsureGui()
{
    static int argc = 1;
    static char name[] = "qtbridge_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    static quillon::GuiBridge* bridge = new quillon::GuiBridge;
    (void)app;
    (void)bridge;
}

// Qt compacts its list of posted events only when the event loop (or the
// end of a pumped wait's slice) processes all of them; done here between the
// measured rounds.
void CompactPostedEvents(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
}

void BM_WorkerSendDuringPumpedWait(benchmark::State& state)
{
    EnsureGui();
    Counter target;
    quillon::Event go(quillon::Event::AutoReset), done(quillon::Event::AutoReset);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (go.Wait() && !stop) {
            quillon::SendMessage(target, WM_USER + 1, 1);
            done.Set();
        }
    });
    int round = 0;
    for (auto _ : state) {
        go.Set();
        quillon::PumpedWait(done);
        if (++round % 64 == 0) CompactPostedEvents(state);
    }
    stop = true;
    go.Set();
    worker.join();
    benchmark::DoNotOptimize(target.count);
}
BENCHMARK(BM_WorkerSendDuringPumpedWait)->UseRealTime();

void BM_PostAndServeOnGuiThread(benchmark::State& state)
{
    EnsureGui();
    long ran = 0;
    int round = 0;
    for (auto _ : state) {
        quillon::PostToGui([&ran] { ++ran; });
        quillon::ServeGuiCalls();
        if (++round % 64 == 0) CompactPostedEvents(state);
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_PostAndServeOnGuiThread);

}  // namespace
