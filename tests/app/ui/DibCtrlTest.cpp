// CDibCtrl: loading good and bad BMP files, and painting them stretched.

#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/DibCtrl.h"
#include "platform/ProgramDir.h"
#include "BmpFixture.h"
#include "tests/platform/TempDir.h"

using quillon::test::BmpSpec;
using quillon::test::GreyRamp;
using quillon::test::MakeBmp;
using quillon::test::TempDir;
using quillon::test::WriteFile;

// Lets a whole spec, its pixel function included, travel in a test data column to QFETCH.
Q_DECLARE_METATYPE(BmpSpec)

namespace {

// The colour a spec's pixel should show at (x, y) of the picture (y from
// the top).
QRgb Expected(const BmpSpec& s, int x, int y)
{
    int rows = s.height < 0 ? -s.height : s.height;
    // With a positive height the file's first row is the bottom one: for 3 rows, y = 0 reads row
    // 2. A negative height keeps the file's order.
    uint32_t v = s.pixel(x, s.height > 0 ? rows - 1 - y : y);
    // For indexed depths the pixel function gives a table index; at() throws if the table is too
    // short for it.
    if (s.bitCount <= 8) return s.colours.at(v);
    // Five bits are spread over 0..255 with the fraction dropped: 31 gives 255 and 16 gives 131.
    // The control has to round the same way for the comparison to hold.
    if (s.bitCount == 16) return qRgb(((v >> 19) & 31) * 255 / 31, ((v >> 11) & 31) * 255 / 31, ((v >> 3) & 31) * 255 / 31);
    return qRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

BmpSpec Spec(uint16_t bits, int32_t width, int32_t height, std::vector<QRgb> colours = {})
{
    BmpSpec s;
    s.bitCount = bits;
    s.width = width;
    s.height = height;
    s.colours = std::move(colours);
    // Above 8 bits, neighbouring pixels differ along x and along the row, so swapped rows, columns
    // or channels show up: (1, 2) gives red 37, green 106, blue 33. For indexed depths the
    // remainder keeps the value inside a full table: at 4 bits (5, 1) gives 16 % 16 = 0. The depth
    // is captured by value because the function outlives this call.
    if (bits > 8) s.pixel = [](int x, int row) { return static_cast<uint32_t>((x * 37) << 16 | (row * 53) << 8 | (x + row) * 11) & 0xFFFFFF; };
    else s.pixel = [bits](int x, int row) { return static_cast<uint32_t>(x * 3 + row) % (1u << bits); };
    return s;
}

}  // namespace

class DibCtrlTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<TempDir>();
        // The program folder becomes this test's own empty folder, so bare names are looked for
        // there and not beside the test program.
        quillon::SetProgramFileOverride(m_dir->Path() / "Ovalis");
    }
    void cleanup()
    {
        // Dropped before the folder is removed, so the override does not outlast the folder it
        // points into.
        quillon::SetProgramFileOverride({});
        m_dir.reset();
    }

    void loadsGoodPictures_data()
    {
        QTest::addColumn<BmpSpec>("spec");
        QTest::addColumn<int>("colorCount");
        QTest::addColumn<int>("paletteSize");
        // An unset clrUsedField stays 0 in the file, so the loader has to derive the count from
        // the depth: none at 24 bits, 256 at 8 bits, 2 at 1 bit.
        QTest::newRow("24 bits, colours used 0: no table, no palette") << Spec(24, 5, 3) << 0 << 0;
        QTest::newRow("8 bits, colours used 0: 256 entries") << Spec(8, 7, 3, GreyRamp(256)) << 256 << 256;
        BmpSpec sixteen = Spec(4, 9, 2, GreyRamp(16));
        sixteen.clrUsedField = 16;
        // Nine pixels take 36 bits, padded to 8 bytes; the last one sits alone in the high half of
        // the fifth byte.
        QTest::newRow("4 bits, 16 colours used, odd width") << sixteen << 16 << 16;
        QTest::newRow("1 bit") << Spec(1, 11, 3, {qRgb(0, 0, 0), qRgb(255, 255, 255)}) << 2 << 2;
        QTest::newRow("16 bits") << Spec(16, 3, 2) << 0 << 0;
        QTest::newRow("32 bits") << Spec(32, 3, 2) << 0 << 0;
        QTest::newRow("top-down rows") << Spec(24, 4, -3) << 0 << 0;
        BmpSpec computed = Spec(8, 6, 2, GreyRamp(256));
        computed.sizeImageZero = true;
        QTest::newRow("image size 0 is computed") << computed << 256 << 256;
        BmpSpec gap = Spec(24, 2, 2);
        // The pixels start at 64 instead of 54, so a loader that ignores the offset field would
        // show the 0x55 filler as colours.
        gap.gapBeforePixels = 10;
        QTest::newRow("pixels where the file header says") << gap << 0 << 0;
        BmpSpec noOffset = Spec(24, 2, 2);
        noOffset.pixelOffsetZero = true;
        QTest::newRow("pixel offset 0: right after the table") << noOffset << 0 << 0;
        // 200 pixels take 600 bytes, and 100 rows make 60000.
        QTest::newRow("more than 32768 bytes of pixels") << Spec(24, 200, 100) << 0 << 0;
        BmpSpec v5 = Spec(8, 3, 2, GreyRamp(256));
        // The 84 bytes beyond the first 40 have to be skipped, or the table would be read from
        // them.
        v5.headerSize = 124;
        QTest::newRow("a longer information header") << v5 << 256 << 256;
    }

    void loadsGoodPictures()
    {
        QFETCH(BmpSpec, spec);
        QFETCH(int, colorCount);
        QFETCH(int, paletteSize);
        WriteFile(*m_dir / "pic.bmp", MakeBmp(spec));
        CDibCtrl control;
        QVERIFY(control.LoadFile((m_dir->Path() / "pic.bmp").string()));
        QVERIFY(control.IsLoaded());
        QCOMPARE(int(control.GetColorCount()), colorCount);
        QCOMPARE(int(control.GetPalette().size()), paletteSize);
        // The loaded header holds the real count even where the file says 0, so the 8-bit rows
        // expect 256 here.
        QCOMPARE(control.GetInfoHeader().clrUsed, uint32_t(colorCount));
        // The offset counts from the start of the block, which begins with a 40-byte header and
        // has no file header: 256 colours give 1064. It stays so for a file with a gap or a longer
        // header, so neither is carried into the block.
        QCOMPARE(int(control.GetPixelOffset()), 40 + 4 * colorCount);
        const std::vector<uint8_t>& block = control.GetBlock();
        // Bytes 32 and 33 are the low half of the colour count in the 40-byte header, low byte
        // first; the raw block has to agree with GetInfoHeader.
        QCOMPARE(uint32_t(block[32] | block[33] << 8), uint32_t(colorCount));
        int rows = spec.height < 0 ? -spec.height : spec.height;
        // The size is positive for top-down pictures too.
        QCOMPARE(control.GetPictureSize(), QSize(spec.width, rows));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < spec.width; ++x) {
                QCOMPARE(control.GetImage().pixel(x, y), Expected(spec, x, y));
            }
        }
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<BmpSpec>("spec");
        BmpSpec notBm = Spec(24, 2, 2);
        notBm.type = "MB";
        QTest::newRow("not BM") << notBm;
        BmpSpec core = Spec(24, 2, 2);
        core.headerSize = 12;
        QTest::newRow("core header") << core;
        BmpSpec shortPixels = Spec(24, 10, 10);  // 320 bytes of pixels after a gap of 200
        shortPixels.gapBeforePixels = 200;
        // The cut leaves 100 of the 320 pixel bytes in a file of 354 bytes. The image size is
        // therefore smaller than the whole file, and comparing just those two would let it pass;
        // the shortfall shows only from the pixel offset on.
        shortPixels.truncateTo = 14 + 40 + 200 + 100;
        QTest::newRow("short read of the pixels") << shortPixels;
        BmpSpec shortHeader = Spec(24, 2, 2);
        // Leaves 16 of the 40 header bytes.
        shortHeader.truncateTo = 30;
        QTest::newRow("short information header") << shortHeader;
        BmpSpec shortTable = Spec(8, 2, 2, GreyRamp(256));
        // Leaves 100 of the 1024 table bytes.
        shortTable.truncateTo = 14 + 40 + 100;
        QTest::newRow("short colour table") << shortTable;
        BmpSpec compressed = Spec(8, 2, 2, GreyRamp(256));
        // The pixel bytes stay as they are, so the compression field alone has to cause the
        // refusal.
        compressed.compression = 1;
        QTest::newRow("compressed") << compressed;
        BmpSpec huge = Spec(24, 2, 2);
        // Close to the top of 32 bits: adding the pixel offset of 54 in 32 bits would wrap round
        // to 38 and look small.
        huge.sizeImageOverride = 0xFFFFFFF0;
        QTest::newRow("image size beyond the file") << huge;
        BmpSpec small = Spec(24, 50, 50);
        // The picture needs 50 rows of 152 bytes, 7600 in all, so the stated 100 could not fill
        // it.
        small.sizeImageOverride = 100;
        QTest::newRow("image size too small for the picture") << small;
        QTest::newRow("width 0") << Spec(24, 0, 2);
        // The fixture writes blank rows of the right length for this depth, so the depth itself is
        // what gets refused.
        QTest::newRow("2 bits per pixel") << Spec(2, 2, 2, GreyRamp(4));
    }

    // A bad file answers FALSE and leaves no picture, even after a good one.
    void refusesBadFiles()
    {
        QFETCH(BmpSpec, spec);
        WriteFile(*m_dir / "good.bmp", MakeBmp(Spec(24, 2, 2)));
        WriteFile(*m_dir / "bad.bmp", MakeBmp(spec));
        CDibCtrl control;
        QVERIFY(control.LoadFile((m_dir->Path() / "good.bmp").string()));
        QVERIFY(!control.LoadFile((m_dir->Path() / "bad.bmp").string()));
        QVERIFY(!control.IsLoaded());
    }

    void missingFileIsRefused()
    {
        CDibCtrl control;
        // The full path is tried directly, while the bare name below goes through the folder
        // search; both have to end without a picture.
        QVERIFY(!control.LoadFile((m_dir->Path() / "none.bmp").string()));
        QVERIFY(!control.LoadFile("none.bmp"));
        QVERIFY(!control.IsLoaded());
    }

    // A name without a folder: the program folder first (any letter case),
    // then the current folder.
    void bareNameIsLookedForInTheProgramFolder()
    {
        WriteFile(*m_dir / "OVALIS.BMP", MakeBmp(Spec(24, 3, 3)));
        CDibCtrl control;
        QVERIFY(control.LoadFile("Ovalis.bmp"));
        // The two files differ in size, so the size tells which of them was loaded.
        QCOMPARE(control.GetPictureSize(), QSize(3, 3));
        TempDir current;
        WriteFile(current / "here.bmp", MakeBmp(Spec(24, 5, 1)));
        std::filesystem::path old = std::filesystem::current_path();
        std::filesystem::current_path(current.Path());
        // The current folder belongs to the whole process, so the result is kept and the old
        // folder put back before QVERIFY, which leaves the function on a failure.
        bool loaded = control.LoadFile("here.bmp");
        std::filesystem::current_path(old);
        QVERIFY(loaded);
        QCOMPARE(control.GetPictureSize(), QSize(5, 1));
    }

    // The picture is stretched to the control; without a picture nothing is
    // drawn.
    void paintsStretchedToTheControl()
    {
        BmpSpec spec = Spec(24, 2, 2);
        const uint32_t colours[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFF00}};  // [row in file][x]
        // The table is captured by reference, which holds because MakeBmp runs while it is still
        // in scope.
        spec.pixel = [&colours](int x, int row) { return colours[row][x]; };
        WriteFile(*m_dir / "quad.bmp", MakeBmp(spec));
        CDibCtrl control;
        // Each of the four pixels covers 20 by 10 points, and the points read below lie well
        // inside their blocks, away from the edges where colours could blend.
        control.resize(40, 20);
        QVERIFY(control.LoadFile((m_dir->Path() / "quad.bmp").string()));
        QImage shown = control.grab().toImage();
        QCOMPARE(shown.pixel(5, 15), qRgb(255, 0, 0));    // bottom left: the file's first row
        QCOMPARE(shown.pixel(35, 15), qRgb(0, 255, 0));
        QCOMPARE(shown.pixel(5, 5), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(35, 5), qRgb(255, 255, 0));
        control.SetLoaded(false);
        control.setAutoFillBackground(true);
        // With a black background, a point that nothing is drawn on reads black; the same point
        // was red while the picture was loaded.
        QPalette black = control.palette();
        black.setColor(QPalette::Window, Qt::black);
        control.setPalette(black);
        QCOMPARE(control.grab().toImage().pixel(5, 15), qRgb(0, 0, 0));
    }

private:
    // Held by pointer so that init can make a fresh folder for each test and cleanup can remove it
    // at a set moment.
    std::unique_ptr<TempDir> m_dir;
};

QTEST_MAIN(DibCtrlTest)
#include "DibCtrlTest.moc"
