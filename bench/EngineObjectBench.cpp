// Building and deleting an engine, and the name lookups that the DCF reader
// and the equation resolver make for every name they meet.

#include "engine/GenParamHandler.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BuildAndDeleteEngine(benchmark::State& state)
{
    for (auto _ : state) {
        auto engine = std::make_unique<CGenParamHandler>();
        benchmark::DoNotOptimize(engine.get());
    }
}
BENCHMARK(BM_BuildAndDeleteEngine);

void BM_ResetMembers(benchmark::State& state)
{
    CGenParamHandler engine;
    for (auto _ : state) engine.ResetMembers();
}
BENCHMARK(BM_ResetMembers);

// The last built-in name: the longest walk of the array.
void BM_FindLastMember(benchmark::State& state)
{
    CGenParamHandler engine;
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindMember("DAT_CHECK"));
}
BENCHMARK(BM_FindLastMember);

void BM_FindLastBoardOption(benchmark::State& state)
{
    CGenParamHandler engine;
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindBoardOption("VID_STD_CCIR_PCLK"));
}
BENCHMARK(BM_FindLastBoardOption);

}  // namespace
