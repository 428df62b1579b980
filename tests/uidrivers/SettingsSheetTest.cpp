// The settings sheet of WM_UISYSTEM_SHOWDIALOG and WM_UISYSTEM_CLOSEDIALOG:
// what its pages show in each mode, what OK does in each mode, cancel, the
// child sheet, batch mode and the read-only pages of the IEEE-1394 board.
#include <gtest/gtest.h>

#include "UIDriverTestSupport.h"

using uitest::BoardFixture;
using uitest::CallRecorder;
using uitest::MemoryKey;
using uitest::PageState;

namespace {

// The record of one request and its outputs.
struct Dialog {
    // A digitizer device of -1 asks for a sheet without a digitizer page. Both ids start at 0,
    // meaning nothing is allocated yet; a test on existing objects sets them before Show.
    Dialog(int32_t systemDevice, int32_t digitizerDevice, const IUISystemKey* key = nullptr)
        : systemDevice(systemDevice), digitizerDevice(digitizerDevice), key(key)
    {
    }

    // Null runs the sheet modally; a parent makes it a child sheet that stays open after the
    // request.
    void* parent = nullptr;
    UISystemRect placement{10, 20, 310, 220};
    void* driver = nullptr;
    uint32_t systemId = 0;
    int32_t systemDevice = 0;
    uint32_t digitizerId = 0;
    int32_t digitizerDevice = 0;
    const IUISystemKey* key = nullptr;

    void Show(CUISystem& board, int32_t mode)
    {
        // The record holds the addresses of this object's fields, so the board's answers overwrite
        // the inputs. A second Show therefore starts from what the first one left.
        UISYSTEM_SHOWDIALOG record{parent,       &placement,  &driver,          &systemId,
                                   &systemDevice, &digitizerId, &digitizerDevice, key};
        EXPECT_EQ(board.SendMessage(WM_UISYSTEM_SHOWDIALOG, reinterpret_cast<quillon::WParam>(&record), mode), 0);
    }
    // Widened to 64 bits so that an unsigned id of 0xFFFFFFFF is compared as that number and not
    // as -1.
    std::vector<int64_t> Outputs() const { return {systemId, systemDevice, digitizerId, digitizerDevice}; }
};

struct Sheets : BoardFixture {
    // The user's entries: device and init flag of each page in turn.
    void Type(std::vector<std::pair<int32_t, std::string>> entries)
    {
        // The entries are captured by value, as the function runs later, inside the request. It
        // writes the page fields directly, after the shown state was recorded: ui.pages keeps what
        // was there before the typing. Entries beyond the last page are ignored, and pages beyond
        // the last entry stay as they are.
        ui.edit = [entries](CUISettingsSheet& sheet) {
            for (size_t i = 0; i < entries.size() && i < sheet.Pages().size(); ++i) {
                sheet.Pages()[i]->device = entries[i].first;
                sheet.Pages()[i]->initFlagName = entries[i].second;
            }
        };
    }
    static void Close(CUISystem& board, bool destroy) { board.SendMessage(WM_UISYSTEM_CLOSEDIALOG, destroy, 0); }
};

const std::vector<std::string> kSystemChoices = {"Q_COMPLETE", "Q_DEFAULT", "Q_NO_DDRAW", "Q_PARTIAL"};

}  // namespace

TEST_F(Sheets, AllocatingANewSystemWithTheChosenFlag)
{
    CUISystem& board = Make("OVAHAL");
    Dialog dialog(-1, 0);
    Type({{0, "Q_NO_DDRAW"}, {0, "Q_DEFAULT"}});
    CallRecorder calls("QsysAlloc");
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_NEW);

    EXPECT_EQ(ui.caption, "System allocation");
    ASSERT_EQ(ui.pages.size(), 2u);
    const PageState& system = ui.pages[0];
    EXPECT_EQ(system.templateId, 129u);
    EXPECT_EQ(system.device, 0) << "device -1 in mode 2 becomes 0";
    EXPECT_EQ(system.initFlagName, "Q_DEFAULT");
    EXPECT_EQ(system.controls.comboItems, kSystemChoices);
    EXPECT_EQ(system.controls.description, "Halvik PCI Frame Grabber");
    EXPECT_TRUE(system.controls.editEnabled && system.controls.comboEnabled && system.controls.editShown);
    EXPECT_EQ(ui.pages[1].templateId, 130u);
    EXPECT_EQ(ui.pages[1].controls.comboItems, (std::vector<std::string>{"Q_COMPLETE", "Q_DEFAULT", "Q_PARTIAL"}));

    EXPECT_NE(dialog.systemId, 0u);
    EXPECT_NE(dialog.driver, nullptr);
    EXPECT_EQ(dialog.systemDevice, 0);
    EXPECT_EQ(dialog.digitizerId, 0u) << "the program allocates the digitizer";
    EXPECT_EQ(dialog.digitizerDevice, 0);
    // The third argument is the init flag. A list of one element also proves that the system was
    // allocated exactly once.
    EXPECT_EQ(calls.Argument(3), std::vector<int32_t>{Q_NO_DDRAW + 0x100});
    Close(board, false);
    EXPECT_EQ(board.GetSheet(), nullptr);
    EXPECT_EQ(ui.destroyed, 0) << "a modal sheet has no window left";
    // The request handed the system over to the caller, so the test has to free it before the
    // library application goes.
    QsysFree(dialog.systemId);
}

TEST_F(Sheets, CancelOrInformationAllocatesNothing)
{
    CUISystem& board = Make("OVAFEN2");
    for (int32_t mode : {UISYSTEM_DIALOG_INFORMATION, UISYSTEM_DIALOG_ALLOCATE_NEW, UISYSTEM_DIALOG_ALLOCATE_LISTED}) {
        for (bool ok : {false, true}) {
            // OK is tried in information mode alone, since in the other two it would allocate or
            // list a system. That leaves four rounds: three cancelled and one confirmed.
            if (ok && mode != UISYSTEM_DIALOG_INFORMATION) continue;
            ui.sheetOk = ok;
            MemoryKey key;
            // Devices other than 0 go in, so the zeros expected below show that the outputs were
            // cleared and not just left alone.
            Dialog dialog(2, 2, &key);
            CallRecorder calls("QsysAlloc");
            dialog.Show(board, mode);
            EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0, 0, 0, 0})) << mode;
            EXPECT_EQ(calls.Count(), 0u);
            EXPECT_TRUE(key.texts.empty());
            EXPECT_EQ(ui.caption, mode == UISYSTEM_DIALOG_INFORMATION ? "System information" : "System allocation");
            Close(board, false);
        }
    }
}

TEST_F(Sheets, AListedSystemKeepsTheNamesAsTyped)
{
    CUISystem& board = Make("OVAZELMAR");
    MemoryKey key;
    key.texts["Digitizer InitFlag"] = "Q_PARTIAL";
    Dialog dialog(1, 1, &key);
    // Typing 3 gets past the disabled device control because the fake writes the page's field
    // itself. The output then carries 3, which shows that OK takes the page's value as it is.
    Type({{3, "Q_NO_INTERRUPT"}, {4, "Not A Flag"}});
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_LISTED);

    EXPECT_FALSE(ui.pages[0].controls.editEnabled) << "mode 3 keeps the device";
    EXPECT_TRUE(ui.pages[0].controls.comboEnabled);
    EXPECT_TRUE(ui.pages[0].controls.comboScrollsHorizontally);
    EXPECT_EQ(ui.pages[1].initFlagName, "Q_PARTIAL") << "the stored flag is shown";
    // Nothing is allocated in this mode: the id 0xFFFFFFFF marks a system to be listed, and the
    // devices are the typed 3 and 4.
    EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0xFFFFFFFF, 3, 0, 4}));
    EXPECT_EQ(key.texts["System InitFlag"], "Q_NO_INTERRUPT");
    // The text is stored unchecked; names are matched against the flag table when an allocation
    // reads them.
    EXPECT_EQ(key.texts["Digitizer InitFlag"], "Not A Flag");
    Close(board, false);

    // The next allocation reads a name outside the table as Q_DEFAULT.
    key.texts["System InitFlag"] = "Not A Flag";
    CallRecorder calls("QsysAlloc");
    const auto system = AllocSystem(board, 0, &key);
    EXPECT_EQ(calls.Argument(3), std::vector<int32_t>{Q_DEFAULT + 0x100});
    FreeSystem(board, system);
}

TEST_F(Sheets, AnUnopenedPageKeepsTheStoredFlag)
{
    // A page the user never looks at still shows, and so writes back, what
    // was stored.
    CUISystem& board = Make("OVABRI");
    MemoryKey key;
    key.texts["Digitizer InitFlag"] = "Q_NO_DDRAW";
    Dialog dialog(0, 0, &key);
    // No entries were typed, so OK writes back exactly what the pages were filled with.
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_LISTED);
    EXPECT_EQ(key.texts["Digitizer InitFlag"], "Q_NO_DDRAW");
    key.texts["Digitizer InitFlag"] = "Unknown";
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_LISTED);
    EXPECT_EQ(ui.pages[1].initFlagName, "Q_DEFAULT") << "an unknown name shows as Q_DEFAULT";
}

TEST_F(Sheets, InformationOnAllocatedObjects)
{
    CUISystem& board = Make("OVATAR2CL");
    MemoryKey key;
    key.texts["System InitFlag"] = "Q_PARTIAL";
    const auto system = AllocSystem(board, 0, &key);
    const QID digitizer = AllocDigitizer(board, system.id, uitest::kMemoryDcf, Q_MEMORY_DCF | Q_NO_DDRAW);
    ASSERT_NE(digitizer, 0u);
    Dialog dialog(0, 0, &key);
    // With ids given, the sheet describes existing objects. The request sets them to 0 in the
    // record, so the clean-up below must use the test's own variables.
    dialog.systemId = system.id;
    dialog.digitizerId = digitizer;
    dialog.Show(board, UISYSTEM_DIALOG_INFORMATION);
    const PageState& systemPage = ui.pages[0];
    EXPECT_EQ(systemPage.initFlagName, "Q_PARTIAL");
    EXPECT_TRUE(systemPage.controls.comboItems.empty());
    EXPECT_FALSE(systemPage.controls.editEnabled || systemPage.controls.comboEnabled);
    EXPECT_EQ(ui.pages[1].initFlagName, "Q_DEFAULT") << "memory DCF + Q_NO_DDRAW + Q_DEFAULT has no name";
    EXPECT_FALSE(ui.pages[1].controls.comboEnabled);
    EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0, 0, 0, 0}));
    QdigFree(digitizer);
    FreeSystem(board, system);
}

TEST_F(Sheets, TheVirtualDeviceAndNoDigitizerPage)
{
    CUISystem& board = Make("OVADRAVIOPLUS");
    // For the system -1 means the virtual device, which still gets a page but hides its device
    // field; for the digitizer it means no page at all.
    Dialog dialog(-1, -1);
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_LISTED);
    ASSERT_EQ(ui.pages.size(), 1u) << "digitizer device -1: no digitizer page";
    EXPECT_EQ(ui.pages[0].device, 0);
    EXPECT_FALSE(ui.pages[0].controls.editShown);
    EXPECT_FALSE(ui.pages[0].controls.labelsShown);
    EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0xFFFFFFFF, 0, 0, 0}));
}

TEST_F(Sheets, AChildSheetStaysOpenUntilClosed)
{
    CUISystem& board = Make("OVAHAL");
    // Serves just as a distinct address: the fake UI stores the parent and never looks behind it.
    int parent = 0;
    Dialog dialog(1, 1);
    dialog.parent = &parent;
    CallRecorder calls("QsysAlloc");
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_NEW);
    EXPECT_EQ(ui.childParent, &parent);
    EXPECT_EQ(ui.childPlacement.right, 310);
    // The request returns while the sheet is still open, before the user could have answered, so
    // nothing may be allocated or reported yet.
    EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0, 0, 0, 0}));
    EXPECT_EQ(calls.Count(), 0u);
    ASSERT_NE(board.GetSheet(), nullptr);
    for (const auto& page : board.GetSheet()->Pages()) EXPECT_EQ(page->key, nullptr) << "the key was the request's";
    Close(board, true);
    EXPECT_EQ(ui.destroyed, 1);
    EXPECT_EQ(board.GetSheet(), nullptr);
    // A second close finds no sheet and must not destroy one again, so the count stays at 1.
    Close(board, true);
    EXPECT_EQ(ui.destroyed, 1);
}

TEST_F(Sheets, BatchModeShowsNoSheet)
{
    host.batch = true;
    CUISystem& board = Make("OVAHAL");
    Dialog dialog(0, 0);
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_NEW);
    EXPECT_TRUE(ui.pages.empty());
    // The fake would have answered OK, so the zeros show that the sheet was never run.
    EXPECT_EQ(dialog.Outputs(), std::vector<int64_t>({0, 0, 0, 0}));
}

TEST_F(Sheets, Ieee1394PagesOnlyShow)
{
    CUISystem& board = Make("ova1394");
    Dialog dialog(0, 0);
    dialog.Show(board, UISYSTEM_DIALOG_ALLOCATE_NEW);
    EXPECT_EQ(ui.caption, "System allocation") << "the caption follows the request";
    for (const PageState& page : ui.pages) {
        EXPECT_EQ(page.mode, UISYSTEM_DIALOG_INFORMATION);
        EXPECT_FALSE(page.controls.editEnabled || page.controls.comboEnabled);
    }
    // The mode of the request decides what OK does, not the information mode its pages were given.
    EXPECT_NE(dialog.systemId, 0u) << "OK still allocates the system shown";
    QsysFree(dialog.systemId);
}
