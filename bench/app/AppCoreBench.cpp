// The system manager's share of the work: what its hooks add to a library
// call, and the hand-over of a prepared engine to a new document.
#include <benchmark/benchmark.h>

#include "app/core/BatchSystemUi.h"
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

}  // namespace
