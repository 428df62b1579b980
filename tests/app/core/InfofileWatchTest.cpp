/*
 * Drives CInfofileWatch, which builds parameter engines on its own thread, through the whole life
 * of a request. RequestParse names a board, the loader loads and parses on the thread, DoneEvent
 * is set, and Take hands the engine to the caller. Touching a file in the temporary folder makes
 * the watch rebuild an engine that is still waiting, and Drop abandons what was requested. A fake
 * loader counts loads and parses and can be held inside a load, which lets the tests fix the
 * moment at which a drop, a new request or a stop arrives. The last test runs the same path with
 * the real loader.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "AppCoreTestSupport.h"
#include "app/core/DefaultEngineLoader.h"
#include "app/core/InfofileWatch.h"

using apptest::BuiltFrom;
using apptest::FakeEngineLoader;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

struct Watch : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        apptest::WriteInfofiles(dir);
        ASSERT_TRUE(watch.Start());
    }
    void TearDown() override
    {
        // A test may end while the loader is still held. Releasing it first lets the thread leave
        // its load, so that Stop need not use up its 5 seconds.
        loader->Release();
        watch.Stop(5000);
        CleanState::TearDown();
    }

    // Takes the engine once it is ready; null (and a failure) when none
    // comes within ten seconds.
    std::unique_ptr<CGenParamHandler> TakeReady()
    {
        if (!watch.DoneEvent().Wait(10000)) {
            ADD_FAILURE() << "no engine became ready";
            return nullptr;
        }
        // Take calls the given function when it has to wait for an engine. The event is already
        // set, so a call to it counts as a failure.
        return watch.Take([](quillon::Event&) { ADD_FAILURE() << "a ready engine needs no wait"; });
    }
    // Polls until the condition holds, at most ten seconds.
    template <class Condition>
    static bool Eventually(Condition condition)
    {
        auto end = steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the clock, so one that already holds costs no sleep.
        while (!condition()) {
            if (steady_clock::now() > end) return false;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return true;
    }

    apptest::TempDir dir;
    std::shared_ptr<FakeEngineLoader> loader = std::make_shared<FakeEngineLoader>();
    // Built from dir and loader and therefore declared after them: members are initialised in
    // order of declaration and destroyed in reverse, so the watch goes while both still exist.
    CInfofileWatch watch{dir.Path(), loader};
};

}  // namespace

TEST_F(Watch, AnEngineIsReadyForTheRequestedBoard)
{
    // The log is directed into the test's folder before the request, because the line searched for
    // below is written while the request is handled.
    quillon::SetProgramFileOverride(dir.Path() / "Ovalis");
    quillon::SetLogSwitches({true, false, false});
    quillon::SetLogTargetOverride(quillon::kLogTargetFile);
    watch.RequestParse({"HALVIK.INF", "[OPTION_HAL]", 3});  // found without regard to case
    std::unique_ptr<CGenParamHandler> engine = TakeReady();
    EXPECT_EQ(BuiltFrom(engine), "halvik.inf|[OPTION_HAL]|3");
    ASSERT_TRUE(engine);
    EXPECT_FALSE(engine->loadFailed);
    EXPECT_EQ(loader->parses.load(), 1);
    EXPECT_FALSE(watch.HasOutstandingRequest());
    EXPECT_NE(dir.Read("Ovalis.LOG").find("Infofile successfully updated."), std::string::npos);
}

TEST_F(Watch, ABoardWithoutInfofileParsesTheCommonOneAlone)
{
    watch.RequestParse({"", "", 0});
    EXPECT_EQ(BuiltFrom(TakeReady()), "||0");
}

TEST_F(Watch, ALoadFailureIsCarriedByTheEngineAndLogged)
{
    quillon::SetProgramFileOverride(dir.Path() / "Ovalis");
    quillon::SetLogSwitches({true, false, false});
    quillon::SetLogTargetOverride(quillon::kLogTargetFile);
    // Without the common infofile the load fails, yet an engine still arrives. The caller learns
    // of the failure from loadFailed and not from a null pointer.
    std::filesystem::remove(dir.Path() / "OVALIS.INF");
    watch.RequestParse({"halvik.inf", "", 1});
    std::unique_ptr<CGenParamHandler> engine = TakeReady();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->loadFailed);
    EXPECT_NE(dir.Read("Ovalis.LOG").find("no common infofile"), std::string::npos);
}

TEST_F(Watch, ABuildThatThrowsGivesNoEngineInsteadOfAnEndlessWait)
{
    loader->throwOnLoad = true;
    watch.RequestParse({"halvik.inf", "", 1});
    // The event has to be set even though there is no engine, or a caller waiting on it would
    // never wake. Take then returns null and the request counts as settled.
    EXPECT_TRUE(watch.DoneEvent().Wait(10000));
    EXPECT_EQ(watch.Take([](quillon::Event&) {}), nullptr);
    EXPECT_FALSE(watch.HasOutstandingRequest());
}

TEST_F(Watch, ChangingAnInfofileRebuildsTheWaitingEngineOnce)
{
    for (const char* file : {"halvik.inf", "OVALIS.INF"}) {
        SCOPED_TRACE(file);
        // The loader's count runs on over both rounds, so each round compares against its own
        // start.
        const int loadsBefore = loader->loads;
        watch.RequestParse({"halvik.inf", "", 1});
        ASSERT_TRUE(watch.DoneEvent().Wait(10000));
        const uint32_t offered = watch.OfferedCount();
        dir.Touch(file);
        // Taking before the rebuilt engine is offered could return the first one. A round makes
        // two loads, one for the request and one for the touched file.
        ASSERT_TRUE(Eventually([&] { return watch.OfferedCount() == offered + 1; }));
        EXPECT_EQ(BuiltFrom(TakeReady()), "halvik.inf||1");
        EXPECT_EQ(loader->loads - loadsBefore, 2);
    }
}

TEST_F(Watch, AChangeWhileNoEngineWaitsChangesNothingUntilTheNextRequest)
{
    watch.RequestParse({"halvik.inf", "", 1});
    TakeReady();
    dir.Touch("halvik.inf");
    dir.Touch("OVALIS.INF");
    watch.RequestParse({"halvik.inf", "", 1});
    TakeReady();
    // One load belongs to each request. The two touches in between add none, because the first
    // engine had already been taken.
    EXPECT_EQ(loader->loads.load(), 2) << "the parse read the changed files already";
}

TEST_F(Watch, SwitchingBoardsWhileAParseRunsGivesTheNewBoardsEngine)
{
    loader->Hold();
    watch.RequestParse({"halvik.inf", "", 1});
    // Makes sure the first parse is really inside its load before it is dropped. Otherwise the
    // request could be replaced before it had begun, and the counts below would prove nothing
    // about abandoning a parse.
    ASSERT_TRUE(loader->WaitForLoadsEntered(1));
    watch.Drop();  // the active system changed
    watch.RequestParse({"fennix.inf", "[FEN]", 2});
    loader->Release();
    EXPECT_EQ(BuiltFrom(TakeReady()), "fennix.inf|[FEN]|2");
    EXPECT_EQ(watch.OfferedCount(), 1u) << "the first board's engine was never offered";
    EXPECT_EQ(loader->parses.load(), 1) << "the abandoned parse stopped after its load";
}

TEST_F(Watch, AnEngineOfThePreviousBoardIsNeverHandedOver)
{
    watch.RequestParse({"halvik.inf", "", 1});
    ASSERT_TRUE(watch.DoneEvent().Wait(10000));
    watch.Drop();  // a system that takes no DCF became active
    // Drop also resets the event of an engine that was ready, so a caller cannot be woken for the
    // old board.
    EXPECT_FALSE(watch.DoneEvent().IsSet());
    EXPECT_EQ(watch.Take([](quillon::Event&) { ADD_FAILURE() << "nothing to wait for"; }), nullptr);

    watch.RequestParse({"halvik.inf", "", 1});
    // A new request replaces the one before it even without Drop in between.
    watch.RequestParse({"fennix.inf", "", 1});
    EXPECT_EQ(BuiltFrom(TakeReady()), "fennix.inf||1");
}

TEST_F(Watch, StoppingNeverWaitsPastItsTimeOut)
{
    loader->Hold();
    watch.RequestParse({"halvik.inf", "", 1});
    ASSERT_TRUE(loader->WaitForLoadsEntered(1));
    const auto start = steady_clock::now();
    EXPECT_FALSE(watch.Stop(200)) << "the thread is inside a load that does not end";
    const auto waited = std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
    // The bounds leave room around the 200 ms for timer accuracy and a busy machine.
    EXPECT_GE(waited.count(), 150);
    EXPECT_LT(waited.count(), 1500);
    EXPECT_EQ(watch.Take([](quillon::Event&) { ADD_FAILURE() << "a stopped watch offers nothing"; }), nullptr);
    loader->Release();  // the thread left to itself ends now and offers nothing
    // Stop has already given up on the thread, which must still end by itself once its load
    // returns. TearDown then calls Stop a second time.
    ASSERT_TRUE(Eventually([&] { return !watch.IsRunning(); }));
    EXPECT_EQ(watch.OfferedCount(), 0u);
}

// Many requests, drops and takes from the GUI thread while the infofiles
// change; run under ThreadSanitizer to look for races.
TEST_F(Watch, StressRequestsDropsTakesAndChanges)
{
    std::atomic<bool> done{false};
    std::thread editor([&] {
        while (!done) {
            dir.Touch("halvik.inf");
            dir.Touch("OVALIS.INF");
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    // The fixed seed repeats the same sequence of steps in each run, though the timing of the
    // threads still varies.
    std::mt19937 random(7);
    const char* const boards[] = {"halvik.inf", "fennix.inf"};
    for (int i = 0; i < 1000; ++i) {
        const char* board = boards[random() % 2];
        // The values 2 and 3 both reach the default branch, so about half the steps take an
        // engine, which must belong to the board requested just before.
        switch (random() % 4) {
        case 0: watch.Drop(); break;
        case 1: watch.RequestParse({board, "", 1}); break;
        default: {
            watch.RequestParse({board, "", 1});
            std::unique_ptr<CGenParamHandler> engine = watch.Take([](quillon::Event& e) { e.Wait(50); });
            EXPECT_EQ(BuiltFrom(engine), std::string(board) + "||1") << i;
        }
        }
    }
    done = true;
    // The editor thread uses done and dir by reference and has to end before they do.
    editor.join();
}

TEST_F(Watch, TheEnginesOwnLoaderReadsTheProgramFoldersInfofiles)
{
    // The fixture has already written infofiles into the folder, and copy_file would throw on an
    // existing name without overwrite_existing.
    for (const char* name : {"OVALIS.INF", "testboard.inf"})
        std::filesystem::copy_file(std::filesystem::path(APPCORE_ENGINE_TEST_DATA) / name, dir.Path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    CInfofileWatch real(dir.Path(), std::make_shared<CDefaultEngineLoader>());
    ASSERT_TRUE(real.Start());
    // The real loader parses whole infofiles: seconds under the sanitizers
    // on a loaded machine.
    auto takeReady = [&real] {
        EXPECT_TRUE(real.DoneEvent().Wait(60000));
        return real.Take([](quillon::Event&) {});
    };

    real.RequestParse({"TESTBOARD.INF", "[OPTION_TB100]", 2});
    std::unique_ptr<CGenParamHandler> engine = takeReady();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(engine->loadFailed) << engine->GetLoadError();
    EXPECT_EQ(engine->products.size(), 2u);
    EXPECT_EQ(engine->timerCount, 2);
    EXPECT_TRUE(engine->data.equationQueue.empty()) << "every equation parsed";

    // The GUI thread works with its engine while the next one is built.
    real.RequestParse({"missing.inf", "[OPTION_TB100]", 1});
    for (int i = 0; i < 50; ++i) {
        engine->ComputeDefineValues();
        engine->ResetMembers();
    }
    // The first engine is destroyed by this assignment, after the second has been taken. A missing
    // infofile again gives an engine that carries its load error.
    engine = takeReady();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->loadFailed);
    EXPECT_FALSE(engine->GetLoadError().empty());
    // TearDown stops the fixture's watch alone, so this one is stopped by the test.
    real.Stop(5000);
}
