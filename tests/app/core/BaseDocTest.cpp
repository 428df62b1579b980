/*
 * Checks how a CBaseDoc composes its title, asks before losing changes, saves under old and new
 * names, and stays tied to a system. The fixture loads one test plug-in and chooses its default
 * system, so documents made by New() have a system to live on. Answers are set in the run's UI and
 * in Prompt before the call that asks for them; the boxes and requests recorded there are checked
 * afterwards. SavingDoc supplies the file writing and can be told to fail.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "SystemTestSupport.h"
#include "app/core/BaseDoc.h"
#include "app/core/DocManager.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/RecentFileList.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"

namespace {

// Base documents whose save writes the given text (or fails).
class SavingDoc : public CBaseDoc {
public:
    using CBaseDoc::CBaseDoc;
    // A refused save returns before the stream is opened, since opening it would already empty an
    // existing file. The test of a failed save relies on this.
    bool OnSaveDocument(const std::string& path) override
    {
        if (!saves) return false;
        std::ofstream(path, std::ios::binary) << "saved";
        return CBaseDoc::OnSaveDocument(path);
    }
    bool saves = true;
};

struct BaseDocument : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        // The plug-in has to be in the folder before LoadDrivers looks for it, and the drivers
        // have to be loaded before a default system can be chosen.
        folder.AddPlugIn("OVATEST.so", {"name=TEST", "mode=1"});
        run = std::make_unique<apptest::ManagerRun>(folder.Path());
        run->manager->LoadDrivers(false);
        run->manager->ChooseDefaultSystem();
        documents.SetRecentFileList(&recent);
        documents.SetFilePrompt(&prompt);
        auto made = std::make_unique<CDynViewDocTemplate>(
            116, "\nDCF\nDCF\nDigitizer Config. File (*.dcf)\n.dcf\nQuillon.DCF\nDCF",
            [this](CDocTemplate&) { return std::make_unique<SavingDoc>(*run->manager); }, std::vector<ViewEntry>{}, 111);
        dcf = &documents.AddDocTemplate(std::move(made));
    }
    void TearDown() override
    {
        // The documents refer to the manager inside run, so they are closed before it is
        // destroyed.
        documents.CloseAllDocuments(false);
        run.reset();
        CleanState::TearDown();
    }
    // The cast holds because the factory of this template makes nothing but SavingDoc; a failed
    // creation comes through as null.
    SavingDoc* New() { return static_cast<SavingDoc*>(dcf->NewDocumentFile()); }

    struct Prompt : IFilePrompt {
        bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) override
        {
            requests.push_back(request);
            answer.fileName = chosen;
            // An empty chosen name plays the part of a cancelled dialog.
            return !chosen.empty();
        }
        std::vector<FilePromptRequest> requests;
        std::string chosen;
    };

    apptest::ProgramFolder folder;
    std::unique_ptr<apptest::ManagerRun> run;
    CImagingDocManager documents;
    CRecentFileList recent{8};
    Prompt prompt;
    CDocTemplate* dcf = nullptr;
};

TEST_F(BaseDocument, TitlesKeepTheNameTheGrabSuffixAndTheModifiedMarkApart)
{
    struct Step {
        const char* action;  // "title <text>", "suffix <text>", "modified", "saved"
        const char* title;
        const char* plain;
    };
    // The rows run in order on one document, so each starts from the state the row before it left.
    // The shown title is the name, then the suffix in parentheses, then the mark; brackets and
    // stars within the name itself must survive.
    const Step steps[] = {
        {"title cam.dcf", "cam.dcf", "cam.dcf"},
        {"modified", "cam.dcf *", "cam.dcf"},
        {"suffix Grabbing", "cam.dcf (Grabbing) *", "cam.dcf"},
        {"title other.dcf", "other.dcf (Grabbing) *", "other.dcf"},
        {"suffix ", "other.dcf *", "other.dcf"},
        {"saved", "other.dcf", "other.dcf"},
        // Names the old title parsing would have cut.
        {"title cam (old).dcf", "cam (old).dcf", "cam (old).dcf"},
        {"suffix Grab paused", "cam (old).dcf (Grab paused)", "cam (old).dcf"},
        {"title draft*", "draft* (Grab paused)", "draft*"},
        {"suffix ", "draft*", "draft*"},
        {"modified", "draft* *", "draft*"},
        {"saved", "draft*", "draft*"},
        {"title cam (", "cam (", "cam ("},
    };
    SavingDoc* document = New();
    ASSERT_TRUE(document);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const std::string action = step.action;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The offsets 6 and 7 are the prefix lengths; "suffix " alone passes an empty
        // suffix, which removes the parentheses.
        if (action.rfind("title ", 0) == 0) document->SetTitle(action.substr(6));
        if (action.rfind("suffix ", 0) == 0) document->SetTitleSuffix(action.substr(7));
        if (action == "modified") document->SetModifiedFlag(true);
        if (action == "saved") document->SetModifiedFlag(false);
        EXPECT_EQ(document->GetTitle(), step.title);
        EXPECT_EQ(document->GetPlainTitle(), step.plain);
    }
}

TEST_F(BaseDocument, TheSavePromptNamesThePathOrThePlainTitle)
{
    SavingDoc* document = New();
    EXPECT_TRUE(document->SaveModified()) << "nothing to save";
    EXPECT_TRUE(run->ui.Boxes().empty());
    document->SetModifiedFlag();
    document->SetTitleSuffix("Grabbing");
    // Cancel must stop the caller, while No lets it go on. Nothing is written in either case, so
    // the document is still modified afterwards.
    run->ui.Answer(IDCANCEL);
    EXPECT_FALSE(document->SaveModified());
    run->ui.Answer(IDNO);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_TRUE(document->IsModified());
    auto boxes = run->ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The shown title is "DCF1 (Grabbing) *" by now, yet the prompt uses the bare name.
    EXPECT_EQ(boxes[0].text, "Save changes to DCF1");
    EXPECT_EQ(boxes[0].buttons, quillon::BoxButtons::YesNoCancel);
    EXPECT_EQ(boxes[0].helpId, 61699u);

    const std::string path = (folder.Path() / "cam.dcf").string();
    document->SetPathName(path);
    // Yes writes the file through SavingDoc, and only this successful save clears the modified
    // flag.
    run->ui.Answer(IDYES);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_EQ(run->ui.Boxes().back().text, "Save changes to " + path);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(apptest::ReadText(path), "saved");
    EXPECT_TRUE(prompt.requests.empty()) << "a document with a path is saved under it";
}

TEST_F(BaseDocument, SavingAnUntitledDocumentProposesANameAndAFailedSaveRemovesNothing)
{
    SavingDoc* document = New();
    document->SetTitle("My cam#2");
    document->SetModifiedFlag();
    EXPECT_FALSE(document->DoFileSave()) << "the dialog is cancelled";
    ASSERT_EQ(prompt.requests.size(), 1u);
    // The proposal keeps "My cam#2" up to the space and adds the template's extension.
    EXPECT_EQ(prompt.requests[0].fileName, "My.dcf");
    EXPECT_EQ(prompt.requests[0].title, "Save As");
    EXPECT_FALSE(prompt.requests[0].open);
    EXPECT_TRUE(prompt.requests[0].flags & OFN_PATHMUSTEXIST);

    // The user picks a file that exists; the save fails: the file keeps what it held.
    prompt.chosen = (folder.Path() / "existing.dcf").string();
    folder.Write("existing.dcf", "the user's data");
    document->saves = false;
    // The second argument asks the document to take over the chosen name. As the save fails, the
    // path must stay empty, just as the file must keep its content.
    EXPECT_FALSE(document->DoSave({}, true));
    EXPECT_EQ(apptest::ReadText(prompt.chosen), "the user's data");
    EXPECT_TRUE(document->GetPathName().empty());

    document->saves = true;
    EXPECT_TRUE(document->DoSave({}, false)) << "a copy";
    EXPECT_EQ(prompt.requests.back().title, "Save Copy As");
    EXPECT_TRUE(document->GetPathName().empty()) << "a copy leaves the document's name";
    // The same file again, now adopted: path and title follow it. The recent list holds it once,
    // although three saves were tried on that path.
    EXPECT_TRUE(document->DoSave({}, true));
    EXPECT_EQ(document->GetPathName(), prompt.chosen);
    EXPECT_EQ(document->GetTitle(), "existing.dcf");
    EXPECT_EQ(recent.Files(), std::vector<std::string>{prompt.chosen});
}

TEST_F(BaseDocument, ADocumentLivesOnItsSystemAndPassesItCommands)
{
    CSystem* system = run->manager->GetActiveSystem();
    ASSERT_TRUE(system);
    SavingDoc* first = New();
    SavingDoc* second = New();
    // A new document takes the active system both as the one it was made on and as the one it is
    // attached to. The two can part later, as the pane text checks below show.
    EXPECT_EQ(first->GetCreationSystem(), system);
    EXPECT_EQ(first->GetAttachedSystem(), system);
    EXPECT_EQ(system->GetDcfDocuments().size(), 0u) << "base documents are on no list of their system";

    run->shell.calls.clear();
    EXPECT_TRUE(second->ExecuteCommand(ID_SYSTEM_SELECTION)) << "the system passes it to the manager";
    EXPECT_EQ(run->shell.calls, std::vector<std::string>{"selection"});
    // A command that neither the document nor those it passes it to know comes back as false.
    EXPECT_FALSE(second->ExecuteCommand(4711));
    EXPECT_FALSE(first->IsSystemUnallocated());

    EXPECT_EQ(first->GetSystemPaneText(), "On TEST Device 0");
    // An image moved to the VGA compensation system shows the virtual
    // system of the board it was made on (by default).
    CSystem* compensation = run->manager->GetVgaCompensationSystem();
    ASSERT_TRUE(compensation);
    // Only the attachment changes; the creation system is still the TEST board, which is where the
    // pane text gets its name. With the setting at 0 the text names the compensation system
    // itself.
    first->SetAttachedSystem(compensation);
    EXPECT_EQ(first->GetSystemPaneText(), "On TEST Virtual Device");
    run->manager->SetSetting(Setting::CompensatedImageOnVirtualDevice, 0);
    EXPECT_EQ(first->GetSystemPaneText(), "On " + compensation->GetLabel(true));
    first->SetAttachedSystem(nullptr);
    EXPECT_EQ(first->GetSystemPaneText(), "On ");
    // Attached again so that the close below runs on a real system; the second document, sharing
    // that system, must not lose it.
    first->SetAttachedSystem(system);

    first->OnCloseDocument();
    EXPECT_EQ(second->GetAttachedSystem(), system);
    // Only documents made from here on get the virtual system. Such a document counts as
    // unallocated and cannot switch views, unlike the first one on the board's device.
    run->manager->SetActiveSystem(run->manager->GetVgaDriver()->GetVirtualSystem());
    SavingDoc* onVirtual = New();
    EXPECT_TRUE(onVirtual->IsSystemUnallocated());
    EXPECT_FALSE(onVirtual->CanSwitchView());
}

}  // namespace
