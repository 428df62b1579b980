// The category pages' logic without their windows, on engines loaded from
// the engine tests' infofiles: the Overview's summary and product change,
// the exposure timer's texts, the timing fields' modes, the pixel clock
// slider and the video channel exchange.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dcfedit/core/pages/ExposurePageModel.h"
#include "dcfedit/core/pages/OverviewPageModel.h"
#include "dcfedit/core/pages/PageMemberChecks.h"
#include "dcfedit/core/pages/PixelClockPageModel.h"
#include "dcfedit/core/pages/VideoSignalPageModel.h"
#include "dcfedit/core/pages/VideoTimingPageModel.h"
#include "engine/AutoCorrectHint.h"
#include "engine/BoardOption.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "engine/NewGenParam.h"
#include "tests/engine/InfofileFixture.h"
#include "tests/engine/RecordingEngineUi.h"

namespace {

// An engine of the test board (products TB-100 and TB-200), two exposure
// timers, a recording UI and the default DCF option word.
class PageModelTest : public ::testing::Test {
protected:
    // The ASSERT ends SetUp when the infofiles do not load, and gtest then skips the test body but
    // still runs TearDown, so each test may rely on a loaded engine.
    void SetUp() override
    {
        engine.SetUi(&ui);
        engine.SetTimerCount(2);
        ASSERT_TRUE(quillon::test::LoadFixture(engine)) << engine.GetLoadError();
        // The option word is held twice, in the engine's data and in its error list. Both copies
        // get the same value so that they agree.
        engine.data.optionWord = 20;
        engine.data.errorList.optionWord = 20;
    }
    // Runs while the fixture's members still live: the engine is handed a null UI before either
    // object is destroyed.
    void TearDown() override { engine.SetUi(nullptr); }

    // Gives a reference into the engine, so a write changes the parameter the models read. The
    // index is cast without a check and must name an existing entry.
    CNewGenParam& Param(int index) { return *engine.params[static_cast<size_t>(index)]; }
    // Gives the stored word itself. An assignment through it bypasses the parameters' code, so
    // nothing is validated or recomputed.
    uint32_t& Member(int index) { return engine.data.members[static_cast<size_t>(index)].value; }
    // Selects a choice by its text reference, so the tests do not depend on the order of the
    // choices. A negative index means no such choice; the ASSERT then leaves only this helper, and
    // the calling test runs on with the failure recorded.
    void Choose(int param, uint32_t textReference)
    {
        const int choice = Param(param).FindChoiceIndex(textReference, 0);
        ASSERT_GE(choice, 0);
        Param(param).SelectChoice(choice);
    }

    RecordingEngineUi ui;
    CGenParamHandler engine;
};

// Overview ------------------------------------------------------------------

TEST(OverviewRevision, LeadingZerosAndTheLastPoint)
{
    // Zeros are dropped only at the front: "01.02.05" keeps the 0 of its "02". Without the
    // developer flag the last point and what follows it go too, giving "1.02". A text without a
    // point is not cut, and one of zeros alone becomes empty.
    struct Case {
        const char* revision;
        bool developer;
        const char* shown;
    } cases[] = {
        {"01.02.05", false, "1.02"}, {"01.02.05", true, "1.02.05"}, {"0012", false, "12"},
        {"4.5.6", false, "4.5"},     {"000", false, ""},           {"7", true, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverviewRevisionText(c.revision, c.developer), c.shown) << c.revision << " " << c.developer;
}

TEST_F(PageModelTest, OverviewSummaryOfADigitalCamera)
{
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Txt::DIGITAL_SIGNAL);
    Choose(Gp::GGRB_MODE, Txt::CONTINUOUS);
    Member(Mbr::VDT_HACTIVE) = 1024;
    Member(Mbr::VDT_VACTIVE) = 768;
    engine.data.cameraName = "cam-7";
    engine.data.date = "Mon Dec 21 10:00:00 2026";

    const OverviewTexts texts = ComputeOverviewTexts(engine, false);
    EXPECT_EQ(texts.cameraSignal, "digital");
    EXPECT_EQ(texts.videoSignal, "monochrome");
    // In continuous mode the trigger line shows the grab mode's own text; under a software
    // trigger, as in the next test, it shows the activation's.
    EXPECT_EQ(texts.triggerType, Param(Gp::GGRB_MODE).valueText);
    // The width comes from the parameter because the fixture decides it; only the two active sizes
    // were set above.
    EXPECT_EQ(texts.size, "1024*768   " + std::to_string(Param(Gp::GVDC_VID_WIDTH).value) + " bits");
    EXPECT_EQ(texts.pixelClock, Param(Gp::GPCK_FREQUENCY).valueText + " MHz");
    EXPECT_EQ(texts.cameraType, Param(Gp::GCT_CAMERA_TYPE).valueText);
    EXPECT_EQ(texts.verticalTiming, Param(Gp::GVDT_TYPE).valueText);
    // The same revision reads "4.5.6" in the next test, where the developer flag is true.
    EXPECT_EQ(texts.revision, "4.5");
    EXPECT_EQ(texts.cameraName, "cam-7");
    EXPECT_EQ(texts.creationDate, "Mon Dec 21 10:00:00 2026");
}

TEST_F(PageModelTest, OverviewSummaryOfAnAnalogCameraOnATrigger)
{
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Txt::ANALOG_SIGNAL);
    Choose(Gp::GVDC_VID_SIGNAL_STD, Txt::MONOCHROME);
    Choose(Gp::GGRB_MODE, Txt::SOFTWARE_TRIGGER);

    const OverviewTexts texts = ComputeOverviewTexts(engine, true);
    EXPECT_EQ(texts.cameraSignal, "analog");
    // The video signal line names the standard, as it does for digital video.
    EXPECT_EQ(texts.videoSignal, "monochrome");
    EXPECT_EQ(texts.triggerType, Param(Gp::GGRB_ACTIVATION).valueText);
    EXPECT_EQ(texts.revision, "4.5.6");
}

TEST_F(PageModelTest, OverviewOffersEveryProductOnlyWithoutABoard)
{
    // The flag set to true lists the products in the engine's order; false leaves just the one the
    // engine is using.
    EXPECT_EQ(OverviewProducts(engine, true), (std::vector<std::string>{"TB-100", "TB-200"}));
    EXPECT_EQ(OverviewProducts(engine, false), std::vector<std::string>{engine.GetProductName()});
}

TEST_F(PageModelTest, ProductChangeLoadsTheOtherOptionsAndRevalidates)
{
    // The call takes this string as the page's idea of the current product and updates it on
    // success, so it is compared with the engine's name afterwards.
    std::string current = engine.GetProductName();
    int computed = 0;
    ASSERT_EQ(engine.BoardOptionValue(Bopt::PCK_INTMAX_DIV_FACT), 8u);

    EXPECT_EQ(ChangeOverviewProduct(engine, 1, "TB-200", current, [&] { ++computed; }),
              ProductChange::Changed);
    EXPECT_EQ(current, "TB-200");
    EXPECT_EQ(current, engine.GetProductName());
    // TB-200 does not name the option: the common section's value holds.
    EXPECT_EQ(engine.BoardOptionValue(Bopt::PCK_INTMAX_DIV_FACT), 0x10u);
    // Whether the fixture validates without errors on TB-200 is left open. The test ties both
    // outcomes together: the callback runs once when the error list is empty, and not at all when
    // it has packets, in which case GEN_MATCH_HW must be 0.
    const bool errors = !engine.data.errorList.Packets().empty();
    EXPECT_EQ(computed, errors ? 0 : 1);
    if (errors) {
        EXPECT_EQ(Member(Mbr::GEN_MATCH_HW), 0u);
    }
}

TEST_F(PageModelTest, ChoosingTheCurrentProductLoadsNothing)
{
    std::string current = engine.GetProductName();
    // The value 3 is a marker. Loading the product's options would put 8 back, so finding 3
    // afterwards shows that no load took place.
    engine.boardOptions[Bopt::PCK_INTMAX_DIV_FACT].value = 3;
    EXPECT_EQ(ChangeOverviewProduct(engine, 0, current, current, [] { FAIL(); }), ProductChange::Same);
    EXPECT_EQ(engine.BoardOptionValue(Bopt::PCK_INTMAX_DIV_FACT), 3u);
}

TEST_F(PageModelTest, AProductThatCannotBeLoadedRestoresTheCurrentOne)
{
    // The added product takes index 2, behind TB-100 and TB-200. Its section cannot be loaded,
    // while index 7 of the loop lies past the end of the list; both must end in the same restored
    // state.
    engine.products.push_back({"TB-300", "[OPTION_TB300]"});
    std::string current = engine.GetProductName();
    Member(Mbr::GEN_MATCH_HW) = 1;
    for (size_t index : {size_t{2}, size_t{7}}) {
        // Marked again in each round, so that the 8 expected below can only come from loading
        // TB-100's options anew.
        engine.boardOptions[Bopt::PCK_INTMAX_DIV_FACT].value = 3;
        EXPECT_EQ(ChangeOverviewProduct(engine, index, "TB-300", current, [] { FAIL(); }),
                  ProductChange::Restored);
        EXPECT_EQ(current, "TB-100");
        EXPECT_EQ(engine.GetProductName(), current);
        EXPECT_EQ(engine.BoardOptionValue(Bopt::PCK_INTMAX_DIV_FACT), 8u);
        // Restoring the product does not bring back the 1 set before the loop: a failed change
        // leaves the match word at 0.
        EXPECT_EQ(Member(Mbr::GEN_MATCH_HW), 0u);
    }
}

TEST(OverviewWithoutDcf, SizeAndColourTexts)
{
    // The last two arguments are printed as bands times bits, here 1*8.
    EXPECT_EQ(FormatSizeText(640, 480, 1, 8), "640*480    1*8 bits");
    // Only one and three bands have a text; other counts give an empty string, not an error.
    EXPECT_EQ(BandsColorText(3), "color");
    EXPECT_EQ(BandsColorText(1), "monochrome");
    EXPECT_EQ(BandsColorText(2), "");
    EXPECT_EQ(BandsColorText(0), "");
}

// Exposure Signal ----------------------------------------------------------------

TEST(ExposureSeconds, TwoSignificantDigits)
{
    // Zero has a text of its own, "0.0", whereas the whole number 2 is shown without a point.
    // Small values turn to an exponent: 6.24e-5 is rounded to "6.2e-05".
    EXPECT_EQ(ExposureSecondsText(0), "0.0");
    EXPECT_EQ(ExposureSecondsText(0.5), "0.5");
    EXPECT_EQ(ExposureSecondsText(0.0123), "0.012");
    EXPECT_EQ(ExposureSecondsText(6.24e-5), "6.2e-05");
    EXPECT_EQ(ExposureSecondsText(2), "2");
}

TEST_F(PageModelTest, ExposureTimerTwoReadsItsOwnMembers)
{
    // Timer 2 is reached by adding one offset to the parameter indexes and another to the member
    // indexes. Both must be above 0, or timer 2 would share timer 1's entries and the test would
    // prove nothing.
    const int params = engine.GetTimerOffset(2, TIMER_OFFSET_PARAMS);
    const int members = engine.GetTimerOffset(2, TIMER_OFFSET_MEMBERS);
    ASSERT_GT(params, 0);
    ASSERT_GT(members, 0);
    const ExposureTimer timer1{engine, 0, 0};
    const ExposureTimer timer2{engine, params, members};
    auto set = [&](int member, uint32_t value) { Member(member + members) = value; };
    // Mode and polarity words are cleared for both timers, so that values loaded with the fixture
    // cannot make either one generate.
    for (int member : {Mbr::EXP_MD_PERD, Mbr::EXP_MD_W_TRG, Mbr::EXP_OUT_POS, Mbr::EXP_OUT_NEG}) {
        Member(member) = 0;
        set(member, 0);
    }
    EXPECT_FALSE(timer2.Generating());

    set(Mbr::EXP_MD_W_TRG, 1);
    set(Mbr::EXP_OUT_POS, 1);
    set(Mbr::EXP_OUT_T1, 10);
    set(Mbr::EXP_OUT_T0, 0);
    EXPECT_TRUE(timer2.Generating());
    // Timer 1's words are still 0, so this fails if the offsets are ignored.
    EXPECT_FALSE(timer1.Generating());
    EXPECT_EQ(timer2.PreviewText(), "mode:trigger;pol:pos;high:10;low:0");

    set(Mbr::EXP_MD_PERD, 1);
    set(Mbr::EXP_OUT_NEG, 1);
    // The trigger and positive words are still 1 here. With both of a pair set, periodic wins over
    // trigger and negative over positive.
    EXPECT_EQ(timer2.PreviewText(), "mode:periodic;pol:neg;high:10;low:0");
}

TEST_F(PageModelTest, ExposureLabelsFollowTheGenerationMode)
{
    const ExposureTimer timer{engine, 0, 0};
    // The value is written directly, without selecting a choice, since the labels depend on
    // nothing but this number. Mode 3 and mode 2 each have their own pair of label ids.
    Param(Gp::GEXP_GEN_MODE).value = 3;
    EXPECT_EQ(timer.InactiveLabelId(), 2867u);  // "Delay"
    EXPECT_EQ(timer.ActiveLabelId(), 2873u);    // "Pulse Width"
    Param(Gp::GEXP_GEN_MODE).value = 2;
    EXPECT_EQ(timer.InactiveLabelId(), 2866u);
    EXPECT_EQ(timer.ActiveLabelId(), 2872u);
}

// Video Timing ----------------------------------------------------------------

TEST(TimingLockMode, RemembersTheFieldAndFollowsTheBoxes)
{
    CTimingLockMode lock;
    // A field of -1 asks for the remembered mode, which is 0x24 before any field has been shown.
    // The first flag tells whether to remember the field, the other two are the lock boxes.
    EXPECT_EQ(lock.Word(-1, true, false, false), 0x24);
    EXPECT_EQ(lock.Word(0x2000027, true, true, false), 0x2000027 | 0x8000000);
    // The lock bit 0x8000000 is part of the returned word but not of the remembered one, so an
    // earlier box state cannot come back with the field.
    EXPECT_EQ(lock.Remembered(), 0x2000027);
    // A field shown without remembering leaves the remembered one.
    EXPECT_EQ(lock.Word(0x2D, false, false, true), 0x2D | 0x10000000);
    EXPECT_EQ(lock.Word(-1, true, false, false), 0x2000027);
    // Lock bits in a given mode are replaced by the boxes'.
    EXPECT_EQ(lock.Word(0x2A | 0x8000000, false, false, false), 0x2A);
}

TEST(TimingFields, ModesAndTheAutoAdjustQuantityOfALeftField)
{
    // The quantity to adjust depends on the mode: 0x24 and 0x27 give 3, the same modes with
    // 0x2000000 added give 2, and the other modes listed give 0. A control that is no timing field
    // has mode 0.
    struct Case {
        int32_t control;
        int32_t mode;
        int32_t autoAdjust;
    } cases[] = {
        {6084, 0x27, 3},      {6082, 0x2000027, 2}, {6077, 0x24, 3}, {6076, 0x2000024, 2},
        {6054, 0x2A, 0},      {6066, 0x2D, 0},      {6015, 0x2F, 0}, {6013, 0x29, 0},
        {6011, 0, 0},         {6166, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimingFieldMode(c.control), c.mode) << c.control;
        EXPECT_EQ(AutoAdjustAfterLeaving(c.mode), c.autoAdjust) << c.control;
    }
}

TEST_F(PageModelTest, TimingUpDownFollowsTheFocusWithItsMinimum)
{
    // The field with the focus is 6082, but the spin's buddy is 6084: a twin field shares the
    // up-down of its partner. A field without an up-down gives null, as 6013 does below.
    const TimingSpinField* twin = FindTimingSpinField(6082);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->spin, 6112);
    EXPECT_EQ(twin->buddy, 6084);
    const TimingSpinField* lines = FindTimingSpinField(6061);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->spin, 6109);
    EXPECT_EQ(FindTimingSpinField(6013), nullptr);

    // The minimum is the low 16 bits of the option: 0x12345 gives 0x2345.
    engine.boardOptions[twin->minimumOption].value = 0x12345;
    EXPECT_EQ(TimingSpinMinimum(engine, twin->minimumOption), 0x2345);
}

// Pixel Clock ------------------------------------------------------------------

TEST(PixelClockTexts, FrequencyUnits)
{
    // The unit follows the size: 500 stays in Hz, 1500 becomes 1.5 KHz and 20000000 becomes 20
    // MHz. A negative value stays in Hz.
    EXPECT_EQ(PixelClockFrequencyText(20000000), "20 MHz");
    EXPECT_EQ(PixelClockFrequencyText(100000000), "100 MHz");
    EXPECT_EQ(PixelClockFrequencyText(500), "500 Hz");
    EXPECT_EQ(PixelClockFrequencyText(1500), "1.5 KHz");
    EXPECT_EQ(PixelClockFrequencyText(-5), "-5 Hz");
    // The text is rounded, so reading "14.32" back would give 14320000 and not the original
    // 14318180.
    EXPECT_EQ(HertzToMegahertzText(14318180), "14.32");
    EXPECT_EQ(MegahertzTextToHertz("14.31818"), 14318180);
    // Text that is no number counts as 0, and a value too large for 32 bits is held at the
    // maximum: 1e9 MHz would be 1e15 Hz.
    EXPECT_EQ(MegahertzTextToHertz("fast"), 0);
    EXPECT_EQ(MegahertzTextToHertz("1e9"), 2147483647);
}

TEST_F(PageModelTest, PixelClockSliderLimits)
{
    brd_opt_clss& option = engine.boardOptions[Bopt::PCLK_FREQ_LIMIT];
    // The type is set before the helper below runs, because the helper writes through
    // option.array.
    option.SetType(0x40000000);
    auto limits = [&](std::array<uint32_t, 4> values) {
        for (int i = 0; i < 4; ++i) option.array->values[i] = values[static_cast<size_t>(i)];
        option.array->count = 4;
        return PixelClockSliderLimits(engine);
    };
    // The minimum is the first value and the maximum the fourth. The span of 80000000 gives a line
    // step of 9765 after integer division and a page step of 2500000.
    PixelClockSliderRange range = limits({20000000, 40000000, 40000000, 100000000});
    EXPECT_TRUE(range.known);
    EXPECT_EQ(range.minimum, 20000000);
    EXPECT_EQ(range.maximum, 100000000);
    EXPECT_EQ(range.lineStep, 80000000 / 8192);
    EXPECT_EQ(range.pageStep, 80000000 / 32);
    // Without high-speed grabbing the maximum is the plain one.
    range = limits({5000000, 40000000, 0, 0});
    EXPECT_EQ(range.maximum, 40000000);
    // A span of 20 divided by 8192 or by 32 is 0, which would leave the slider stuck; both steps
    // are raised to 1.
    range = limits({1000, 1020, 0, 0});
    EXPECT_EQ(range.lineStep, 1);
    EXPECT_EQ(range.pageStep, 1);
    // With no array the range is reported as unknown. The helper must not be called after this, as
    // it would write through a null pointer.
    option.array.reset();
    EXPECT_FALSE(PixelClockSliderLimits(engine).known);
}

// Member checks ----------------------------------------------------------------

// A parameter whose member checks fail for one member and are written down.
class ScriptedParam : public CNewGenParam {
public:
    // Keeps a reference to the caller's list, which must outlive the parameter. A failing member
    // of -1 stands for no failure.
    ScriptedParam(CGenParamHandler* engine, std::vector<int>& asked, int failing)
        : CNewGenParam(engine, GEN_PARAM_INDEX_PLACEHOLDER, "GSCRIPTED", 0u), m_asked(asked), m_failing(failing)
    {
    }
    // Records the member before answering, so the failing one is the last in the list. Nonzero
    // means the check failed.
    int ValidMember(int member, CAutoCorrectHint*) override
    {
        m_asked.push_back(member);
        return member == m_failing ? 1 : 0;
    }

private:
    std::vector<int>& m_asked;
    int m_failing;
};

TEST_F(PageModelTest, MemberChecksStopAtTheFirstFailure)
{
    struct Case {
        const std::vector<PageMemberCheck>& rows;
        int failing;
        std::vector<int> asked;
    } cases[] = {
        {PixelClockChecks(), -1, {Mbr::PCK_FREQ, Mbr::PCK_OFREQDV}},
        {PixelClockChecks(), Mbr::PCK_FREQ, {Mbr::PCK_FREQ}},
        {DigitalSynchroChecks(), Mbr::SYC_H_IN, {Mbr::SYC_H_IN}},
        {DigitalSynchroChecks(), Mbr::SYC_H_I422, {Mbr::SYC_H_IN, Mbr::SYC_H_OUT, Mbr::SYC_H_ITTL, Mbr::SYC_H_I422}},
        {VideoTimingChecks(), Mbr::VDT_VSYNC,
         {Mbr::VDT_HSYNC, Mbr::VDT_HBPORCH, Mbr::VDT_HACTIVE, Mbr::VDT_HFPORCH, Mbr::VDT_HTOTAL, Mbr::VDT_VSYNC}},
    };
    for (const Case& c : cases) {
        std::vector<int> asked;
        ScriptedParam param(&engine, asked, c.failing);
        CAutoCorrectHint hint;
        // The same parameter answers for whatever identifier is looked up, so the list shows the
        // rows' order alone.
        const bool passed = RunPageMemberChecks([&](const char*) { return &param; }, c.rows, hint);
        EXPECT_EQ(passed, c.failing < 0);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_EQ(DigitalSynchroChecks().size(), 32u);
    EXPECT_EQ(VideoTimingChecks().back().member, Mbr::VDT_NOVERT);

    // A parameter the page does not find is skipped.
    std::vector<int> asked;
    ScriptedParam param(&engine, asked, -1);
    CAutoCorrectHint hint;
    // Only the output frequency's parameter is found. The PCK_FREQ row is passed over without
    // failing the run, leaving PCK_OFREQDV as the one member asked.
    const auto find = [&](const char* id) -> CNewGenParam* { return std::string(id) == "GPCK_OUT_FREQ" ? &param : nullptr; };
    EXPECT_TRUE(RunPageMemberChecks(find, PixelClockChecks(), hint));
    EXPECT_EQ(asked, std::vector<int>{Mbr::PCK_OFREQDV});
}

// Video Signal --------------------------------------------------------------------

TEST(VideoChannels, ExchangeAndChangeTracking)
{
    CVideoChannelStates channels;
    std::array<ChannelBox, 4> boxes{};
    // A state of -1 disables its box; 0 to 2 are check states.
    channels.SetStates({1, -1, 5, 2});
    channels.Load(boxes);
    EXPECT_TRUE(boxes[0].enabled);
    EXPECT_EQ(boxes[0].check, 1);
    EXPECT_FALSE(boxes[1].enabled);
    // 5 is outside 0..2: the box is enabled and unchecked.
    EXPECT_TRUE(boxes[2].enabled);
    EXPECT_EQ(boxes[2].check, 0);
    EXPECT_EQ(boxes[3].check, 2);
    // Load also corrects the stored state, from 5 to 0, and counts that as a change, hence changed
    // channel 2.
    EXPECT_EQ(channels.States(), (std::array<int32_t, 4>{1, -1, 0, 2}));
    EXPECT_EQ(channels.ChangedChannel(), 2);

    std::string text;
    boxes[0].check = 0;
    channels.Save(boxes);
    ASSERT_TRUE(channels.ValidText(text));
    // The text is the four states followed by the changed channel: box 0 went from 1 to 0, so the
    // last number is 0.
    EXPECT_EQ(text, "0 -1 0 2 0");
    // A click that changes nothing sends the last changed channel again.
    channels.Save(boxes);
    ASSERT_TRUE(channels.ValidText(text));
    EXPECT_EQ(text, "0 -1 0 2 0");
    // Two boxes change in one save. The text has room for one changed channel and names the
    // higher, 3, although box 2 changed as well.
    boxes[3].check = 1;
    boxes[2].check = 1;
    channels.Save(boxes);
    ASSERT_TRUE(channels.ValidText(text));
    EXPECT_EQ(text, "0 -1 1 1 3");

    // A disabled channel does not by itself prevent the text, since channel 1 was at -1 in the
    // saves above. Disabling box 0, enabled until now, does.
    boxes[0].enabled = false;
    channels.Save(boxes);
    EXPECT_FALSE(channels.ValidText(text));
}

}  // namespace
