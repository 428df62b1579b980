/*
 * Drives a DCF document through creating, opening, validating, computing, saving, reporting and
 * closing, on a test board that takes DCFs as files (mode 1), from memory (mode 2) or not at all
 * (mode 0). Each test builds a DcfRun for one mode and gets a document through the template. It
 * then reads the outcome from what the run recorded: message boxes, the window journal, digitizer
 * calls, the log or the files in its folder. Boxes pile up until ClearBoxes, and an answer has to
 * be queued before the call that asks the question.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DcfDocTestSupport.h"
#include "tests/data/DcfSession.h"
#include "app/core/System.h"
#include "engine/ErrorPacketList.h"
#include "engine/HwRegister.h"
#include "engine/Member.h"
#include "platform/LogSink.h"

using dcftest::DcfRun;
using dcftest::Journal;

namespace {

struct DcfDocument : apptest::CleanState {};

// Compares whole entries, not parts of them: "QdigAlloc" is found only when a recorded line is
// exactly that. A call recorded with arguments must be given in full.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Needs a document with an engine. On a board of mode 0 GetHandler() is null and this would
// dereference it.
uint32_t Member(const CDcfDoc& document, int member) { return document.GetHandler()->data.members[member].value; }

TEST_F(DcfDocument, ANewDocumentOfAStandardFormatHasItsRegistersComputed)
{
    // Set before the document is made, because the last check looks for a line logged while it is
    // being created.
    quillon::SetLogSwitches({true, false, false});
    DcfRun run(1);
    CDcfDoc* document = run.New();
    ASSERT_TRUE(document) << ::testing::PrintToString(run.BoxTexts());
    EXPECT_EQ(document->GetTitle(), "DCF1");
    EXPECT_EQ(document->GetDigFormatName(), "Q_RS170");
    EXPECT_EQ(document->GetDCFMode(), DCF_MODE_FILE);
    EXPECT_EQ(document->GetAttachedSystem(), run.System());
    EXPECT_EQ(run.System()->GetFirstDcfDoc(), document);
    EXPECT_EQ(Member(*document, Mbr::GEN_MATCH_HW), 1u) << "registers computed";
    EXPECT_EQ(document->GetDcfState(), DCF_STATE_VALID);
    // The correction report is made only after the base document's step.
    EXPECT_EQ(run.documentUi.journal, (Journal{"error report of DCF1", "correction report made",
                                               "correction report of DCF1"}));
    EXPECT_NE(apptest::ReadText(quillon::GetLogFilePath()).find("Creating DCF: Q_RS170\n"), std::string::npos);
}

TEST_F(DcfDocument, ANewDocumentFromATemplateDcfIsReadAndValidated)
{
    // Stands in for the dialog page: it hands back whatever name holds at the moment, so one page
    // serves both the good and the broken template below.
    struct Page : INewDocumentPage {
        bool GetNewDocumentResult(NewDocumentChoice& choice) override
        {
            choice.dcfName = name;
            return true;
        }
        std::string name;
    };
    DcfRun run(2);
    // The document factory reads optionWord each time it makes a document, so a change after the
    // run is built still counts. The plain 20 leaves out DCF_OPT_NO_CONTINUOUS_VALIDATION, which
    // the run adds by default.
    run.optionWord = 20;  // read DCFs are validated
    auto* page = new Page;
    // The raw pointer stays here for the test, while the factory wraps it in a unique_ptr. It may
    // therefore run only once: a second call would give the same page a second owner.
    run.dcfTemplate->SetNewPageFactory([page](CDynViewDocTemplate&) { return std::unique_ptr<INewDocumentPage>(page); });
    // Makes the template run the factory and take over the page; until then nothing owns it.
    ASSERT_EQ(run.dcfTemplate->GetNewPage(), page);
    page->name = run.WriteDcf("template.dcf");
    CDcfDoc* document = dynamic_cast<CDcfDoc*>(run.dcfTemplate->OnNewPageOk());
    ASSERT_TRUE(document) << ::testing::PrintToString(run.BoxTexts());
    EXPECT_EQ(document->GetDigFormatName(), page->name);
    EXPECT_EQ(document->GetHandler()->data.cameraName, "Fixture camera");
    EXPECT_TRUE(document->GetPathName().empty()) << "a new document has no file";
    EXPECT_EQ(run.documentUi.journal.at(0), "correction report made") << "made before the read DCF is validated";

    // A template that cannot be read: message 2644 and no document.
    page->name = run.WriteDcf("broken.dcf", [](std::string& text) { text.resize(text.find("[REG_DIGIT]")); });
    EXPECT_EQ(run.dcfTemplate->OnNewPageOk(), nullptr);
    const auto boxes = run.ui.Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().helpId, 2644u);
    EXPECT_NE(boxes.back().text.find("broken.dcf"), std::string::npos) << boxes.back().text;
    // The one open document is that of the first, good template; the failed one must not stay in
    // the list.
    EXPECT_EQ(run.documents.GetOpenDocumentCount(), 1);
}

TEST_F(DcfDocument, OpenAcceptsDcfFileNamesOnlyOnASystemThatTakesDcfs)
{
  {
    // The inner block ends this run, with its documents and drivers, before the second run is
    // built and sets the program file override for its own folder.
    DcfRun run(1);
    struct Case {
        const char* name;
        bool opens;
        uint32_t box;
    };
    const Case cases[] = {
        {"cam.dcf", true, 0},
        {"CAM.DCF", true, 0},
        {"cam.dcf.bak", true, 0},  // ".dcf" anywhere in the name
        {"cam.txt", false, 2651},
        {"dcf", false, 2651},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of the case before would otherwise be taken for this one's, as front() reads the
        // oldest.
        run.ui.ClearBoxes();
        CDcfDoc* document = run.Open(run.WriteDcf(c.name));
        EXPECT_EQ(document != nullptr, c.opens);
        const auto boxes = run.ui.Boxes();
        // No box at all counts as 0, so a single comparison checks both that a good name stays
        // silent and that a bad one gives message 2651.
        EXPECT_EQ(boxes.empty() ? 0u : boxes.front().helpId, c.box);
        if (!document) continue;
        EXPECT_EQ(document->GetPathName(), run.Path(c.name));
        EXPECT_EQ(document->GetTitle(), c.name);
    }
    // A file in a folder whose name has ".dcf" is no DCF by that.
    std::filesystem::create_directories(run.folder.Path() / "x.dcf");
    run.folder.Write("x.dcf/notes.txt", "text");
    EXPECT_EQ(run.Open(run.Path("x.dcf/notes.txt")), nullptr);
  }
    DcfRun noDcf(0);
    noDcf.ui.ClearBoxes();
    EXPECT_EQ(noDcf.Open(noDcf.WriteDcf("cam.dcf")), nullptr);
    ASSERT_EQ(noDcf.ui.Boxes().size(), 1u);
    EXPECT_EQ(noDcf.ui.Boxes()[0].text,
              "The selected system does not support loading DCF files.\nPlease select a different system.");
}

TEST_F(DcfDocument, WithoutAUsableEngineNoDcfOpensAndTheMessageSaysWhy)
{
    {
        // The board names an infofile that is not among the two copied into the folder, so no
        // engine can be built from it.
        DcfRun run(1, "missing.inf");
        run.ui.ClearBoxes();
        EXPECT_EQ(run.Open(run.WriteDcf("cam.dcf")), nullptr);
        ASSERT_EQ(run.ui.Boxes().size(), 1u);
        EXPECT_NE(run.ui.Boxes()[0].text.find("info-file"), std::string::npos) << run.ui.Boxes()[0].text;
        EXPECT_EQ(run.New(), nullptr);
        EXPECT_EQ(run.documents.GetOpenDocumentCount(), 0);
    }
    {
        DcfRun run(2);
        // This ends the thread that builds the engines. Open must then give up with a message; if
        // it waited for an engine, the test would hang.
        run.manager->StopInfofileThread();
        run.ui.ClearBoxes();
        EXPECT_EQ(run.Open(run.WriteDcf("cam.dcf")), nullptr) << "no engine can be had: no wait";
        ASSERT_EQ(run.ui.Boxes().size(), 1u);
        EXPECT_EQ(run.ui.Boxes()[0].helpId, 35120u);
        EXPECT_NE(run.ui.Boxes()[0].text.find("TEST Device 0"), std::string::npos) << run.ui.Boxes()[0].text;
    }
}

TEST_F(DcfDocument, AFileDcfIsWrittenToTheTemporaryFileAndAMemoryDcfGivenAsText)
{
    std::string text;
  {
    DcfRun files(1);
    CDcfDoc* document = files.Open(files.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->GetDigitizerDCF(text));
    // For a board that takes files the returned text is a path, not the DCF itself. The content is
    // compared below with what the engine writes on its own.
    EXPECT_EQ(std::filesystem::path(text).filename(), "DCF.$$$");
    EXPECT_EQ(text, files.manager->GetTemporaryDcfPath().string());
    std::ostringstream written;
    document->GetHandler()->WriteDcf(written);
    EXPECT_EQ(apptest::ReadText(text), written.str());
    EXPECT_TRUE(document->GetHandler()->pushRegisters);
    int32_t flag = 0;
    document->GetDigAllocFlag(flag);
    EXPECT_EQ(flag, Q_DEFAULT);
  }
    DcfRun memory(2);
    CDcfDoc* memoryDocument = memory.Open(memory.WriteDcf("cam.dcf"));
    ASSERT_TRUE(memoryDocument);
    ASSERT_TRUE(memoryDocument->GetDigitizerDCF(text));
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the register section rather than merely containing it.
    EXPECT_EQ(text.rfind("[REG_DIGIT]\n", 0), 0u) << text;
    int32_t flag = 0;
    memoryDocument->GetDigAllocFlag(flag);
    EXPECT_EQ(flag, 16);

    // Registers that cannot be valid give no DCF.
    memoryDocument->GetHandler()->registersValid = false;
    memoryDocument->GetHandler()->data.members[Mbr::GEN_MATCH_HW].Assign(1);
    EXPECT_FALSE(memoryDocument->GetDigitizerDCF(text));
    // The string still held the DCF of the successful call above, so this shows that a failure
    // clears it and no caller can go on with old text.
    EXPECT_TRUE(text.empty());
}

TEST_F(DcfDocument, ComputedRegistersReachTheDigitizerOnlyOnceItHoldsTheDocumentsDcf)
{
    // Both modes go through the same steps and differ only at the end: a file board has to free
    // and allocate its digitizer again, while a memory board gets the new format in place.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "DCF files" : "memory DCFs");
        DcfRun run(mode);
        CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
        ASSERT_TRUE(document);
        apptest::DigitizerRecorder recorder;
        EXPECT_TRUE(document->ComputeRegisters(false, false));
        EXPECT_TRUE(recorder.Take().empty()) << "the digitizer does not hold this DCF";
        // Applying is refused for the same reason: the system has not allocated the digitizer with
        // this document yet.
        EXPECT_FALSE(document->ApplyDCF());

        ASSERT_NE(run.System()->AllocDigitizer(document), 0);
        // Throws away the calls made by the allocation itself. Without this the QdigAlloc checks
        // below could be met, or broken, by the allocation and not by the recomputation.
        recorder.Take();
        // Registers that change: the new DCF reaches the digitizer.
        CGenParamHandler& engine = *document->GetHandler();
        // Changes a parameter by 3 from whatever the fixture holds, so the computed registers
        // really differ and there is something to send.
        engine.data.members[Mbr::VDL_HUE].Assign(engine.data.members[Mbr::VDL_HUE].value + 3);
        EXPECT_TRUE(document->ComputeRegisters(false, false));
        const std::vector<std::string> calls = recorder.Take();
        if (mode == 1) {
            EXPECT_TRUE(Has(calls, "QdigFree") && Has(calls, "QdigAlloc")) << ::testing::PrintToString(calls);
        } else {
            // The format updated in place (then the grab time-out set again).
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls[0], "QdivIdedizi " + std::to_string(Q_DIG_FORMAT_UPDATE)) << ::testing::PrintToString(calls);
            EXPECT_FALSE(Has(calls, "QdigAlloc"));
        }
    }
}

TEST_F(DcfDocument, TheDcfStateReachesTheSystemAndTheViews)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetDcfState(), DCF_STATE_VALID) << ::testing::PrintToString(run.BoxTexts());
    dcftest::HintView view;
    document->AddView(view);
    // The view is the document's only one here. With automatic deletion on, removing it at the end
    // would delete the document, which the run still has to close.
    document->autoDelete = false;

    document->GetHandler()->data.errorList.Add("an error", 0, Mbr::VDT_HACTIVE, 0);
    document->UpdateDCFState();
    EXPECT_EQ(document->GetDcfState(), DCF_STATE_ERRORS);
    // The error is still there, so the state stays the same. The hints expected below have just
    // two "state" entries, for valid to errors and back; this repeated update must not add a
    // third.
    document->UpdateDCFState();
    document->GetHandler()->data.errorList.RemoveParamPackets(Mbr::VDT_HACTIVE);
    document->UpdateDCFState();
    EXPECT_EQ(document->GetDcfState(), DCF_STATE_VALID);
    EXPECT_EQ(view.hints, (std::vector<std::string>{"state", "refresh", "state"}));
    // The view is a local made after run and is destroyed before it, so it has to be detached or
    // the document would keep a dangling view when the run closes it.
    document->RemoveView(view);
}

TEST_F(DcfDocument, SavingADcfWithErrorsAsksFirstAndMarksTheFile)
{
    DcfRun run(1);
    const std::string path = run.WriteDcf("cam.dcf");
    CDcfDoc* document = run.Open(path);
    ASSERT_TRUE(document);
    // The run's default options turn continuous validation off, and then a document never
    // validated is asked about, as the second half shows. Marking it validated leaves only the
    // errors as a reason to ask.
    document->SetValidated(true);
    EXPECT_TRUE(document->ConfirmSave()) << "a valid DCF is saved without asking";
    EXPECT_TRUE(run.ui.Boxes().empty());

    document->GetHandler()->data.errorList.Add("an error", 0, Mbr::VDT_HACTIVE, 0);
    document->UpdateDCFState();
    // No makes ConfirmSave return false. The Yes queued next lets the save command go through, so
    // the two questions leave exactly two boxes.
    run.ui.Answer(IDNO);
    EXPECT_FALSE(document->ConfirmSave());
    run.ui.Answer(IDYES);
    EXPECT_TRUE(document->ExecuteCommand(ID_FILE_SAVE));
    const auto boxes = run.ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].helpId, 2690u);
    // The padding between name and value is part of the text searched for, so a change of the
    // column width in the written DCF fails here too.
    EXPECT_NE(apptest::ReadText(path).find("GEN_SAVED_W_ERR                                0x1"), std::string::npos);

    // Continuous validation off: a DCF never validated is asked about.
    document->GetHandler()->data.errorList.RemoveParamPackets(Mbr::VDT_HACTIVE);
    document->UpdateDCFState();
    document->SetValidated(false);
    run.ui.ClearBoxes();
    run.ui.Answer(IDYES);
    EXPECT_TRUE(document->ConfirmSave());
    ASSERT_EQ(run.ui.Boxes().size(), 1u);
    EXPECT_EQ(run.ui.Boxes()[0].helpId, 2689u);
    // The mark written with the earlier save must be back to 0 by now, although no further save
    // has been done.
    EXPECT_EQ(Member(*document, Mbr::GEN_SAVED_W_ERR), 0u);
    document->SetValidated(true);
    EXPECT_TRUE(document->ConfirmSave());
    // Still the one box from before: once validated, the document is confirmed without a new
    // question.
    EXPECT_EQ(run.ui.Boxes().size(), 1u);
}

TEST_F(DcfDocument, WithAutomaticComputationOffAndNoToTheQuestionTheRegistersStayAsTheyWere)
{
    DcfRun run(1);
    // Gives the fixed register a value that can be recognised later and clears GEN_MATCH_HW, so
    // the registers do not count as computed and saving has to ask.
    const std::string path = run.WriteDcf("cam.dcf", [](std::string& text) {
        text = quillon::test::WithMembers(text, {{"REG_FIXED", 0x12}, {"GEN_MATCH_HW", 0}});
    });
    run.optionWord = 20 | DCF_OPT_NO_AUTO_COMPUTE | DCF_OPT_NO_CONTINUOUS_VALIDATION;
    CDcfDoc* document = run.Open(path);
    ASSERT_TRUE(document);
    run.ui.Answer(IDNO);
    EXPECT_TRUE(document->OnSaveDocument(path));
    // Only the last box is checked, since opening may have shown others before the question.
    EXPECT_EQ(run.ui.Boxes().back().helpId, 61452u);
    const std::string saved = apptest::ReadText(path);
    // The 0x12 was put into the file before it was opened. Finding it again after the save shows
    // that answering No left the registers alone.
    EXPECT_NE(saved.find("REG_FIXED                                      0x12"), std::string::npos) << saved;
}

TEST_F(DcfDocument, AFailedSaveKeepsTheFileAndSaysWhy)
{
    DcfRun run(1);
    const std::string path = run.WriteDcf("cam.dcf");
    const std::string before = apptest::ReadText(path);
    CDcfDoc* document = run.Open(path);
    ASSERT_TRUE(document);
    // The camera name below is changed directly in the engine's data, past the document, so the
    // flag is set by hand. It must survive the failed save, or the user could close without being
    // asked.
    document->SetModifiedFlag();
    // A leading slash turns the name into a comment when the file is read back, so the written DCF
    // would not return what was saved, and the save has to fail.
    document->GetHandler()->data.cameraName = "/read back as a comment";
    // Counts the folder's entries (the {} is the end iterator) to compare after the save: a
    // temporary file left behind would make the count one higher.
    const auto files = std::distance(std::filesystem::directory_iterator(run.folder.Path()), {});
    run.ui.ClearBoxes();
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_EQ(apptest::ReadText(path), before);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(run.ui.Boxes().size(), 1u);
    EXPECT_EQ(run.ui.Boxes()[0].helpId, 35121u);
    EXPECT_NE(run.ui.Boxes()[0].text.find(path), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.folder.Path()), {}), files) << "nothing left behind";
}

TEST_F(DcfDocument, TheRegisterEditorWorksOnACopyAndItsOkComesBack)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    // Plays the user: the recording window runs this on the copy and then reports OK. The value
    // 0x5A can reach the document's own engine only if the document takes the copy back.
    run.documentUi.editRegister = [](CGenParamHandler& copy) { copy.FindRegister("REG_FIXED")->value = 0x5A; };
    EXPECT_TRUE(document->ExecuteCommand(ID_REGISTER_EDITOR));
    EXPECT_TRUE(Has(run.documentUi.journal, "register editor live"));
    EXPECT_EQ(document->GetHandler()->FindRegister("REG_FIXED")->value, 0x5Au);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(run.System()->GetCurrentDcfDocument(), document) << "the digitizer holds this DCF";
}

TEST_F(DcfDocument, ClosingLeavesTheSystemAndTheLog)
{
    quillon::SetLogSwitches({true, false, false});
    DcfRun run(1);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    EXPECT_EQ(run.System()->GetDcfDocuments().size(), 1u);
    // Drops what opening has recorded, so that the journal holds just the entries made by closing.
    run.documentUi.journal.clear();
    // The document pointer must not be used after this; the remaining checks go through the run
    // and the log.
    document->OnCloseDocument();
    EXPECT_TRUE(run.System()->GetDcfDocuments().empty());
    EXPECT_EQ(run.System()->GetDefaultFormat(), run.Path("cam.dcf")) << "a closed DCF with a path is the default";
    // Only the recording correction report notes its own destruction. The error report window goes
    // without an entry, so a single line is expected.
    EXPECT_EQ(run.documentUi.journal, Journal{"correction report gone"});
    const std::string log = apptest::ReadText(quillon::GetLogFilePath());
    EXPECT_NE(log.find("Loading DCF: " + run.Path("cam.dcf") + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Closing DCF: cam.dcf\n"), std::string::npos) << log;
}

TEST_F(DcfDocument, TheReportListsTheHeaderThenEveryParameterAndPrintsInPages)
{
    DcfRun run(1);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    const auto& rows = document->BuildReport();
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows[0].parameter, "Camera Name");
    EXPECT_EQ(rows[0].value, "Fixture camera");
    EXPECT_EQ(rows[1].parameter, "Product Description");
    EXPECT_EQ(rows[2].parameter, "Creation Date");
    EXPECT_EQ(rows[3].parameter, "Infofile Revision");
    EXPECT_EQ(rows[3].value, "4.5.6");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].page, "Overview");

    // A4: 297 mm high gives 63 rows on page 1 and 69 on later pages.
    const int total = static_cast<int>(rows.size());
    // The added 68 rounds the division up to whole pages. With 64 rows it is 1 + (1 + 68) / 69 =
    // 2, with 132 rows still 2, and with 133 rows 1 + (70 + 68) / 69 = 3.
    EXPECT_EQ(document->CountReportPages(297), total <= 63 ? 1 : 1 + (total - 63 + 68) / 69);
    EXPECT_EQ(document->CountReportPages(5000), 1) << "a report shorter than page 1";
    // The size goes in as millimetres and the layout comes back in tenths: a width of 210 gives
    // 2100, whose middle is 1050. Going down the page makes y more negative. The second text
    // starts a third of the way between margins of 100, at 100 + 1900 / 3 = 733.
    const ReportPageLayout first = document->LayoutReportPage(1, 210, 297);
    EXPECT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.texts.back().text, "Korvane Quillon DCF Report");
    EXPECT_EQ(first.texts.back().x, 1050);
    EXPECT_EQ(first.texts.front().y, -340);
    EXPECT_EQ(first.texts[1].x, 100 + (2100 - 200) / 3);
}

TEST_F(DcfDocument, ADocumentWithoutDcfNamesItsCameraFormat)
{
    DcfRun run(0);
    CDcfDoc* document = run.New();
    ASSERT_TRUE(document);
    // Without an engine everything below has to do with the format name alone; saving, switching
    // views and the context menu are refused.
    EXPECT_EQ(document->GetHandler(), nullptr);
    EXPECT_FALSE(document->CanSwitchView());
    EXPECT_FALSE(document->ShowContextMenu(1, 2));
    EXPECT_FALSE(document->OnSaveDocument(run.Path("none.dcf")));
    std::string text;
    EXPECT_TRUE(document->GetDigitizerDCF(text));
    EXPECT_EQ(text, "Q_RS170");
    double line = 0, frame = 0;
    document->GetVideoRates(line, frame);
    EXPECT_EQ(line, 15800);
    EXPECT_EQ(frame, 30.0);
    document->SetDigFormatName("Q_CCIR");
    EXPECT_EQ(document->GetDigFormatName(), "Q_CCIR");
    // The rates follow the current format name, so setting another name is enough to go from 30 to
    // 25 frames.
    document->GetVideoRates(line, frame);
    EXPECT_EQ(frame, 25.0);
    CCmdUI compute(ID_COMPUTE_REGISTERS);
    compute.DoUpdate(*document);
    EXPECT_FALSE(compute.IsEnabled());
}

TEST_F(DcfDocument, TheBatchGetsTheErrorTextsAndTheReasonRegistersFail)
{
    // The default options skip validation on opening, so the document opens in spite of its errors
    // and they come to light only when the batch validates.
    DcfRun run(1);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    // The test board lacks what the fixture DCF asks for: the batch gets each packet's text.
    const std::vector<std::string> errors = document->ValidateAllForBatch();
    ASSERT_FALSE(errors.empty());
    const auto& packets = document->GetHandler()->data.errorList.Packets();
    ASSERT_EQ(errors.size(), packets.size());
    EXPECT_EQ(errors.front(), packets.front().text);
    EXPECT_NE(document->GetDcfState(), DCF_STATE_VALID) << "the state follows";
    std::string reason;
    EXPECT_TRUE(document->ComputeRegistersForBatch(reason));
    // Forces the failure without a damaged file. The computation just before succeeded on the same
    // document, so the load status alone makes the difference, and reason must now carry a text.
    document->GetHandler()->data.errorList.loadStatus = ST_FAILURE;
    EXPECT_FALSE(document->ComputeRegistersForBatch(reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
