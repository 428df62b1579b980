/*
 * Checks how CSystemSettings moves values between the "Settings" profile section and memory. A
 * table of expected rows, kept apart from the program's own, drives the comparisons of order,
 * keys, defaults and exit behaviour. Read fills in missing values, corrects stored ones and writes
 * the result back at once, while WriteAtExit later stores the values changed in memory, except the
 * rows marked as not written. Both take a flag for a system palette, which decides the key used
 * for the keying colour. The profile is shared by the whole process, so it is reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/SystemSettings.h"
#include "platform/Profile.h"

namespace {

struct SettingsProfile : ::testing::Test {
    void SetUp() override { quillon::ResetApplicationProfileForTests(); }
    void TearDown() override { quillon::ResetApplicationProfileForTests(); }

    // -12345 stands for a missing key. It differs from every default in the table, so an absent
    // value cannot pass for a stored one.
    static int32_t Stored(const char* key) { return GetProfileInt("Settings", key, -12345); }
};

// Repeats the program's table by hand, so a changed key, default or position there shows up as a
// difference here.
struct Expected {
    Setting setting;
    const char* key;
    int32_t defaultValue;
    bool writtenAtExit;
};

// Every "Settings" value in reading order, with its default.
const Expected kExpected[] = {
    {Setting::ViewArea, "View Area", 1, true},
    {Setting::FunctionTimer, "Function Timer", 0, true},
    {Setting::TimerPosX, "Timer Pos X", 0, true},
    {Setting::TimerPosY, "Timer Pos Y", 0, true},
    {Setting::FastToolbar, "Fast Toolbar", 0, true},
    {Setting::AreaColor, "Area Color", 0xFF, true},
    {Setting::AreaWidth, "Area Width", 3, true},
    {Setting::AreaPointWidth, "Area Point Width", 3, true},
    {Setting::DefaultSizeX, "Default Size X", 640, true},
    {Setting::DefaultSizeY, "Default Size Y", 480, true},
    {Setting::DefaultSizeBand, "Default Size Band", 1, true},
    {Setting::DefaultSizeBits, "Default Size Bits", 8, true},
    {Setting::DefaultType, "Default Type", 0, true},
    {Setting::DefaultAttribute, "Default Attribute", 56, true},
    {Setting::UseViewTypeName, "Use ViewType Name", 0, true},
    {Setting::ShowSysListWhenNone, "Show SysList When None", 1, true},
    {Setting::ShowInterStartupWhenNone, "Show InterStartup When None", 2, true},
    {Setting::GrabInChildArea, "Grab In Child Area", 0, true},
    {Setting::VgaCompensation, "VGA Compensation", 1, true},
    {Setting::ErrorFlashTime, "Error Flash Time", 600, true},
    {Setting::ErrorFlashCount, "Error Flash Count", 7, true},
    {Setting::PrintErrorForDebug, "Print Error For Debug", 1, true},
    {Setting::CompensatedImageOnVirtualDevice, "Compensated Image On Virtual Device", 1, true},
    {Setting::TimeoutLength, "Timeout Length", 10000, true},
    {Setting::MaximumNumberOfSystems, "Maximum Number Of Systems", 8, true},
    {Setting::VirtualForAutoDriver, "Virtual For AutoDriver", 1, true},
    {Setting::UseHostAutoDriver, "Use HOST AutoDriver", 1, true},
    {Setting::KeyingColour, "Keying Colour", 0x40000010, true},
    {Setting::Display16To8, "Display 16 to 8", 0, true},
    {Setting::Display16To8BitShift, "Display 16 to 8 bit shift", 2, true},
    {Setting::SyncGrabs, "Sync Grabs", 0, false},
    {Setting::FrameWidth, "Frame Width", 0, true},
    {Setting::FrameColour, "Frame Colour", 0xFFFFFF, true},
    {Setting::SysAllocInitFlag, "SysAlloc InitFlag", 0x80000, false},
};

}  // namespace

TEST_F(SettingsProfile, TheTableListsEveryValueInReadingOrder)
{
    // Checked first and fatally, because the loop below indexes both tables with the same i.
    ASSERT_EQ(SettingsTable().size(), std::size(kExpected));
    EXPECT_EQ(SettingsSection(), "Settings");
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        const SettingRow& row = SettingsTable()[i];
        EXPECT_EQ(row.setting, kExpected[i].setting) << i;
        EXPECT_EQ(SettingKey(row, false), kExpected[i].key) << i;
        EXPECT_EQ(row.defaultValue, kExpected[i].defaultValue) << kExpected[i].key;
        EXPECT_EQ(row.writtenAtExit, kExpected[i].writtenAtExit) << kExpected[i].key;
    }
}

TEST_F(SettingsProfile, AFreshProfileGetsEveryValueWithItsDefaultAtOnce)
{
    CSystemSettings settings;
    settings.Read(false);
    for (const Expected& e : kExpected) {
        EXPECT_EQ(settings.Get(e.setting), e.defaultValue) << e.key;
        // The colour is stored as hexadecimal text: its default 255 is "FF" in the profile, which
        // an integer read would not return.
        if (e.setting == Setting::AreaColor)
            EXPECT_EQ(GetProfileString("Settings", e.key), "FF");
        else
            EXPECT_EQ(Stored(e.key), e.defaultValue) << e.key;
    }
    EXPECT_EQ(Stored("Keying Colour with Palette"), -12345) << "only the key in use is written";
}

TEST_F(SettingsProfile, StoredValuesAreReadAndWrittenBackCorrected)
{
    struct Case {
        const char* key;
        int32_t stored;
        Setting setting;
        int32_t read;
    };
    // Out-of-range values become 0, not the default. The bit shift defaults to 2, yet 9 and -1
    // both read as 0, while 8 is still accepted. Each correction must also reach the profile.
    const Case cases[] = {
        {"Display 16 to 8", 5, Setting::Display16To8, 0},
        {"Display 16 to 8", 1, Setting::Display16To8, 1},
        {"Display 16 to 8 bit shift", 9, Setting::Display16To8BitShift, 0},
        {"Display 16 to 8 bit shift", -1, Setting::Display16To8BitShift, 0},
        {"Display 16 to 8 bit shift", 8, Setting::Display16To8BitShift, 8},
        {"Timeout Length", 250, Setting::TimeoutLength, 250},
    };
    for (const Case& c : cases) {
        WriteProfileInt("Settings", c.key, c.stored);
        // A new object for each case, so the value can only come from the profile.
        CSystemSettings settings;
        settings.Read(false);
        EXPECT_EQ(settings.Get(c.setting), c.read) << c.key << " " << c.stored;
        EXPECT_EQ(Stored(c.key), c.read) << c.key << " " << c.stored;
    }
}

// Lower case is accepted, but writing uses capitals and drops leading zeros: "00ff00" reads as
// 0xFF00 and goes back as "FF00". "garbage" starts with a character that is no hexadecimal digit,
// so it gives 0.
TEST_F(SettingsProfile, TheAreaColourIsHexadecimalText)
{
    const struct {
        const char* stored;
        int32_t read;
        const char* written;
    } cases[] = {{"1a2b", 0x1A2B, "1A2B"}, {"00ff00", 0xFF00, "FF00"}, {"garbage", 0, "0"}};
    for (const auto& c : cases) {
        WriteProfileString("Settings", "Area Color", c.stored);
        CSystemSettings settings;
        settings.Read(false);
        EXPECT_EQ(settings.Get(Setting::AreaColor), c.read) << c.stored;
        EXPECT_EQ(GetProfileString("Settings", "Area Color"), c.written) << c.stored;
    }
}

// With a palette the default changes as well as the key: 8 in place of 0x40000010. The other key
// must stay absent, so neither mode overwrites the other's colour.
TEST_F(SettingsProfile, ASystemPaletteUsesItsOwnKeyingColourKey)
{
    CSystemSettings settings;
    settings.Read(true);
    EXPECT_EQ(settings.Get(Setting::KeyingColour), 8);
    EXPECT_EQ(Stored("Keying Colour with Palette"), 8);
    EXPECT_EQ(Stored("Keying Colour"), -12345);
}

TEST_F(SettingsProfile, ExitWritesAllButTheTwoReadOnlyValues)
{
    CSystemSettings settings;
    // Needed before the changes: it stores the defaults, which the two values skipped at exit must
    // still show afterwards.
    settings.Read(false);
    for (const Expected& e : kExpected) settings.Set(e.setting, 1);
    settings.WriteAtExit(false);
    for (const Expected& e : kExpected) {
        if (e.setting == Setting::AreaColor) continue;
        // Sync Grabs keeps its 0 and SysAlloc InitFlag its 0x80000, although both are 1 in memory.
        EXPECT_EQ(Stored(e.key), e.writtenAtExit ? 1 : e.defaultValue) << e.key;
    }
    EXPECT_EQ(GetProfileString("Settings", "Area Color"), "1");
}
