// Names in an engine's equations: members, board options, parameters,
// define values and functions, ERR_ and ARG_ words, and the parameter words.

#include "engine/BuiltinParams.h"
#include "engine/Equation.h"
#include "engine/EquationExceptions.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "tests/engine/FakeGenParamCalls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that gives each test its own engine, holding a define value, a function, four board
// options of different kinds and a known value in GGRB_MODE. Tests turn equation text into an
// equation through Parse, then evaluate it or read the engine's load message. GoogleTest builds a
// new fixture per test, so values changed in one test don't reach the next.
class IdentifierResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gen_par_clss prototype;
        prototype.flags = MEMBER_DYNAMIC;
        // DEF_BASE has to exist before FCT_SCALE's equation is parsed, because that equation names
        // it and an unknown name fails the parse.
        base = engine.FindOrAddMember("DEF_BASE", prototype);
        engine.data.members[base].value = 1;
        scale = engine.FindOrAddMember("FCT_SCALE", prototype);
        // With DEF_BASE at 1, an argument of 3 gives 3 * 3 + 1 = 10, and an argument of 4 gives
        // 13.
        engine.data.members[scale].equation = Parse(EQK_DEFINE_VALUE, scale, "value = ARG_X * 3 + DEF_BASE");
        wide = engine.AddBoardOption("WIDE_OPTION", 0);
        // The top bit is set on purpose: read as a signed 32-bit number this would be negative, so
        // the table's WIDE_OPTION row shows that option values are read as unsigned.
        engine.boardOptions[wide].value = 0x89ABCDEF;
        four = engine.AddBoardOption("FOUR_VALUES", 0x40000000);
        // Element 1 is what an equation reads as FOUR_VALUES[ 2 ], since indexes from 1 up are one
        // above the array position and index 0 gives the same as the bare name.
        engine.boardOptions[four].array->values[1] = 20;
        equ = engine.AddBoardOption("EQU_OPTION", 0x20000000);
        // VDL_AMPL starts at 700 in a new engine, so this option evaluates to 1400 until a test
        // changes that member.
        engine.boardOptions[equ].equation = Parse(EQK_BOARD_OPTION, equ, "value = VDL_AMPL * 2");
        // Has the same flag as EQU_OPTION but is left without an equation, so that naming it is
        // reported as a bad variable.
        engine.AddBoardOption("EQU_WITHOUT_EQUATION", 0x20000000);
        mode = Gp::GGRB_MODE;
        engine.params[mode]->value = 5;
    }

    // Returns a null reference when the text doesn't parse; the reason is then in
    // engine.loadMessage. The fixed line number 12 shows up in that message, and
    // AFailedParseLeavesTheLoadMessage compares it literally.
    EquationRef Parse(int kind, int owner, const char* text)
    {
        equation_text_clss entry;
        entry.line = 12;
        entry.text = text;
        entry.kind = kind;
        entry.owner = owner;
        return ParseEngineEquation(engine, entry);
    }

    CGenParamHandler engine;
    int scale = 0, base = 0, wide = 0, four = 0, equ = 0, mode = 0;
};

struct ResolveCase {
    int kind;
    bool ownedByMode;     // the owner is GGRB_MODE (else member 0)
    const char* text;
    double value;
    // A row with a failure keeps value at 0, because the value is also compared when the equation
    // parses but its evaluation fails.
    const char* failure;  // parse or evaluation failure, or null
};

TEST_F(IdentifierResolverTest, NamesResolveByKindOfEquation)
{
    // All rows run in order on one engine, so side effects carry over. The SETVALUE[ 9 ] row
    // yields 10 because the call itself gives 1 and VALUE then reads the new 9; GGRB_MODE stays at
    // 9 afterwards, so rows that rely on its value of 5 must come earlier.
    const ResolveCase cases[] = {
        // Members: value, INDEX, an ignored index; names compared exactly.
        {EQK_REGISTER, false, "value = VDL_AMPL", 700, nullptr},
        {EQK_REGISTER, false, "value = VDL_AMPL.VALUE + 1", 701, nullptr},
        {EQK_REGISTER, false, "value = VDL_AMPL.INDEX", 159, nullptr},
        {EQK_REGISTER, false, "value = VDL_AMPL[ 5 ]", 700, nullptr},
        {EQK_REGISTER, false, "value = VDL_AMPL.NOPE", 0, XCPT_BAD_VARIABLE},
        {EQK_REGISTER, false, "value = vdl_ampl", 0, XCPT_BAD_VARIABLE},
        // Board options: a number, an array, an equation.
        {EQK_REGISTER, false, "value = VID_STD_CCIR_PCLK + 1", 14800001, nullptr},
        {EQK_REGISTER, false, "value = WIDE_OPTION + 1", 0x89ABCDF0u, nullptr},
        {EQK_REGISTER, false, "value = FOUR_VALUES", 4, nullptr},
        {EQK_REGISTER, false, "value = FOUR_VALUES[ 0 ]", 4, nullptr},
        {EQK_REGISTER, false, "value = FOUR_VALUES[ 2 ]", 20, nullptr},
        {EQK_REGISTER, false, "value = FOUR_VALUES[ 12 ]", 0, nullptr},
        {EQK_REGISTER, false, "value = FOUR_VALUES[ 13 ]", 0, XCPT_INDEX_OUT_OF_BOUNDS},
        {EQK_REGISTER, false, "value = PLL_FREQ_LIMIT.ANYTHING", 2, nullptr},
        {EQK_REGISTER, false, "value = EQU_OPTION + 1", 1401, nullptr},
        {EQK_REGISTER, false, "value = EQU_WITHOUT_EQUATION", 0, XCPT_BAD_VARIABLE},
        // Functions and their arguments.
        {EQK_REGISTER, false, "value = FCT_SCALE[ 3 ] + 1", 11, nullptr},
        {EQK_REGISTER, false, "value = ARG_X", 0, XCPT_BAD_VARIABLE},
        {EQK_DEFINE_VALUE, false, "value = ARG_X.INDEX", Mbr::DAT_INTERNAL_ARG, nullptr},
        // Parameters by identifier anywhere; bare words only in their own equations.
        {EQK_REGISTER, false, "value = GGRB_MODE + GGRB_MODE.INDEX", 5 + 61, nullptr},
        {EQK_REGISTER, false, "value = GGRB_MODE.NOPE", 0, XCPT_BAD_VARIABLE},
        {EQK_REGISTER, false, "value = VALUE", 0, XCPT_BAD_VARIABLE},
        {EQK_VALID, true, "valid = VALUE > 4", 1, nullptr},
        {EQK_ENABLE, true, "enable = INDEX", 61, nullptr},
        {EQK_PAGELINKS, true, "pagelinks = SETVALUE[ 9 ] + VALUE", 10, nullptr},
        {EQK_VALID, true, "valid = NOWORD", 0, XCPT_BAD_VARIABLE},
        {EQK_VALID, true, "valid = UNKNOWN.VALUE", 0, XCPT_BAD_VARIABLE},
        // ERR_ names: only in valid and autocorrect equations, and only once
        // the parameters' words are there (see below).
        {EQK_VALID, true, "valid = ERR_TOO_HIGH", 0, XCPT_BAD_VARIABLE},
        // ADDERROR of a number that names no error message fails cleanly.
        {EQK_VALID, true, "valid = ADDERROR[ 9 ]", 0, XCPT_INDEX_OUT_OF_BOUNDS},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.text);
        EquationRef equation = Parse(c.kind, c.ownedByMode ? mode : 0, c.text);
        // A name that can't be resolved stops the parse, while an index out of bounds may only
        // show on evaluation; a row passes by either route if the exception name matches.
        if (!equation) {
            EXPECT_NE(c.failure, nullptr);
            // The "?" stands in for a null failure, since searching a std::string for a null
            // pointer is undefined; the check above has already failed the row by then.
            EXPECT_NE(engine.loadMessage.find(c.failure ? c.failure : "?"), std::string::npos) << engine.loadMessage;
            continue;
        }
        const quillon::EquationResult result = equation->Evaluate();
        EXPECT_STREQ(result.exception, c.failure);
        EXPECT_EQ(result.value, c.value);
    }
}

TEST_F(IdentifierResolverTest, EquationsFollowTheValuesTheyRead)
{
    // Parsed once, before the values change, so the sum below proves that evaluation reads current
    // values: 10 * 2 for EQU_OPTION, 7 for GGRB_MODE and 0xFFFFFFF0 as unsigned.
    EquationRef equation = Parse(EQK_REGISTER, 0, "value = EQU_OPTION + GGRB_MODE + WIDE_OPTION");
    ASSERT_TRUE(equation);
    engine.data.members[Mbr::VDL_AMPL].value = 10;
    engine.params[mode]->value = 7;
    engine.boardOptions[wide].value = 0xFFFFFFF0;
    EXPECT_EQ(equation->Evaluate().value, 20 + 7 + 4294967280.0);
}

TEST_F(IdentifierResolverTest, CallsWriteWhatTheySay)
{
    EquationRef setter = Parse(EQK_REGISTER, 0, "value = VDL_HUE.SETVALUE[ 0xFFFFFFFF ]");
    ASSERT_TRUE(setter);
    // Cleared after the parse, so that the IsSet check below can't rest on a flag left from before
    // the evaluation.
    engine.data.members[Mbr::VDL_HUE].flags = 0;
    // SETVALUE yields 1, not the number it wrote.
    EXPECT_EQ(setter->Evaluate().value, 1);
    EXPECT_EQ(engine.data.members[Mbr::VDL_HUE].value, 0xFFFFFFFFu);
    EXPECT_TRUE(engine.data.members[Mbr::VDL_HUE].IsSet());

    // A call of a function sets its argument and makes the function volatile.
    engine.data.members[scale].flags &= ~MEMBER_VOLATILE;
    EquationRef function = Parse(EQK_REGISTER, 0, "value = FCT_SCALE[ 4 ]");
    // Checked before Evaluate: parsing the call is already enough to mark the function volatile.
    EXPECT_TRUE(engine.data.members[scale].IsVolatile());
    EXPECT_EQ(function->Evaluate().value, 13);
    // The argument is kept in a member of the engine and still holds 4 after the call has
    // finished.
    EXPECT_EQ(engine.data.members[Mbr::DAT_INTERNAL_ARG].value, 4u);

    EquationRef disable = Parse(EQK_VALID, mode, "valid = ENABLE[ 0 ]");
    ASSERT_TRUE(disable);
    // The result is 1 even though the argument is 0; the argument shows in the parameter's enabled
    // state instead.
    EXPECT_EQ(disable->Evaluate().value, 1);
    EXPECT_FALSE(engine.params[mode]->enabled);
    EquationRef inRegister = Parse(EQK_REGISTER, 0, "value = ENABLE[ 0 ]");
    EXPECT_FALSE(inRegister);
}

TEST_F(IdentifierResolverTest, ParameterWordsReachTheParametersCode)
{
    FakeGenParamCalls words(engine);
    // Must be in place before the parse, which is where an unknown ERR_ name is rejected. The
    // number 2 comes back as the ADDERROR argument and in the autocorrect sum, 2 + 1 = 3.
    words.errorNumbers[{"GGRB_MODE", "ERR_TOO_HIGH"}] = 2;
    const std::pair<const char*, ParamWord> cases[] = {
        {"valid = VALID[ 3 ]", ParamWord::Valid},
        {"valid = UPDATE", ParamWord::Update},
        {"valid = FORCEOFF[ 3 ]", ParamWord::ForceOff},
        {"valid = ADDERROR[ ERR_TOO_HIGH ]", ParamWord::AddError},
        {"valid = GGRB_MODE.UNDO[ 3 ]", ParamWord::Undo},
        {"valid = SELECTMEMBER[ 3 ]", ParamWord::SelectMember},
    };
    for (const auto& [text, word] : cases) {
        // Emptied before the parse as well as the evaluation, so the count of one below also shows
        // that parsing records no call of its own.
        words.wordCalls.clear();
        EquationRef equation = Parse(EQK_VALID, mode, text);
        ASSERT_TRUE(equation) << text;
        EXPECT_EQ(equation->Evaluate().value, 1) << text;
        ASSERT_EQ(words.wordCalls.size(), 1u) << text;
        EXPECT_EQ(words.wordCalls[0].word, word) << text;
        EXPECT_EQ(words.wordCalls[0].param, "GGRB_MODE") << text;
        // ADDERROR passes the number its ERR_ name resolved to, UPDATE has no brackets and passes
        // 0, and the other words pass their literal 3.
        EXPECT_EQ(words.wordCalls[0].argument, word == ParamWord::AddError ? 2 : word == ParamWord::Update ? 0 : 3);
    }
    // ERR_ names resolve in valid and autocorrect equations only.
    EquationRef autocorrect = Parse(EQK_AUTOCORRECT, mode, "autocorrect = ERR_TOO_HIGH + 1");
    ASSERT_TRUE(autocorrect);
    EXPECT_EQ(autocorrect->Evaluate().value, 3);
    EXPECT_FALSE(Parse(EQK_ENABLE, mode, "enable = ERR_TOO_HIGH"));
    EXPECT_FALSE(Parse(EQK_VALID, mode, "valid = ERR_UNKNOWN"));
}

// Uses a bare engine without the fixture's additions. The bare VALUE belongs to the owner,
// GCT_CAMERA_NUMBER, while the other parameter is reached by its identifier, giving 2 + 5 = 7.
TEST(IdentifierResolverBuiltins, TheBuiltInParametersResolveInAFreshEngine)
{
    CGenParamHandler engine;
    equation_text_clss entry;
    entry.text = "valid = GCT_CAMERA_TYPE + VALUE";
    entry.kind = EQK_VALID;
    entry.owner = Gp::GCT_CAMERA_NUMBER;
    entry.line = 40;
    EquationRef equation = ParseEngineEquation(engine, entry);
    ASSERT_TRUE(equation);
    engine.params[Gp::GCT_CAMERA_TYPE]->value = 2;
    engine.params[Gp::GCT_CAMERA_NUMBER]->value = 5;
    EXPECT_EQ(equation->Evaluate().value, 7);
}

TEST_F(IdentifierResolverTest, AFailedParseLeavesTheLoadMessage)
{
    EXPECT_FALSE(Parse(EQK_REGISTER, 0, "value = ( VDL_AMPL + NOPE ) * 2"));
    EXPECT_TRUE(engine.loadFailed);
    // The message quotes the whole equation but narrows the sub-equation to the one name that
    // failed, NOPE, leaving out VDL_AMPL, which resolves.
    EXPECT_EQ(engine.loadMessage,
              "Error parsing info-file equation.  Details below:\n  Line: 12\n  Exception: XCPT_BAD_VARIABLE\n"
              "  Equation: value = ( VDL_AMPL + NOPE ) * 2\n  Sub-Equation: NOPE\n");
    // A failed parse must also leave no resolver installed, or later parses would find one from
    // this engine.
    EXPECT_EQ(quillon::InstalledEquationResolver(), nullptr);
}

TEST_F(IdentifierResolverTest, AnotherEnginesResolverIsNeverUsed)
{
    CGenParamHandler other;
    // Declared after the engine whose resolver it installs, so it is destroyed first and doesn't
    // outlive that resolver.
    quillon::EquationResolverScope scope(other.Identifiers());
    // VDL_AMPL is a name the fixture's engine knows, so the failure comes from the foreign
    // resolver being installed, not from the name.
    EXPECT_FALSE(Parse(EQK_REGISTER, 0, "value = VDL_AMPL"));
    EXPECT_NE(engine.loadMessage.find("XCPT_INTERNAL_ERROR"), std::string::npos);
    // The refused parse leaves the outer scope's resolver in place.
    EXPECT_EQ(quillon::InstalledEquationResolver(), &other.Identifiers());
}

}  // namespace
