// The eight plug-ins as the program meets them: found in the program
// folder, loaded, asked every request; each family's simulated devices on
// a fresh profile; a system and a digitizer allocated and freed per family
// with their init flags kept in the profile; the plug-ins' box as the
// program's; the Halvik variant in the program's settings; nothing exported
// but the entry.
#include <stdio.h>

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "UIDriverTestSupport.h"
#include "app/core/RecordingSystemUi.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "platform/LogSink.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "platform/Registry.h"

namespace {

// What a plug-in must report about itself. The plugin text is both the file's base name and the
// driver's title, while name is what Driver() looks up. The board mode also decides which kind of
// format Allocate passes and how many exposure timers are expected.
struct Family {
    const char* plugin;
    const char* name;
    int32_t boardKind;
    int32_t boardMode;
    const char* infofile;
};

const Family kFamilies[] = {
    {"OVATAR2CL", "Tarsel_II_CL", 32, 2, "halvik.inf"},  {"OVAHAL", "Halvik", 17, 2, "halvik.inf"},
    {"OVAFEN2", "Fennix_II", 30, 1, "fennix.inf"},       {"OVADRAVIOPLUS", "Dravio Plus", 38, 1, "dravioplus.inf"},
    {"OVADRAVIO", "Dravio", 34, 1, "dravio.inf"},        {"OVAZELMAR", "Zelmar", 25, 1, "zelmar.inf"},
    {"OVABRI", "Brinto", 16, 2, "brinto.inf"},           {"ova1394", "Tarsel_II_1394", 22, 0, ""},
};

struct ProgramFolder : ::testing::Test {
    // Profile, log sink and queued library faults outlive a single test, so they are reset before
    // the program folder is pointed at the built plug-ins.
    void SetUp() override
    {
        quillon::ResetApplicationProfileForTests();
        quillon::ResetLogSinkForTests();
        QorFaultClear();
        quillon::SetProgramFileOverride(std::filesystem::path(UIDRIVERS_BIN_DIR) / "Ovalis");
    }
    // A test that never called Start has no manager. Otherwise the drivers are freed explicitly
    // while the manager and the folder override are still in place.
    void TearDown() override
    {
        if (manager) {
            manager->FreeDrivers();
            manager.reset();
        }
        quillon::SetProgramFileOverride({});
        QorFaultClear();
    }
    // Kept out of SetUp so that a test can first write profile entries or switch on batch mode, as
    // the two Halvik variant tests do.
    void Start()
    {
        CSystemManager::Options options;
        options.programDir = UIDRIVERS_BIN_DIR;
        manager = std::make_unique<CSystemManager>(ui, options);
        manager->LoadDrivers(false);
    }
    // Throws for an unknown name, so a plug-in that failed to load ends the test with its name.
    // The returned driver belongs to the manager and must not be used after FreeDrivers.
    CUIDriver& Driver(const std::string& name) const
    {
        for (const auto& driver : manager->GetDrivers()) {
            if (driver->GetName() == name) return *driver;
        }
        throw std::runtime_error("no driver " + name);
    }
    // The key of the driver's device 0 under "Systems List".
    static std::unique_ptr<CRegistry> DeviceKey(const CUIDriver& driver)
    {
        auto key = std::make_unique<CRegistry>();
        // The result is not looked at here; the fresh profile test checks that this key can be
        // opened for each family.
        key->Open(driver.SystemKeyPath("0000"));
        return key;
    }
    // A system of device 0 and its digitizer, from what the board takes: a
    // memory DCF, a DCF file or a format name.
    struct Allocated {
        void* module = nullptr;
        QID system = 0;
        QID digitizer = 0;
        // Kept so that the init flag test can work out the flag the digitizer should report.
        int32_t requestedFlag = 0;
    };
    // The checks in here do not stop the test, since a function that returns a value cannot use
    // ASSERT. A failure leaves the id at 0, and Free skips whatever is 0.
    static Allocated Allocate(CUIDriver& driver, CRegistry* key)
    {
        Allocated a;
        a.system = driver.AllocSystem(&a.module, 0, false, key);
        EXPECT_NE(a.system, 0u);
        EXPECT_NE(a.module, nullptr);
        const int32_t mode = driver.GetBoardMode();
        // Mode 2 passes the text of a DCF itself and therefore needs Q_MEMORY_DCF with it. Mode 1
        // passes a file name and mode 0 a format name, both with flag 0. So OVAHAL gets the memory
        // text, OVAZELMAR "rs170.dcf" and ova1394 "Q_640X480_Y8".
        const std::string format = mode == 2 ? uitest::kMemoryDcf : mode == 1 ? "rs170.dcf" : "Q_640X480_Y8";
        a.requestedFlag = mode == 2 ? Q_MEMORY_DCF : 0;
        if (a.system) a.digitizer = driver.AllocDigitizer(a.system, 0, format, a.requestedFlag, false, key);
        EXPECT_NE(a.digitizer, 0u);
        return a;
    }
    static void Free(CUIDriver& driver, const Allocated& a, CRegistry* key)
    {
        // The digitizer goes first because the system owns it.
        if (a.digitizer) driver.FreeDigitizer(a.digitizer, key);
        if (a.system) {
            EXPECT_TRUE(driver.FreeSystem(a.module, a.system, key));
        }
    }

    // Declared before the manager that is built on it: members are destroyed in reverse order, so
    // it outlives the manager.
    RecordingSystemUi ui;
    std::unique_ptr<CSystemManager> manager;
};

}  // namespace

TEST_F(ProgramFolder, TheEightPlugInsAreFoundAndDescribeTheirBoards)
{
    Start();
    std::set<std::string> names;
    for (const auto& driver : manager->GetDrivers()) names.insert(driver->GetName());
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.plugin);
        // Stops before Driver() would throw. A set hides duplicates, so a driver listed twice
        // shows in the total at the end instead.
        ASSERT_EQ(names.count(family.name), 1u);
        const CUIDriver& driver = Driver(family.name);
        EXPECT_TRUE(driver.HasWindow());
        EXPECT_EQ(driver.GetTitle(), family.plugin);
        EXPECT_EQ(driver.GetBoardKind(), family.boardKind);
        EXPECT_EQ(driver.GetBoardMode(), family.boardMode);
        EXPECT_EQ(driver.GetInfofileName(), family.infofile);
        EXPECT_EQ(driver.GetExposureTimerCount(), family.boardMode ? 2 : 0);
    }
    // Eight plug-ins and the VGA driver make 9, or 10 when the manager also has a host driver.
    EXPECT_EQ(manager->GetDrivers().size(), 8u + 1u + (manager->GetHostDriver() ? 1u : 0u)) << "and the VGA driver";
}

TEST_F(ProgramFolder, OnAFreshProfileEveryFamilyListsItsSimulatedDevice)
{
    Start();
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.plugin);
        CUIDriver& driver = Driver(family.name);
        const CSystem* device = driver.FindSystem(0);
        ASSERT_NE(device, nullptr) << "found by probing";
        EXPECT_FALSE(device->IsAllocated()) << "listed, not allocated";
        EXPECT_EQ(driver.FindSystem(1), nullptr) << "one device per family";
        EXPECT_NE(driver.GetVirtualSystem(), nullptr);
        CRegistry key;
        EXPECT_TRUE(key.Open(driver.SystemKeyPath("0000")));
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(ProgramFolder, EachAnswersEveryRequestAndAllocatesAgainstTheLibrary)
{
    Start();
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.plugin);
        CUIDriver& driver = Driver(family.name);
        auto key = DeviceKey(driver);
        const Allocated allocated = Allocate(driver, key.get());
        const QID system = allocated.system;
        EXPECT_EQ(QdigInquire(allocated.digitizer, Q_OWNER_SYSTEM, nullptr), static_cast<int32_t>(system));

        std::vector<std::string> formats;
        driver.GetFormats(system, allocated.digitizer, formats);
        EXPECT_FALSE(formats.empty());
        EXPECT_EQ(driver.GetOptionSection(system).front(), '[');
        EXPECT_EQ(driver.GetFormatInfo("Q_CCIR").sizeX, 768);
        EXPECT_EQ(driver.GetDepth(640, 480, 1, 8, false), 8);
        int32_t displayMode = 0;
        driver.GetDisplayMode(system, displayMode);
        EXPECT_EQ(displayMode, Q_WIN_MODE);
        // A plug-in built with windows offers its board's pages (made in
        // the board pages' window tests); without, none.
        const std::unique_ptr<CUISystem> board = uitest::MakeBoard(family.plugin);
        for (int32_t category = 0; category <= 9; ++category) {
            int32_t pages = 0;
            // Adds 1 for each page of this category. The number comes from a board object linked
            // into the test, which makes it an independent expectation for the loaded plug-in.
            for (const BoardPage& page : board->GetBoard().pages) pages += page.category == category;
            EXPECT_EQ(driver.GetPageCount(category), UIDRIVERS_PLUGIN_PAGES ? pages : 0) << category;
            if (!pages) EXPECT_EQ(driver.CreatePage(category, 0).page, nullptr) << category;
        }
        SystemDialogRecord dialog;
        // Set to a real id so that the 0 expected afterwards proves the request cleared it.
        dialog.systemId = system;
        dialog.digitizerDevice = 0;
        driver.SystemDialog(dialog, UISYSTEM_DIALOG_INFORMATION);
        EXPECT_EQ(dialog.systemId, 0u) << "no window yet: closed without OK";
        driver.CloseDialog(false);
        Free(driver, allocated, key.get());
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(ProgramFolder, InitFlagsRoundTripThroughTheProfile)
{
    Start();
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.plugin);
        CUIDriver& driver = Driver(family.name);
        const std::string section = driver.SystemKeyPath("0000");
        ASSERT_TRUE(WriteProfileString(section, "System InitFlag", "Q_NO_DDRAW"));
        ASSERT_TRUE(WriteProfileString(section, "Digitizer InitFlag", "Q_PARTIAL"));
        auto key = DeviceKey(driver);
        const Allocated allocated = Allocate(driver, key.get());
        EXPECT_EQ(QsysInquire(allocated.system, Q_INIT_FLAG, nullptr), Q_NO_DDRAW);
        // The stored flag is added to the one the program passed: Halvik reports Q_MEMORY_DCF
        // together with Q_PARTIAL, Zelmar just Q_PARTIAL.
        EXPECT_EQ(QdigInquire(allocated.digitizer, Q_INIT_FLAG, nullptr), allocated.requestedFlag | Q_PARTIAL);
        Free(driver, allocated, key.get());
        // Read after Free, so neither allocating nor freeing may have changed the stored names.
        EXPECT_EQ(GetProfileString(section, "System InitFlag"), "Q_NO_DDRAW");
        EXPECT_EQ(GetProfileString(section, "Digitizer InitFlag"), "Q_PARTIAL");
    }
}

TEST_F(ProgramFolder, ThePlugInsBoxIsTheProgramsBox)
{
    Start();
    // Queued after Start, because loading probes the boards and could otherwise meet the fault
    // first.
    QFAULT fault{};
    fault.function = "QsysAlloc";
    fault.board = "ZELMAR";
    fault.device = Q_DEFAULT;
    fault.message = "Board asleep";
    QorFaultAdd(&fault);
    void* module = nullptr;
    EXPECT_EQ(Driver("Zelmar").AllocSystem(&module, 0, false, nullptr), 0u);
    const std::vector<RecordedBox> boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the library's own box stays off";
    EXPECT_EQ(boxes[0].caption, "Korvane Quillon Driver Error");
    EXPECT_EQ(boxes[0].icon, quillon::BoxIcon::Warning);
    EXPECT_EQ(boxes[0].text, "Error in function QsysAlloc\nBoard asleep\n");
}

TEST_F(ProgramFolder, TheHalvikVariantLivesInTheProgramsSettings)
{
    // Written before the drivers load, so the variant is already there when the section is asked
    // for.
    ASSERT_TRUE(WriteProfileInt("Settings", "HalvikBoardType", 3));
    Start();
    EXPECT_EQ(Driver("Halvik").GetOptionSection(0), "[OPTION3]");
}

TEST_F(ProgramFolder, BatchModeAsksForNoHalvikVariant)
{
    ui.batch = true;
    Start();
    EXPECT_EQ(Driver("Halvik").GetOptionSection(0), "[OPTION]");
    // The default 99 tells a missing entry from the -1 that must have been written.
    EXPECT_EQ(GetProfileInt("Settings", "HalvikBoardType", 99), -1) << "created to ask at the next start";
}

namespace {

// The lines a tool prints about one plug-in file, each without its line end.
std::vector<std::string> ToolLines(const std::string& tool, const std::string& plugin)
{
    // The quotes keep a build folder with spaces in its name a single argument.
    const std::string command = tool + " '" + std::string(UIDRIVERS_BIN_DIR) + "/" + plugin + ".so'";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (!pipe) return lines;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        // For a line of nothing but its line end the search gives npos, and npos + 1 is 0, so the
        // whole text is erased and an empty line is kept.
        text.erase(text.find_last_not_of("\n") + 1);
        lines.push_back(text);
    }
    // Without this check a tool that is missing or fails would yield no lines, and the
    // thread-local storage test would pass without having looked at anything.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

}  // namespace

TEST(PlugInFiles, ExportNothingButTheirEntry)
{
    for (const std::string& plugin : uitest::PlugInNames()) {
        std::vector<std::string> symbols;
        // The symbol's name is the last column of nm's output, so the text after the last space is
        // taken.
        for (const std::string& line : ToolLines("nm -D --defined-only", plugin))
            symbols.push_back(line.substr(line.find_last_of(' ') + 1));
        EXPECT_EQ(symbols, std::vector<std::string>{"CreateSystemWindow"}) << plugin;
    }
}

// A plug-in is unloaded while the program runs; thread-local storage of it
// would leave each thread a block of a module that is gone.
TEST(PlugInFiles, HoldNoThreadLocalStorage)
{
    for (const std::string& plugin : uitest::PlugInNames()) {
        // Wide output keeps a program header on one line. The blanks around TLS match the type
        // column and not a longer word that contains it.
        for (const std::string& line : ToolLines("readelf -lW", plugin))
            EXPECT_EQ(line.find(" TLS "), std::string::npos) << plugin << ": " << line;
    }
}
