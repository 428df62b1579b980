// The camera rules: camera type, convention, taps and cameras against the
// board, the page links to the timing type and the input channels, the
// choices a board cannot take hidden, and the grab start field the
// convention prefers.

#include "engine/CgctCameraType.h"
#include "tests/engine/RuleFixture.h"

namespace {

using CameraTypeRules = RuleFixture;

// Checks what validating, updating and editing the camera parameters report and change. The tests
// alter members and board options in a fixture engine, work on one parameter and then look at the
// error packets, the offered choices, the enabled state or another parameter's preference. The
// first test hands a table of rules to RunRuleTable. The tests that loop over cases themselves
// call Reset first in each round, because members, options and errors live in the engine they
// share. Camera and tap limits are arrays indexed by video standard, so a test lowers just the
// entry it means to hit.
TEST_F(CameraTypeRules, EachRuleOfTheTable)
{
    const int type = Gp::GCT_CAMERA_TYPE;
    const int convention = Gp::GCT_CAMERA_CONVENTION;
    const int cameras = Gp::GCT_CAMERA_NUMBER;
    // Choose moves the choice to CT_LS, whereas writing 1 to Member(CT_LS) leaves the default
    // CT_FS set as well. The row with two camera types relies on that difference to get error
    // 3001.
    auto lineScan = [&] { Choose(type, Mbr::CT_LS); };
    // A row holds its name, the change to make, the parameter and member checked, and the error
    // code with its text; 0 and an empty text mean no error. A trailing parameter and member tell
    // where the error is expected when that is not the pair checked. The camera member counts from
    // 0: CT_CAMERA 1 means two cameras and passes a limit of 2, CT_CAMERA 2 means three and gives
    // 3070, and CT_CAMERA 8 means nine and gives 3001.
    RunRuleTable({
        {"the default frame-scan camera", nullptr, type, Mbr::CT_FS, 0, ""},
        {"two camera types", [&] { Member(Mbr::CT_LS) = 1; }, type, Mbr::CT_LS, 3001,
         "General parameter error (camera type, taps or convention)."},
        {"a line-scan camera the board cannot take",
         [&] { lineScan(); SetOption(Bopt::CT_LINE_SCAN_AVAIL, 0); }, type, Mbr::CT_LS, 3003,
         "Line scan camera type, not supported by digitizer."},
        {"a line-scan camera checks its convention", [&] { lineScan(); Member(Mbr::CT_CONV_INVERTED) = 1; }, type,
         Mbr::CT_LS, 3069, "Inverted camera convention is not possible with a line scan camera.", convention,
         Mbr::CT_CONV_INVERTED},
        {"no camera type", [&] { Member(Mbr::CT_FS) = 0; }, type, Mbr::CT_FS, 3001,
         "General parameter error (camera type, taps or convention)."},
        {"a frame-scan camera the board cannot take", [&] { SetOption(Bopt::CT_FRAM_SCAN_AVAIL, 0); }, type,
         Mbr::CT_FS, 3004, "Frame scan camera type, not supported by digitizer."},
        {"an inverted convention the board cannot take",
         [&] { Member(Mbr::CT_CONV_INVERTED) = 1; SetOption(Bopt::CT_CONV_INVERT_AV, 0); }, convention,
         Mbr::CT_CONV_INVERTED, 3002, "Camera convention inverted, not supported by digitizer."},
        {"an inverted line-scan camera", [&] { lineScan(); Member(Mbr::CT_CONV_INVERTED) = 1; }, convention,
         Mbr::CT_CONV_INVERTED, 3069, "Inverted camera convention is not possible with a line scan camera."},
        {"one camera of one tap is not checked", [&] { SetArray(Bopt::CT_MAX_CAMERA, {}); }, cameras,
         Mbr::CT_CAMERA, 0, ""},
        {"a taps code past 4 taps", [&] { Member(Mbr::CT_TAPS) = 3; }, cameras, Mbr::CT_CAMERA, 3001,
         "General parameter error (camera type, taps or convention).", cameras, Mbr::CT_TAPS},
        {"nine cameras", [&] { Member(Mbr::CT_CAMERA) = 8; }, cameras, Mbr::CT_CAMERA, 3001,
         "General parameter error (camera type, taps or convention).", cameras, Mbr::CT_TAPS},
        {"more cameras than the standard takes",
         [&] { Member(Mbr::CT_CAMERA) = 2; SetArray(Bopt::CT_MAX_CAMERA, {2, 8, 8, 8, 8, 8, 8}); }, cameras,
         Mbr::CT_CAMERA, 3070, "Invalid number of cameras, digitizer supports a maximum of 2."},
        {"as many cameras as the standard takes",
         [&] { Member(Mbr::CT_CAMERA) = 1; SetArray(Bopt::CT_MAX_CAMERA, {2, 8, 8, 8, 8, 8, 8}); }, cameras,
         Mbr::CT_CAMERA, 0, ""},
        {"more taps than the standard takes",
         [&] { Member(Mbr::CT_TAPS) = 2; SetArray(Bopt::CT_MAX_TAPS, {2, 4, 4, 4, 4, 4, 4}); }, cameras,
         Mbr::CT_TAPS, 3071, "Invalid number of taps, digitizer supports a maximum of 2."},
        {"as many taps as the standard takes",
         [&] { Member(Mbr::CT_TAPS) = 1; SetArray(Bopt::CT_MAX_TAPS, {2, 4, 4, 4, 4, 4, 4}); }, cameras, Mbr::CT_TAPS,
         0, ""},
        {"more cameras x taps than connectors",
         [&] { Member(Mbr::CT_CAMERA) = 1; Member(Mbr::CT_TAPS) = 2; SetArray(Bopt::CT_MAX_CONNECTORS, {8, 4}); },
         cameras, Mbr::CT_CAMERA, 3074,
         "The product of the number of cameras and taps exceeds the number of physical connectors available of 4"},
        {"two cameras of two taps fit four connectors in 8 bits",
         [&] { Member(Mbr::CT_CAMERA) = 1; Member(Mbr::CT_TAPS) = 1; SetArray(Bopt::CT_MAX_CONNECTORS, {8, 4}); },
         cameras, Mbr::CT_CAMERA, 0, ""},
        {"but 16 bits need eight",
         [&] {
             // Two cameras of two taps need 4 connectors in 8 bits, which the row above accepts.
             // In 16 bits the same product needs 8, more than the 4 available, and the error
             // blames the signal width (3075) instead of the product itself (3074).
             Member(Mbr::CT_CAMERA) = 1;
             Member(Mbr::CT_TAPS) = 1;
             SetArray(Bopt::CT_MAX_CONNECTORS, {8, 4});
             Choose(Gp::GVDC_VID_WIDTH, Mbr::VDC_WD16);
         },
         cameras, Mbr::CT_CAMERA, 3075,
         "The current video signal is too wide to support the current product of camares and taps."},
        {"the limits of the standard set: YUV is the seventh",
         [&] {
             Member(Mbr::CT_CAMERA) = 1;
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_YUVVID);
             // Only the seventh entry is below 2, so the error with its maximum of 1 appears only
             // if YUV reads index 6. Any other entry is 8 and would let the two cameras pass.
             SetArray(Bopt::CT_MAX_CAMERA, {8, 8, 8, 8, 8, 8, 1});
         },
         cameras, Mbr::CT_CAMERA, 3070, "Invalid number of cameras, digitizer supports a maximum of 1."},
        {"a six-value array read for the seventh standard reads 0",
         [&] {
             Member(Mbr::CT_CAMERA) = 1;
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_YUVVID);
             // Six values leave nothing at index 6. The limit then counts as 0 and not as
             // unlimited, so two cameras fail and the text names a maximum of 0.
             SetArray(Bopt::CT_MAX_CAMERA, {8, 8, 8, 8, 8, 8});
         },
         cameras, Mbr::CT_CAMERA, 3070, "Invalid number of cameras, digitizer supports a maximum of 0."},
    });
}

// The camera type's errors elsewhere are corrected on other pages: the
// timing type (parameter 20) and the input channels (parameter 8).
TEST_F(CameraTypeRules, PageLinksFlagErrorsOfTheTimingTypeAndTheChannels)
{
    for (int param : {Gp::GCT_CAMERA_TYPE, Gp::GCT_CAMERA_CONVENTION, Gp::GCT_CAMERA_TAPS, Gp::GCT_CAMERA_NUMBER}) {
        SCOPED_TRACE(param);
        // Errors and flags of the previous parameter must not carry over, since the convention's
        // round expects none at all.
        Reset();
        Member(Mbr::VDC_IN_CH1) = 1;  // two channels for one camera of one tap
        // The convention's page does not link to the input channels. Its round must leave bit 0
        // clear, the flag unset and the packet list empty although the channel mismatch is there.
        const bool linked = param != Gp::GCT_CAMERA_CONVENTION;
        EXPECT_EQ(Validate(param, PAGE_LINK_MEMBER) & 1, linked ? 1 : 0);
        EXPECT_EQ(Param(param).pageLinkFlag, linked);
        const std::vector<std::string> expected = {
            "The number of enabled channels must match the product of the number of cameras and the number of taps "
            "per camera."};
        EXPECT_EQ(PacketTexts(), linked ? expected : std::vector<std::string>{});
    }
    // Starting afresh removes the extra channel, whose error would set the same bit and hide
    // whether the timing link works.
    Reset();
    Choose(Gp::GVDT_TYPE, Mbr::VDT_NOVERT);  // a frame-scan camera needs vertical timing
    EXPECT_EQ(Validate(Gp::GCT_CAMERA_TYPE, PAGE_LINK_MEMBER) & 1, 1);
    EXPECT_TRUE(Param(Gp::GCT_CAMERA_TYPE).pageLinkFlag);
    // A missing packet has to end the test here, because the next check dereferences it.
    ASSERT_NE(PacketOf(Gp::GVDT_TYPE, Mbr::VDT_NOVERT), nullptr);
    EXPECT_EQ(PacketOf(Gp::GVDT_TYPE, Mbr::VDT_NOVERT)->text,
              "No vertical timing for a frame scan camera is not supported.");
    EXPECT_EQ(Validate(Gp::GCT_CAMERA_TAPS, PAGE_LINK_MEMBER) & 1, 0) << "only the camera type links the timing type";
}

TEST_F(CameraTypeRules, UpdateHidesTheTapsAndCamerasTheBoardCannotTake)
{
    // The default standard reads the first entry of each array: a limit of 2 leaves two tap
    // choices, a limit of 3 leaves three camera choices. The larger entries behind them would show
    // up as extra choices if a wrong index were read.
    SetArray(Bopt::CT_MAX_TAPS, {2, 4, 4, 4, 4, 4, 4});
    SetArray(Bopt::CT_MAX_CAMERA, {3, 8, 8, 8, 8, 8, 8});
    EXPECT_EQ(Offered(Param(Gp::GCT_CAMERA_TAPS)), (std::vector<std::string>{"1 tap", "2 taps"}));
    EXPECT_EQ(Offered(Param(Gp::GCT_CAMERA_NUMBER)), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Member(Mbr::CT_TAPS), 0u) << "the trials change nothing";
    EXPECT_EQ(Member(Mbr::CT_CAMERA), 0u);
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
}

TEST_F(CameraTypeRules, TheConventionIsEnabledOnlyWhereItCanBeInverted)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool enabled;
    };
    // The first row meets the conditions for inversion and each later row breaks one of them, so a
    // failure points at that condition.
    const Case cases[] = {
        {"a frame-scan interlaced camera", nullptr, true},
        {"a line-scan camera", [&] { Choose(Gp::GCT_CAMERA_TYPE, Mbr::CT_LS); }, false},
        {"non-interlaced video", [&] { Choose(Gp::GVDT_TYPE, Mbr::VDT_NINTRL); }, false},
        {"a board without inversion", [&] { SetOption(Bopt::CT_CONV_INVERT_AV, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Set before the row's change so that clearing can be seen: an enabled convention must
        // keep the 1, a disabled one must drop to 0.
        Member(Mbr::CT_CONV_INVERTED) = 1;
        // The first row has no change to make, and calling an empty std::function would throw.
        if (c.setUp) c.setUp();
        CNewGenParam& param = Param(Gp::GCT_CAMERA_CONVENTION);
        param.Update(0, false);
        EXPECT_EQ(param.enabled, c.enabled);
        EXPECT_EQ(Member(Mbr::CT_CONV_INVERTED), c.enabled ? 1u : 0u) << "a disabled convention is cleared";
    }
}

TEST_F(CameraTypeRules, EditingTheConventionPrefersTheStartFieldItStartsOn)
{
    struct Case {
        const char* text;
        bool oddAvailable;
        bool evenAvailable;
        int preferred;
    };
    // "yes" prefers the odd field and "no" the even one. When the board lacks that field the
    // preference becomes GRB_START_ANY, not the opposite field, even if the opposite one is
    // available.
    const Case cases[] = {
        {"yes", true, true, Mbr::GRB_START_ODD},
        {"yes", false, true, Mbr::GRB_START_ANY},
        {"no", true, true, Mbr::GRB_START_EVEN},
        {"no", true, false, Mbr::GRB_START_ANY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.oddAvailable ? " odd" : "") + (c.evenAvailable ? " even" : ""));
        Reset();
        SetOption(Bopt::GRAB_START_ODD_AV, c.oddAvailable ? 1 : 0);
        SetOption(Bopt::GRAB_START_EVEN_AV, c.evenAvailable ? 1 : 0);
        std::string text = c.text;
        CAutoCorrectHint hint;
        EXPECT_TRUE(Param(Gp::GCT_CAMERA_CONVENTION).ValidEditor(text, false, &hint));
        // The edit goes to the convention, but the preference is kept by the grab start parameter.
        EXPECT_EQ(Param(Gp::GGRB_STARTON).preferredMember, c.preferred);
    }
}

}  // namespace
