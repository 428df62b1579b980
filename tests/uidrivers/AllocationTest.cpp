// Allocation and freeing of systems and digitizers through the frame: the
// init-flag table, the flags kept under the system's key, the board driver
// library, the driver warning box and its quiet form.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "UIDriverTestSupport.h"
#include "uidrivers/common/InitFlagTable.h"

using uitest::BoardFixture;
using uitest::CallRecorder;
using uitest::kMemoryDcf;
using uitest::MemoryKey;

namespace {

// Runs allocation and freeing of systems and digitizers through the frame and watches both ends of
// it. MemoryKey plays the stored settings, CallRecorder keeps the arguments that reach the
// library, and ui.errors collects what the user would be told. A typical case stores a flag by
// name, allocates, compares the flag passed on, then frees and looks at the name written back. The
// fixture adds a temporary folder for cases that need a missing or wrong board driver.
struct Allocation : BoardFixture {
    // A folder for board driver libraries that are missing or wrong.
    std::filesystem::path EmptyFolder()
    {
        // mkdtemp replaces the X's in place and so needs a writable string; if it fails, the path
        // stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "uidrivers-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? pattern : std::string();
        return m_folder;
    }
    void TearDown() override
    {
        // Skipped for cases that made no folder. A symbolic link inside is removed itself, and the
        // library it points to stays.
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
        BoardFixture::TearDown();
    }

    std::filesystem::path m_folder;
};

}  // namespace

TEST(InitFlagTable, NamesAndValues)
{
    ASSERT_EQ(kInitFlagCount, 15u);
    // The round trip in both directions also proves that no name and no value occurs twice in the
    // table.
    for (const InitFlagRow& row : InitFlagTable) {
        EXPECT_EQ(InitFlagName(row.value), row.name);
        EXPECT_EQ(InitFlagValue(row.name), row.value);
    }
    // A value must match a row as a whole: two flags added together, or a lone 0x100, have no name
    // of their own and become Q_DEFAULT.
    const std::pair<int32_t, const char*> names[] = {
        {Q_NO_DDRAW + Q_PARTIAL, "Q_DEFAULT"}, {0xFF00, "Q_DMA_MEM_MASK"}, {0x100, "Q_DEFAULT"}, {-1, "Q_DEFAULT"},
        {0x2000000, "Q_REGISTER_EDITOR"},
    };
    for (const auto& [flag, name] : names) EXPECT_EQ(InitFlagName(flag), name) << flag;
    // Names match exactly, so lower case or a trailing blank is enough to fall back to Q_DEFAULT.
    const std::pair<const char*, int32_t> values[] = {
        {"q_no_ddraw", Q_DEFAULT}, {"Q_NO_DDRAW ", Q_DEFAULT}, {"", Q_DEFAULT}, {"Q_NO_DDRAW", 0x80000},
    };
    for (const auto& [name, value] : values) EXPECT_EQ(InitFlagValue(name), value) << '"' << name << '"';
}

TEST_F(Allocation, ASystemTakesTheStoredInitFlagPlus0x100)
{
    CUISystem& board = Make("OVAHAL");
    // The null row leaves the key without an entry, which counts the same as a name that is not in
    // the table.
    const std::pair<const char*, int32_t> cases[] = {
        {"Q_NO_DDRAW", Q_NO_DDRAW}, {"Q_PARTIAL", Q_PARTIAL}, {"q_partial", Q_DEFAULT}, {nullptr, Q_DEFAULT},
    };
    for (const auto& [stored, flag] : cases) {
        MemoryKey key;
        if (stored) key.texts["System InitFlag"] = stored;
        CallRecorder calls("QsysAlloc");
        const auto system = AllocSystem(board, 0, &key);
        ASSERT_NE(system.id, 0u);
        // Arguments count from 1, so 3 is the init flag. For "Q_NO_DDRAW" it is 0x80000 + 0x100 =
        // 0x80100, and comparing the whole list proves that there was exactly one call.
        EXPECT_EQ(calls.Argument(3), std::vector<int32_t>{flag + 0x100});
        EXPECT_EQ(QsysInquire(system.id, Q_LIVE_GRAB_WHEN_NOT_VISIBLE, nullptr), Q_ENABLE);
        EXPECT_NE(system.driver, nullptr);
        // Freeing stores the system's flag by name.
        key.texts.clear();
        EXPECT_TRUE(FreeSystem(board, system, &key));
        // Names match whole values, so the added 0x100 has to be off again before the flag is
        // named. The misspelt "q_partial" comes back as "Q_DEFAULT".
        EXPECT_EQ(key.texts["System InitFlag"], InitFlagName(flag));
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(Allocation, AFailedFreeStoresNothing)
{
    CUISystem& board = Make("OVAFEN2");
    auto system = AllocSystem(board, 0);
    ASSERT_TRUE(FreeSystem(board, system));
    MemoryKey key;
    // The second try carries the stale id alone, without a driver handle.
    system.driver = nullptr;
    EXPECT_FALSE(FreeSystem(board, system, &key)) << "freed twice";
    // The flag is written to the key only once the free has succeeded; a failed one leaves the key
    // untouched.
    EXPECT_TRUE(key.texts.empty());
}

TEST_F(Allocation, AMissingBoardDriverIsToldUnlessQuiet)
{
    CUISystem& board = Make("OVAHAL");
    board.SetDriverFolder(EmptyFolder());
    // The last argument asks for quiet: the allocation fails in the same way but adds no message.
    EXPECT_EQ(AllocSystem(board, 3, nullptr, true).id, 0u);
    EXPECT_TRUE(ui.errors.empty());
    const auto system = AllocSystem(board, 3);
    EXPECT_EQ(system.id, 0u);
    // With no library found there is no handle for the caller to close.
    EXPECT_EQ(system.driver, nullptr);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0],
              "Cannot allocate Halvik system device 3.\nPlease verify that the system board is present\n"
              "and that the QOR driver for it is installed properly.");
}

TEST_F(Allocation, ABoardDriverWithoutItsEntryStaysLoadedAndIsToldAbout)
{
    // The library itself under the board driver's name: loadable, no entry.
    CUISystem& board = Make("OVABRI");
    // EmptyFolder runs within this statement and sets m_folder, which the next line hands to the
    // board.
    std::filesystem::create_symlink(std::filesystem::path(UIDRIVERS_BIN_DIR) / "libqor.so", EmptyFolder() / "qorbri.so");
    board.SetDriverFolder(m_folder);
    const auto system = AllocSystem(board, 0);
    EXPECT_EQ(system.id, 0u);
    // The handle is returned although the allocation failed, so the caller has to close it, as the
    // end of this case does.
    EXPECT_NE(system.driver, nullptr) << "handed out";
    ASSERT_EQ(ui.errors.size(), 1u);
    // rfind from position 0 compares the start of the text; the advice after the first sentence is
    // left out.
    EXPECT_EQ(ui.errors[0].rfind("Cannot allocate Brinto system device 0.", 0), 0u);
    if (system.driver) dlclose(system.driver);
}

TEST_F(Allocation, TheDriverFileIsFoundWithoutRegardToCase)
{
    // "QorHal.so", "QorBri.so", "Qor1394.so" are installed in lower case.
    for (const char* plugin : {"OVAHAL", "OVABRI", "OVAFEN2", "ova1394"}) {
        CUISystem& board = Make(plugin);
        const auto system = AllocSystem(board, 0);
        EXPECT_NE(system.id, 0u) << plugin;
        EXPECT_TRUE(FreeSystem(board, system)) << plugin;
    }
}

TEST_F(Allocation, LibraryErrorsAreToldWithTheirSubMessagesUnlessQuiet)
{
    // Value-initialised, so that the fields not set below are zero or null.
    QFAULT fault{};
    fault.function = "QsysAlloc";
    fault.board = "HAL";
    // Q_DEFAULT lets the fault hit the requests below, which name device 0.
    fault.device = Q_DEFAULT;
    fault.errorCode = 201;
    fault.message = "Board not answering";
    fault.subCount = 2;
    fault.subCodes[0] = 1;
    fault.subCodes[1] = 2;
    fault.subMessages[0] = "Slot 0";
    fault.subMessages[1] = "Retry later";
    // The fault is not used up by its first hit: the quiet call and the loud one both fail on it.
    QorFaultAdd(&fault);
    CUISystem& board = Make("OVAHAL");
    EXPECT_EQ(AllocSystem(board, 0, nullptr, true).id, 0u);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(AllocSystem(board, 0).id, 0u);
    ASSERT_EQ(ui.errors.size(), 1u);
    // The function comes first, then the message and the sub-messages in order, each on its own
    // line with a newline after the last.
    EXPECT_EQ(ui.errors[0], "Error in function QsysAlloc\nBoard not answering\nSlot 0\nRetry later\n");
    EXPECT_TRUE(ui.ownResources) << "a request runs with the plug-in's resources";
    EXPECT_EQ(CUIResource::Current(), nullptr) << "and gives them back";
}

TEST_F(Allocation, TheBoxIsTheProgramsWarningBox)
{
    CUISystem& board = Make("OVAZELMAR");
    // Without a UI object the message goes to the program's own box, recorded as caption and text.
    board.SetUi(nullptr);
    board.SetDriverFolder(EmptyFolder());
    AllocSystem(board, 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].first, "Korvane Quillon Driver Error");
    EXPECT_EQ(host.boxes[0].second.rfind("Cannot allocate Zelmar system device 1.", 0), 0u);
}

TEST_F(Allocation, ADigitizerTakesTheRequestedAndTheStoredFlagAndStoresWhatWasNotAsked)
{
    CUISystem& board = Make("OVAFEN2");
    const auto system = AllocSystem(board, 0);
    MemoryKey key;
    key.texts["Digitizer InitFlag"] = "Q_PARTIAL";
    CallRecorder calls("QdigAlloc");
    const QID digitizer = AllocDigitizer(board, system.id, "rs170.dcf", Q_NO_DDRAW, &key);
    ASSERT_NE(digitizer, 0u);
    // The stored flag is added to the requested one bit by bit, so both reach the library in one
    // call.
    EXPECT_EQ(calls.Argument(4), std::vector<int32_t>{Q_NO_DDRAW | Q_PARTIAL});
    EXPECT_EQ(board.GetRequestedDigitizerFlag(), Q_NO_DDRAW);
    // Emptied so that the name found after the free must have been written by it.
    key.texts.clear();
    FreeDigitizer(board, digitizer, &key);
    // What the program asked for is taken out again: Q_NO_DDRAW | Q_PARTIAL without Q_NO_DDRAW
    // leaves Q_PARTIAL.
    EXPECT_EQ(key.texts["Digitizer InitFlag"], "Q_PARTIAL");
    // Without a key the stored flag is Q_DEFAULT, and nothing is stored.
    const QID again = AllocDigitizer(board, system.id, "Q_RS170", 0);
    // The recorder still holds the first allocation's flag, so the latest is taken from the end.
    EXPECT_EQ(calls.Argument(4).back(), Q_DEFAULT);
    FreeDigitizer(board, again);
    EXPECT_TRUE(ui.errors.empty());
    FreeSystem(board, system);
}

TEST_F(Allocation, AStoredFlagNeverMakesAFileAMemoryDcf)
{
    // 16 is Q_USE_DMA_FOR_PROC_BUF in the table and the memory-DCF flag of
    // the library; a typed-in name may hold it.
    uitest::ScopedEnv devices("QOR_SIM_DEVICES_HAL", "2");
    CUISystem& board = Make("OVAHAL");
    const auto system = AllocSystem(board, 0);
    MemoryKey key;
    key.texts["Digitizer InitFlag"] = "Q_USE_DMA_FOR_PROC_BUF";
    CallRecorder calls("QdigAlloc");
    const QID file = AllocDigitizer(board, system.id, "rs170.dcf", 0, &key);
    EXPECT_NE(file, 0u) << "the DCF file is read as a file";
    // The 16 from the key was dropped before the call; passed on, it would make the library take
    // the file name for DCF data in memory.
    EXPECT_EQ(calls.Argument(4).back(), 0);
    FreeDigitizer(board, file, &key);
    EXPECT_EQ(key.texts["Digitizer InitFlag"], "Q_COMPLETE") << "what the flag was in effect";

    // The program's own request for a memory DCF still works, and leaves the
    // stored flag as it was.
    key.texts["Digitizer InitFlag"] = "Q_COMPLETE";
    const QID memory = AllocDigitizer(board, system.id, kMemoryDcf, Q_MEMORY_DCF, &key);
    ASSERT_NE(memory, 0u);
    // The width of 320 comes from the DCF in memory, which shows that its content was read.
    EXPECT_EQ(QdigInquire(memory, Q_SIZE_X, nullptr), 320);
    // The remembered request is the plug-in's, not the digitizer's: another
    // allocation in between must not make the memory flag stored.
    const auto second = AllocSystem(board, 1);
    const QID other = AllocDigitizer(board, second.id, "Q_RS170", 0);
    // By now the board remembers the request 0 of the other digitizer. Taking that from the flag
    // would leave 16, to be stored as "Q_USE_DMA_FOR_PROC_BUF", and the next allocation from a
    // file would meet it.
    FreeDigitizer(board, memory, &key);
    EXPECT_EQ(key.texts["Digitizer InitFlag"], "Q_COMPLETE");
    EXPECT_TRUE(ui.errors.empty());
    FreeDigitizer(board, other);
    FreeSystem(board, second);
    FreeSystem(board, system);
}

TEST_F(Allocation, DigitizerErrorsAreToldUnlessQuietAndAlwaysOnFree)
{
    CUISystem& board = Make("OVADRAVIO");
    const auto system = AllocSystem(board, 0);
    EXPECT_EQ(AllocDigitizer(board, system.id, "no-such.dcf", 0, nullptr, true), 0u);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(AllocDigitizer(board, system.id, "no-such.dcf", 0), 0u);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind("Error in function QdigAlloc\n", 0), 0u) << ui.errors[0];
    // An id that this case never got from an allocation. Freeing takes no quiet argument, so its
    // error is told.
    FreeDigitizer(board, 0x0FFFFFFF);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[1].rfind("Error in function QdigFree\n", 0), 0u) << ui.errors[1];
    FreeSystem(board, system);
}
