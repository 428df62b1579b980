// The read-execute loop and the callers that meet in the engine: the
// interpreter thread at its prompt, command-button workers and the GUI's
// macro calls, and the user's break.
#include "tests/interp/InterTestSupport.h"

#include <thread>

namespace interp_test {
namespace {

using InterThreadsTest = InterTest;

// Polls up to 2000 times with a 1 ms sleep, so a condition that stays false ends the test after
// about two seconds or more instead of hanging it. The condition runs on the calling thread.
template <class F>
bool WaitFor(F condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

TEST_F(InterThreadsTest, LoopReadsTheConsoleAndKeepsHistory)
{
    int before = 0, after = 0;
    engine->SetLineHooks([&] { ++before; }, [&] { ++after; });
    console.Keys("setnbr x 5\r");
    EXPECT_TRUE(engine->ReadExecuteStep());
    EXPECT_EQ(Number("x"), 5);
    EXPECT_EQ(console.Row(0).substr(0, 12), "> setnbr x 5");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The up key brings back "setnbr x 5" and the typed 0 is appended, which makes it 50.
    console.PutKey(kInterKeyUp);
    console.Keys("0\r");
    EXPECT_TRUE(engine->ReadExecuteStep());
    EXPECT_EQ(Number("x"), 50);
    console.Keys("setn");
    console.PutKey(kInterKeyTab);
    console.Keys("\r");
    EXPECT_TRUE(engine->ReadExecuteStep());
    EXPECT_EQ(engine->History().Count(), 2);
}

TEST_F(InterThreadsTest, BlockTypedAtThePromptReadsMoreLines)
{
    console.Keys("for i 0 2 1 {\recholn \"a\"\r}\r");
    // One step consumes all three typed lines, because the open brace keeps it reading until the
    // block is closed.
    EXPECT_TRUE(engine->ReadExecuteStep());
    EXPECT_EQ(console.Row(2).substr(0, 4), "> } ");
    EXPECT_EQ(console.Row(3).substr(0, 3), "aa ");
}

TEST_F(InterThreadsTest, BreakStopsAListAndRunsTheOnbreakList)
{
    quillon::test::WriteFile(dir / "spin.cl", "setnbr n ([getnbr n] + 1)\nwhile 1 { delay 1 }\n");
    quillon::test::WriteFile(dir / "after.cl", "setnbr handled 1\n");
    Expect("loadcl spin \"" + (dir / "spin.cl").string() + "\"", IS_OK);
    Expect("loadcl after \"" + (dir / "after.cl").string() + "\"", IS_OK);
    Expect("onbreak after", IS_OK);
    // Without this the fixture would break the engine at the first wait for a key, and the break
    // must come from the other thread.
    console.onStarve = nullptr;
    console.Keys("spin\r");
    std::thread breaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        engine->Break();
    });
    console.transcript.clear();
    EXPECT_TRUE(engine->ReadExecuteStep());
    breaker.join();
    EXPECT_EQ(Number("handled"), 1);
    EXPECT_EQ(engine->Status(), IS_OK);
    // A break by the user is not reported as an error, so no dashes appear in the output.
    EXPECT_EQ(console.transcript.find("--"), std::string::npos) << console.transcript;
    EXPECT_EQ(engine->FrameDepth(), 1u);
}

TEST_F(InterThreadsTest, WorkerLineRunsOverTheWaitingPrompt)
{
    console.onStarve = nullptr;
    // There is no Enter yet, so the loop thread stays at its prompt with a half-typed line.
    console.Keys("ech");
    std::thread loop([&] { engine->ReadExecuteStep(); });
    ASSERT_TRUE(WaitFor([&] { return engine->IsPromptWaiting(); }));
    InterCallFrame frame;
    engine->ExecuteEchoed(frame, "setnbr y 3");
    EXPECT_EQ(Number("y"), 3);
    EXPECT_EQ(console.Row(0).substr(0, 12), "setnbr y 3  ");
    // The worker's line took over the prompt's row, and the prompt came back below it with the
    // typed text intact. The keys sent next complete it to echo "hi".
    EXPECT_EQ(console.Row(1).substr(0, 6), "> ech ");
    console.Keys("o \"hi\"\r");
    loop.join();
    EXPECT_EQ(console.Row(2).substr(0, 3), "hi ");
    EXPECT_EQ(engine->History().Count(), 2);
}

TEST_F(InterThreadsTest, GuiMacroCallsWaitForTheRunningLine)
{
    console.onStarve = nullptr;
    std::thread line([&] {
        InterCallFrame frame;
        engine->ExecuteLine(frame, "pause \"waiting\"");
    });
    ASSERT_TRUE(WaitFor([&] { return console.starved > 0; }));
    // Both calls return while the pause still holds the engine, since this same thread sends the
    // releasing key afterwards. Their effect comes once the line has ended.
    engine->PublishMacro("HAL-SYS_0", "12-3");
    engine->UnpublishMacro("nothing-there");
    console.Keys(" ");
    line.join();
    const InterMacro* m = engine->Macros().FindExact("hal_sys_0");
    ASSERT_NE(m, nullptr);
    // Hyphens become underscores in the name and in the text, and the name is also stored in lower
    // case.
    EXPECT_EQ(m->text, "12_3");
    EXPECT_NE(console.transcript.find("-- Macro name does not exists (62) --"), std::string::npos);
    engine->PublishMacro("now", "1");
    // With no line running, the macro is there as soon as the call returns.
    EXPECT_NE(engine->Macros().FindExact("now"), nullptr);
    EXPECT_EQ(engine->Status(), IS_OK);
}

TEST_F(InterThreadsTest, StopEndsTheLoop)
{
    console.onStarve = nullptr;
    std::thread loop([&] {
        while (engine->ReadExecuteStep()) {
        }
    });
    ASSERT_TRUE(WaitFor([&] { return engine->IsPromptWaiting(); }));
    // Stop has to wake a thread that is waiting for keys, otherwise the join would hang.
    engine->Stop();
    loop.join();
    EXPECT_FALSE(engine->ReadExecuteStep());
}

}  // namespace
}  // namespace interp_test
