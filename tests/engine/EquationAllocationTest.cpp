// Evaluating a parsed equation allocates nothing: every operator new in this
// program is counted while the equations run.

#include "engine/Equation.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "tests/CountingNew.h"
#include "tests/engine/FakeEquationHost.h"

#include <gtest/gtest.h>

namespace {

// Parses each text first, then runs it a hundred times inside a counting scope that must end at
// zero. Texts that fail on evaluation are included, because reporting a failure must not allocate
// either. The second test does the same with equations parsed for a real engine, and the last one
// shows that the counter does count, without which a zero would prove nothing.
TEST(EquationAllocation, EvaluationAllocatesNothing)
{
    FakeEquationHost host;
    host.AddCell("A", 7);
    host.AddCell("BIG", 16777217);
    host.SetArray({10, 20, 30});
    host.AddEquation("EQ", "value = A * 2");
    // Refers to itself, so evaluation goes down until the depth limit stops it.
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
        double sum = 0;
        // Opened only after parsing and its check, which may allocate.
        counting_new::Scope allocations;
        for (int i = 0; i < 100; ++i) sum += equation->Evaluate().value;
        int32_t out = 0;
        EvaluateInt32(equation.get(), true, &out, nullptr);
        // Count() is read as an argument, before the check itself can allocate. The sum uses the
        // results and appears in the message of a failure.
        EXPECT_EQ(allocations.Count(), 0) << text << " " << sum;
    }
}

TEST(EquationAllocation, EngineEquationsAllocateNothingWhenEvaluated)
{
    CGenParamHandler engine;
    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC;
    const int function = engine.FindOrAddMember("FCT_HALF", prototype);
    const int option = engine.AddBoardOption("EQU_LIMIT", brd_opt_clss::TYPE_EQUATION);
    // The result is null when the text cannot be parsed, and engine.loadMessage then has the
    // reason.
    auto parse = [&engine](const char* text, int kind, int owner) {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = owner;
        return ParseEngineEquation(engine, entry);
    };
    // Stored before the texts below are parsed, since one of them uses both this function and
    // EQU_LIMIT. With VDL_AMPL at 700 the function gives 350 and the option 800.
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
        // The two failing texts pass this check as well: they parse, and fail only when evaluated.
        ASSERT_TRUE(equation) << engine.loadMessage;
        double sum = 0;
        counting_new::Scope allocations;
        for (int i = 0; i < 100; ++i) sum += equation->Evaluate().value;
        EXPECT_EQ(allocations.Count(), 0) << text << " " << sum;
    }
}

TEST(EquationAllocation, TheCounterSeesAllocations)
{
    // Direct calls: new-expressions whose result is unused may be elided.
    counting_new::Scope allocations;
    void* plain = ::operator new(16);
    void* array = ::operator new[](16);
    void* nothrow = ::operator new(16, std::nothrow);
    // Exactly three: an array form that hands on to the plain one must not be counted twice.
    EXPECT_EQ(allocations.Count(), 3);
    ::operator delete(plain);
    ::operator delete[](array);
    ::operator delete(nothrow, std::nothrow);
}

}  // namespace
