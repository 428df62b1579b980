// The built-in commands: strings, numbers, host variables and arrays,
// console input, timers, help and listings, operating-system commands and
// the file commands.
#include "tests/interp/InterTestSupport.h"

#include "interp/InterPosixProcesses.h"

namespace interp_test {
namespace {

using InterBuiltinsTest = InterTest;

// Each row runs one line and compares all that it prints; the calls after the table check only the
// status of input that is refused.
TEST_F(InterBuiltinsTest, StringResults)
{
    // Bases 1 and 37 fall back to decimal, and a negative number keeps its sign in base 10 but
    // shows its 32-bit pattern in base 16. midstr counts from 1: start 5 of five characters gives
    // the one that is left, start 6 gives an empty string. strtonbr reads 0x as hex and a leading
    // 0 as octal, so "010" is 8; it stops at the first character that does not fit and holds an
    // overflow at 2147483647. abs of -2147483648 returns it unchanged, as its positive has no
    // 32-bit form.
    struct Case {
        const char* line;
        const char* out;
    } cases[] = {
        {"nbrtostr 255 16", "Return STRING = ff\n"},
        {"nbrtostr 255 1", "Return STRING = 255\n"},
        {"nbrtostr 255 37", "Return STRING = 255\n"},
        {"nbrtostr -1 16", "Return STRING = ffffffff\n"},
        {"nbrtostr -12 10", "Return STRING = -12\n"},
        {"midstr \"abcde\" 5 3", "Return STRING = e\n"},
        {"midstr \"abcde\" 6 3", "Return STRING = \n"},
        {"midstr \"abcde\" 2 2", "Return STRING = bc\n"},
        {"leftstr \"abc\" 5", "Return STRING = abc\n"},
        {"rightstr \"abcdef\" 2", "Return STRING = ef\n"},
        {"addstr \"ab\" \"cd\"", "Return STRING = abcd\n"},
        {"cmpstr \"abc\" \"ABC\"", "Return WORD = 0\n"},
        {"strtonbr \"0x1F\"", "Return DWORD = 31\n"},
        {"strtonbr \"010\"", "Return DWORD = 8\n"},
        {"strtonbr \" -5x\"", "Return DWORD = -5\n"},
        {"strtonbr \"99999999999\"", "Return DWORD = 2147483647\n"},
        {"dbltostr 1234567.0 3", "Return STRING = 1.23e+06\n"},
        {"abs -2147483648", "Return DWORD = -2147483648\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expect(c.line, IS_OK), c.out) << c.line;
    // Start 0 lies before the first character and is an error, unlike start 6 in the table, which
    // is just past the end.
    Expect("midstr \"abcde\" 0 3", IS_PARAM_RANGE);
    Expect("leftstr \"abc\" 1025", IS_STRING_LENGTH);
    Expect("lenstr \"\"", IS_STRING_LENGTH);
    Expect("addstr \"a\" \"\"", IS_STRING_LENGTH);
    // The joined text would be 600 + 500 = 1100 characters, though neither part alone reaches the
    // 1025 that leftstr refuses above.
    Expect("addstr \"" + std::string(600, 'a') + "\" \"" + std::string(500, 'b') + "\"", IS_STRING_LENGTH);
}

TEST_F(InterBuiltinsTest, HostVariablesIgnoreCase)
{
    Expect("setnbr ABC 5", IS_OK);
    EXPECT_EQ(Expect("getnbr abc", IS_OK), "Return DWORD = 5\n");
    // A number that was never set reads as 0 with a good status, so a script cannot tell it from a
    // stored 0.
    EXPECT_EQ(Expect("getnbr missing", IS_OK), "Return DWORD = 0\n");
    Expect("setstr Name \"v\"", IS_OK);
    EXPECT_EQ(Expect("getstr NAME", IS_OK), "Return STRING = v\n");
    Expect("setstr name", IS_PARAM_COUNT);
    Expect("clearnbr abc", IS_OK);
    EXPECT_FALSE(engine->HostNumber("abc"));
    // clearall reaches the strings too: the name set above reads as empty afterwards.
    Expect("clearall", IS_OK);
    EXPECT_EQ(Expect("getstr name", IS_OK), "Return STRING = \n");
}

TEST_F(InterBuiltinsTest, ArraysStayInsideTheirMemory)
{
    Expect("allocarray a 8", IS_OK);
    // The index counts elements of the command's own size, so number 1 covers bytes 4 to 7. The
    // low byte comes first: byte 4 is 0x78 = 120, short 2 is 0x5678 = 22136 and short 3 is 0x1234
    // = 4660.
    Expect("setnbrarray a 1 0x12345678", IS_OK);
    EXPECT_EQ(Expect("getchrarray a 4", IS_OK), "Return UBYTE = 120\n");
    EXPECT_EQ(Expect("getshortarray a 2", IS_OK), "Return WORD = 22136\n");
    EXPECT_EQ(Expect("getshortarray a 3", IS_OK), "Return WORD = 4660\n");
    // Number 2 would need bytes 8 to 11 of an 8-byte array.
    Expect("setnbrarray a 2 1", IS_PARAM_RANGE);
    // The double fills all eight bytes and replaces the number stored before; the reads through c
    // below depend on its top byte.
    Expect("setdbarray a 0 2.5", IS_OK);
    EXPECT_EQ(Expect("getdbarray a 0", IS_OK), "Return DOUBLE = 2.500000\n");
    EXPECT_EQ(Expect("getchrarray nosuch 0", IS_OK), "Return UBYTE = 0\n");
    // cleararray forgets the name but keeps the memory.
    Expect("setchrarray a 0 7", IS_OK);
    // The address is kept in a host number, because after cleararray the name can no longer supply
    // it.
    Expect("setnbr p [getarray a]", IS_OK);
    Expect("cleararray a", IS_OK);
    Expect("setarray b [getnbr p]", IS_OK);
    EXPECT_EQ(Expect("getchrarray b 0", IS_OK), "Return UBYTE = 7\n");
    // An array may start in the middle of a block. c starts at byte 6, so its element 1 is byte 7,
    // the top byte of 2.5, which is 0x40 = 64. Short 1 of c would be bytes 8 and 9, past the end
    // of the block.
    Expect("setarray c ([getnbr p] + 6)", IS_OK);
    EXPECT_EQ(Expect("getchrarray c 1", IS_OK), "Return UBYTE = 64\n");
    Expect("getshortarray c 1", IS_PARAM_RANGE);
    // Freed memory is no longer reachable through any name.
    Expect("freearray b", IS_OK);
    Expect("getchrarray c 0", IS_PARAM_RANGE);
    // setarray takes any number here without complaint; the address is checked when an element is
    // read.
    Expect("setarray d 12345", IS_OK);
    Expect("getchrarray d 0", IS_PARAM_RANGE);
}

TEST_F(InterBuiltinsTest, StringPointersEndWithTheirString)
{
    Expect("setstr s \"abc\"", IS_OK);
    // The pointer is good only for the string value it was taken from. Setting s again ends it,
    // even though the new text has the same length.
    Expect("setarray t [getstrptr s]", IS_OK);
    EXPECT_EQ(Expect("getchrarray t 1", IS_OK), "Return UBYTE = 98\n");
    Expect("setstr s \"xyz\"", IS_OK);
    Expect("getchrarray t 1", IS_PARAM_RANGE);
    EXPECT_EQ(Expect("getstrptr none", IS_OK), "Return POINTER = 0x00000000\n");
}

TEST_F(InterBuiltinsTest, ConsoleInput)
{
    console.Keys("ab\bc\r");
    // The printed text keeps the backspace as it was typed, while the stored string has it
    // applied: b is removed and "ac" remains. The Enter that ends the input is in neither.
    EXPECT_EQ(Expect("instr line", IS_OK), "ab\bc");
    EXPECT_EQ(Expect("getstr line", IS_OK), "Return STRING = ac\n");
    console.Keys("x");
    EXPECT_EQ(Expect("inkey", IS_OK), "Return UWORD = 120\n");
    // inkey took the x, so keyhit finds nothing and returns 0 instead of waiting.
    EXPECT_EQ(Expect("keyhit", IS_OK), "Return UWORD = 0\n");
    // Extended keys have codes above 255, here 328, so the result has to be wider than a byte.
    console.PutKey(kInterKeyUp);
    EXPECT_EQ(Expect("keyhit", IS_OK), "Return UWORD = 328\n");
    console.Keys("k");
    EXPECT_EQ(Expect("pause", IS_OK), "Strike any key to continue...\n");
    EXPECT_FALSE(console.KeyHit());
    // A break ends a key wait with 0 and no report.
    EXPECT_EQ(Expect("inkey", IS_BREAK), "");
}

TEST_F(InterBuiltinsTest, CursorAndScreen)
{
    Expect("setechopos 10 5", IS_OK);
    EXPECT_EQ(Expect("getechopos", IS_OK), "Return UBYTE = 10 UBYTE = 5 \n");
    Expect("setechopos 0 7", IS_OK);
    Expect("clearhost", IS_OK);
    EXPECT_EQ(console.Row(0), std::string(80, ' '));
}

TEST_F(InterBuiltinsTest, TimerAndDelay)
{
    Expect("delay 50", IS_OK);
    // Run is used because the printed time differs from run to run; the number is cut out behind
    // its fixed prefix, and stoi stops at the line end.
    Run("gettimer");
    int ms = std::stoi(console.transcript.substr(std::string("Return UDWORD = ").size()));
    EXPECT_GE(ms, 50);
    // The first random number is expected to be the same in every run, so the generator must not
    // be seeded from the clock.
    EXPECT_EQ(Expect("rand", IS_OK), "Return WORD = 41\n");
}

TEST_F(InterBuiltinsTest, QuitCallsTheHandler)
{
    int quits = 0;
    // The handler holds a reference to the local counter, so quit must run while this test body is
    // still active.
    engine->SetQuitHandler([&] { ++quits; });
    Expect("quit", IS_OK);
    EXPECT_EQ(quits, 1);
}

TEST_F(InterBuiltinsTest, HelpFromTheHelpFiles)
{
    Expect(std::string("helppath \"") + INTER_DATA_DIR + "/HELP\"", IS_OK);
    std::string out = Expect("help echo", IS_OK);
    // Finding the name at position 0 with rfind is a starts-with test.
    EXPECT_EQ(out.rfind("echo", 0), 0u) << out;
    EXPECT_NE(out.find("usage: echo "), std::string::npos);
    // A full command name shows that command alone, although echoln begins with the same letters.
    EXPECT_EQ(out.find("echoln"), std::string::npos) << out;
    EXPECT_NE(Expect("help qappalloc", IS_OK).find("usage: QappAlloc "), std::string::npos);
    Expect("help nosuch", IS_HELP_UNKNOWN);
    // getn is only the beginning of names, so help shows more than one command; the keys are
    // queued beforehand for any wait during the longer output.
    console.Keys(" \x1b");
    out = Expect("help getn", IS_OK);
    EXPECT_NE(out.find("usage: getnbr "), std::string::npos) << out;
    EXPECT_NE(out.find("usage: getnbrarray "), std::string::npos) << out;
    // The path is not checked when it is set. The missing file shows up at the next help, as a
    // printed message with a good status.
    Expect("helppath \"/nonexistent\"", IS_OK);
    EXPECT_EQ(Expect("help echo", IS_OK), "Unable to open help file: /nonexistent/int.hlp\n");
}

TEST_F(InterBuiltinsTest, ReservedListsCommandsListsAndMacros)
{
    // The blanks answer the key waits of a long listing; with an empty queue a wait would end as a
    // break.
    console.Keys(std::string(20, ' '));
    std::string out = Expect("reserved", IS_OK);
    EXPECT_NE(out.find("Predefined Commands identifier:\n"), std::string::npos);
    EXPECT_NE(out.find("\nNo Command List identifier found"), std::string::npos);
    EXPECT_NE(out.find("Macros identifier:\n"), std::string::npos);
    EXPECT_NE(out.find("Q_DEFAULT"), std::string::npos);
}

TEST_F(InterBuiltinsTest, SystemRunsTheCommandText)
{
    // The process object of the fixture starts nothing: it records the command text and hands back
    // this output.
    processes.commandOutput = "listing\n";
    EXPECT_EQ(Expect("system ls   -l \"a b\"", IS_OK), "listing\n");
    ASSERT_EQ(processes.commands.size(), 1u);
    // Runs of blanks outside quotes shrink to one before the shell sees the text, while quoted
    // text and its quotes pass through as typed.
    EXPECT_EQ(processes.commands[0], "ls -l \"a b\"");
    Expect("system", IS_OK);
    EXPECT_EQ(processes.interactive, 1);
    processes.startOk = false;
    Expect("system ls", IS_SYSTEM_FAILED);
}

TEST(InterPosixProcesses, RunsTheShellAndPassesOutputOn)
{
    CInterPosixProcesses processes;
    std::string out;
    auto collect = [&](std::string_view text) { out.append(text); };
    // Error output arrives through the same callback as normal output and in the order written.
    // The last argument is polled for a stop request, and false lets the command run on.
    EXPECT_TRUE(processes.RunCommand("echo one; echo two >&2", collect, [] { return false; }));
    EXPECT_EQ(out, "one\ntwo\n");
    EXPECT_FALSE(processes.RunCommand("/no/such/program", collect, [] { return false; }));
    auto start = std::chrono::steady_clock::now();
    // A stop request cuts the command short but does not count as a failure. The limit of 5
    // seconds leaves room for a slow machine and is still far below the 20 of the sleep.
    EXPECT_TRUE(processes.RunCommand("sleep 20", collect, [] { return true; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(InterPosixProcesses, EditorComesFromTheEnvironment)
{
    CInterPosixProcesses processes;
    quillon::test::TempDir dir;
    std::string file = (dir / "f.cl").string();
    // touch serves as an editor that creates its file and exits at once, so the file's existence
    // proves that it was started with the right path.
    setenv("VISUAL", "touch", 1);
    EXPECT_TRUE(processes.EditFile(file, [] { return false; }));
    EXPECT_TRUE(std::filesystem::exists(file));
    unsetenv("VISUAL");
    // With VISUAL gone and EDITOR empty there is no editor to start, and the call must report
    // that. Both variables belong to the whole process, so they are removed again for the tests
    // that follow.
    setenv("EDITOR", "", 1);
    EXPECT_FALSE(processes.EditFile(file, [] { return false; }));
    unsetenv("EDITOR");
}

TEST_F(InterBuiltinsTest, FileCommands)
{
    std::string path = (dir / "data.txt").string();
    Run("fopen \"" + path + "\" \"w\"");
    ASSERT_EQ(status, IS_OK);
    // The handle is printed as 0x and eight hex digits, ten characters in all. It changes from run
    // to run, so it is stored in f and passed on through nested commands.
    std::string handle = console.transcript.substr(std::string("Return POINTER = ").size(), 10);
    Expect("setnbr f " + handle, IS_OK);
    EXPECT_EQ(Expect("fputs \"hello\" [getnbr f]", IS_OK).substr(0, 14), "Return UBYTE =");
    Expect("fputc 'x' [getnbr f]", IS_OK);
    EXPECT_EQ(Expect("ftell [getnbr f]", IS_OK), "Return DWORD = 6\n");
    EXPECT_EQ(Expect("fclose [getnbr f]", IS_OK), "Return UBYTE = 0\n");
    // A handle that is already closed is answered with the end-of-file value -1, which prints as
    // 255 in a byte.
    EXPECT_EQ(Expect("fclose [getnbr f]", IS_OK), "Return UBYTE = 255\n");
    EXPECT_EQ(quillon::test::ReadFile(path), "hellox");

    Run("fopen \"" + path + "\" \"r\"");
    Expect("setnbr f " + console.transcript.substr(std::string("Return POINTER = ").size(), 10), IS_OK);
    Expect("allocarray buf 16", IS_OK);
    EXPECT_EQ(Expect("fgets [getarray buf] 16 [getnbr f]", IS_OK), "Return STRING = hellox\n");
    EXPECT_EQ(Expect("fgetc [getnbr f]", IS_OK), "Return UBYTE = 255\n");
    Expect("rewind [getnbr f]", IS_OK);
    EXPECT_EQ(Expect("fgetc [getnbr f]", IS_OK), "Return UBYTE = 104\n");
    EXPECT_EQ(Expect("fseek [getnbr f] 4 0", IS_OK), "Return UBYTE = 0\n");
    // The size includes the closing zero, so 3 reads two characters, from offset 4 of "hellox".
    // Size 17 is refused below because buf has only 16 bytes.
    EXPECT_EQ(Expect("fgets [getarray buf] 3 [getnbr f]", IS_OK), "Return STRING = ox\n");
    Expect("fgets [getarray buf] 17 [getnbr f]", IS_PARAM_RANGE);
    Expect("fclose [getnbr f]", IS_OK);
    EXPECT_EQ(Expect("fgetc 12345", IS_OK), "Return UBYTE = 255\n");
    // A failed open is a null pointer with a good status, so a script has to test the value.
    EXPECT_EQ(Expect("fopen \"" + (dir / "no/such").string() + "\" \"r\"", IS_OK), "Return POINTER = 0x00000000\n");
}

}  // namespace
}  // namespace interp_test
