// The general parameters: refreshing every parameter from its members (what
// follows a DCF read or a correction), making the further exposure timers,
// and reading edited texts.

#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_UpdateEveryBuiltinParam(benchmark::State& state)
{
    CGenParamHandler engine;
    for (auto _ : state) {
        for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) engine.params[index]->Update(0, false);
    }
}
BENCHMARK(BM_UpdateEveryBuiltinParam);

void BM_BuildEngineWithFourTimers(benchmark::State& state)
{
    for (auto _ : state) {
        auto engine = std::make_unique<CGenParamHandler>();
        engine->SetTimerCount(4);
        benchmark::DoNotOptimize(engine.get());
    }
}
BENCHMARK(BM_BuildEngineWithFourTimers);

void BM_ParseChoiceText(benchmark::State& state)
{
    CGenParamHandler engine;
    CNewGenParam& output = *engine.params[Gp::GPCK_OUT_FREQ];  // the longest built-in list
    const std::string text = "pixel clock / 128";
    for (auto _ : state) benchmark::DoNotOptimize(output.ParseEditorText(text, nullptr));
}
BENCHMARK(BM_ParseChoiceText);

void BM_ParseNumberText(benchmark::State& state)
{
    CGenParamHandler engine;
    CNewGenParam& clock = *engine.params[Gp::GPCK_FREQUENCY];
    const std::string text = "0x1312D00";
    for (auto _ : state) benchmark::DoNotOptimize(clock.ParseEditorText(text, nullptr));
}
BENCHMARK(BM_ParseNumberText);

}  // namespace
