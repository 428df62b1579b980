// DCF text of the engine tests' infofile pair: writing the whole DCF,
// building the memory DCF, reading the DCF back, and saving it to a file.

#include "engine/DcfReader.h"
#include "engine/GenParamHandler.h"
#include "engine/InfofileLoader.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kData = QUILLON_ENGINE_TEST_DATA;

// Returns the same time at every call, so text that depends on the clock doesn't vary between
// runs. tm_year counts from 1900, and the zeroed tm_mon stands for January.
std::tm FixedTime()
{
    std::tm time{};
    time.tm_year = 126;
    time.tm_mday = 1;
    return time;
}

// The fixture engine with its registers computed.
class FixtureEngine {
public:
    FixtureEngine()
    {
        LoadEngineInfofiles(engine, kData, "testboard.inf", "[OPTION_TB100]");
        engine.dcfClock = FixedTime;
        // The registers are computed once here, outside the timed loops.
        engine.compute_hw_register(0, false);
    }
    std::string Text()
    {
        std::ostringstream out;
        engine.WriteDcf(out);
        return out.str();
    }
    CGenParamHandler engine;
};

void BM_WriteDcf(benchmark::State& state)
{
    FixtureEngine fixture;
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        fixture.engine.WriteDcf(out);
        // The sizes are summed over the iterations, since SetBytesProcessed takes the total and
        // not the bytes of one pass.
        bytes += out.str().size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteDcf);

void BM_MemoryDcf(benchmark::State& state)
{
    FixtureEngine fixture;
    std::string buffer;
    for (auto _ : state) {
        fixture.engine.save_conf_file(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MemoryDcf);

void BM_ReadDcf(benchmark::State& state)
{
    FixtureEngine fixture;
    const std::string text = fixture.Text();
    // Each pass makes a new reader but loads into the same engine, so later passes read into an
    // engine that has already loaded this text.
    for (auto _ : state) benchmark::DoNotOptimize(CDcfReader(fixture.engine).LoadText("bench.dcf", text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDcf);

void BM_SaveAndLoadDcfFile(benchmark::State& state)
{
    FixtureEngine fixture;
    std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so pattern must be writable
    // and afterwards names the new directory.
    if (!mkdtemp(pattern.data())) return;
    const fs::path file = fs::path(pattern) / "bench.dcf";
    for (auto _ : state) {
        fixture.engine.SaveDcf(file);
        benchmark::DoNotOptimize(fixture.engine.LoadDcf(file.string()));
    }
    std::error_code ec;
    // The error_code form reports a failed removal without throwing.
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_SaveAndLoadDcfFile);

}  // namespace
