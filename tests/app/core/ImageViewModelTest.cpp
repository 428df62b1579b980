// What the image views compute without windows: pixel texts and readouts,
// the child area's pane text, the visible cells of a scrolled text view,
// the child-area tracker, and the synchronisation watch of a grab.
#include <gtest/gtest.h>

#include <cstring>

#include "ImageTestSupport.h"
#include "app/core/ImageViewModel.h"
#include "app/core/System.h"

using apptest::ImageAppRun;

namespace {

// Each test runs on its own ImageAppRun, built once CleanState has been set up and destroyed
// before CleanState is torn down. If the run does not start, the fatal assertion in SetUp keeps
// the test body from running.
struct ImageViews : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        run = std::make_unique<ImageAppRun>();
        ASSERT_TRUE(run->started);
    }
    void TearDown() override
    {
        run.reset();
        CleanState::TearDown();
    }
    CImageDoc* NewImage(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits)
    {
        return run->NewImage(sizeX, sizeY, bands, bits);
    }
    // Writes one pixel's bands (planar samples of the buffer's size).
    static void Put(CImageDoc& image, int32_t x, int32_t y, std::vector<uint32_t> bands)
    {
        // The bands lie one after another in data, so three 16-bit bands take 6 bytes. The memcpy
        // takes the first bytes of each uint32_t, which hold the low part of the value on a
        // little-endian machine: 0x1F2E is stored as 2E 1F.
        const int32_t bytes = SampleBytes(image.GetBitDepth());
        std::vector<uint8_t> data(bands.size() * bytes);
        for (size_t band = 0; band < bands.size(); ++band) std::memcpy(&data[band * bytes], &bands[band], bytes);
        QbufPut2d(image.GetImageBuffer(), x, y, 1, 1, data.data());
    }

    std::unique_ptr<ImageAppRun> run;
};

TEST_F(ImageViews, PixelsReadAsHexadecimalTextByBandsAndDepth)
{
    struct Case {
        int32_t bands, bits;
        std::vector<uint32_t> pixel;
        const char* row;      // the cached row's text of columns 1 and 2 (2 is 0)
        const char* readout;  // the cursor's readout at (1, 0)
    };
    // The row text pads each band to its full number of digits and joins the bands, while the
    // readout drops leading zeros and puts colons between them: 01, 80, FE give "0180FE" in one
    // and "1:80:FE" in the other.
    const Case cases[] = {
        {1, 8, {0xAB}, "AB 00 ", "1,0=AB"},
        {1, 16, {0x1F2E}, "1F2E 0000 ", "1,0=1F2E"},
        {3, 8, {0x01, 0x80, 0xFE}, "0180FE 000000 ", "1,0=1:80:FE"},
        {3, 16, {0x0102, 0xA0B0, 0xFFFF}, "0102A0B0FFFF 000000000000 ", "1,0=102:A0B0:FFFF"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.row);
        CImageDoc* image = NewImage(4, 2, row.bands, row.bits);
        ASSERT_TRUE(image);
        Put(*image, 1, 0, row.pixel);
        // The row text covers two pixels, so half its length is the width of one, trailing blank
        // included: "0180FE 000000 " has 14 characters, hence 7.
        EXPECT_EQ(PixelTextWidth(row.bands, row.bits), static_cast<int32_t>(std::strlen(row.row) / 2));
        image->LoadPixelCache(0, 1, 2, 3);
        EXPECT_EQ(PixelRowText(*image, 0, 1, 3), row.row);
        image->FreePixelCache();
        // The cache is freed by now, so the readout has to work without it.
        EXPECT_EQ(PixelReadoutText(*image, 1, 0), row.readout);
        EXPECT_EQ(PixelReadoutText(*image, 4, 0), "") << "outside the image";
        image->OnCloseDocument();
    }
}

TEST_F(ImageViews, TheChildAreaPaneAndTheFrameRatePane)
{
    CImageDoc* image = NewImage(64, 48, 3, 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(ChildAreaText(*image), "0,0 64x48 (3*16 Bits)");
    // The rectangle is left, top, right, bottom, and the pane shows its origin and size: 14 - 4 =
    // 10 wide and 25 - 5 = 20 high.
    ASSERT_TRUE(image->SetChildArea({4, 5, 14, 25}));
    EXPECT_EQ(ChildAreaText(*image), "4,5 10x20 (3*16 Bits)");
    EXPECT_EQ(FrameRateText(*image), "0.00 fps");
}

TEST_F(ImageViews, AScrolledViewShowsTheCellsItsSpanTouches)
{
    struct Case {
        int32_t from, to, cell, count, first, last;
    };
    // The range ends one past the last visible cell. A right edge at 100 lies exactly on a
    // boundary and still counts cell 10, so last is 100 / 10 + 1 = 11.
    const Case cases[] = {
        {0, 100, 10, 50, 0, 11},   // the cell the right edge touches
        {95, 195, 10, 50, 9, 20},  // a partly shown first cell
        {0, 1000, 10, 50, 0, 50},  // no more than the image
        {490, 600, 10, 50, 49, 50},
    };
    for (const Case& row : cases) {
        const CellRange range = VisibleCells(row.from, row.to, row.cell, row.count);
        EXPECT_EQ(range.first, row.first) << row.from;
        EXPECT_EQ(range.last, row.last) << row.from;
    }
    // The position is rounded down to a whole cell: 4 * 13 = 52.
    EXPECT_EQ(CellAlignedPosition(57, 13), 52);
    EXPECT_EQ(CellAlignedPosition(57, 1), 57);
    EXPECT_EQ(DisplayWidthFactor(16, false), 2) << "a 16-bit image shown without 16-to-8 is twice as wide";
    EXPECT_EQ(DisplayWidthFactor(16, true), 1);
    EXPECT_EQ(DisplayWidthFactor(8, false), 1);
}

TEST_F(ImageViews, TheTrackerMovesOrStretchesTheChildAreaAndTheImageClipsIt)
{
    const ImageRect area{10, 20, 50, 60};
    struct Case {
        int32_t x, y;
        TrackerHit hit;
        ImageRect dragged;  // by (+5, -7)
    };
    // With a tolerance of 3, a point slightly outside still hits: (10, 62) is 2 below the bottom
    // edge and gives BottomLeft, while (5, 40) is 5 left of the area and gives None. A drag
    // changes just the coordinates of the edges that were hit, so Top turns 20 into 13.
    const Case cases[] = {
        {11, 21, TrackerHit::TopLeft, {15, 13, 50, 60}},     {50, 60, TrackerHit::BottomRight, {10, 20, 55, 53}},
        {30, 20, TrackerHit::Top, {10, 13, 50, 60}},         {48, 40, TrackerHit::Right, {10, 20, 55, 60}},
        {30, 40, TrackerHit::Inside, {15, 13, 55, 53}},      {5, 40, TrackerHit::None, area},
        {10, 62, TrackerHit::BottomLeft, {15, 20, 50, 53}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(HitTestTracker(area, row.x, row.y, 3), row.hit);
        EXPECT_EQ(DragTracker(area, row.hit, 5, -7), row.dragged);
    }
    EXPECT_EQ(HitTestTracker({50, 60, 10, 20}, 30, 40, 3), TrackerHit::Inside) << "corners in any order";
    // The corners are put in order first, giving 20, -5, 70, 30, and then cut to the 64x48 image.
    EXPECT_EQ(ClipToImage({70, -5, 20, 30}, 64, 48), (ImageRect{20, 0, 64, 30}));
}

TEST_F(ImageViews, TheSyncWatchLosesAndRestoresSynchronisationDuringAGrab)
{
    CSyncWatch watch;
    // The two inputs differ in their third value alone: 0.0 makes the watch report a loss, 25.0 a
    // recovery.
    CSyncWatch::Input stopped{true, true, 0.0f, false};
    CSyncWatch::Input running{true, true, 25.0f, false};
    using Change = CSyncWatch::Change;
    watch.Restart();
    EXPECT_EQ(watch.OnTimer(true, stopped), Change::None) << "never on the first timer message of a grab";
    EXPECT_EQ(watch.OnTimer(false, stopped), Change::None) << "timer 2 is not looked at";
    EXPECT_EQ(watch.OnTimer(true, stopped), Change::Lost);
    EXPECT_FALSE(watch.IsSynchronized());
    // A loss is reported once, and further timer messages in the same state give None.
    EXPECT_EQ(watch.OnTimer(true, stopped), Change::None);
    EXPECT_EQ(watch.OnTimer(true, running), Change::Restored);
    EXPECT_TRUE(watch.IsSynchronized());

    // The watch is synchronised again at this point, so None for the next two inputs cannot come
    // from a loss that was reported earlier.
    CSyncWatch::Input triggered = stopped;
    triggered.triggerSource = true;
    EXPECT_EQ(watch.OnTimer(true, triggered), Change::None) << "a triggered grab may wait";
    CSyncWatch::Input unwatched = stopped;
    unwatched.watchedSystem = false;
    EXPECT_EQ(watch.OnTimer(true, unwatched), Change::None);
    EXPECT_TRUE(IsSyncWatchedSystem(run->Active())) << "a HAL board";
    EXPECT_FALSE(IsSyncWatchedSystem(nullptr));
}

}  // namespace
