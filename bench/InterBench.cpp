// Interpreter lines per second for a few typical lines: an expression, a
// nested command, a macro of the library's constants, console output, a
// library call and the lines of a loop's block.
#include <benchmark/benchmark.h>

#include "interp/InterConsoleModel.h"
#include "interp/InterEngine.h"
#include "interp/InterQorLibrary.h"

namespace {

struct Fixture {
    Fixture()
    {
        InterEngineServices services;
        services.console = &console;
        services.library = &library;
        engine = std::make_unique<CInterEngine>(services);
        engine->Init();
        Run("setnbr app [QappAlloc Q_DEFAULT 0]");
        Run("setnbr sys [QsysAlloc Q_SYSTEM_HOST Q_DEFAULT Q_DEFAULT 0]");
        Run("setnbr buf [QbufAlloc2d [getnbr sys] 64 64 (8 + Q_UNSIGNED) (Q_IMAGE + Q_PROC) 0]");
        Run("silence 1");
    }
    ~Fixture() { Run("QappFree [getnbr app]"); }
    void Run(const char* line)
    {
        engine->SetStatus(IS_OK);
        engine->ExecuteLine(frame, line);
    }
    CInterConsoleModel console;
    CInterQorLibrary library;
    std::unique_ptr<CInterEngine> engine;
    InterCallFrame frame;
};

void Lines(benchmark::State& state, const char* line)
{
    Fixture f;
    for (auto _ : state)
        f.Run(line);
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Lines, expression, "setnbr x (1 + 2 * 3 - 4 / 2)");
BENCHMARK_CAPTURE(Lines, nested, "setnbr y ([getnbr x] + 1)");
BENCHMARK_CAPTURE(Lines, constant_macro, "setnbr z (Q_IMAGE + Q_PROC)");
BENCHMARK_CAPTURE(Lines, echo, "echo \"a line of console output\"");
BENCHMARK_CAPTURE(Lines, library_call, "QbufInquire [getnbr buf] Q_SIZE_X 0");

// A loop of 100 passes: the block's line runs 100 times per iteration.
void LoopBlock(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        f.Run("for i 0 100 1 setnbr s ([getnbr s] + _i)");
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100, benchmark::Counter::kIsRate);
}
BENCHMARK(LoopBlock);

}  // namespace
