// What the Preferences pages make of the DCF option word and the system
// manager's settings, and how the built-in drivers' system page sets itself
// up for each mode.
#include <gtest/gtest.h>

#include "AppCoreTestSupport.h"
#include "RecordingSystemUi.h"
#include "app/core/PreferenceValues.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemPageSetup.h"
#include "app/core/UIDriver.h"
#include "engine/EngineConstants.h"

namespace {

// The flags are bits of one mask, and the result is a list in a fixed order whatever order the
// bits were combined in.
TEST(PreferencePages, FlagsAddPagesInTheSheetsOrderAndTheInterpreterPageOnlyWithAnInterpreter)
{
    const std::vector<uint32_t> all = {PREF_PAGE_DCF_EDITOR, PREF_PAGE_REGISTER_COMPUTE, PREF_PAGE_IMAGES,
                                       PREF_PAGE_SYSTEM, PREF_PAGE_INTERPRETER};
    EXPECT_EQ(PreferencePagesToAdd(0xFFFF, true), all);
    // The interpreter page stands last in the list, so cutting off the last element gives what is
    // expected when there is no interpreter.
    EXPECT_EQ(PreferencePagesToAdd(0xFFFF, false), std::vector<uint32_t>(all.begin(), all.end() - 1));
    EXPECT_EQ(PreferencePagesToAdd(PREF_PAGE_INTERPRETER, false), std::vector<uint32_t>{});
    // The system bit is named first here, yet the editor page still comes first in the result.
    EXPECT_EQ(PreferencePagesToAdd(PREF_PAGE_SYSTEM | PREF_PAGE_DCF_EDITOR, true),
              (std::vector<uint32_t>{PREF_PAGE_DCF_EDITOR, PREF_PAGE_SYSTEM}));
}

TEST(PreferencePages, DialogTextsConvertUpToTheFirstNonDigit)
{
    // A leading minus is taken, but a leading space already counts as a non-digit, so " 7" gives
    // 0. A number too large for 32 bits stops at INT32_MAX instead of wrapping round.
    const std::pair<const char*, int32_t> cases[] = {
        {"600", 600}, {"12ab", 12}, {"", 0}, {"abc", 0}, {"-5", -5}, {"99999999999", INT32_MAX}, {" 7", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(DialogTextToInt(text), value) << text;
}

TEST(DcfEditorPage, ShowsAndStoresItsThreeBitsOnly)
{
    struct Case {
        int32_t word;
        bool validation, reportOnErrors, autoCorrect;
    };
    // The validation bit is stored inverted: a word of 0 shows continuous validation as on, while
    // the other two bits show as on when they are set.
    const Case cases[] = {
        {0, true, false, false},
        {DCF_OPT_NO_CONTINUOUS_VALIDATION, false, false, false},
        {DCF_OPT_REPORT_ONLY_ON_ERRORS | DCF_OPT_AUTO_CORRECT, true, true, true},
    };
    for (const Case& c : cases) {
        const DcfEditorPrefs prefs = ReadDcfEditorPrefs(c.word);
        EXPECT_EQ(prefs.continuousValidation, c.validation) << c.word;
        EXPECT_EQ(prefs.errorReportOnlyOnErrors, c.reportOnErrors) << c.word;
        EXPECT_EQ(prefs.autoCorrection, c.autoCorrect) << c.word;
        EXPECT_EQ(StoreDcfEditorPrefs(c.word, prefs), c.word) << "OK without change keeps the word";
    }
    // These bits belong to no control of this page. Storing must add the page's three bits to them
    // and lose none.
    const int32_t others = static_cast<int32_t>(0xFFFF0000u | DCF_OPT_SHOW_ALL_MESSAGES | DCF_OPT_NO_AUTO_COMPUTE |
                                                DCF_OPT_ASK_BEFORE_OVERWRITE | 0x80);
    EXPECT_EQ(StoreDcfEditorPrefs(others, {false, true, true}),
              others | static_cast<int32_t>(DCF_OPT_NO_CONTINUOUS_VALIDATION | DCF_OPT_REPORT_ONLY_ON_ERRORS |
                                            DCF_OPT_AUTO_CORRECT));
    // The opposite direction: from a word with every bit set, exactly the page's three bits are
    // cleared, which again takes the inverted validation bit into account.
    EXPECT_EQ(StoreDcfEditorPrefs(-1, {true, false, false}),
              static_cast<int32_t>(~(DCF_OPT_NO_CONTINUOUS_VALIDATION | DCF_OPT_REPORT_ONLY_ON_ERRORS |
                                     DCF_OPT_AUTO_CORRECT)));
}

TEST(RegisterComputePage, OverwriteChoicesAsShownAndAsStored)
{
    struct Case {
        int32_t word;
        OverwriteChoice shown;
        int32_t stored;  // after OK with what was shown
    };
    const int32_t ask = DCF_OPT_ASK_BEFORE_OVERWRITE, never = DCF_OPT_NEVER_OVERWRITE;
    // When both bits are set, Ask wins, and OK then drops the "never" bit. So a store does not
    // always give back the word that was read: ask|never becomes ask, and 0 becomes never.
    const Case cases[] = {
        {ask | never, OverwriteChoice::Ask, ask},
        {ask, OverwriteChoice::Ask, ask},
        {never, OverwriteChoice::Never, never},
        {0, OverwriteChoice::None, never},  // neither shown: OK sets "never"
    };
    for (const Case& c : cases) {
        const RegisterComputePrefs prefs = ReadRegisterComputePrefs(c.word);
        EXPECT_EQ(prefs.overwrite, c.shown) << c.word;
        // None of the words in the table has DCF_OPT_NO_AUTO_COMPUTE set, and that bit is inverted
        // too, so automatic computing shows as on in each case.
        EXPECT_TRUE(prefs.automaticCompute);
        EXPECT_EQ(StoreRegisterComputePrefs(c.word, prefs), c.stored) << c.word;
    }
    // Bits that must come through the store unchanged while the page adds its own two.
    const int32_t passThrough = static_cast<int32_t>(0x7FFF0000 | 0x80 | DCF_OPT_SHOW_ALL_MESSAGES | 0x13);
    EXPECT_FALSE(ReadRegisterComputePrefs(DCF_OPT_NO_AUTO_COMPUTE).automaticCompute);
    EXPECT_EQ(StoreRegisterComputePrefs(passThrough, {false, OverwriteChoice::Ask}),
              passThrough | static_cast<int32_t>(DCF_OPT_ASK_BEFORE_OVERWRITE | DCF_OPT_NO_AUTO_COMPUTE));
}

// The UI is a fixture member, so it outlives the managers that the test bodies build on it.
struct ManagerPrefs : apptest::CleanState {
    RecordingSystemUi ui;
};

TEST_F(ManagerPrefs, SystemAndImageValuesGoToTheManagersSettings)
{
    CSystemManager manager(ui);
    manager.SetSetting(Setting::ErrorFlashTime, 600);
    manager.SetSetting(Setting::ErrorFlashCount, 7);
    SystemPrefs system = ReadSystemPrefs(manager, true);
    EXPECT_TRUE(system.disableInterpreter) << "the interpreter was never started";
    EXPECT_TRUE(system.largeToolbar);
    EXPECT_EQ(system.flashTime, 600);
    EXPECT_EQ(system.flashCount, 7);
    // The page asks whether to disable the interpreter and the manager whether it is used, so the
    // first false here must make IsInterpreterUsed() true.
    system = {false, false, 1200, 3};
    StoreSystemPrefs(manager, system);
    EXPECT_TRUE(manager.IsInterpreterUsed());
    EXPECT_EQ(manager.GetSetting(Setting::ErrorFlashTime), 1200);
    EXPECT_EQ(manager.GetSetting(Setting::ErrorFlashCount), 3);

    StoreChildAreaPrefs(manager, {false, true, 5, 9});
    EXPECT_EQ(manager.GetSetting(Setting::ViewArea), 0);
    EXPECT_EQ(manager.GetSetting(Setting::GrabInChildArea), 1);
    EXPECT_EQ(manager.GetSetting(Setting::AreaPointWidth), 5);
    EXPECT_EQ(manager.GetSetting(Setting::AreaWidth), 9);
    const ChildAreaPrefs area = ReadChildAreaPrefs(manager);
    EXPECT_FALSE(area.visible);
    EXPECT_TRUE(area.grabInChildArea);

    StoreDisplay16Prefs(manager, {1, 6});
    EXPECT_EQ(manager.GetSetting(Setting::Display16To8), 1);
    EXPECT_EQ(manager.GetSetting(Setting::Display16To8BitShift), 6);

    // The page knows frames only as on or off. Width 4 reads as on, and storing "on" writes width
    // 1, so the earlier width is not kept.
    manager.SetSetting(Setting::FrameWidth, 4);
    EXPECT_TRUE(ReadFramesEnabled(manager)) << "widths above 1 show frames enabled";
    StoreFramesEnabled(manager, ReadFramesEnabled(manager));
    EXPECT_EQ(manager.GetSetting(Setting::FrameWidth), 1);
}

// The inner block destroys the manager, which is what writes the choice to the profile. Reading
// the profile has to wait until after the block.
TEST_F(ManagerPrefs, TheInterpreterChoiceIsWrittenAtExit)
{
    {
        CSystemManager manager(ui);
        StoreSystemPrefs(manager, {true, false, 600, 7});
        EXPECT_FALSE(manager.IsInterpreterUsed());
    }
    // The default of -1 tells an entry that was never written from one written as 0.
    EXPECT_EQ(GetProfileInt("Inter Options", "QOR Interpreter Usage", -1), 0);
}

// The three low bytes pass through and the top byte becomes 0x40. Black, which is 0, is therefore
// stored as 0x40000000 and not as zero.
TEST(KeyingColour, AChosenColourIsStoredAsAMarkedRgbValue)
{
    EXPECT_EQ(KeyingColourOfChoice(0x00123456), 0x40123456);
    EXPECT_EQ(KeyingColourOfChoice(0), 0x40000000);
}

struct SystemPage : apptest::CleanState {
    RecordingSystemUi ui;
};

TEST_F(SystemPage, EachModeSetsUpItsControls)
{
    CSystemManager manager(ui);
    // The driver is built on the manager, so it is declared after it and destroyed before it.
    CUIDriver driver(manager, apptest::DriverInfo("VGA"), true);
    struct Case {
        int32_t mode, device;
        int32_t deviceShown;
        bool deviceEnabled, flagEnabled, shown;
    };
    // In information mode the device -1 hides the controls although the page also turns it into 0,
    // so there the choice rests on the value passed in. When allocating a new system, the same -1
    // leaves the controls shown.
    const Case cases[] = {
        {UISYSTEM_DIALOG_ALLOCATE_NEW, 3, 3, true, true, true},
        {UISYSTEM_DIALOG_ALLOCATE_NEW, -1, 0, true, true, true},  // -1 becomes 0 first: still shown
        {UISYSTEM_DIALOG_ALLOCATE_LISTED, 2, 2, false, true, true},
        {UISYSTEM_DIALOG_INFORMATION, 2, 2, false, false, true},
        {UISYSTEM_DIALOG_INFORMATION, -1, 0, false, false, false},  // the virtual device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.device));
        // SetUpSystemPage writes the device and the flag name back into the values, so each case
        // needs a fresh set.
        SystemPageValues values;
        values.mode = c.mode;
        values.device = c.device;
        values.driver = &driver;
        const SystemPageLayout layout = SetUpSystemPage(values);
        EXPECT_EQ(layout.description, "Korvane Imaging Library VGA device");
        EXPECT_EQ(values.device, c.deviceShown);
        EXPECT_EQ(layout.deviceEnabled, c.deviceEnabled);
        EXPECT_EQ(layout.initFlagEnabled, c.flagEnabled);
        EXPECT_EQ(layout.controlsShown, c.shown);
        EXPECT_EQ(layout.initFlagNames, (std::vector<std::string>{"Q_COMPLETE", "Q_PARTIAL", "Q_DEFAULT"}));
        EXPECT_EQ(values.initFlagName, "Q_DEFAULT");
    }
}

TEST_F(SystemPage, AnAllocatedSystemShowsItsOwnInitFlag)
{
    CSystemManager manager(ui);
    // The third argument is the init flag. The page has to find the flag 1 through the system's id
    // and show it as Q_PARTIAL instead of the default.
    const QID system = QsysAlloc(nullptr, Q_DEFAULT, 1, nullptr);
    ASSERT_NE(system, 0u);
    SystemPageValues values;
    values.mode = UISYSTEM_DIALOG_INFORMATION;
    values.systemId = system;
    const SystemPageLayout layout = SetUpSystemPage(values);
    EXPECT_EQ(values.initFlagName, "Q_PARTIAL");
    EXPECT_TRUE(layout.initFlagNames.empty());
    // No driver is set in the values, so its name is left out and two spaces remain in the text.
    EXPECT_EQ(layout.description, "Korvane Imaging Library  device");
    // The test allocated this system itself and no driver owns it, so it must free it here.
    QsysFree(system);
}

}  // namespace
