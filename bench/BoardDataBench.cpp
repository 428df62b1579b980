// The infofiles of data/, one board family at a time, with the plug-in's
// default option section: a full load with every equation parsed, the
// validation of a new RS-170 DCF, and the computation of the registers.

#include "engine/GenParamHandler.h"
#include "tests/data/BoardTable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using quillon::test::BoardFamilies;
using quillon::test::BoardFamily;
using quillon::test::LoadBoard;

// A fresh engine for every iteration, built and deleted outside the timing.
void LoadAndParse(benchmark::State& state, const BoardFamily& family)
{
    int registers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<CGenParamHandler>();
        state.ResumeTiming();
        if (!LoadBoard(*engine, family, family.sections[0])) state.SkipWithError("the load failed");
        state.PauseTiming();
        registers = engine->data.registerCount;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["registers"] = registers;
}

// One engine with a new RS-170 DCF; every iteration validates it whole.
void Validate(benchmark::State& state, const BoardFamily& family)
{
    CGenParamHandler engine;
    if (!LoadBoard(engine, family, family.sections[0]) || !engine.ApplyStandardFormat("Q_RS170")) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.ValidateAll(true));
    state.counters["parameters"] = static_cast<double>(engine.params.size());
}

void Compute(benchmark::State& state, const BoardFamily& family)
{
    CGenParamHandler engine;
    if (!LoadBoard(engine, family, family.sections[0]) || !engine.ApplyStandardFormat("Q_RS170")) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.compute_hw_register(0, false));
    state.counters["registers"] = engine.data.registerCount;
    state.SetItemsProcessed(state.iterations() * engine.data.registerCount);
}

// Three benchmarks for each family.
[[maybe_unused]] const bool kRegistered = [] {
    for (const BoardFamily& family : BoardFamilies()) {
        const std::string name = family.name;
        benchmark::RegisterBenchmark(("BM_LoadAndParse/" + name).c_str(), LoadAndParse, family)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ValidateRs170/" + name).c_str(), Validate, family)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ComputeRegisters/" + name).c_str(), Compute, family);
    }
    return true;
}();

}  // namespace
