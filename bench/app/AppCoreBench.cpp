// The system manager's share of the work: what its hooks add to a library
// call, and the hand-over of a prepared engine to a new document.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include "app/core/BatchSystemUi.h"
#include "app/core/GrabWorker.h"
#include "app/core/EngineLoader.h"
#include "app/core/InfofileWatch.h"
#include "app/core/SystemManager.h"
#include "engine/GenParamHandler.h"
#include "platform/Profile.h"

namespace {

class EmptyEngineLoader : public IEngineLoader {
public:
    std::unique_ptr<CGenParamHandler> Create(int32_t) override { return std::make_unique<CGenParamHandler>(); }
    void Load(CGenParamHandler&, const std::filesystem::path&, const std::filesystem::path&, const std::string&) override
    {
    }
    void ParseEquations(CGenParamHandler&) override {}
};

CSystemManager::Options BenchOptions() { return {std::make_shared<EmptyEngineLoader>(), "/nonexistent"}; }

void BM_LibraryCallWithoutManager(benchmark::State& state)
{
    QID app = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
    QID system = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(QsysInquire(system, Q_SYSTEM_TYPE, nullptr));
    QappFree(app);
}
BENCHMARK(BM_LibraryCallWithoutManager);

// The trace hooks run around every call; `qor` and `bench` are off.
void BM_LibraryCallWithManagerHooks(benchmark::State& state)
{
    quillon::ResetApplicationProfileForTests();
    CBatchSystemUi ui;
    CSystemManager manager(ui, BenchOptions());
    QID system = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(QsysInquire(system, Q_SYSTEM_TYPE, nullptr));
}
BENCHMARK(BM_LibraryCallWithManagerHooks);

// A failing call whose error the caller reports itself: the error hook
// reads the event and records it.
void BM_RecordedLibraryError(benchmark::State& state)
{
    quillon::ResetApplicationProfileForTests();
    CBatchSystemUi ui;
    CSystemManager manager(ui, BenchOptions());
    QID system = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
    for (auto _ : state) {
        manager.SuppressBoxesForNextCall();
        QbufAllocColor(system, 7, 1, 1, 8, Q_IMAGE, nullptr);
    }
}
BENCHMARK(BM_RecordedLibraryError);

// A request, the watch thread's build of an (empty) engine, and the take.
void BM_RequestAndTakeEngine(benchmark::State& state)
{
    CInfofileWatch watch("/nonexistent", std::make_shared<EmptyEngineLoader>());
    watch.Start();
    for (auto _ : state) {
        watch.RequestParse({"board.inf", "", 1});
        benchmark::DoNotOptimize(watch.Take([](quillon::Event& done) { done.Wait(); }));
    }
    watch.Stop(5000);
}
BENCHMARK(BM_RequestAndTakeEngine)->UseRealTime();

// A HAL board's digitizer (64 x 48, frames as fast as they can be made)
// and a grab buffer, on the library of the program folder.
struct Board {
    Board()
    {
        QorSimControl(0, QOR_SIM_FRAME_RATE_LIMIT, 0);
        library = dlopen(QUILLON_BIN_DIR "/qorhal.so", RTLD_NOW | RTLD_LOCAL);
        system = QsysAlloc(library ? dlsym(library, QOR_SYSTEM_ENTRY_NAME) : nullptr, 0, Q_DEFAULT, nullptr);
        digitizer = QdigAlloc(system, 0, "[REG_DIGIT]\nDIG_HACTIVE 0x40\nDIG_VACTIVE 0x30\n[EOF]\n", Q_MEMORY_DCF,
                              nullptr);
        buffer = QbufAllocColor(system, 1, 64, 48, 8, Q_IMAGE + Q_GRAB + Q_PROC, nullptr);
    }
    ~Board()
    {
        QsysFree(system);
        QorSimControl(0, QOR_SIM_FRAME_RATE_LIMIT, 1);
    }
    void* library = nullptr;
    QID system = 0;
    QID digitizer = 0;
    QID buffer = 0;
};

// A single grab made on the GUI thread itself.
void BM_SingleGrabDirect(benchmark::State& state)
{
    quillon::ResetApplicationProfileForTests();
    CBatchSystemUi ui;
    CSystemManager manager(ui, BenchOptions());
    Board board;
    for (auto _ : state) RunGrabCall(GRAB_COMMAND_SINGLE, board.digitizer, board.buffer);
}
BENCHMARK(BM_SingleGrabDirect)->UseRealTime();

// The same grab handed to a grab worker and waited for: the command, the
// worker's call, the done event and the wait that serves the GUI queue.
void BM_SingleGrabThroughWorker(benchmark::State& state)
{
    quillon::ResetApplicationProfileForTests();
    CBatchSystemUi ui;
    CSystemManager manager(ui, BenchOptions());
    Board board;
    CGrabWorker worker(manager, "bench worker");
    worker.Start();
    for (auto _ : state) {
        worker.PostCommand(GRAB_COMMAND_SINGLE, board.digitizer, board.buffer);
        worker.WaitCommand(61458);
    }
    worker.Stop(5000);
}
BENCHMARK(BM_SingleGrabThroughWorker)->UseRealTime();

// A command whose call fails at once: what the hand-off itself costs.
void BM_WorkerCommandRoundTrip(benchmark::State& state)
{
    quillon::ResetApplicationProfileForTests();
    CBatchSystemUi ui;
    CSystemManager manager(ui, BenchOptions());
    CGrabWorker worker(manager, "bench worker");
    worker.Start();
    for (auto _ : state) {
        worker.PostCommand(GRAB_COMMAND_HALT, 0, 0);
        worker.WaitCommand(61462);
    }
    worker.Stop(5000);
}
BENCHMARK(BM_WorkerCommandRoundTrip)->UseRealTime();

}  // namespace
