// Buffers: allocation, children, copies between depths, get and put formats,
// the buffer-modified hook.
#include <cstring>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;

// Writes small known pixel patterns into buffers by put, clear and copy and compares the bytes
// that come back. The fixture adds one system each from qorvga.so and qorhal.so to the host
// system, as systems differ in the attributes and depths they accept. QbufGet delivers the bands
// as consecutive planes, so a sample lies at (band * height + y) * width + x, which the index sums
// in the checks rely on. Table-driven tests attach the row's text to each check, so a failure
// names its case.
class Buffers : public QorTest {
protected:
    void SetUp() override
    {
        // The base part has to come first: QsysAlloc fails while there is no application.
        QorTest::SetUp();
        vga = QsysAlloc(SystemEntry("qorvga.so"), 0, Q_DEFAULT, nullptr);
        board = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
    }
    QID vga = 0, board = 0;
};

// systemIndex picks from the test's array of systems; the fields after it follow the argument
// order of QbufAllocColor.
struct Refusal {
    const char* what;
    int32_t systemIndex;  // 0 host, 1 vga, 2 board
    int32_t bands, sizeX, sizeY, type, attribute;
    int32_t error;
};

TEST_F(Buffers, RefuseWhatASystemCannotHold)
{
    // A height of 40000 breaks the size limit while 32767 passes it. The last row therefore gets
    // as far as the memory check: 3 x 32767 x 32767 x 2 bytes is about 6.4 billion, more than 32
    // bits can hold, so the sum must be made in a wider type.
    const Refusal cases[] = {
        {"grab buffer on the host", 0, 1, 64, 64, 8, Q_IMAGE + Q_GRAB, QERR_BUFFER_ATTRIBUTE},
        {"display buffer on the host", 0, 1, 64, 64, 8, Q_IMAGE + Q_DISP + Q_PROC, QERR_BUFFER_ATTRIBUTE},
        {"grab buffer on the VGA system", 1, 1, 64, 64, 8, Q_IMAGE + Q_GRAB, QERR_BUFFER_ATTRIBUTE},
        {"32 bits on a board", 2, 1, 64, 64, 32, Q_IMAGE, QERR_BUFFER_TYPE},
        {"two bands", 0, 2, 64, 64, 8, Q_IMAGE, QERR_BUFFER_BAND},
        {"33 bits", 0, 1, 64, 64, 33, Q_IMAGE, QERR_BUFFER_TYPE},
        {"unknown type bits", 0, 1, 64, 64, 8 | 0x100, Q_IMAGE, QERR_BUFFER_TYPE},
        {"zero width", 0, 1, 0, 64, 8, Q_IMAGE, QERR_BUFFER_SIZE},
        {"too high", 0, 1, 64, 40000, 8, Q_IMAGE, QERR_BUFFER_SIZE},
        {"image and LUT", 0, 1, 64, 1, 8, Q_IMAGE + Q_LUT, QERR_BUFFER_ATTRIBUTE},
        {"neither image nor LUT", 0, 1, 64, 64, 8, Q_PROC, QERR_BUFFER_ATTRIBUTE},
        {"16-bit DIB", 1, 1, 64, 64, 16, Q_IMAGE + Q_DIB, QERR_BUFFER_ATTRIBUTE},
        {"beyond the board's memory", 2, 3, 32767, 32767, 16, Q_IMAGE, QERR_SYSTEM_MEMORY},
    };
    const QID systems[] = {host, vga, board};
    for (const Refusal& c : cases) {
        // Preset to a value other than 0, so the check shows that a refusal writes 0 into the
        // caller's variable.
        QID out = 99;
        EXPECT_EQ(QbufAllocColor(systems[c.systemIndex], c.bands, c.sizeX, c.sizeY, c.type, c.attribute, &out), 0u)
            << c.what;
        EXPECT_EQ(out, 0u) << c.what;
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), c.error) << c.what;
    }
    // The counterpart to the refusals: grab and display attributes with 16 bits are fine on the
    // board.
    EXPECT_NE(QbufAllocColor(board, 3, 640, 480, 16, Q_IMAGE + Q_GRAB + Q_PROC + Q_DISP, nullptr), 0u);
}

TEST_F(Buffers, FreedMemoryCanBeAllocatedAgain)
{
    // 3 x 6000 x 6000 x 2 bytes = 206 MiB of the board's 256 MiB.
    QID a = QbufAllocColor(board, 3, 6000, 6000, 16, Q_IMAGE, nullptr);
    ASSERT_NE(a, 0u);
    // Just 50 MiB are left, so the same size does not fit a second time.
    EXPECT_EQ(QbufAllocColor(board, 3, 6000, 6000, 16, Q_IMAGE, nullptr), 0u);
    QbufFree(a);
    EXPECT_NE(QbufAllocColor(board, 3, 6000, 6000, 16, Q_IMAGE, nullptr), 0u);
}

TEST_F(Buffers, ChildBuffersSharePixelsWithTheirParent)
{
    QID parent = QbufAllocColor(host, 3, 8, 6, 8, Q_IMAGE, nullptr);
    // Covers columns 2 to 5 and rows 1 to 3 in all three bands.
    QID child = QbufChild2d(parent, 2, 1, 4, 3, nullptr);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(QbufInquire(child, Q_PARENT_OFFSET_X, nullptr), 2);
    EXPECT_EQ(QbufInquire(child, Q_PARENT_OFFSET_Y, nullptr), 1);
    EXPECT_EQ(QbufInquire(child, Q_PARENT_ID, nullptr), int32_t(parent));
    QbufClear(child, 7);
    std::vector<uint8_t> all(8 * 6 * 3);
    QbufGet(parent, all.data());
    // A plane has 8 x 6 = 48 bytes. Band 1, row 1, column 2 is at (1 * 6 + 1) * 8 + 2 = 58 and
    // lies in the child, so it holds 7.
    for (int b = 0; b < 3; ++b)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(all[(b * 6 + y) * 8 + x], (x >= 2 && x < 6 && y >= 1 && y < 4) ? 7 : 0) << x << "," << y;

    // A different value per band, so that the reading below shows which band it came from.
    const uint8_t dot[3] = {1, 2, 3};
    QbufPut2d(parent, 3, 2, 1, 1, dot);
    // Offsets count from the child: (2, 1) + (1, 1) is the parent's (3, 2), the pixel just
    // written, and the green band of it holds 2.
    QID grandchild = QbufChildColor2d(child, Q_GREEN, 1, 1, 1, 1, nullptr);
    uint8_t seen = 0;
    QbufGet(grandchild, &seen);
    EXPECT_EQ(seen, 2) << "a child of a child sees the parent's pixel";

    // Column 5 plus width 4 ends at 9, past the 8 columns, and is refused instead of being cut
    // down.
    EXPECT_EQ(QbufChild2d(parent, 5, 0, 4, 1, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_CHILD_REGION);
    QbufFree(parent);
    EXPECT_EQ(QbufInquire(grandchild, Q_SIZE_X, nullptr), 0) << "children go with their parent";
}

// Values are kept in 32 bits whatever the depth; Samples packs them into the bytes that a buffer
// of that type takes.
struct Conversion {
    const char* what;
    int32_t srcBands, srcType;
    std::vector<uint32_t> src;  // one pixel, all bands
    int32_t dstBands, dstType;
    std::vector<uint32_t> expected;
};

// Takes the depth from the low eight bits of the type, so that added flags do not count, and
// rounds it up to 1, 2 or 4 bytes. A 10-bit 1023 takes two bytes, FF 03.
std::vector<uint8_t> Samples(const std::vector<uint32_t>& values, int32_t type)
{
    const int bytes = (type & 0xFF) <= 8 ? 1 : (type & 0xFF) <= 16 ? 2 : 4;
    std::vector<uint8_t> out(values.size() * bytes);
    // Copies the low-order bytes of each value, which relies on a little-endian machine.
    for (size_t i = 0; i < values.size(); ++i)
        std::memcpy(&out[i * bytes], &values[i], bytes);
    return out;
}

// Depths are converted by shifting, not by clipping: 0xAB becomes 0xAB00 on the way up, and 1023
// >> 2 = 255 on the way from 10 to 8 bits.
TEST_F(Buffers, CopiesConvertDepthAndBandsAsDocumented)
{
    // A change of sign moves the range by half: -128 becomes 0, and 255 becomes 127 = 0x7F, hence
    // 0x7F00 in 16 bits. The luminance row is 0.299 x 100 + 0.587 x 200 + 0.114 x 50 = 153.
    const Conversion cases[] = {
        {"8 to 16 bits", 1, 8, {0xAB}, 1, 16, {0xAB00}},
        {"16 to 8 bits", 1, 16, {0xABCD}, 1, 8, {0xAB}},
        {"10 to 8 bits", 1, 10, {1023}, 1, 8, {255}},
        {"8 to 32 bits", 1, 8, {0x80}, 1, 32, {0x80000000}},
        {"signed 8 to unsigned 8", 1, 8 + Q_SIGNED, {uint8_t(-128)}, 1, 8, {0}},
        {"signed zero to unsigned", 1, 8 + Q_SIGNED, {0}, 1, 8, {128}},
        {"unsigned to signed 16", 1, 8, {255}, 1, 16 + Q_SIGNED, {0x7F00}},
        {"one band to three", 1, 8, {9}, 3, 8, {9, 9, 9}},
        {"three bands to one: luminance", 3, 8, {100, 200, 50}, 1, 8, {153}},
        {"three bands 16 to 8", 3, 16, {0x1000, 0x2000, 0xFFFF}, 3, 8, {0x10, 0x20, 0xFF}},
    };
    for (const Conversion& c : cases) {
        QID src = QbufAllocColor(host, c.srcBands, 1, 1, c.srcType, Q_IMAGE, nullptr);
        QID dst = QbufAllocColor(host, c.dstBands, 1, 1, c.dstType, Q_IMAGE, nullptr);
        QbufPut(src, Samples(c.src, c.srcType).data());
        QbufCopyColor(src, dst, Q_ALL_BAND);
        // Room for four bytes per sample, the deepest type; cut to the real size before comparing.
        std::vector<uint8_t> got(c.expected.size() * 4);
        QbufGet(dst, got.data());
        got.resize(Samples(c.expected, c.dstType).size());
        EXPECT_EQ(got, Samples(c.expected, c.dstType)) << c.what;
    }
}

TEST_F(Buffers, CopiesTakeTheCommonRegionAndSingleBands)
{
    QID small = QbufAllocColor(host, 1, 2, 2, 8, Q_IMAGE, nullptr);
    QID big = QbufAllocColor(host, 3, 4, 3, 8, Q_IMAGE, nullptr);
    QbufClear(small, 5);
    QbufCopyColor(small, big, Q_GREEN);
    std::vector<uint8_t> all(4 * 3 * 3);
    QbufGet(big, all.data());
    EXPECT_EQ(all[12 + 0], 5);        // green (0, 0)
    EXPECT_EQ(all[12 + 4 + 1], 5);    // green (1, 1)
    EXPECT_EQ(all[12 + 2], 0);        // green (2, 0): outside the small buffer
    EXPECT_EQ(all[0], 0);             // red untouched
    // The offset puts small's pixel (0, 1) on (3, 0); its other three pixels fall outside big.
    QbufCopyClip(small, big, 3, -1);  // only (3, 0) lies in both
    QbufGet(big, all.data());
    EXPECT_EQ(all[3], 5);
    EXPECT_EQ(all[4 + 3], 0);
}

TEST_F(Buffers, OverlappingChildCopiesUseTheSourceAsItWas)
{
    QID row = QbufAlloc1d(host, 6, 8, Q_IMAGE, nullptr);
    const uint8_t values[6] = {1, 2, 3, 4, 5, 6};
    QbufPut(row, values);
    // left covers elements 0 to 3 and right 2 to 5, so elements 2 and 3 are both read and written.
    QID left = QbufChild1d(row, 0, 4, nullptr);
    QID right = QbufChild1d(row, 2, 4, nullptr);
    QbufCopy(left, right);
    uint8_t got[6];
    QbufGet(row, got);
    // Copying in place from front to back would read values already overwritten and give 1, 2, 1,
    // 2, 1, 2.
    EXPECT_EQ(std::vector<uint8_t>(got, got + 6), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4}));
}

TEST_F(Buffers, GetAndPutInPackedAndDibLayouts)
{
    QID rgb = QbufAllocColor(host, 3, 3, 2, 8, Q_IMAGE, nullptr);
    // Planar source: R plane, G plane, B plane.
    const uint8_t planar[18] = {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35};
    // The tens tell the band and the units count the pixels row by row from 0, so pixel (0, 1) is
    // 13, 23, 33.
    QbufPut(rgb, planar);
    uint8_t packed[9] = {};
    QbufGetColor2d(rgb, Q_RGB24_PACKED, Q_ALL_BAND, 0, 1, 3, 1, packed);
    EXPECT_EQ(std::vector<uint8_t>(packed, packed + 9), (std::vector<uint8_t>{13, 23, 33, 14, 24, 34, 15, 25, 35}));

    // A bottom-up 24-bit DIB: rows padded to 12 bytes, the bottom row first.
    std::vector<uint8_t> dib(24, 0xEE);
    // The 0xEE filling shows whether row padding is written: the three bytes after the first nine
    // must come out as 0.
    QbufGetColor(rgb, Q_DIB + Q_PACKED + Q_BOTTOM_UP + Q_BGR24, Q_ALL_BAND, dib.data());
    EXPECT_EQ(std::vector<uint8_t>(dib.begin(), dib.begin() + 12),
              (std::vector<uint8_t>{33, 23, 13, 34, 24, 14, 35, 25, 15, 0, 0, 0}));
    EXPECT_EQ(dib[12], 30);

    std::vector<uint8_t> bgrx(3 * 2 * 4);
    QbufGetColor(rgb, Q_PACKED + Q_BGR32, Q_ALL_BAND, bgrx.data());
    EXPECT_EQ(std::vector<uint8_t>(bgrx.begin(), bgrx.begin() + 4), (std::vector<uint8_t>{30, 20, 10, 0}));

    // A top-down 16-bit 565 DIB put into a one-band buffer takes the luminance.
    QID grey = QbufAllocColor(host, 1, 1, 1, 8, Q_IMAGE, nullptr);
    // The fields are 31, 63 and 31. A plain shift would make them 248, 252 and 248; the expected
    // 255 needs full scale to map to full scale.
    const uint16_t white565 = 0xFFFF;
    QbufPutColor(grey, Q_DIB + Q_PACKED + Q_RGB565, Q_ALL_BAND, &white565);
    uint8_t g = 0;
    QbufGet(grey, &g);
    EXPECT_EQ(g, 255);
    uint16_t word = 0;
    QbufClear(rgb, 0);
    const uint8_t red[3] = {255, 0, 0};
    QbufPutColor2d(rgb, Q_RGB24_PACKED, Q_ALL_BAND, 0, 0, 1, 1, red);
    QbufGetColor2d(rgb, Q_PACKED + Q_RGB555, Q_ALL_BAND, 0, 0, 1, 1, &word);
    // Full red keeps its top five bits, 31, and 31 << 10 is 0x7C00.
    EXPECT_EQ(word, 0x7C00);

    QbufGetColor(rgb, Q_PACKED + Q_RGB24, Q_RED, packed);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_BUFFER_FORMAT) << "packed data takes all bands";
    // Column 2 plus width 2 is 4, but the buffer has 3 columns.
    QbufGet2d(rgb, 2, 1, 2, 1, packed);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_PARAMETER) << "region outside the buffer";
}

TEST_F(Buffers, DibBuffersExposeTheirHeaderAndPixels)
{
    QID dib = QbufAllocColor(vga, 3, 5, 2, 8, Q_IMAGE + Q_DIB + Q_BOTTOM_UP, nullptr);
    ASSERT_NE(dib, 0u);
    const QDIBHEADER* header = nullptr;
    uint8_t* pixels = nullptr;
    EXPECT_EQ(QbufInquire(dib, Q_WINDOW_DIB_HEADER, &header), 1);
    // Taken before the put below: the address leads to the buffer's own memory, so later writes
    // show through it.
    EXPECT_EQ(QbufInquire(dib, Q_HOST_ADDRESS, &pixels), 1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 5);
    EXPECT_EQ(header->biHeight, 2);
    EXPECT_EQ(header->biBitCount, 24);
    // Five pixels of 3 bytes are 15, padded to 16, and two rows make 32.
    EXPECT_EQ(header->biSizeImage, 32u);
    const uint8_t topLeft[3] = {1, 2, 3};
    QbufPutColor2d(dib, Q_RGB24_PACKED, Q_ALL_BAND, 0, 0, 1, 1, topLeft);
    EXPECT_EQ(pixels[16 + 0], 3) << "blue first in the second (top) row";
    EXPECT_EQ(pixels[16 + 2], 1);
}

// buffers grows by one per notification; the region is that of the last one, and -1 means there
// was none.
struct Modified {
    std::vector<QID> buffers;
    int32_t x = -1, y = -1, w = -1, h = -1;
};

// Asks through the event handle for the buffer and the region written, which come in the
// coordinates of the hooked buffer.
int32_t OnModified(int32_t, QHOOKEVENT e, void* user)
{
    auto* m = static_cast<Modified*>(user);
    m->buffers.push_back(static_cast<QID>(QbufGetHookInfo(e, Q_MODIFIED_BUFFER_ID, nullptr)));
    QbufGetHookInfo(e, Q_OFFSET_X, &m->x);
    QbufGetHookInfo(e, Q_OFFSET_Y, &m->y);
    QbufGetHookInfo(e, Q_SIZE_X, &m->w);
    QbufGetHookInfo(e, Q_SIZE_Y, &m->h);
    return 0;
}

TEST_F(Buffers, TheModifiedHookRunsForWritesThroughChildren)
{
    QID parent = QbufAllocColor(host, 1, 10, 10, 8, Q_IMAGE, nullptr);
    QID child = QbufChild2d(parent, 4, 5, 3, 2, nullptr);
    Modified m;
    QbufHookFunction(parent, Q_MODIFIED, OnModified, &m);
    const uint8_t one = 1;
    QbufPut2d(child, 1, 1, 1, 1, &one);
    EXPECT_EQ(m.buffers, std::vector<QID>{parent});
    // The child starts at (4, 5) and the write at its (1, 1), so the parent is told (5, 6).
    EXPECT_EQ(std::vector<int32_t>({m.x, m.y, m.w, m.h}), std::vector<int32_t>({5, 6, 1, 1}));
    // Announces a modification without writing pixels, which runs the hook a second time.
    QbufControl(parent, Q_MODIFIED, Q_DEFAULT);
    QbufGet(parent, std::vector<uint8_t>(100).data());  // a read changes nothing
    EXPECT_EQ(m.buffers.size(), 2u);
    QbufHookFunction(parent, Q_MODIFIED + Q_UNHOOK, OnModified, &m);
    // A write that would make the count 3 if the hook were still there.
    QbufClear(parent, 0);
    EXPECT_EQ(m.buffers.size(), 2u);
}

TEST_F(Buffers, ClearClipsToTheTypeRange)
{
    QID s = QbufAllocColor(host, 1, 1, 1, 8 + Q_SIGNED, Q_IMAGE, nullptr);
    int8_t v = 0;
    // Below the signed 8-bit range; wrapping would give -44 instead of -128.
    QbufClear(s, -300);
    QbufGet(s, &v);
    EXPECT_EQ(v, -128);
    QID u = QbufAllocColor(host, 1, 1, 1, 12, Q_IMAGE, nullptr);
    uint16_t w = 0;
    // A 12-bit buffer keeps its samples in 16-bit words, but the limit is 2^12 - 1 = 4095.
    QbufClear(u, 99999);
    QbufGet(u, &w);
    EXPECT_EQ(w, 4095);
    EXPECT_EQ(QbufInquire(u, Q_SIZE_BIT, nullptr), 12);
    EXPECT_EQ(QbufInquire(s, Q_SIGN, nullptr), Q_SIGNED);
}

}  // namespace
