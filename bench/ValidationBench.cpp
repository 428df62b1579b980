// Validation: ValidateAll of a whole parameter set (the built-in
// parameters, two further exposure timers, and a valid equation on every
// parameter), clean and with errors that an automatic correction mends.

#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An engine whose every parameter has a valid equation over its first
// choice member, and an autocorrect equation that puts it back to 0.
class ValidatedEngine {
public:
    ValidatedEngine()
    {
        engine.SetTimerCount(3);
        for (auto& param : engine.params) {
            const CMemberAlias* first = FirstMember(*param);
            if (!first) continue;
            const std::string member = engine.data.members[first->member].name;
            param->errorMessages.push_back({1, "ERR_RANGE", "Out of range."});
            Attach(*param, EQK_VALID, "valid = DAT_ERROR | ( " + member + " > 1000 ? ADDERROR[ ERR_RANGE ] : 0 )",
                   param->valid);
            Attach(*param, EQK_AUTOCORRECT, "autocorrect = UNDO[ 0 ] + " + member + ".SETVALUE[ 0 ]",
                   param->autocorrect);
        }
    }

    static const CMemberAlias* FirstMember(const CNewGenParam& param)
    {
        for (const CMemberAlias& choice : param.choices) {
            if (choice.HasMember()) return &choice;
        }
        return nullptr;
    }

    void Attach(CNewGenParam& param, int kind, const std::string& text, EquationRef* slot)
    {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = param.index;
        slot[0] = ParseEngineEquation(engine, entry);
    }

    // Every fourth parameter's first member out of range.
    void Spoil()
    {
        for (size_t i = 0; i < engine.params.size(); i += 4) {
            const CMemberAlias* first = FirstMember(*engine.params[i]);
            if (first) engine.data.members[first->member].value = 5000;
        }
    }

    CGenParamHandler engine;
};

void BM_ValidateAllClean(benchmark::State& state)
{
    ValidatedEngine validated;
    state.counters["params"] = static_cast<double>(validated.engine.params.size());
    for (auto _ : state) benchmark::DoNotOptimize(validated.engine.ValidateAll(true));
}
BENCHMARK(BM_ValidateAllClean);

void BM_ValidateAllCorrecting(benchmark::State& state)
{
    ValidatedEngine validated;
    validated.engine.data.optionWord = DCF_OPT_AUTO_CORRECT;
    for (auto _ : state) {
        state.PauseTiming();
        validated.Spoil();
        state.ResumeTiming();
        benchmark::DoNotOptimize(validated.engine.ValidateAll(true));
    }
}
BENCHMARK(BM_ValidateAllCorrecting);

}  // namespace
