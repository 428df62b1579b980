/*
 * Tests the manager that owns the drivers and their systems, keeps one system active and has a
 * background thread prepare the engine for it. Most tests build drivers with the fixture's
 * helpers, change the active system and then look at the manager, the combo, the shell or the
 * engine returned by TakeParsedHandler. The fake loader can hold a parse, which lets a test act
 * while one is under way. The test's own thread plays the GUI thread and has to serve the queue
 * for posted calls to run. A loader on hold must be released before the drivers are freed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AppCoreTestSupport.h"
#include "RecordingSystemUi.h"
#include "SystemTestSupport.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"

using apptest::BuiltFrom;
using apptest::DriverInfo;

namespace {

using apptest::RecordingCombo;
using apptest::RecordingInterpreter;
using apptest::RecordingShell;

struct Manager : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        // The infofiles go into the directory that is passed to the manager in the next line, so
        // they are there before an engine can be asked for.
        apptest::WriteInfofiles(dir);
        manager = std::make_unique<CSystemManager>(ui, CSystemManager::Options{loader, dir.Path()});
        manager->SetShell(&shell);
        manager->SetSystemCombo(&combo);
    }
    void TearDown() override
    {
        // Lets go of a parse that a failed test may have left on hold. FreeDrivers stops the watch
        // thread and could otherwise wait for it without end.
        loader->Release();
        // Some tests destroy the manager themselves to see what is written at exit, so it may be
        // null here.
        if (manager) manager->FreeDrivers();
        manager.reset();
        CleanState::TearDown();
    }

    // The reference is taken before the pointer is moved and stays valid afterwards, because the
    // move hands over ownership and leaves the driver where it is. It is good until the drivers
    // are freed.
    CUIDriver& AddDriver(const UIDriverInfo& info, bool builtIn = false)
    {
        auto driver = std::make_unique<CUIDriver>(*manager, info, builtIn);
        CUIDriver& added = *driver;
        manager->AddDriver(std::move(driver));
        return added;
    }
    // A system of the driver; allocated (on the host system) when asked.
    CSystem& AddSystem(CUIDriver& driver, int32_t device, bool allocated, bool compensation = false)
    {
        CSystem* system = driver.AppendSystem(std::make_unique<CSystem>(driver, device, 0, compensation));
        // A system left unallocated keeps its place in the driver's list, which lets tests check
        // that it is passed over.
        if (allocated) system->AllocSystem(QsysAlloc(nullptr, device, Q_DEFAULT, nullptr), device, nullptr);
        return *system;
    }
    // A plug-in board with a virtual device and an allocated device 0.
    CUIDriver& AddBoard(const std::string& name, const std::string& infofile)
    {
        CUIDriver& driver = AddDriver(DriverInfo(name, 2, infofile));
        // The order matters to the tests: Systems()[0] is the virtual device and Systems()[1] the
        // allocated device 0, until a change of the active system moves one to the front.
        AddSystem(driver, -1, false);
        AddSystem(driver, 0, true);
        return driver;
    }

    apptest::TempDir dir;
    RecordingSystemUi ui;
    RecordingShell shell;
    RecordingCombo combo;
    std::shared_ptr<apptest::FakeEngineLoader> loader = std::make_shared<apptest::FakeEngineLoader>();
    std::unique_ptr<CSystemManager> manager;
};

}  // namespace

TEST_F(Manager, TheActiveSystemIsTheHeadDriversFirstVirtualOrAllocatedSystem)
{
    EXPECT_EQ(manager->GetActiveSystem(), nullptr) << "no drivers";
    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    CSystem& unallocated = AddSystem(host, 1, false);
    EXPECT_EQ(manager->GetActiveSystem(), nullptr);
    CSystem& hostDevice = AddSystem(host, 0, true);
    EXPECT_EQ(manager->GetActiveSystem(), &hostDevice);

    CUIDriver& hal = AddBoard("HAL", "halvik.inf");  // added at the head
    // A virtual device counts without being allocated, and as the first of the head driver it
    // comes before the host's allocated device.
    EXPECT_EQ(manager->GetActiveSystem(), hal.Systems()[0].get()) << "the virtual device";

    // The active system is found by position and not remembered separately. Choosing one therefore
    // has to move its driver to the head of the list.
    manager->SetActiveSystem(&hostDevice);
    EXPECT_EQ(manager->GetDrivers().front().get(), &host) << "its driver moves to the head";
    EXPECT_EQ(manager->GetActiveSystem(), &hostDevice);
    EXPECT_EQ(combo.selected, &hostDevice);
    manager->SetActiveSystem(&unallocated);
    EXPECT_EQ(manager->GetActiveSystem(), &hostDevice) << "an unallocated device is never active";
}

TEST_F(Manager, CountsHaltingAndNotRespondingGoOverEveryDriver)
{
    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    AddSystem(host, -1, false);
    AddSystem(host, 8, true, true);
    CSystem& grabbing = AddSystem(host, 0, true);
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    AddSystem(hal, 1, false);

    // Six systems stand here: two allocated plain devices, two virtual devices, one compensation
    // system and one unallocated device. The count runs from 2 with both flags off to 5 with both
    // on, so it never reaches all six.
    EXPECT_EQ(manager->CountSystems(false, false), 2);
    EXPECT_EQ(manager->CountSystems(true, false), 4);
    EXPECT_EQ(manager->CountSystems(true, true), 5);

    // The result tells whether a grab was stopped, so it is false while nothing is grabbing.
    EXPECT_FALSE(manager->HaltAllGrabs());
    grabbing.SetGrabState(GRAB_CONTINUOUS);
    EXPECT_TRUE(manager->HaltAllGrabs());
    EXPECT_EQ(grabbing.GetGrabState(), GRAB_IDLE);

    EXPECT_FALSE(manager->IsAnyDeviceNotResponding());
    hal.Systems()[1]->SetNotResponding(true);
    EXPECT_TRUE(manager->IsAnyDeviceNotResponding());
}

TEST_F(Manager, CompensationSystemsAndBufferAttributesComeFromTheirDrivers)
{
    EXPECT_EQ(manager->GetAllowedBufferAttributes(), 0);
    CUIDriver& vga = AddDriver(DriverInfo("VGA"), true);
    AddSystem(vga, -1, false);
    CSystem& vgaCompensation = AddSystem(vga, 8, true, true);
    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    host.SetAllowedBufferAttributes(20);
    CSystem& hostCompensation = AddSystem(host, 8, true, true);
    // The driver is called "VGA", but the name alone does not make it the VGA driver; SetVgaDriver
    // does.
    EXPECT_EQ(manager->GetVgaCompensationSystem(), nullptr) << "not known as the VGA driver yet";
    manager->SetVgaDriver(&vga);
    manager->SetHostDriver(&host);
    EXPECT_EQ(manager->GetVgaCompensationSystem(), &vgaCompensation);
    EXPECT_EQ(manager->GetHostCompensationSystem(), &hostCompensation);
    EXPECT_EQ(manager->GetAllowedBufferAttributes(), 20);
}

// Follows the default format from one owner to the other: the manager's settings while no system
// is active, and the active system's own values afterwards.
TEST_F(Manager, WithoutAnActiveSystemNewImagesUseTheManagersValues)
{
    ImageFormat format;
    EXPECT_EQ(manager->GetDefaultImageFormat(true, format), 0);
    EXPECT_EQ(format, CSystemManager::GetFactoryImageFormat());
    const ImageFormat wide{1024, 768, 3, 16, 0, 60};
    manager->SetDefaultImageFormat(wide);
    EXPECT_EQ(manager->GetSetting(Setting::DefaultSizeX), 1024);
    manager->GetDefaultImageFormat(false, format);
    EXPECT_EQ(format, wide);

    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    CSystem& active = AddSystem(host, 0, true);
    manager->GetDefaultImageFormat(false, format);
    // The new system does not take over the 1024 x 768 just given to the manager.
    EXPECT_EQ(format, CSystemManager::GetFactoryImageFormat()) << "a system starts from the factory values";
    manager->SetDefaultImageFormat(wide);
    active.GetDefaultImageFormat(false, format);
    EXPECT_EQ(format, wide);

    manager->FreeDrivers();
    // Destroying the manager writes the settings, so the profile can be read only after this.
    manager.reset();
    EXPECT_EQ(GetProfileInt("Settings", "Default Size X", 0), 1024) << "written at exit";
}

TEST_F(Manager, TheComboListsThePlugInSystemsAndSelectsTheActiveOne)
{
    // A built-in driver's system, which does not appear in the combo even though it is allocated.
    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    AddSystem(host, 0, true);
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    AddSystem(hal, 1, false);
    manager->SetPendingActiveSystem(hal.Systems()[1].get(), true);
    manager->SelectPendingActiveSystem();
    // HAL has three systems but only two rows: its unallocated device 1 is not listed.
    ASSERT_EQ(combo.rows.size(), 2u);
    EXPECT_EQ(combo.rows[0].first, "HAL Virtual Device");
    EXPECT_EQ(combo.rows[1].first, "HAL Device 0");
    // The pending system was Systems()[1] when it was named. Selecting it moved it to index 0 of
    // its driver.
    EXPECT_EQ(combo.selected, hal.Systems()[0].get()) << "the pending system, moved to the head";
    EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), "halvik.inf||0") << "and its engine was asked for";
}

TEST_F(Manager, ChooseDefaultSystemTakesTheFirstListedDeviceAndAsksForItsEngine)
{
    CUIDriver& vga = AddDriver(DriverInfo("VGA"), true);
    manager->SetVgaDriver(&vga);
    AddSystem(vga, -1, false);
    AddSystem(vga, 8, true, true);
    CUIDriver& hal = AddDriver(DriverInfo("HAL", 2, "halvik.inf"));
    AddSystem(hal, -1, false);
    CSystem& device = AddSystem(hal, 3, true);
    // Kept for comparison: a second allocation would show as a changed id.
    const QID id = device.GetSystemId();

    EXPECT_EQ(manager->ChooseDefaultSystem(), &device);
    EXPECT_EQ(device.GetSystemId(), id) << "an allocated system is not allocated again";
    // HAL's virtual device stood first and would otherwise have stayed the active one, as it needs
    // no allocation.
    EXPECT_EQ(manager->GetActiveSystem(), &device) << "moved before the driver's virtual device";
    // No other request was made: the first document does not wait for ever.
    EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), "halvik.inf||0");
}

TEST_F(Manager, ChooseDefaultSystemAllocatesAListedDeviceOrFallsBackToVga)
{
    CUIDriver& vga = AddDriver(DriverInfo("VGA"), true);
    manager->SetVgaDriver(&vga);
    CSystem& vgaVirtual = AddSystem(vga, -1, false);
    AddSystem(vga, 8, true, true);
    // With no listed device, the VGA driver's virtual device is taken and allocated. Its allocated
    // compensation system is passed over.
    EXPECT_EQ(manager->ChooseDefaultSystem(), &vgaVirtual);
    EXPECT_TRUE(vgaVirtual.IsAllocated());
    EXPECT_EQ(manager->GetActiveSystem(), &vgaVirtual);
    EXPECT_EQ(manager->TakeParsedHandler(), nullptr) << "a system that takes no DCF gets no engine";

    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    CSystem& listed = AddSystem(host, 2, false);
    // As soon as another driver offers a device, it is preferred to VGA, even though it still has
    // to be allocated.
    EXPECT_EQ(manager->ChooseDefaultSystem(), &listed);
    EXPECT_TRUE(listed.IsAllocated()) << "allocated through the library";
    // Asks the library itself, which confirms that device 2 was allocated and not some default
    // one.
    EXPECT_EQ(QsysInquire(listed.GetSystemId(), Q_NUMBER, nullptr), 2);
}

TEST_F(Manager, ANewDocumentWaitsServingTheGuiQueueAndTheNextEngineIsPrepared)
{
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    manager->SetActiveSystem(hal.Systems()[0].get());
    loader->Hold();
    manager->OnActiveSystemChanged();
    // Waits until the load has really begun and is held, so that the request below meets a parse
    // that cannot finish yet.
    ASSERT_TRUE(loader->WaitForLoadsEntered(1));
    // Only a call that the GUI thread runs while it waits lets the parse end.
    std::atomic<bool> ran{false};
    std::thread worker([&] { ui.PostToGui([&] { ran = true; loader->Release(); }); });
    // Frees the loader after at most 500 steps of 10 ms, about 5 seconds. If the wait does not
    // serve the queue, the test then fails on the flag instead of hanging.
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loader->Release();
    });
    std::unique_ptr<CGenParamHandler> engine = manager->TakeParsedHandler();
    worker.join();
    watchdog.join();
    EXPECT_TRUE(ran) << "the wait served the GUI queue";
    EXPECT_EQ(BuiltFrom(engine), "halvik.inf||0");
    // Taking an engine starts the request for the next one, so the second take below needs no new
    // change of system.
    EXPECT_TRUE(manager->InfofileWatch().HasOutstandingRequest()) << "the next engine is on its way";
    EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), "halvik.inf||0");
}

TEST_F(Manager, SwitchingTheActiveSystemMidParseGivesTheNewBoardsEngine)
{
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    CUIDriver& fen = AddBoard("FEN", "fennix.inf");
    loader->Hold();
    manager->SetActiveSystem(hal.Systems()[0].get());
    manager->OnActiveSystemChanged();
    ASSERT_TRUE(loader->WaitForLoadsEntered(1));
    // Plays the user's choice in the combo. The command that follows makes the manager read it and
    // switch boards.
    combo.selected = fen.Systems()[1].get();
    EXPECT_TRUE(manager->ExecuteCommand(IDC_ACTIVE_SYSTEM_COMBO, CBN_SELENDOK));
    // The parse for HAL can end only now, after the switch. Its engine is out of date and must not
    // be handed out in place of FEN's.
    loader->Release();
    EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), "fennix.inf||0");
}

TEST_F(Manager, InBatchModeNoNextEngineIsPrepared)
{
    ui.batch = true;
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    manager->SetActiveSystem(hal.Systems()[0].get());
    manager->OnActiveSystemChanged();
    EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), "halvik.inf||0");
    EXPECT_FALSE(manager->InfofileWatch().HasOutstandingRequest());
    // A single load confirms that no second engine was prepared behind the first.
    EXPECT_EQ(loader->loads.load(), 1);
}

TEST_F(Manager, FreeingTheDriversStopsTheWatchThreadFirst)
{
    AddBoard("HAL", "halvik.inf");
    manager->OnActiveSystemChanged();
    EXPECT_TRUE(manager->InfofileWatch().IsRunning());
    manager->FreeDrivers();
    EXPECT_FALSE(manager->InfofileWatch().IsRunning());
    EXPECT_TRUE(manager->GetDrivers().empty());
    // With no driver left, the call returns null and does not wait for an engine that will never
    // come.
    EXPECT_EQ(manager->TakeParsedHandler(), nullptr);
}

TEST_F(Manager, CommandsReachTheManagerFromASystemAndItsDriver)
{
    CUIDriver& host = AddDriver(DriverInfo("HOST"), true);
    CSystem& system = AddSystem(host, 0, true);

    // The command is given to the system and passed up through its driver to the manager. The
    // first call switches the child area off, which the menu check below must show as well.
    EXPECT_TRUE(system.ExecuteCommand(ID_CHILD_AREA));
    EXPECT_EQ(manager->GetSetting(Setting::ViewArea), 0);
    CCmdUI childArea(ID_CHILD_AREA);
    childArea.DoUpdate(system);
    EXPECT_EQ(childArea.GetCheck(), 0);
    EXPECT_TRUE(childArea.IsEnabled());

    system.ExecuteCommand(ID_SYSTEM_SELECTION);
    system.ExecuteCommand(ID_INTERPRETER_PREFERENCES);
    system.ExecuteCommand(ID_FOCUS_COMMAND_BOX);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"refresh", "selection", "preferences 16", "focus"}));
    // A command that no one on the way up handles is reported as false, so the caller can offer it
    // elsewhere.
    EXPECT_FALSE(system.ExecuteCommand(57600)) << "not a manager command";
}

TEST_F(Manager, InterpreterCommandsAreEnabledOnlyWithAnInterpreter)
{
    // Each id gets a new CCmdUI, so no state carries over from the id before. The local name hides
    // the fixture's UI.
    auto updated = [this](uint32_t id) {
        CCmdUI ui(id);
        ui.DoUpdate(*manager);
        return ui.IsEnabled();
    };
    for (uint32_t id : {ID_COMMAND_WINDOW, ID_COMMAND_BUTTON_0, ID_COMMAND_BUTTON_2, IDC_COMMAND_BOX,
                        ID_COMMAND_BUTTON_SETUP, ID_INTERPRETER_SETUP})
        EXPECT_FALSE(updated(id)) << id;

    auto owned = std::make_unique<RecordingInterpreter>();
    // Keeps access after the ownership passes to the manager. It is still read after
    // StopInterpreter, so stopping must not destroy the interpreter.
    RecordingInterpreter& interpreter = *owned;
    manager->SetInterpreter(std::move(owned));
    manager->StartInterpreter();
    for (uint32_t id : {ID_COMMAND_WINDOW, ID_COMMAND_BUTTON_0, ID_COMMAND_BUTTON_2, IDC_COMMAND_BOX,
                        ID_COMMAND_BUTTON_SETUP, ID_INTERPRETER_SETUP})
        EXPECT_TRUE(updated(id)) << id;
    manager->ExecuteCommand(32778);
    shell.commandBox = "QappInquire";
    manager->ExecuteCommand(IDC_COMMAND_BOX, CMDBOX_ENTER);
    shell.commandBox.clear();
    // The command box is empty this time and Enter sends nothing, which is why two lines are
    // expected and not three.
    manager->ExecuteCommand(IDC_COMMAND_BOX, CMDBOX_ENTER);
    EXPECT_EQ(interpreter.lines, (std::vector<std::string>{"32778", "QappInquire"}));

    manager->StopInterpreter();
    EXPECT_FALSE(interpreter.started);
    EXPECT_EQ(GetProfileString("Inter Options", "Interpreter Command Line 2"), "line 2");
}

TEST_F(Manager, TheInterpreterUsageIsWrittenBackAsItWasUsed)
{
    struct Case {
        int32_t stored;
        bool started;
        int32_t atStart;
        int32_t atExit;
    };
    // Of the stored values, 1 starts the interpreter, while 0 and 2 do not. Starting leaves the 2
    // in the profile, and it becomes 0 only when the manager is destroyed.
    const Case cases[] = {{1, true, 1, 1}, {2, false, 2, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        WriteProfileInt("Inter Options", "QOR Interpreter Usage", c.stored);
        auto owned = std::make_unique<RecordingInterpreter>();
        RecordingInterpreter& interpreter = *owned;
        manager->SetInterpreter(std::move(owned));
        manager->StartInterpreter();
        EXPECT_EQ(interpreter.started, c.started) << c.stored;
        EXPECT_EQ(GetProfileInt("Inter Options", "QOR Interpreter Usage", -1), c.atStart) << c.stored;
        manager->StopInterpreter();
        // The last value is written by the destructor, so the manager goes before the check and a
        // new one is made for the next case.
        manager.reset();
        EXPECT_EQ(GetProfileInt("Inter Options", "QOR Interpreter Usage", -1), c.atExit) << c.stored;
        manager = std::make_unique<CSystemManager>(ui, CSystemManager::Options{loader, dir.Path()});
    }

    // A run that never started the interpreter (batch) leaves the user's choice.
    WriteProfileInt("Inter Options", "QOR Interpreter Usage", 1);
    manager.reset();
    EXPECT_EQ(GetProfileInt("Inter Options", "QOR Interpreter Usage", -1), 1);
}

// Library calls failing on several threads (flashed, recorded, boxed) while
// the GUI thread switches systems, takes engines and serves its queue; run
// under ThreadSanitizer to look for races.
TEST_F(Manager, StressHooksOnManyThreadsWhileEnginesAreTaken)
{
    // The status bar lives only as long as this test, but the manager lives on into TearDown. That
    // is why it is taken away again at the end.
    apptest::RecordingStatusBar statusBar(ui.Queue());
    manager->SetStatusBar(&statusBar);
    CUIDriver& hal = AddBoard("HAL", "halvik.inf");
    CUIDriver& fen = AddBoard("FEN", "fennix.inf");
    // Read before the threads start, so they share a plain id and do not touch the driver's list
    // while systems are being switched.
    const QID system = hal.Systems()[1]->GetSystemId();
    QFAULT fault{};
    fault.function = "QsysInquire";
    fault.device = Q_DEFAULT;
    fault.errorCode = 1466;
    fault.subCount = 2;
    fault.subCodes[1] = 1;
    fault.subMessages[1] = "flashed";
    QorFaultAdd(&fault);  // every QsysInquire fails: the even threads' calls flash

    std::atomic<bool> done{false};
    std::atomic<int> recorded{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        // The number t is copied because the loop changes it while the threads run. The rest is
        // shared by reference, which holds because all threads are joined before those variables
        // go.
        workers.emplace_back([&, t] {
            while (!done) {
                // The remainder gives each kind of failure two threads: 0 and 3 flash, 1 and 4
                // record, 2 and 5 open boxes.
                switch (t % 3) {
                case 0: QsysInquire(system, Q_SYSTEM_TYPE, nullptr); break;  // flashed
                case 1:
                    // The suppression covers one call, so it has to be set again before each
                    // allocation.
                    manager->SuppressBoxesForNextCall();
                    QbufAllocColor(system, 7, 1, 1, 8, Q_IMAGE, nullptr);  // 7 bands: refused, recorded
                    recorded += manager->GetLastErrorCode() != 0 ? 1 : 0;
                    break;
                default:
                    QbufAllocColor(system, 7, 1, 1, 8, Q_IMAGE, nullptr);  // boxed by the GUI thread
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        // Odd rounds choose HAL and even rounds FEN. Each engine taken must belong to the board
        // chosen in the same round, so a late result from the round before would show.
        manager->SetActiveSystem((i % 2 ? hal : fen).Systems()[1].get());
        manager->OnActiveSystemChanged();
        EXPECT_EQ(BuiltFrom(manager->TakeParsedHandler()), i % 2 ? "halvik.inf||0" : "fennix.inf||0");
        ui.Queue().ProcessPending();
    }
    done = true;
    for (std::thread& worker : workers) worker.join();
    // Runs what the threads posted after the last round, before the messages and boxes are
    // examined.
    ui.Queue().ProcessPending();
    EXPECT_GT(recorded.load(), 0);
    EXPECT_FALSE(statusBar.messages.empty());
    const std::vector<RecordedBox> boxes = ui.Boxes();
    EXPECT_FALSE(boxes.empty());
    // The failing calls were made on other threads, but each box must have been opened by this
    // one, the GUI thread.
    for (const RecordedBox& box : boxes) EXPECT_EQ(box.thread, std::this_thread::get_id());
    manager->SetStatusBar(nullptr);
}
