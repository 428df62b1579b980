// The sheet's work without its windows, on simulated boards: settings sent
// and kept only when the library takes them, the DCF-reallocation hook and
// its replay, replay around the program's reallocation, and the messages.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KnobsetTestSupport.h"
#include "knobset/KnobsetMessages.h"
#include "knobset/core/KnobsetController.h"
#include "tests/platform/TempDir.h"

namespace {

using knobsettest::BoardSpec;
using knobsettest::FailCalls;
using knobsettest::MemoryDcf;
using knobsettest::SimulatedBoard;

// What a sheet does for the messages: stores the digitizer, tells the
// journal, and counts re-syncs and refreshes.
class FakeSheet : public IKnobsetSheet {
public:
    explicit FakeSheet(CKnobsetController& controller) : m_controller(controller) {}
    // Stores the handle first, so the controller already holds the new digitizer when
    // DigitizerChanged decides what becomes of the journal.
    void SetDigitizer(int32_t digitizer) override
    {
        m_controller.StoreDigitizer(digitizer);
        m_controller.DigitizerChanged();
    }
    void ResyncPages() override { ++resyncs; }
    void RefreshActivePage() override { ++refreshes; }

    int resyncs = 0;
    int refreshes = 0;

private:
    // A plain reference: the sheet is usable only while its controller lives, so Open makes a new
    // sheet for each controller.
    CKnobsetController& m_controller;
};

// Ties one simulated board to one controller and one fake sheet. Tests call ApplySetting directly
// or go through Send, then compare the journal, the announced ids and the values read back from
// the board.
class Controller : public ::testing::Test {
protected:
    // The board comes first, because the controller's family is derived from the system type the
    // board reports. The ASSERT only leaves Open, not the calling test.
    void Open(const BoardSpec& spec, const std::string& format = "Q_DEFAULT", int32_t flag = Q_DEFAULT)
    {
        board = std::make_unique<SimulatedBoard>(spec, format, flag);
        ASSERT_NE(board->digitizer, 0u);
        const int32_t systemType = QsysInquire(board->system, Q_SYSTEM_TYPE, nullptr);
        controller = CKnobsetController::Create(FamilyOfSystemType(systemType));
        controller->SetSystem(static_cast<int32_t>(board->system));
        sheet = std::make_unique<FakeSheet>(*controller);
        // Called directly and not as a message, so resyncs is still 0 when a test starts counting.
        sheet->SetDigitizer(static_cast<int32_t>(board->digitizer));
        controller->SetRecordedHandler([this](int32_t id) { announced.push_back(id); });
    }
    // The controller goes before the board, since its hook sits on the board's digitizer. Tests
    // that loop over boards call this themselves; the framework's own call afterwards then finds
    // empty pointers and does nothing.
    void TearDown() override
    {
        controller.reset();
        board.reset();
    }
    quillon::LResult Send(uint32_t msg, quillon::WParam wParam = 0, quillon::LParam lParam = 0)
    {
        // An odd start value, so that a handled message that leaves the result unset shows up in
        // the comparison.
        quillon::LResult result = -12345;
        EXPECT_TRUE(controller->OnMessage(*sheet, msg, wParam, lParam, result));
        return result;
    }
    // The program's reallocation of a board that takes DCF files.
    void ReallocateAsTheProgramDoes(const std::string& memoryDcf)
    {
        // The 1 announces the reallocation, so the SETDIGITIZER that follows does not empty the
        // journal as it otherwise would. The closing 0 ends the pending state and replays what was
        // kept. The new handle has to be sent between the two, or the replay would go to the freed
        // digitizer.
        EXPECT_EQ(Send(WM_KNOBSET_REALLOC, 1), 1);
        board->Reallocate(memoryDcf);
        EXPECT_EQ(Send(WM_KNOBSET_SETDIGITIZER, board->digitizer), 1);
        EXPECT_EQ(Send(WM_KNOBSET_REALLOC, 0), 1);
    }
    void ApplyThreeSettings()
    {
        controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_SCALE_X, 0.5);
        // For a channel the type argument is 0 and the channel itself is the value; the journal
        // files it under Q_CHANNEL.
        controller->ApplySetting(DIGSETTING_CHANNEL, 0, Q_CH1);
        controller->ApplySetting(DIGSETTING_REFERENCE, Q_WHITE_REF, 200);
    }
    // With present false it expects the digitizer's defaults: scale 1.0, Q_DEFAULT and white
    // reference 255. All three differ from the applied values, so a reset cannot pass for a
    // replay.
    void ExpectThreeSettingsOnTheDigitizer(bool present)
    {
        EXPECT_EQ(board->InquireDouble(Q_GRAB_SCALE_X), present ? 0.5 : 1.0);
        EXPECT_EQ(board->Inquire(Q_CHANNEL), present ? Q_CH1 : Q_DEFAULT);
        EXPECT_EQ(board->Inquire(Q_WHITE_REF), present ? 200 : 255);
    }

    std::unique_ptr<SimulatedBoard> board;
    std::shared_ptr<CKnobsetController> controller;
    std::unique_ptr<FakeSheet> sheet;
    // Ids in the order they were announced. Neither Open nor TearDown empties this, so it adds up
    // over the passes of a looping test.
    std::vector<int32_t> announced;
};

TEST_F(Controller, EachKindReachesTheDigitizerAndIsKept)
{
    Open(knobsettest::kHalvik, "Q_NTSC");
    ApplyThreeSettings();
    // Q_SYNC in the value selects the sync channel, which is read back separately. Q_CHANNEL keeps
    // Q_CH1, so the check of the three settings still holds.
    controller->ApplySetting(DIGSETTING_CHANNEL, 0, Q_CH2 | Q_SYNC);
    ExpectThreeSettingsOnTheDigitizer(true);
    EXPECT_EQ(board->Inquire(Q_CHANNEL + Q_SYNC), Q_CH2);
    std::vector<CDigSetting> entries = controller->Journal().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, DIGSETTING_CONTROL);
    EXPECT_EQ(entries[0].type, Q_GRAB_SCALE_X);
    EXPECT_EQ(entries[1].type, Q_CHANNEL) << "a channel is kept under Q_CHANNEL";
    EXPECT_EQ(entries[1].value, static_cast<double>(Q_CH1));
    EXPECT_EQ(entries[2].type, Q_WHITE_REF);
    EXPECT_EQ(entries[3].type, Q_CHANNEL + Q_SYNC) << "the sync channel is an entry of its own";
    EXPECT_EQ(announced.size(), 4u);
}

TEST_F(Controller, SettingAControlAgainAnnouncesTheSameEntry)
{
    Open(knobsettest::kHalvik);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 4);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 6);
    ASSERT_EQ(announced.size(), 3u);
    // The first field number, 4, makes an entry, and the later 6 changes that entry in place. The
    // id and the position stay the same while the value becomes 6, so three calls give three
    // announcements but two entries.
    EXPECT_EQ(announced[2], announced[0]);
    EXPECT_EQ(controller->Journal().Entries()[0].value, 6);
    EXPECT_EQ(board->Inquire(Q_GRAB_FIELD_NUM), 6);
}

TEST_F(Controller, ASettingTheLibraryRefusesIsNeitherKeptNorAnnounced)
{
    struct Case {
        const char* what;
        const char* fault;  // nullptr: the library refuses the value itself
        int32_t kind, type;
        double value;
    };
    const Case cases[] = {
        {"a value out of range", nullptr, DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 99},
        {"a control the digitizer lacks", nullptr, DIGSETTING_CONTROL, Q_FEATURE_GAIN, 3},
        {"a failing control", "QdivIdedizi:4018", DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 4},
        {"a failing channel", "QdigChannel", DIGSETTING_CHANNEL, 0, Q_CH1},
        {"a failing reference", "QdigReference", DIGSETTING_REFERENCE, Q_BLACK_REF, 20},
    };
    Open(knobsettest::kHalvik);
    for (const Case& c : cases) {
        // Stays 0 where the library itself refuses the value, and then there is no fault to
        // remove. An injected fault is removed at the end of its pass, so the next case fails for
        // its own reason only.
        uint32_t fault = c.fault ? FailCalls(c.fault) : 0;
        controller->ApplySetting(c.kind, c.type, c.value);
        EXPECT_EQ(controller->Journal().Count(), 0u) << c.what;
        EXPECT_TRUE(announced.empty()) << c.what;
        EXPECT_FALSE(controller->IsHooked()) << c.what;
        if (fault) QorFaultRemove(fault);
    }
    // 2 is the field number the board starts with; neither the 99 nor the 4 from the table
    // replaced it.
    EXPECT_EQ(board->Inquire(Q_GRAB_FIELD_NUM), 2) << "nothing reached the digitizer";
    EXPECT_EQ(board->Inquire(Q_CHANNEL), Q_DEFAULT);
}

TEST_F(Controller, AFormatUpdateReplaysTheJournalThroughTheHook)
{
    Open(knobsettest::kHalvik);
    ApplyThreeSettings();
    EXPECT_TRUE(controller->IsHooked());
    size_t before = controller->Journal().Count();
    // The update also puts settings back to their defaults, so the values found afterwards can
    // only come from the replay. The width of 320 proves that the new format was really loaded.
    board->UpdateFormat(MemoryDcf({{"DIG_HACTIVE", 320}}));
    EXPECT_EQ(board->Inquire(Q_SIZE_X), 320);
    ExpectThreeSettingsOnTheDigitizer(true);
    EXPECT_EQ(controller->Journal().Count(), before) << "a replay records nothing";
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(Controller, SystemTypes15And22GetNoHook)
{
    for (const BoardSpec& spec : {knobsettest::kTarsel, knobsettest::k1394}) {
        Open(spec);
        controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_MODE, Q_ASYNCHRONOUS);
        EXPECT_EQ(controller->Journal().Count(), 1u) << spec.family;
        EXPECT_FALSE(controller->IsHooked()) << spec.family;
        board->UpdateFormat(MemoryDcf({}));
        EXPECT_EQ(board->Inquire(Q_GRAB_MODE), Q_SYNCHRONOUS) << spec.family << ": nothing replayed";
        // Without this, the next Open would replace the board while the old controller still
        // refers to its digitizer.
        TearDown();
    }
}

TEST_F(Controller, AReplayOnAWorkerThreadRestoresTheSettings)
{
    Open(knobsettest::kHalvik);
    ApplyThreeSettings();
    // The update, and with it the replay, is started from a second thread. The join ends it before
    // this thread reads the board.
    std::thread worker([this] { board->UpdateFormat(MemoryDcf({})); });
    worker.join();
    ExpectThreeSettingsOnTheDigitizer(true);
}

TEST_F(Controller, TheReplaySendsTheEntriesInFirstMadeOrderWithTheirLastValues)
{
    Open(knobsettest::kHalvik);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 3);
    controller->ApplySetting(DIGSETTING_REFERENCE, Q_BLACK_REF, 10);
    // Changes the first entry to 5 without moving it behind the black reference, so the replay
    // must send the field number first, and once.
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 5);
    struct Call {
        std::string name;
        int32_t type;
    };
    std::vector<Call> calls;
    // Captures nothing, so it converts to the plain function pointer the library wants; the list
    // travels through the user pointer instead.
    auto trace = [](int32_t, QHOOKEVENT event, void* user) -> int32_t {
        char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
        QappGetHookInfo(event, Q_MESSAGE + Q_CURRENT_FCT, name);
        // The second parameter of both calls of interest is the control or reference type, as in
        // QdivIdedizi(digitizer, type, value).
        static_cast<std::vector<Call>*>(user)->push_back({name, QappGetHookInfo(event, Q_PARAM_VALUE + 2, nullptr)});
        return 0;
    };
    // Hooked only now, so the three ApplySetting calls above are not in the trace.
    QappHookFunction(Q_TRACE_START, trace, &calls);
    // Starting and ending a reallocation without a new digitizer replays the journal onto the
    // current one.
    Send(WM_KNOBSET_REALLOC, 1);
    Send(WM_KNOBSET_REALLOC, 0);
    // Unhooking takes the same function and user pointer as hooking. It must happen before calls
    // goes out of scope, because the hook writes to it.
    QappHookFunction(Q_TRACE_START + Q_UNHOOK, trace, &calls);
    std::vector<std::string> sent;
    for (const Call& c : calls) {
        // The trace sees other library calls too, so only the two functions that send these
        // settings are compared.
        if (c.name == "QdivIdedizi" || c.name == "QdigReference") sent.push_back(c.name + " " + std::to_string(c.type));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"QdivIdedizi 4018", "QdigReference 4003"}));
    EXPECT_EQ(board->Inquire(Q_GRAB_FIELD_NUM), 5);
    EXPECT_EQ(sheet->resyncs, 1);
}

TEST_F(Controller, TheJournalSurvivesTheProgramsReallocationExceptOnSystemType15)
{
    struct Case {
        BoardSpec spec;
        bool survives;
    };
    // k1394 gets no hook, yet its journal survives: this replay comes from the closing
    // WM_KNOBSET_REALLOC message and not from the hook.
    for (const Case& c : {Case{knobsettest::kHalvik, true}, Case{knobsettest::k1394, true},
                          Case{knobsettest::kTarsel, false}}) {
        Open(c.spec);
        controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_MODE, Q_ASYNCHRONOUS);
        ReallocateAsTheProgramDoes(MemoryDcf({}));
        EXPECT_EQ(controller->Journal().Count(), c.survives ? 1u : 0u) << c.spec.family;
        EXPECT_EQ(board->Inquire(Q_GRAB_MODE), c.survives ? Q_ASYNCHRONOUS : Q_SYNCHRONOUS) << c.spec.family;
        EXPECT_FALSE(controller->IsReplayPending());
        EXPECT_EQ(sheet->resyncs, 2) << "after the new digitizer and after the reallocation";
        TearDown();
    }
}

TEST_F(Controller, ANewDigitizerWithoutAPendingReplayEmptiesTheJournal)
{
    Open(knobsettest::kHalvik);
    ApplyThreeSettings();
    // No WM_KNOBSET_REALLOC came first, so the controller takes the new handle for an unrelated
    // digitizer and drops the settings and the hook.
    board->Reallocate(MemoryDcf({}));
    EXPECT_EQ(Send(WM_KNOBSET_SETDIGITIZER, board->digitizer), 1);
    EXPECT_EQ(controller->GetDigitizer(), static_cast<int32_t>(board->digitizer));
    EXPECT_EQ(controller->Journal().Count(), 0u);
    EXPECT_FALSE(controller->IsHooked());
    EXPECT_EQ(sheet->resyncs, 1);
}

TEST_F(Controller, TheHookIsRemovedFromTheDigitizerItWasInstalledOn)
{
    Open(knobsettest::kHalvik);
    BoardSpec second = knobsettest::kHalvik;
    // A different device number, so that the second board can be open beside the first.
    second.device = 1;
    SimulatedBoard other(second);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    // Makes the replay pending, so the change of digitizer keeps the journal. The hook then sits
    // on the first digitizer while the controller already works with the other one.
    Send(WM_KNOBSET_REALLOC, 1);
    Send(WM_KNOBSET_SETDIGITIZER, other.digitizer);
    EXPECT_TRUE(controller->IsHooked()) << "the hook stays on the first digitizer";
    controller->ClearJournal();
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    EXPECT_FALSE(controller->IsHooked());
    // Goes straight to the library, so the journal knows nothing of it. The field number set next
    // through the controller goes to the other digitizer.
    QdivIdedizi(board->digitizer, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 4);
    board->UpdateFormat(MemoryDcf({}));
    EXPECT_EQ(board->Inquire(Q_GRAB_FIELD_NUM), 2) << "the first digitizer replays nothing any more";
}

TEST_F(Controller, AControllerThatGoesRemovesItsHook)
{
    Open(knobsettest::kHalvik);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    // With the controller gone, the update must leave the default mode and must not call back into
    // the freed object.
    controller.reset();
    board->UpdateFormat(MemoryDcf({}));
    EXPECT_EQ(board->Inquire(Q_GRAB_MODE), Q_SYNCHRONOUS);
}

TEST_F(Controller, BeforeAReplayEntriesThatNoLongerFitAreDropped)
{
    struct Case {
        BoardSpec spec;
        int32_t colorMode;
        std::vector<int32_t> dropped;
    };
    // What is dropped depends on both the board family and the colour mode. kFennix loses the
    // brightness and contrast references and the gains in RGB, but the black and white references
    // in monochrome. kZelmar loses only the gains, and only in RGB. Q_MONO8_VIA_RGB counts as RGB
    // for both.
    const std::vector<int32_t> rgbGains = {Q_GRAB_INPUT_GAIN, Q_GRAB_AUTOMATIC_INPUT_GAIN};
    const std::vector<int32_t> fennixRgb = {Q_BRIGHTNESS_REF, Q_CONTRAST_REF, Q_GRAB_INPUT_GAIN,
                                            Q_GRAB_AUTOMATIC_INPUT_GAIN};
    const Case cases[] = {
        {knobsettest::kFennix, Q_RGB, fennixRgb},
        {knobsettest::kFennix, Q_MONO8_VIA_RGB, fennixRgb},
        {knobsettest::kFennix, Q_MONOCHROME, {Q_BLACK_REF, Q_WHITE_REF}},
        {knobsettest::kZelmar, Q_RGB, rgbGains},
        {knobsettest::kZelmar, Q_MONO8_VIA_RGB, rgbGains},
        {knobsettest::kZelmar, Q_MONOCHROME, {}},
        {knobsettest::kDravio, Q_COMPOSITE, {}},
        {knobsettest::kHalvik, Q_RGB, {}},
    };
    // Each value differs from the digitizer's default.
    struct Setting {
        int32_t kind, type;
        double value;
    };
    const Setting settings[] = {
        {DIGSETTING_REFERENCE, Q_BRIGHTNESS_REF, 11}, {DIGSETTING_REFERENCE, Q_CONTRAST_REF, 11},
        {DIGSETTING_CONTROL, Q_GRAB_INPUT_GAIN, 11},  {DIGSETTING_CONTROL, Q_GRAB_AUTOMATIC_INPUT_GAIN, Q_ENABLE},
        {DIGSETTING_REFERENCE, Q_BLACK_REF, 11},      {DIGSETTING_REFERENCE, Q_WHITE_REF, 11},
        {DIGSETTING_CONTROL, Q_GRAB_FIELD_NUM, 4},
    };
    for (const Case& c : cases) {
        // The board starts in the colour mode under test and later reloads the same mode, so the
        // drop comes from the replay's own check and not from a change of mode.
        Open(c.spec, MemoryDcf({{"DIG_COLOR", c.colorMode}}), Q_MEMORY_DCF);
        for (const Setting& s : settings) controller->ApplySetting(s.kind, s.type, s.value);
        // Applying does not filter: all seven settings are taken and kept, even those the replay
        // will drop.
        ASSERT_EQ(controller->Journal().Count(), std::size(settings)) << c.spec.family;
        board->UpdateFormat(MemoryDcf({{"DIG_COLOR", c.colorMode}}));
        std::vector<int32_t> left;
        for (const CDigSetting& e : controller->Journal().Entries()) left.push_back(e.type);
        for (const Setting& s : settings) {
            const bool dropped = std::find(c.dropped.begin(), c.dropped.end(), s.type) != c.dropped.end();
            const std::string what = std::string(c.spec.family) + " mode " + std::to_string(c.colorMode) +
                                     " type " + std::to_string(s.type);
            EXPECT_EQ(std::find(left.begin(), left.end(), s.type) == left.end(), dropped) << what;
            // Equality means the value was sent again, since the update reset it to a different
            // default. For kFennix in RGB four of the seven are dropped; the black and white
            // references and the field number remain and read 11, 11 and 4.
            EXPECT_EQ(board->Inquire(s.type) == s.value, !dropped) << what << ": sent again only when kept";
        }
        TearDown();
    }
}

TEST_F(Controller, EnumeratingCallsTheProcedureInOrderWithItsOwnKinds)
{
    Open(knobsettest::kHalvik);
    ApplyThreeSettings();
    // Static because the procedure is a plain function pointer without a user argument, so the
    // lambda cannot capture. They outlive the test body and are therefore set again before use.
    static std::vector<std::vector<double>> seen;
    static int32_t stopAfter;
    seen.clear();
    stopAfter = 10;
    KnobsetEnumProc proc = [](int32_t kind, int32_t type, double value) -> int32_t {
        seen.push_back({static_cast<double>(kind), static_cast<double>(type), value});
        // Nonzero asks for the next entry. With stopAfter 10 all three are seen; with 1 the first
        // call already compares 1 < 1 and returns 0.
        return static_cast<int32_t>(seen.size()) < stopAfter;
    };
    EXPECT_EQ(Send(WM_KNOBSET_ENUMSETTINGS, reinterpret_cast<quillon::WParam>(proc), 0), 3);
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{KNOBSET_ENUM_CONTROL, Q_GRAB_SCALE_X, 0.5},
                                                      {KNOBSET_ENUM_CHANNEL, Q_CHANNEL, Q_CH1},
                                                      {KNOBSET_ENUM_REFERENCE, Q_WHITE_REF, 200}}));
    seen.clear();
    stopAfter = 1;
    // The result is the number of entries in the journal, not of calls made, so it stays 3
    // although the procedure stops after one.
    EXPECT_EQ(Send(WM_KNOBSET_ENUMSETTINGS, reinterpret_cast<quillon::WParam>(proc), 0), 3);
    EXPECT_EQ(seen.size(), 1u) << "a result of 0 stops";
    EXPECT_EQ(Send(WM_KNOBSET_ENUMSETTINGS, 0, 0), 3) << "no procedure: the count";
    // A nonzero lParam empties the journal after counting. That also removes the hook, so the
    // format update below leaves the defaults in place.
    EXPECT_EQ(Send(WM_KNOBSET_ENUMSETTINGS, 0, 1), 3) << "the count before clearing";
    EXPECT_EQ(controller->Journal().Count(), 0u);
    EXPECT_FALSE(controller->IsHooked());
    board->UpdateFormat(MemoryDcf({}));
    ExpectThreeSettingsOnTheDigitizer(false);
}

TEST_F(Controller, QueriesAnswerTypesValuesOrTheirArgument)
{
    Open(knobsettest::kHalvik);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_SCALE_Y, 1.0);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_EXPOSURE_TIME + 1, -1250);
    controller->ApplySetting(DIGSETTING_CHANNEL, 0, Q_CH3 | Q_SYNC);
    std::vector<CDigSetting> e = controller->Journal().Entries();
    ASSERT_EQ(e.size(), 2u) << "a negative exposure time is refused";
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_TYPE, e[1].id), Q_CHANNEL + Q_SYNC);
    // The value comes back as the bits of a 32-bit float, not as a converted integer: 1.0 has
    // exponent 127 and fraction 0, and 127 shifted left by 23 is 0x3F800000.
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_VALUE, e[0].id), 0x3F800000);
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_TYPE, e[1].id + 1000), e[1].id + 1000) << "no such entry";
    // An unknown query hands back its argument, just as an unknown entry id does.
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, 99, 7), 7);
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_REFRESH, 8), 8);
    EXPECT_EQ(sheet->refreshes, 1);
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_REALLOCATED, 9), 9);
    EXPECT_EQ(sheet->resyncs, 1);
    // Even the handle already in use counts as a new digitizer when no replay is pending: the
    // journal is emptied and the pages are re-synced a second time.
    EXPECT_EQ(Send(WM_KNOBSET_QUERY, KNOBSET_QUERY_SETDIGITIZER, board->digitizer), board->digitizer);
    EXPECT_EQ(controller->Journal().Count(), 0u);
    EXPECT_EQ(sheet->resyncs, 2);
    quillon::LResult unused = 0;
    // Calls OnMessage directly, because Send expects the message to be handled and this one must
    // be left alone.
    EXPECT_FALSE(controller->OnMessage(*sheet, WM_KNOBSET_SETTINGCHANGED, 1, 1, unused));
}

TEST_F(Controller, TheJournalIsWrittenToKnobcodeInTheCurrentFolder)
{
    Open(knobsettest::kHalvik);
    controller->ApplySetting(DIGSETTING_CONTROL, Q_GRAB_SCALE_X, 0.5);
    quillon::test::TempDir dir;
    std::filesystem::path old = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after the write.
    // The EXPECT between does not leave the test on failure, so the old folder is restored either
    // way.
    std::filesystem::current_path(dir.Path());
    EXPECT_TRUE(controller->WriteKnobcode());
    std::filesystem::current_path(old);
    // The whole file is compared: the control appears as its number, 4011, and the value with six
    // decimals, so 0.5 becomes 0.500000.
    EXPECT_EQ(quillon::test::ReadFile(dir / "Knobcode.c"),
              "/* Quillon generated digitizer settings */\n\nQdivIdedizi(QorDigitizer, 4011, 0.500000) ;\n");
}

}  // namespace
