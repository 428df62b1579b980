// What the rules and pages share of the engine: frequency texts, the
// auto-adjust mode, the pixel clock dividers, parameter updates, the video
// signal values, array options read safely, gain selection and the
// standard formats.

#include "engine/BuiltinParams.h"
#include "engine/CvdlVideoAnalog.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds a bare engine without the capable board of RuleFixture, so each test sets the options and
// members it depends on. Validation is off from SetUp on; a test that needs the checks or their
// messages replaces the option word first.
class RuleSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SetUi(&ui);
        // The built-in parameters' own rules are not what these tests are
        // about: their checks pass at once.
        SetOptions(DCF_OPT_NO_CONTINUOUS_VALIDATION);
    }

    void SetOptions(uint32_t word)
    {
        // The error list keeps its own copy of the word, so both are written together.
        engine.data.optionWord = word;
        engine.data.errorList.optionWord = word;
    }
    uint32_t& Member(int member) { return engine.data.members[member].value; }
    void SetArray(int option, std::initializer_list<uint32_t> values)
    {
        brd_opt_clss& record = engine.boardOptions[option];
        // A new block replaces any earlier one, so a second call does not append to the first
        // call's values.
        record.array = std::make_unique<brd_opt_array>();
        for (uint32_t value : values) record.array->values[record.array->count++] = value;
        record.value = 1;
    }

    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first, while the UI it points to still exists.
    RecordingEngineUi ui;
    CGenParamHandler engine;
};

TEST(FormatFrequencyTest, FiveSignificantDigitsInTheirUnit)
{
    struct Case {
        double hz;
        bool withUnit;
        const char* text;
        bool ok;
    };
    // Five digits are kept whatever the unit, and a value under 1 has no leading zero. The unit is
    // chosen after rounding, so 999999 becomes 1.0000 MHz and not a thousand KHz. The two failures
    // differ: 0.05 gives the text ERR but still returns true, while 1e12, a thousand GHz, returns
    // false.
    const Case cases[] = {
        {14318000, true, "14.318 MHz", true},
        {14318000, false, "14.318", true},
        {500, true, "500.00 Hz", true},
        {1000, true, "1.0000 KHz", true},
        {0, true, ".00000 Hz", true},
        {0.5, true, ".50000 Hz", true},
        {999999, true, "1.0000 MHz", true},  // rounded to five digits first
        {123456789, true, "123.46 MHz", true},
        {999.99e9, true, "999.99 GHz", true},
        {0.05, true, "ERR", true},
        {1e12, true, "** overflow **", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        std::string text;
        EXPECT_EQ(CGenParamHandler::FormatFrequency(c.hz, &text, c.withUnit), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(RuleSupportTest, AutoAdjustModeFollowsTheKeptQuantity)
{
    struct Case {
        int kept, mode;
        const char* call;  // "set" SetAutoAdjustMode, "on" ToggleAutoAdjust (q, TRUE)
        int quantity;
        int keptAfter, modeAfter;
        int unitAfter;
    };
    // In every row the kept quantity and the mode end up different; that is the rule to preserve.
    // The unit follows from both: under mode 3 it is 2, under mode 2 it is 3, under mode 4 it is
    // the kept quantity, and the unknown mode 7 gives 0.
    const Case cases[] = {
        {2, 4, "set", 2, 2, 4, 2},  // the same quantity: nothing
        {4, 2, "set", 2, 2, 3, 2},  // kept 4 from mode 2 gives mode 3
        {2, 3, "set", 2, 2, 3, 2},  // ... and the second call changes nothing
        {2, 4, "set", 3, 3, 4, 3},  // the new mode would be the quantity: kept
        {2, 4, "set", 4, 4, 3, 2},  // auto-adjust cleared
        {3, 2, "set", 4, 4, 2, 3},
        {4, 3, "on", 4, 2, 4, 2},   // checked: kept 4 becomes 2
        {3, 2, "on", 4, 3, 4, 3},
        {2, 7, "set", 3, 3, 7, 0},  // an unknown mode stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kept << "/" << c.mode << " " << c.call << " " << c.quantity);
        // Both values are set for each row, since the rows share one engine and the calls change
        // them.
        engine.autoAdjustKept = c.kept;
        engine.autoAdjustMode = c.mode;
        if (std::string(c.call) == "on") {
            engine.ToggleAutoAdjust(c.quantity, true);
        } else {
            engine.SetAutoAdjustMode(c.quantity);
        }
        EXPECT_EQ(engine.autoAdjustKept, c.keptAfter);
        EXPECT_EQ(engine.autoAdjustMode, c.modeAfter);
        EXPECT_EQ(engine.GetAutoAdjustUnit(), c.unitAfter);
    }
}

TEST_F(RuleSupportTest, PixelClockDividersKeepThePllWithinItsLimits)
{
    struct Case {
        const char* name;
        uint32_t frequency, largestFactor, cameraExchange, cameraGenerates;
        int result;
        uint32_t divided, factor;  // PCK_INTDVED, PCK_INTDIVF (7: left as they were)
        uint32_t box;              // 0: none
    };
    // The PLL takes 30 to 80 MHz, and the factor is stored as a power of two: 10 MHz doubled is
    // 20, still too low, and doubled again is 40, so the stored factor is 2 for a multiplication
    // by 4. With a largest factor of 2 the search ends at 20 MHz and fails. 1 MHz times 16 is only
    // 16 MHz. The minimum itself is accepted, so 30 MHz needs no factor. The rows with clock
    // exchange succeed at 10 MHz without a factor or a box.
    const Case cases[] = {
        {"10 MHz reaches 30 MHz at 40 MHz", 10000000, 8, 0, 1, 1, 1, 2, 0},
        {"largest factor 2 comes first", 10000000, 2, 0, 1, 0, 7, 7, 2655},
        {"16 times is still below", 1000000, 0, 0, 1, 0, 7, 7, 2655},
        {"90 MHz is too high", 90000000, 8, 0, 1, 0, 7, 7, 2654},
        {"30 MHz needs no factor", 30000000, 8, 0, 1, 1, 0, 0, 0},
        {"clock exchange, the camera does not generate", 10000000, 8, 1, 0, 1, 0, 0, 0},
        {"clock exchange, the camera generates", 10000000, 8, 1, 1, 1, 7, 7, 0},
    };
    SetArray(Bopt::PLL_FREQ_LIMIT, {30000000, 80000000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        Member(Mbr::PCK_FREQ) = c.frequency;
        engine.boardOptions[Bopt::PCK_INTMAX_DIV_FACT].value = c.largestFactor;
        Member(Mbr::PCK_CAM_XCHG) = c.cameraExchange;
        Member(Mbr::SYC_CAM_GEN) = c.cameraGenerates;
        Member(Mbr::PCK_CAM_GEN) = c.cameraGenerates;
        // No row expects 7 to be computed, so finding it afterwards proves that the call left the
        // member alone.
        Member(Mbr::PCK_INTDVED) = 7;
        Member(Mbr::PCK_INTDIVF) = 7;
        EXPECT_EQ(engine.ComputePixelClockDividers(nullptr), c.result);
        EXPECT_EQ(Member(Mbr::PCK_INTDVED), c.divided);
        EXPECT_EQ(Member(Mbr::PCK_INTDIVF), c.factor);
        EXPECT_EQ(ui.BoxTexts(), c.box ? std::vector<std::string>{EngineString(c.box)} : std::vector<std::string>{});
    }
}

TEST_F(RuleSupportTest, TheOutputClockIsDividedOrMultiplied)
{
    // The factor is again a power of two: from 40 MHz, a factor of 2 divides to 10 MHz or
    // multiplies to 160 MHz. A factor of 40 exceeds the width of the 32-bit value, where a plain
    // C++ shift is undefined, so the expected result is fixed at 0 in both directions.
    const struct {
        uint32_t divided, factor, output;
    } cases[] = {{1, 2, 10000000}, {0, 2, 160000000}, {1, 40, 0}, {0, 40, 0}};
    for (const auto& c : cases) {
        Member(Mbr::PCK_FREQ) = 40000000;
        Member(Mbr::PCK_ODVED) = c.divided;
        Member(Mbr::PCK_ODIVF) = c.factor;
        // The result is ignored because only the output clock matters here, and it is computed
        // even when the input side fails.
        engine.ComputePixelClockDividers(nullptr);
        EXPECT_EQ(Member(Mbr::PCK_OFREQDV), c.output);
    }
}

// A check of the external clock that fails ends the computation after the
// output clock.
TEST_F(RuleSupportTest, AFailedClockCheckLeavesTheInputFactor)
{
    // Records each member it is asked about and fails for PCK_CAM_GEN alone, so the test sees both
    // the order of the checks and where they stop.
    class FailingClock : public CNewGenParam {
    public:
        using CNewGenParam::CNewGenParam;
        int ValidMember(int member, CAutoCorrectHint*) override
        {
            checked.push_back(member);
            return member == Mbr::PCK_CAM_GEN ? 1 : 0;
        }
        std::vector<int> checked;
    };
    // Clears the word from SetUp, under which checks pass at once.
    SetOptions(0);
    auto clock = std::make_unique<FailingClock>(&engine, Gp::GPCK_EXT_SIGNAL);
    // Taken before the move: afterwards clock is empty and the engine owns the object, which stays
    // valid through this reference.
    FailingClock& checks = *clock;
    engine.params[Gp::GPCK_EXT_SIGNAL] = std::move(clock);
    Member(Mbr::PCK_FREQ) = 10000000;
    Member(Mbr::SYC_CAM_GEN) = 1;
    Member(Mbr::PCK_INTDIVF) = 7;
    EXPECT_EQ(engine.ComputePixelClockDividers(nullptr), 0);
    // The failing member is the last one asked for, so nothing is checked after the failure.
    EXPECT_EQ(checks.checked, (std::vector<int>{Mbr::PCK_CAM_REC, Mbr::PCK_CAM_GEN}));
    EXPECT_EQ(Member(Mbr::PCK_INTDIVF), 7u);
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 10000000u);
}

TEST_F(RuleSupportTest, UpdateParamsUpdatesItsRange)
{
    auto staleAll = [&] {
        // 999 marks a parameter as not updated; the test relies on no update producing that value.
        for (auto& param : engine.params) param->value = 999;
    };
    staleAll();
    engine.UpdateParams(41, 58);
    for (auto& param : engine.params) {
        SCOPED_TRACE(param->index);
        // Comparing the two conditions checks both directions at once: 41 and 58 themselves must
        // be updated, and 40 and 59 must not.
        EXPECT_EQ(param->value == 999, param->index < 41 || param->index > 58);
    }
    staleAll();
    // With -1 for both ends the range is the whole table.
    engine.UpdateParams(-1, -1);
    for (auto& param : engine.params) EXPECT_NE(param->value, 999u) << param->index;
}

TEST_F(RuleSupportTest, VideoSignalValuesFollowTheMembers)
{
    // The members set by default are cleared first, so that each group has only the choice made on
    // the next line.
    for (int member : {Mbr::VDC_MONO, Mbr::VDC_ANA, Mbr::VDC_WD8}) Member(member) = 0;
    for (int member : {Mbr::VDC_C_COLOR, Mbr::VDC_DIG, Mbr::VDC_WD16, Mbr::VDC_422}) Member(member) = 1;
    uint32_t standard = 0, type = 0, width = 0, format = 0;
    engine.GetVideoSignalValues(&standard, &type, &width, &format);
    EXPECT_EQ(standard, 2u);
    EXPECT_EQ(type, 1u);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(format, 2u);
    // A null pointer means that the caller does not want that value; the others are still
    // delivered.
    engine.GetVideoSignalValues(nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 16u);
}

TEST_F(RuleSupportTest, ArrayElementsPastTheCountReadZero)
{
    SetArray(Bopt::PLL_FREQ_LIMIT, {5, 6});
    // Index 0 reads the count and the values start at 1, so index 2 is the second value, 6, and
    // index 3 is already past the end. Indexes and options out of range read 0 as well.
    EXPECT_EQ(engine.BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 0), 2u);
    EXPECT_EQ(engine.BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 2), 6u);
    EXPECT_EQ(engine.BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 3), 0u);
    EXPECT_EQ(engine.BoardOptionElement(Bopt::PLL_FREQ_LIMIT, 13), 0u);
    EXPECT_EQ(engine.BoardOptionElement(Bopt::PLL_FREQ_LIMIT, -1), 0u);
    EXPECT_EQ(engine.BoardOptionElement(Bopt::HIGH_SPEED_GRAB, 1), 0u) << "no array";
    EXPECT_EQ(engine.BoardOptionElement(100000, 1), 0u);
}

TEST_F(RuleSupportTest, GainSelectionFindsAStepOrListsTheAmplitude)
{
    // Replaces the word from SetUp so that the gain errors are listed.
    SetOptions(DCF_OPT_SHOW_ALL_MESSAGES);
    SetArray(Bopt::ANA_VID_GAIN_AVAIL, {1000, 2000, 4000});
    SetArray(Bopt::ANA_VID_AMPL_LIMIT, {500, 1000});
    auto& amplitude = dynamic_cast<CvdlVideoAnalog&>(*engine.params[Gp::GVDL_AMPLITUDE]);
    struct Case {
        uint32_t amplitude;
        bool withHint;
        int result;
        uint32_t index, gain;
        const char* error;
    };
    // Gains are in thousandths and the amplified signal must lie within 500 to 1000 mV. 300 mV
    // times 1 is too low, but times 2 gives 600, so step 1 is taken; 700 mV fits at step 0. 100 mV
    // reaches only 400 even at times 4, and 1200 mV is too high at times 1, so both fail and leave
    // index and gain at 9.
    const Case cases[] = {
        {300, true, 0, 1, 2000, nullptr},
        {700, false, 0, 0, 1000, nullptr},
        // The least and the most amplitude that the gain rule takes: 125 mV
        // (x 4 = 500 mV) and 1000 mV (x 1).
        {100, true, 1, 9, 9, "Amplified video amplitude is lower than min supported of 125 mV."},
        {100, false, 1, 9, 9, "Amplified video amplitude is lower than min supported of 125 mV."},
        {1200, true, 1, 9, 9, "Amplified video amplitude is higher than max supported of 1000 mV."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amplitude << (c.withHint ? " with hint" : ""));
        while (!engine.data.errorList.Packets().empty()) engine.data.errorList.RemoveAt(0);
        Member(Mbr::VDL_AMPL) = c.amplitude;
        Member(Mbr::VDL_GAIN_IND) = 9;
        Member(Mbr::VDL_GAIN) = 9;
        CAutoCorrectHint hint;
        EXPECT_EQ(amplitude.SelectAnalogGain(c.withHint ? &hint : nullptr), c.result);
        EXPECT_EQ(Member(Mbr::VDL_GAIN_IND), c.index);
        EXPECT_EQ(Member(Mbr::VDL_GAIN), c.gain);
        const auto& packets = engine.data.errorList.Packets();
        if (!c.error) {
            EXPECT_TRUE(packets.empty()) << "a step that fits clears the gain's errors";
            continue;
        }
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].text, c.error);
        EXPECT_EQ(packets[0].member, Mbr::VDL_GAIN_IND);
        // The packet's flag tells whether a hint was passed; without one, both the packet and the
        // unused hint stay at 0.
        EXPECT_EQ(packets[0].flag, c.withHint ? 1 : 0);
        EXPECT_EQ(hint.packetFlag, c.withHint ? 1 : 0);
    }
}

TEST_F(RuleSupportTest, AStandardFormatSetsTheTimingsAndTheHeader)
{
    // Only sync and active are filled in, which is enough for the counts checked below.
    std_timing_clss& pal = engine.stdTimings[STD_TIMING_PAL];
    pal.standardMember = Mbr::VDT_STD_PAL;
    pal.videoStandardMember = Mbr::VDC_C_COLOR;
    pal.horizontal[0] = 4.7;
    pal.horizontal[3] = 52;
    pal.vertical[0] = 3;
    pal.vertical[3] = 287;
    pal.pixelClock = 14750000;
    Member(Mbr::PCK_FREQ) = 12000000;
    // Starts as non-interlaced, so that the change to interlaced can be seen.
    Member(Mbr::VDT_NINTRL) = 1;

    // An unknown name is refused before anything changes: the header keeps its default and no
    // output clock is computed.
    EXPECT_FALSE(engine.ApplyStandardFormat("Q_SECAM"));
    EXPECT_EQ(engine.data.cameraName, "no name");
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 0u);

    EXPECT_TRUE(engine.ApplyStandardFormat("Q_PAL"));
    EXPECT_EQ(Member(Mbr::VDT_STD_PAL), 1u);
    EXPECT_EQ(Member(Mbr::VDT_STD_170), 0u);
    EXPECT_EQ(Member(Mbr::VDC_C_COLOR), 1u);
    EXPECT_EQ(Member(Mbr::VDC_MONO), 0u);
    EXPECT_EQ(Member(Mbr::VDT_VSYNC), 3u);
    EXPECT_EQ(Member(Mbr::VDT_VACTIVE), 287u);
    EXPECT_EQ(Member(Mbr::VDT_INTERL), 1u);
    EXPECT_EQ(Member(Mbr::VDT_NINTRL), 0u);
    EXPECT_EQ(Member(Mbr::PCK_FREQ), 14750000u) << "the clock follows the timings in mode 4";
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 14750000u);
    const auto& horizontal = dynamic_cast<const CvdtVideoTimings&>(*engine.params[Gp::GVDT_HORIZONTAL]);
    // 4.7 x 14.75 is 69.325, so 69 pixels are kept and the sync time becomes 69 / 14.75, about
    // 4.678 us. The active time needs no rounding: 52 x 14.75 is exactly 767 pixels.
    EXPECT_EQ(Member(Mbr::VDT_HSYNC), 69u) << "4.7 us at 14.75 MHz, to the nearest pixel";
    EXPECT_DOUBLE_EQ(horizontal.syncTime, 69 / 14.75) << "the durations of whole pixels";
    EXPECT_DOUBLE_EQ(horizontal.activeTime, 52);
    EXPECT_EQ(engine.data.cameraName, "PAL compatible");
    EXPECT_EQ(engine.data.comments,
              "Korvane Quillon\r\nDigitizer configuration file\r\n\r\nPAL compatible DCF template.\r\n");

    // Without timings for the standard (none were computed) only the
    // standard member and the header change.
    Member(Mbr::PCK_FREQ) = 1;
    // The clock was set to 1 above, a value no timing gives, so finding it unchanged shows that no
    // timings were applied.
    engine.autoAdjustMode = AUTO_ADJUST_COUNTS;
    EXPECT_TRUE(engine.ApplyStandardFormat("Q_NTSC"));
    EXPECT_EQ(Member(Mbr::VDT_STD_NTSC), 1u);
    EXPECT_EQ(Member(Mbr::PCK_FREQ), 1u);
    EXPECT_EQ(engine.data.cameraName, "NTSC compatible");
}

// A standard format checks the default amplitude without a hint; when no
// gain step fits, the first step is taken and the error stays listed.
TEST_F(RuleSupportTest, AStandardFormatFallsBackToTheFirstGain)
{
    // The limits are set high so that neither gain step brings the default amplitude into range.
    SetArray(Bopt::ANA_VID_GAIN_AVAIL, {1000, 2000});
    SetArray(Bopt::ANA_VID_AMPL_LIMIT, {5000, 9000});
    // Starts on the second step, so that index 0 afterwards can only come from the fallback.
    Member(Mbr::VDL_GAIN_IND) = 1;
    EXPECT_TRUE(engine.ApplyStandardFormat("Q_CCIR"));
    EXPECT_EQ(Member(Mbr::VDL_GAIN_IND), 0u);
    EXPECT_EQ(Member(Mbr::VDL_GAIN), 1000u);
    ASSERT_EQ(engine.data.errorList.Packets().size(), 1u);
    EXPECT_EQ(engine.data.errorList.Packets()[0].member, Mbr::VDL_GAIN_IND);
}

}  // namespace
