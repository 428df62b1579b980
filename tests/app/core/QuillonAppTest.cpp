/*
 * Runs the whole application object without real windows, from InitInstance through commands and
 * Run to Shutdown. Each test builds an AppRun, sets what its UI, script or profile should do, and
 * then starts the application; settings that act during start-up must be in place before
 * InitInstance. Results are read from two logs: run.ui.calls holds the steps asked of the user
 * interface, and run.journal holds what happened to the documents. Message boxes are answered from
 * a queue, so an answer has to be queued before the command that opens its box.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppTestSupport.h"
#include "app/core/System.h"
#include "platform/LogSink.h"
#include "platform/Profile.h"

using apptest::AppRun;
using apptest::Journal;

namespace {

using Calls = std::vector<std::string>;

struct App : apptest::CleanState {};

// Compares whole entries, so a call recorded with an argument, such as "server 159", has to be
// named with it.
bool Has(const Calls& calls, const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

TEST_F(App, StartsWithItsStepsInOrder)
{
    AppRun run({});
    ASSERT_TRUE(run.app->InitInstance());
    // Comparing the complete list fixes the order of the steps and also shows that no further step
    // took place.
    EXPECT_EQ(run.ui.calls, (Calls{"font Courier 10", "automation", "splash on", "server 116", "main frame", "post 32786",
                                   "file types", "show"}));
    CSystemManager* manager = run.app->GetSystemManager();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(run.ui.interpreter);
    EXPECT_TRUE(run.ui.interpreter->started) << "the interpreter starts with the windows";
    // Nothing was allocated: the first device of the test board is chosen.
    ASSERT_TRUE(manager->GetActiveSystem());
    EXPECT_EQ(manager->GetActiveSystem()->GetLabel(true), "TEST Device 0");
    EXPECT_TRUE(manager->GetActiveSystem()->IsAllocated());
    // The templates: DCF first, with its view names.
    auto templates = run.app->GetDocManager()->GetTemplates();
    // The assertion guards the index below. A size of 1 also shows that no image template is
    // registered.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0], run.dcfTemplate);
    EXPECT_EQ(run.dcfTemplate->GetViewEntries()[0].name, "Editor");
    EXPECT_EQ(run.dcfTemplate->GetViewEntries()[1].name, "ASCII");
    // Every setting read was written back at once.
    EXPECT_EQ(GetProfileString("Settings", "MonoFont Family"), "Courier");
    // The default of 0 differs from the expected value here and in the next checks, so a missing
    // entry fails the test.
    EXPECT_EQ(GetProfileInt("Settings", "MonoFont Size", 0), 10);
    EXPECT_EQ(GetProfileInt("Settings", "Use Large Toolbar", 0), 1);
    EXPECT_EQ(GetProfileInt("Settings", "Splash Time", 0), 4000);
    EXPECT_EQ(run.app->GetOptionWord(), DEFAULT_DCF_OPTIONS);
    EXPECT_TRUE(run.app->IsMainWindowVisible());
    EXPECT_EQ(run.app->Run(), 0);
    EXPECT_TRUE(Has(run.ui.calls, "loop"));
}

TEST_F(App, TheSwitchesChangeWhatStartsUp)
{
    {
        SCOPED_TRACE("hwreg: the DCF menu with the register editor");
        // The switches in this file are written with "-" or "/" and in upper, lower or mixed case;
        // each spelling has to be recognised.
        AppRun run({"-HWREG"});
        ASSERT_TRUE(run.app->InitInstance());
        EXPECT_TRUE(Has(run.ui.calls, "server 159"));
        EXPECT_EQ(run.dcfTemplate->GetResourceId(), IDR_DCF_TEMPLATE_HWREG);
    }
    // Each run starts from a fresh profile (a run remembers its systems).
    quillon::ResetApplicationProfileForTests();
    {
        SCOPED_TRACE("started by an automation client: nothing registered, shown or asked");
        AppRun run({"/Automation"});
        ASSERT_TRUE(run.app->InitInstance());
        // The list ends at the main frame: the posted message, the file types and the showing of
        // the window are all left out.
        EXPECT_EQ(run.ui.calls, (Calls{"font Courier 10", "automation", "splash off", "server 116", "main frame"}));
        EXPECT_FALSE(run.app->IsMainWindowVisible());
    }
    quillon::ResetApplicationProfileForTests();
    {
        SCOPED_TRACE("batch: no splash, no interpreter, no window shown, no message loop");
        AppRun run({"-generate", "cam.dcf"});
        ASSERT_TRUE(run.app->InitInstance());
        // Unlike the automation start, a batch still posts its message and registers the file
        // types, but its last step hides the window.
        EXPECT_EQ(run.ui.calls, (Calls{"font Courier 10", "automation", "splash off", "server 116", "main frame",
                                       "post 32786", "file types", "hide"}));
        EXPECT_FALSE(run.ui.interpreter->started);
        EXPECT_TRUE(run.app->GetSystemManager()->GetActiveSystem()) << "the batch's DCF needs a system";
        EXPECT_EQ(run.app->Run(), BATCH_EXIT_OK);
        EXPECT_FALSE(Has(run.ui.calls, "loop"));
    }
}

TEST_F(App, WithoutTheInterpreterItsMenuGoesAlsoFromNewFrames)
{
    // Start-up reads this entry, so it has to be written before InitInstance runs.
    WriteProfileInt("Inter Options", "QOR Interpreter Usage", 0);
    AppRun run({});
    ASSERT_TRUE(run.app->InitInstance());
    EXPECT_FALSE(run.ui.interpreter->started);
    EXPECT_EQ(std::count(run.ui.calls.begin(), run.ui.calls.end(), "no interpreter menu"), 1);
    EXPECT_TRUE(run.app->ExecuteCommand(ID_NEW_DCF));
    // The count rises from 1 to 2 because the frame of the new document brings its own menu, from
    // which the interpreter entry must go as well.
    EXPECT_EQ(std::count(run.ui.calls.begin(), run.ui.calls.end(), "no interpreter menu"), 2);
    EXPECT_EQ(run.app->GetDocManager()->GetOpenDocumentCount(), 1);
}

// Each block makes one step fail and checks that nothing after it ran. The failing step is chosen
// between building the AppRun and calling InitInstance.
TEST_F(App, StartUpStopsWhenAStepFails)
{
    {
        AppRun run({});
        run.ui.automationStarts = false;
        EXPECT_FALSE(run.app->InitInstance());
        EXPECT_EQ(run.ui.calls, (Calls{"font Courier 10", "automation"}));
        ASSERT_EQ(run.ui.systemUi.Boxes().size(), 1u);
        EXPECT_EQ(run.ui.systemUi.Boxes()[0].helpId, 119u);
        // Automation starts before the system manager is made, so a failure there leaves none
        // behind.
        EXPECT_FALSE(run.app->GetSystemManager());
    }
    {
        AppRun run({});
        run.ui.mainFrameMade = false;
        EXPECT_FALSE(run.app->InitInstance());
        // With "main frame" as the last call, neither the posted message nor the showing of the
        // window was reached.
        EXPECT_EQ(run.ui.calls.back(), "main frame");
    }
    {
        AppRun run({"missing.dcf"});
        // Opening the named file comes before the window is shown, so a failed open ends the start
        // with the window never shown.
        run.script.openResult = false;
        EXPECT_FALSE(run.app->InitInstance()) << "the shell command failed";
        EXPECT_FALSE(Has(run.ui.calls, "show"));
    }
}

TEST_F(App, TheShellCommandOpensTheNamedFile)
{
    AppRun run({"-devmode", "cam.dcf"});
    ASSERT_TRUE(run.app->InitInstance());
    // Exactly one open is recorded, so the switch before it was not taken for a file name.
    EXPECT_EQ(run.journal, Journal{"open cam.dcf"});
    EXPECT_EQ(run.app->GetDocManager()->GetOpenDocumentCount(), 1);
}

TEST_F(App, TheLogSwitchWritesTheStartBanner)
{
    AppRun run({"-log"});
    // A fixed clock makes the banner predictable. In std::tm the years count from 1900 and the
    // months from 0, so month 11 is December; weekday 6 is Saturday.
    run.app->bannerClock = [] {
        std::tm time{};
        time.tm_year = 2026 - 1900;
        time.tm_mon = 11;
        time.tm_mday = 5;
        time.tm_wday = 6;
        return time;
    };
    ASSERT_TRUE(run.app->InitInstance());
    const std::string stars(72, '*');
    const std::string log = apptest::ReadText(quillon::GetLogFilePath());
    // The lengths add up to 195: 2 line breaks, 72 stars with a line break (73), 47 for the text
    // line with its line break, and 73 again. Only this start is compared, so later log lines do
    // not matter.
    EXPECT_EQ(log.substr(0, 2 + 73 + 47 + 73), "\n\n" + stars + "\nQuillon started on Saturday, December 05, 2026\n" + stars + "\n")
        << log;
}

TEST_F(App, ShutdownClosesTheDocumentsWhileTheirSystemsStillExist)
{
    AppRun run({"cam.dcf"});
    ASSERT_TRUE(run.app->InitInstance());
    // Changes the profile behind the application's back. Finding 4000 again after Shutdown proves
    // that the settings were written once more at exit.
    WriteProfileInt("Settings", "Splash Time", 1);
    run.journal.clear();
    run.app->Shutdown();
    // The entry says "on its system", so the document was closed before the manager and its
    // systems went. In the other order it would point to a system that no longer exists.
    EXPECT_EQ(run.journal, Journal{"close cam.dcf on its system"});
    EXPECT_FALSE(run.app->GetSystemManager());
    EXPECT_EQ(GetProfileInt("Settings", "Splash Time", 0), 4000) << "written back at exit";
    EXPECT_EQ(run.ui.calls.back(), "release");
    run.app->Shutdown();
    EXPECT_EQ(std::count(run.ui.calls.begin(), run.ui.calls.end(), "release"), 1) << "once";
}

TEST_F(App, TheBatchExitsWithWhatHappenedToItsDcf)
{
    struct Case {
        const char* name;
        apptest::BatchScript script;
        bool named;
        int exitCode;
        Journal journal;
        size_t boxes;
    };
    // The script holds, in order, whether the open succeeds, the validation errors, whether
    // computing succeeds and whether saving succeeds. The journal stops at the step that failed.
    // Two validation errors give three boxes, one for each error and one for the summary, and the
    // DCF is neither computed nor saved.
    const Case cases[] = {
        {"valid", {}, true, BATCH_EXIT_OK, {"open cam.dcf", "validate", "compute", "save cam.dcf"}, 0},
        {"no DCF named", {}, false, BATCH_EXIT_NOT_OPENED, {}, 1},
        {"cannot be opened", {false, {}, true, true}, true, BATCH_EXIT_NOT_OPENED, {"open cam.dcf", "close  on its system"}, 0},
        {"errors", {true, {"first error", "second error"}, true, true}, true, BATCH_EXIT_ERRORS, {"open cam.dcf", "validate"}, 3},
        {"registers fail", {true, {}, false, true}, true, BATCH_EXIT_ERRORS, {"open cam.dcf", "validate", "compute"}, 1},
        {"save fails", {true, {}, true, false}, true, BATCH_EXIT_ERRORS,
         {"open cam.dcf", "validate", "compute", "save cam.dcf"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole test, so each case has to reset the state
        // itself.
        CleanState::SetUp();
        AppRun run(c.named ? std::vector<std::string>{"-generate", "cam.dcf"} : std::vector<std::string>{"/GENERATE"});
        run.script = c.script;
        // Start-up succeeds even for a batch that fails; the outcome appears only in the exit code
        // from Run.
        ASSERT_TRUE(run.app->InitInstance());
        EXPECT_EQ(run.app->Run(), c.exitCode);
        EXPECT_EQ(run.journal, c.journal);
        const auto boxes = run.ui.systemUi.Boxes();
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.exitCode == BATCH_EXIT_ERRORS) {
            // The DCF was named by a relative path, but the boxes carry its full path as caption.
            EXPECT_EQ(boxes.front().caption, (std::filesystem::current_path() / "cam.dcf").string());
            EXPECT_EQ(boxes.back().icon, quillon::BoxIcon::Error);
        }
        if (!c.script.errors.empty()) {
            EXPECT_EQ(boxes[0].text, "first error");
            EXPECT_EQ(boxes[2].text, "2 error(s) found: the DCF is left as it was.");
        }
    }
}

TEST_F(App, CommandsGoToTheActiveSystemThenTheManagerThenTheApplication)
{
    AppRun run({});
    ASSERT_TRUE(run.app->InitInstance());
    // Drops the calls of the start-up, so the list compared below holds the three commands alone.
    run.ui.calls.clear();
    EXPECT_TRUE(run.app->ExecuteCommand(ID_SYSTEM_SELECTION));
    EXPECT_TRUE(run.app->ExecuteCommand(ID_APP_ABOUT));
    EXPECT_TRUE(run.app->ExecuteCommand(ID_TIP_OF_THE_DAY));
    EXPECT_EQ(run.ui.calls, (Calls{"system selection", "about", "tip"}));

    CCmdUI newDcf(ID_NEW_DCF);
    newDcf.DoUpdate(*run.app);
    EXPECT_TRUE(newDcf.IsEnabled());
    // The template notes which system it was asked about, which shows that the command's state
    // depends on the active system.
    EXPECT_EQ(run.dcfTemplate->askedFor, run.app->GetSystemManager()->GetActiveSystem()) << "asked for the active system";
    run.dcfTemplate->available = false;
    // The same CCmdUI was enabled a moment ago, so the update must clear that state and not just
    // leave it.
    newDcf.DoUpdate(*run.app);
    EXPECT_FALSE(newDcf.IsEnabled());
    CCmdUI newImage(ID_NEW_IMAGE);
    newImage.DoUpdate(*run.app);
    EXPECT_FALSE(newImage.IsEnabled()) << "no image template yet";
}

TEST_F(App, CloseAllAsksOnceForSeveralModifiedDocuments)
{
    struct Case {
        int modified;
        int32_t answer;           // to 32000, or to the save prompt for one document
        int left;
        size_t questions32000;
    };
    // Three documents are open in each case. With one modified, its own save prompt is enough.
    // From two on, box 32000 asks first: Yes closes all three unsaved, Cancel keeps all three, and
    // No leads to the save prompts. Cancelling a save prompt also keeps all three open, including
    // the unmodified ones.
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, IDCANCEL, 3, 0},  // the save prompt cancelled: nothing is closed
        {1, IDNO, 0, 0},
        {2, IDYES, 0, 1},     // closed without saving
        {2, IDCANCEL, 3, 1},
        {2, IDNO, 3, 1},      // the save prompts follow; the first one is cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modified) + " modified, answer " + std::to_string(c.answer));
        CleanState::SetUp();
        AppRun run({});
        ASSERT_TRUE(run.app->InitInstance());
        for (int i = 0; i < 3; ++i) {
            CDocument* document = run.dcfTemplate->NewDocumentFile();
            ASSERT_TRUE(document);
            if (i < c.modified) document->SetModifiedFlag();
        }
        if (c.answer) run.ui.systemUi.Answer(c.answer);
        // This case needs two answers in order: No to box 32000, then Cancel to the first save
        // prompt.
        if (c.modified == 2 && c.answer == IDNO) run.ui.systemUi.Answer(IDCANCEL);
        EXPECT_TRUE(run.app->ExecuteCommand(ID_CLOSE_ALL));
        EXPECT_EQ(run.app->GetDocManager()->GetOpenDocumentCount(), c.left);
        size_t asked = 0;
        // Save prompts are recorded as boxes too, so the help id picks out the question that is
        // counted.
        for (const RecordedBox& box : run.ui.systemUi.Boxes()) asked += box.helpId == 32000 ? 1 : 0;
        EXPECT_EQ(asked, c.questions32000);
    }
}

TEST_F(App, ARecentFileThatIsGoneIsRetriedThenRemoved)
{
    AppRun run({});
    ASSERT_TRUE(run.app->InitInstance());
    const std::string kept = (run.folder.Path() / "kept.dcf").string();
    const std::string gone = (run.folder.Path() / "gone.dcf").string();
    run.folder.Write("kept.dcf", "text");
    run.app->RecentFiles().Add(kept);
    // The file added last comes first in the list, so ID_FILE_MRU_FILE1 means the missing file
    // here.
    run.app->RecentFiles().Add(gone);
    // Retry looks for the file again and, as it is still gone, opens a second box. Cancel in that
    // one removes the entry, which makes two boxes in all.
    run.ui.systemUi.Answer(IDRETRY);
    run.ui.systemUi.Answer(IDCANCEL);
    EXPECT_TRUE(run.app->ExecuteCommand(ID_FILE_MRU_FILE1));
    const auto boxes = run.ui.systemUi.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("\"" + gone + "\" is no longer available"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].buttons, quillon::BoxButtons::RetryCancel);
    EXPECT_EQ(run.app->RecentFiles().Files(), std::vector<std::string>{kept});

    // The same command now opens the other file, because it moved up to the first place when the
    // missing one was removed.
    EXPECT_TRUE(run.app->ExecuteCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(run.journal.back(), "open kept.dcf");
    run.script.openResult = false;
    // The document must be closed first. While it is open, the command could find it by its path
    // and would not have to open the file.
    run.app->GetDocManager()->CloseAllDocuments(false);
    EXPECT_TRUE(run.app->ExecuteCommand(ID_FILE_MRU_FILE1));
    EXPECT_TRUE(run.app->RecentFiles().Files().empty()) << "a file that does not open leaves the list";
}

TEST_F(App, PreferencesReachTheDocumentsAndTheProfile)
{
    AppRun run({});
    ASSERT_TRUE(run.app->InitInstance());
    EXPECT_TRUE(run.app->ExecuteCommand(ID_PREFERENCES));
    EXPECT_TRUE(Has(run.ui.calls, "preferences 65535"));
    EXPECT_TRUE(run.dcfTemplate->pushed.empty()) << "cancelled";
    // A word set here stands for OK in the dialog. Without one, as above, the dialog counts as
    // cancelled and nothing is passed on.
    run.ui.preferencesWord = 0x41;
    run.app->ShowPreferences(3);
    // One change must reach three places: the template that passes it to its documents, the
    // application's own word and the profile.
    EXPECT_EQ(run.dcfTemplate->pushed, std::vector<int32_t>{0x41});
    EXPECT_EQ(run.app->GetOptionWord(), 0x41);
    EXPECT_EQ(GetProfileInt("Preferences", "DCF Options", 0), 0x41);
}

TEST_F(App, AFileDialogFindsAnOpenDocumentOrOpensTheFile)
{
    struct Prompt : IFilePrompt {
        // Plays a user who always confirms with the chosen path. The title is kept because it
        // shows which dialog was asked for.
        bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) override
        {
            titles.push_back(request.title);
            answer.fileName = chosen;
            return true;
        }
        std::string chosen;
        std::vector<std::string> titles;
    } prompt;
    AppRun run({});
    run.ui.prompt = &prompt;
    ASSERT_TRUE(run.app->InitInstance());
    prompt.chosen = (run.folder.Path() / "cam.dcf").string();
    std::string path;
    EXPECT_EQ(run.app->PromptForFile(1404, path, false), nullptr) << "not open, not to be opened";
    CDocument* opened = run.app->PromptForFile(1404, path, true);
    ASSERT_TRUE(opened);
    EXPECT_EQ(path, prompt.chosen);
    // A different dialog number gives a different title but names the same path, so the open
    // document comes back and no second one is made. The count of 1 at the end confirms it.
    EXPECT_EQ(run.app->PromptForFile(1423, path, true), opened) << "the open document of that path";
    EXPECT_EQ(run.app->PromptForFile(1407, path, true), nullptr) << "a save dialog opens nothing";
    // One title for each call, in order: 1404 twice, then 1423, then 1407.
    EXPECT_EQ(prompt.titles, (std::vector<std::string>{"Open Digitizer Configuration file",
                                                       "Open Digitizer Configuration file",
                                                       "New Digitizer Configuration Format",
                                                       "Save Digitizer Configuration in file"}));
    EXPECT_EQ(run.app->GetDocManager()->GetOpenDocumentCount(), 1);
}

}  // namespace
