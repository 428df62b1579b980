// The interpreter thread and its front end without windows: start-up with
// the profile settings, the read-execute loop on its thread, the stop
// protocol and its time-out, GUI lines on workers over the waiting prompt,
// the macro interface and the active-image report.
#include <gtest/gtest.h>

#include <functional>

#include "app/AppStrings.h"
#include "interp/InterEngine.h"
#include "platform/Profile.h"
#include "qor/qor.h"
#include "tests/interp/front/FakeInterAppUi.h"
#include "tests/platform/TempDir.h"

namespace interp_front_test {
namespace {

using quillon::test::WriteFile;

// Each test builds its own app with Make() or Run(). The app is declared last, so it is destroyed
// before the UI and the folder it was given.
class InterAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is shared by the whole process. It is reset before and after each test so
        // that stored settings do not reach the next one.
        quillon::ResetApplicationProfileForTests();
        startup = dir / "QORINTER.INI";
        // The echo shows on the screen that the startup file ran, and the macro shows it in the
        // engine; a test can check either.
        WriteFile(startup, "echo \"startup ran\"\nmacro fromstartup 1\n");
    }
    void TearDown() override
    {
        // A test may have reset the app itself, hence the check. Otherwise the thread is stopped
        // before the object goes away.
        if (app)
            app->Shutdown();
        app.reset();
        QorFaultClear();
        quillon::ResetApplicationProfileForTests();
    }

    void Make(uint32_t stopTimeoutMs = 5000)
    {
        InterAppResources resources;
        resources.loadString = [](uint32_t id) { return AppString(id); };
        app = std::make_unique<CInterApp>(ui, resources, InterAppConfig{QOR_BIN_DIR, stopTimeoutMs});
        // HELP and IMAGES are only named here, not created; the tests compare the path strings.
        app->SetDefaultPaths({startup.string(), (dir / "HELP").string(), (dir / "IMAGES").string()}, INTER_DATA_DIR);
    }
    // Made, started and its thread at the prompt.
    void Run(uint32_t stopTimeoutMs = 5000)
    {
        Make(stopTimeoutMs);
        // Startup() prepares the console and the engine, but the prompt loop begins only with
        // Resume(). Waiting for the prompt makes sure that typed keys and GUI lines meet a thread
        // that is ready for them.
        ASSERT_EQ(app->Startup(), CInterApp::kStarted) << Screen();
        ASSERT_TRUE(app->Resume());
        ASSERT_TRUE(WaitFor([&] { return app->IsPromptWaiting(); }));
    }

    std::string Screen() { return ScreenText(app->Screen()); }
    // A name without a value gives -12345, which no test stores, so a variable that was never set
    // cannot pass for one set to 0.
    int32_t Number(const std::string& name)
    {
        auto value = app->Engine().HostNumber(name);
        return value ? *value : -12345;
    }
    std::string Macro(const std::string& name)
    {
        const InterMacro* macro = app->Engine().Macros().FindNoCase(name);
        return macro ? macro->text : "<none>";
    }
    // This is also true at once when no line was started, so callers check the effect of the line
    // as well.
    bool GuiLineEnds()
    {
        return WaitFor([&] { return !app->IsRunningGuiLine(); });
    }

    quillon::test::TempDir dir;
    std::filesystem::path startup;
    FakeInterAppUi ui;
    std::unique_ptr<CInterApp> app;
};

TEST_F(InterAppTest, TheThreadRunsTypedLinesUntilTheStopProtocolEndsIt)
{
    // Atomic because the hook runs on the interpreter's thread while the test reads the counts.
    std::atomic<int> hooked{0}, onInterpreterThreads{0};
    Make();
    // The hooks are set before Startup(), so they are in place when the first line is read.
    app->SetLineHooks(
        [&] {
            ++hooked;
            onInterpreterThreads += CInterApp::IsInterpreterThread() ? 1 : 0;
        },
        [] {});
    ASSERT_EQ(app->Startup(), CInterApp::kStarted);
    // The mode stays idle until Resume(), so the start-up text can be examined before any prompt
    // is printed over it.
    EXPECT_EQ(app->Mode(), CInterApp::kIdle);
    const std::string started = Screen();
    EXPECT_NE(started.find("startup ran"), std::string::npos) << started;
    EXPECT_NE(started.find("QORINTER  Version "), std::string::npos) << started;
    EXPECT_NE(started.find("Macro ACTIM is for the active image window\n"
                           "Macro ACTCH is for the child area in the active image window"),
              std::string::npos)
        << started;
    EXPECT_FALSE(CInterApp::IsInterpreterThread());

    ASSERT_TRUE(app->Resume());
    ASSERT_TRUE(WaitFor([&] { return app->IsPromptWaiting(); }));
    EXPECT_EQ(app->Mode(), CInterApp::kLoop);
    // The carriage return stands for Enter and completes the line.
    Type(app->Screen(), "setnbr x 5\r");
    EXPECT_TRUE(WaitFor([&] { return Number("x") == 5; }));
    // The counts are equal only if the hook ran on interpreter threads every time. The next check
    // keeps 0 == 0 from passing.
    EXPECT_EQ(onInterpreterThreads.load(), hooked.load());
    EXPECT_GE(hooked.load(), 1);

    app->Shutdown();
    EXPECT_TRUE(app->IsThreadEnded());
    EXPECT_EQ(ui.destroyed, 1);
    EXPECT_FALSE(app->ConsoleExists());
    EXPECT_TRUE(app->IsClosing());
    app.reset();
}

TEST_F(InterAppTest, AStopThatTimesOutLeavesTheThreadToFinishOnItsOwn)
{
    // The injected fault makes QappControl hang without end, so the thread cannot answer the stop
    // request within the 100 ms given to Run().
    QFAULT hang = {};
    hang.function = "QappControl";
    hang.device = Q_DEFAULT;
    hang.hangMs = QOR_HANG_FOREVER;
    const uint32_t fault = QorFaultAdd(&hang);
    Run(100);
    Type(app->Screen(), "QappControl 1 1\r");
    // Shutdown() may begin only when the thread is known to be inside the hanging call. Otherwise
    // it could stop at the prompt and the time-out would not be tested.
    ASSERT_TRUE(WaitFor([&] { return QorFaultHits(fault) == 1; }));

    const auto start = std::chrono::steady_clock::now();
    app->Shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    // The bound is far above the 100 ms time-out to allow for a slow machine, yet it still fails
    // if Shutdown() waits for the hanging call.
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_FALSE(app->IsThreadEnded()) << "the line still hangs";
    EXPECT_EQ(ui.destroyed, 1);

    // Once the call returns the thread ends on its own.
    QorFaultRemove(fault);
    // The wait also keeps the app from being destroyed below while its thread is still finishing.
    EXPECT_TRUE(WaitFor([&] { return app->IsThreadEnded(); }));
    app.reset();
}

TEST_F(InterAppTest, SettingsAreReadWithTheirDefaultsWrittenBackAndSavedAtShutdown)
{
    const std::string section = "Inter Options";
    Make();
    ASSERT_EQ(app->Startup(), CInterApp::kStarted);
    // The profile was empty, so these entries can only have been written back by the app.
    EXPECT_EQ(GetProfileString(section, "Startup Command"), startup.string());
    EXPECT_EQ(GetProfileString(section, "Help Path"), (dir / "HELP").string());
    EXPECT_EQ(GetProfileString(section, "Image Path"), (dir / "IMAGES").string());
    // The fallback is -1, so a result of 0 proves that the entry was really stored.
    EXPECT_EQ(GetProfileInt(section, "New QappAlloc", -1), 0);
    EXPECT_EQ(app->Engine().FindCommandList("qappallocdefault"), nullptr);
    EXPECT_EQ(app->Engine().HelpFolder(), (dir / "HELP").string() + "/");
    EXPECT_EQ(Macro("IMAGEPATH"), "\"" + (dir / "IMAGES").string() + "\"");
    // The first app is shut down before the profile is changed below, because its shutdown saves
    // its own paths and would overwrite the new values.
    app->Shutdown();
    app.reset();

    // Stored values win over the defaults; the default lists come with New QappAlloc.
    const std::filesystem::path other = dir / "other-folder" / "mine.ini";
    // WriteFile needs the folder to exist. Its name contains a dash on purpose: macro values turn
    // dashes into underscores, but paths must not.
    std::filesystem::create_directories(other.parent_path());
    WriteFile(other, "macro mine 7\n");
    WriteProfileString(section, "Startup Command", other.string());
    WriteProfileString(section, "Image Path", "/data/my-images");
    WriteProfileInt(section, "New QappAlloc", 1);
    Make();
    ASSERT_EQ(app->Startup(), CInterApp::kStarted) << Screen();
    EXPECT_EQ(Macro("mine"), "7");
    // The macro of the default startup file is absent, so the stored file replaced the default one
    // and was not run in addition to it.
    EXPECT_EQ(Macro("fromstartup"), "<none>");
    EXPECT_EQ(Macro("IMAGEPATH"), "\"/data/my-images\"") << "a '-' in a path is kept";
    EXPECT_NE(app->Engine().FindCommandList("qappallocdefault"), nullptr);
    EXPECT_NE(app->Engine().FindCommandList("qappfreedefault"), nullptr);
    EXPECT_EQ(app->Paths().startupFile, other.string());

    // Paths changed while the app runs must be the ones found in the profile after Shutdown().
    app->SetPaths({startup.string(), "/help", "/images"});
    app->Shutdown();
    EXPECT_EQ(GetProfileString(section, "Startup Command"), startup.string());
    EXPECT_EQ(GetProfileString(section, "Help Path"), "/help");
    EXPECT_EQ(GetProfileString(section, "Image Path"), "/images");
}

TEST_F(InterAppTest, StartupFailuresGiveTheirResults)
{
    // Without its startup file the start reports 1001, but the console and the engine exist and
    // stay usable.
    std::filesystem::remove(startup);
    Make();
    EXPECT_EQ(app->Startup(), 1001);
    EXPECT_EQ(ui.posted, std::vector<uint32_t>{32776}) << "the console shows the error";
    EXPECT_NE(Screen().find("-- "), std::string::npos) << Screen();
    EXPECT_TRUE(app->IsEngineStarted()) << "lines still run";
    app->Shutdown();
    app.reset();

    // With no console the start gives 1004, and nothing is posted since there is no window to
    // show.
    ui.canCreate = false;
    ui.posted.clear();
    Make();
    EXPECT_EQ(app->Startup(), 1004);
    EXPECT_TRUE(ui.posted.empty());
    ASSERT_TRUE(app->Resume());
    // Either end is accepted here: the resumed thread finishes, or the app remains idle. What
    // matters is that it does not enter the prompt loop.
    EXPECT_TRUE(WaitFor([&] { return app->IsThreadEnded() || app->Mode() == CInterApp::kIdle; }));
    // Without a console these calls must do nothing: no macro is defined, nothing is shown, and a
    // line is refused with false instead of being left as running.
    app->DefineMacro("nothing", "1");
    app->ShowConsole(true);
    EXPECT_FALSE(app->IsConsoleVisible());
    EXPECT_FALSE(app->RunCommandLine("setnbr x 1"));
    EXPECT_FALSE(app->IsRunningGuiLine());
}

TEST_F(InterAppTest, TheMacroInterfaceBuildsNamesAndValuesAndTurnsDashesIntoUnderscores)
{
    Make();
    // A macro defined before Startup() is dropped, not kept for later, as the check after the
    // start shows.
    app->DefineMacro("early", "1");
    ASSERT_EQ(app->Startup(), CInterApp::kStarted);
    EXPECT_EQ(Macro("early"), "<none>") << "nothing before the console exists";

    struct Case {
        std::function<void(CInterApp&)> define;
        const char* name;
        const char* value;
    };
    // The ids select name parts. For DefineMacroRef(1301, 1302, "Image-2"), 1301 gives ACTCH, the
    // object name becomes Image_2 and 1302 appends CH, so ACTCH is set to Image_2CH. Id 1307
    // appends nothing. The numbered form joins HAL, SYS_ and 0 to HALSYS_0.
    const Case cases[] = {
        {[](CInterApp& a) { a.DefineMacro("HAL-SYS_0", "12-3"); }, "HAL_SYS_0", "12_3"},
        {[](CInterApp& a) { a.DefineMacroFromId(1300, "img-1"); }, "ACTIM", "img_1"},
        {[](CInterApp& a) { a.DefineMacroFromIdInt(1303, 77); }, "OvalisAPP", "77"},
        {[](CInterApp& a) { a.DefineMacroRef(1311, 1303, ""); }, "ACTAPP", "OvalisAPP"},
        {[](CInterApp& a) { a.DefineMacroRef(1301, 1302, "Image-2"); }, "ACTCH", "Image_2CH"},
        {[](CInterApp& a) { a.DefineMacroRef(1300, 1307, "Image2"); }, "ACTIM", "Image2"},
        {[](CInterApp& a) { a.DefineMacroRefNumbered(1308, 1304, 0, "HAL"); }, "ACTSYS", "HALSYS_0"},
        {[](CInterApp& a) { a.DefineObjectMacroInt(1307, "Image2", 5); }, "Image2", "5"},
        {[](CInterApp& a) { a.DefineObjectMacro(1302, "Image2", "6"); }, "Image2CH", "6"},
        {[](CInterApp& a) { a.DefineNumberedMacroInt(1305, "TAR-2", 1, 9); }, "TAR_2DISP_1", "9"},
        {[](CInterApp& a) { a.DefineNumberedMacro(1306, "TAR", 1, "x-y"); }, "TARDIG_1", "x_y"},
    };
    // All cases run on one app and in order. ACTCH and ACTIM are set more than once, so each value
    // is checked right after its own definition.
    for (const Case& c : cases) {
        c.define(*app);
        EXPECT_EQ(Macro(c.name), c.value) << c.name;
    }

    // These remove macros that the cases above defined, so the order of the two loops matters.
    // Names are converted as in the definitions: deleting HAL-SYS_0 removes HAL_SYS_0.
    const std::pair<std::function<void(CInterApp&)>, const char*> deletes[] = {
        {[](CInterApp& a) { a.DeleteMacro("HAL-SYS_0"); }, "HAL_SYS_0"},
        {[](CInterApp& a) { a.DeleteMacroFromId(1303); }, "OvalisAPP"},
        {[](CInterApp& a) { a.DeleteObjectMacro(1307, "Image2"); }, "Image2"},
        {[](CInterApp& a) { a.DeleteObjectMacro(1302, "Image2"); }, "Image2CH"},
        {[](CInterApp& a) { a.DeleteNumberedMacro(1305, "TAR-2", 1); }, "TAR_2DISP_1"},
    };
    for (const auto& d : deletes) {
        d.first(*app);
        EXPECT_EQ(Macro(d.second), "<none>") << d.second;
    }
    // None of the definitions and deletions may leave an error status behind in the engine.
    EXPECT_EQ(app->Engine().Status(), IS_OK);
}

TEST_F(InterAppTest, GuiLinesRunOnWorkersWhileTheConsoleWaitsAtItsPrompt)
{
    Run();
    app->SetCommandLine(32777, "setnbr y 3");
    Type(app->Screen(), "ech");
    // The half-typed line must be on the screen before the button is pressed, or there would be
    // nothing for the GUI line to interrupt.
    ASSERT_TRUE(WaitFor([&] { return Screen().find("> ech") != std::string::npos; }));
    app->OnCommandButton(32777);
    ASSERT_TRUE(GuiLineEnds());
    EXPECT_EQ(Number("y"), 3);
    const std::string screen = Screen();
    // The search for the restored prompt starts at the echoed GUI line, because the "> ech" typed
    // before may still stand above it.
    const size_t echoed = screen.find("setnbr y 3\n");
    ASSERT_NE(echoed, std::string::npos) << screen;
    EXPECT_NE(screen.find("> ech", echoed), std::string::npos) << "the half-typed line is kept\n" << screen;
    // These keys complete the kept "ech" to a whole echo command, so the output proves that the
    // editor kept the text and not only the screen. The newline in the search skips the typed
    // line, where done follows a quote.
    Type(app->Screen(), "o \"done\"\r");
    EXPECT_TRUE(WaitFor([&] { return Screen().find("\ndone") != std::string::npos; })) << Screen();

    // A second GUI line does not start while one runs.
    ASSERT_TRUE(app->RunCommandLine("pause \"wait\""));
    // The pause holds the worker until a key arrives, which gives the test time to see the second
    // line refused.
    EXPECT_TRUE(app->IsRunningGuiLine());
    EXPECT_FALSE(app->RunCommandLine("setnbr z 1"));
    ASSERT_TRUE(WaitFor([&] { return Screen().find("wait") != std::string::npos; })) << "the worker reads the key";
    Type(app->Screen(), " ");
    ASSERT_TRUE(GuiLineEnds());
    // The refused line was discarded, not queued to run after the first.
    EXPECT_EQ(Number("z"), -12345);
}

TEST_F(InterAppTest, AButtonWithoutALineRunsAChosenCommandList)
{
    Run();
    const std::filesystem::path list = dir / "button.cl";
    // The list adds 7 to w, so the value counts its runs: 7 after the first, 14 after the second.
    WriteFile(list, "setnbr w ([getnbr w] + 7)\n");
    const std::string execLine = "execcl \"" + list.string() + "\"";

    app->SetCommandLine(32778, "");
    // An empty file name is how the browse dialog reports that it was cancelled.
    ui.chosenFile.clear();
    app->OnCommandButton(32778);
    ASSERT_EQ(ui.browsed.size(), 1u) << "cancelled: nothing runs";
    EXPECT_EQ(ui.browsed[0].pattern, "*.cl");
    EXPECT_EQ(ui.browsed[0].description, "Command list");
    EXPECT_EQ(ui.browsed[0].title, "Select Command List to execute");
    EXPECT_FALSE(app->IsRunningGuiLine());

    ui.chosenFile = list.string();
    app->OnCommandButton(32778);
    ASSERT_TRUE(GuiLineEnds());
    EXPECT_EQ(Number("w"), 7);
    std::string line;
    EXPECT_TRUE(app->GetCommandLine(32778, line));
    EXPECT_EQ(line, "") << "without Ctrl the button keeps no line";

    // With Ctrl a button that has a line chooses again and keeps the new one.
    app->SetCommandLine(32779, "setnbr w 0");
    // The stored line would set w to 0. The 14 expected below therefore shows that the chosen list
    // ran in its place.
    ui.ctrl = true;
    app->OnCommandButton(32779);
    ASSERT_TRUE(GuiLineEnds());
    EXPECT_EQ(Number("w"), 14);
    EXPECT_TRUE(app->GetCommandLine(32779, line));
    EXPECT_EQ(line, execLine);

    // The string still holds the old line here, so the last check shows that a failed lookup
    // empties it.
    app->RemoveCommandLine(32779);
    EXPECT_FALSE(app->GetCommandLine(32779, line));
    EXPECT_EQ(line, "");
}

TEST_F(InterAppTest, TheActiveImageReportIsPrintedOverThePromptWhenItChanges)
{
    Run();
    // Counts how often the text stands on the screen, so that a repeated report is noticed and not
    // only a missing one.
    auto count = [&](const std::string& text) {
        const std::string screen = Screen();
        int n = 0;
        for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1))
            ++n;
        return n;
    };
    const std::string image = "ACTIM is now for \"/images/Image1.tif\"";
    const std::string child = "ACTCH is now for child area in \"/images/Image1.tif\"";
    app->ReportActiveImage(1300, "Image1", "/images/Image1.tif");
    ASSERT_TRUE(WaitFor([&] { return count(child) == 1; })) << Screen();
    EXPECT_EQ(count(image), 1);
    app->ReportActiveImage(1300, "Image1", "/images/Image1.tif");
    // Without a path the report names the image itself. This second report also marks the point by
    // which a wrongly repeated first one would have been printed.
    app->ReportActiveImage(1300, "Image2", "");
    ASSERT_TRUE(WaitFor([&] { return count("ACTCH is now for child area in \"Image2\"") == 1; })) << Screen();
    EXPECT_EQ(count(image), 1) << "the same report is not repeated";
    const std::string screen = Screen();
    // ScreenText() strips the blank after the prompt sign, so an empty prompt reads as a line with
    // only ">".
    EXPECT_NE(screen.find("\"Image2\"\n>\n"), std::string::npos) << "the prompt comes back below\n" << screen;

    // The name ends at the first dot, not the last: "a.b.c" gives "a". A name without a dot is
    // kept whole.
    EXPECT_EQ(CInterApp::GetDocMacroName("Image1.tif"), "Image1");
    EXPECT_EQ(CInterApp::GetDocMacroName("a.b.c"), "a");
    EXPECT_EQ(CInterApp::GetDocMacroName("Image3"), "Image3");
}

}  // namespace
}  // namespace interp_front_test
