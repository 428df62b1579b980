// Lines from text to result: cleaning, tokens, numbers, expressions, nested
// commands, return indexes, printed results and errors.
#include "tests/interp/InterTestSupport.h"

#include "interp/InterPreprocess.h"

namespace interp_test {
namespace {

// The arguments count from 0 and the marks in the line from 1, so args[0] replaces #1. args[1] is
// left unset and makes #2 vanish.
TEST(InterPreprocess, CleansLines)
{
    InterFrameArgs args;
    args[0] = "5";
    args[2] = "\"txt\"";
    // Blanks outside quotes shrink to one, yet the blanks on both sides of an empty argument stay.
    // Arguments are also filled in inside quotes, where a semicolon starts no comment. ## gives a
    // single #, and a # without a digit stays. An open quote is closed at the end of the line, but
    // the apostrophe in "don't" opens none.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"echo    \"a  b\"   ; comment", "echo \"a  b\" "},
        {"   \t ", ""},
        {"; only a comment", ""},
        {"echo \"abc", "echo \"abc\""},
        {"x #1 #2 #3", "x 5  \"txt\""},
        {"\"in #1 ## #x ;\"", "\"in 5 # #x ;\""},
        {"a##b #", "a#b #"},
        {"don't", "don't"},
        {"'a' 'b", "'a' 'b'"},
        {"a\t\tb", "a b"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(InterPreprocessLine(c.in, &args, out));
        EXPECT_EQ(out, c.out) << c.in;
    }
    std::string out;
    // A line that is too long is refused as a whole; the null argument list shows that a line can
    // be cleaned without a frame.
    EXPECT_FALSE(InterPreprocessLine(std::string(1100, 'x'), nullptr, out));
}

using InterEngineTest = InterTest;

TEST_F(InterEngineTest, EchoKeepsQuotedBlanksAndDropsTheComment)
{
    EXPECT_EQ(Expect("echo    \"two  blanks\"   ; a comment", IS_OK), "two  blanks\n");
    EXPECT_EQ(Expect("echo \"not closed", IS_OK), "not closed\n");
    // A blank line or a lone comment counts as success and prints nothing.
    EXPECT_EQ(Expect("   ", IS_OK), "");
    EXPECT_EQ(Expect("; nothing", IS_OK), "");
}

TEST_F(InterEngineTest, NumbersAndExpressions)
{
    // Operators work strictly from left to right: (1 + 2 * 3) is 3 * 3 = 9, not 7. The shift count
    // wraps at 32, so 1 << 33 is 1 << 1 = 2. An unknown operator such as @ leaves the left
    // operand. Division cuts toward zero, and 0x80000000 / -1 wraps back to INT32_MIN because
    // 2147483648 does not fit.
    struct Case {
        const char* arg;
        int32_t value;
    } cases[] = {
        {"0b101", 5},         {"0x1F", 31},         {"1.5", 1},          {"(1 + 2 * 3)", 9},
        {"(1 - 3)", -2},      {"(10 % 3)", 1},      {"(1 << 4)", 16},    {"(-8 >> 1)", -4},
        {"(1 << 33)", 2},     {"(5 > 3)", 1},       {"(3 == 4)", 0},     {"(3 != 4)", 1},
        {"(3 <= 3)", 1},      {"(2 >= 3)", 0},      {"(6 | 1)", 7},      {"(6 ^ 3)", 5},
        {"(1 || 0)", 1},      {"(6 & 3)", 2},       {"(1 && 0)", 0},     {"!0", 1},
        {"~0", -1},           {"-7", -7},           {"((1 + 2) * 3)", 9}, {"'A'", 65},
        {"(1 @ 2)", 1},       {"0xFFFFFFFF", -1},   {"(7 / -2)", -3},    {"(0x80000000 / -1)", INT32_MIN},
    };
    for (const Case& c : cases) {
        Expect(std::string("setnbr x ") + c.arg, IS_OK);
        EXPECT_EQ(Number("x"), c.value) << c.arg;
    }
}

TEST_F(InterEngineTest, DoubleArguments)
{
    EXPECT_EQ(Expect("dbltostr 0d3 4", IS_OK), "Return STRING = 3\n");
    // The type of the parameter decides how the expression is worked out: 7 / 2 is 3.5 here but
    // would be cut to a whole number for setnbr.
    EXPECT_EQ(Expect("dbltostr (7 / 2) 3", IS_OK), "Return STRING = 3.5\n");
    // The remainder is taken of whole numbers even here: 7.5 becomes 7, and 7 % 2 is 1, not 1.5.
    EXPECT_EQ(Expect("dbltostr (7.5 % 2) 3", IS_OK), "Return STRING = 1\n");
    EXPECT_EQ(Expect("dbltostr -.25 3", IS_OK), "Return STRING = -0.25\n");
    EXPECT_EQ(Expect("strtodbl \"2.5\"", IS_OK), "Return DOUBLE = 2.500000\n");
}

TEST_F(InterEngineTest, ArgumentErrors)
{
    // getechopos has two results, so index 2 is a wrong index, while 256 is refused earlier as a
    // number out of range. "clear" is ambiguous because several commands begin with it. A nested
    // command must return a value of the wanted type, which echo and macro do not.
    struct Case {
        const char* line;
        int16_t status;
    } cases[] = {
        {"setnbr x (7 / 0)", IS_DIVIDE_BY_ZERO},
        {"setnbr x (7 % 0)", IS_DIVIDE_BY_ZERO},
        {"setechopos 300 1", IS_PARAM_RANGE},
        {"echo 5", IS_PARAM_COUNT},
        {"abs 4294967296", IS_PARAM_RANGE},
        {"setnbr x (1 + 2", IS_PARAM_SYNTAX},
        {"setnbr x = 1", IS_PARAM_SYNTAX},
        {"setnbr x 'ab'", IS_PARAM_SYNTAX},
        {"setnbr x \"a\"", IS_PARAM_TYPE},
        {"echo abc", IS_PARAM_TYPE},
        {"setnbr x", IS_PARAM_COUNT},
        {"setnbr x 1 2", IS_PARAM_COUNT},
        {"setnbr x [getstr s]", IS_PARAM_TYPE},
        {"echo [getnbr x]", IS_PARAM_COUNT},
        {"setnbr x [echo \"a\"]", IS_PARAM_TYPE},
        {"setnbr x [macro a]", IS_PARAM_TYPE},
        {"2 getechopos", IS_RETURN_INDEX},
        {"256 getechopos", IS_PARAM_RANGE},
        {"nosuchword", IS_UNRECOGNIZED},
        {"\"text\"", IS_UNRECOGNIZED},
        {"clear", IS_AMBIGUOUS},
        {"if 256 echo \"x\"", IS_PARAM_RANGE},
    };
    for (const Case& c : cases)
        Expect(c.line, c.status);
}

TEST_F(InterEngineTest, NestedCommandsGiveTheirValues)
{
    Expect("setnbr a 41", IS_OK);
    Expect("setnbr b ([getnbr a] + 1)", IS_OK);
    EXPECT_EQ(Number("b"), 42);
    // The innermost command runs first: leftstr gives "cd", and addstr then gives "abcd".
    Expect("setstr s [addstr \"ab\" [leftstr \"cdef\" 2]]", IS_OK);
    EXPECT_EQ(Expect("getstr s", IS_OK), "Return STRING = abcd\n");
    // The leading 0 picks the first result, the column. The output before ended with a new line,
    // so the cursor is at the left edge, which the command counts as 1.
    Expect("setnbr c [0 getechopos]", IS_OK);
    EXPECT_EQ(Number("c"), 1);
}

TEST_F(InterEngineTest, PrintsResultsByCode)
{
    Expect("setnbr x -5", IS_OK);
    EXPECT_EQ(Expect("abs [getnbr x]", IS_OK), "Return DWORD = 5\n");
    EXPECT_EQ(Expect("lenstr \"abc\"", IS_OK), "Return UWORD = 3\n");
    EXPECT_EQ(Expect("cmpstr \"b\" \"a\"", IS_OK), "Return WORD = 1\n");
    // The model counts from 0 and the command from 1, so 9,4 is reported as 10 and 5. The cursor
    // is placed again before the second call because printing the first result moved it.
    console.GotoXY(9, 4);
    EXPECT_EQ(Expect("getechopos", IS_OK), "Return UBYTE = 10 UBYTE = 5 \n");
    console.GotoXY(9, 4);
    EXPECT_EQ(Expect("1 getechopos", IS_OK), "Return UBYTE = 5\n");
    // silence suppresses the printed result, not the command, which still ends with a good status.
    Expect("silence 1", IS_OK);
    EXPECT_EQ(Expect("getnbr x", IS_OK), "");
}

TEST_F(InterEngineTest, ErrorReportShowsTheCommandsHelp)
{
    Expect(std::string("helppath \"") + INTER_DATA_DIR + "/HELP/\"", IS_OK);
    std::string out = Expect("setnbr x (7 / 0)", IS_DIVIDE_BY_ZERO);
    EXPECT_EQ(out.rfind("-- Division by 0 attempted (44) --\n", 0), 0u) << out;
    EXPECT_NE(out.find("usage: setnbr "), std::string::npos) << out;
    // The help shown belongs to the command whose argument failed, here the nested abs and not the
    // setnbr around it.
    out = Expect("setnbr x [abs (1 / 0)]", IS_DIVIDE_BY_ZERO);
    EXPECT_NE(out.find("usage: abs "), std::string::npos) << out;
    // With no command recognized there is no help to add, so the report is the message alone.
    EXPECT_EQ(Expect("nosuchword", IS_UNRECOGNIZED), "-- Unrecognized command (21) --\n");
}

TEST_F(InterEngineTest, MacroExpansionAndItsLimits)
{
    // m2 does not exist yet: a macro's text is stored as it stands and expanded when used. M1 then
    // leads through m2 to (40 + 2) = 42.
    Expect("macro m1 m2", IS_OK);
    Expect("macro m2 (40 + 2)", IS_OK);
    Expect("setnbr x M1", IS_OK);
    EXPECT_EQ(Number("x"), 42);
    EXPECT_EQ(Expect("macro m1", IS_OK), "m1 : m2 : (40 + 2)\n");
    // A macro that names itself can be defined; the depth limit stops it when it is used.
    Expect("macro m3 m3", IS_OK);
    Expect("setnbr x m3", IS_MACRO_DEPTH);
    Expect("macro actim 7", IS_OK);
    Expect("setnbr x ActIm", IS_OK);
    EXPECT_EQ(Number("x"), 7);
    // Only whole words are replaced. If the xab inside 0xab were taken for the macro, x would
    // become 1 instead of 0xab.
    Expect("macro hexy 0xab", IS_OK);
    Expect("macro xab 1", IS_OK);
    Expect("setnbr x hexy", IS_OK);
    EXPECT_EQ(Number("x"), 0xab);
    // The long text can be stored, and the length error comes only when it is expanded.
    Expect("macro long " + std::string(600, '1'), IS_OK);
    Expect("setnbr x long", IS_STRING_LENGTH);
}

TEST_F(InterEngineTest, MacroNamesAreChecked)
{
    // A name that the command lookup would accept is refused, and one that fits several commands
    // is ambiguous. A leading & lifts this check but not the rule for legal names, so &1 and a
    // bare & still fail. The predefined identifiers count as missing for macro and delmacro.
    struct Case {
        const char* line;
        int16_t status;
    } cases[] = {
        {"macro alloc 1", IS_NAME_IS_COMMAND}, {"macro echo 1", IS_NAME_IS_COMMAND},
        {"macro a 1", IS_AMBIGUOUS},           {"macro &alloc 1", IS_OK},
        {"macro &a 1", IS_OK},                 {"macro 1abc x", IS_MACRO_ILLEGAL},
        {"macro &1 x", IS_MACRO_ILLEGAL},      {"macro & x", IS_MACRO_ILLEGAL},
        {"macro Q_DEFAULT", IS_MACRO_MISSING}, {"delmacro Q_DEFAULT", IS_MACRO_MISSING},
        {"delmacro nosuch", IS_MACRO_MISSING},
    };
    for (const Case& c : cases)
        Expect(c.line, c.status);
}

TEST_F(InterEngineTest, IdentifierMacrosAndTheirLowerCaseTwins)
{
    Expect("setnbr x q_default", IS_OK);
    EXPECT_EQ(Number("x"), 0x10000000);
    // Redefining an identifier changes what a line gets for it, while the upper-case entry keeps
    // its value 268435456, which is 0x10000000.
    Expect("macro Q_DEFAULT 5", IS_OK);
    Expect("setnbr x Q_DEFAULT", IS_OK);
    EXPECT_EQ(Number("x"), 5);
    ASSERT_NE(engine->Macros().FindExact("Q_DEFAULT"), nullptr);
    EXPECT_EQ(engine->Macros().FindExact("Q_DEFAULT")->text, "268435456");
}

TEST_F(InterEngineTest, DeleteAllMacrosAsksFirst)
{
    Expect("macro keep 1", IS_OK);
    console.Keys("n");
    Expect("delmacro", IS_OK);
    EXPECT_NE(engine->Macros().FindExact("keep"), nullptr);
    console.Keys("Y");
    EXPECT_EQ(Expect("delmacro", IS_OK), "Delete ALL the macros (Y/N)?Y\n");
    // A confirmed delete empties the whole table, the predefined identifiers included.
    EXPECT_EQ(engine->Macros().Size(), 0u);
}

TEST_F(InterEngineTest, SavedMacrosLoadBack)
{
    Expect("macro one 1", IS_OK);
    // The nested command is saved and loaded back as text; it must not be run when the macro is
    // defined.
    Expect("macro two [getnbr x]", IS_OK);
    std::string file = (dir / "m.mac").string();
    Expect("savemacro \"" + file + "\"", IS_OK);
    std::string text = quillon::test::ReadFile(file);
    EXPECT_NE(text.find("macro two [getnbr x]\n"), std::string::npos);
    EXPECT_NE(text.find("macro Q_DEFAULT 268435456\n"), std::string::npos);
    // The table is emptied first, so whatever is found afterwards must have come from the file.
    console.Keys("y");
    Expect("delmacro", IS_OK);
    Expect("loadmacro \"" + file + "\"", IS_OK);
    ASSERT_NE(engine->Macros().FindExact("two"), nullptr);
    EXPECT_EQ(engine->Macros().FindExact("two")->text, "[getnbr x]");
    EXPECT_NE(engine->Macros().FindExact("q_default"), nullptr);
    // Saving over an existing file asks first; n leaves the file as it was and is not an error.
    console.Keys("n");
    Expect("savemacro \"" + file + "\"", IS_OK);
    EXPECT_EQ(quillon::test::ReadFile(file), text);
    Expect("savemacro", IS_PARAM_COUNT);
}

TEST_F(InterEngineTest, EngineThatDidNotStartRunsNothing)
{
    // With empty services the engine must accept calls without effect: the line sets no number and
    // the step reports false.
    InterEngineServices none;
    CInterEngine idle(none);
    InterCallFrame frame;
    idle.ExecuteLine(frame, "setnbr x 1");
    EXPECT_FALSE(idle.HostNumber("x"));
    EXPECT_FALSE(idle.ReadExecuteStep());
}

}  // namespace
}  // namespace interp_test
