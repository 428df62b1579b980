// The Camera Link configuration page's preview: the pictures of the
// configuration, of each channel and of the data bus, the channel-1
// controls on a board without a second channel, and the text under the bus.

#include "uidrivers/pages/core/BoardPagePictures.h"
#include "uidrivers/pages/core/ClConfigurationPreview.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: the first six values go to ComputeClConfigurationPreview as its input, the
// rest are what must come back. The order matters, since the rows are filled by position and the
// four pictures share one type.
struct PreviewCase {
    const char* what;
    ClConfigurationInput input;
    uint32_t configurationPicture;
    uint32_t ch0Picture;
    uint32_t ch1Picture;
    uint32_t busPicture;
    const char* busText;
};

// The rows fix how the bus follows the channels. With one box on, the bus repeats that channel's
// picture: modes 0 and 3 with only box 1 on give 174 and 182, and the bus shows 182. With both on,
// the pair decides: modes 0 and 0 give bus 188, while 1 and 0 give 196 although each channel has a
// picture of its own. A channel whose box is off still gets the picture of its mode.
TEST(ClConfigurationPreview, PicturesAndBusText)
{
    // input: configuration, mode 0, mode 1, box 0, box 1, CLC_MODE_BASE.
    const PreviewCase cases[] = {
        {"both on, 2 + 0: the bus pair at position 4", {0, 2, 0, true, true, 1}, 200, 175, 179, 192,
         kClSynchronousNote},
        {"both on, the first pair", {0, 0, 0, true, true, 1}, 200, 174, 179, 188, kClSynchronousNote},
        {"both on, the last pair (key 4)", {0, 4, 0, true, true, 1}, 200, 155, 179, 194, kClSynchronousNote},
        {"both on, 17: modes 1 and 1", {0, 1, 1, true, true, 1}, 200, 176, 181, 191, kClSynchronousNote},
        {"both on, a pair not in the list", {0, 1, 0, true, true, 1}, 200, 176, 179, 196, kClInvalidConfiguration},
        {"medium with a base mode on channel 0", {1, 3, 0, true, false, 1}, 201, 196, 196, 196,
         kClInvalidConfiguration},
        {"medium mode on a medium configuration", {1, 7, 0, true, false, 1}, 201, 185, 196, 185, ""},
        {"medium with both on: the base pair's modes are not medium", {1, 0, 2, true, true, 1}, 201, 196, 196, 196,
         kClInvalidConfiguration},
        {"full: no mode belongs to it", {2, 0, 0, true, false, 1}, 205, 196, 196, 196, kClInvalidConfiguration},
        {"configuration out of range counts as base", {7, 0, 0, true, false, 1}, 200, 174, 179, 174, ""},
        {"mode beyond 9", {0, 10, 0, true, false, 1}, 200, 196, 179, 196, kClInvalidConfiguration},
        {"only channel 1 on", {0, 0, 3, false, true, 1}, 200, 174, 182, 182, ""},
        {"only channel 1 on, with a medium mode", {0, 0, 5, false, true, 1}, 200, 174, 196, 196,
         kClInvalidConfiguration},
        {"neither on", {0, 0, 0, false, false, 1}, 200, 174, 179, 196, kClInvalidConfiguration},
        {"no second channel: its box counts as off", {0, 2, 0, true, true, 0}, 200, 175, 179, 175, ""},
        {"no second channel and channel 0 off", {0, 0, 0, false, true, 0}, 200, 174, 179, 196,
         kClInvalidConfiguration},
    };
    // The EXPECT checks let the loop run on after a mismatch, so one run reports every wrong field
    // of every row, and the trace puts the row's text beside each failure.
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ClConfigurationPreview preview = ComputeClConfigurationPreview(c.input);
        EXPECT_EQ(preview.configurationPicture, c.configurationPicture);
        EXPECT_EQ(preview.channel0.picture, c.ch0Picture);
        EXPECT_EQ(preview.channel1.picture, c.ch1Picture);
        EXPECT_EQ(preview.busPicture, c.busPicture);
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(preview.busText), c.busText);
    }
}

TEST(ClConfigurationPreview, ChannelOneControlsFollowTheBoardOption)
{
    // The value 2 is here to show that any nonzero option counts as a second channel, not just 1.
    for (const uint32_t modeBase : {0u, 1u, 2u}) {
        SCOPED_TRACE(modeBase);
        // Both boxes are ticked, so when channel 1 is expected off for option 0, that comes from
        // the board option and not from its box. Mode 9 does not belong to configuration 0, which
        // is what makes channel 0 invalid below.
        const ClConfigurationPreview preview = ComputeClConfigurationPreview({0, 9, 0, true, true, modeBase});
        // Channel 0 is always shown and usable, even with a mode of another type.
        EXPECT_TRUE(preview.channel0.shown);
        EXPECT_TRUE(preview.channel0.enabled);
        // A channel can be on and not valid at once: the box sets the one, the mode's fit to the
        // configuration the other.
        EXPECT_TRUE(preview.channel0.on);
        EXPECT_FALSE(preview.channel0.valid);
        EXPECT_EQ(preview.channel1.shown, modeBase != 0);
        EXPECT_EQ(preview.channel1.enabled, modeBase != 0);
        EXPECT_EQ(preview.channel1.on, modeBase != 0);
    }
}

TEST(ClConfigurationPreview, EveryPictureItShowsCanBeDrawn)
{
    // The ranges reach past the usable values on purpose: configuration 3 counts as base and mode
    // 10 is beyond the last mode, so the fallback pictures are looked up too. That makes 4 x 11 x
    // 11 x 4 = 1936 inputs.
    for (uint32_t configuration = 0; configuration < 4; ++configuration)
        for (uint32_t mode0 = 0; mode0 < 11; ++mode0)
            for (uint32_t mode1 = 0; mode1 < 11; ++mode1)
                for (int boxes = 0; boxes < 4; ++boxes) {
                    // Bit 0 of boxes is the box of channel 0 and bit 1 that of channel 1, so 2
                    // means only channel 1 is on. The closing 1 gives the board its second
                    // channel; with 0 the second box would have no effect.
                    const ClConfigurationPreview preview = ComputeClConfigurationPreview(
                        {configuration, mode0, mode1, (boxes & 1) != 0, (boxes & 2) != 0, 1});
                    for (const uint32_t id : {preview.configurationPicture, preview.channel0.picture,
                                              preview.channel1.picture, preview.busPicture}) {
                        EXPECT_NE(FindBoardPagePicture(id), nullptr)
                            << id << " for " << configuration << " " << mode0 << " " << mode1 << " " << boxes;
                    }
                }
}

}  // namespace
