// The video timing groups as the Video Timing page edits them: counts and
// durations following each other by the auto-adjust mode, field edits with
// the two locks and what a failed edit takes back, active counts that move
// the pixel clock, line and frame frequencies that persist, the standard
// timings matched and loaded, and the fields shown.

#include "engine/CvdtVideoTimings.h"
#include "tests/engine/FakeParamControls.h"
#include "tests/engine/RuleFixture.h"

#include <cmath>

namespace {

constexpr int kH = Gp::GVDT_HORIZONTAL;
constexpr int kV = Gp::GVDT_VERTICAL;
constexpr uint32_t kDuration = CvdtVideoTimings::EDIT_DURATION;
constexpr uint32_t kLockHorizontal = CvdtVideoTimings::EDIT_LOCK_ACTIVE_TOTAL;
constexpr uint32_t kLockVertical = CvdtVideoTimings::EDIT_LOCK_ACTIVE;
constexpr const char* kOutOfBounds =
    "The frequency entered is invalid because it forces either the front porch or back porch out-of-bounds.  "
    "Reverting back to orginal value.";

class VideoTimingEdits : public RuleFixture {
public:
    void SetUp() override
    {
        RuleFixture::SetUp();
        Settle();
    }

    CvdtVideoTimings& Group(int index) { return As<CvdtVideoTimings>(index); }
    // The durations follow the default counts, then both groups update.
    void Settle()
    {
        Group(kH).Update(1, false);
        Group(kH).Update(0, false);
        Group(kV).Update(0, false);
    }
    // An edit of a field of a group: mode is the field's member and flags.
    bool Edit(int group, uint32_t mode, const char* text, CAutoCorrectHint* hint = nullptr)
    {
        Group(group).SetMode(static_cast<int>(mode));
        std::string edited = text;
        return Group(group).ValidEditor(edited, false, hint);
    }
    // A field of a group shown in an edit control.
    void Show(int group, uint32_t mode, FakeEdit* edit)
    {
        Group(group).SetMode(static_cast<int>(mode));
        Group(group).Show(edit);
    }
};

const std::vector<uint32_t> kDefaultHorizontal = {64, 80, 640, 16, 800};
const std::vector<uint32_t> kDefaultVertical = {3, 16, 480, 26, 525};

// A pixel clock twice as fast: the counts are kept (mode 2) or follow the
// durations (modes 3 and 4).
TEST_F(VideoTimingEdits, ThePixelClockMovesCountsOrDurationsByTheMode)
{
    struct Case {
        int mode;
        std::vector<uint32_t> counts;
        double syncTime;
    };
    const Case cases[] = {
        {AUTO_ADJUST_COUNTS, kDefaultHorizontal, 64 / 25.2},
        {AUTO_ADJUST_DURATIONS, {128, 160, 1280, 32, 1600}, 64 / 12.6},
        {AUTO_ADJUST_FOLLOW_CLOCK, {128, 160, 1280, 32, 1600}, 64 / 12.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Reset();
        Settle();
        engine().autoAdjustMode = c.mode;
        Member(Mbr::PCK_FREQ) = 25200000;
        Group(kH).Update(0, false);
        EXPECT_EQ(Horizontal(), c.counts);
        EXPECT_NEAR(Group(kH).syncTime, c.syncTime, 1e-9);
        EXPECT_NEAR(Member(Mbr::VDT_HSYNC_FREQ), c.mode == AUTO_ADJUST_COUNTS ? 31500 : 15750, 1);
        Group(kV).Update(0, false);
        EXPECT_NEAR(Member(Mbr::VDT_VSYNC_FREQ), c.mode == AUTO_ADJUST_COUNTS ? 60 : 30, 1);
    }
}

struct LockCase {
    const char* name;
    int group;
    uint32_t mode;
    const char* text;
    std::vector<uint32_t> counts;  // of the group after the edit
};

// Sync and porch edits in each auto-adjust mode, with and without the
// locks: a lock moves the porch on the other side so that the active part
// and the total stay; no mode undoes the edit at the next update.
TEST_F(VideoTimingEdits, PorchEditsUnderEachModeWithBothLocks)
{
    const LockCase cases[] = {
        {"back porch, locked", kH, Mbr::VDT_HBPORCH | kLockHorizontal, "90", {64, 90, 640, 6, 800}},
        {"sync, locked", kH, Mbr::VDT_HSYNC | kLockHorizontal, "60", {60, 80, 640, 20, 800}},
        {"front porch, locked", kH, Mbr::VDT_HFPORCH | kLockHorizontal, "20", {64, 76, 640, 20, 800}},
        {"back porch, free", kH, Mbr::VDT_HBPORCH, "90", {64, 90, 640, 16, 810}},
        {"sync in microseconds, free", kH, Mbr::VDT_HSYNC | kDuration, "7.0", {88, 80, 640, 16, 824}},
        {"vertical sync, locked", kV, Mbr::VDT_VSYNC | kLockVertical, "5", {5, 16, 480, 24, 525}},
        {"vertical front porch, locked", kV, Mbr::VDT_VFPORCH | kLockVertical, "30", {3, 12, 480, 30, 525}},
        {"vertical back porch, free", kV, Mbr::VDT_VBPORCH, "0x12", {3, 18, 480, 26, 527}},
    };
    for (int mode : {AUTO_ADJUST_COUNTS, AUTO_ADJUST_DURATIONS, AUTO_ADJUST_FOLLOW_CLOCK}) {
        for (const LockCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
            Reset();
            Settle();
            engine().autoAdjustMode = mode;
            EXPECT_TRUE(Edit(c.group, c.mode, c.text));
            EXPECT_EQ(c.group == kH ? Horizontal() : Vertical(), c.counts);
            Group(c.group).Update(0, false);
            EXPECT_EQ(c.group == kH ? Horizontal() : Vertical(), c.counts) << "the next update keeps the edit";
            EXPECT_TRUE(engine().data.errorList.Packets().empty());
        }
    }
}

// A failed edit under a lock takes the move of the other porch back; when
// the moved porch is what fails, the edited count goes back too and no
// error of it stays listed.
TEST_F(VideoTimingEdits, AFailedLockedEditTakesItsMovesBack)
{
    SetOption(Bopt::VDT_HBP_CNT_MIN, 100);
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HBPORCH | kLockHorizontal, "90"));
    EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{64, 90, 640, 16, 800})) << "the front porch is back";
    EXPECT_EQ(PacketTexts(),
              std::vector<std::string>{"Timing value (in pixel count) is lower than the minimum supported of 0x64."});
    EXPECT_FALSE(Group(kH).lastResult);

    Reset();
    Settle();
    SetOption(Bopt::VDT_HFP_CNT_MIN, 10);
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HBPORCH | kLockHorizontal, "90"));
    EXPECT_EQ(Horizontal(), kDefaultHorizontal) << "both porches as before";
    EXPECT_DOUBLE_EQ(Group(kH).backPorchTime, 80 / 12.6);
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Timing value (in pixel count) is lower than the minimum supported of 0xa.\n"});

    Reset();
    Settle();
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HSYNC | kDuration | kLockHorizontal, "7.0")) << "the front porch would be -8";
    EXPECT_EQ(Horizontal(), kDefaultHorizontal);

    Reset();
    Settle();
    SetOption(Bopt::VDT_VFP_CNT_MIN, 25);
    EXPECT_FALSE(Edit(kV, Mbr::VDT_VSYNC | kLockVertical, "5"));
    EXPECT_EQ(Vertical(), kDefaultVertical);
}

TEST_F(VideoTimingEdits, ActiveCountsKeepTheirDurationOrMoveTheClock)
{
    // Modes 2 and 3: the duration follows the count.
    for (int mode : {AUTO_ADJUST_COUNTS, AUTO_ADJUST_DURATIONS}) {
        SCOPED_TRACE(mode);
        Reset();
        Settle();
        engine().autoAdjustMode = mode;
        EXPECT_TRUE(Edit(kH, Mbr::VDT_HACTIVE, "720"));
        EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{64, 80, 720, 16, 880}));
        EXPECT_DOUBLE_EQ(Group(kH).activeTime, 720 / 12.6);
        Group(kH).Update(0, false);
        EXPECT_EQ(Member(Mbr::VDT_HACTIVE), 720u) << "the next update keeps it";
        EXPECT_EQ(Member(Mbr::PCK_FREQ), 12600000u);
    }

    // Mode 4: the durations stay and the pixel clock follows; above the
    // maximum of PCLK_FREQ_LIMIT (its second value) grabbing alternates.
    Reset();
    Settle();
    SetArray(Bopt::PCLK_FREQ_LIMIT, {1000000, 14000000, 10000000, 60000000});
    SetOption(Bopt::HIGH_SPEED_GRAB, 1);
    EXPECT_TRUE(Edit(kH, Mbr::VDT_HACTIVE, "720"));
    EXPECT_NEAR(Member(Mbr::PCK_FREQ), 14175000, 1);
    EXPECT_EQ(Member(Mbr::VDC_ALT_GRAB), 1u);
    EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{72, 90, 720, 18, 900}));
    EXPECT_NEAR(Group(kH).activeTime, 640 / 12.6, 0.001);

    // No count of 0; a duration of 0 neither.
    Reset();
    Settle();
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HACTIVE, "0"));
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HACTIVE | kDuration, "0.0"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Internal error: Invalid parameter value.",
                                                    "Internal error: Invalid parameter value."}));
    EXPECT_EQ(Horizontal(), kDefaultHorizontal);

    // A duration in mode 3 sets the count.
    engine().autoAdjustMode = AUTO_ADJUST_DURATIONS;
    EXPECT_TRUE(Edit(kH, Mbr::VDT_HACTIVE | kDuration, "40"));
    EXPECT_EQ(Member(Mbr::VDT_HACTIVE), 504u);
}

// A line frequency in kHz: the porches share the change and their counts
// follow, so the frequency stays after the next update, whatever the mode
// was (the mode becomes "keep the counts").
TEST_F(VideoTimingEdits, ALineFrequencyEditPersists)
{
    engine().autoAdjustMode = AUTO_ADJUST_DURATIONS;
    EXPECT_TRUE(Edit(kH, Mbr::VDT_HSYNC_FREQ, "15.365"));
    EXPECT_EQ(engine().autoAdjustMode, AUTO_ADJUST_COUNTS);
    EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{64, 90, 640, 26, 820}));
    EXPECT_EQ(Member(Mbr::VDT_HSYNC_FREQ), 15365u);
    Group(kH).Update(0, false);
    EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{64, 90, 640, 26, 820})) << "the next update keeps it";

    struct Refused {
        const char* text;
        const char* box;
    };
    const Refused refused[] = {
        {"100", kOutOfBounds},  // a shorter line than sync and active
        {"0", kOutOfBounds},
        {"-15", kOutOfBounds},
        {"15 kHz", "Internal error: Invalid parameter value."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        ui.boxes.clear();
        EXPECT_FALSE(Edit(kH, Mbr::VDT_HSYNC_FREQ, r.text));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{r.box});
        EXPECT_EQ(Horizontal(), (std::vector<uint32_t>{64, 90, 640, 26, 820})) << "nothing changes";
    }
    // Porches the board refuses.
    SetOption(Bopt::VDT_HBP_CNT_MIN, 95);
    EXPECT_FALSE(Edit(kH, Mbr::VDT_HSYNC_FREQ, "15.25"));
    EXPECT_EQ(Member(Mbr::VDT_HBPORCH), 90u);
}

// A frame frequency in Hz: 25 Hz at 63.49 us a line needs 630 lines, 105
// more: 52 to the front porch, 53 to the back porch; the total follows.
TEST_F(VideoTimingEdits, AFrameFrequencyEditMovesBothPorches)
{
    Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL);
    EXPECT_TRUE(Edit(kV, Mbr::VDT_VSYNC_FREQ, "25"));
    EXPECT_EQ(Vertical(), (std::vector<uint32_t>{3, 69, 480, 78, 630}));
    EXPECT_NEAR(Member(Mbr::VDT_VSYNC_FREQ), 25, 1);
    Group(kV).Update(0, false);
    EXPECT_EQ(Vertical(), (std::vector<uint32_t>{3, 69, 480, 78, 630})) << "the next update keeps it";

    // 31 Hz: 508 lines, 122 fewer, 61 from each porch.
    EXPECT_TRUE(Edit(kV, Mbr::VDT_VSYNC_FREQ, "31"));
    EXPECT_EQ(Vertical(), (std::vector<uint32_t>{3, 8, 480, 17, 508}));

    const char* refused[] = {"60", "0", "31Hz"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        ui.boxes.clear();
        EXPECT_FALSE(Edit(kV, Mbr::VDT_VSYNC_FREQ, text));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(text) == "31Hz"
                                                           ? "Internal error: Invalid parameter value."
                                                           : kOutOfBounds});
        EXPECT_EQ(Vertical(), (std::vector<uint32_t>{3, 8, 480, 17, 508}));
    }
}

TEST_F(VideoTimingEdits, VerticalCountsAreReadWholeAndNotZero)
{
    EXPECT_TRUE(Edit(kV, Mbr::VDT_VACTIVE, "0x1E2"));
    EXPECT_EQ(Member(Mbr::VDT_VACTIVE), 482u);
    EXPECT_EQ(Member(Mbr::VDT_VTOTAL), 527u);
    for (const char* text : {"0", "482 lines", "-4"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Edit(kV, Mbr::VDT_VACTIVE, text));
        EXPECT_EQ(Member(Mbr::VDT_VACTIVE), 482u);
    }
}

// An interlaced timing whose durations are within 0.05 us of a standard's
// and whose counts and video standard are the same shows that standard.
TEST_F(VideoTimingEdits, TheTimingShowsTheStandardItMatches)
{
    MakeStandardTimings();
    CNewGenParam& standard = Param(Gp::GVDT_STANDARD);
    auto shown = [&] {
        Param(Gp::GVDT_TYPE).Update(0, false);
        standard.Update(0, false);
        return standard.valueText;
    };
    EXPECT_EQ(shown(), "non-standard") << "monochrome is not NTSC";
    Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR);
    EXPECT_EQ(shown(), "NTSC compatible");
    Group(kH).syncTime += 0.04;
    EXPECT_EQ(shown(), "NTSC compatible") << "within 0.05 us";
    Group(kH).syncTime += 0.02;
    EXPECT_EQ(shown(), "non-standard");
    Group(kH).syncTime -= 0.06;
    Member(Mbr::VDT_VFPORCH) = 27;
    EXPECT_EQ(shown(), "non-standard") << "one line more";
    Member(Mbr::VDT_VFPORCH) = 26;
    Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL);
    EXPECT_EQ(shown(), "non-standard") << "only interlaced timings are standard";

    // RS-330 has no standard timing: chosen, it stays whatever the timing.
    Choose(Gp::GVDT_TYPE, Mbr::VDT_INTERL);
    Choose(Gp::GVDT_STANDARD, Mbr::VDT_STD_330);
    EXPECT_EQ(shown(), "RS-330 compatible");
}

// Choosing a standard loads its timing: video standard, durations, counts,
// interlaced, and the pixel clock while it follows the timings; the counts
// are those of the durations at the clock in force, whatever the mode.
TEST_F(VideoTimingEdits, ChoosingAStandardLoadsItsTiming)
{
    struct Case {
        int mode;
        uint32_t clock;
        std::vector<uint32_t> horizontal;
    };
    const Case cases[] = {
        {AUTO_ADJUST_FOLLOW_CLOCK, 14800000, {70, 84, 770, 24, 948}},
        {AUTO_ADJUST_COUNTS, 12600000, {59, 72, 655, 20, 806}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Reset();
        Settle();
        MakeStandardTimings();
        engine().autoAdjustMode = c.mode;
        Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL);
        std::string text = "PAL compatible";
        CAutoCorrectHint hint;
        EXPECT_TRUE(Param(Gp::GVDT_STANDARD).ValidEditor(text, false, &hint));
        EXPECT_EQ(Member(Mbr::PCK_FREQ), c.clock);
        EXPECT_EQ(Horizontal(), c.horizontal);
        EXPECT_EQ(Vertical(), (std::vector<uint32_t>{3, 20, 575, 2, 600}));
        EXPECT_EQ(Member(Mbr::VDC_C_COLOR), 1u);
        EXPECT_EQ(Member(Mbr::VDC_MONO), 0u);
        EXPECT_EQ(Member(Mbr::VDT_INTERL), 1u);
        EXPECT_EQ(Member(Mbr::VDT_NINTRL), 0u);
        Param(Gp::GVDT_TYPE).Update(0, false);
        EXPECT_EQ(Member(Mbr::VDT_STD_PAL), 1u) << "the loaded timing matches its standard";
    }
}

TEST_F(VideoTimingEdits, TheTypeAndStandardOfferWhatTheCameraAndBoardTake)
{
    MakeStandardTimings();
    SetArray(Bopt::C_COL_VID_AVAIL, {0, 1});  // composite colour in digital video only
    EXPECT_EQ(Offered(Param(Gp::GVDT_STANDARD)),
              (std::vector<std::string>{"non-standard", "RS-170A compatible", "RS-330 compatible", "CCIR compatible"}));
    EXPECT_EQ(Offered(Param(Gp::GVDT_TYPE)), (std::vector<std::string>{"interlaced", "non-interlaced"}))
        << "a frame-scan camera";
    Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS);
    EXPECT_EQ(Offered(Param(Gp::GVDT_TYPE)), std::vector<std::string>{"no vertical"}) << "a line-scan camera";
}

TEST_F(VideoTimingEdits, NoVerticalTimingIsOneProgressiveField)
{
    std::string text = "no vertical";
    CAutoCorrectHint hint;
    EXPECT_FALSE(Param(Gp::GVDT_TYPE).ValidEditor(text, false, &hint)) << "a frame-scan camera";
    Reset();
    Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS);
    text = "no vertical";
    CAutoCorrectHint second;
    EXPECT_TRUE(Param(Gp::GVDT_TYPE).ValidEditor(text, false, &second));
    EXPECT_EQ(Member(Mbr::VDT_NOVERT), 1u);
    EXPECT_EQ(Member(Mbr::VDT_NINTRL), 1u);
    Group(kV).Update(0, false);
    EXPECT_EQ(Vertical(), (std::vector<uint32_t>{0, 0, 480, 0, 480}));
    EXPECT_FALSE(Group(kV).verticalTimingsPresent);
}

TEST_F(VideoTimingEdits, EachFieldShowsItsText)
{
    struct Case {
        int group;
        uint32_t mode;
        const char* text;
    };
    const Case cases[] = {
        {kH, Mbr::VDT_HACTIVE, "640"},
        {kH, Mbr::VDT_HSYNC | kDuration, "  5.08"},
        {kH, Mbr::VDT_HTOTAL | kDuration, " 63.49"},
        {kH, Mbr::VDT_HSYNC_FREQ, "15.750"},
        {kV, Mbr::VDT_VTOTAL, "525"},
        {kV, Mbr::VDT_VSYNC_FREQ, "30.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeEdit edit;
        Show(c.group, c.mode, &edit);
        EXPECT_EQ(edit.text, c.text);
        Group(c.group).Show(&edit);
        EXPECT_EQ(edit.calls.size(), 1u) << "written once";
    }

    // Without vertical timing the frame frequency is "n/a" and the
    // vertical sync and porches are disabled.
    Member(Mbr::VDT_NOVERT) = 1;
    Group(kV).Update(0, false);
    FakeEdit frame;
    Show(kV, Mbr::VDT_VSYNC_FREQ, &frame);
    EXPECT_EQ(frame.text, "n/a");
    FakeEdit sync;
    Show(kV, Mbr::VDT_VSYNC, &sync);
    EXPECT_EQ(sync.calls, (std::vector<std::string>{"text 0", "disable"}));

    // A line of no length has no frequency.
    Reset();
    Member(Mbr::PCK_FREQ) = 0;
    Group(kH).Update(0, false);
    FakeEdit line;
    Show(kH, Mbr::VDT_HSYNC_FREQ, &line);
    EXPECT_EQ(line.text, "ERR");
}

}  // namespace
