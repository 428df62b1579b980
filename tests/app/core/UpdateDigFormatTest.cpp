// The hand-off of a DCF to the digitizer per board mode: the library calls
// and the digitizer-control messages in the order they happen, and what a
// DCF the digitizer holds already makes happen (nothing).
#include <gtest/gtest.h>

#include "SystemTestSupport.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"

using apptest::DigitizerRecorder;
using apptest::FakeDcfDocument;
using apptest::FakeImageDocument;
using apptest::ProgramFolder;
using apptest::RecordingControl;
using apptest::ManagerRun;
using Calls = std::vector<std::string>;

namespace {

// These three DCFs differ only in DIG_HACTIVE, 0x50, 0x60 and 0x70 (80, 96 and 112), so the width
// read back from the digitizer tells which of them it was given last.
const char* const kDcf80 = "[REG_DIGIT]\nDIG_HACTIVE  0x50\nDIG_VACTIVE  0x3C\n[EOF]\n";
const char* const kDcf96 = "[REG_DIGIT]\nDIG_HACTIVE  0x60\nDIG_VACTIVE  0x3C\n[EOF]\n";
const char* const kDcf112 = "[REG_DIGIT]\nDIG_HACTIVE  0x70\nDIG_VACTIVE  0x3C\n[EOF]\n";

// One board of the given mode with device 0 allocated and a
// digitizer-control window open on it.
struct Board : apptest::CleanState {
    // The ASSERT lines need a function that returns void, and a failing one returns from Start
    // only.
    void Start(int mode, const std::string& driver)
    {
        folder.AddPlugIn("OVATEST.so", {"name=TEST", "driver=" + driver, "mode=" + std::to_string(mode)});
        run = std::make_unique<ManagerRun>(folder.Path());
        run->manager->LoadDrivers(false);
        system = run->Driver("TEST")->FindSystem(0);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->AllocSystem(0, 0, nullptr), 0u);
        recorder = std::make_unique<DigitizerRecorder>();
        control = std::make_shared<RecordingControl>(*recorder);
        system->SetDigitizerControl(control);
    }
    void TearDown() override
    {
        // Taken down against the order of Start: the control was made on the recorder, so it goes
        // before it, and the run that the system came from goes after both.
        control.reset();
        recorder.reset();
        run.reset();
        CleanState::TearDown();
    }
    // Asks the library by the system's current digitizer id, so it shows the format really in use,
    // not the text the document holds, and stays right after a reallocation changed the id.
    int32_t SizeX() const { return QdigInquire(system->GetDigitizerId(), Q_SIZE_X, nullptr); }

    ProgramFolder folder;
    std::unique_ptr<ManagerRun> run;
    // Not owned: it comes from the run's driver and must not be used once TearDown has reset the
    // run.
    CSystem* system = nullptr;
    std::unique_ptr<DigitizerRecorder> recorder;
    std::shared_ptr<RecordingControl> control;
};

}  // namespace

TEST_F(Board, ModeOneReallocatesFromTheTemporaryDcfFile)
{
    Start(1, "qorfen2.so");
    FakeDcfDocument dcf("cam");
    dcf.temporaryFile = run->manager->GetTemporaryDcfPath();
    dcf.dcf = kDcf80;
    system->AttachDocument(dcf);
    const QID first = system->AllocDigitizer(&dcf);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(recorder->Take(), (Calls{"QdigAlloc", "SETDIGITIZER"}));
    EXPECT_EQ(system->AllocDigitizer(&dcf), first);
    EXPECT_EQ(recorder->Take(), Calls{}) << "the document's DCF is on the digitizer already";

    dcf.dcf = kDcf96;
    // The text argument stays empty here and the new DCF comes from the document itself; the mode
    // 2 test passes the text as an argument instead.
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, {}, false));
    // The old digitizer is freed before the new one is allocated, and the two REALLOC messages
    // enclose the allocation and the hand-over of the new digitizer to the control.
    EXPECT_EQ(recorder->Take(), (Calls{"QdigFree", "REALLOC 1", "QdigAlloc", "SETDIGITIZER", "REALLOC 0"}));
    EXPECT_EQ(SizeX(), 0x60);
    EXPECT_EQ(system->GetCurrentDcfDocument(), &dcf);

    EXPECT_TRUE(system->UpdateDigFormat(&dcf, {}, false));
    EXPECT_EQ(recorder->Take(), Calls{}) << "the same DCF twice";
}

TEST_F(Board, ModeOneHaltsAContinuousGrabOnTheDcfAndStartsItAgain)
{
    Start(1, "qorfen2.so");
    FakeDcfDocument dcf("cam");
    dcf.temporaryFile = run->manager->GetTemporaryDcfPath();
    dcf.dcf = kDcf80;
    FakeImageDocument image("image");
    // 0x70 by 0x3C is the size of kDcf112, the widest of the three, so the same buffer serves the
    // 80 wide grab before the change and the 112 wide one after it.
    image.buffer = system->AllocBuffer(0x70, 0x3C, 1, 8, 0, Q_IMAGE + Q_GRAB + Q_PROC);
    system->AttachDocument(dcf);
    system->AttachDocument(image);
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image));
    ASSERT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_EQ(image.suffix, "Grab using cam");
    // Drops the calls of the allocation and the grab start, so that the list below holds the
    // update alone.
    recorder->Take();

    dcf.dcf = kDcf112;
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, {}, false));
    // The grab is halted before its digitizer is freed and starts again only after REALLOC 0, when
    // the new digitizer is in place.
    EXPECT_EQ(recorder->Take(), (Calls{"QdigHalt", "QdigFree", "REALLOC 1", "QdigAlloc", "SETDIGITIZER", "REALLOC 0",
                                       "QdivIdedizi 4127", "QdigGrabContinuous"}));
    EXPECT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_EQ(system->GetGrabImageDoc(), &image);
    // One entry for the start, one for the halt during the update and one for the restart. This
    // has to be read before the HaltGrab below, which ends the grab once more.
    EXPECT_EQ(image.grabStarts, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SizeX(), 0x70);
    EXPECT_TRUE(system->HaltGrab());
    EXPECT_EQ(image.suffix, "");
}

TEST_F(Board, ModeZeroReallocatesWithTheFormatName)
{
    Start(0, "qorzelmar.so");
    FakeDcfDocument dcf("cam");
    dcf.dcf = "Q_RS170";
    system->AttachDocument(dcf);
    ASSERT_NE(system->AllocDigitizer(&dcf), 0u);
    recorder->Take();
    dcf.dcf = "Q_CCIR";
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, {}, false));
    EXPECT_EQ(recorder->Take(), (Calls{"QdigFree", "REALLOC 1", "QdigAlloc", "SETDIGITIZER", "REALLOC 0"}));
    EXPECT_EQ(SizeX(), 768);
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, {}, false));
    EXPECT_EQ(recorder->Take(), Calls{});

    // A format the library refuses: no digitizer, the window is closed.
    dcf.dcf = "no such format";
    EXPECT_FALSE(system->UpdateDigFormat(&dcf, {}, false));
    // The old digitizer is already gone when the library refuses the new format, so there is
    // nothing to fall back to: no SETDIGITIZER and no REALLOC 0 follow, and the current document
    // is cleared too.
    EXPECT_EQ(recorder->Take(), (Calls{"QdigFree", "REALLOC 1", "QdigAlloc", "control destroyed"}));
    EXPECT_EQ(system->GetDigitizerControl(), nullptr);
    EXPECT_EQ(system->GetCurrentDcfDocument(), nullptr);
}

TEST_F(Board, ModeTwoUpdatesTheFormatInPlaceThroughTheWorker)
{
    Start(2, "qorhal.so");
    ASSERT_TRUE(system->HasGrabWorker());
    FakeDcfDocument dcf("cam");
    dcf.dcf = kDcf80;
    dcf.allocFlag = Q_MEMORY_DCF;
    system->AttachDocument(dcf);
    const QID digitizer = system->AllocDigitizer(&dcf);
    ASSERT_NE(digitizer, 0u);
    recorder->Take();

    EXPECT_TRUE(system->UpdateDigFormat(&dcf, kDcf96, false));
    // No QdigFree or QdigAlloc, hence the unchanged id below, and REALLOC 0 comes without a
    // REALLOC 1 before it.
    EXPECT_EQ(recorder->Take(), (Calls{"QdivIdedizi 4401", "QdivIdedizi 4127", "REALLOC 0"}));
    EXPECT_EQ(system->GetDigitizerId(), digitizer) << "the same digitizer";
    EXPECT_EQ(SizeX(), 0x60);
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, kDcf96, false));
    EXPECT_EQ(recorder->Take(), Calls{}) << "the same DCF twice";

    FakeDcfDocument other("other");
    system->AttachDocument(other);
    EXPECT_FALSE(system->UpdateDigFormat(&other, kDcf112, false)) << "neither grabbing nor current";
    EXPECT_EQ(recorder->Take(), Calls{});
    // The same document and text as in the refused call; only the last argument differs, so it is
    // what lets a document that is not the current one through.
    EXPECT_TRUE(system->UpdateDigFormat(&other, kDcf112, true));
    EXPECT_EQ(recorder->Take(), (Calls{"QdivIdedizi 4401", "QdivIdedizi 4127", "REALLOC 0"}));
    EXPECT_EQ(SizeX(), 0x70);
    EXPECT_TRUE(run->ui.Boxes().empty());

    // An error of the worker's call is the GUI's to show.
    EXPECT_TRUE(system->UpdateDigFormat(&dcf, "DIG_HACTIVE  0x10\n", false));
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].helpId, 61470u);
    // rfind with position 0 finds the text only at the very start, so this is a prefix test and
    // the rest of the message may vary.
    EXPECT_EQ(run->ui.Boxes()[0].text.rfind("Unable to update the digitizer configuration.\n", 0), 0u)
        << run->ui.Boxes()[0].text;
}

TEST_F(Board, AnInvalidDcfGivesTheDefaultFormat)
{
    Start(0, "qorzelmar.so");
    FakeDcfDocument dcf("cam");
    dcf.valid = false;
    system->AttachDocument(dcf);
    // An invalid DCF is no failure of the allocation: a digitizer is still returned, and the user
    // gets one message about the replaced format.
    ASSERT_NE(system->AllocDigitizer(&dcf), 0u);
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].text,
              "The current DCF is not valid.  The digitizer will be allocated with the system's default format "
              "(Q_DEFAULT).");
    EXPECT_EQ(SizeX(), 640);
    EXPECT_EQ(dcf.computes, 1) << "the registers were computed when needed";
}
