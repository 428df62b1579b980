// The video signal rules: signal type and standard, the digital bus, the
// input channels and the chrominance input, with their page links, edits,
// updates, the controls they show in and their corrections.

#include "engine/CvdcVideoCharac.h"
#include "engine/IdentifierResolver.h"
#include "tests/engine/FakeParamControls.h"
#include "tests/engine/RuleFixture.h"

namespace {

using VideoSignalRules = RuleFixture;

// Text of error 3077, which the signal table and the channel table both expect.
constexpr const char* kChannelCountText =
    "The number of enabled channels must match the product of the number of cameras and the number of taps per "
    "camera.";

TEST_F(VideoSignalRules, EachRuleOfTheSignalTypeAndStandardTable)
{
    const int type = Gp::GVDC_VID_SIGNAL_TYPE;
    const int standard = Gp::GVDC_VID_SIGNAL_STD;
    // Choose replaces the signal type, whereas writing a member directly adds a second one, as the
    // row with two signal types does on purpose.
    auto digital = [&] { Choose(type, Mbr::VDC_DIG); };
    auto only = [&](int member) { Choose(standard, member); };
    // Options given as a pair hold analog first and digital second: {0, 1} refuses monochrome in
    // analog video and {1, 0} refuses it in digital. The rows for 3067 and 3068 leave the board's
    // options alone, so the refusal comes from the pairing of type and standard. The last row
    // names another parameter and member, because checking a standard goes on to the input
    // channels and the error is expected there.
    RunRuleTable({
        {"the default analog monochrome signal", nullptr, standard, Mbr::VDC_MONO, 0, ""},
        {"two signal types", [&] { Member(Mbr::VDC_DIG) = 1; }, type, Mbr::VDC_DIG, 3006,
         "General parameter error (type of video signal)."},
        {"analog video the board cannot take", [&] { SetOption(Bopt::ANA_VID_AVAIL, 0); }, type, Mbr::VDC_ANA, 3064,
         "Analog video signal, not supported by digitizer."},
        {"digital video the board cannot take", [&] { digital(); SetOption(Bopt::DIG_VID_AVAIL, 0); }, type,
         Mbr::VDC_DIG, 3007, "Digital video signal, not supported by digitizer."},
        {"two standards, seen from the signal type", [&] { Member(Mbr::VDC_C_COLOR) = 1; }, type, Mbr::VDC_ANA, 3006,
         "General parameter error (type of video signal)."},
        {"no standard", [&] { Member(Mbr::VDC_MONO) = 0; }, standard, Mbr::VDC_MONO, 3006,
         "General parameter error (type of video signal)."},
        {"monochrome the board cannot take in analog", [&] { SetArray(Bopt::MONO_VID_AVAIL, {0, 1}); }, standard,
         Mbr::VDC_MONO, 3008, "Monochrome video signal, not supported by digitizer."},
        {"monochrome the board takes in analog only, in digital",
         [&] { digital(); SetArray(Bopt::MONO_VID_AVAIL, {1, 0}); }, standard, Mbr::VDC_MONO, 3008,
         "Monochrome video signal, not supported by digitizer."},
        {"composite colour", [&] { only(Mbr::VDC_C_COLOR); SetArray(Bopt::C_COL_VID_AVAIL, {0, 0}); }, standard,
         Mbr::VDC_C_COLOR, 3009, "Composite color video signal, not supported by digitizer."},
        {"RGB colour", [&] { only(Mbr::VDC_RGB_COL); SetOption(Bopt::RGB_COL_VID_AVAIL, 0); }, standard,
         Mbr::VDC_RGB_COL, 3010, "RGB color video signal, not supported by digitizer."},
        {"RGB packed", [&] { digital(); only(Mbr::VDC_RGB_PACK); SetArray(Bopt::RGB_PACK_VID_AVAIL, {1, 0}); },
         standard, Mbr::VDC_RGB_PACK, 3065, "RGB pack video signal, not supported by digitizer."},
        {"RGB alpha", [&] { only(Mbr::VDC_RGB_ALPHA); SetArray(Bopt::RGB_ALPHA_VID_AVAIL, {0, 1}); }, standard,
         Mbr::VDC_RGB_ALPHA, 3066, "RGB alpha video signal, not supported by digitizer."},
        {"S-Video", [&] { only(Mbr::VDC_SVID); SetArray(Bopt::SVID_AVAIL, {0, 1}); }, standard, Mbr::VDC_SVID, 3011,
         "S-Video signal type, not supported by digitizer."},
        {"YUV", [&] { only(Mbr::VDC_YUVVID); SetArray(Bopt::YUVVID_AVAIL, {0, 1}); }, standard, Mbr::VDC_YUVVID,
         3012, "YUV-Video signal type, not supported by digitizer."},
        {"composite colour in digital video, even where its option allows it",
         [&] { digital(); only(Mbr::VDC_C_COLOR); }, standard, Mbr::VDC_C_COLOR, 3067,
         "The selected standard is not available with digital signal type."},
        {"S-Video in digital video", [&] { digital(); only(Mbr::VDC_SVID); }, standard, Mbr::VDC_SVID, 3067,
         "The selected standard is not available with digital signal type."},
        {"YUV in digital video", [&] { digital(); only(Mbr::VDC_YUVVID); }, standard, Mbr::VDC_YUVVID, 3067,
         "The selected standard is not available with digital signal type."},
        {"RGB packed in analog video", [&] { only(Mbr::VDC_RGB_PACK); }, standard, Mbr::VDC_RGB_PACK, 3068,
         "The selected standard is not available with analog signal type."},
        {"a standard then checks the input channels", [&] { Member(Mbr::VDC_IN_CH1) = 1; }, standard, Mbr::VDC_MONO,
         3077, kChannelCountText, Gp::GVDC_ANA_VID_CH, Mbr::VDC_IN_CH3},
    });
}

TEST_F(VideoSignalRules, EachRuleOfTheDigitalBusTable)
{
    const int format = Gp::GVDC_DIG_VID_FORMAT;
    const int width = Gp::GVDC_VID_WIDTH;
    // Digital video without a format gives 3013, so the helper sets one along with the type; rows
    // that need the bare signal type call Choose themselves.
    auto digital = [&] {
        Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
        Member(Mbr::VDC_TTL) = 1;
    };
    // A missing format is an error only in digital video, but two formats are refused in analog as
    // well. The width options are again pairs of analog and digital: 16 bits is refused in digital
    // video through {1, 0}, and 24 bits in analog through {0, 1}.
    RunRuleTable({
        {"analog video without a format", nullptr, format, Mbr::VDC_TTL, 0, ""},
        {"digital video without a format", [&] { Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG); }, format,
         Mbr::VDC_TTL, 3013, "General parameter error (digital video format)."},
        {"two formats", [&] { Member(Mbr::VDC_TTL) = Member(Mbr::VDC_422) = 1; }, format, Mbr::VDC_422, 3013,
         "General parameter error (digital video format)."},
        {"TTL the board cannot take", [&] { digital(); SetOption(Bopt::DIG_VID_TTL, 0); }, format, Mbr::VDC_TTL,
         3014, "Digital video in TTL format, not supported by digitizer."},
        {"RS-422 the board cannot take",
         [&] {
             // The helper comes first because it sets TTL, which Choose then replaces. In the
             // other order both formats would be set and the row would end in 3013.
             digital();
             Choose(format, Mbr::VDC_422);
             SetOption(Bopt::DIG_VID_422, 0);
         },
         format, Mbr::VDC_422, 3015, "Digital video in RS-422 format, not supported by digitizer."},
        {"digital video in 8 bits", digital, width, Mbr::VDC_WD8, 0, ""},
        {"two widths", [&] { Member(Mbr::VDC_WD16) = 1; }, width, Mbr::VDC_WD16, 3016,
         "General parameter error (width of digitizer video signal)."},
        {"digital video without a width", [&] { digital(); Member(Mbr::VDC_WD8) = 0; }, width, Mbr::VDC_WD8, 3016,
         "General parameter error (width of digitizer video signal)."},
        {"8 bits", [&] { digital(); SetArray(Bopt::VID_8BITS, {1, 0}); }, width, Mbr::VDC_WD8, 3017,
         "8 bits digital video signal, not supported by digitizer."},
        {"16 bits", [&] { digital(); Choose(width, Mbr::VDC_WD16); SetArray(Bopt::VID_16BITS, {1, 0}); }, width,
         Mbr::VDC_WD16, 3018, "16 bits digital video signal, not supported by digitizer."},
        {"24 bits", [&] { Choose(width, Mbr::VDC_WD24); SetArray(Bopt::VID_24BITS, {0, 1}); }, width, Mbr::VDC_WD24,
         3019, "24 bits digital video signal, not supported by digitizer."},
        {"32 bits", [&] { Choose(width, Mbr::VDC_WD32); SetOption(Bopt::VID_32BITS, 0); }, width, Mbr::VDC_WD32,
         3020, "32 bits digital video signal, not supported by digitizer."},
        {"64 bits", [&] { digital(); Choose(width, Mbr::VDC_WD64); SetArray(Bopt::VID_64BITS, {1, 0}); }, width,
         Mbr::VDC_WD64, 3021, "Selected width for digital video signal, not supported by digitizer."},
    });
}

TEST_F(VideoSignalRules, EachRuleOfTheInputChannelTable)
{
    const int channels = Gp::GVDC_ANA_VID_CH;
    // Channel 0 is on by default. Clearing it keeps the total at one channel, so the row tests
    // whether the input is available and not the channel count.
    auto onChannel = [&](int channel) {
        Member(Mbr::VDC_IN_CH0) = 0;
        Member(channel) = 1;
    };
    // The channels enabled must equal cameras times taps times the channels of the standard: one
    // for monochrome, two for S-Video, three for RGB. CT_CAMERA holds a code, where 1 stands for
    // two cameras. An input option may be a single value or a list: the value 2 and the list {0,
    // 2} both admit channel 2, the list {0, 1} does not, and an empty list falls back to the
    // single value.
    RunRuleTable({
        {"one camera of one tap on channel 0", nullptr, channels, Mbr::VDC_IN_CH0, 0, ""},
        {"two channels for one camera of one tap", [&] { Member(Mbr::VDC_IN_CH2) = 1; }, channels, Mbr::VDC_IN_CH0,
         3077, kChannelCountText},
        {"two cameras on one channel", [&] { Member(Mbr::CT_CAMERA) = 1; }, channels, Mbr::VDC_IN_CH0, 3077,
         kChannelCountText},
        {"RGB takes three channels a camera tap", [&] { Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_COL); },
         channels, Mbr::VDC_IN_CH0, 3077, kChannelCountText},
        {"S-Video takes two",
         [&] { Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_SVID); Member(Mbr::VDC_IN_CH1) = 1; }, channels,
         Mbr::VDC_IN_CH1, 0, ""},
        {"monochrome on channel 2 where its input option names it",
         [&] { onChannel(Mbr::VDC_IN_CH2); SetOption(Bopt::MONO_INPUT_AVAIL, 2); }, channels, Mbr::VDC_IN_CH2, 0, ""},
        {"monochrome on channel 2 where its input option lists it",
         [&] { onChannel(Mbr::VDC_IN_CH2); SetArray(Bopt::MONO_INPUT_AVAIL, {0, 2}); }, channels, Mbr::VDC_IN_CH2,
         0, ""},
        {"monochrome on channel 2 where neither does",
         [&] { onChannel(Mbr::VDC_IN_CH2); SetArray(Bopt::MONO_INPUT_AVAIL, {0, 1}); }, channels, Mbr::VDC_IN_CH2,
         3025, "Selected input for a monochrome signal not available in digitizer."},
        {"an empty input list is its value",
         [&] { onChannel(Mbr::VDC_IN_CH2); SetArray(Bopt::MONO_INPUT_AVAIL, {}); }, channels, Mbr::VDC_IN_CH2, 3025,
         "Selected input for a monochrome signal not available in digitizer."},
        {"digital monochrome reads its own input option",
         [&] {
             // Digital monochrome has an option of its own. Its list {0} lacks channel 3, so the
             // row fails whatever the analog option allows.
             Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
             onChannel(Mbr::VDC_IN_CH3);
             SetArray(Bopt::MONO_DIG_INPUT_AVAIL, {0});
         },
         channels, Mbr::VDC_IN_CH3, 3025, "Selected input for a monochrome signal not available in digitizer."},
        {"composite colour",
         [&] {
             // The option is the single value 0, which names channel 0 only, so channel 1 is
             // refused.
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR);
             onChannel(Mbr::VDC_IN_CH1);
             SetOption(Bopt::CCOL_INPUT_AVAIL, 0);
         },
         channels, Mbr::VDC_IN_CH1, 3026, "Selected input for a composite signal not available in digitizer."},
        {"YUV",
         [&] {
             // The list {0, 3} holds the channels on either side but not channel 1, so it must be
             // read as separate entries and not as a range.
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_YUVVID);
             onChannel(Mbr::VDC_IN_CH1);
             SetArray(Bopt::YUV_INPUT_AVAIL, {0, 3});
         },
         channels, Mbr::VDC_IN_CH1, 3029, "Selected input for an YUV video signal not available in digitizer."},
        {"the chrominance input of the board", [&] { SetArray(Bopt::CHROMI_IN_AVAIL, {2, 0}); },
         Gp::GVDC_ANA_VID_C_CH, Mbr::VDC_IN_CH_C, 0, ""},
        {"a chrominance input the board has not", [&] { Member(Mbr::VDC_IN_CH_C) = 1; }, Gp::GVDC_ANA_VID_C_CH,
         Mbr::VDC_IN_CH_C, 3030, "Selected input for chrominance signal not available in digitizer."},
    });
}

// The signal type, standard and width lead to errors of other pages: each
// is listed with the page that corrects it, and the page-link flag is set.
TEST_F(VideoSignalRules, PageLinksNameThePageThatCorrects)
{
    // The parameter validated and the one that receives the packet are different: param is where
    // the check starts, errorParam and errorMember are where the error is listed.
    struct Case {
        const char* name;
        int param;
        std::function<void()> setUp;
        int errorParam;  // the packet marked
        int errorMember;
        const char* correction;
    };
    const Case cases[] = {
        {"no vertical timing for a frame-scan camera", Gp::GVDC_VID_SIGNAL_STD,
         [&] {
             // Choose removes the other vertical timing types, then the scan flag is set directly;
             // the error needs the two together.
             Choose(Gp::GVDT_TYPE, Mbr::VDT_NOVERT);
             Member(Mbr::VDT_NINTRL) = 1;
         },
         Gp::GVDT_TYPE, Mbr::VDT_NOVERT, "Select the Video Timing page to correct the error."},
        {"a vertical total that is not the sum", Gp::GVDC_VID_SIGNAL_TYPE, [&] { Member(Mbr::VDT_VTOTAL) = 1; },
         Gp::GVDT_VERTICAL, Mbr::VDT_VTOTAL, "Select the Video Timing page to correct the error."},
        {"a pixel clock above the board's", Gp::GVDC_VID_SIGNAL_STD, [&] { Member(Mbr::PCK_FREQ) = 150000000; },
         Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ, "Select the Pixel Clock page to correct the error."},
        {"more cameras than the width leaves connectors for", Gp::GVDC_VID_WIDTH,
         [&] {
             // The camera code alone is not the error: the 24-bit width reduces the connectors
             // left for the cameras.
             Member(Mbr::CT_CAMERA) = 3;
             Choose(Gp::GVDC_VID_WIDTH, Mbr::VDC_WD24);
         },
         Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, "Select the Camera page to correct the error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Called without a null test, so a case added here must supply a set-up.
        c.setUp();
        // PAGE_LINK_MEMBER stands in place of a real member and asks for the checks that reach
        // into other pages. Only the error bit of the result is compared.
        EXPECT_EQ(Validate(c.param, PAGE_LINK_MEMBER) & 1, 1);
        EXPECT_TRUE(Param(c.param).pageLinkFlag);
        const CErrorPacket* packet = PacketOf(c.errorParam, c.errorMember);
        // The texts of the packets that do exist are printed on failure, since a missing packet
        // often means that the error was listed on another member.
        ASSERT_NE(packet, nullptr) << ::testing::PrintToString(PacketTexts());
        EXPECT_EQ(packet->correction, c.correction);
        // The state marks the error as one to be corrected on another page, in step with the
        // correction text above.
        EXPECT_EQ(packet->state, DCF_STATE_OTHER_PAGE);
    }
}

// One edit of the input channels: the state before it, the text sent and what must remain
// afterwards.
struct ChannelEditCase {
    const char* name;
    int standard;
    // A code and not a count: 0 is one camera and 1 is two. The taps below are coded in the same
    // way.
    uint32_t cameraCode;
    uint32_t tapCode;
    // Four flags of 0 or 1 for channels 0 to 3, then the number of the channel that was changed.
    const char* text;
    std::vector<uint32_t> channels;
    // The channel the parameter should hold afterwards; it is compared for monochrome only.
    uint32_t value;
    // What ValidEditor returns. The channels are stored and compared even when it is false.
    bool accepted;
};

// The page sends the four boxes and the channel changed; the parameter
// makes them fit the standard, the cameras and the taps.
TEST_F(VideoSignalRules, ChannelEditsFitTheCamerasAndTaps)
{
    // One input keeps just the channel clicked, so "1 1 0 0 1" drops channel 0. Two taps take the
    // fixed pair around the click: 2 gives channels 2 and 3, 1 gives 0 and 1. Two cameras of two
    // taps need all four. Two cameras of one tap keep the boxes as sent, so "0 1 0 0 1" leaves one
    // channel where two are needed and is refused. RGB and RGB alpha ignore the text, which may
    // even be empty.
    const ChannelEditCase cases[] = {
        {"one camera of one tap: the channel clicked alone", Mbr::VDC_MONO, 0, 0, "1 1 0 0 1", {0, 1, 0, 0}, 1, true},
        {"two taps: the pair of the channel clicked", Mbr::VDC_MONO, 0, 1, "0 0 1 0 2", {0, 0, 1, 1}, 2, true},
        {"two taps from channel 1", Mbr::VDC_MONO, 0, 1, "0 1 0 0 1", {1, 1, 0, 0}, 1, true},
        {"four inputs: all of them", Mbr::VDC_MONO, 1, 1, "1 0 0 0 0", {1, 1, 1, 1}, 0, true},
        {"two cameras of one tap: as sent", Mbr::VDC_MONO, 1, 0, "0 1 0 1 3", {0, 1, 0, 1}, 3, true},
        {"as sent, but one channel short", Mbr::VDC_MONO, 1, 0, "0 1 0 0 1", {0, 1, 0, 0}, 1, false},
        {"RGB: channels 0 to 2 whatever was sent", Mbr::VDC_RGB_COL, 0, 0, "0 0 0 1 3", {1, 1, 1, 0}, 0, true},
        {"RGB alpha: all four", Mbr::VDC_RGB_ALPHA, 0, 0, "", {1, 1, 1, 1}, 0, true},
    };
    for (const ChannelEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Choose(Gp::GVDC_VID_SIGNAL_STD, c.standard);
        if (c.standard == Mbr::VDC_RGB_ALPHA) Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
        // The camera and tap codes must be in place before the edit, because it derives the number
        // of channels from them.
        Member(Mbr::CT_CAMERA) = c.cameraCode;
        Member(Mbr::CT_TAPS) = c.tapCode;
        std::string text = c.text;
        CAutoCorrectHint hint;
        EXPECT_EQ(Param(Gp::GVDC_ANA_VID_CH).ValidEditor(text, false, &hint), c.accepted);
        EXPECT_EQ((std::vector<uint32_t>{Member(Mbr::VDC_IN_CH0), Member(Mbr::VDC_IN_CH1), Member(Mbr::VDC_IN_CH2),
                                         Member(Mbr::VDC_IN_CH3)}),
                  c.channels);
        // In the RGB rows the expected value is only a filler, so it is not compared.
        if (c.standard == Mbr::VDC_MONO) {
            EXPECT_EQ(Param(Gp::GVDC_ANA_VID_CH).value, c.value);
        }
    }
}

TEST_F(VideoSignalRules, WithoutParsingOnlyThePageLinksAreChecked)
{
    // Parsed, this text would move the input from channel 0 to channel 2, so unchanged members
    // prove that it was not read.
    std::string text = "0 0 1 0 2";
    // The second argument turns the parsing off; the edit is accepted on the strength of the page
    // links alone.
    EXPECT_TRUE(Param(Gp::GVDC_ANA_VID_CH).ValidEditor(text, true, nullptr));
    EXPECT_EQ(Member(Mbr::VDC_IN_CH0), 1u);
    EXPECT_EQ(Member(Mbr::VDC_IN_CH2), 0u);
}

TEST_F(VideoSignalRules, AChannelTextThatIsNotFiveNumbersIsRefusedAndChangesNothing)
{
    // Each text fails in its own way: too few numbers, a letter in the last place, a changed
    // channel of 4 where 3 is the highest, letters throughout, and a sixth number.
    for (const char* text : {"1 0 0", "1 0 0 0 x", "1 0 0 0 4", "a b c d e", "1 0 0 0 0 0"}) {
        SCOPED_TRACE(text);
        // The reset also empties the boxes, so exactly one is expected for each text.
        Reset();
        std::string edited = text;
        EXPECT_FALSE(Param(Gp::GVDC_ANA_VID_CH).ValidEditor(edited, false, nullptr));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Internal error: Invalid parameter value."});
        // Channel 0 is the default input. It must survive even when the first four flags are
        // readable and only the last field is wrong.
        EXPECT_EQ(Member(Mbr::VDC_IN_CH0), 1u);
    }
}

// The channel members are the DCF's: an update, a disabling enable equation
// or the default DCF never clears them.
TEST_F(VideoSignalRules, TheInputChannelsKeepTheirMembers)
{
    CNewGenParam& channels = Param(Gp::GVDC_ANA_VID_CH);
    // With channel 0 set by default, the update shows 0 as the value and must not treat the member
    // as something to reset.
    channels.Update(0, false);
    EXPECT_EQ(Member(Mbr::VDC_IN_CH0), 1u) << "the default DCF keeps its channel";
    EXPECT_EQ(channels.value, 0u);
    EXPECT_EQ(channels.valueText, "0");

    // Channel 0 goes off while the parameter still holds 0, so the update has to look for another
    // channel. It takes the lowest one set, 2, and the text lists both.
    Member(Mbr::VDC_IN_CH0) = 0;
    Member(Mbr::VDC_IN_CH2) = 1;
    Member(Mbr::VDC_IN_CH3) = 1;
    channels.Update(0, false);
    EXPECT_EQ(channels.value, 2u) << "the first channel set";
    EXPECT_EQ(channels.valueText, "2,3");
    // Channel 3 is also set, so this choice is valid and the update must not move it back to the
    // first channel.
    channels.value = 3;
    channels.Update(0, false);
    EXPECT_EQ(channels.value, 3u) << "the channel chosen while it is set";

    // An enable equation that switches the parameter off, parsed as an engine equation and put in
    // the first enable slot.
    equation_text_clss entry;
    entry.text = "enable = ENABLE[ 0 ]";
    entry.kind = EQK_ENABLE;
    entry.owner = Gp::GVDC_ANA_VID_CH;
    channels.enable[0] = ParseEngineEquation(engine(), entry);
    // If the parsing failed there would be no equation, and the checks below would say nothing
    // about a disabled parameter.
    ASSERT_TRUE(channels.enable[0]);
    channels.Update(0, false);
    EXPECT_FALSE(channels.enabled);
    // Both members are checked while the parameter is disabled, the state in which a clearing
    // update would have set them to 0.
    EXPECT_EQ(Member(Mbr::VDC_IN_CH2), 1u);
    EXPECT_EQ(Member(Mbr::VDC_IN_CH3), 1u);
}

TEST_F(VideoSignalRules, TheWidthIsInBitsAndRgbTakesOnly8Bits)
{
    CNewGenParam& width = Param(Gp::GVDC_VID_WIDTH);
    // GetValueText takes the width in bits, not a position in a list, so 16 reads "16 bits". 0 and
    // 3 are not widths and both read "disabled".
    EXPECT_EQ(width.GetValueText(16), "16 bits");
    EXPECT_EQ(width.GetValueText(0), "disabled");
    EXPECT_EQ(width.GetValueText(3), "disabled");
    Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_PACK);
    // Offered texts are padded to two digits, hence the leading space, which the text for a single
    // value above does not show for 16.
    EXPECT_EQ(Offered(width), std::vector<std::string>{" 8 bits"});
    // The value follows the standard as well: it is the width in bits, 8, and not the position of
    // the only item.
    EXPECT_EQ(width.value, 8u);
}

TEST_F(VideoSignalRules, TheDigitalFormatShowsItsAvailableButtons)
{
    // The chosen format, RS-422, stays available while TTL is taken away, so one button is
    // disabled and the other is not.
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
    Choose(Gp::GVDC_DIG_VID_FORMAT, Mbr::VDC_422);
    SetOption(Bopt::DIG_VID_TTL, 0);
    CNewGenParam& format = Param(Gp::GVDC_DIG_VID_FORMAT);
    format.Update(0, false);
    FakeButtonGroup group;
    format.Show(&group);
    EXPECT_EQ(group.buttons[0].calls, std::vector<std::string>{"disable"});
    // An available button is left untouched; no call is made to enable it.
    EXPECT_TRUE(group.buttons[1].calls.empty());
    EXPECT_EQ(group.calls, std::vector<std::string>{"text RS-422"});

    // Format and options stay as they were, so the signal type alone disables the parameter on the
    // next update.
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_ANA);
    format.Update(0, false);
    EXPECT_FALSE(format.enabled) << "analog video has no digital format";
    format.Show(&group);
    // The group is reused and a button keeps its calls, so this single entry also shows that the
    // first Show made none on it.
    EXPECT_EQ(group.buttons[1].calls, std::vector<std::string>{"disable"});
}

TEST_F(VideoSignalRules, TheChrominanceInputListsTheBoardsInputs)
{
    CNewGenParam& chrominance = Param(Gp::GVDC_ANA_VID_C_CH);
    FakeComboBox combo;
    // With the default option the list has the one known input, and filling it raises no box.
    chrominance.Show(&combo);
    EXPECT_EQ(combo.items, std::vector<std::string>{"C input"});
    EXPECT_TRUE(ui.boxes.empty());

    // Input 0 is known and 2 is not. The unknown entry adds an empty item, raises a box and stops
    // the list, so the last 0 is not added. Exactly two items also show that Show refills the box
    // instead of adding to its earlier content.
    SetArray(Bopt::CHROMI_IN_AVAIL, {0, 2, 0});
    chrominance.Show(&combo);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"C input", ""})) << "the first unknown input ends the list";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Internal error: edgp chlist video chrom. input not supported."});
}

TEST_F(VideoSignalRules, CorrectionsSwitchTheFormatAndMatchTheChannels)
{
    // Corrections have to be allowed before ValidAll may change members; the reset further down
    // makes a second call necessary.
    AllowCorrections();
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
    Member(Mbr::VDC_TTL) = 1;
    // TTL is the selected format and the board now refuses it, while RS-422 stays available as the
    // replacement.
    SetOption(Bopt::DIG_VID_TTL, 0);
    CAutoCorrectHint hint;
    // The error bit is clear because the correction is made within the same call. The checks that
    // follow confirm that the old format is cleared as the new one is set, so two formats are
    // never left on.
    EXPECT_EQ(Param(Gp::GVDC_DIG_VID_FORMAT).ValidAll(true, &hint) & 1, 0);
    EXPECT_EQ(Member(Mbr::VDC_TTL), 0u);
    EXPECT_EQ(Member(Mbr::VDC_422), 1u);
    EXPECT_EQ(hint.correctionApplied, 1);
    // A row of the report gives the page and parameter, the old and new values, and the text of
    // the error that led to the change.
    EXPECT_EQ(report.RowTexts(), std::vector<std::string>{"Video Signal / Digital Video Format: TTL -> RS-422; "
                                                          "Digital video in TTL format, not supported by digitizer."});

    // Two cameras of one tap in RGB need six channels: more than there are;
    // two cameras in monochrome need two.
    Reset();
    AllowCorrections();
    // Code 1 is two cameras, which need two channels in monochrome. Channel 0 is on by default, so
    // with 2 and 3 there are three, one too many.
    Member(Mbr::CT_CAMERA) = 1;
    Member(Mbr::VDC_IN_CH3) = 1;
    Member(Mbr::VDC_IN_CH2) = 1;
    CAutoCorrectHint channelHint;
    EXPECT_EQ(Param(Gp::GVDC_ANA_VID_CH).ValidAll(true, &channelHint) & 1, 0);
    // The correction does not just drop one channel: it fills from channel 0 upwards with the
    // number needed, giving 0 and 1 although channel 1 was off before.
    EXPECT_EQ((std::vector<uint32_t>{Member(Mbr::VDC_IN_CH0), Member(Mbr::VDC_IN_CH1), Member(Mbr::VDC_IN_CH2),
                                     Member(Mbr::VDC_IN_CH3)}),
              (std::vector<uint32_t>{1, 1, 0, 0}));
    // The corrected count must leave no packet, neither for the channels nor for a rule checked
    // along with them.
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
}

}  // namespace
