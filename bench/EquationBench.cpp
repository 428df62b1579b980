// Parsing and evaluating a set of typical infofile equations against an
// engine: members, board options (numbers, arrays, an equation option), a
// define value and a function, with arithmetic between them. Reports the time
// per equation and per node, and counts the allocations made while the
// equations are evaluated (there must be none).

#include "engine/Equation.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "tests/CountingNew.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times parsing and evaluation separately over one table of equation texts. Each benchmark first
// builds its own BenchEngine, because the table refers to names such as DEF_LINE_CLOCKS that its
// constructor adds. The parse benchmark then parses the whole table in every pass, while the
// evaluation benchmark parses it once beforehand and times only the Evaluate calls. An entry ends
// at its comma, not at its line: adjacent literals join, so the last three literals are one
// equation and the table holds 20.
const char* const kEquations[] = {
    "value = ( VDT_HSYNC + VDT_HBPORCH + VDT_HACTIVE + VDT_HFPORCH ) - 1",
    "value = VDT_VTOTAL * ( VDT_INTERL + 1 ) - 2",
    "value = ( PCK_FREQ / 1000 ) * ( PCK_INTDVED + 1 ) >> 2",
    "value = VDC_MONO ? VID_8BITS[ 1 ] : VID_16BITS[ 2 ]",
    "value = ( VDL_AMPL * 255 ) / BENCH_MAX_AMPLITUDE",
    "valid = ( VDT_HTOTAL > VDT_HACTIVE ) & ( VDT_HTOTAL < 8192 )",
    "value = ( GRB_MD_CONT << 0 ) | ( GRB_MD_SW_TRG << 1 ) | ( GRB_MD_HW_TRG << 2 ) | ( GRB_TRG_POS << 3 )",
    "value = FCT_TO_CLOCKS[ VDT_HSYNC + VDT_HBPORCH ] + 1",
    "value = ( EXP_CLK_DIVF - 1 ) & 0xFFFF",
    "value = SYC_H_IPOS ? 1 : SYC_H_INEG ? 2 : 0",
    "value = ( CT_TAPS + 1 ) * ( CT_CAMERA + 1 ) - 1",
    "value = VDT_VACTIVE / ( VDT_INTERL + 1 ) + VDT_VBPORCH",
    "value = ( VDL_BRGHT * 2 ) + ( VDL_CONTR * 3 ) - ( VDL_SATUR # VDL_HUE )",
    "valid = PCK_FRQ_LM_SP_MONO[ VDC_DIG + 1 ] >= PCK_FREQ",
    "value = ( DEF_LINE_CLOCKS % 16 ) + ( VDT_HTOTAL >> 4 )",
    "value = ( ~ ( VDT_HSYNC - 1 ) ) & 0xFFF",
    "value = ( ( VDT_HTOTAL * VDT_VTOTAL ) / 65536 ) + ( VDT_HSYNC < VDT_HACTIVE ? 0 : 1 ) + "
    "( CT_MAX_TAPS[ CT_TAPS + 1 ] * VID_24BITS[ 0 ] ) - ( PCK_FREQ > PCLK_FREQ_LIMIT[ 1 ] )",
    "value = 0 || VDC_RGB_COL || VDC_YUVVID || VDC_MONO",
    "value = ( VID_STD_RS170_PCLK / 1000 ) * ( VDT_STD_170 + VDT_STD_NTSC ) + ( VID_STD_CCIR_PCLK / 1000 ) * "
    "( VDT_STD_CCIR + VDT_STD_PAL )",
    "value = ( ( VDT_HSYNC + VDT_HBPORCH ) * PCK_INTDVED + ( VDT_HACTIVE >> 2 ) ) * ( VDC_MONO + VDC_C_COLOR * 2 "
    "+ VDC_RGB_COL * 3 ) + ( ( VDT_VSYNC + VDT_VBPORCH ) << 12 ) + ( ( VDT_INTERL ? 1 : 0 ) << 31 ) - "
    "( VDL_AMPL % 7 )",
};

// An engine as a load leaves it: a define value, a function, an equation
// option, and the members a DCF gives.
class BenchEngine {
public:
    BenchEngine()
    {
        gen_par_clss prototype;
        prototype.flags = MEMBER_DYNAMIC;
        // The returned index serves twice: it is where the equation is stored, and it is the owner
        // passed to Parse.
        const int lineClocks = engine.FindOrAddMember("DEF_LINE_CLOCKS", prototype);
        const int toClocks = engine.FindOrAddMember("FCT_TO_CLOCKS", prototype);
        const int maxAmplitude = engine.AddBoardOption("BENCH_MAX_AMPLITUDE", brd_opt_clss::TYPE_EQUATION);
        // With VDT_HTOTAL at 800 from the list below this comes to 800 * 4 = 3200, so
        // DEF_LINE_CLOCKS % 16 in the table is 0.
        engine.data.members[lineClocks].equation = Parse("value = VDT_HTOTAL * 4", EQK_DEFINE_VALUE, lineClocks);
        engine.data.members[toClocks].equation =
            Parse("value = ( ARG_US * PCK_FREQ ) / 1000000", EQK_DEFINE_VALUE, toClocks);
        engine.boardOptions[maxAmplitude].equation =
            Parse("value = 1000 + ( VDL_USE_DEFVAL * 400 )", EQK_BOARD_OPTION, maxAmplitude);
        // The horizontal parts add up to the total, 64 + 72 + 640 + 24 = 800, so the first table
        // entry gives 799. A member not listed keeps what the engine's own construction gave it.
        const std::pair<int, uint32_t> values[] = {
            {Mbr::VDT_HSYNC, 64},    {Mbr::VDT_HBPORCH, 72}, {Mbr::VDT_HACTIVE, 640}, {Mbr::VDT_HFPORCH, 24},
            {Mbr::VDT_HTOTAL, 800},  {Mbr::VDT_VSYNC, 3},    {Mbr::VDT_VBPORCH, 16},  {Mbr::VDT_VACTIVE, 480},
            {Mbr::VDT_VTOTAL, 525},  {Mbr::PCK_FREQ, 12271800}, {Mbr::PCK_INTDVED, 1}, {Mbr::EXP_CLK_DIVF, 40},
            {Mbr::VDT_STD_170, 1},   {Mbr::SYC_H_INEG, 1},   {Mbr::CT_TAPS, 1},       {Mbr::CT_CAMERA, 0},
        };
        for (const auto& [member, value] : values) engine.data.members[member].value = value;
    }

    // The defaults make a table text an equation of register 0, although no infofile is loaded
    // here; the constructor passes its own kinds and indexes instead. A null result means that the
    // parse failed, and the callers then report engine.loadMessage.
    EquationRef Parse(const char* text, int kind = EQK_REGISTER, int owner = 0)
    {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = owner;
        return ParseEngineEquation(engine, entry);
    }

    CGenParamHandler engine;
};

void BM_ParseEquations(benchmark::State& state)
{
    BenchEngine bench;
    size_t nodes = 0;
    for (auto _ : state) {
        // Restarted in every pass so that it ends as the node count of one pass; per_node
        // multiplies it by the iterations.
        nodes = 0;
        for (const char* text : kEquations) {
            EquationRef equation = bench.Parse(text);
            // SkipWithError does not leave the loop, so the next line must still allow for a null
            // equation.
            if (!equation) state.SkipWithError(bench.engine.loadMessage.c_str());
            nodes += equation ? equation->NodeCount() : 0;
        }
    }
    const double count = static_cast<double>(state.iterations());
    // An inverted rate is the time divided by the count: 1000 iterations of 20 equations in 0.1 s
    // give 0.1 / 20000, or 5 microseconds per equation.
    state.counters["per_equation"] =
        benchmark::Counter(count * std::size(kEquations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_node"] =
        benchmark::Counter(count * nodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ParseEquations);

void BM_EvaluateEquations(benchmark::State& state)
{
    BenchEngine bench;
    std::vector<EquationRef> equations;
    size_t nodes = 0;
    for (const char* text : kEquations) {
        equations.push_back(bench.Parse(text));
        // Returning before the timed loop lets that loop call Evaluate without a null test.
        if (!equations.back()) {
            state.SkipWithError(bench.engine.loadMessage.c_str());
            return;
        }
        nodes += equations.back()->NodeCount();
    }
    long allocations = 0;
    {
        // Opened after the parsing and read before the counters are stored, because the vector and
        // the counter map allocate memory of their own.
        counting_new::Scope counter;
        for (auto _ : state) {
            for (const EquationRef& equation : equations) benchmark::DoNotOptimize(equation->Evaluate());
        }
        allocations = counter.Count();
    }
    const double count = static_cast<double>(state.iterations());
    state.counters["per_equation"] =
        benchmark::Counter(count * equations.size(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_node"] =
        benchmark::Counter(count * nodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["allocations"] = static_cast<double>(allocations);
    // A single allocation in any iteration is enough to report the benchmark as failed.
    if (allocations != 0) state.SkipWithError("evaluation allocated memory");
}
BENCHMARK(BM_EvaluateEquations);

}  // namespace
