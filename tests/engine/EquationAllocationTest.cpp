// Evaluating a parsed equation allocates nothing: every operator new in this
// program is counted while the equations run.

#include "engine/Equation.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "tests/engine/FakeEquationHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// The replacement pair below is malloc/free on both sides; GCC cannot see that
// through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool g_counting = false;
int g_allocations = 0;
}  // namespace

void* operator new(size_t size)
{
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

TEST(EquationAllocation, EvaluationAllocatesNothing)
{
    FakeEquationHost host;
    host.AddCell("A", 7);
    host.AddCell("BIG", 16777217);
    host.SetArray({10, 20, 30});
    host.AddEquation("EQ", "value = A * 2");
    host.AddEquation("LOOP", "value = LOOP + 1");
    const char* texts[] = {
        "value = ( A + BIG * 3 - EQ ) % 7 << 2",
        "value = 1 ? ARR[ A - 5 ] : TICK[ 4 ] || A.SET[ 9 ]",
        "value = ( A > 3 ) & ( BIG != 0 ) | ( ~ 0 ) >> 28",
        "value = EQ / ( A - 7 )",  // fails: division by 0
        "value = LOOP",            // fails: too deep
        "value = ARR[ 12 ]",       // fails: outside the array
    };
    for (const char* text : texts) {
        auto equation = host.Parse(text);
        ASSERT_TRUE(equation->IsOk()) << text;
        g_allocations = 0;
        g_counting = true;
        double sum = 0;
        for (int i = 0; i < 100; ++i) sum += equation->Evaluate().value;
        int32_t out = 0;
        EvaluateInt32(equation.get(), true, &out, nullptr);
        g_counting = false;
        EXPECT_EQ(g_allocations, 0) << text << " " << sum;
    }
}

TEST(EquationAllocation, EngineEquationsAllocateNothingWhenEvaluated)
{
    CGenParamHandler engine;
    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC;
    const int function = engine.FindOrAddMember("FCT_HALF", prototype);
    const int option = engine.AddBoardOption("EQU_LIMIT", brd_opt_clss::TYPE_EQUATION);
    auto parse = [&engine](const char* text, int kind, int owner) {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = owner;
        return ParseEngineEquation(engine, entry);
    };
    engine.data.members[function].equation = parse("value = ARG_X / 2", EQK_DEFINE_VALUE, function);
    engine.boardOptions[option].equation = parse("value = VDL_AMPL + 100", EQK_BOARD_OPTION, option);
    const char* texts[] = {
        "value = ( VDT_HSYNC + VDT_HBPORCH + VDT_HACTIVE ) * PCK_INTDVED - 1",
        "value = VDC_MONO ? VID_8BITS[ 1 ] : CT_MAX_TAPS[ 6 ]",
        "value = FCT_HALF[ VDL_AMPL ] + EQU_LIMIT + VDL_HUE.SETVALUE[ 3 ]",
        "value = VID_STD_CCIR_PCLK / PCK_FREQ",  // fails: division by 0
        "value = CT_MAX_TAPS[ 13 ]",             // fails: outside the array
    };
    for (const char* text : texts) {
        EquationRef equation = parse(text, EQK_REGISTER, 0);
        ASSERT_TRUE(equation) << engine.loadMessage;
        g_allocations = 0;
        g_counting = true;
        double sum = 0;
        for (int i = 0; i < 100; ++i) sum += equation->Evaluate().value;
        g_counting = false;
        EXPECT_EQ(g_allocations, 0) << text << " " << sum;
    }
}

TEST(EquationAllocation, TheCounterSeesAllocations)
{
    g_allocations = 0;
    g_counting = true;
    auto equation = std::make_unique<equation_clss>("value = 1 + 2");
    g_counting = false;
    EXPECT_GT(g_allocations, 0);
}

}  // namespace
