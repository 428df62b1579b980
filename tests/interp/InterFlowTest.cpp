// Command lists, files run as scripts, input-frame arguments, blocks,
// conditions and the control-flow commands.
#include "tests/interp/InterTestSupport.h"

namespace interp_test {
namespace {

// Feeds command lines to a live engine and compares the status, the captured console text, the
// host numbers and the frame depth with expected values. File writes a script into the test's
// temporary folder and returns its path; LoadList goes a step further and registers such a script
// as a named command list through loadcl. A test then runs the script with execcl or by giving the
// list's name as a command. The fixture builds a new engine, console and folder for each test, but
// within a test later lines rely on state left by earlier ones.
class InterFlowTest : public InterTest {
protected:
    std::string File(const std::string& name, const std::string& text)
    {
        std::string path = (dir / name).string();
        quillon::test::WriteFile(path, text);
        return path;
    }
    void LoadList(const std::string& name, const std::string& text)
    {
        // File writes the script while this line is being built, so it exists before loadcl opens
        // it.
        Expect("loadcl " + name + " \"" + File(name + ".cl", text) + "\"", IS_OK);
    }
};

TEST_F(InterFlowTest, ForCountsUpAndDownAndCleansUp)
{
    // Counting up from 0 to 3 leaves out the end value, while counting down from 3 to 0 prints 2,
    // 1, 0: it leaves out the start and includes the end.
    EXPECT_EQ(Expect("for i 0 3 1 echoln [nbrtostr _i 10]", IS_OK), "012");
    EXPECT_EQ(Expect("for k 3 0 -1 echoln [nbrtostr _k 10]", IS_OK), "210");
    EXPECT_EQ(Expect("for i 5 3 1 echoln \"never\"", IS_OK), "");
    // The counter must not outlive the loop, neither as host number i nor as the macro _i that the
    // body reads.
    EXPECT_FALSE(engine->HostNumber("i"));
    EXPECT_EQ(engine->Macros().FindExact("_i"), nullptr);
}

TEST_F(InterFlowTest, IfElseWhileDo)
{
    // The outcome of an if carries over to an else on a later line, so each pair must run in this
    // order.
    EXPECT_EQ(Expect("if 0 echoln \"a\"", IS_OK), "");
    EXPECT_EQ(Expect("else echoln \"b\"", IS_OK), "b");
    EXPECT_EQ(Expect("if 5 echoln \"a\"", IS_OK), "a");
    EXPECT_EQ(Expect("else echoln \"b\"", IS_OK), "");
    EXPECT_EQ(Expect("do { echoln \"once\" } 0", IS_OK), "once");
    Expect("setnbr n 0", IS_OK);
    Expect("while ([getnbr n] < 3) setnbr n ([getnbr n] + 1)", IS_OK);
    EXPECT_EQ(Number("n"), 3);
    // A bare number serves as a condition and nonzero means true: n goes 3, 2, 1 and the loop ends
    // at 0.
    Expect("while [getnbr n] setnbr n ([getnbr n] - 1)", IS_OK);
    EXPECT_EQ(Number("n"), 0);
    Expect("while (1 + 2 setnbr n 1", IS_PARAM_SYNTAX);
}

TEST_F(InterFlowTest, BlocksOverSeveralLinesOfAFile)
{
    // Expected trace: i = 0 prints a, i = 1 prints a and b, the do block prints c once although
    // its condition is 0. A line may end in \r\n, and the last one needs no line end.
    std::string file = File("blocks.cl",
                            "for i 0 2 1 {\n echoln \"a\"\n  if (_i == 1) { echoln \"b\" }\n}\n"
                            "do { echoln \"c\" } (0)\r\necholn \"end\"");
    EXPECT_EQ(Expect("execcl \"" + file + "\"", IS_OK), "aabcend");
}

TEST_F(InterFlowTest, UnclosedBlockInAFileFailsAndClosesTheFrame)
{
    std::string file = File("open.cl", "echoln \"x\"\nfor i 0 2 1 {\n echoln \"a\"\n");
    std::string out = Expect("execcl \"" + file + "\"", IS_LIST_END);
    // Only x is printed: the lines of the open block are collected, and the file ends before the
    // loop can run them.
    EXPECT_EQ(out, "x-- End of Command list encountered unexpectedly (75) --\nBreak at for i 0 2 1 {\n");
    EXPECT_EQ(engine->FrameDepth(), 1u);
}

TEST_F(InterFlowTest, FileArgumentsBecomeTexts)
{
    std::string file = File("args.cl", "setnbr a #1\nsetnbr b #2\nsetstr s #3\nsetstr n \"#4\"\necho \"[#5#9]\"");
    // Four arguments are passed, so #5 and #9 expand to nothing and leave the bare brackets.
    EXPECT_EQ(Expect("execcl \"" + file + "\" 5 (2+3) \"a text\" SomeName", IS_OK), "[]\n");
    EXPECT_EQ(Number("a"), 5);
    EXPECT_EQ(Number("b"), 5);
    EXPECT_EQ(Expect("getstr s", IS_OK), "Return STRING = a text\n");
    // The unquoted argument SomeName arrives in lower case.
    EXPECT_EQ(Expect("getstr n", IS_OK), "Return STRING = somename\n");
}

TEST_F(InterFlowTest, ExecclRefusesWhatIsNoFile)
{
    Expect("execcl", IS_PARAM_TYPE);
    Expect("execcl 5", IS_PARAM_TYPE);
    Expect("execcl \"\"", IS_PARAM_COUNT);
    Expect("execcl \"" + (dir / "none.cl").string() + "\"", IS_FILE_MISSING);
    EXPECT_EQ(engine->FrameDepth(), 1u);
}

TEST_F(InterFlowTest, CommandListsRunByNameWithArguments)
{
    LoadList("twice", "setnbr r (#1 * 2)\n\necholn #2");
    EXPECT_EQ(Expect("twice 21 \"x\"", IS_OK), "x");
    EXPECT_EQ(Number("r"), 42);
    Expect("macro mm 7", IS_OK);
    // The macro mm is replaced by its value before the list uses it, so r becomes 7 * 2 = 14.
    Expect("twice mm \"y\"", IS_OK);
    EXPECT_EQ(Number("r"), 14);
    ASSERT_NE(engine->FindCommandList("twice"), nullptr);
    // The empty middle line counts, so the stored list keeps the script's line structure.
    EXPECT_EQ(engine->FindCommandList("twice")->lines.size(), 3u);
    EXPECT_EQ(engine->FindCommandList("twice")->folder, dir.Path().string() + "/");
}

TEST_F(InterFlowTest, AListRunsInItsOwnFolder)
{
    File("inner.cl", "setnbr inner 1");
    // The bare file name resolves against the folder that outer was loaded from.
    LoadList("outer", "execcl \"inner.cl\"");
    Expect("outer", IS_OK);
    EXPECT_EQ(Number("inner"), 1);
}

TEST_F(InterFlowTest, ReturnLeavesTheFrame)
{
    Expect("return", IS_OK);
    EXPECT_EQ(engine->FrameDepth(), 1u);
    // The return sits inside a block but ends the whole list, so neither c nor d is printed.
    LoadList("early", "echoln \"a\"\nif 1 { echoln \"b\"\nreturn\necholn \"c\" }\necholn \"d\"");
    EXPECT_EQ(Expect("early", IS_OK), "ab");
    EXPECT_EQ(engine->FrameDepth(), 1u);
}

TEST_F(InterFlowTest, ErrorInAListIsReportedOnce)
{
    LoadList("bad", "echoln \"a\"\necho 5\necholn \"never\"");
    std::string out = Expect("bad", IS_PARAM_COUNT);
    EXPECT_EQ(out.find("a-- Invalid number of parameters (40) --\nBreak at echo 5\n"), 0u) << out;
    // The report's opening dashes stand at index 1, before the search start, and its closing
    // dashes are followed by a line end, so only a second report could match.
    EXPECT_EQ(out.find("-- ", 5), std::string::npos) << out;
    EXPECT_EQ(engine->FrameDepth(), 1u);
}

TEST_F(InterFlowTest, ListStoreRefusals)
{
    // The list tries to load over itself while it runs. It stays defined, which the later macro
    // case needs.
    LoadList("self", "loadcl self \"" + (dir / "self.cl").string() + "\"\ndelcl self");
    Expect("self", IS_LIST_RUNNING);
    struct Case {
        std::string line;
        int16_t status;
    } cases[] = {
        {"loadcl x", IS_PARAM_COUNT},
        {"loadcl x \"" + (dir / "none.cl").string() + "\"", IS_FILE_MISSING},
        {"loadcl echo \"" + (dir / "self.cl").string() + "\"", IS_NAME_IS_COMMAND},
        {"macro self 1", IS_LIST_EXISTS},
        {"savecl none \"" + (dir / "out.cl").string() + "\"", IS_LIST_MISSING},
        {"listcl none", IS_LIST_MISSING},
        {"delcl none", IS_LIST_MISSING},
        {"onbreak none", IS_LIST_MISSING},
        {"nolist 1 2", IS_UNRECOGNIZED},
    };
    for (const Case& c : cases)
        Expect(c.line, c.status);
}

TEST_F(InterFlowTest, RedefineAsksAndNoKeepsTheOldList)
{
    LoadList("mylist", "setnbr v 1");
    std::string other = File("other.cl", "setnbr v 2");
    // The answer is queued before the command, because the fixture breaks the engine when a key is
    // wanted and none is there.
    console.Keys("n");
    EXPECT_EQ(Expect("loadcl mylist \"" + other + "\"", IS_OK), "Command list already exists. Redefine (Y/N)?n\n");
    Expect("mylist", IS_OK);
    EXPECT_EQ(Number("v"), 1);
    console.Keys("y");
    Expect("loadcl mylist \"" + other + "\"", IS_OK);
    Expect("mylist", IS_OK);
    EXPECT_EQ(Number("v"), 2);
}

TEST_F(InterFlowTest, SaveListAndDelete)
{
    LoadList("keep", "echo \"a\"\n\necholn \"b\"");
    std::string out = (dir / "saved.cl").string();
    Expect("savecl keep \"" + out + "\"", IS_OK);
    // Saving ends every line with a line end, including the last, which had none in the source.
    EXPECT_EQ(quillon::test::ReadFile(out), "echo \"a\"\n\necholn \"b\"\n");
    EXPECT_EQ(Expect("listcl keep", IS_OK), "echo \"a\"\n\necholn \"b\"\n");
    EXPECT_NE(Expect("listcl", IS_OK).find("keep"), std::string::npos);
    Expect("delcl keep", IS_OK);
    EXPECT_EQ(engine->FindCommandList("keep"), nullptr);
    EXPECT_EQ(Expect("listcl", IS_OK), "\nNo Command List identifier found\n");
}

TEST_F(InterFlowTest, EditclReloadsWhatTheEditorWrote)
{
    LoadList("edited", "setnbr e 1");
    // Stands in for the user's editor: it checks the text handed out and overwrites the file
    // before the engine reads it back.
    processes.onEdit = [](const std::string& path) {
        EXPECT_EQ(quillon::test::ReadFile(path), "setnbr e 1\n");
        quillon::test::WriteFile(path, "setnbr e 2\nsetnbr f 3\n");
    };
    Expect("editcl edited", IS_OK);
    ASSERT_EQ(processes.edited.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(processes.edited[0]));
    Expect("edited", IS_OK);
    EXPECT_EQ(Number("e"), 2);
    EXPECT_EQ(Number("f"), 3);
    processes.startOk = false;
    Expect("editcl fresh", IS_MEMORY);
    Expect("editcl", IS_PARAM_COUNT);
}

TEST_F(InterFlowTest, VerboseEchoesScriptLinesFromTheNextLineOnAfterTheirOutput)
{
    LoadList("loud", "verbose 1\necholn \"x\"\nverbose 0\necholn \"y\"");
    // The echo of a line follows its output, hence x before its command. Neither verbose line is
    // echoed itself.
    EXPECT_EQ(Expect("loud", IS_OK), "xecholn \"x\"\ny");
}

TEST_F(InterFlowTest, TraceWithVerboseEchoesArgumentValues)
{
    LoadList("traced", "verbose 1\ntrace 1\nsetnbr t (2 * 3)\ntrace 0");
    console.Keys("  ");
    std::string out = Expect("traced", IS_OK);
    // Under trace the line appears twice, first as written and then with its argument evaluated to
    // 6.
    EXPECT_NE(out.find("setnbr t (2 * 3)\nsetnbr t 6 \n"), std::string::npos) << out;
}

}  // namespace
}  // namespace interp_test
