/*
 * Drives the document framework from its manager down to its views and checks the order of events.
 * A fixture registers two templates in one manager; the documents, views and frames made for them
 * append to a shared journal, which tests clear before the step of interest and compare with an
 * exact list. A shared script makes documents refuse to open, to be made or to be closed, and has
 * to be set before the document is created. Templates have no frames until a test asks for them.
 */
#include <gtest/gtest.h>

#include "AppCoreTestSupport.h"
#include "DocumentTestSupport.h"
#include "app/core/DocManager.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/RecentFileList.h"
#include "platform/Profile.h"

using apptest::DocumentScript;
using apptest::Journal;
using apptest::MakeTestTemplate;

namespace {

// Newline-separated fields, the first left empty. The type name supplies titles such as DCF1; the
// filter name and its pattern supply the file dialog's entry and the matching of file names.
constexpr const char* kDcfStrings =
    "\nDCF\nDCF\nDigitizer Config. File (*.dcf)\n.dcf\nQuillon.DCF\nKorvane Quillon DCF Document";
// The pattern list mixes ".qim" without a star and "*.tif" with one. Both forms have to match, and
// BuildRequest turns the first into "*.qim".
constexpr const char* kImageStrings =
    "\nImage\nImage\nImage Files (*.qim;*.tif;*.raw;*.bmp;*.jpg)\n.qim;*.tif;*.raw;*.bmp;*.jpg\nQuillon.Image\n"
    "Korvane Quillon Image Document";

struct Framework : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        // Registration order matters: the first template takes a file that no filter fits, and
        // SaveAllModified asks the DCF documents before the images.
        dcf = &manager.AddDocTemplate(MakeTestTemplate(journal, script, kDcfStrings));
        image = &manager.AddDocTemplate(MakeTestTemplate(journal, script, kImageStrings));
    }
    // Without a factory a template makes documents that have no frame or view, so a test calls
    // this before it creates documents whose views matter.
    void WithFrames()
    {
        dcf->SetFrameFactory(&frames);
        image->SetFrameFactory(&frames);
    }
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    apptest::TempDir dir;
    // Documents, views and frames keep references to the journal, and a view writes to it while
    // being destroyed. Members are destroyed in reverse order, so the journal is declared ahead of
    // the frames and the manager.
    Journal journal;
    DocumentScript script;
    apptest::TestFrames frames{journal};
    CImagingDocManager manager;
    // Plain handles to the two templates; SetUp handed their ownership to the manager.
    CDocTemplate* dcf = nullptr;
    CDocTemplate* image = nullptr;
};

TEST_F(Framework, TemplatesMatchFileNamesByTheirFilters)
{
    struct Case {
        const char* path;
        Confidence dcfMatch;
        Confidence imageMatch;
    };
    const Case cases[] = {
        {"/data/cam.dcf", yesAttemptNative, yesAttemptForeign},
        {"/data/CAM.DCF", yesAttemptNative, yesAttemptForeign},
        {"/data/x.TIF", yesAttemptForeign, yesAttemptNative},  // not the filter's first extension
        {"/data/x.qim", yesAttemptForeign, yesAttemptNative},
        {"/data/x.jpeg", yesAttemptForeign, yesAttemptForeign},
        {"/data/noextension", yesAttemptForeign, yesAttemptForeign},
        {"/data.dcf/noextension", yesAttemptForeign, yesAttemptForeign},  // a folder's dot is no extension
        {"/data/cam.dcf.bak", yesAttemptForeign, yesAttemptForeign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as a bogus non-null pointer, so finding null afterwards proves that MatchDocType
        // clears it when no open document matches.
        CDocument* match = reinterpret_cast<CDocument*>(1);
        EXPECT_EQ(dcf->MatchDocType(c.path, match), c.dcfMatch);
        EXPECT_EQ(match, nullptr);
        EXPECT_EQ(image->MatchDocType(c.path, match), c.imageMatch);
    }
    // With empty filter fields there is no extension to compare, so even a .dcf file is just a
    // foreign match.
    CDocTemplate plain(1, "\nPlain\nPlain\n\n\n", nullptr);
    CDocument* match = nullptr;
    EXPECT_EQ(plain.MatchDocType("/data/cam.dcf", match), yesAttemptForeign);
}

TEST_F(Framework, OpeningAFileTakesTheTemplateItFitsAndAnOpenFileIsActivated)
{
    WithFrames();
    // No file was written under this path, so success here does not depend on any content.
    CDocument* picture = manager.OpenDocumentFile(Path("x.tif"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetDocTemplate(), image);
    EXPECT_EQ(picture->GetPathName(), Path("x.tif"));
    EXPECT_EQ(picture->GetTitle(), "x.tif");
    // The frame and its view are made before the document opens the path, and the view gets its
    // first update after the open, when the document is ready to show.
    EXPECT_EQ(journal, (Journal{"frame", "open " + Path("x.tif"), "initial update visible", "update first 0"}));

    journal.clear();
    // The same file by another spelling of its path.
    EXPECT_EQ(manager.OpenDocumentFile((dir.Path() / "." / "x.tif").string()), picture);
    EXPECT_EQ(journal, Journal{"activate x.tif"});
    EXPECT_EQ(manager.GetOpenDocumentCount(), 1);

    CDocument* foreign = manager.OpenDocumentFile(Path("notes.txt"));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->GetDocTemplate(), dcf) << "the first template takes what no template fits";
}

TEST_F(Framework, ADocumentThatFailsToOpenOrToBeMadeCloses)
{
    // The round without frames comes first, because WithFrames stays in effect for the rest of the
    // test.
    for (bool withFrames : {false, true}) {
        SCOPED_TRACE(withFrames ? "with frames" : "without frames");
        if (withFrames) WithFrames();
        journal.clear();
        script.openResult = false;
        EXPECT_EQ(dcf->OpenDocumentFile(Path("bad.dcf")), nullptr);
        script.openResult = true;
        script.newResult = false;
        EXPECT_EQ(dcf->NewDocumentFile(), nullptr);
        script.newResult = true;
        EXPECT_EQ(manager.GetOpenDocumentCount(), 0);
        EXPECT_TRUE(frames.frames.empty());
        // With frames, destroying the frame takes its last view, and losing that view closes the
        // document, so "close" comes last. Without them the document is closed directly. A failed
        // open leaves the title empty, hence "close " with nothing after it, whereas a new
        // document has its title before it fails.
        const Journal expected = withFrames
                                     ? Journal{"frame", "open " + Path("bad.dcf"), "frame gone", "view gone first",
                                               "close ", "frame", "new DCF1", "frame gone", "view gone first",
                                               "close DCF1"}
                                     : Journal{"open " + Path("bad.dcf"), "close ", "new DCF1", "close DCF1"};
        EXPECT_EQ(journal, expected);
    }
    // A frame that cannot be made leaves no document.
    frames.fail = true;
    journal.clear();
    EXPECT_EQ(dcf->NewDocumentFile(), nullptr);
    // The lack of "new" and "close" entries shows that the document was dropped before
    // OnNewDocument was reached.
    EXPECT_EQ(journal, Journal{"frame"});
    EXPECT_EQ(manager.GetOpenDocumentCount(), 0);
}

TEST_F(Framework, NewDocumentsAreNumberedByTheirTypeName)
{
    EXPECT_EQ(dcf->NewDocumentFile()->GetTitle(), "DCF1");
    // A failed attempt must not use up a number: the next title is DCF2, not DCF3.
    script.newResult = false;
    EXPECT_EQ(dcf->NewDocumentFile(), nullptr);
    script.newResult = true;
    EXPECT_EQ(dcf->NewDocumentFile()->GetTitle(), "DCF2");
    EXPECT_EQ(image->NewDocumentFile()->GetTitle(), "Image1");
    // An empty string gives no type name to number, so the title falls back to a fixed word.
    CDocTemplate unnamed(1, "", [this](CDocTemplate&) { return std::make_unique<apptest::TestDocument>(journal, script); });
    EXPECT_EQ(unnamed.NewDocumentFile()->GetTitle(), "Untitled");
}

TEST_F(Framework, ClosingTheLastViewClosesTheDocument)
{
    WithFrames();
    CDocument* document = dcf->NewDocumentFile();
    ASSERT_TRUE(document);
    apptest::TestFrame* frame = frames.frames.back().get();
    CView* second = frame->AddView("second");
    journal.clear();

    // The sender is left out of the update, and the hint 7 reaches the other view unchanged.
    document->UpdateAllViews(second, 7);
    EXPECT_EQ(journal, Journal{"update first 7"});

    journal.clear();
    // Both views sit in this one frame, so closing it would leave the document without a view. The
    // call just asks: the document is still open afterwards.
    EXPECT_TRUE(document->CanCloseFrame(*frame) == true);
    EXPECT_EQ(journal, Journal{"prompt DCF1"}) << "the only frame of the document asks";
    journal.clear();
    // One view is still attached, so the document stays open; clearing the list then removes the
    // last one and closes it.
    frame->views.erase(frame->views.begin());
    EXPECT_EQ(manager.GetOpenDocumentCount(), 1);
    frame->views.clear();
    EXPECT_EQ(journal, (Journal{"view gone first", "view gone second", "close DCF1"}));
    EXPECT_EQ(manager.GetOpenDocumentCount(), 0);
}

TEST_F(Framework, CloseAllClosesEveryDocumentAndAtSessionEndTellsTheViewsFirst)
{
    WithFrames();
    dcf->NewDocumentFile();
    image->NewDocumentFile();
    journal.clear();
    // The view is told and detached before its document closes. It is not destroyed, so no "view
    // gone" entry appears.
    dcf->CloseAllDocuments(true);
    EXPECT_EQ(journal, (Journal{"end session first", "close DCF1"}));
    EXPECT_EQ(frames.frames.size(), 2u) << "a disconnected view keeps its frame until the session ends";

    journal.clear();
    // Only the image document is still open. "close" precedes "frame gone" because TestDocument
    // writes its entry before the base class takes the frame down. The frame that remains is the
    // one left by the session-end step.
    manager.CloseAllDocuments(false);
    EXPECT_EQ(journal, (Journal{"close Image1", "frame gone", "view gone first"}));
    EXPECT_EQ(manager.GetOpenDocumentCount(), 0);
    EXPECT_EQ(frames.frames.size(), 1u);
}

TEST_F(Framework, SaveAllAsksEachModifiedDocumentUntilOneIsCancelled)
{
    CDocument* first = dcf->NewDocumentFile();
    CDocument* clean = dcf->NewDocumentFile();
    CDocument* picture = image->NewDocumentFile();
    first->SetModifiedFlag();
    picture->SetModifiedFlag();
    journal.clear();
    EXPECT_TRUE(manager.SaveAllModified());
    // Asking goes template by template, so the DCF documents come before the image, and the
    // unmodified DCF2 is skipped.
    EXPECT_EQ(journal, (Journal{"prompt DCF1", "prompt Image1"}));
    EXPECT_FALSE(clean->IsModified());

    // Documents copy the script when they are made, so DCF3 refuses while the earlier ones still
    // agree. DCF1 is asked again because TestDocument::SaveModified leaves the modified flag set.
    script.saveModifiedResult = false;
    CDocument* refusing = dcf->NewDocumentFile();
    refusing->SetModifiedFlag();
    journal.clear();
    EXPECT_FALSE(manager.SaveAllModified());
    EXPECT_EQ(journal, (Journal{"prompt DCF1", "prompt DCF3"})) << "stops at the first cancel: Image1 is not asked";
}

TEST_F(Framework, TheFileCommandsSaveAndCloseTheDocument)
{
    CDocument* document = dcf->NewDocumentFile();
    journal.clear();
    EXPECT_TRUE(document->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(journal, Journal{"save "}) << "Save As asks for a name";
    journal.clear();
    EXPECT_TRUE(document->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(journal, (Journal{"prompt DCF1", "close DCF1"}));
    EXPECT_EQ(manager.GetOpenDocumentCount(), 0);

    script.saveModifiedResult = false;
    CDocument* refusing = dcf->NewDocumentFile();
    journal.clear();
    // The result tells whether the command was handled, not whether the document closed, so it is
    // true even after a refusal.
    EXPECT_TRUE(refusing->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(journal, Journal{"prompt DCF2"}) << "a cancelled prompt keeps the document";
    EXPECT_EQ(manager.GetOpenDocumentCount(), 1);
}

TEST_F(Framework, OpenedFilesJoinTheRecentFileList)
{
    // Room for three: the fourth file pushes out a.dcf, the oldest, and the newest stands first.
    CRecentFileList recent(3);
    manager.SetRecentFileList(&recent);
    for (const char* name : {"a.dcf", "b.dcf", "c.dcf", "d.dcf"}) manager.OpenDocumentFile(Path(name));
    EXPECT_EQ(recent.Files(), (std::vector<std::string>{Path("d.dcf"), Path("c.dcf"), Path("b.dcf")}));
    // The path normalizes to c.dcf, which is already listed, so that entry moves to the front
    // instead of appearing twice.
    recent.Add((dir.Path() / "x" / ".." / "c.dcf").string());
    EXPECT_EQ(recent.Files(), (std::vector<std::string>{Path("c.dcf"), Path("d.dcf"), Path("b.dcf")}));

    recent.WriteList();
    // This second list can learn the files only from the stored profile, so equal contents prove
    // the round trip.
    CRecentFileList again(3);
    again.ReadList();
    EXPECT_EQ(again.Files(), recent.Files());
    // Removing c.dcf leaves d.dcf and b.dcf. Index 5 is out of range and has no effect.
    again.Remove(0);
    again.Remove(5);
    again.WriteList();
    EXPECT_EQ(GetProfileString("Recent File List", "File1"), Path("d.dcf"));
    // Two files remain, so WriteList also has to clear the third entry written earlier; the
    // default "gone" then comes back.
    EXPECT_EQ(GetProfileString("Recent File List", "File3", "gone"), "gone");
}

TEST_F(Framework, FileDialogsListTheTemplatesFiltersAndRememberTheLastOpenFilter)
{
    // A null template asks for the filters of all templates in registration order plus the
    // catch-all: 2 + 1 = 3.
    FilePromptRequest any = manager.BuildRequest(AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST, true, nullptr);
    EXPECT_EQ(any.title, "Open");
    // The caller passed just the last flag; BuildRequest adds the other two.
    EXPECT_EQ(any.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST);
    ASSERT_EQ(any.filters.size(), 3u);
    EXPECT_EQ(any.filters[0].name, "Digitizer Config. File (*.dcf)");
    EXPECT_EQ(any.filters[0].patterns, std::vector<std::string>{"*.dcf"});
    EXPECT_EQ(any.filters[1].patterns, (std::vector<std::string>{"*.qim", "*.tif", "*.raw", "*.bmp", "*.jpg"}));
    EXPECT_EQ(any.filters[2].name, "All Files (*.*)");
    EXPECT_EQ(any.filters[2].patterns, std::vector<std::string>{"*"});
    EXPECT_EQ(any.defaultExtension, "dcf");
    EXPECT_EQ(any.selectedFilter, 0);

    FilePromptRequest images = manager.BuildRequest(AFX_IDS_SAVEFILE, 0, false, image);
    ASSERT_EQ(images.filters.size(), 2u);
    // Taken from the first pattern of the template's list, without its dot.
    EXPECT_EQ(images.defaultExtension, "qim");
    EXPECT_EQ(images.title, "Save As");

    // Plays the dialog: it notes the filter it was opened with and answers with filter 1. The
    // start value -1 cannot be mistaken for a filter index.
    struct Prompt : IFilePrompt {
        bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) override
        {
            selected = request.selectedFilter;
            answer = {"/data/chosen.tif", 1};
            return true;
        }
        int selected = -1;
    } prompt;
    std::string name;
    EXPECT_FALSE(manager.DoPromptFileName(name, AFX_IDS_OPENFILE, 0, true, nullptr)) << "no dialog: nothing chosen";
    manager.SetFilePrompt(&prompt);
    EXPECT_TRUE(manager.DoPromptFileName(name, AFX_IDS_OPENFILE, 0, true, nullptr));
    EXPECT_EQ(name, "/data/chosen.tif");
    EXPECT_TRUE(manager.DoPromptFileName(name, AFX_IDS_OPENFILE, 0, true, nullptr));
    EXPECT_EQ(prompt.selected, 1) << "the filter chosen last";
    EXPECT_TRUE(manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, false, dcf));
    EXPECT_EQ(prompt.selected, 0) << "save dialogs keep the template's filter";
}

TEST_F(Framework, AFrameSwitchesAmongItsTemplatesViewsInPlace)
{
    // A view entry holds a view kind, a name and a command id. The frame factory starts with a
    // view of kind "first", so the document opens on the entry of command 32771.
    CDynViewDocTemplate views(117, kImageStrings,
                              [this](CDocTemplate&) { return std::make_unique<apptest::TestDocument>(journal, script); },
                              {{"first", "Bitmap", 32771}, {"pixels", {}, 32772}}, 110);
    views.SetFrameFactory(&frames);
    CDocument* document = views.NewDocumentFile();
    ASSERT_TRUE(document);
    apptest::TestFrame& frame = *frames.frames.back();
    journal.clear();

    CCmdUI asImage(32771), asPixels(32772), asText(32773);
    for (CCmdUI* ui : {&asImage, &asPixels, &asText}) ui->DoUpdate(*document);
    EXPECT_EQ(asImage.GetCheck(), 1);
    EXPECT_EQ(asPixels.GetCheck(), 0);
    EXPECT_FALSE(asImage.IsEnabled()) << "a document that is no program document cannot switch";
    EXPECT_FALSE(asText.IsEnabled()) << "no view of that command";

    // The test frame drops its old view before it adds the new one, so for a moment the document
    // has no view. Losing the last view normally closes a document, so the switch has to hold that
    // off.
    EXPECT_TRUE(document->ExecuteCommand(32772));
    ASSERT_EQ(frame.views.size(), 1u);
    EXPECT_STREQ(frame.GetActiveView()->GetViewKind(), "pixels");
    EXPECT_EQ(views.GetDocuments().size(), 1u) << "the document outlived its only view";
    EXPECT_EQ(journal, (Journal{"view gone first", "initial update visible", "update pixels 0"}));
    asPixels.DoUpdate(*document);
    EXPECT_EQ(asPixels.GetCheck(), 1);

    journal.clear();
    views.SwitchView(frame, 32772, true);
    EXPECT_FALSE(document->ExecuteCommand(32773));
    EXPECT_TRUE(journal.empty()) << "the same view, or a command without view, changes nothing";
    // The entry is looked up by the active view, now "pixels", whose name was given as empty.
    EXPECT_EQ(views.FindViewEntry(*frame.GetActiveView())->commandId, 32772u);
    EXPECT_EQ(views.FindViewEntry(*frame.GetActiveView())->name, "");
}

TEST_F(Framework, TheNewPagesResultIsTakenOnceByTheNewDocument)
{
    struct Page : INewDocumentPage {
        bool GetNewDocumentResult(NewDocumentChoice& choice) override
        {
            choice.dcfName = "Q_CCIR";
            return true;
        }
    };
    CDynViewDocTemplate dcfViews(116, kDcfStrings, [this](CDocTemplate&) {
        return std::make_unique<apptest::TestDocument>(journal, script);
    }, {}, 111);
    NewDocumentChoice choice;
    EXPECT_FALSE(dcfViews.GetNewDocumentChoice(choice)) << "no page yet";
    // Counts the factory's runs, since two calls to GetNewPage must share one page.
    int made = 0;
    dcfViews.SetNewPageFactory([&made](CDynViewDocTemplate&) {
        ++made;
        return std::make_unique<Page>();
    });
    INewDocumentPage* page = dcfViews.GetNewPage();
    EXPECT_EQ(dcfViews.GetNewPage(), page);
    EXPECT_EQ(made, 1) << "made once";
    // Having a page is not enough: its result counts from OnNewPageOk on, which makes a document
    // at once. That document uses the result up, so the query after it fails again.
    EXPECT_FALSE(dcfViews.GetNewDocumentChoice(choice)) << "its OK was not pressed";
    EXPECT_TRUE(dcfViews.OnNewPageOk());
    EXPECT_FALSE(dcfViews.GetNewDocumentChoice(choice)) << "the new document took it";

    // Documents found by path or by title.
    CDocument* named = dcfViews.OpenDocumentFile("/data/cam.dcf");
    ASSERT_TRUE(named);
    EXPECT_EQ(dcfViews.FindDocumentByPath("/data/cam.dcf", false, true), named);
    EXPECT_EQ(dcfViews.FindDocumentByPath("/data/CAM.dcf", false, true), nullptr) << "compared exactly";
    // The open document came from a path ending in this name, so null shows that the title lookup
    // passes it over.
    EXPECT_EQ(dcfViews.FindDocumentByPath("cam.dcf", false, false), nullptr) << "titles of program documents only";
}

}  // namespace
