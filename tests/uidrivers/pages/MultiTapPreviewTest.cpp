// The tap configuration page's logic: the destination pictures by mask,
// width, camera and analog channel; the user's choice of tap boxes with its
// limit; the grid of live boxes.

#include "uidrivers/pages/core/BoardPagePictures.h"
#include "uidrivers/pages/core/MultiTapPreview.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Pictures = std::array<uint32_t, 4>;
constexpr uint32_t E = IDB_TAP_EMPTY;

struct TapCase {
    TapPreviewInput input;  // mask, width, camera, analog channel
    Pictures pictures;
};

TEST(TapPreview, PicturesOfEachDestination)
{
    const TapCase cases[] = {
        // Two taps: width up to 8, a second destination only for a camera other than 0.
        {{3, 8, 1, 0}, {143, 161, E, E}},
        {{3, 8, 0, 0}, {143, E, E, E}},
        {{3, 10, 1, 0}, {170, E, E, E}},
        {{3, 24, 1, 0}, {E, E, E, E}},
        {{17, 1, 2, 0}, {146, 162, E, E}},
        {{129, 16, 0, 0}, {171, E, E, E}},
        {{1025, 8, 3, 0}, {152, 164, E, E}},
        {{1025, 17, 3, 0}, {E, E, E, E}},
        // One tap, up to 8 bits: camera 0 by its analog channel.
        {{1, 8, 0, 0}, {156, E, E, E}},
        {{1, 8, 0, 1}, {E, 165, E, E}},
        {{1, 8, 0, 2}, {E, E, 166, E}},
        {{1, 8, 0, 3}, {E, E, E, 167}},
        {{1, 8, 0, 4}, {E, E, E, E}},
        // ... cameras 1 to 3 fill camera + 1 destinations; others none.
        {{1, 0, 1, 3}, {156, 165, E, E}},
        {{1, 8, 2, 0}, {156, 165, 166, E}},
        {{1, 8, 3, 0}, {156, 165, 166, 167}},
        {{1, 8, 4, 0}, {E, E, E, E}},
        // One tap of 9 to 16 bits; nothing wider.
        {{1, 9, 0, 2}, {168, E, E, E}},
        {{1, 16, 1, 0}, {168, 169, E, E}},
        {{1, 12, 2, 0}, {E, E, E, E}},
        {{1, 17, 0, 0}, {E, E, E, E}},
        // Four taps: one picture whatever the width.
        {{15, 8, 0, 0}, {145, E, E, E}},
        {{51, 12, 1, 0}, {158, E, E, E}},
        {{85, 40, 3, 0}, {148, E, E, E}},
        {{897, 8, 0, 0}, {151, E, E, E}},
        {{3075, 16, 0, 0}, {159, E, E, E}},
        {{5137, 8, 2, 0}, {160, E, E, E}},
        {{9473, 0xFFFFFFFF, 0, 0}, {154, E, E, E}},
        // Any other mask.
        {{0, 8, 1, 0}, {E, E, E, E}},
        {{7, 8, 1, 0}, {E, E, E, E}},
        {{2, 8, 0, 0}, {E, E, E, E}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.input.mask << " width " << c.input.width << " camera "
                                        << c.input.camera << " channel " << c.input.analogChannel);
        EXPECT_EQ(ComputeTapPreview(c.input), c.pictures);
    }
}

TEST(TapPreview, EveryPictureItShowsCanBeDrawn)
{
    const uint32_t masks[] = {0, 1, 3, 15, 17, 51, 85, 129, 897, 1025, 3075, 5137, 9473, 16383};
    std::set<uint32_t> shown;
    for (const uint32_t mask : masks)
        for (const uint32_t width : {8u, 16u, 32u})
            for (uint32_t camera = 0; camera < 5; ++camera)
                for (uint32_t channel = 0; channel < 5; ++channel)
                    for (const uint32_t id : ComputeTapPreview({mask, width, camera, channel})) shown.insert(id);
    for (const uint32_t id : shown) EXPECT_NE(FindBoardPagePicture(id), nullptr) << id;
    EXPECT_EQ(shown.size(), 26u) << "every picture of the table is reachable";
    EXPECT_NE(FindBoardPagePicture(kTapDefaultPicture), nullptr);
}

TEST(TapSelection, WithOneTapOnlyOneMoreBoxThanBitZero)
{
    // CT_TAPS 1: at most 2 boxes.
    CTapSelection taps;
    taps.Reset(1);
    EXPECT_EQ(taps.Count(), 1);
    const auto second = taps.Click(3, true, 1);
    EXPECT_TRUE(second.checked);
    EXPECT_TRUE(second.validate);
    EXPECT_EQ(taps.Mask(), 9u);
    // A third is refused and unchecked, the mask unchanged, and still validated.
    const auto third = taps.Click(5, true, 1);
    EXPECT_FALSE(third.checked);
    EXPECT_TRUE(third.validate);
    EXPECT_EQ(taps.Mask(), 9u);
    EXPECT_EQ(taps.Count(), 2);
    // Clearing one makes room again.
    const auto cleared = taps.Click(3, false, 1);
    EXPECT_FALSE(cleared.checked);
    EXPECT_TRUE(cleared.validate);
    EXPECT_EQ(taps.Mask(), 1u);
    EXPECT_TRUE(taps.Click(5, true, 1).checked);
    EXPECT_EQ(taps.Mask(), 33u);
    EXPECT_EQ(taps.MaskText(), "33");
}

TEST(TapSelection, BitZeroCannotBeCleared)
{
    CTapSelection taps;
    taps.Reset(3);
    const auto click = taps.Click(0, false, 2);
    EXPECT_TRUE(click.checked);
    EXPECT_FALSE(click.validate) << "nothing changed, nothing to validate";
    EXPECT_EQ(taps.Mask(), 3u);
    EXPECT_EQ(taps.Count(), 2);
}

TEST(TapSelection, CountAndLimitEdges)
{
    CTapSelection taps;
    // The count is taken over bits 0 to 15; bits above stay in the mask.
    taps.Reset(0x1C001u);
    EXPECT_EQ(taps.Count(), 3);
    EXPECT_EQ(taps.MaskText(), "114689");
    // CT_TAPS 2 allows 4 boxes: one more here.
    EXPECT_TRUE(taps.Click(1, true, 2).checked);
    EXPECT_FALSE(taps.Click(2, true, 2).checked);
    // A huge CT_TAPS sets no limit (no shift past the word).
    taps.Reset(1);
    for (int bit = 1; bit < 14; ++bit) EXPECT_TRUE(taps.Click(bit, true, 40).checked) << bit;
    EXPECT_EQ(taps.Mask(), 0x3FFFu);
    EXPECT_EQ(taps.Count(), 14);
    // CT_TAPS 0: only bit 0.
    taps.Reset(1);
    EXPECT_FALSE(taps.Click(13, true, 0).checked);
    // A negative mask is written as the signed number it is.
    taps.Reset(0x80000001u);
    EXPECT_EQ(taps.MaskText(), "-2147483647");
}

TEST(TapBoxes, TheGridHoldsFourteenLiveBoxes)
{
    std::set<int32_t> ids;
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t bit = 0; bit < static_cast<int32_t>(kTapBoxes.size()); ++bit) {
        const TapBox& box = kTapBoxes[bit];
        EXPECT_EQ(box.bit, bit);
        EXPECT_EQ(FindTapBoxById(box.id), &box);
        EXPECT_EQ(FindTapBoxAt(box.row, box.column), &box);
        EXPECT_LT(box.row, kTapGridSize);
        EXPECT_LT(box.column, kTapGridSize);
        ids.insert(box.id);
        cells.insert({box.row, box.column});
    }
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(cells.size(), 14u);
    EXPECT_EQ(FindTapBoxAt(7, 7), nullptr);
    EXPECT_EQ(FindTapBoxById(1018), nullptr);
}

}  // namespace
