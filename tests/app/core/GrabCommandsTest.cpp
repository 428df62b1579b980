// The grab commands of a system (Single Grab, Continuous Grab, Halt Grab)
// and its Control command, as the menus reach them through command routing:
// what they do and when they are enabled and checked, by grab state and by
// the active document.
#include <gtest/gtest.h>

#include <memory>

#include "SystemTestSupport.h"
#include "app/core/DigitizerControl.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"

using apptest::FakeDcfDocument;
using apptest::FakeImageDocument;
using apptest::ManagerRun;
using apptest::ProgramFolder;

namespace {

// Runs a system's menu commands through command routing against fake windows, documents and a
// simulated board, and checks what they change. SetUp loads a HAL driver, allocates its system 0
// and attaches one DCF document and one image; a test then executes a command or asks for its menu
// state, and compares grab state, title suffix, control windows and message boxes. Settings,
// interpreter and window factory are handed to the manager before the drivers are loaded. TearDown
// halts the grab and releases the documents while the system still exists, and destroys the
// manager after that.
const char* const kDcf = "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\n[EOF]\n";

class ConsoleInterpreter : public apptest::RecordingInterpreter {
public:
    bool IsConsoleActive() const override { return consoleActive; }
    bool consoleActive = false;
};

// A digitizer-control window: its visibility, title and messages.
class FakeControl : public IDigitizerControl {
public:
    quillon::LResult SendMessage(uint32_t msg, quillon::WParam, quillon::LParam) override
    {
        messages.push_back(msg);
        return 0;
    }
    void DestroyWindow() override { destroyed = true; }
    bool IsWindowVisible() const override { return visible; }
    void ShowWindow(bool show) override { visible = show; }
    std::string GetWindowText() const override { return title; }
    void SetWindowText(const std::string& text) override { title = text; }
    bool IsActiveChild() const override { return active; }

    std::vector<uint32_t> messages;
    std::string title = "Halvik Control";
    bool visible = false;
    bool active = false;
    bool destroyed = false;
};

// Keeps the windows it made alive, as the window code does while they exist.
class FakeControlFactory : public IDigitizerControlFactory {
public:
    std::shared_ptr<IDigitizerControl> CreateDigitizerControl(uint32_t systemId, uint32_t digitizerId) override
    {
        // The request is noted before a refusal is decided, so a test can tell a window that was
        // refused from one that was never asked for.
        requests.push_back({systemId, digitizerId});
        if (refuse) return nullptr;
        // Ownership is shared between this list and the caller; clearing the list makes a window
        // go unless somebody else still holds it.
        windows.push_back(std::make_shared<FakeControl>());
        return windows.back();
    }
    std::vector<std::pair<uint32_t, uint32_t>> requests;
    std::vector<std::shared_ptr<FakeControl>> windows;
    bool refuse = false;
};

// A HAL board of mode 2 with device 0 allocated and grabbing synchronously,
// a memory-DCF document and an image document on it.
struct GrabCommands : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=2"});
        run = std::make_unique<ManagerRun>(folder.Path());
        run->manager->SetSetting(Setting::SyncGrabs, 1);
        auto owned = std::make_unique<ConsoleInterpreter>();
        // The plain pointer is taken before the move empties owned; it stays usable while the
        // manager keeps the interpreter.
        interpreter = owned.get();
        run->manager->SetInterpreter(std::move(owned));
        run->manager->SetDigitizerControlFactory(&factory);
        run->manager->LoadDrivers(false);
        system = run->Driver("HAL")->FindSystem(0);
        ASSERT_NE(system->AllocSystem(0, 0, nullptr), 0u);
        run->manager->SetActiveSystem(system);
        dcf.dcf = kDcf;
        dcf.allocFlag = Q_MEMORY_DCF;
        // 0x40 by 0x30 is 64 by 48 pixels, the same size as the active area in kDcf, with one band
        // of 8 bits.
        image.buffer = system->AllocBuffer(0x40, 0x30, 1, 8, 0, Q_IMAGE + Q_GRAB + Q_PROC);
        system->AttachDocument(dcf);
        system->AttachDocument(image);
        // The menu states depend on the active document as well as on the grab, so the tests start
        // with the grabbed image in front.
        run->shell.activeDocument = &image;
    }
    void TearDown() override
    {
        // The system belongs to the run, so it has to be used before run.reset() below; afterwards
        // the pointer dangles.
        system->HaltGrab();
        dcf.Release();
        image.Release();
        run.reset();
        CleanState::TearDown();
    }
    struct State {
        bool enabled;
        bool checked;
        bool operator==(const State& other) const { return enabled == other.enabled && checked == other.checked; }
    };
    // Sends one menu update for the command to the system and reduces the answer to two flags. A
    // check value other than 1 counts as unchecked.
    State Update(uint32_t id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(*system);
        return {ui.IsEnabled(), ui.GetCheck() == 1};
    }
    std::vector<std::string> TakeBoxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : run->ui.Boxes()) texts.push_back(box.text);
        // Clearing after the copy makes the next call return just the boxes shown since this one.
        run->ui.ClearBoxes();
        return texts;
    }

    ProgramFolder folder;
    std::unique_ptr<ManagerRun> run;
    ConsoleInterpreter* interpreter = nullptr;
    // Members are destroyed in reverse order, so the factory would go before run. The explicit
    // reset in TearDown ends the manager, which holds the factory's address, first.
    FakeControlFactory factory;
    CSystem* system = nullptr;
    FakeDcfDocument dcf{"cam"};
    FakeImageDocument image{"Image1"};
};

// Found by gtest through argument-dependent lookup, so a failed comparison prints for example
// "enabled, checked" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const GrabCommands::State& state)
{
    return out << (state.enabled ? "enabled" : "disabled") << (state.checked ? ", checked" : "");
}

TEST_F(GrabCommands, TheMenuStateFollowsTheGrabAndTheActiveDocument)
{
    FakeImageDocument other("Other");
    system->AttachDocument(other);
    struct Row {
        const char* situation;
        std::function<void()> make;
        State single, continuous, halt;
    };
    // Each row gives {enabled, checked} for Single, Continuous and Halt, in that order. With the
    // active image's continuous grab running, both grab commands are off, Continuous carries the
    // check and Halt is on. When that grab is paused, Single is on again while Continuous keeps
    // its check.
    const Row rows[] = {
        {"idle", [] {}, {true, false}, {true, false}, {false, false}},
        {"continuous grab on the active image",
         [&] { system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image); },
         {false, false}, {false, true}, {true, false}},
        {"continuous grab on another image",
         [&] {
             system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image);
             // The grab goes on while another image is in front. Nothing is checked or enabled
             // then, so the commands go by the active document and not by the system's grab state
             // alone.
             run->shell.activeDocument = &other;
         },
         {false, false}, {false, false}, {false, false}},
        {"the active image's grab paused by its DCF",
         [&] {
             // The bad state is set before the start, so the grab is accepted but begins paused.
             dcf.state = DCF_STATE_ERRORS;
             system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, &image);
         },
         {true, false}, {false, true}, {true, false}},
        {"single grab on the active image",
         [&] {
             // Waiting for a hardware trigger keeps the single grab in progress; otherwise it
             // could be over before the three states are read.
             QdivIdedizi(system->GetDigitizerId(), Q_GRAB_TRIGGER_SOURCE, Q_HARDWARE_PORT1);
             system->StartGrab(GRAB_MODE_SINGLE, &dcf, &image);
         },
         {false, true}, {false, false}, {false, false}},
        {"the console active",
         [&] { interpreter->consoleActive = true; },
         {false, false}, {false, false}, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        row.make();
        EXPECT_EQ(Update(ID_SINGLE_GRAB), row.single);
        EXPECT_EQ(Update(ID_CONTINUOUS_GRAB), row.continuous);
        EXPECT_EQ(Update(ID_HALT_GRAB), row.halt);
        // The lines from here to the end of the loop undo what a row may have changed, so that no
        // row depends on the one before. HaltGrab ends a running grab and DropPendingGrab the
        // paused one. The DCF state is set back after that, when no pending grab is left to
        // resume.
        system->HaltGrab();
        system->DropPendingGrab(&image);
        QdivIdedizi(system->GetDigitizerId(), Q_GRAB_TRIGGER_SOURCE, Q_DEFAULT);
        dcf.state = DCF_STATE_VALID;
        interpreter->consoleActive = false;
        run->shell.activeDocument = &image;
    }
    // The document lives on this test's stack, so it is detached from the system before it goes
    // out of scope.
    other.Release();

    // An active digitizer-control window turns the grab commands off too.
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    ASSERT_EQ(factory.windows.size(), 1u);
    // No grab runs and the image is still the active document, which are the conditions of the
    // idle row; the active window alone accounts for the disabled commands.
    factory.windows[0]->active = true;
    EXPECT_EQ(Update(ID_SINGLE_GRAB), (State{false, false}));
    EXPECT_EQ(Update(ID_CONTINUOUS_GRAB), (State{false, false}));
}

TEST_F(GrabCommands, TheGrabCommandsStartAndHaltTheGrabOfTheFirstDocuments)
{
    // The command names no documents; the system uses the DCF and the image attached in SetUp, as
    // the suffix with the DCF's title "cam" shows.
    system->ExecuteCommand(ID_CONTINUOUS_GRAB);
    EXPECT_EQ(system->GetGrabState(), GRAB_CONTINUOUS);
    EXPECT_EQ(image.suffix, "Grab using cam");
    system->ExecuteCommand(ID_HALT_GRAB);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_EQ(image.suffix, "");

    // Halt on a paused grab of the active image drops it.
    dcf.state = DCF_STATE_ERRORS;
    system->ExecuteCommand(ID_CONTINUOUS_GRAB);
    // With true as second argument a paused grab counts too; the grab state itself cannot tell,
    // since it is idle during a pause.
    ASSERT_TRUE(system->IsGrabDocument(&image, true));
    EXPECT_EQ(image.suffix, "Grab using cam, Paused");
    system->ExecuteCommand(ID_HALT_GRAB);
    EXPECT_FALSE(system->IsGrabDocument(&image, true));
    EXPECT_EQ(image.suffix, "");
    system->OnDcfStateChanged(dcf, DCF_STATE_VALID);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE) << "a dropped grab does not resume";

    // A single grab ends by itself.
    dcf.state = DCF_STATE_VALID;
    system->ExecuteCommand(ID_SINGLE_GRAB);
    // The end of the grab arrives through the GUI queue, so the queue has to be served. The limit
    // of 200 rounds turns a grab that does not end into a failed check instead of a test that
    // hangs.
    for (int i = 0; i < 200 && system->GetGrabState() != GRAB_IDLE; ++i) run->ui.Queue().ProcessNext(10);
    EXPECT_EQ(system->GetGrabState(), GRAB_IDLE);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(GrabCommands, ControlMakesTheWindowOnceAndThenShowsOrHidesIt)
{
    EXPECT_EQ(Update(ID_DIGITIZER_CONTROL), (State{true, false}));
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    ASSERT_EQ(factory.windows.size(), 1u);
    EXPECT_EQ(factory.requests[0], std::make_pair(system->GetSystemId(), system->GetDigitizerId()));
    FakeControl& window = *factory.windows[0];
    // The system keeps the title the window came with and appends " - " and its own label.
    EXPECT_EQ(window.title, "Halvik Control - " + system->GetLabel(true));
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(system->GetDigitizerControl().get(), &window);
    EXPECT_EQ(Update(ID_DIGITIZER_CONTROL), (State{true, true}));

    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(Update(ID_DIGITIZER_CONTROL), (State{true, false}));
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(factory.windows.size(), 1u) << "the window is made once";

    // A window that went is made again.
    factory.windows.clear();
    // With the list cleared above, the old window is gone and the reference window must not be
    // used any more. A new one is made because the system finds no live window, not because it
    // remembers a count.
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    ASSERT_EQ(factory.windows.size(), 1u);
    EXPECT_TRUE(factory.windows[0]->visible);

    // A system that stops responding hides its window and refuses the command.
    system->SetNotResponding(true);
    Update(ID_DIGITIZER_CONTROL);
    EXPECT_FALSE(factory.windows[0]->visible);
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    EXPECT_FALSE(factory.windows[0]->visible);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 yields 0 just when the text begins with this string, so the check
    // leaves the rest of the message free.
    EXPECT_EQ(boxes[0].rfind("The digitizer control window cannot be used at this time because the current system is "
                             "not responding",
                             0),
              0u);
    EXPECT_EQ(run->ui.Boxes().size(), 0u);
    // Set back before TearDown, which still halts the grab and releases documents on this system.
    system->SetNotResponding(false);
}

TEST_F(GrabCommands, ControlWithoutADcfDocumentAsksForOneAndReportsAWindowThatCannotBeMade)
{
    // Leaves the system without a DCF document, so the command has nothing to take a digitizer
    // from.
    dcf.Release();
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    EXPECT_EQ(run->shell.calls, (std::vector<std::string>{"new dcf"})) << "the New sheet, cancelled";
    EXPECT_TRUE(factory.requests.empty());

    // From now on the New sheet yields this document, the one released above, instead of being
    // cancelled.
    run->shell.newDcf = &dcf;
    factory.refuse = true;
    system->ExecuteCommand(ID_DIGITIZER_CONTROL);
    ASSERT_EQ(factory.requests.size(), 1u) << "the new DCF document's digitizer";
    // The digitizer exists although the window was refused: it is allocated for the new DCF
    // document before the factory is asked.
    EXPECT_NE(system->GetDigitizerId(), 0u);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Cannot open the digitizer setting control."}));
    EXPECT_FALSE(system->GetDigitizerControl());
}

}  // namespace
