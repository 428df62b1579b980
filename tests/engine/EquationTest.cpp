// The equation language: values, grouping, laziness, failures and range checks.

#include "engine/Equation.h"
#include "engine/EquationExceptions.h"
#include "engine/EquationOperators.h"
#include "tests/engine/FakeEquationHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// Gives each test the same small world of cells, one array and two equations, held by a fake host.
// A text goes through host.Parse, which resolves its names, and the result is either a failed
// equation with an exception name or one that can be evaluated again and again. Evaluation reads
// the cells at that moment and can itself end in an exception name. The tests without this fixture
// cover range checks, installing resolvers and the operator table.
class EquationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first cell added has index 0, and AnEquationFollowsTheCellsItReads depends on that
        // to change A.
        host.AddCell("A", 7);
        host.AddCell("B", 3);
        host.AddCell("C", 2);
        host.AddCell("D", 1);
        host.AddCell("I", 1);
        // 2 to the 24th plus 1, the smallest positive whole number that a float cannot hold. A
        // step through single precision would turn it into 16777216.
        host.AddCell("BIG", 16777217);
        host.AddCell("MAX", 4294967295u);
        // Elements are counted from 1, so ARR[ 1 ] is 10 and ARR[ 4 ] is 40.
        host.SetArray({10, 20, 30, 40});
        host.AddEquation("EQ", "value = A * 2");
        // Parses, because its own name resolves, but evaluating it fails with XCPT_RECURSION.
        host.AddEquation("LOOP", "value = LOOP + 1");
    }
    FakeEquationHost host;
};

struct ValueCase {
    const char* text;
    double value;
    int ticks;  // calls of TICK made by one evaluation
};

TEST_F(EquationTest, TextsEvaluateToTheirValues)
{
    // No operator binds tighter than another: 2 + 3 * 4 is ( 2 + 3 ) * 4 = 20. The result of || is
    // the deciding operand itself, so 3 || 5 is 3 and not 1. Only the low five bits of a shift
    // count matter, so 1 << 33 is 2, and % drops fractions first, so 7.9 % 3 is 1. An array name
    // without an index gives the number of elements. A one-sided operator after a left operand
    // still evaluates that operand but ignores its value, as in TICK[ 4 ] ! 0.
    const ValueCase cases[] = {
        // Operators group strictly left to right; parentheses group first.
        {"value = 2 + 3 * 4", 20, 0},
        {"value = 2 + ( 3 * 4 )", 14, 0},
        {"value = 10 - 4 - 3", 3, 0},
        {"value = 2 ^ 3 ^ 2", 64, 0},
        {"valid = A * ( - B )", -21, 0},
        {"value = - 5", -5, 0},
        {"value = 7 / 2", 3.5, 0},
        {"value = 7 % 3", 1, 0},
        {"value = 7.9 % 3", 1, 0},
        {"value = 1 << 33", 2, 0},
        {"value = 0x80000000 >> 31", 1, 0},
        {"value = 2 ^ 10", 1024, 0},
        {"value = 3 < 4", 1, 0},
        {"value = 4 <= 4", 1, 0},
        {"value = 3 > 4", 0, 0},
        {"value = 3 >= 4", 0, 0},
        {"value = 3 == 3", 1, 0},
        {"value = 3 != 3", 0, 0},
        {"value = 12 & 10", 8, 0},
        {"value = 6 | 9", 15, 0},
        {"value = 6 # 3", 5, 0},
        {"value = ! 0", 1, 0},
        {"value = ! 7", 0, 0},
        {"value = ~ 0", 4294967295.0, 0},
        {"value = ++ 4", 5, 0},
        {"value = -- 4", 3, 0},
        {"value = ( 0 - 1 ) & 0xFF", 255, 0},
        // Unary operators start a group; elsewhere they need their own group.
        {"value = A + ( ! 0 )", 8, 0},
        // 32-bit values stay exact through operators.
        {"value = 16777217 + 0", 16777217, 0},
        {"value = BIG + 1", 16777218, 0},
        {"value = MAX", 4294967295.0, 0},
        {"value = MAX - 1", 4294967294.0, 0},
        {"value = MAX & 0xFFFF0001", 4294901761.0, 0},
        {"value = 0xFFFFFFFF == MAX", 1, 0},
        // What follows a number in its word is ignored; extra parentheses are fine.
        {"value = 25MHz", 25, 0},
        {"value = ( ( A ) )", 7, 0},
        // Conditionals.
        {"value = 0 || 5", 5, 0},
        {"value = 3 || 5", 3, 0},
        {"value = 0 ? 5", 0, 0},
        {"value = 1 ? 5 : 6", 5, 0},
        {"value = 0 ? 5 : 6", 6, 0},
        {"value = 1 ? 2 : 0 ? 3 : 4", 3, 0},
        {"value = 0.5 ? 7", 7, 0},
        {"value = 0.5 ? 7 : 9", 9, 0},
        // Names: cells, array elements, other equations.
        {"value = ARR[ I + 1 ] + 2", 22, 0},
        {"value = ARR", 4, 0},
        {"value = ARR[ 4 ]", 40, 0},
        {"value = EQ + 1", 15, 0},
        {"value = A.SET[ 9 ] + A", 10, 0},
        // Only the operand that decides is evaluated by ||, ? and :.
        {"value = 0 || TICK[ 5 ]", 5, 1},
        {"value = 3 || TICK[ 5 ]", 3, 0},
        {"value = 0 ? TICK[ 1 ]", 0, 0},
        {"value = 2 ? TICK[ 1 ]", 1, 1},
        {"value = 1 ? TICK[ 2 ] : TICK[ 3 ]", 2, 1},
        {"value = 0 ? TICK[ 2 ] : TICK[ 3 ]", 3, 1},
        {"value = 1 ? 2 : 0 ? TICK[ 3 ] : TICK[ 4 ]", 3, 1},
        {"value = 1 || ( 7 / 0 )", 1, 0},
        // Every other operator evaluates both sides, left first.
        {"value = TICK[ 0 ] & TICK[ 1 ]", 0, 2},
        {"value = 0 * TICK[ 4 ]", 0, 1},
        {"value = TICK[ 4 ] ! 0", 1, 1},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto equation = host.Parse(c.text);
        ASSERT_TRUE(equation->IsOk()) << equation->GetExceptionName();
        // Reset after parsing, so that only the calls made by the one evaluation below are
        // counted.
        host.ResetTicks();
        const quillon::EquationResult result = equation->Evaluate();
        EXPECT_TRUE(result.Ok()) << result.exception;
        // Compared exactly, without a tolerance, since the language promises exact 32-bit values.
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(host.Ticks(), c.ticks);
    }
}

TEST_F(EquationTest, GroupingIsLeftToRightInsideEachGroup)
{
    // The grouped text shows the structure itself, which a value could hide when two groupings
    // happen to give the same number. A leading minus becomes a subtraction from 0. The last case
    // shows that the "value =" part may be left out.
    const std::pair<const char*, const char*> cases[] = {
        {"value = A + B * C - D", "( ( ( A + B ) * C ) - D )"},
        {"value = A + ( B * C ) - D", "( ( A + ( B * C ) ) - D )"},
        {"value = 1 ? 2 : 0 ? 3 : 4", "( ( ( ( 1 ? 2 ) : 0 ) ? 3 ) : 4 )"},
        {"value = - A", "( 0 - A )"},
        {"value = A * ( - B )", "( A * ( 0 - B ) )"},
        {"value = ARR[ I + 1 ] + 2", "( ARR[ I + 1 ] + 2 )"},
        {"A", "A"},
    };
    for (const auto& [text, grouped] : cases) {
        auto equation = host.Parse(text);
        ASSERT_TRUE(equation->IsOk()) << text;
        EXPECT_EQ(equation->GroupedText(), grouped) << text;
    }
}

TEST_F(EquationTest, AnEquationFollowsTheCellsItReads)
{
    auto equation = host.Parse("value = EQ + BIG");
    EXPECT_EQ(equation->Evaluate().value, 14 + 16777217);
    // EQ is evaluated anew each time and not stored, so the change in A reaches the sum through
    // it: 100 * 2 = 200 in place of 14.
    host.Cell(0) = 100;  // A
    EXPECT_EQ(equation->Evaluate().value, 200 + 16777217);
}

// Serves both for texts that do not parse and for texts that parse but fail when evaluated.
struct BadCase {
    const char* text;
    const char* exception;
};

TEST_F(EquationTest, BadTextsFailWithAName)
{
    // Words are split at blanks, so "-5" is read as one word and taken for an unknown name, while
    // "- 5" is a valid text. Names are case sensitive: the cell is A, not a. Two operands side by
    // side are an error, never a multiplication. A hex number must fit in 32 bits, and 1e999 is
    // too large for a double.
    const BadCase cases[] = {
        {"", XCPT_BAD_VALUE},
        {"   ", XCPT_BAD_VALUE},
        {"value = ", XCPT_BAD_VALUE},
        {"valid =", XCPT_BAD_VALUE},
        {"+", XCPT_BAD_VALUE},
        {"value = 3 +", XCPT_BAD_VALUE},
        {"value = A ?", XCPT_BAD_VALUE},
        {"value = ( )", XCPT_BAD_VALUE},
        {"value = ( 3 + 4", XCPT_BAD_BRACE},
        {"value = 3 + 4 )", XCPT_BAD_BRACE},
        {"value = ( ( 3 + 4 )", XCPT_BAD_BRACE},
        {"value = ARR[ 1 + 2", XCPT_BAD_BRACE},
        {"value = ARR[ 1 + ]", XCPT_BAD_VARIABLE},
        {"value = ARR[ ]", XCPT_BAD_VARIABLE},
        {"value = ARR[ 1 ]x", XCPT_BAD_VARIABLE},
        {"value = -5", XCPT_BAD_VARIABLE},
        {"value = UNKNOWN + 1", XCPT_BAD_VARIABLE},
        {"value = A.NOPE", XCPT_BAD_VARIABLE},
        {"value = a", XCPT_BAD_VARIABLE},
        {"value = 5 : 6", XCPT_ELSE_WITHOUT_IF},
        {"value = 1 + 2 : 6", XCPT_ELSE_WITHOUT_IF},
        {"value = : 6", XCPT_ELSE_WITHOUT_IF},
        {"value = 3 4", XCPT_BAD_OPERATOR},
        {"value = ( 3 4 ) + 1", XCPT_BAD_OPERATOR},
        {"value = 3 4 + 1", XCPT_BAD_OPERATOR},
        {"value = 3 + * 4", XCPT_BAD_OPERATOR},
        {"value = A && B", XCPT_BAD_OPERATOR},
        {"value = 3 ( 4 + 1 )", XCPT_BAD_OPERATOR},
        {"value = 0x", XCPT_BAD_VALUE},
        {"value = 0x100000000", XCPT_BAD_VALUE},
        {"value = 7 % 0x100000000", XCPT_BAD_VALUE},
        {"value = 1e999", XCPT_BAD_VALUE},
    };
    for (const BadCase& c : cases) {
        auto equation = host.Parse(c.text);
        EXPECT_FALSE(equation->IsOk()) << c.text;
        EXPECT_STREQ(equation->GetExceptionName(), c.exception) << c.text;
        // A failed parse keeps no part of the tree, and evaluating it is still allowed: it reports
        // a failure.
        EXPECT_EQ(equation->NodeCount(), 0u) << c.text;
        EXPECT_FALSE(equation->Evaluate().Ok()) << c.text;
    }
    // A null text is treated like an empty one.
    equation_clss none(nullptr);
    EXPECT_STREQ(none.GetExceptionName(), XCPT_BAD_VALUE);
}

TEST_F(EquationTest, TheInnermostFailingPartIsRecorded)
{
    // The recorded part is the smallest one that fails: for ( A + ( B * NOPE ) ) it is NOPE and
    // not the group around it. When the fault lies in a group as a whole, as with 2 3 + 4, the
    // group is recorded with its parentheses.
    const std::pair<const char*, const char*> cases[] = {
        {"value = ( A + ( B * NOPE ) )", "NOPE"},
        {"value = A + ( 2 3 + 4 )", "( 2 3 + 4 )"},
        {"value = ARR[ A + 0x ] + 1", "0x"},
        {"value = ( A + 1", "( A + 1"},
    };
    for (const auto& [text, failing] : cases) {
        auto equation = host.Parse(text);
        EXPECT_FALSE(equation->IsOk()) << text;
        EXPECT_TRUE(quillon::FailingSubEquationRecorded()) << text;
        EXPECT_EQ(quillon::FailingSubEquation(), failing) << text;
    }
    // A good parse clears the record. It is read through free functions and not from the equation,
    // so it has to be read before the next parse.
    host.Parse("value = A");
    EXPECT_FALSE(quillon::FailingSubEquationRecorded());
}

TEST_F(EquationTest, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    const std::string open(2000, '(');
    const std::string close(2000, ')');
    // Depth from parentheses: 2000 groups, each inside the last.
    auto nested = host.Parse((open + " 1 " + close).c_str());
    EXPECT_STREQ(nested->GetExceptionName(), XCPT_OVERFLOW);

    // Depth without parentheses: grouping to the left puts each sum inside the next one, so 3000
    // additions make a tree about 3000 levels deep.
    std::string chain = "value = 1";
    for (int i = 0; i < 3000; ++i) chain += " + 1";
    auto longChain = host.Parse(chain.c_str());
    EXPECT_STREQ(longChain->GetExceptionName(), XCPT_OVERFLOW);
}

TEST_F(EquationTest, EvaluationFailuresEndInAName)
{
    // The divisor of % loses its fraction first, so 0.5 counts as 0. Dividing -2147483648 by -1
    // would give 2147483648, one more than a signed 32-bit value can hold. An operand that || or ?
    // does choose passes its failure on to the whole equation.
    const BadCase cases[] = {
        {"value = 7 / 0", XCPT_DIVIDE_BY_ZERO},
        {"value = 7 / ( A - 7 )", XCPT_DIVIDE_BY_ZERO},
        {"value = 7 % 0", XCPT_DIVIDE_BY_ZERO},
        {"value = 7 % 0.5", XCPT_DIVIDE_BY_ZERO},
        {"value = ( 0 - 2147483648 ) / ( 0 - 1 )", XCPT_OVERFLOW},
        {"value = 0 || ( 7 / 0 )", XCPT_DIVIDE_BY_ZERO},
        {"value = 1 || 7 / 0", XCPT_DIVIDE_BY_ZERO},  // ( 1 || 7 ) / 0
        {"value = 1 ? ( 1 / 0 ) : 3", XCPT_DIVIDE_BY_ZERO},
        {"value = ARR[ 9 ]", XCPT_INDEX_OUT_OF_BOUNDS},
        {"value = ARR[ 0 - 1 ] + 1", XCPT_INDEX_OUT_OF_BOUNDS},
        {"value = LOOP", XCPT_RECURSION},
    };
    for (const BadCase& c : cases) {
        auto equation = host.Parse(c.text);
        // The parse has to succeed, or the name checked below could come from parsing instead of
        // evaluation.
        ASSERT_TRUE(equation->IsOk()) << c.text;
        const quillon::EquationResult result = equation->Evaluate();
        EXPECT_STREQ(result.exception, c.exception) << c.text;
        // A failed evaluation gives 0, not a partial result.
        EXPECT_EQ(result.value, 0) << c.text;
        // The equation remembers the failure of its evaluation too, not only that of its parse.
        EXPECT_STREQ(equation->GetExceptionName(), c.exception) << c.text;
    }
    // The quotient of INT_MIN by other divisors is fine.
    EXPECT_EQ(host.Parse("value = ( 0 - 2147483648 ) / 2")->Evaluate().value, -1073741824);
}

// The width is in bits, and clamped is what the value must be after the check, changed or not.
struct RangeCase {
    double value;
    bool isUnsigned;
    int width;
    double clamped;
    const char* exception;  // null: inside the range
};

TEST(EquationRange, CheckRangeClampsAndNamesTheSide)
{
    // A signed width of 8 allows -128 to 127 and an unsigned one 0 to 255. The value is compared
    // with its fraction, so 255.5 is already too large and -0.5 too small. Infinity is clamped
    // like a large number, to 32767 for 16 signed bits, but NaN has no side and becomes 0 with
    // XCPT_BAD_VALUE.
    const RangeCase cases[] = {
        {-1, false, 8, -1, nullptr},
        {-128, false, 8, -128, nullptr},
        {-129, false, 8, -128, XCPT_UNDERFLOW},
        {127, false, 8, 127, nullptr},
        {128, false, 8, 127, XCPT_OVERFLOW},
        {255, true, 8, 255, nullptr},
        {256, true, 8, 255, XCPT_OVERFLOW},
        {255.5, true, 8, 255, XCPT_OVERFLOW},
        {-0.5, true, 8, 0, XCPT_UNDERFLOW},
        {1, true, 1, 1, nullptr},
        {2, true, 1, 1, XCPT_OVERFLOW},
        {4294967295.0, true, 32, 4294967295.0, nullptr},
        {4294967296.0, true, 32, 4294967295.0, XCPT_OVERFLOW},
        {2147483647, false, 32, 2147483647, nullptr},
        {2147483648.0, false, 32, 2147483647, XCPT_OVERFLOW},
        {-2147483649.0, false, 32, -2147483648.0, XCPT_UNDERFLOW},
        {16777217, true, 25, 16777217, nullptr},
        {std::nan(""), true, 8, 0, XCPT_BAD_VALUE},
        {HUGE_VAL, false, 16, 32767, XCPT_OVERFLOW},
    };
    for (const RangeCase& c : cases) {
        // A new equation for each case, so that no exception name is left over from the case
        // before.
        equation_clss equation("value = 0");
        // A copy, because CheckRange writes the clamped value back through the pointer.
        double value = c.value;
        EXPECT_EQ(equation.CheckRange(&value, c.isUnsigned, c.width), c.exception == nullptr) << c.value;
        EXPECT_EQ(value, c.clamped) << c.value;
        if (c.exception) {
            EXPECT_STREQ(equation.GetExceptionName(), c.exception) << c.value;
        } else {
            EXPECT_EQ(equation.GetExceptionName(), nullptr) << c.value;
        }
    }
}

// An unsigned result is returned as the int32_t with the same bits, so out is -1 where the value
// is 4294967295.
struct Int32Case {
    const char* text;
    bool isUnsigned;
    uint32_t status;
    int32_t out;
    const char* exception;
};

TEST_F(EquationTest, EvaluateInt32GivesExactCheckedValues)
{
    // A value out of range is clamped and also reported: 2 ^ 40 unsigned becomes 4294967295, seen
    // here as -1, and MAX taken as signed becomes INT32_MAX. Fractions are cut toward zero, so
    // -7.9 gives -7. When the evaluation itself fails, the result is 0.
    const Int32Case cases[] = {
        {"value = MAX", true, 0, -1, nullptr},
        {"value = MAX", false, 0x80001, INT32_MAX, XCPT_OVERFLOW},
        {"value = BIG", true, 0, 16777217, nullptr},
        {"value = BIG + 2", false, 0, 16777219, nullptr},
        {"value = 0xFFFFFFFE", true, 0, -2, nullptr},
        {"value = 0 - 1", false, 0, -1, nullptr},
        {"value = 0 - 1", true, 0x80001, 0, XCPT_UNDERFLOW},
        {"value = 7 / 2", true, 0, 3, nullptr},
        {"value = 0 - 7.9", false, 0, -7, nullptr},
        {"value = 7 / 0", true, 0x80001, 0, XCPT_DIVIDE_BY_ZERO},
        {"value = 2 ^ 40", true, 0x80001, -1, XCPT_OVERFLOW},
    };
    for (const Int32Case& c : cases) {
        auto equation = host.Parse(c.text);
        // Neither start value is a possible answer here, so the checks show that both outputs are
        // written on success as well, with null for the exception.
        int32_t out = 12345;
        const char* exception = "unset";
        EXPECT_EQ(EvaluateInt32(equation.get(), c.isUnsigned, &out, &exception), c.status) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        if (c.exception) {
            EXPECT_STREQ(exception, c.exception) << c.text;
        } else {
            EXPECT_EQ(exception, nullptr) << c.text;
        }
    }
    const char* exception = nullptr;
    // Without an equation the call still returns a status and a name, and it accepts a null
    // pointer for the value.
    EXPECT_EQ(EvaluateInt32(nullptr, true, nullptr, &exception), 0x80001u);
    EXPECT_STREQ(exception, XCPT_EQU_NOT_FOUND);
}

TEST(EquationResolver, NamesResolveOnlyWhileAResolverIsInstalled)
{
    FakeEquationHost first;
    FakeEquationHost second;
    first.AddCell("X", 5);
    second.AddCell("X", 9);
    // Names are looked up while the constructor runs, so this one fails at once. The next equation
    // has no names and needs no resolver.
    equation_clss withoutResolver("value = X + 1");
    EXPECT_STREQ(withoutResolver.GetExceptionName(), XCPT_BAD_VARIABLE);
    equation_clss constants("value = 2 * 3");
    EXPECT_EQ(constants.Evaluate().value, 6);

    ASSERT_TRUE(quillon::InstallEquationResolver(&first));
    // Only one resolver can be installed at a time. The second is refused and the first stays,
    // which the value below confirms: 5 + 1 = 6, not 9 + 1.
    EXPECT_FALSE(quillon::InstallEquationResolver(&second));
    equation_clss parsed("value = X + 1");
    quillon::UninstallEquationResolver();
    EXPECT_EQ(quillon::InstalledEquationResolver(), nullptr);
    EXPECT_EQ(parsed.Evaluate().value, 6);  // evaluated later, against the first host

    {
        // Uninstalls the resolver at the end of the block, as the check after it shows.
        quillon::EquationResolverScope scope(second);
        EXPECT_TRUE(scope.Installed());
        EXPECT_EQ(equation_clss("X").Evaluate().value, 9);
    }
    EXPECT_EQ(quillon::InstalledEquationResolver(), nullptr);
}

TEST(EquationOperatorTable, CodesSymbolsAndArity)
{
    const quillon::EquationOperator* table = quillon::EquationOperators();
    // The order matters: the code of an operator is its place in this list plus one. Places 17 to
    // 21, from ! to --, take one operand and the others two. The minus sign stands twice, first
    // with two operands and later with one.
    const char* symbols[] = {"+", "-", "*", "/", "%", "<<", ">>", "^", "<", "<=", ">", ">=", "==",
                             "!=", "&", "|", "#", "!", "-", "~", "++", "--", "||", "?", ":"};
    for (int i = 0; i < quillon::kEquationOperatorCount; ++i) {
        EXPECT_EQ(table[i].code, i + 1);
        EXPECT_EQ(table[i].symbol, symbols[i]);
        EXPECT_EQ(table[i].arity, i >= 17 && i <= 21 ? 1 : 2) << symbols[i];
    }
    EXPECT_EQ(quillon::FindOperatorBySymbol("-")->code, 2);  // the unary entry is never chosen
    EXPECT_EQ(quillon::FindOperatorBySymbol("&&"), nullptr);
    // The last code is 25, so 26 finds nothing.
    EXPECT_EQ(quillon::FindOperatorByCode(26), nullptr);
}

TEST(EquationOperatorTable, IntegerPartKeepsTheLow32Bits)
{
    // The fraction is cut toward zero and the rest is taken modulo 2 to the 32nd: -7.9 becomes -7,
    // which is 0xFFFFFFF9. For 1e20 the remainder is 1661992960. NaN and infinity have no whole
    // part and give 0.
    const std::pair<double, uint32_t> cases[] = {
        {7.9, 7}, {-7.9, 0xFFFFFFF9u}, {4294967295.0, 0xFFFFFFFFu}, {4294967296.0, 0},
        {-2147483648.0, 0x80000000u}, {1e20, static_cast<uint32_t>(100000000000000000000.0 - 23283064365 * 4294967296.0)},
        {std::nan(""), 0}, {HUGE_VAL, 0},
    };
    for (const auto& [value, low] : cases) EXPECT_EQ(quillon::IntegerPart32(value), low) << value;
}

// Random equations, whole, cut at any character or with one piece replaced:
// every text parses or fails with a name, and every parsed one evaluates or
// fails with a name.
class RandomEquation {
public:
    // The same seed gives the same sequence of numbers, so a text that fails comes up again in the
    // next run.
    explicit RandomEquation(uint32_t seed) : m_random(seed) {}

    std::string Text()
    {
        std::string text = "value = " + Expression(0);
        switch (m_random() % 3) {
        case 0:
            // The + 1 lets the cut fall anywhere from an empty text to the whole one.
            text.resize(m_random() % (text.size() + 1));
            break;
        case 1:
            // The text starts with "value = ", so it is not empty and the position is inside it.
            // Near the end replace takes only the characters that are left. An empty piece simply
            // deletes.
            text.replace(m_random() % text.size(), 1 + m_random() % 3, Pick(kPieces));
            break;
        default:
            break;
        }
        return text;
    }

private:
    static constexpr const char* kOperands[] = {"A", "BIG", "MAX", "0", "7", "0.5", "0x10", "EQ", "LOOP", "ARR"};
    // Each of these opens a bracket, which Operand closes after the index.
    static constexpr const char* kIndexed[] = {"ARR[ ", "TICK[ ", "A.SET[ "};
    static constexpr const char* kPieces[] = {"(", ")", "[", "]", "+", "?", ":", "||", "!", "-5", "", " ", "0x"};

    template <size_t N>
    const char* Pick(const char* const (&list)[N]) { return list[m_random() % N]; }

    std::string Expression(int depth)
    {
        std::string text = m_random() % 6 == 0 ? "- " : "";
        text += Operand(depth);
        for (int n = m_random() % 4; n > 0; --n) {
            text += " ";
            // Drawn from the whole table, with : and the one-sided operators among them, so even a
            // text that is neither cut nor changed may fail to parse.
            text += quillon::EquationOperators()[m_random() % quillon::kEquationOperatorCount].symbol;
            text += " " + Operand(depth);
        }
        return text;
    }

    std::string Operand(int depth)
    {
        // The depth limit ends the recursion: at depth 3 only plain operands are left. Above that,
        // a quarter of the operands are groups and a fifth of the rest are indexed names.
        if (depth < 3 && m_random() % 4 == 0) return "( " + Expression(depth + 1) + " )";
        if (depth < 3 && m_random() % 5 == 0) return Pick(kIndexed) + Expression(depth + 1) + " ]";
        return Pick(kOperands);
    }

    std::mt19937 m_random;
};

TEST_F(EquationTest, RandomTextsNeverCrash)
{
    RandomEquation generator(20240611);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = generator.Text();
        auto equation = host.Parse(text.c_str());
        if (!equation->IsOk()) {
            // ASSERT stops at the first bad text, and the message shows it so that it can be tried
            // alone.
            ASSERT_NE(equation->GetExceptionName(), nullptr) << text;
            continue;
        }
        const quillon::EquationResult result = equation->Evaluate();
        if (!result.Ok()) {
            // Random texts keep the same rule as the fixed cases: a failed evaluation has the
            // value 0.
            ASSERT_EQ(result.value, 0) << text;
        }
    }
}

}  // namespace
