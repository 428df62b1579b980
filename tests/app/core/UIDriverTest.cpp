// The UI-driver host: finding and loading the drivers, what a plug-in is
// asked, the requests and their records, restoring the saved systems over
// two runs, probing, the system keys, the built-in sheet.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

#include "SystemTestSupport.h"
#include "plugin/TestPage.h"
#include "app/core/System.h"
#include "app/core/SystemTreeModel.h"
#include "app/core/UIDriver.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

using apptest::ProgramFolder;
using apptest::ManagerRun;
using apptest::ScopedEnv;

namespace {

// Fixture for the driver tests. A test first puts plug-ins into the folder, then starts a run,
// since LoadDrivers finds drivers by the files it meets there. Runs of one test share the folder
// and the profile, so a second run sees what the first one saved; the first must end before the
// second starts. Labels and Names turn the system and driver lists into strings whose order is
// part of what is compared.
struct Drivers : apptest::CleanState {
    // A Halvik-like board of mode 2 on the HAL simulation, two devices.
    void AddHal(std::vector<std::string> extra = {})
    {
        // AddPlugIn writes these lines to OVAHAL.cfg beside the library copy. It copies without an
        // overwrite option, so a second AddHal in the same test would throw.
        std::vector<std::string> config = {"name=HAL",        "driver=qorhal.so", "type=17",
                                           "mode=2",          "timers=2",         "dcf=rs170.dcf",
                                           "infofile=halvik.inf", "help=halvik.hlp", "bitmap=halvik.bmp",
                                           "section=[OPTION1]"};
        config.insert(config.end(), extra.begin(), extra.end());
        folder.AddPlugIn("OVAHAL.so", config);
    }
    // The caller owns the run. Its destructor calls End, which frees the drivers and the manager,
    // so closing the scope that holds the pointer stands for the program's exit.
    std::unique_ptr<ManagerRun> StartRun(bool embedded = false)
    {
        auto run = std::make_unique<ManagerRun>(folder.Path());
        run->manager->LoadDrivers(embedded);
        return run;
    }
    static std::vector<std::string> Names(const ManagerRun& run)
    {
        std::vector<std::string> names;
        for (const auto& driver : run.manager->GetDrivers()) names.push_back(driver->GetName());
        return names;
    }
    // Systems in list order, with " (allocated)" added for those that hold a library system. A
    // compensation system's label already ends in a space, so its entry shows two: "VGA Device "
    // becomes "VGA Device  (allocated)".
    static std::vector<std::string> Labels(const CUIDriver& driver)
    {
        std::vector<std::string> labels;
        for (const auto& system : driver.Systems())
            labels.push_back(system->GetLabel(true) + (system->IsAllocated() ? " (allocated)" : ""));
        return labels;
    }
    // A key that cannot be opened counts as absent.
    static bool KeyExists(const std::string& path)
    {
        CRegistry key;
        return key.Open(path);
    }

    // Set before any run starts, so that probing finds devices 0 and 1 of the HAL simulation; the
    // earlier value comes back when the fixture goes.
    ScopedEnv devices{"QOR_SIM_DEVICES_HAL", "2"};
    ProgramFolder folder;
};

}  // namespace

// A leading "qor" is dropped whatever its case and the rest is put in capitals, so "qorvga" gives
// "VGA"; when nothing is left the name is "HOST". Other titles are only put in capitals.
TEST(DriverNames, TheTitleGivesTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"qorvga", "VGA"}, {"QOR", "HOST"}, {"qor", "HOST"}, {"OVAHAL", "OVAHAL"}, {"ova1394", "OVA1394"}, {"QORX", "X"},
    };
    for (const auto& [title, name] : cases) EXPECT_EQ(CUIDriver::NameOfTitle(title), name) << title;
}

// The lookup falls back to the default in both directions: a name it does not know gives
// Q_DEFAULT, and the value 0x80000 gives the name "Q_DEFAULT".
TEST(DriverNames, BuiltInInitFlagNames)
{
    EXPECT_EQ(CUIDriver::BuiltInInitFlagValue("Q_COMPLETE"), 0);
    EXPECT_EQ(CUIDriver::BuiltInInitFlagValue("Q_PARTIAL"), 1);
    EXPECT_EQ(CUIDriver::BuiltInInitFlagValue("q_partial"), Q_DEFAULT) << "names compare exactly";
    EXPECT_EQ(CUIDriver::BuiltInInitFlagName(1), "Q_PARTIAL");
    EXPECT_EQ(CUIDriver::BuiltInInitFlagName(0x80000), "Q_DEFAULT");
}

TEST_F(Drivers, PlugInsAreFoundWithoutRegardToCaseInSortedOrderAfterTheBuiltInDrivers)
{
    // The files are added out of order. Sorted without regard to case they are ovabri, OVABROKEN,
    // OVAHAL, OVANONAME, OVANOWIN, and the expected list shows them reversed. NOTOVA.so does not
    // begin with "ova" and must not appear.
    AddHal();
    folder.AddPlugIn("ovabri.SO", {"name=BRI", "driver=qorbri.so", "type=16", "mode=1"});
    // With "-" as its name the driver is listed under its file title, as are the plug-in without a
    // name line and the one that cannot be loaded.
    folder.AddPlugIn("OVANONAME.so", {"name=-", "driver=qorzelmar.so", "type=25"});
    folder.AddPlugIn("OVANOWIN.so", {"window=0"});
    folder.Write("OVABROKEN.so", "not a library");
    folder.AddPlugIn("NOTOVA.so", {"name=NOT"});
    auto run = StartRun();

    // Each driver goes to the head, the last plug-in found first; then the
    // active system's driver (the host's virtual device, met first) is
    // moved to the head.
    EXPECT_EQ(Names(*run), (std::vector<std::string>{"HOST", "OVANOWIN", "OVANONAME", "HAL", "OVABROKEN", "BRI", "VGA"}));
    EXPECT_EQ(run->manager->GetHostDriver(), run->Driver("HOST"));
    EXPECT_EQ(run->manager->GetVgaDriver(), run->Driver("VGA"));
    EXPECT_EQ(run->Driver("HOST")->GetAllowedBufferAttributes(), 20);
    EXPECT_EQ(run->Driver("HOST")->GetBoardKind(), Q_SYSTEM_HOST_TYPE);
    EXPECT_EQ(run->Driver("VGA")->GetBoardKind(), Q_SYSTEM_VGA_TYPE);
    EXPECT_EQ(run->Driver("VGA")->GetBoardMode(), 0);

    // These values come from the plug-in's ".cfg", so they must agree with the lines in AddHal.
    const CUIDriver& hal = *run->Driver("HAL");
    EXPECT_FALSE(hal.IsBuiltIn());
    EXPECT_EQ(hal.GetBoardKind(), 17);
    EXPECT_EQ(hal.GetBoardMode(), 2);
    EXPECT_EQ(hal.GetExposureTimerCount(), 2);
    EXPECT_EQ(hal.GetDefaultDcf(), "rs170.dcf");
    EXPECT_EQ(hal.GetInfofileName(), "halvik.inf");
    EXPECT_EQ(hal.GetHelpFileName(), "halvik.hlp");
    EXPECT_EQ(hal.GetBitmapFile(), "halvik.bmp");

    // A library that fails to load still leaves a driver in the list, with the error text kept and
    // a virtual system as its only entry.
    const CUIDriver& broken = *run->Driver("OVABROKEN");
    EXPECT_FALSE(broken.HasModule());
    EXPECT_FALSE(broken.GetLoadError().empty());
    EXPECT_EQ(Labels(broken), (std::vector<std::string>{"OVABROKEN Virtual Device"})) << "inert: probes nothing";
    // This one loads but reports no window, so it too is left unprobed. Its board mode is 1, where
    // HAL's configuration gives 2.
    const CUIDriver& noWindow = *run->Driver("OVANOWIN");
    EXPECT_TRUE(noWindow.HasModule());
    EXPECT_FALSE(noWindow.HasWindow());
    EXPECT_EQ(noWindow.GetBoardMode(), 1) << "no information";
    EXPECT_EQ(Labels(noWindow), (std::vector<std::string>{"OVANOWIN Virtual Device"}));
}

TEST_F(Drivers, APageKeepsItsPlugInLoadedUntilItIsDeleted)
{
    AddHal({"makepages=1"});
    const std::string file = (folder.Path() / "OVAHAL.so").string();
    // RTLD_NOLOAD returns a handle only when the library is already in memory, but that handle
    // counts as a reference. It is closed at once, or the check itself would keep the plug-in
    // loaded.
    auto loaded = [&file] {
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    auto run = StartRun();
    // The result carries two things: the page, which is the plug-in's own object, and keepLoaded,
    // which holds the library after the driver has let go of it.
    UIDriverPage page = run->Driver("HAL")->CreatePage(6, 0);
    ASSERT_NE(page.page, nullptr);
    run->End();
    ASSERT_TRUE(loaded()) << "the driver is gone, its page is not";
    auto* testPage = reinterpret_cast<TestPage*>(page.page);
    EXPECT_EQ(testPage->Category(testPage), 6);
    testPage->Delete(testPage);  // the plug-in's code
    // Must come after Delete. Dropping this last hold unloads the library, and Delete would then
    // be a call into code no longer mapped.
    page.keepLoaded.reset();
    EXPECT_FALSE(loaded());
}

TEST_F(Drivers, RequestsCarryTheirRecords)
{
    // Each pages entry is category:count. Category 6 therefore has 3 pages, and category 12 gets
    // the 2 pages of entry 0.
    AddHal({"echoids=1", "pages=2:1,6:3,0:2"});
    auto run = StartRun();
    CUIDriver& hal = *run->Driver("HAL");
    CUIDriver& vga = *run->Driver("VGA");

    std::vector<std::string> formats;
    // Both ids need more than 16 bits: 0x12345 is 74565 and 0x10007 is 65543. Cut to 16 bits they
    // would come back as 9029 and 7.
    hal.GetFormats(0x12345, 0x10007, formats);
    EXPECT_EQ(formats, (std::vector<std::string>{"Q_RS170", "Q_CCIR", "@74565/65543"})) << "ids travel whole";
    EXPECT_EQ(hal.GetOptionSection(1), "[OPTION1]");
    const FormatGeometry pal = hal.GetFormatInfo("Q_PAL");
    EXPECT_EQ(std::vector<int32_t>({pal.sizeX, pal.sizeY, pal.bands, pal.bits}), std::vector<int32_t>({768, 576, 3, 8}));
    // The plug-in accepts a depth of 16 as asked, while 14 is answered with 8. The built-in VGA
    // driver below answers 8 even for 16.
    EXPECT_EQ(hal.GetDepth(640, 480, 1, 16, true), 16);
    EXPECT_EQ(hal.GetDepth(640, 480, 1, 14, true), 8);
    EXPECT_EQ(hal.GetPageCount(6), 3);
    EXPECT_EQ(hal.GetPageCount(12), 2) << "a category outside 1..9 is asked as Other";
    int32_t mode = 5;
    hal.GetDisplayMode(1, mode);
    EXPECT_EQ(mode, Q_WIN_MODE);

    // The built-in drivers answer for themselves.
    const FormatGeometry none = vga.GetFormatInfo("Q_PAL");
    EXPECT_EQ(none.sizeX + none.sizeY + none.bands + none.bits, 0);
    EXPECT_EQ(vga.GetDepth(640, 480, 1, 16, true), 8);
    EXPECT_EQ(vga.GetPageCount(6), 0);
    EXPECT_EQ(vga.CreatePage(6, 0).page, nullptr);
    // With no plug-in behind it the built-in driver allocates no digitizer and returns the null
    // id.
    EXPECT_EQ(vga.AllocDigitizer(1, 0, "Q_RS170", 0, true, nullptr), 0u);
}

TEST_F(Drivers, SystemsAllocatedInOneRunAreRestoredInTheNextAndOthersRemoved)
{
    AddHal();
    const std::string halKey = "Systems List\\HAL\\";
    {
        // The inner scope ends this run before the profile is read below; what the second run
        // restores is what is stored by then.
        auto first = StartRun();
        CUIDriver& hal = *first->Driver("HAL");
        EXPECT_EQ(Labels(hal), (std::vector<std::string>{"HAL Virtual Device", "HAL Device 0", "HAL Device 1"}))
            << "both devices probed, neither allocated";
        EXPECT_EQ(Labels(*first->Driver("HOST")), (std::vector<std::string>{"HOST Virtual Device", "HOST Device  (allocated)"}))
            << "the host's compensation system";
        CSystem& device1 = *hal.FindSystem(1);
        // The rest of the test depends on this allocation, so a failure stops it here. Device 0 is
        // left unallocated for contrast.
        ASSERT_NE(device1.AllocSystem(0, 1, nullptr), 0u);
        first->manager->SetActiveSystem(&device1);
        device1.SetDefaultImageFormat({320, 240, 3, 10, 0, 60});
        // Left by a run that did not end normally, and a device that is gone.
        WriteProfileInt(halKey + "0002", "Allocation Status", 0);
        // Written after the first run has loaded its drivers, so only the second run meets these
        // keys. The key name is the device number in four digits; the simulation has devices 0 and
        // 1 only, so device 5 cannot be allocated even though its key claims to be allocated and
        // active.
        WriteProfileInt(halKey + "0005", "Digitizer Device", 0);
        WriteProfileInt(halKey + "0005", "Allocation Status", 1);
        WriteProfileInt(halKey + "0005", "Active System", 1);
    }
    EXPECT_FALSE(KeyExists(halKey + "0000")) << "a listed device that was not allocated is not remembered";
    EXPECT_EQ(GetProfileInt(halKey + "0001", "Active System", 0), 1);
    EXPECT_EQ(GetProfileInt(halKey + "0001", "Default Size X", 0), 320);
    // The test never sets this format; it is the plug-in's default DCF from AddHal.
    EXPECT_EQ(GetProfileString(halKey + "0001", "Digitizer Configuration Format", ""), "rs170.dcf");

    auto second = StartRun();
    CUIDriver& hal = *second->Driver("HAL");
    EXPECT_EQ(Labels(hal),
              (std::vector<std::string>{"HAL Device 1 (allocated)", "HAL Virtual Device", "HAL Device 0"}))
        << "device 1 restored and active (at the head), device 0 probed again";
    CSystem* restored = hal.FindSystem(1);
    EXPECT_EQ(second->manager->GetActiveSystem(), restored) << "the saved active system";
    EXPECT_TRUE(second->manager->IsPendingActiveSystemFound());
    EXPECT_EQ(second->combo.selected, restored);
    ImageFormat format;
    restored->GetDefaultImageFormat(false, format);
    EXPECT_EQ(format, (ImageFormat{320, 240, 3, 10, 0, 60}));
    EXPECT_FALSE(KeyExists(halKey + "0002")) << "the key left by a free is deleted";
    EXPECT_FALSE(KeyExists(halKey + "0005")) << "a saved system that cannot be allocated is dropped";
    EXPECT_EQ(second->combo.Labels(), (std::vector<std::string>{"HAL Virtual Device", "HAL Device 1"}));
}

TEST_F(Drivers, AStrayKeyDoesNotStopTheWalk)
{
    AddHal();
    // These keys sit beside the numbered ones but name no device. The walk has to pass over them
    // and still reach 0001.
    WriteProfileInt("Systems List\\HAL\\Stray", "Digitizer Device", 0);
    WriteProfileInt("Systems List\\HAL\\Stray2", "Digitizer Device", 0);
    WriteProfileInt("Systems List\\HAL\\0001", "Digitizer Device", 0);
    WriteProfileInt("Systems List\\HAL\\0001", "Allocation Status", 1);
    auto run = StartRun();
    ASSERT_NE(run->Driver("HAL")->FindSystem(1), nullptr);
    // Finding device 1 would not be enough, as probing lists it too. Probed systems stay
    // unallocated, so being allocated shows that it was restored from its key.
    EXPECT_TRUE(run->Driver("HAL")->FindSystem(1)->IsAllocated());
}

TEST_F(Drivers, EmbeddedRunsRestoreOnlyVirtualDevicesAndDoNotProbe)
{
    AddHal();
    {
        auto first = StartRun();
        // Device 0 is left allocated and active in the profile, so an ordinary second run would
        // restore it. The embedded run must list only the virtual device.
        CSystem& device0 = *first->Driver("HAL")->FindSystem(0);
        device0.AllocSystem(0, 0, nullptr);
        first->manager->SetActiveSystem(&device0);
    }
    auto embedded = StartRun(true);
    const CUIDriver& hal = *embedded->Driver("HAL");
    EXPECT_EQ(Labels(hal), (std::vector<std::string>{"HAL Virtual Device"}));
    EXPECT_EQ(embedded->manager->GetActiveSystem(), hal.GetVirtualSystem())
        << "the saved active device stands for its driver's first system";
    EXPECT_TRUE(embedded->manager->IsPendingActiveSystemFound());
}

TEST_F(Drivers, WithoutVirtualForAutoDriverTheBuiltInDriversHaveNoVirtualSystem)
{
    // Both settings must be in the profile before StartRun. The second one removes the HOST
    // driver, which leaves VGA alone in the list.
    WriteProfileInt("Settings", "Virtual For AutoDriver", 0);
    WriteProfileInt("Settings", "Use HOST AutoDriver", 0);
    auto run = StartRun();
    EXPECT_EQ(Names(*run), (std::vector<std::string>{"VGA"}));
    const CUIDriver& vga = *run->Driver("VGA");
    EXPECT_EQ(Labels(vga), (std::vector<std::string>{"VGA Device  (allocated)"}));
    // Without a virtual system, the compensation system is the driver's first and only entry.
    EXPECT_EQ(run->manager->GetVgaCompensationSystem(), vga.Systems()[0].get());
    CSystemTreeModel tree;
    run->manager->FillSystemTree(tree);
    ASSERT_EQ(tree.Roots().size(), 1u);
    EXPECT_EQ(tree.Roots()[0]->system, nullptr) << "the driver row carries no item data";
}

TEST_F(Drivers, ProbingAnIeee1394BoardNeedsItsCamera)
{
    folder.AddPlugIn("ova1394.so", {"name=Tarsel_II_1394", "driver=qor1394.so", "type=22", "mode=0"});
    ScopedEnv cameras("QOR_SIM_DEVICES_1394", "2");
    // One entry for each simulated board: device 0 has a signal, device 1 has none. Both variables
    // are declared before the run and so outlive it.
    ScopedEnv signal("QOR_SIM_SIGNAL_1394", "1,0");
    auto run = StartRun();
    const CUIDriver& driver = *run->Driver("Tarsel_II_1394");
    EXPECT_EQ(Labels(driver), (std::vector<std::string>{"Tarsel_II_1394 Virtual Device", "Tarsel_II_1394 Device 0"}))
        << "device 1 has no camera";
    EXPECT_EQ(driver.FindSystem(0)->GetDigitizerDevice(), 0);
}

TEST_F(Drivers, NextFreeDeviceIsOneAboveTheHighestListed)
{
    AddHal();
    auto run = StartRun();
    CUIDriver& hal = *run->Driver("HAL");
    EXPECT_EQ(hal.NextFreeDevice(), 2) << "devices 0 and 1 are listed";
    // The virtual device does not count: with device 0 left the answer is 0 + 1 = 1, and with no
    // device listed it is 0. DeleteSystem ends the system, so it is looked up afresh for each
    // call.
    hal.DeleteSystem(hal.FindSystem(1));
    EXPECT_EQ(hal.NextFreeDevice(), 1);
    hal.DeleteSystem(hal.FindSystem(0));
    EXPECT_EQ(hal.NextFreeDevice(), 0);
}

TEST_F(Drivers, AddingASystemForADeviceInUseIsRefused)
{
    AddHal({"dialog=1,0,Q_DEFAULT"});
    auto run = StartRun();
    CUIDriver& hal = *run->Driver("HAL");
    SystemDialogRecord record;
    // Only a proposal, here 2. The sheet writes its own choice back into the record, so device 0
    // is what AddSystem gets to see.
    record.device = hal.NextFreeDevice();
    hal.SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
    ASSERT_NE(record.systemId, 0u) << "the plug-in's sheet allocated device 0";
    EXPECT_EQ(record.device, 0);

    // Device 0 is listed by probing but not allocated, and that is already enough for the refusal.
    // AddSystem takes charge of the system id it is given: when it refuses, it frees the system.
    EXPECT_EQ(hal.AddSystem(record.module, record.systemId, record.digitizerDevice), nullptr);
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].text, "Cannot allocate device.\nA Device with this device number is already allocated.");
    // Inquiring about a freed id is a library error by intent; its message box is held back, and
    // the error code is read afterwards.
    run->manager->SuppressBoxesForNextCall();
    QsysInquire(record.systemId, Q_NUMBER, nullptr);
    EXPECT_NE(QappGetError(Q_CURRENT, nullptr), 0) << "the refused system was freed again";
    EXPECT_EQ(Labels(hal), (std::vector<std::string>{"HAL Virtual Device", "HAL Device 0", "HAL Device 1"}));

    // A device not listed yet is added, allocated, with its key.
    hal.DeleteSystem(hal.FindSystem(0));
    hal.SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
    CSystem* added = hal.AddSystem(record.module, record.systemId, record.digitizerDevice);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsAllocated());
    EXPECT_EQ(added->GetDeviceNumber(), 0);
    // The status is in the profile as soon as AddSystem returns, not only when the run ends.
    EXPECT_EQ(GetProfileInt("Systems List\\HAL\\0000", "Allocation Status", 0), 1);
}

TEST_F(Drivers, TheBuiltInSheetAllocatesOrHandsTheAllocationBack)
{
    auto run = StartRun();
    CUIDriver& vga = *run->Driver("VGA");
    // The answer holds the ok flag, the device and the init flag name. The device chosen in the
    // sheet counts, not the 3 put into the record below.
    run->shell.sheetAnswer = {true, 8, "Q_PARTIAL"};
    SystemDialogRecord record;
    record.device = 3;
    vga.SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
    ASSERT_EQ(run->shell.sheetRequests.size(), 1u);
    EXPECT_EQ(run->shell.sheetRequests[0].caption, "System allocation");
    // The compensation system occupies device 8 although its label shows no number, so the
    // allocation fails, a box is shown and the id stays null.
    EXPECT_EQ(record.systemId, 0u) << "device 8 is the VGA compensation system's";
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].helpId, 1126u);

    run->shell.sheetAnswer = {true, 2, "Q_PARTIAL"};
    vga.SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
    ASSERT_NE(record.systemId, 0u);
    EXPECT_EQ(QsysInquire(record.systemId, Q_INIT_FLAG, nullptr), 1) << "Q_PARTIAL";
    EXPECT_EQ(QsysInquire(record.systemId, Q_SYSTEM_TYPE, nullptr), Q_SYSTEM_VGA_TYPE);
    EXPECT_EQ(record.digitizerDevice, -1);
    CSystem* added = vga.AddSystem(record.module, record.systemId, record.digitizerDevice);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetLabel(true), "VGA Device 2");

    CSystem& listed = *vga.AddProbedSystem(4, -1);
    // Cleared so that the id and device of the last allocation do not carry over; the key alone
    // tells the dialog which listed system is meant.
    record = {};
    record.key = &listed.GetRegistry();
    vga.SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_LISTED);
    EXPECT_EQ(run->shell.sheetRequests.back().caption, "System allocation");
    // For a listed system the dialog allocates nothing itself. It stores the chosen flag in that
    // system's key, 0004 although the sheet still answers device 2, and returns this marker in
    // place of a system id.
    EXPECT_EQ(record.systemId, kAllocateListedSystem);
    EXPECT_EQ(GetProfileString("Systems List\\VGA\\0004", "System InitFlag", ""), "Q_PARTIAL");

    run->shell.sheetAnswer.ok = false;
    vga.SystemDialog(record, UISYSTEM_DIALOG_INFORMATION);
    EXPECT_EQ(run->shell.sheetRequests.back().caption, "System information");
    // A cancelled sheet resets the id, which until now held the marker from the call before.
    EXPECT_EQ(record.systemId, 0u);
}

TEST_F(Drivers, PlugInsKeepTheirValuesInTheSystemKey)
{
    AddHal();
    auto run = StartRun();
    CUIDriver& hal = *run->Driver("HAL");
    CSystem& device0 = *hal.FindSystem(0);
    // Has to be in the key before AllocSystem, because the plug-in takes its init flag from there.
    WriteProfileString("Systems List\\HAL\\0000", "System InitFlag", "Q_NO_DDRAW");
    ASSERT_NE(device0.AllocSystem(0, 0, nullptr), 0u);
    EXPECT_EQ(QsysInquire(device0.GetSystemId(), Q_INIT_FLAG, nullptr), 0x80000) << "read through the key";
    EXPECT_NE(device0.GetBoardModule(), nullptr) << "the board driver library the plug-in loaded";
    EXPECT_TRUE(device0.FreeSystem());
    EXPECT_EQ(GetProfileString("Systems List\\HAL\\0000", "System InitFlag", ""), "Q_NO_DDRAW") << "written back";
    // The default of 1 makes a missing value fail the check. Freeing keeps the key with status 0;
    // such a key is deleted when the next run loads its drivers.
    EXPECT_EQ(GetProfileInt("Systems List\\HAL\\0000", "Allocation Status", 1), 0);
}
