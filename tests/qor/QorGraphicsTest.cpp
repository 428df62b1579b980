// Drawing: text in the built-in font, dots, lines and rectangles, clipping,
// the default context, control and inquiry of a context.
#include <string>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;

// Gives each test a one-band 8-bit buffer of 40 x 20 on the host system and a graphics context of
// its own.
class Graphics : public QorTest {
protected:
    void SetUp() override
    {
        QorTest::SetUp();
        buf = QbufAllocColor(host, 1, 40, 20, 8, Q_IMAGE, nullptr);
        gc = QgraAlloc(host, nullptr);
        ASSERT_NE(gc, 0u);
    }
    // The buffer as rows of '#' (value `on`), '.' (0) and '?' (anything else).
    std::vector<std::string> Rows(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t on = 255)
    {
        std::vector<uint8_t> pixels(size_t(w) * h);
        QbufGet2d(buf, x, y, w, h, pixels.data());
        std::vector<std::string> rows;
        for (int32_t r = 0; r < h; ++r) {
            std::string row;
            for (int32_t c = 0; c < w; ++c) {
                const uint8_t v = pixels[size_t(r) * w + c];
                // `on` is compared first, so a caller that passes 0 would see '#' for the empty
                // pixels.
                row += v == on ? '#' : v == 0 ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    int32_t Count(uint8_t value)
    {
        // The size repeats the buffer's 40 x 20 from SetUp and must change with it, as QbufGet
        // copies the whole buffer.
        std::vector<uint8_t> pixels(40 * 20);
        QbufGet(buf, pixels.data());
        return static_cast<int32_t>(std::count(pixels.begin(), pixels.end(), value));
    }

    QID buf = 0, gc = 0;
};

TEST_F(Graphics, TextIsDrawnInTheBuiltInFont)
{
    // The text starts at x = 1 while the rows are read from x = 0, so the first column of the
    // expected picture lies left of the text.
    QgraText(Q_DEFAULT, buf, 1, 2, "A1");
    ASSERT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    const std::vector<std::string> expected = {
        "..###....#..",
        ".#...#..##..",
        ".#...#...#..",
        ".#...#...#..",
        ".#####...#..",
        ".#...#...#..",
        ".#...#..###.",
        "............",
    };
    EXPECT_EQ(Rows(0, 2, 12, 8), expected);
    // The 'A' has 18 lit pixels and the '1' has 10. A total of 28 over the whole buffer leaves
    // none elsewhere.
    EXPECT_EQ(Count(255), 18 + 10) << "nothing outside the two cells";
}

TEST_F(Graphics, ContextsChooseColourBackgroundFontAndScale)
{
    QbufClear(buf, 9);
    QgraColor(gc, 200);
    QgraBackColor(gc, 0);
    // In opaque mode the cell's unlit pixels are painted with the background colour, here 0 over
    // the buffer's 9.
    QgraControl(gc, Q_BACKGROUND_MODE, Q_OPAQUE);
    QgraFont(gc, QgraFontMedium());
    QgraText(gc, buf, 0, 0, "-");
    // A medium '-' is its 5 x 1 bar twice as large, in a 12 x 16 cell filled with the background.
    EXPECT_EQ(Rows(0, 6, 12, 2, 200), std::vector<std::string>(2, "##########.."));
    EXPECT_EQ(Rows(0, 0, 12, 1, 200), std::vector<std::string>{"............"});
    // 800 pixels less the 192 of one 12 x 16 cell leaves 608 untouched.
    EXPECT_EQ(Count(9), 40 * 20 - 12 * 16) << "only the cell";
    int32_t size = 0;
    QgraInquire(gc, Q_FONT_SIZE_Y, &size);
    EXPECT_EQ(size, 16);
    QgraFontScale(gc, 0.5, 0.5);
    QgraInquire(gc, Q_FONT_SIZE_X, &size);
    // The reported size includes the scale: the medium font's 12 columns times 0.5.
    EXPECT_EQ(size, 6);
}

TEST_F(Graphics, ShapesAreDrawnAndClipped)
{
    QgraLine(gc, buf, 0, 0, 3, 3);
    EXPECT_EQ(Rows(0, 0, 4, 4), (std::vector<std::string>{"#...", ".#..", "..#.", "...#"}));
    QbufClear(buf, 0);
    // The corners come in no particular order: x runs from 3 back to 0, and the outline still
    // covers columns 0 to 3 and rows 1 to 3.
    QgraRect(gc, buf, 3, 1, 0, 3);
    EXPECT_EQ(Rows(0, 0, 5, 5), (std::vector<std::string>{".....", "####.", "#..#.", "####.", "....."}));
    QbufClear(buf, 0);
    QgraRectFill(gc, buf, 38, 18, 100, 100);
    // Only columns 38 and 39 and rows 18 and 19 lie inside the buffer.
    EXPECT_EQ(Count(255), 4) << "clipped to the buffer";
    QgraLine(gc, buf, -10, 5, 50, 5);
    // The line runs past both sides and leaves one pixel in each of the 40 columns, on a row the
    // filled corner does not touch.
    EXPECT_EQ(Count(255), 4 + 40);
    // Column 40 is the first one outside, as the last is 39.
    QgraDot(gc, buf, 40, 0);
    EXPECT_EQ(Count(255), 44) << "a dot outside draws nothing";
    QgraBackColor(gc, 7);
    QgraClear(gc, buf);
    EXPECT_EQ(Count(7), 40 * 20);
}

TEST_F(Graphics, TheDefaultContextDrawsWithTheBuffersLargestValue)
{
    QID deep = QbufAllocColor(host, 3, 8, 8, 16, Q_IMAGE, nullptr);
    QgraDot(Q_DEFAULT, deep, 2, 3);
    // One pixel read from a three-band buffer yields three 16-bit samples, one for each band.
    uint16_t rgb[3] = {};
    QbufGet2d(deep, 2, 3, 1, 1, rgb);
    EXPECT_EQ(rgb[0], 0xFFFF);
    EXPECT_EQ(rgb[2], 0xFFFF) << "every band";
}

// The last rectangle the hook reported. The test reads it straight after drawing, so the hook must
// have run before the drawing call returns.
int32_t tX, tY, tW, tH;
int32_t Modified(int32_t, QHOOKEVENT event, void*)
{
    QbufGetHookInfo(event, Q_OFFSET_X, &tX);
    QbufGetHookInfo(event, Q_OFFSET_Y, &tY);
    QbufGetHookInfo(event, Q_SIZE_X, &tW);
    QbufGetHookInfo(event, Q_SIZE_Y, &tH);
    return 0;
}

TEST_F(Graphics, DrawingTellsTheChangedRectangle)
{
    QbufHookFunction(buf, Q_MODIFIED, Modified, nullptr);
    QgraText(gc, buf, 30, 15, "ab");
    // Two 6 x 8 characters at (30, 15) would cover 12 x 8 pixels, but only 10 columns and 5 rows
    // remain before the buffer's edge.
    EXPECT_EQ(std::vector<int32_t>({tX, tY, tW, tH}), (std::vector<int32_t>{30, 15, 10, 5})) << "clipped";
    QgraLine(gc, buf, 5, 9, 2, 1);
    // The line is drawn from its larger corner to its smaller one, yet the rectangle starts at (2,
    // 1). Both ends count: columns 2 to 5 make 4 and rows 1 to 9 make 9.
    EXPECT_EQ(std::vector<int32_t>({tX, tY, tW, tH}), (std::vector<int32_t>{2, 1, 4, 9}));
}

TEST_F(Graphics, ControlsAndInquiries)
{
    QgraControl(gc, Q_COLOR, 17.5);
    // Colour and scale are returned as double, while the font and its cell size are returned as
    // int32_t. The variable passed must match the type of the inquiry.
    double value = 0;
    QgraInquire(gc, Q_COLOR, &value);
    EXPECT_EQ(value, 17.5);
    QgraControl(gc, Q_FONT_SCALE_X, 3);
    QgraInquire(gc, Q_FONT_SCALE_X, &value);
    EXPECT_EQ(value, 3);
    int32_t font = 0;
    QgraControl(gc, Q_FONT, QgraFontLarge());
    QgraInquire(gc, Q_FONT, &font);
    EXPECT_EQ(font, QgraFontLarge());
    struct Refusal {
        int32_t type;
        double value;
        int32_t error;
    };
    // The first three rows are settable types with values out of range. The cell size follows from
    // font and scale and can only be inquired, so the type itself is refused.
    const Refusal cases[] = {
        {Q_FONT, 7, QERR_INVALID_CONTROL_VALUE},
        {Q_FONT_SCALE_Y, 0, QERR_INVALID_CONTROL_VALUE},
        {Q_BACKGROUND_MODE, 3, QERR_INVALID_CONTROL_VALUE},
        {Q_FONT_SIZE_X, 5, QERR_INVALID_CONTROL_TYPE},
    };
    for (const Refusal& c : cases) {
        QgraControl(gc, c.type, c.value);
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), c.error) << c.type;
    }
    QgraInquire(gc, 4242, &font);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_INQUIRE_TYPE);
    QgraInquire(gc, Q_OWNER_SYSTEM, &font);
    EXPECT_EQ(font, static_cast<int32_t>(host));
    QgraArc(gc, buf, 5, 5, 3, 3, 0, 90);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_NOT_SUPPORTED);
}

}  // namespace
