/*
 * Checks what CSystemManager does around calls of the QOR library, using faults injected into the
 * library. A test sets the box switches, injects a fault and makes the call; the manager then
 * flashes the error on the status bar, opens a box or just records the error for a later ErrorBox.
 * Boxes and flashes caused on another thread wait in the queue of the recording UI until
 * ProcessPending runs on the test's thread. Further tests cover the undo copy made before a call
 * writes into an image, and the trace and bench lines in the log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "AppCoreTestSupport.h"
#include "RecordingSystemUi.h"
#include "app/AppStrings.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "app/core/LibraryHookTexts.h"
#include "platform/Format.h"

using apptest::RecordingStatusBar;
using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

// Claims that a line is being executed, which makes the manager treat a library error as the
// interpreter's.
class ExecutingInterpreter : public CNoInterpreter {
public:
    bool IsExecutingLine() const override { return executing.load(); }
    std::atomic<bool> executing{true};
};

class RecordingUndoHost : public IUndoCopyHost {
public:
    void SaveUndoCopyForBuffer(QID buffer) override
    {
        buffers.push_back(buffer);
        // The buffer is noted before the callback runs, so the record is complete even when the
        // callback calls the library again. An empty std::function would throw when called, hence
        // the test.
        if (duringCopy) duringCopy();
    }
    std::vector<QID> buffers;
    std::function<void()> duringCopy;
};

struct Hooks : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        CSystemManager::Options options;
        options.engineLoader = std::make_shared<apptest::FakeEngineLoader>();
        options.programDir = dir.Path();
        manager = std::make_unique<CSystemManager>(ui, options);
        manager->SetStatusBar(&statusBar);
        // Allocated after the manager, because the manager's constructor is what allocates the
        // library's application.
        system = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
        ASSERT_NE(system, 0u);
    }
    void TearDown() override
    {
        manager.reset();
        CleanState::TearDown();
    }

    // A fault on the next QsysInquire.
    static void InjectInquireFault(int32_t code, std::vector<int32_t> subCodes, int32_t count = 1)
    {
        QFAULT fault{};
        fault.function = "QsysInquire";
        fault.device = Q_DEFAULT;
        fault.count = count;
        fault.errorCode = code;
        fault.message = "Main message.";
        fault.subCount = static_cast<int32_t>(subCodes.size());
        static const char* const kSubs[] = {"First sub.", "Second sub.", "Third sub."};
        for (size_t k = 0; k < subCodes.size(); ++k) {
            fault.subCodes[k] = subCodes[k];
            fault.subMessages[k] = kSubs[k];
        }
        ASSERT_NE(QorFaultAdd(&fault), 0u);
    }
    // Fails while an injected fault is pending. Without one the same call succeeds, which clears
    // the thread's error record.
    void FailingCall() { QsysInquire(system, Q_SYSTEM_TYPE, nullptr); }

    // A system of a host driver whose grab is in the given state.
    CSystem* AddGrabbingSystem(int32_t grabState)
    {
        auto owned = std::make_unique<CUIDriver>(*manager, apptest::DriverInfo("HOST"), true);
        // The plain pointer is taken before ownership moves to the manager. The system in turn
        // belongs to the driver, so the returned pointer is good until FreeDrivers.
        CUIDriver* driver = owned.get();
        manager->AddDriver(std::move(owned));
        CSystem* grabbing = driver->AppendSystem(std::make_unique<CSystem>(*driver, 0, 0, false));
        grabbing->SetGrabState(grabState);
        return grabbing;
    }

    apptest::TempDir dir;
    RecordingSystemUi ui;
    RecordingStatusBar statusBar{ui.Queue()};
    std::unique_ptr<CSystemManager> manager;
    QID system = 0;
};

// The code is printed as eight hexadecimal digits: 500 is 0x1F4.
const char* const kBoardHeading = "Quillon - Board Level ERROR!  (code=0x000001F4)\nFunction QsysInquire\n";

}  // namespace

TEST(StatusBarErrors, OnlyTheListedErrorsFlash)
{
    struct Case {
        int32_t function, code, sub2;
        bool flashes;
    };
    // The third number is the code of the second sub-error. Function 423 flashes codes 1166 and
    // 1466 when it is 3 or 1, but code 1162 only when it is 3; another function or code does not
    // flash.
    const Case cases[] = {
        {423, 1166, 3, true}, {423, 1166, 1, true}, {423, 1166, 2, false}, {423, 1466, 3, true},
        {423, 1466, 1, true}, {423, 1466, 0, false}, {423, 1162, 3, true}, {423, 1162, 1, false},
        {0, 1166, 3, false},  {0, 1162, 3, false},  {423, 500, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSystemManager::IsStatusBarError(c.function, c.code, c.sub2), c.flashes)
            << c.function << " " << c.code << " " << c.sub2;
}

TEST_F(Hooks, EachErrorIsFlashedBoxedOrRecorded)
{
    enum Outcome { Flash, Box, Record };
    struct Case {
        int32_t code;
        std::vector<int32_t> subCodes;
        bool suppressCall;
        bool boxesSwitch;
        Outcome outcome;
    };
    // The second sub-code decides between flash and box, so {7, 1} flashes and {3}, which has no
    // second one, opens a box. Flashing comes before the switches: it happens even when boxes are
    // suppressed or switched off.
    const Case cases[] = {
        {1166, {0, 3}, false, true, Flash},
        {1166, {7, 1}, false, true, Flash},
        {1466, {0, 3}, false, true, Flash},
        {1162, {0, 3}, false, true, Flash},
        {1166, {0, 3}, true, false, Flash},  // flashing needs no box switch
        {1466, {0, 2}, false, true, Box},
        {1162, {0, 1}, false, true, Box},
        {1166, {3}, false, true, Box},       // no second sub-error
        {500, {0, 3}, false, true, Box},
        {500, {0, 3}, true, true, Record},   // the caller reports it
        {500, {0, 3}, false, false, Record}, // boxes switched off around a plug-in request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " outcome " << c.outcome);
        ui.ClearBoxes();
        statusBar.messages.clear();
        InjectInquireFault(c.code, c.subCodes);
        manager->EnableLibraryErrorBoxes(c.boxesSwitch);
        // Holds for one call and so stands directly before it. The other switch stays as set until
        // it is changed, which is why it is turned on again after the call.
        if (c.suppressCall) manager->SuppressBoxesForNextCall();
        FailingCall();
        manager->EnableLibraryErrorBoxes(true);

        // The three outcomes exclude each other: a flash opens no box, a box sends no flash, and a
        // recorded error does neither.
        EXPECT_EQ(statusBar.messages.size(), c.outcome == Flash ? 1u : 0u);
        if (c.outcome == Flash) {
            EXPECT_EQ(statusBar.messages[0].msg, WM_FLASHSTATUSTEXT);
            EXPECT_EQ(statusBar.messages[0].wParam, 0u);
            EXPECT_EQ(statusBar.messages[0].text, "Second sub.");
        }
        EXPECT_EQ(ui.Boxes().size(), c.outcome == Box ? 1u : 0u);
        EXPECT_EQ(manager->GetLastErrorCode(), c.outcome == Flash ? 0 : c.code) << "a flashed error is not recorded";
        EXPECT_TRUE(manager->AreBoxesAllowed()) << "the call's end allows boxes again";
    }
}

TEST_F(Hooks, TheBoxShowsTheWholeErrorAndHaltsTheGrabs)
{
    CSystem* grabbing = AddGrabbingSystem(GRAB_CONTINUOUS);

    InjectInquireFault(500, {11, 12, 13});
    FailingCall();

    ASSERT_EQ(ui.Boxes().size(), 1u);
    const RecordedBox box = ui.Boxes()[0];
    // Each message ends its own line, and the notice about halted grabs follows after an empty
    // line. The grab started above is idle once the box has been shown.
    EXPECT_EQ(box.text, std::string(kBoardHeading) +
                            "Main message.\nFirst sub.\nSecond sub.\nThird sub.\n"
                            "\nAny continuous grabs in progress will be halted.");
    EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_EQ(box.helpId, 1102u);
    EXPECT_EQ(grabbing->GetGrabState(), GRAB_IDLE);

    const QorErrorRecord& error = manager->GetLastError();
    EXPECT_EQ(error.errorCode, 500);
    EXPECT_EQ(error.functionName, "QsysInquire");
    EXPECT_EQ(error.subMessages[2], "Third sub.");
    manager->FreeDrivers();
}

TEST_F(Hooks, AnInterpreterLineGetsItsOwnHeadingAnOkBoxAndKeepsTheGrabs)
{
    manager->SetInterpreter(std::make_unique<ExecutingInterpreter>());
    // No sub-errors are given, so the text ends after the main message. It also lacks the notice
    // about grabs, and OK is the only button.
    InjectInquireFault(500, {});
    FailingCall();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const RecordedBox box = ui.Boxes()[0];
    EXPECT_EQ(box.text, "Quillon - Qor interpreter ERROR!  (code=0x000001F4)\nFunction QsysInquire\nMain message.\n");
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    EXPECT_EQ(box.helpId, 1124u);
}

TEST_F(Hooks, ErrorBoxShowsTheRecordedErrorAfterTheCall)
{
    InjectInquireFault(500, {0, 2});
    manager->SuppressBoxesForNextCall();
    FailingCall();
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(manager->ErrorBox(true, 1101));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The recorded messages are appended to the text of the given number. The first sub-error is
    // shown although its code is 0, and no line break ends the text.
    EXPECT_EQ(ui.Boxes()[0].text, AppString(1101) + "\nMain message.\nFirst sub.\nSecond sub.");
    EXPECT_EQ(ui.Boxes()[0].helpId, 1101u);

    // A flashed error leaves nothing for ErrorBox to add.
    ui.ClearBoxes();
    // A flash leaves the record empty, so the box below has just its own text.
    InjectInquireFault(1166, {0, 3});
    FailingCall();
    manager->ErrorBox(true, 1101);
    EXPECT_EQ(ui.Boxes()[0].text, AppString(1101));

    // A false condition opens nothing and returns false, and the count stays at the one box opened
    // above.
    EXPECT_FALSE(manager->ErrorBox(false, 1101));
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

TEST_F(Hooks, BoxesKeepTheErrorRecordThatLibraryCallsMadeDuringThemChange)
{
    InjectInquireFault(500, {0, 2});
    manager->SuppressBoxesForNextCall();
    FailingCall();
    // Runs inside each box opened from now on. The boxes have to save the record and put it back,
    // or the first of them would lose error 500 and the ErrorBox below would have no messages to
    // add.
    ui.duringBox = [this] { QsysInquire(system, Q_SYSTEM_TYPE, nullptr); };  // succeeds: clears the record
    manager->MessageIf(true, 1101);
    manager->WarningIf(true, 1101);
    manager->TextBoxIf(true, "text");
    EXPECT_EQ(manager->GetLastErrorCode(), 500);
    manager->ErrorBox(true, 1101);
    EXPECT_EQ(ui.Boxes().back().text, AppString(1101) + "\nMain message.\nFirst sub.\nSecond sub.");
    ui.duringBox = nullptr;

    // Boxes that their condition or an empty text keep closed.
    ui.ClearBoxes();
    manager->MessageIf(false, 1101);
    manager->MessageIf(true, 0);
    manager->TextBoxIf(true, "");
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(Hooks, ABoxFromAnotherThreadIsShownByTheGuiThreadWithTheCallersRecordKept)
{
    CSystem* grabbing = AddGrabbingSystem(GRAB_SINGLE);

    InjectInquireFault(500, {});
    int32_t workerRecord = 0;
    std::thread worker([&] {
        FailingCall();
        workerRecord = manager->GetLastErrorCode();
    });
    // The queue is not processed until after this join, so a worker that waited for its box to be
    // answered would hang the test. The failing call has to post the box and go on.
    worker.join();
    EXPECT_EQ(workerRecord, 500);
    EXPECT_EQ(manager->GetLastErrorCode(), 0) << "each thread has its own record";
    EXPECT_TRUE(ui.Boxes().empty()) << "the worker did not open the box";
    // The grab is halted when the box is shown, not when the error occurs, so it is still running
    // before the queue is processed.
    EXPECT_EQ(grabbing->GetGrabState(), GRAB_SINGLE);

    ui.Queue().ProcessPending();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(grabbing->GetGrabState(), GRAB_IDLE);
    manager->FreeDrivers();
}

TEST_F(Hooks, AFlashFromAnotherThreadReachesTheStatusBarThroughItsQueue)
{
    InjectInquireFault(1466, {0, 1});
    std::thread worker([&] { FailingCall(); });
    worker.join();
    EXPECT_TRUE(statusBar.messages.empty());
    // The status bar was built on this queue, so the flash arrives when the queue is processed and
    // not during the worker's call.
    ui.Queue().ProcessPending();
    ASSERT_EQ(statusBar.messages.size(), 1u);
    EXPECT_EQ(statusBar.messages[0].text, "Second sub.");
}

TEST_F(Hooks, TheUndoCopyIsMadeBeforeACallWritesIntoAnImageBuffer)
{
    RecordingUndoHost undo;
    manager->SetUndoCopyHost(&undo);
    QID image = QbufAllocColor(system, 1, 16, 16, 8, Q_IMAGE + Q_PROC, nullptr);
    QID lut = QbufAllocColor(system, 1, 256, 1, 8, Q_LUT, nullptr);
    ASSERT_NE(image, 0u);
    ASSERT_NE(lut, 0u);
    QbufClear(image, 1.0);
    QbufClear(lut, 1.0);
    QsysInquire(system, Q_SYSTEM_TYPE, nullptr);
    // One entry stands for the clear of the image. The allocations, the clear of the lookup table
    // and the inquiry ask for no undo copy.
    EXPECT_EQ(undo.buffers, std::vector<QID>{image});

    // The copy's own library calls leave the outer call's box switch alone.
    undo.duringCopy = [this] { QsysInquire(system, Q_SYSTEM_TYPE, nullptr); };
    QFAULT fault{};
    fault.function = "QbufClear";
    fault.device = Q_DEFAULT;
    fault.count = 1;
    fault.errorCode = 500;
    QorFaultAdd(&fault);
    // The suppression is meant for QbufClear, but the undo copy makes a successful call inside it.
    // If the end of that inner call allowed boxes again, the outer error would open one; it must
    // be recorded as 500 without a box.
    manager->SuppressBoxesForNextCall();
    QbufClear(image, 2.0);
    EXPECT_EQ(undo.buffers.size(), 2u);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(manager->GetLastErrorCode(), 500);
    // The host is a local object and the manager outlives it, so it is detached before the test
    // returns.
    manager->SetUndoCopyHost(nullptr);
}

TEST_F(Hooks, NoApplicationMeansMessage1101AndNoHooks)
{
    // The manager from SetUp has to go first, so that the new one allocates the application again
    // and meets the injected fault.
    manager.reset();
    QorFaultClear();
    QFAULT fault{};
    fault.function = "QappAlloc";
    fault.device = Q_DEFAULT;
    fault.count = 1;
    ASSERT_NE(QorFaultAdd(&fault), 0u);
    ui.ClearBoxes();
    manager = std::make_unique<CSystemManager>(ui, CSystemManager::Options{
                                                       std::make_shared<apptest::FakeEngineLoader>(), dir.Path()});
    EXPECT_EQ(manager->GetApplicationId(), 0u);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text,
              "Cannot allocate the QOR application.\nMaybe another application has been allocated or QOR DLL are "
              "still loaded into memory.");
    EXPECT_EQ(ui.Boxes()[0].helpId, 1101u);
    EXPECT_EQ(ui.Boxes()[0].buttons, BoxButtons::Ok);
    // The default of -1 would come back if the setting were not found, so 7 shows that the
    // settings can be read even without the application.
    EXPECT_EQ(GetProfileInt("Settings", "Error Flash Count", -1), 7) << "the program runs on";

    // Without the application no hook runs: a failing call boxes nothing.
    ui.ClearBoxes();
    QsysInquire(system, Q_SYSTEM_TYPE, nullptr);
    EXPECT_TRUE(ui.Boxes().empty());
}

namespace {

// The trace and bench lines go to the log file of a program in the test's folder.
struct Trace : Hooks {
    void SetUp() override
    {
        Hooks::SetUp();
        quillon::SetProgramFileOverride(dir.Path() / "Ovalis");
        quillon::SetLogTargetOverride(quillon::kLogTargetFile);
    }
    std::vector<std::string> Lines() const
    {
        // The log is read afresh at each call, and the lines come without their line breaks.
        std::vector<std::string> lines;
        std::istringstream in(dir.Read("Ovalis.LOG"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(Trace, EveryCallIsWrittenWithItsParametersByType)
{
    // The switches stand for messages, trace and bench, in that order. Trace is turned on after
    // the setup and off again before QbufFree, which leaves exactly the three calls between.
    quillon::SetLogSwitches({false, true, false});
    QID image = QbufAllocColor(system, 1, 255, 2, 8, Q_IMAGE + Q_PROC, nullptr);
    QbufClear(image, 1.25);
    QbufDiskInquire("missing.tif", Q_SIZE_X, nullptr);
    quillon::SetLogSwitches({});
    QbufFree(image);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Integers appear in decimal with their hexadecimal form in brackets, identifiers in decimal
    // alone, and a null pointer as 0.
    EXPECT_EQ(lines[0], quillon::Format("QOR -- QbufAllocColor(%u, 1 [1], 255 [FF], 2 [2], 8 [8], 20 [14], 0)", system));
    EXPECT_EQ(lines[1], quillon::Format("QOR -- QbufClear(%u, 1.250000)", image));
    EXPECT_EQ(lines[2], quillon::Format("QOR -- QbufDiskInquire(missing.tif, %d [%X], 0)", Q_SIZE_X, Q_SIZE_X));
}

TEST(TraceParameters, EachTypeHasItsForm)
{
    struct Case {
        int32_t type;
        TraceValue value;
        const char* text;
    };
    static const char kName[] = "name";
    // A value holds an integer, a double and a pointer, and the type selects which is read. Narrow
    // types keep the low bits with their sign: 0x1FF as a char is 0xFF, hence -1, and 0x18000 as a
    // short is 0x8000, hence -32768. A null string gives an empty text.
    const Case cases[] = {
        {Q_TYPE_CHAR, {0x1FF}, "-1"},
        {Q_TYPE_SHORT, {0x18000}, "-32768"},
        {Q_TYPE_LONG, {255}, "255 [FF]"},
        {Q_TYPE_LONG, {-1}, "-1 [FFFFFFFF]"},
        {Q_TYPE_DOUBLE, {0, 2.5}, "2.500000"},
        {Q_TYPE_PTR, {0, 0, reinterpret_cast<const void*>(0x1234)}, "0x1234"},
        {Q_TYPE_QOR_ID, {42}, "42"},
        {Q_TYPE_STRING, {0, 0, kName}, "name"},
        {Q_TYPE_STRING, {}, ""},
        {0x1234, {7}, ""},  // an unknown type writes nothing
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTraceParameter(c.type, c.value), c.text) << c.type;
}

TEST_F(Trace, BenchTimesTheMarkedCallOnlyUnderTheSwitch)
{
    manager->SetBenchNextCall(true);
    QsysInquire(system, Q_SYSTEM_TYPE, nullptr);
    EXPECT_TRUE(manager->IsBenchNextCall()) << "without bench the flag stays set";
    manager->SetBenchNextCall(false);

    quillon::SetLogSwitches({false, false, true});
    RecordingUndoHost undo;
    manager->SetUndoCopyHost(&undo);
    undo.duringCopy = [this] { QsysInquire(system, Q_SYSTEM_TYPE, nullptr); };
    // The image is allocated before the flag is set, otherwise the allocation would be the call
    // that is timed.
    QID image = QbufAllocColor(system, 1, 8, 8, 8, Q_IMAGE, nullptr);
    manager->SetBenchNextCall(true);
    // The inner inquiry must neither use up the flag nor write a line of its own; the time belongs
    // to QbufClear, and the flag is cleared when that call is done.
    QbufClear(image, 0.0);  // its undo copy calls the library too
    EXPECT_FALSE(manager->IsBenchNextCall());
    // This call is not marked and adds no line, so the log holds a single one.
    QsysInquire(system, Q_SYSTEM_TYPE, nullptr);
    manager->SetUndoCopyHost(nullptr);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The measured time differs from run to run, so just the start and the end of the line are
    // compared. Searching backwards from position 0 finds the text only at the very start.
    EXPECT_EQ(lines[0].rfind("BENCH -- QbufClear() : ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " ms");
}
