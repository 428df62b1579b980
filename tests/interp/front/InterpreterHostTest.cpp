// The interpreter as the system manager starts, uses and stops it: the
// default paths in the program folder, the command-button lines, the macros
// of the library application, a failed startup file by the manager's
// setting, the setup dialogs, and the heading of library errors that
// interpreter lines raise.
#include <gtest/gtest.h>

#include "app/AppStrings.h"
#include "app/core/SystemManager.h"
#include "interp/InterEngine.h"
#include "interp/front/InterpreterHost.h"
#include "platform/Profile.h"
#include "tests/app/core/AppCoreTestSupport.h"
#include "tests/app/core/RecordingSystemUi.h"
#include "tests/interp/front/FakeInterAppUi.h"

namespace interp_front_test {
namespace {

const char* const kSection = "Inter Options";

// The manager owns the host, and the host owns the fake UI; the fixture keeps plain pointers to
// both. The folder, the UI and the loader are declared before the manager, so they outlive it.
class InterpreterHostTest : public apptest::CleanState {
protected:
    void SetUp() override
    {
        CleanState::SetUp();
        // Each test works on its own copy of the interpreter's data, placed where the host looks
        // for it below the program folder.
        std::filesystem::copy(INTER_DATA_DIR, folder.Path() / "INTER", std::filesystem::copy_options::recursive);
        manager = std::make_unique<CSystemManager>(ui, CSystemManager::Options{loader, folder.Path()});
        auto fake = std::make_unique<FakeInterAppUi>();
        // The pointer has to be taken before ownership moves on, since the unique_ptr is empty
        // after the move. The same holds for the host below. Both are valid until the manager is
        // reset.
        appUi = fake.get();
        auto owned = std::make_unique<CInterpreterHost>(*manager, std::move(fake),
                                                        CInterpreterHost::Options{folder.Path(), 2000});
        host = owned.get();
        manager->SetInterpreter(std::move(owned));
    }
    void TearDown() override
    {
        // The interpreter is stopped while the manager and the UI it uses still exist. Only then
        // are the loader released and the manager destroyed.
        manager->StopInterpreter();
        loader->Release();
        manager.reset();
        CleanState::TearDown();
    }

    // Valid only between StartInterpreter() and StopInterpreter(); outside them host->App() is
    // null.
    CInterApp& App() { return *host->App(); }
    std::string Macro(const std::string& name)
    {
        const InterMacro* macro = App().Engine().Macros().FindNoCase(name);
        return macro ? macro->text : "<none>";
    }
    std::string Screen() { return ScreenText(App().Screen()); }
    // The GUI's lines are queued while the interpreter thread holds the
    // engine; they run before its next line.
    bool MacroBecomes(const std::string& name, const std::string& value)
    {
        return WaitFor([&] { return Macro(name) == value; });
    }
    bool HelpFolderBecomes(const std::string& folder)
    {
        return WaitFor([&] { return App().Engine().HelpFolder() == folder; });
    }

    apptest::TempDir folder;
    RecordingSystemUi ui;
    std::shared_ptr<apptest::FakeEngineLoader> loader = std::make_shared<apptest::FakeEngineLoader>();
    std::unique_ptr<CSystemManager> manager;
    FakeInterAppUi* appUi = nullptr;
    CInterpreterHost* host = nullptr;
};

TEST_F(InterpreterHostTest, TheManagerStartsTheInterpreterWithItsDefaultsAndStopsIt)
{
    // Written before the start, because the host reads the profile while starting.
    WriteProfileString(kSection, "Interpreter Command Line 0", "setnbr b 4");
    WriteProfileInt(kSection, "New QappAlloc", 1);
    manager->StartInterpreter();
    ASSERT_NE(host->App(), nullptr);
    EXPECT_TRUE(host->Exists());

    // The startup file and the default lists of the program folder.
    const std::filesystem::path inter = folder.Path() / "INTER";
    EXPECT_EQ(host->GetPaths().startupFile, (inter / "QORINTER.INI").string());
    EXPECT_EQ(host->GetPaths().helpFolder, (inter / "HELP").string());
    // The image folder lies beside the program folder, unlike the startup file and the help
    // folder, which lie in INTER.
    EXPECT_EQ(host->GetPaths().imageFolder, (folder.Path().parent_path() / "IMAGES").string());
    EXPECT_NE(Screen().find("Type help for the commands"), std::string::npos) << Screen();
    EXPECT_NE(App().Engine().FindCommandList("qappallocdefault"), nullptr);
    EXPECT_NE(App().Engine().FindCommandList("qappfreedefault"), nullptr);
    EXPECT_TRUE(HelpFolderBecomes((inter / "HELP").string() + "/"));

    // Button lines: the stored one, else the defaults without the blob module.
    EXPECT_EQ(host->GetCommandLine(0), "setnbr b 4");
    EXPECT_EQ(host->GetCommandLine(1), "QbufClear ActCh 50");
    EXPECT_EQ(host->GetCommandLine(2), "QgraText Q_DEFAULT ActIm 50 100 \"Annotation Text\"");
    // A default that was used is also written to the profile, so the next start finds it as a
    // stored line.
    EXPECT_EQ(GetProfileString(kSection, "Interpreter Command Line 1"), "QbufClear ActCh 50");

    // The macro holds the id of the library application, and ACTAPP refers to it by name, not by
    // number.
    EXPECT_TRUE(MacroBecomes("OvalisAPP", std::to_string(manager->GetApplicationId())));
    EXPECT_TRUE(MacroBecomes("ACTAPP", "OvalisAPP"));
    EXPECT_TRUE(MacroBecomes("QOR_FULL_ENABLED", "0"));

    // A command button through the manager's command runs on a worker.
    ASSERT_TRUE(WaitFor([&] { return App().IsPromptWaiting(); }));
    manager->ExecuteCommand(ID_COMMAND_BUTTON_0);
    ASSERT_TRUE(WaitFor([&] { return !host->IsRunningGuiLine(); }));
    EXPECT_EQ(App().Engine().HostNumber("b").value_or(0), 4);

    host->SetCommandLine(2, "echo \"changed\"");
    manager->StopInterpreter();
    // The app object is gone after the stop, so the remaining checks read the settings from the
    // profile.
    EXPECT_EQ(host->App(), nullptr);
    EXPECT_FALSE(host->Exists());
    EXPECT_EQ(GetProfileString(kSection, "Interpreter Command Line 2"), "echo \"changed\"");
    EXPECT_EQ(GetProfileString(kSection, "Startup Command"), (inter / "QORINTER.INI").string());
}

TEST_F(InterpreterHostTest, AFailedStartupFileIsToldAsTheSettingSays)
{
    struct Case {
        int32_t setting;
        size_t boxes;
        size_t dialogs;
    };
    // The setting chooses how a missing file is told: 0 says nothing, 1 shows one warning box, 2
    // opens the path dialog once.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Stored anew in each round, since a stop saves the paths in use and the last case
        // replaces them with confirmed ones.
        WriteProfileString(kSection, "Startup Command", (folder.Path() / "missing.ini").string());
        manager->SetSetting(Setting::ShowInterStartupWhenNone, c.setting);
        // The records of the previous round are dropped, so that the sizes and the entries at
        // index 0 belong to this start.
        ui.ClearBoxes();
        appUi->pathDialogs.clear();
        appUi->newPaths = {"/new/start.ini", "/new/help", "/new/images"};
        manager->StartInterpreter();
        ASSERT_EQ(ui.Boxes().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(ui.Boxes()[0].text, AppString(1001));
            EXPECT_EQ(ui.Boxes()[0].icon, quillon::BoxIcon::Warning);
        }
        ASSERT_EQ(appUi->pathDialogs.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_TRUE(appUi->pathDialogs[0]) << "the start-up form";
            // The form first shows the path that failed; the confirmed paths then take its place.
            EXPECT_EQ(appUi->shownPaths.startupFile, (folder.Path() / "missing.ini").string());
            EXPECT_EQ(host->GetPaths().startupFile, "/new/start.ini");
            EXPECT_TRUE(HelpFolderBecomes("/new/help/")) << "sent when the thread was resumed";
        }
        manager->StopInterpreter();
    }
}

TEST_F(InterpreterHostTest, TheSetupDialogsStoreWhatIsConfirmed)
{
    manager->StartInterpreter();
    appUi->newLines = {"echo \"0\"", "echo \"1\"", "echo \"2\""};
    // The new lines are already set, but a cancelled dialog leaves the array untouched, so the
    // default line has to remain.
    appUi->answerOk = false;
    host->ShowButtonSetup();
    EXPECT_EQ(host->GetCommandLine(0), "QbufClear ActIm 128");
    appUi->answerOk = true;
    host->ShowButtonSetup();
    // The fake records the lines as it receives them, so the second dialog still shows the default
    // that the cancelled one did not change.
    EXPECT_EQ(appUi->shownLines[1], "QbufClear ActCh 50");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(host->GetCommandLine(n), appUi->newLines[n]);

    appUi->newPaths = {"/start.ini", "/help-files", "/image-files"};
    host->ShowSetup();
    EXPECT_FALSE(appUi->pathDialogs.back()) << "the plain setup form";
    EXPECT_EQ(host->GetPaths().imageFolder, "/image-files");
    EXPECT_TRUE(HelpFolderBecomes("/help-files/"));
    EXPECT_TRUE(MacroBecomes("IMAGEPATH", "\"/image-files\""));

    // Setting the paths directly must reach the running engine just as confirming the dialog does.
    host->SetPaths({"/start2.ini", "/help2", "/images2"});
    EXPECT_TRUE(MacroBecomes("IMAGEPATH", "\"/images2\""));
    EXPECT_EQ(host->GetPaths().startupFile, "/start2.ini");
}

TEST_F(InterpreterHostTest, LibraryErrorsOfInterpreterLinesGetTheInterpreterHeading)
{
    manager->StartInterpreter();
    EXPECT_FALSE(host->IsExecutingLine());
    ASSERT_TRUE(WaitFor([&] { return App().IsPromptWaiting(); }));
    // Buffer 999 was never allocated, so the library reports an error while the line runs on its
    // worker.
    host->RunCommandLine("QbufClear 999 0");
    ASSERT_TRUE(WaitFor([&] { return !host->IsRunningGuiLine(); }));
    // The error box arrives through the UI's queue. No event loop runs in this test, so the
    // condition itself processes the queue at each poll.
    ASSERT_TRUE(WaitFor([&] {
        ui.Queue().ProcessPending();
        return !ui.Boxes().empty();
    }));
    const RecordedBox box = ui.Boxes()[0];
    // rfind() with position 0 matches only at the beginning, so this checks the heading and leaves
    // the rest of the message open.
    EXPECT_EQ(box.text.rfind("Quillon - Qor interpreter ERROR!", 0), 0u) << box.text;
    EXPECT_EQ(box.buttons, quillon::BoxButtons::Ok);
    EXPECT_EQ(box.helpId, 1124u);
}

}  // namespace
}  // namespace interp_front_test
