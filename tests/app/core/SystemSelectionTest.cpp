// The System Selection dialog's logic: the buttons each kind of row turns
// on, the row shown as active, and what Info, Allocate, Add, Free, Delete,
// Make Active and a double click do to the drivers, the systems, the combo
// and the tree.
#include <gtest/gtest.h>

#include "SystemTestSupport.h"
#include "app/core/System.h"
#include "app/core/SystemSelection.h"
#include "app/core/UIDriver.h"
#include "platform/Registry.h"

using apptest::FakeImageDocument;
using apptest::ManagerRun;
using apptest::ProgramFolder;
using apptest::ScopedEnv;

namespace {

// A shell whose built-in sheet also tells whether library error boxes were
// on while it ran.
class SheetShell : public apptest::RecordingShell {
public:
    // The flag is read before the base class records the request, so it shows the state the
    // manager had set up by the time the sheet started.
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) override
    {
        boxesDuringSheet.push_back(manager->AreLibraryErrorBoxesEnabled());
        return RecordingShell::RunBuiltInSystemSheet(request);
    }
    // Not owned. Start points it at each new manager, because a sheet run with the old pointer
    // would ask a manager that is gone.
    CSystemManager* manager = nullptr;
    std::vector<bool> boxesDuringSheet;
};

// Each test starts with the HAL plug-in loaded, its device 1 allocated and active, and the dialog
// open. A test that needs other plug-ins or settings resets selection, then run, makes its change
// and calls Start again.
struct Selection : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        // The dialog entry sets how the plug-in's own sheet answers. With a leading 1 it goes
        // ahead; the CAN plug-in further down starts with 0 and cancels.
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=1", "dcf=rs170.dcf",
                                       "dialog=1,2,Q_PARTIAL"});
        WriteProfileInt("Settings", "Maximum Number Of Systems", 3);
        Start();
    }
    // The order matters: drivers must be loaded before they can be looked up, and the active
    // system must be set before Open, which selects and marks that system's row.
    void Start()
    {
        run = std::make_unique<ManagerRun>(folder.Path());
        run->manager->LoadDrivers(false);
        shell.manager = run->manager.get();
        run->manager->SetShell(&shell);
        hal = run->Driver("HAL");
        vga = run->Driver("VGA");
        hal->FindSystem(1)->AllocSystem(0, 1, nullptr);
        run->manager->SetActiveSystem(hal->FindSystem(1));
        selection = std::make_unique<CSystemSelection>(*run->manager);
        selection->Open();
    }
    void TearDown() override
    {
        // The dialog was built on a reference to the manager, so it has to go before the run that
        // owns the manager.
        selection.reset();
        run.reset();
        CleanState::TearDown();
    }

    SystemTreeRow* Find(const std::string& text) const { return Find(selection->Tree().Roots(), text); }
    // Searches depth first and returns the first exact match, or null. A driver row is tested
    // before its children, so "HAL" finds the driver and not one of its devices. The tree keeps
    // ownership of the row.
    static SystemTreeRow* Find(const std::vector<std::unique_ptr<SystemTreeRow>>& rows, const std::string& text)
    {
        for (const auto& row : rows) {
            if (row->text == text) return row.get();
            if (SystemTreeRow* found = Find(row->children, text)) return found;
        }
        return nullptr;
    }
    // Only moves the selection. The command under test is called separately and acts on the row
    // selected here.
    SystemTreeRow& Select(const std::string& text)
    {
        SystemTreeRow* row = Find(text);
        EXPECT_NE(row, nullptr) << text;
        selection->Select(row);
        return *row;
    }
    // In these tests 0 is a driver row, 6 a system that is listed but not allocated, 8 an
    // allocated or virtual one, and 10 the active one. A missing row gives -1, so the comparison
    // fails instead of reading through null.
    int32_t Image(const std::string& text) const
    {
        SystemTreeRow* row = Find(text);
        return row ? row->image : -1;
    }
    CSystem* Active() const { return run->manager->GetActiveSystem(); }

    // Declared before run, so the variable is already set when the first manager looks for
    // devices.
    ScopedEnv devices{"QOR_SIM_DEVICES_HAL", "3"};
    ProgramFolder folder;
    std::unique_ptr<ManagerRun> run;
    // The manager is given this object's address. Members are destroyed in reverse order, which
    // would end the shell before run, so TearDown resets run explicitly while the shell still
    // exists.
    SheetShell shell;
    std::unique_ptr<CSystemSelection> selection;
    // Both drivers are looked up again in every Start, since the pointers from an earlier run die
    // with its manager.
    CUIDriver* hal = nullptr;
    CUIDriver* vga = nullptr;
};

SystemSelectionButtons Buttons(std::string_view on)
{
    SystemSelectionButtons buttons;
    buttons.info = on.find('I') != std::string_view::npos;
    buttons.allocate = on.find('A') != std::string_view::npos;
    buttons.add = on.find('+') != std::string_view::npos;
    buttons.free = on.find('F') != std::string_view::npos;
    buttons.remove = on.find('D') != std::string_view::npos;
    buttons.makeActive = on.find('M') != std::string_view::npos;
    return buttons;
}

// The reverse of Buttons, with the letters in the fixed order IA+FDM. Expected strings must keep
// that order: free, delete and make active with info is "IFDM", never "IMFD".
std::string Describe(const SystemSelectionButtons& b)
{
    std::string text;
    if (b.info) text += 'I';
    if (b.allocate) text += 'A';
    if (b.add) text += '+';
    if (b.free) text += 'F';
    if (b.remove) text += 'D';
    if (b.makeActive) text += 'M';
    return text;
}

}  // namespace

TEST_F(Selection, OpeningSelectsAndMarksTheActiveSystemsRow)
{
    SystemTreeRow* active = Find("HAL Device 1");
    ASSERT_NE(active, nullptr);
    // Selected row and active row are kept separately; they merely coincide after Open.
    EXPECT_EQ(selection->GetSelectedRow(), active);
    EXPECT_EQ(selection->GetActiveRow(), active);
    EXPECT_EQ(active->image, 10);
    EXPECT_EQ(active->selectedImage, 11);
    EXPECT_EQ(Image("HAL"), 0) << "the driver row carries the virtual system but is not its row";
    EXPECT_EQ(Image("HAL Virtual Device"), 8);
    EXPECT_EQ(Image("HAL Device 0"), 6);
}

TEST_F(Selection, EachKindOfRowTurnsOnItsButtons)
{
    // The space at the end of "VGA Device " belongs to the label, as no device number follows it;
    // without it the lookup finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"HAL", "I+"},                 // the driver row: its virtual system, no system row
        {"HAL Virtual Device", "I+M"},  // the virtual device's own row
        {"HAL Device 0", "IAM"},       // listed, not allocated
        {"HAL Device 1", "IFDM"},      // allocated (and active)
        {"VGA Device ", "IAD"},        // the compensation system
    };
    for (const auto& [row, expected] : cases) {
        Select(row);
        EXPECT_EQ(Describe(selection->GetButtons()), expected) << row;
    }
    selection->Select(nullptr);
    EXPECT_EQ(selection->GetButtons(), Buttons(""));
}

TEST_F(Selection, ADriverWithoutVirtualSystemTurnsEveryButtonOff)
{
    selection.reset();
    run.reset();
    // Written between the two runs, so the new manager already has the value when it loads its
    // drivers.
    WriteProfileInt("Settings", "Virtual For AutoDriver", 0);
    Start();
    Select("VGA");
    EXPECT_EQ(selection->GetButtons(), Buttons(""));
}

TEST_F(Selection, DoubleClickMakesAnAllocatedSystemActiveAndAllocatesAListedOne)
{
    CSystem* device0 = hal->FindSystem(0);
    CSystem* device1 = hal->FindSystem(1);
    // Moves the active mark away from HAL Device 1, leaving it allocated but inactive, and opens
    // again so the rows show that. Otherwise the first double click would have nothing to change.
    run->manager->SetActiveSystem(vga->GetVirtualSystem());
    selection->Open();
    ASSERT_EQ(Image("HAL Device 1"), 8);

    Select("HAL Device 1");
    selection->OnDoubleClick();
    EXPECT_EQ(Active(), device1);
    EXPECT_EQ(Image("HAL Device 1"), 10);
    EXPECT_EQ(Image("VGA Virtual Device"), 8) << "the former active row gets its plain image back";
    EXPECT_FALSE(device0->IsAllocated()) << "no dialog, no allocation";

    Select("HAL Device 0");
    selection->OnDoubleClick();
    EXPECT_TRUE(device0->IsAllocated()) << "the plug-in's sheet said go ahead";
    EXPECT_EQ(Active(), device0);
    EXPECT_EQ(selection->GetActiveRow(), Find("HAL Device 0"));
    EXPECT_EQ(Image("HAL Device 0"), 10);
    EXPECT_EQ(Image("HAL Device 1"), 8);
    EXPECT_TRUE(run->combo.HasRow("HAL Device 0"));
    EXPECT_EQ(run->combo.selected, device0);
}

TEST_F(Selection, MakeActiveOfAListedDeviceWhoseSheetIsCancelledChangesNothing)
{
    // Added before the restart because plug-ins are picked up when the drivers are loaded.
    folder.AddPlugIn("OVACAN.so", {"name=CAN", "driver=qorhal.so", "type=18", "mode=1", "dialog=0,0,Q_DEFAULT"});
    selection.reset();
    run.reset();
    Start();
    // Taken after Start, since systems of the earlier run no longer exist.
    CSystem* before = Active();
    Select("CAN Device 0");
    selection->OnMakeActive();
    EXPECT_FALSE(run->Driver("CAN")->FindSystem(0)->IsAllocated());
    EXPECT_EQ(Active(), before);
    EXPECT_EQ(selection->GetActiveRow(), Find("HAL Device 1"));
}

TEST_F(Selection, TheBuiltInSheetRunsWithLibraryErrorBoxesOffAndGetsTheSystemsValues)
{
    Select("VGA Virtual Device");
    selection->OnInfo();
    ASSERT_EQ(shell.sheetRequests.size(), 1u);
    EXPECT_EQ(shell.sheetRequests[0].mode, UISYSTEM_DIALOG_INFORMATION);
    EXPECT_EQ(shell.sheetRequests[0].device, -1);
    EXPECT_EQ(shell.sheetRequests[0].caption, "System information");
    // Compares addresses: the sheet gets the system's own open key, not another one on the same
    // path.
    EXPECT_EQ(shell.sheetRequests[0].key, &vga->GetVirtualSystem()->GetRegistry());
    // Comparing the whole vector also proves that exactly one sheet ran.
    EXPECT_EQ(shell.boxesDuringSheet, std::vector<bool>{false});
    EXPECT_TRUE(run->manager->AreLibraryErrorBoxesEnabled());
}

TEST_F(Selection, AddWrapsTheNewSystemBelowItsDriverAndMakesItActive)
{
    // The answer means go ahead, with this device number and init flag. The first pass creates
    // device 1; the end of the loop body changes the answer to 2 for the second pass.
    shell.sheetAnswer = {true, 1, "Q_PARTIAL"};
    for (const char* from : {"VGA", "VGA Virtual Device"}) {
        SCOPED_TRACE(from);
        // Has to be read before OnAdd, because adding a system changes which device is free next.
        const int32_t proposed = vga->NextFreeDevice();
        Select(from);
        selection->OnAdd();
        ASSERT_FALSE(shell.sheetRequests.empty());
        EXPECT_EQ(shell.sheetRequests.back().mode, UISYSTEM_DIALOG_ALLOCATE_NEW);
        EXPECT_EQ(shell.sheetRequests.back().device, proposed);
        shell.sheetAnswer.device = 2;
    }
    for (const char* added : {"VGA Device 1", "VGA Device 2"}) {
        SystemTreeRow* row = Find(added);
        ASSERT_NE(row, nullptr) << added;
        EXPECT_EQ(row->parent, Find("VGA")) << added;
        EXPECT_EQ(CSystemTreeModel::Level(row), 1);
    }
    EXPECT_EQ(Active(), vga->FindSystem(2));
    EXPECT_EQ(Image("VGA Device 2"), 10);
    EXPECT_EQ(Image("VGA Device 1"), 8);
    EXPECT_EQ(QsysInquire(vga->FindSystem(2)->GetSystemId(), Q_INIT_FLAG, nullptr), 1) << "Q_PARTIAL";
}

// The compensation system itself is not allocated. The sheet opens in its add mode, and the device
// it answers becomes a new system beside the compensation system.
TEST_F(Selection, AllocateOnACompensationSystemAdds)
{
    shell.sheetAnswer = {true, 2, "Q_DEFAULT"};
    Select("VGA Device ");
    selection->OnAllocate();
    ASSERT_EQ(shell.sheetRequests.size(), 1u);
    EXPECT_EQ(shell.sheetRequests[0].mode, UISYSTEM_DIALOG_ALLOCATE_NEW);
    ASSERT_NE(vga->FindSystem(2), nullptr);
    EXPECT_EQ(Find("VGA Device 2")->parent, Find("VGA"));
    EXPECT_EQ(Active(), vga->FindSystem(2));
}

TEST_F(Selection, FreeOfTheActiveSystemMakesTheHeadDriversNextSystemActive)
{
    // Freeing a plug-in's system keeps the object, so this pointer may still be used after OnFree.
    CSystem* device1 = hal->FindSystem(1);
    Select("HAL Device 1");
    selection->OnFree();
    EXPECT_FALSE(device1->IsAllocated());
    EXPECT_EQ(hal->FindSystem(1), device1) << "a plug-in's system stays listed";
    EXPECT_EQ(Image("HAL Device 1"), 6);
    EXPECT_EQ(Active(), hal->GetVirtualSystem());
    EXPECT_EQ(Image("HAL Virtual Device"), 10);
    EXPECT_FALSE(run->combo.HasRow("HAL Device 1"));
    EXPECT_TRUE(run->ui.Boxes().empty());
}

TEST_F(Selection, FreeIsRefusedForASystemNotRespondingAndStoppedByDocumentsKeptOpen)
{
    CSystem* device1 = hal->FindSystem(1);
    device1->SetNotResponding(true);
    Select("HAL Device 1");
    selection->OnFree();
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    // Finding the text at position 0 with the search limited to 0 is a prefix test, so the rest of
    // the message may vary.
    EXPECT_EQ(run->ui.Boxes()[0].text.rfind("The current system cannot be freed at this time", 0), 0u);
    EXPECT_EQ(run->ui.Boxes()[0].helpId, 0xFFFFFFFFu);
    EXPECT_TRUE(device1->IsAllocated());
    // Lifts the first obstacle and empties the box list, so the next count of one covers only the
    // question about images.
    device1->SetNotResponding(false);
    run->ui.ClearBoxes();

    FakeImageDocument image("image");
    // 17 is the HAL plug-in's type and 1 the device, so the image belongs on device1 and is not
    // sent elsewhere.
    image.owner = {true, 17, 1};
    ASSERT_EQ(device1->AttachDocument(image), device1);
    run->ui.Answer(IDNO);
    selection->OnFree();
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].text,
              "Images still allocated on this system.\nDo you want to close all associated images.");
    EXPECT_TRUE(device1->IsAllocated());
    EXPECT_EQ(image.closed, 0);

    // The No above served one box only. This second attempt goes ahead, closes the image and then
    // frees the system.
    selection->OnFree();
    EXPECT_EQ(image.closed, 1);
    EXPECT_FALSE(device1->IsAllocated());
}

TEST_F(Selection, AFailedFreeSaysSo)
{
    QFAULT fault{};
    fault.function = "QsysFree";
    fault.board = "HAL";
    fault.device = Q_DEFAULT;
    QorFaultAdd(&fault);
    Select("HAL Device 1");
    selection->OnFree();
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and the
    // fault would then also hit the frees during teardown.
    QorFaultClear();
    ASSERT_FALSE(run->ui.Boxes().empty());
    EXPECT_EQ(run->ui.Boxes().back().text.rfind("The current system could not be freed.", 0), 0u);
    EXPECT_EQ(run->ui.Boxes().back().helpId, 0xFFFFFFFFu);
    EXPECT_EQ(Image("HAL Device 1"), 10) << "still allocated and active";
}

// Unlike a plug-in's device, which stays listed after a free, a system added to a built-in driver
// loses its object, row and registry key.
TEST_F(Selection, FreeOfABuiltInDriversSystemDeletesIt)
{
    shell.sheetAnswer = {true, 2, "Q_DEFAULT"};
    Select("VGA");
    selection->OnAdd();
    CSystem* added = vga->FindSystem(2);
    ASSERT_NE(added, nullptr);
    // The path is built while the system exists; its key name is the device number padded to four
    // digits, so device 2 is "0002".
    const std::string keyPath = vga->SystemKeyPath("0002");
    Select("VGA Device 2");
    selection->OnFree();
    EXPECT_EQ(vga->FindSystem(2), nullptr);
    EXPECT_EQ(Find("VGA Device 2"), nullptr);
    CRegistry key;
    EXPECT_FALSE(key.Open(keyPath));
    EXPECT_EQ(Active(), vga->GetVirtualSystem());
    EXPECT_EQ(selection->GetActiveRow(), Find("VGA Virtual Device"));
    EXPECT_EQ(Image("VGA Virtual Device"), 10);
}

TEST_F(Selection, DeleteOfTheActiveRowRemovesRowSystemAndKey)
{
    const std::string keyPath = hal->SystemKeyPath("0001");
    Select("HAL Device 1");
    selection->OnDelete();
    EXPECT_EQ(hal->FindSystem(1), nullptr);
    EXPECT_EQ(Find("HAL Device 1"), nullptr);
    CRegistry key;
    EXPECT_FALSE(key.Open(keyPath));
    EXPECT_EQ(Active(), hal->GetVirtualSystem());
    EXPECT_EQ(selection->GetActiveRow(), Find("HAL Virtual Device"));
    // The selection must not stay on the deleted row, so it follows the active mark to the virtual
    // device.
    EXPECT_EQ(selection->GetSelectedRow(), selection->GetActiveRow());
}

TEST_F(Selection, MakeActiveOfTheVirtualDeviceMarksItsRow)
{
    Select("HAL Virtual Device");
    selection->OnMakeActive();
    EXPECT_EQ(Active(), hal->GetVirtualSystem());
    EXPECT_EQ(Image("HAL Virtual Device"), 10);
    EXPECT_EQ(Image("HAL Device 1"), 8);
    EXPECT_EQ(run->combo.selected, hal->GetVirtualSystem());
}
