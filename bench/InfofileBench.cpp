// Loading the infofile pair of the engine tests and parsing its equations,
// and computing the registers: the pair's seven, and a board of 400
// registers (200 of one value, 200 of three fields) built from it.

#include "engine/GenParamHandler.h"
#include "engine/InfofileLoader.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Times infofile loading, with and without parsing the equations, and register computation, each
// on the small fixture pair and on a generated large board. LoadEach needs a fresh engine per
// iteration, while ComputeAll loads one engine and computes its registers repeatedly. Both take a
// folder that holds the two infofiles, so the large board differs from the fixture only in the
// folder passed in.
const fs::path kData = QUILLON_ENGINE_TEST_DATA;
constexpr const char* kSection = "[OPTION_TB100]";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pair's board file with 400 registers in its [PARAMETER] section, in a
// folder of its own beside a copy of the common file.
class LargeBoard {
public:
    LargeBoard()
    {
        std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer. On
        // failure m_dir stays empty, and the destructor then has nothing to remove.
        if (!mkdtemp(pattern.data())) return;
        m_dir = pattern;
        fs::copy_file(kData / "OVALIS.INF", m_dir / "OVALIS.INF");
        std::string board = ReadText(kData / "testboard.inf");
        // Everything from this header to the end of the file goes, which is why the header and
        // [EOF] are written again below. A board text without the header makes erase throw, since
        // find then returns npos.
        board.erase(board.find("[PARAMETER]"));
        board += "[PARAMETER]\n";
        // The index makes each name and equation text distinct: register 7 is REG_VALUE_7 and its
        // equation ends in + 7.
        for (int i = 0; i < 200; ++i) {
            board += "REG_VALUE_" + std::to_string(i) + "\neo_information\n1\n0 32 unsigned flag_overflow\n" +
                     "value = ( VDL_GAIN * 16 ) + DEF_BOARD + " + std::to_string(i) + " ;\nno_define_value\n";
        }
        for (int i = 0; i < 200; ++i) {
            // The 3 matches the three FLD blocks that follow. FLD_B has no equation, so these 200
            // registers add 400 equations to the 200 above.
            board += "REG_FIELDS_" + std::to_string(i) + "\nFields.\neo_information\n3\n";
            board += "FLD_A regular\neo_information\n0 8 unsigned flag_overflow\nvalue = VDL_HUE & 0xFF ;\nno_define_value\n";
            board += "FLD_B protected\neo_information\n5 8 unsigned no_flag_overflow\nno_define_value\n";
            board += "FLD_C regular\neo_information\n0 16 unsigned no_flag_overflow\n"
                     "value = FCT_TWICE[ VDL_SATUR ] + PLL_FREQ_LIMIT[ 1 ] / 1000 ;\nno_define_value\n";
        }
        board += "[EOF]\n";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a load opens it.
        std::ofstream(m_dir / "testboard.inf", std::ios::binary) << board;
    }
    ~LargeBoard()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
};

// Built on the first call and kept until the program exits, so both large benchmarks share one
// folder and a run that selects neither writes nothing.
const LargeBoard& Large()
{
    static const LargeBoard board;
    return board;
}

// Loads the pair in folder into a fresh engine for every iteration; the
// engine is built and deleted outside the timing.
void LoadEach(benchmark::State& state, const fs::path& folder, bool parse)
{
    size_t equations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<CGenParamHandler>();
        state.ResumeTiming();
        engine->LoadInfofiles(folder / "OVALIS.INF", folder / "testboard.inf", kSection, true);
        // Taken before any parsing, so it is the number of equations the load itself queued.
        equations = engine->data.equationQueue.size();
        if (parse && engine->ParseAllEquations()) state.SkipWithError("an equation did not parse");
        if (engine->loadFailed) state.SkipWithError("the load failed");
        state.PauseTiming();
        // Without this reset the engine would be deleted at the end of the pass, with the timer
        // running again.
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["equations"] = static_cast<double>(equations);
}

void BM_LoadFixturePair(benchmark::State& state) { LoadEach(state, kData, false); }
BENCHMARK(BM_LoadFixturePair)->Unit(benchmark::kMicrosecond);

void BM_LoadFixturePairAndParseEveryEquation(benchmark::State& state) { LoadEach(state, kData, true); }
BENCHMARK(BM_LoadFixturePairAndParseEveryEquation)->Unit(benchmark::kMicrosecond);

void BM_Load400RegistersAndParseEveryEquation(benchmark::State& state) { LoadEach(state, Large().Dir(), true); }
BENCHMARK(BM_Load400RegistersAndParseEveryEquation)->Unit(benchmark::kMicrosecond);

void ComputeAll(benchmark::State& state, const fs::path& folder)
{
    CGenParamHandler engine;
    if (!LoadEngineInfofiles(engine, folder, "testboard.inf", kSection)) {
        state.SkipWithError("the load failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.compute_hw_register(0, false));
    state.counters["registers"] = engine.data.registerCount;
    // Counts registers rather than passes: 1000 iterations over 400 registers are 400000 items.
    state.SetItemsProcessed(state.iterations() * engine.data.registerCount);
}

void BM_ComputeFixtureRegisters(benchmark::State& state) { ComputeAll(state, kData); }
BENCHMARK(BM_ComputeFixtureRegisters);

void BM_Compute400Registers(benchmark::State& state) { ComputeAll(state, Large().Dir()); }
BENCHMARK(BM_Compute400Registers)->Unit(benchmark::kMicrosecond);

}  // namespace
