// The grab worker of a board that takes memory DCFs: normal grabs, a hung
// grab given up on Esc or loss of focus (the system then not responding), a
// second command refused, stopping a hung worker; and the grab side that
// the worker serves: the grab-end hook, pausing and resuming grabs.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SystemTestSupport.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"
#include "platform/LogSink.h"
#include "platform/Profile.h"

using apptest::DigitizerRecorder;
using apptest::FakeDcfDocument;
using apptest::FakeImageDocument;
using apptest::ProgramFolder;
using apptest::RecordingStatusBar;
using apptest::ManagerRun;
using Calls = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

namespace {

// Tests grabs whose library calls run on a system's own worker thread, including calls that hang,
// and how the GUI thread stays usable meanwhile. Start builds the manager, the system, its
// documents and a digitizer; it is apart from SetUp so that a test can write profile settings or
// choose a stop time-out first. The test's thread plays the GUI thread: grab ends and frames are
// posted to its queue, so a test has to serve the queue, mostly with ServeUntil, before it sees
// them. Hang makes a chosen library call block, and QorFaultClear lets it go on.
const char* const kDcf = "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\n[EOF]\n";

// A HAL board of mode 2 with device 0 allocated, a memory-DCF document and
// an image document on it, frames as fast as they can be made.
struct Worker : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        QorSimControl(0, QOR_SIM_FRAME_RATE_LIMIT, 0);
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=2"});
    }
    void Start(uint32_t stopTimeoutMs = 5000)
    {
        run = std::make_unique<ManagerRun>(folder.Path(), stopTimeoutMs);
        // The status bar posts into the run's GUI queue, so it is made after the run and replaced
        // together with it.
        statusBar = std::make_unique<RecordingStatusBar>(run->ui.Queue());
        run->manager->SetStatusBar(statusBar.get());
        run->manager->LoadDrivers(false);
        hal = run->Driver("HAL");
        system = hal->FindSystem(0);
        ASSERT_NE(system->AllocSystem(0, 0, nullptr), 0u);
        dcf.dcf = kDcf;
        dcf.allocFlag = Q_MEMORY_DCF;
        image.buffer = system->AllocBuffer(0x40, 0x30, 1, 8, 0, Q_IMAGE + Q_GRAB + Q_PROC);
        system->AttachDocument(dcf);
        system->AttachDocument(image);
        // The digitizer is allocated here and not by the first grab, so that a test can set its
        // trigger and grab mode before it starts one.
        ASSERT_NE(system->AllocDigitizer(&dcf), 0u);
    }
    void TearDown() override
    {
        // This has to come first: releasing the documents and ending the run would otherwise meet
        // a worker that is still blocked in the library.
        QorFaultClear();  // a hung call goes on
        dcf.Release();
        image.Release();
        run.reset();
        // Goes after the run, because the manager was given its plain address.
        statusBar.reset();
        QorSimControl(0, QOR_SIM_FRAME_RATE_LIMIT, 1);
        CleanState::TearDown();
    }
    // Makes the named library function block on the HAL board until QorFaultClear. With flags 0 an
    // abort does not free the call; with QOR_HANG_ABORTABLE it does, and the system recovers
    // without the fault being cleared. The name may carry a code after a colon.
    void Hang(const char* function, int32_t flags)
    {
        QFAULT fault{};
        fault.function = function;
        fault.board = "HAL";
        fault.device = Q_DEFAULT;
        fault.hangMs = QOR_HANG_FOREVER;
        fault.hangFlags = flags;
        QorFaultAdd(&fault);
    }
    // Serves the GUI queue until the condition holds (at most 10 s).
    template <typename Condition>
    bool ServeUntil(Condition condition)
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        // The condition is tested before the queue is served, so one that already holds returns at
        // once and leaves the queue as it is.
        while (!condition() && Clock::now() < end) {
            run->ui.Queue().ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition that came true during the last round counts even if the
        // time is up.
        return condition();
    }
    // Waits until no thread of the process has the name (at most 10 s).
    static bool WaitForThreadGone(const std::string& name)
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            bool found = false;
            // Linux lists the threads of the process here, one folder each, with the thread's name
            // in comm. The kernel keeps at most 15 characters of a name; "Grab HAL 0" has 10 and
            // is compared whole. A thread that ends between the listing and the read gives no line
            // and counts as gone.
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
                std::ifstream comm(task.path() / "comm");
                std::string line;
                found = found || (std::getline(comm, line) && line == name);
            }
            if (!found) return true;
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::vector<std::string> StatusTexts() const
    {
        std::vector<std::string> texts;
        // A flashing text is marked with its wParam, so that one list shows order, kind and text:
        // a flash with wParam 255 becomes "flash 255 Image acquisition aborted by user...".
        for (const auto& message : statusBar->messages)
            texts.push_back((message.msg == WM_FLASHSTATUSTEXT ? "flash " + std::to_string(message.wParam) + " " : "") +
                            message.text);
        return texts;
    }

    ProgramFolder folder;
    std::unique_ptr<ManagerRun> run;
    std::unique_ptr<RecordingStatusBar> statusBar;
    CUIDriver* hal = nullptr;
    CSystem* system = nullptr;
    FakeDcfDocument dcf{"cam"};
    FakeImageDocument image{"image"};
};

}  // namespace

TEST_F(Worker, NormalGrabsGoThroughTheWorker)
{
    Start();
    ASSERT_TRUE(system->HasGrabWorker());
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image));
    // The single grab is not halted here; the state turns idle once the posted end of the grab has
    // been served.
    EXPECT_TRUE(ServeUntil([&] { return system->GetGrabState() == GRAB_IDLE; })) << "the grab-end hook ended it";
    EXPECT_EQ(system->GetGrabImageDoc(), nullptr);
    EXPECT_FALSE(system->IsNotResponding());

    ASSERT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image));
    EXPECT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_TRUE(ServeUntil([&] { return image.frames > 0; })) << "frames reach the image on the GUI thread";
    EXPECT_TRUE(system->HaltGrab());
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    // Two grabs ran but there is one start and one end: the image is told of the continuous grab,
    // and the single grab adds no entry.
    EXPECT_EQ(image.grabStarts, (std::vector<bool>{true, false}));
    EXPECT_TRUE(run->ui.Boxes().empty());
}

TEST_F(Worker, WithSyncGrabsTheCallsAreMadeDirectly)
{
    // Written before Start, since the setting has to be there when the manager and its systems are
    // made.
    WriteProfileInt("Settings", "Sync Grabs", 1);
    Start();
    EXPECT_FALSE(system->HasGrabWorker());
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image));
    EXPECT_TRUE(ServeUntil([&] { return system->GetGrabState() == GRAB_IDLE; }));
    EXPECT_TRUE(statusBar->messages.empty()) << "no status text, no Esc";
}

TEST_F(Worker, AHungGrabIsGivenUpAndTheSystemIsNotResponding)
{
    // One way to end the wait, the kind of hang, and whether the abort that follows is enough to
    // bring the system back.
    struct Case {
        WaitEnd giveUp;
        int32_t hangFlags;
        bool respondsAfterAbort;
    };
    const Case cases[] = {
        {WaitEnd::Escaped, 0, false},
        {WaitEnd::FocusLost, QOR_HANG_ABORTABLE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.giveUp == WaitEnd::Escaped ? "Esc" : "focus lost");
        Start();
        Hang("QdigGrab", c.hangFlags);
        // Answers for the user: the fake UI ends the wait this way at its first slow slice, so the
        // test needs no real key press or change of focus.
        run->ui.giveUpWith = c.giveUp;
        system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image);
        EXPECT_EQ(run->ui.slowSlices, 1) << "given up after the first slow slice";
        // The waiting text appears first, the idle text is put back when the wait ends, and the
        // reason then flashes over it.
        EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                     "Waiting for device to acquire image, press [ESC] to cancel.",
                                     "For Help, press F1",
                                     "flash 255 Image acquisition aborted by user...",
                                 }));
        EXPECT_GE(run->ui.waitCursorCalls, 1);
        if (c.respondsAfterAbort) {
            // Nothing is cleared in this case; the abort makes the library call return, and the
            // worker's news of it arrives through the GUI queue.
            EXPECT_TRUE(ServeUntil([&] { return !system->IsNotResponding(); })) << "the abort ended the call";
        } else {
            EXPECT_TRUE(system->IsNotResponding());
            EXPECT_TRUE(run->manager->IsAnyDeviceNotResponding());
            // The next command aborts, gives the worker 500 ms and is refused.
            EXPECT_EQ(system->Halt(), GrabCall::Refused);
            ASSERT_EQ(run->ui.Boxes().size(), 1u);
            EXPECT_EQ(run->ui.Boxes()[0].text.rfind("The active device does not seem to be responding", 0), 0u);
            EXPECT_EQ(run->ui.Boxes()[0].helpId, 0xFFFFFFFFu);
            QorFaultClear();
            EXPECT_TRUE(ServeUntil([&] { return !system->IsNotResponding(); })) << "responds once the call returns";
            // The same command that was refused while the call hung is carried out now, so the
            // refusal leaves nothing behind.
            EXPECT_EQ(system->Halt(), GrabCall::Done);
        }
        // Takes down everything Start built, in the order TearDown uses, because the next case
        // calls Start again on the same fixture.
        dcf.Release();
        image.Release();
        run.reset();
        QorFaultClear();
        quillon::ResetApplicationProfileForTests();  // the next run restores nothing
    }
}

TEST_F(Worker, AHungHaltIsGivenUpWithItsOwnTexts)
{
    Start();
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image));
    // Added after the grab has started, so the start goes through and it is the halt that blocks.
    Hang("QdigHalt", 0);
    run->ui.giveUpWith = WaitEnd::Escaped;
    // The halt counts as done for the system although the library call has not returned: the state
    // is idle at once, and what remains is the mark that the device does not respond.
    EXPECT_TRUE(system->HaltGrab());
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{
                                 "Waiting for device to stop image acquisition in progress, press [ESC] to cancel.",
                                 "For Help, press F1",
                                 "flash 255 Grab halt aborted by user, last image acquired may not be valid...",
                             }));
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_TRUE(system->IsNotResponding()) << "until the halt returns";
    QorFaultClear();
    EXPECT_TRUE(ServeUntil([&] { return !system->IsNotResponding(); }));
}

TEST_F(Worker, AGrabMakesTheDocumentsItLacks)
{
    Start();
    dcf.Release();
    image.Release();
    // Without a DCF document the New sheet is asked for first; once it is cancelled the start
    // fails and no image is asked for, so the list holds one call.
    EXPECT_FALSE(system->StartGrab(GRAB_MODE_CONTINUOUS, nullptr, nullptr));
    EXPECT_EQ(run->shell.calls, (std::vector<std::string>{"new dcf"})) << "the New sheet, cancelled";

    // The new image is made while this system is active, which it was not.
    CSystem* active = run->manager->GetActiveSystem();
    ASSERT_NE(active, system);
    system->AttachDocument(dcf);
    // The fake attaches the new image to whichever system is active at that moment. The image
    // ending up on this system therefore proves that StartGrab made it active for the call.
    run->shell.newImage = [&]() -> ISystemDocument* {
        run->manager->GetActiveSystem()->AttachDocument(image);
        return &image;
    };
    EXPECT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, nullptr, nullptr));
    EXPECT_EQ(image.attached, system);
    EXPECT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_EQ(run->manager->GetActiveSystem(), active) << "the active system is given back";
    system->HaltGrab();
}

TEST_F(Worker, ASoftwareTriggeredSingleGrabNeedsTheAsynchronousMode)
{
    Start();
    QdivIdedizi(system->GetDigitizerId(), Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image);
    // The refusal is a message box and not a hang: a synchronous grab would block in the call that
    // has to return before software could send the trigger.
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].text.rfind("The Grab mode must be set to asynchronous", 0), 0u);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE) << "nothing is grabbed";
}

TEST_F(Worker, StoppingAHungWorkerReturnsWithinItsTimeOut)
{
    // Logging is on before Start, so that the message about the worker that did not end can be
    // read back from the file below.
    quillon::SetLogSwitches({true, false, false});
    // A short stop time-out keeps the test quick and gives the measured time below its lower
    // bound.
    Start(300);
    Hang("QdivIdedizi:4401", 0);
    run->ui.giveUpWith = WaitEnd::Escaped;
    EXPECT_EQ(system->UpdateFormat(kDcf), GrabCall::GivenUp);
    EXPECT_EQ(StatusTexts().back(), "flash 65535 Update of digitizer configuration aborted by user...") << "in yellow";
    ASSERT_TRUE(system->IsNotResponding());

    dcf.Release();
    image.Release();
    // The clock covers DeleteSystem alone; the hang is still in force, so the worker cannot end
    // during it.
    const auto start = Clock::now();
    hal->DeleteSystem(system);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // At least 300 ms shows that the worker was given its full time, and less than 3000 ms that
    // the wait is limited, with room for a slow machine.
    EXPECT_GE(elapsed, 300);
    EXPECT_LT(elapsed, 3000) << "the worker that does not end is left to finish on its own";
    std::ifstream log(quillon::GetLogFilePath());
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("did not end within 300 ms"), std::string::npos) << text;

    // Once the call returns the thread ends by itself, before the manager
    // whose hooks the call runs goes.
    QorFaultClear();
    EXPECT_TRUE(WaitForThreadGone("Grab HAL 0"));
}

TEST_F(Worker, ASingleGrabPausedByAnInvalidDcfResumesAsASingleGrab)
{
    Start();
    // The grab waits for a trigger that does not come.
    const QID digitizer = system->GetDigitizerId();
    // Asynchronous mode lets the start return while the grab still waits, so the test can pause it
    // in the middle.
    QdivIdedizi(digitizer, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    QdivIdedizi(digitizer, Q_GRAB_TRIGGER_SOURCE, 16);
    QdivIdedizi(digitizer, Q_GRAB_TRIGGER, Q_ENABLE);
    // Long enough that the waiting grab does not run into its time-out during the test.
    QdivIdedizi(digitizer, Q_GRAB_TIMEOUT, 60000);
    DigitizerRecorder recorder;
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image));
    ASSERT_EQ(system->GetGrabState(), GRAB_SINGLE);

    EXPECT_EQ(system->OnDcfStateChanged(dcf, DCF_STATE_ERRORS), 1);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_TRUE(system->IsGrabDocument(&image, true));
    EXPECT_EQ(image.suffix, "Grab using cam, Paused");
    QdigGrabWait(digitizer, Q_GRAB_END);  // the halted grab took its trigger
    // Throws away the calls recorded so far, so that the next Take shows what the resume alone
    // did.
    recorder.Take();

    EXPECT_EQ(system->OnDcfStateChanged(dcf, DCF_STATE_VALID), 1);
    EXPECT_EQ(system->GetGrabState(), GRAB_SINGLE);
    EXPECT_EQ(recorder.Take(), (Calls{"QdigGrab"})) << "not a continuous grab";
    EXPECT_EQ(image.suffix, "Grab using cam");
    // Delivers what is still queued from the halted grab. Its end must not be taken for the end of
    // the resumed grab, which has the same documents.
    run->ui.Queue().ProcessPending();
    EXPECT_EQ(system->GetGrabState(), GRAB_SINGLE) << "the halted grab's end does not end this one";
    // Sends the trigger the resumed grab is waiting for, and it ends as an ordinary single grab.
    QdivIdedizi(digitizer, Q_GRAB_TRIGGER, Q_ACTIVATE);
    EXPECT_TRUE(ServeUntil([&] { return system->GetGrabState() == GRAB_IDLE; }));
}

TEST_F(Worker, AContinuousGrabPausesWhileItsDcfIsInvalid)
{
    Start();
    dcf.state = DCF_STATE_ERRORS;
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image));
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE) << "it begins paused";
    EXPECT_EQ(image.suffix, "Grab using cam, Paused");
    dcf.state = DCF_STATE_VALID;
    system->OnDcfStateChanged(dcf, DCF_STATE_VALID);
    EXPECT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_EQ(image.suffix, "Grab using cam");
    // A DCF that moved to another page pauses the grab just as one with errors does.
    system->OnDcfStateChanged(dcf, DCF_STATE_OTHER_PAGE);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_EQ(image.suffix, "Grab using cam, Paused");
    system->DropPendingGrab(&image);
    EXPECT_EQ(image.suffix, "");
    // Dropping the paused grab through its image frees the DCF document too; neither stays tied to
    // a grab that will not resume.
    EXPECT_FALSE(system->IsGrabDocument(&dcf, true));
}

TEST_F(Worker, TheGrabEndHookLeavesTheGrabDocumentsToTheGuiThread)
{
    WriteProfileInt("Settings", "Sync Grabs", 1);
    Start();
    // Synchronous single grabs end on the digitizer's thread while the GUI
    // thread halts them: the hook only posts.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image));
        // The frame may already be finished on the digitizer's thread, but the queue has not been
        // served, so the documents must still be in place.
        EXPECT_EQ(system->GetGrabImageDoc(), &image) << "the grab's end is the GUI thread's to see";
        EXPECT_TRUE(system->HaltGrab());
        EXPECT_EQ(system->GetGrabImageDoc(), nullptr);
    }
    // Serves the end notices the 50 halted grabs may have left. Coming this late they must find no
    // grab to end and change nothing.
    run->ui.Queue().ProcessPending();
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_EQ(system->GetGrabDcfDoc(), nullptr);
}

TEST_F(Worker, ADocumentThatGoesTakesItsGrabWithIt)
{
    Start();
    ASSERT_TRUE(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image));
    // The document is detached in the middle of the grab; the system halts and forgets it, so no
    // frame can go to a document that has left.
    image.Release();
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_EQ(system->GetGrabImageDoc(), nullptr);
    // The leaving image still gets its end notice, so starts and ends stay paired.
    EXPECT_EQ(image.grabStarts, (std::vector<bool>{true, false}));
}
