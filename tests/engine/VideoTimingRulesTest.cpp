// The video timing rules: standards, timing type, the horizontal and
// vertical counts against the board, interlace and clamping, one case per
// row; the page link of the clamping; the corrections with their records.

#include "engine/CvdtVideoTimings.h"
#include "tests/engine/RuleFixture.h"

namespace {

using VideoTimingRules = RuleFixture;

// Index of the horizontal group, passed to Param for the rules and to As<CvdtVideoTimings> where a
// test reads a duration. Its counts are in pixels; those of the vertical group are in lines.
constexpr int kH = Gp::GVDT_HORIZONTAL;
constexpr int kV = Gp::GVDT_VERTICAL;

// A row gives its name, the change to the default set-up (nullptr for none), the group and member
// to validate, then the error number and text expected; 0 with an empty text expects no error.
// Rows must not inherit changes: the RS-330 row expects 3052, and a standard left set by the row
// before would give 3031 instead.
TEST_F(VideoTimingRules, EachRuleOfTheStandardAndTypeTable)
{
    const int standard = Gp::GVDT_STANDARD;
    const int type = Gp::GVDT_TYPE;
    // The two NTSC rows fill in the standard timings first, since their verdict turns on the video
    // signal that belongs to the standard.
    auto withTimings = [&] { MakeStandardTimings(); };
    RunRuleTable({
        {"a standard alone", [&] { Member(Mbr::VDT_STD_170) = 1; }, standard, Mbr::VDT_STD_170, 0, ""},
        {"two standards", [&] { Member(Mbr::VDT_STD_170) = Member(Mbr::VDT_STD_PAL) = 1; }, standard,
         Mbr::VDT_STD_170, 3031, "General parameter error (video standard identification)."},
        {"RS-330 the board cannot take",
         [&] {
             // RS-330 is the one standard set here, so the error for two standards cannot hide the
             // one about the board.
             Member(Mbr::VDT_STD_330) = 1;
             SetOption(Bopt::RS_330_SUPPORTED, 0);
         },
         standard, Mbr::VDT_STD_330, 3052, "Video signal standard not supported by the digitizer."},
        {"NTSC where the board has no composite colour",
         [&] {
             withTimings();
             Member(Mbr::VDT_STD_NTSC) = 1;
             // The first element is for analog video and the second for digital. With 0 in both,
             // the board takes composite colour in neither, so NTSC is refused.
             SetArray(Bopt::C_COL_VID_AVAIL, {0, 0});
         },
         standard, Mbr::VDT_STD_NTSC, 3073,
         "The selected video standard is invalid because the digitizer does not support the standard's video "
         "signal."},
        {"NTSC on a monochrome DCF where the board has composite colour",
         [&] {
             // The DCF stays monochrome on purpose: the rule compares the standard with what the
             // board can take, not with the video signal chosen at the moment, so no error is
             // expected.
             withTimings();
             Member(Mbr::VDT_STD_NTSC) = 1;
         },
         standard, Mbr::VDT_STD_NTSC, 0, ""},
        {"a no-vertical flag of 2", [&] { Member(Mbr::VDT_NOVERT) = 2; }, type, Mbr::VDT_NOVERT, 3032,
         "General parameter error (vertical characteristic)."},
        {"no vertical timing for a frame-scan camera", [&] { Member(Mbr::VDT_NOVERT) = 1; }, type, Mbr::VDT_NOVERT,
         3058, "No vertical timing for a frame scan camera is not supported."},
        {"no vertical timing for composite colour",
         [&] {
             // A frame-scan camera would already fail with 3058, as in the row above, so the
             // camera becomes line-scan to let the check on the video type be reached.
             Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS);
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR);
             Member(Mbr::VDT_NOVERT) = 1;
         },
         type, Mbr::VDT_NOVERT, 3051, "No vertical timing for the selected video type is not supported"},
        {"interlaced and non-interlaced", [&] { Member(Mbr::VDT_NINTRL) = 1; }, type, Mbr::VDT_INTERL, 3040,
         "General parameter error (interlaced/not video mode)."},
        {"no vertical timing, interlaced", [&] { Member(Mbr::VDT_NOVERT) = 1; }, type, Mbr::VDT_INTERL, 3041,
         "General parameter error (no vertical base & interlaced\?\?\?)."},
        {"a line-scan camera, interlaced", [&] { Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS); }, type, Mbr::VDT_NINTRL,
         3076, "Vertical timings with a line scan camera is an invalid configuration."},
        {"a line-scan camera without vertical timing",
         [&] {
             Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS);
             // Choose leaves the chosen member as the one set in its group, which clears the
             // default interlaced flag.
             Choose(type, Mbr::VDT_NOVERT);
             // Set after Choose, which would clear it again. No vertical timing goes together with
             // the non-interlaced flag, so these two may both be 1, while interlaced with either
             // of them is an error.
             Member(Mbr::VDT_NINTRL) = 1;
         },
         type, Mbr::VDT_NINTRL, 0, ""},
    });
}

// Limits are tested at their edge where possible: 4096 is one above the maximum of 0xfff (4095), a
// back porch of 80 is one below 81, and sync plus back porch, 64 + 80 = 144, is one below 145. The
// total of 4160 is built from parts that are each within the maximum, so the sum alone fails. Some
// texts print the limit in hex (100 as 0x64) and others in decimal (145), and the expected strings
// follow that.
TEST_F(VideoTimingRules, EachRuleOfTheHorizontalTable)
{
    // Clamping needs 10 x 1000 / (1 - 0) x 12.6 MHz x 1e-9 = 126 pixels.
    auto clampNeeds126 = [&](int clamp) {
        // The first two elements bound the clamp range and the third is the 10 of the formula.
        SetArray(Bopt::CLAMP_TIMING_MIN, {0, 1, 10});
        // The default sync of 64, back porch of 80 and front porch of 16 are all below 126, so
        // whichever place is chosen is too short and its own error number tells which check ran.
        Choose(Gp::GVDT_CLAMPING, clamp);
    };
    RunRuleTable({
        {"the default timing", nullptr, kH, Mbr::VDT_HTOTAL, 0, ""},
        {"a sync above the maximum", [&] { Member(Mbr::VDT_HSYNC) = 4096; }, kH, Mbr::VDT_HSYNC, 3033,
         "Horizontal value is higher than the maximum supported of 0xfff."},
        {"a sync below the minimum", [&] { SetOption(Bopt::VDT_HSY_CNT_MIN, 100); }, kH, Mbr::VDT_HSYNC, 3053,
         "Timing value (in pixel count) is lower than the minimum supported of 0x64."},
        {"sync and back porch below their minimum", [&] { SetOption(Bopt::VDT_HSY_HBP_CNT_MIN, 145); }, kH,
         Mbr::VDT_HSYNC, 3054, "Timing of hsync+hbporch (pixels count), lower than minimum supported of 145."},
        {"a sync too short to clamp in", [&] { clampNeeds126(Mbr::VDT_CLP_SYN); }, kH, Mbr::VDT_HSYNC, 3059,
         "Hsync timing required for clamping is lower than minimum of 126."},
        {"digital video does not clamp",
         [&] {
             clampNeeds126(Mbr::VDT_CLP_SYN);
             // The set-up is that of the row above, which fails with 3059; the change to digital
             // video is what removes the error.
             Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
         },
         kH, Mbr::VDT_HSYNC, 0, ""},
        {"a clamp range of 0 needs nothing", [&] { SetOption(Bopt::CLAMP_TIMING_MIN, 10); }, kH, Mbr::VDT_HBPORCH,
         0, ""},
        {"a back porch above the maximum", [&] { Member(Mbr::VDT_HBPORCH) = 5000; }, kH, Mbr::VDT_HBPORCH, 3033,
         "Horizontal value is higher than the maximum supported of 0xfff."},
        {"a back porch below the minimum", [&] { SetOption(Bopt::VDT_HBP_CNT_MIN, 81); }, kH, Mbr::VDT_HBPORCH, 3053,
         "Timing value (in pixel count) is lower than the minimum supported of 0x51."},
        {"back porch and sync below their minimum", [&] { SetOption(Bopt::VDT_HSY_HBP_CNT_MIN, 145); }, kH,
         Mbr::VDT_HBPORCH, 3054, "Timing of hsync+hbporch (pixels count), lower than minimum supported of 145."},
        {"a back porch too short to clamp in", [&] { clampNeeds126(Mbr::VDT_CLP_BPO); }, kH, Mbr::VDT_HBPORCH, 3060,
         "Hbporch timing required for clamping is lower than minimum of 0x7e."},
        {"a front porch above the maximum", [&] { Member(Mbr::VDT_HFPORCH) = 4096; }, kH, Mbr::VDT_HFPORCH, 3033,
         "Horizontal value is higher than the maximum supported of 0xfff."},
        {"a front porch below the minimum", [&] { SetOption(Bopt::VDT_HFP_CNT_MIN, 20); }, kH, Mbr::VDT_HFPORCH,
         3053, "Timing value (in pixel count) is lower than the minimum supported of 0x14."},
        {"a front porch too short to clamp in", [&] { clampNeeds126(Mbr::VDT_CLP_FPO); }, kH, Mbr::VDT_HFPORCH, 3061,
         "Hfporch timing required for clamping is lower than minimum of 126."},
        {"an active count above the maximum", [&] { Member(Mbr::VDT_HACTIVE) = 4096; }, kH, Mbr::VDT_HACTIVE, 3033,
         "Horizontal value is higher than the maximum supported of 0xfff."},
        {"an active count below the minimum", [&] { SetOption(Bopt::VDT_HACT_CNT_MIN, 1000); }, kH,
         Mbr::VDT_HACTIVE, 3053, "Timing value (in pixel count) is lower than the minimum supported of 0x3e8."},
        {"an active count off the monochrome multiple",
         [&] {
             // 642 is 8 x 80 + 2. The total is left at 800 and no longer equals the sum, which
             // does not matter here: the row validates the active count, and the sum is checked
             // when the total is validated.
             Member(Mbr::VDT_HACTIVE) = 642;
             SetArray(Bopt::HACT_MULTV_ON_MONO, {8, 1});
         },
         kH, Mbr::VDT_HACTIVE, 3062, "Horizontal active value must be a multiple of 8."},
        {"the multiple of digital video is the second element",
         [&] {
             Member(Mbr::VDT_HACTIVE) = 642;
             // The same 642 and the same list as above. Digital video takes the multiple of 1,
             // which any count satisfies, so reading the first element by mistake would show as
             // 3062.
             SetArray(Bopt::HACT_MULTV_ON_MONO, {8, 1});
             Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
         },
         kH, Mbr::VDT_HACTIVE, 0, ""},
        {"RGB alpha reads its pair from the fifth element",
         [&] {
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_ALPHA);
             Member(Mbr::VDT_HACTIVE) = 642;
             // Index 4 holds the analog multiple of RGB alpha. The four 1s before it would let 642
             // pass, so the error with 16 in its text (642 = 16 x 40 + 2) proves which element was
             // read.
             SetArray(Bopt::HACT_MULTV_ON_RGB, {1, 1, 1, 1, 16, 1});
         },
         kH, Mbr::VDT_HACTIVE, 3062, "Horizontal active value must be a multiple of 16."},
        {"the alternate-grab multiple of monochrome",
         [&] {
             // Alternate grabbing switches the rule to the list whose name ends in HI.
             Member(Mbr::VDC_ALT_GRAB) = 1;
             Member(Mbr::VDT_HACTIVE) = 642;
             // 642 is 32 x 20 + 2. Both elements are 32, so this row tests the choice of list and
             // not the choice between analog and digital.
             SetArray(Bopt::HACT_MULTV_ON_MONOHI, {32, 32});
         },
         kH, Mbr::VDT_HACTIVE, 3062, "Horizontal active value must be a multiple of 32."},
        {"a multiple of 0 checks nothing",
         [&] {
             // An odd count would fail any even multiple. The 0 has to be recognised before a
             // remainder is taken, since an integer remainder by 0 is undefined.
             Member(Mbr::VDT_HACTIVE) = 641;
             SetArray(Bopt::HACT_MULTV_ON_MONO, {0, 0});
         },
         kH, Mbr::VDT_HACTIVE, 0, ""},
        {"a total above the maximum", [&] { SetHorizontal(64, 80, 4000, 16); }, kH, Mbr::VDT_HTOTAL, 3033,
         "Horizontal value is higher than the maximum supported of 0xfff."},
        {"a total that is not the sum", [&] { Member(Mbr::VDT_HTOTAL) = 802; }, kH, Mbr::VDT_HTOTAL, 3034,
         "Error found in horizontal video timing (htotal count)."},
        {"an odd total, interlaced", [&] { SetHorizontal(64, 80, 640, 17); }, kH, Mbr::VDT_HTOTAL, 3035,
         "Htotal value must be even in interlaced video mode."},
        {"an odd total, non-interlaced",
         [&] {
             // 64 + 80 + 640 + 17 = 801, the same total as the row above; non-interlaced timing is
             // what makes it acceptable.
             SetHorizontal(64, 80, 640, 17);
             Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL);
         },
         kH, Mbr::VDT_HTOTAL, 0, ""},
    });
}

// The parity rule is the reverse of the horizontal one: an interlaced frame needs an odd number of
// lines, while an interlaced line needs an even number of pixels. As there, the total above the
// maximum comes from parts within it: 3 + 16 + 4095 + 26 = 4140.
TEST_F(VideoTimingRules, EachRuleOfTheVerticalTable)
{
    // The default timing is interlaced; this turns the parity rules off so that a row can test
    // something else about the total.
    auto progressive = [&] { Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL); };
    RunRuleTable({
        {"the default timing", nullptr, kV, Mbr::VDT_VTOTAL, 0, ""},
        {"a sync above the maximum", [&] { Member(Mbr::VDT_VSYNC) = 4096; }, kV, Mbr::VDT_VSYNC, 3036,
         "Vertical value is higher than the maximum supported of 0xfff."},
        {"a sync below the minimum", [&] { SetOption(Bopt::VDT_VSY_CNT_MIN, 4); }, kV, Mbr::VDT_VSYNC, 3053,
         "Timing value (in pixel count) is lower than the minimum supported of 0x4."},
        {"no minimum without vertical timing",
         [&] {
             SetOption(Bopt::VDT_VSY_CNT_MIN, 4);
             // The default sync of 3 lines is below 4 and would fail with 3053. The flag is set
             // without clearing interlaced, which is an error of the timing type but is not looked
             // at when the vertical sync is validated.
             Member(Mbr::VDT_NOVERT) = 1;
         },
         kV, Mbr::VDT_VSYNC, 0, ""},
        {"sync and back porch below their minimum", [&] { SetOption(Bopt::VDT_VSY_VBP_CNT_MIN, 20); }, kV,
         Mbr::VDT_VSYNC, 3056, "Timing of vsync+vbporch (lines count), lower than minimum supported of 20."},
        {"a back porch above the maximum", [&] { Member(Mbr::VDT_VBPORCH) = 4096; }, kV, Mbr::VDT_VBPORCH, 3036,
         "Vertical value is higher than the maximum supported of 0xfff."},
        {"a back porch below the minimum", [&] { SetOption(Bopt::VDT_VBP_CNT_MIN, 17); }, kV, Mbr::VDT_VBPORCH, 3053,
         "Timing value (in pixel count) is lower than the minimum supported of 0x11."},
        {"back porch and sync below their minimum", [&] { SetOption(Bopt::VDT_VSY_VBP_CNT_MIN, 20); }, kV,
         Mbr::VDT_VBPORCH, 3056, "Timing of vsync+vbporch (lines count), lower than minimum supported of 20."},
        {"a front porch above the maximum", [&] { Member(Mbr::VDT_VFPORCH) = 4096; }, kV, Mbr::VDT_VFPORCH, 3036,
         "Vertical value is higher than the maximum supported of 0xfff."},
        {"a front porch below the minimum", [&] { SetOption(Bopt::VDT_VFP_CNT_MIN, 27); }, kV, Mbr::VDT_VFPORCH, 3053,
         "Timing value (in pixel count) is lower than the minimum supported of 0x1b."},
        {"an active count above the maximum", [&] { Member(Mbr::VDT_VACTIVE) = 4096; }, kV, Mbr::VDT_VACTIVE, 3036,
         "Vertical value is higher than the maximum supported of 0xfff."},
        {"an odd active count where interlaced ones are even",
         [&] {
             // The front porch gives up the line that the active part gains, so the total stays
             // 525 and odd, and the active count is the one thing out of order.
             SetVertical(3, 16, 481, 25);
             SetOption(Bopt::VACTIVE_INTERL_EVEN, 1);
         },
         kV, Mbr::VDT_VACTIVE, 3037, "The vertical active value must be even in interlaced video."},
        {"an active count below the minimum", [&] { SetOption(Bopt::VDT_VACT_CNT_MIN, 500); }, kV, Mbr::VDT_VACTIVE,
         3053, "Timing value (in pixel count) is lower than the minimum supported of 0x1f4."},
        {"an active count off the composite multiple",
         [&] {
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR);
             // Composite colour has a list of its own. 480 is 7 x 68 + 4, so the default active
             // count already breaks a multiple of 7.
             SetArray(Bopt::VACT_MULTV_ON_CCOL, {7, 1});
         },
         kV, Mbr::VDT_VACTIVE, 3063, "Vertical active value must be a multiple of 7."},
        {"a total above the maximum", [&] { SetVertical(3, 16, 4095, 26); }, kV, Mbr::VDT_VTOTAL, 3036,
         "Vertical value is higher than the maximum supported of 0xfff."},
        {"a total that is not the sum", [&] { Member(Mbr::VDT_VTOTAL) = 527; }, kV, Mbr::VDT_VTOTAL, 3038,
         "Error found in vertical video timing (vtotal count)."},
        {"an even total, interlaced", [&] { SetVertical(3, 16, 480, 27); }, kV, Mbr::VDT_VTOTAL, 3039,
         "Vtotal value must be odd in interlaced video mode."},
        {"an even total, non-interlaced",
         [&] {
             // 3 + 16 + 480 + 27 = 526, even as in the row above, but allowed once the timing is
             // non-interlaced.
             SetVertical(3, 16, 480, 27);
             progressive();
         },
         kV, Mbr::VDT_VTOTAL, 0, ""},
        {"a total the board lists",
         [&] {
             progressive();
             // The default total of 525 stands second, so a check that stopped at the first entry
             // would refuse it.
             SetArray(Bopt::VTOT_ARR_ON_MONO, {625, 525});
         },
         kV, Mbr::VDT_VTOTAL, 0, ""},
        {"a total the board does not list",
         [&] {
             progressive();
             SetArray(Bopt::VTOT_ARR_ON_MONO, {625});
         },
         kV, Mbr::VDT_VTOTAL, 3055, "For current video signal, Vtotal value not supported by digitizer."},
        {"an odd interlaced total the board does not list", [&] { SetArray(Bopt::VTOT_ARR_ON_MONO, {625}); }, kV,
         Mbr::VDT_VTOTAL, 3055, "For current video signal, Vtotal value not supported by digitizer."},
        {"an empty list takes no total",
         [&] {
             progressive();
             // An empty list is not read as "no restriction": nothing in it matches, so 525 is
             // refused. This differs from a multiple of 0, which switches its check off.
             SetArray(Bopt::VTOT_ARR_ON_MONO, {});
         },
         kV, Mbr::VDT_VTOTAL, 3055, "For current video signal, Vtotal value not supported by digitizer."},
    });
}

// In analog video exactly one place must be chosen, in digital video none is needed, and the place
// chosen must be one the board offers. The default is the back porch.
TEST_F(VideoTimingRules, EachRuleOfTheClampingTable)
{
    const int clamping = Gp::GVDT_CLAMPING;
    RunRuleTable({
        {"the back porch", nullptr, clamping, Mbr::VDT_CLP_BPO, 0, ""},
        {"nowhere in analog video", [&] { Member(Mbr::VDT_CLP_BPO) = 0; }, clamping, Mbr::VDT_CLP_BPO, 3046,
         "General parameter error (clamping information)."},
        {"nowhere in digital video",
         [&] {
             // Clearing the default place without choosing another leaves no place set.
             Member(Mbr::VDT_CLP_BPO) = 0;
             Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
         },
         clamping, Mbr::VDT_CLP_BPO, 0, ""},
        {"in two places", [&] { Member(Mbr::VDT_CLP_SYN) = 1; }, clamping, Mbr::VDT_CLP_SYN, 3046,
         "General parameter error (clamping information)."},
        {"in the sync pulse the board cannot",
         [&] {
             // Choose moves the clamping here and clears the back porch; setting the member
             // directly would leave two places and give 3046 before the board's option mattered.
             Choose(clamping, Mbr::VDT_CLP_SYN);
             SetOption(Bopt::CLAMP_SYNC_AVAIL, 0);
         },
         clamping, Mbr::VDT_CLP_SYN, 3047, "Clamping in the sync pulse, not supported by digitizer."},
        {"in the back porch the board cannot", [&] { SetOption(Bopt::CLAMP_BPORCH_AVAIL, 0); }, clamping,
         Mbr::VDT_CLP_BPO, 3048, "Clamping in the back porch, not supported by digitizer."},
        {"in the front porch the board cannot",
         [&] {
             // Chosen rather than set, for the same reason as the sync pulse above.
             Choose(clamping, Mbr::VDT_CLP_FPO);
             SetOption(Bopt::CLAMP_FPORCH_AVAIL, 0);
         },
         clamping, Mbr::VDT_CLP_FPO, 3049, "Clamping in the front porch, not supported by digitizer."},
    });
}

// Validating the page link of the clamping group checks the porch it relies on. The error is filed
// under the horizontal back porch, not under the clamping, and its correction sends the user to
// the page where that count can be changed.
TEST_F(VideoTimingRules, AClampingThatThePorchCannotHoldIsCorrectedOnTheTimingPage)
{
    // This asks for 126 pixels at 12.6 MHz; the default clamping is in the back porch, which has
    // 80.
    SetArray(Bopt::CLAMP_TIMING_MIN, {0, 1, 10});
    // The low bit of the result means an error was found; the other bits are masked off.
    EXPECT_EQ(Validate(Gp::GVDT_CLAMPING, PAGE_LINK_MEMBER) & 1, 1);
    EXPECT_TRUE(Param(Gp::GVDT_CLAMPING).pageLinkFlag);
    const CErrorPacket* packet = PacketOf(kH, Mbr::VDT_HBPORCH);
    // An assertion that ends the test, because the next check reads through the pointer.
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->correction, "Select the Video Timing page to correct the error.");
    EXPECT_EQ(engine().data.errorList.GetState(), DCF_STATE_OTHER_PAGE);
}

// A pixel clock of 0 makes no clamp minimum and no timing infinite.
TEST_F(VideoTimingRules, APixelClockOf0DividesNothing)
{
    Member(Mbr::PCK_FREQ) = 0;
    // At 0 Hz the formula gives 10 x 1000 x 0 = 0 pixels, so a back porch of 80 is long enough.
    SetArray(Bopt::CLAMP_TIMING_MIN, {0, 1, 10});
    EXPECT_EQ(Validate(kH, Mbr::VDT_HBPORCH), 0);
    // An update with 1 takes the durations from the counts, and one with 0 then applies the
    // auto-adjust mode. The horizontal group goes before the vertical one because the frame
    // frequency depends on the duration of a line.
    Param(kH).Update(1, false);
    Param(kH).Update(0, false);
    Param(kV).Update(0, false);
    // With durations of 0 and a clock of 0, a count computed as duration times clock would become
    // 0 and wipe out the timing, so the counts have to be left alone.
    EXPECT_EQ(Member(Mbr::VDT_HSYNC), 64u) << "no count follows a duration at 0 Hz";
    EXPECT_EQ(Member(Mbr::VDT_HTOTAL), 800u);
    EXPECT_EQ(Member(Mbr::VDT_HSYNC_FREQ), 0u);
    EXPECT_EQ(Member(Mbr::VDT_VSYNC_FREQ), 0u);
    // A count divided by the clock would be infinite here; the duration is exactly 0 instead,
    // which is why the comparison needs no tolerance.
    EXPECT_EQ(As<CvdtVideoTimings>(kH).totalTime, 0.0);
}

// One correction: what is changed beforehand, which member is validated, and which member is
// expected to move. The two can differ, since validating a total of the wrong parity moves the
// front porch.
struct CorrectionCase {
    const char* name;
    std::function<void()> setUp;
    int param;
    int member;
    // Its sign is the direction in which an active count is searched: 1 goes up, -1 goes down.
    int activeStep;
    int corrected;  // the member corrected and its value
    uint32_t value;
    // nullptr means the report must stay empty, as for a total that is merely summed again.
    const char* row;  // the report row, if any
};

// With automatic correction a total follows its counts, an odd or even
// total moves the front porch by the porch step, and an active count moves
// by the active step to what the board takes; each change is reported.
TEST_F(VideoTimingRules, CorrectionsAndTheirRecords)
{
    // A total of 900 becomes 64 + 80 + 640 + 16 = 800 without a report row. The parity cases
    // change the front porch by one: 17 to 16 brings 801 to 800, and 27 to 26 brings 526 to 525.
    const CorrectionCase cases[] = {
        {"a horizontal total", [&] { Member(Mbr::VDT_HTOTAL) = 900; }, kH, Mbr::VDT_HTOTAL, 1, Mbr::VDT_HTOTAL, 800,
         nullptr},
        {"an odd horizontal total", [&] { SetHorizontal(64, 80, 640, 17); }, kH, Mbr::VDT_HTOTAL, 1,
         Mbr::VDT_HFPORCH, 16,
         "Video Timing / Horizontal (Front Porch): 17 -> 16; Htotal value must be even in interlaced video mode."},
        {"an even vertical total", [&] { SetVertical(3, 16, 480, 27); }, kV, Mbr::VDT_VTOTAL, 1, Mbr::VDT_VFPORCH,
         26, "Video Timing / Vertical (Front Porch): 27 -> 26; Vtotal value must be odd in interlaced video mode."},
        {"an odd vertical active count",
         [&] {
             SetVertical(3, 16, 481, 25);
             SetOption(Bopt::VACTIVE_INTERL_EVEN, 1);
         },
         kV, Mbr::VDT_VACTIVE, 1, Mbr::VDT_VACTIVE, 482,
         "Video Timing / Vertical (Active): 481 -> 482; The vertical active value must be even in interlaced video."},
        {"an active count up to the board's multiple of 8",
         [&] {
             // Stepping by 1 from 641 reaches 648 = 8 x 81 after seven steps, yet one row is
             // reported, with the first and the last value.
             Member(Mbr::VDT_HACTIVE) = 641;
             SetArray(Bopt::HACT_MULTV_ON_MONO, {8, 8});
         },
         kH, Mbr::VDT_HACTIVE, 1, Mbr::VDT_HACTIVE, 648,
         "Video Timing / Horizontal (Active): 641 -> 648; Horizontal active value must be a multiple of 8."},
        {"and down, stepping down",
         [&] {
             // The mirror case: seven steps down from 647 reach 640 = 8 x 80. Stepping up would
             // have ended at 648, so the result shows that the sign is respected.
             Member(Mbr::VDT_HACTIVE) = 647;
             SetArray(Bopt::HACT_MULTV_ON_MONO, {8, 8});
         },
         kH, Mbr::VDT_HACTIVE, -1, Mbr::VDT_HACTIVE, 640,
         "Video Timing / Horizontal (Active): 647 -> 640; Horizontal active value must be a multiple of 8."},
    };
    for (const CorrectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        AllowCorrections();
        // Runs after Reset, which would otherwise undo the change that the case depends on.
        c.setUp();
        // A new hint for each case, so that a correctionApplied left by an earlier one cannot make
        // this one pass.
        CAutoCorrectHint hint;
        hint.activeStep = c.activeStep;
        EXPECT_EQ(Param(c.param).ValidMember(c.member, &hint) & 1, 0);
        EXPECT_EQ(hint.correctionApplied, 1);
        EXPECT_EQ(Member(c.corrected), c.value);
        // A corrected error must not stay listed. On failure the texts of the remaining packets
        // are printed.
        EXPECT_TRUE(engine().data.errorList.Packets().empty()) << ::testing::PrintToString(PacketTexts());
        // Compares the whole report, so an extra row fails as well as a missing one.
        EXPECT_EQ(report.RowTexts(), c.row ? std::vector<std::string>{c.row} : std::vector<std::string>{});
    }
}

// Here a parameter is named by group and count, as "Vertical Sync", while the rows of the
// corrections write "Vertical (Front Porch)".
TEST_F(VideoTimingRules, TheTimingGroupsReportEachCount)
{
    std::vector<GenParamReportRow> rows;
    Param(kV).AddReportRow(rows);
    // Must hold before the rows are indexed. Rows 0, 2 and 4 are then checked against the default
    // timing, with the counts as decimal text.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].page, "Video Timing");
    EXPECT_EQ(rows[0].parameter, "Vertical Sync");
    EXPECT_EQ(rows[0].value, "3");
    EXPECT_EQ(rows[2].parameter, "Vertical Active");
    EXPECT_EQ(rows[2].value, "480");
    EXPECT_EQ(rows[4].parameter, "Vertical Total");
    EXPECT_EQ(rows[4].value, "525");
}

}  // namespace
