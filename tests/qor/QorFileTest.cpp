// Image files: round trips, the libraries' own tools, damaged files.
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::TempDir;

// A test picture whose samples all differ, filling the type's range.
std::vector<uint8_t> Pattern(int32_t w, int32_t h, int32_t bands, int32_t bits)
{
    // Samples of up to 8 bits take one byte and deeper ones two, the same rule Pixels uses, so the
    // two vectors can be compared directly.
    const int bytes = bits <= 8 ? 1 : 2;
    std::vector<uint8_t> data(size_t(w) * h * bands * bytes);
    for (size_t i = 0; i < data.size() / bytes; ++i) {
        // The product is cut to 32 bits and its top `bits` bits are kept, which scatters
        // neighbouring samples over the range. At 8 bits, sample 1 gives 0x9E3779B1 >> 24 = 158
        // and sample 2 gives 0x3C6EF362 >> 24 = 60. The shift needs `bits` between 1 and 32.
        const uint32_t v = uint32_t(i * 2654435761u) >> (32 - bits);
        // Copies the lowest bytes of v, which hold the sample on a little-endian host.
        std::memcpy(&data[i * bytes], &v, bytes);
    }
    return data;
}

// Reads a whole buffer into tightly packed bytes, sized from the buffer's own inquiries, so that
// two buffers can be compared with one ==.
std::vector<uint8_t> Pixels(QID buf)
{
    const int32_t bytes = QbufInquire(buf, Q_SIZE_BIT, nullptr) <= 8 ? 1 : 2;
    // The cast on the first factor makes the whole product size_t instead of a 32-bit int.
    std::vector<uint8_t> data(size_t(QbufInquire(buf, Q_SIZE_X, nullptr)) * QbufInquire(buf, Q_SIZE_Y, nullptr) *
                              QbufInquire(buf, Q_SIZE_BAND, nullptr) * bytes);
    QbufGet(buf, data.data());
    return data;
}

// One row of the round-trip table. The format is handed to the export and later compared with what
// the disk inquiry finds in the file.
struct RoundTrip {
    const char* name;
    int32_t format;
    int32_t bands, bits;
    bool exact;  // lossy formats come back close, not equal
};

class Files : public QorTest {
protected:
    // Belongs to the fixture object, which googletest builds anew for each test, so a test writes
    // its own files before it reads them.
    TempDir dir;

    // The default size is odd on purpose for row padding: a 37-pixel row of three 8-bit bands is
    // 111 bytes, which a BMP file must pad to 112.
    QID Make(int32_t bands, int32_t bits, int32_t w = 37, int32_t h = 23)
    {
        QID buf = QbufAllocColor(host, bands, w, h, bits, Q_IMAGE + Q_PROC, nullptr);
        // The temporary vector lives until the end of this statement, so its pointer stays valid
        // for the whole QbufPut call.
        QbufPut(buf, Pattern(w, h, bands, bits).data());
        return buf;
    }
};

TEST_F(Files, EachFormatRoundTripsWhatItKeeps)
{
    const RoundTrip cases[] = {
        {"a.qim", Q_QIM, 1, 8, true},    {"b.qim", Q_QIM, 3, 16, true},   {"c.qim", Q_QIM, 1, 16, true},
        {"d.raw", Q_RAW, 1, 8, true},    {"e.raw", Q_RAW, 3, 16, true},   {"f.tif", Q_TIFF, 1, 8, true},
        {"g.tif", Q_TIFF, 3, 8, true},   {"h.tif", Q_TIFF, 1, 16, true},  {"i.tif", Q_TIFF, 3, 16, true},
        {"j.bmp", Q_BMP, 1, 8, true},    {"k.bmp", Q_BMP, 3, 8, true},    {"l.jpg", Q_JPEG_LOSSY, 1, 8, false},
        {"m.jpeg", Q_JPEG_LOSSY, 3, 8, false},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        QID src = Make(c.bands, c.bits);
        const std::string path = dir.File(c.name);
        QbufExport(path.c_str(), c.format, src);
        ASSERT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << qortest::ErrorText(Q_CURRENT_SUB_1);
        QID back = QbufAllocColor(host, c.bands, 37, 23, c.bits, Q_IMAGE, nullptr);
        // Q_LOAD fills the buffer allocated above, and the format is left at Q_DEFAULT, so the
        // importer has to find it out for each file, the raw ones included.
        QbufImport(path.c_str(), Q_DEFAULT, Q_LOAD, 0, &back);
        ASSERT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << qortest::ErrorText(Q_CURRENT_SUB_1);
        if (c.exact) {
            EXPECT_EQ(Pixels(back), Pixels(src));
        } else {
            // A smooth picture survives JPEG within a few levels.
            QbufClear(src, 100);
            // The flat picture replaces the scattered one in the same file. The scattered pattern
            // only had to export and import without an error, since JPEG changes such detail
            // strongly.
            QbufExport(path.c_str(), c.format, src);
            QbufImport(path.c_str(), Q_DEFAULT, Q_LOAD, 0, &back);
            for (uint8_t v : Pixels(back))
                EXPECT_NEAR(v, 100, 2);
        }
        // Raw files are left out because they cannot answer for their size;
        // RawFilesMustMatchTheBuffer expects QERR_FILE_FORMAT for that question.
        if (c.format != Q_RAW) {
            EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_FILE_FORMAT, nullptr), c.format);
            EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIZE_X, nullptr), 37);
            EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIZE_Y, nullptr), 23);
            EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIZE_BAND, nullptr), c.bands);
            EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIZE_BIT, nullptr), c.bits);
        }
    }
}

TEST_F(Files, RestoreAllocatesTheFilesOwnBuffer)
{
    // The sign flag is added to the depth in the type argument. The negative fill value below then
    // shows whether sign and depth both come back.
    QID src = QbufAllocColor(host, 3, 9, 4, 12 + Q_SIGNED, Q_IMAGE, nullptr);
    QbufClear(src, -7);
    // The upper-case extension checks that the default-format import still recognises the file.
    const std::string path = dir.File("signed.QIM");
    QbufSave(path.c_str(), src);
    // With Q_RESTORE the import allocates a buffer on the given system and stores its identifier
    // here, so the shape checked below comes from the file alone.
    QID back = 0;
    EXPECT_NE(QbufImport(path.c_str(), Q_DEFAULT, Q_RESTORE, host, &back), 0u);
    EXPECT_EQ(QbufInquire(back, Q_TYPE, nullptr), 12 + Q_SIGNED);
    EXPECT_EQ(QbufInquire(back, Q_SIZE_BAND, nullptr), 3);
    EXPECT_EQ(Pixels(back), Pixels(src));
    EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIGN, nullptr), Q_SIGNED);
}

TEST_F(Files, LoadConvertsToTheBuffersBandsAndDepth)
{
    QID src = Make(3, 16);
    const std::string path = dir.File("deep.tif");
    QbufExport(path.c_str(), Q_TIFF, src);
    QID grey = QbufAllocColor(host, 1, 37, 23, 8, Q_IMAGE, nullptr);
    QbufLoad(path.c_str(), grey);
    // The expected picture is made by QbufCopy from the same source. The test thus demands that
    // loading converts exactly as copying does, without fixing the conversion formula itself.
    QID expected = QbufAllocColor(host, 1, 37, 23, 8, Q_IMAGE, nullptr);
    QbufCopy(src, expected);
    EXPECT_EQ(Pixels(grey), Pixels(expected));
}

TEST_F(Files, ExportsOfDeeperBuffersToEightBitFormatsConvert)
{
    QID src = Make(1, 16);
    const std::string path = dir.File("deep.bmp");
    // No format is given, so the extension of the path has to select BMP.
    QbufExport(path.c_str(), Q_DEFAULT, src);
    EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_SIZE_BIT, nullptr), 8);
    QID back = QbufAllocColor(host, 1, 37, 23, 16, Q_IMAGE, nullptr);
    QbufLoad(path.c_str(), back);
    std::vector<uint8_t> a = Pixels(src), b = Pixels(back);
    // Odd indices are the high bytes of little-endian 16-bit samples. The low bytes are not
    // compared, because the 8-bit file could not hold them.
    for (size_t i = 1; i < a.size(); i += 2)
        EXPECT_EQ(a[i], b[i]) << "the high byte survives";
}

// Runs a shell command and returns what it prints on standard output. Callers add 2>&1 so that a
// tool's error text also lands in the failure message.
std::string RunTool(const std::string& command)
{
    std::string out;
    // popen returns null when the pipe or process cannot be made; the result is then an empty
    // string, and the callers' searches fail.
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char chunk[256];
        // fread returns 0 at the end of the output, which ends the loop; a short last chunk is
        // appended with its real length.
        while (size_t n = std::fread(chunk, 1, sizeof chunk, p))
            out.append(chunk, n);
        pclose(p);
    }
    return out;
}

TEST_F(Files, OurTiffAndJpegOpenInTheLibrariesOwnTools)
{
    QID src = Make(3, 8, 41, 19);
    const std::string tif = dir.File("tool.tif"), jpg = dir.File("tool.jpg");
    QbufExport(tif.c_str(), Q_TIFF, src);
    QbufExport(jpg.c_str(), Q_JPEG_LOSSY, src);
    // The single quotes keep the shell from splitting a path that contains spaces.
    const std::string info = RunTool("tiffinfo '" + tif + "' 2>&1");
    EXPECT_NE(info.find("Image Width: 41 Image Length: 19"), std::string::npos) << info;
    EXPECT_NE(info.find("Samples/Pixel: 3"), std::string::npos) << info;
    const std::string pnm = RunTool("djpeg -pnm '" + jpg + "' 2>&1");
    // rfind with position 0 can match only at the start, so this is a prefix test. P6 is the
    // binary colour form of PNM, followed by width, height and the largest value.
    EXPECT_EQ(pnm.rfind("P6\n41 19\n255\n", 0), 0u) << pnm.substr(0, 40);
}

TEST_F(Files, AFailedExportKeepsTheOldFile)
{
    const std::string path = dir.File("keep.qim");
    { std::ofstream(path) << "old contents"; }
    QbufExport(path.c_str(), Q_QIM, 4242);  // no such buffer
    QID src = Make(1, 8);
    QbufExport(path.c_str(), 77, src);      // no such format
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_FORMAT);
    std::ifstream in(path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old contents");
    // The directory "missing" is not created by the test, so the file cannot be opened for
    // writing.
    QbufExport(dir.File("missing/x.qim").c_str(), Q_QIM, src);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_WRITE);
}

TEST_F(Files, RawFilesMustMatchTheBuffer)
{
    QID src = Make(1, 8);
    const std::string path = dir.File("x.raw");
    QbufExport(path.c_str(), Q_RAW, src);
    EXPECT_EQ(QbufDiskInquire(path.c_str(), Q_FILE_FORMAT, nullptr), Q_RAW);
    // One column narrower: the file holds 37 x 23 = 851 bytes, while this buffer needs 36 x 23 =
    // 828. The byte count is what a raw file can be checked against.
    QID wrong = QbufAllocColor(host, 1, 36, 23, 8, Q_IMAGE, nullptr);
    QbufImport(path.c_str(), Q_RAW, Q_LOAD, 0, &wrong);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_CORRUPT);
    QID restored = 0;
    // Restoring has to allocate a buffer from the file's own description, and a raw file carries
    // none, hence a format error rather than a corrupt file.
    EXPECT_EQ(QbufImport(path.c_str(), Q_RAW, Q_RESTORE, host, &restored), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_FORMAT);
    QbufDiskInquire(path.c_str(), Q_SIZE_X, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_FORMAT);
}

// Reads a file byte for byte; one that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& data)
{
    // The stream is a temporary, so it is flushed and closed when the statement ends and the file
    // is complete before the importer opens it. An existing file is truncated first.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

// Writes v in little-endian order over four existing bytes: 30000 = 0x7530 becomes 30 75 00 00.
// Nothing grows the vector, so at + 3 must lie inside it.
void Put32(std::vector<uint8_t>& d, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = uint8_t(v >> (8 * i));
}

// One way to damage a file. `spoil` edits the bytes of a fresh copy in place and may also shorten
// it.
struct Damage {
    const char* name;
    const char* source;  // the good file it starts from
    std::function<void(std::vector<uint8_t>&)> spoil;
};

TEST_F(Files, DamagedFilesAreRefusedCleanly)
{
    QID src = Make(3, 8);
    for (const char* good : {"good.qim", "good.tif", "good.bmp", "good.jpg"})
        QbufExport(dir.File(good).c_str(), Q_DEFAULT, src);
    // Each row breaks one thing, so a refusal points to one check. The overflow row uses sides
    // that fit alone, but 30000 x 30000 x 3 bands is 2,700,000,000, more than a signed 32-bit int
    // holds. 0x80000000 is the height whose negation does not fit in 32 bits, which matters
    // because a negative BMP height means top-down rows. The BMP offsets are those of the standard
    // headers: 10 data offset, 14 header size, 18 width, 22 height, 28 bits, 30 compression.
    const Damage cases[] = {
        {"empty file", "good.qim", [](auto& d) { d.clear(); }},
        {"QIM truncated", "good.qim", [](auto& d) { d.resize(d.size() - 1); }},
        {"QIM header only", "good.qim", [](auto& d) { d.resize(20); }},
        {"QIM huge size", "good.qim", [](auto& d) { Put32(d, 8, 0x7FFFFFFF); }},
        {"QIM size product overflow", "good.qim", [](auto& d) { Put32(d, 8, 30000), Put32(d, 12, 30000); }},
        {"QIM zero bands", "good.qim", [](auto& d) { Put32(d, 16, 0); }},
        {"QIM bad type", "good.qim", [](auto& d) { Put32(d, 20, 0x1234); }},
        {"QIM bad header size", "good.qim", [](auto& d) { Put32(d, 4, 7); }},
        {"TIFF truncated", "good.tif", [](auto& d) { d.resize(d.size() / 2); }},
        {"TIFF header only", "good.tif", [](auto& d) { d.resize(8); }},
        {"TIFF bad directory offset", "good.tif", [](auto& d) { Put32(d, 4, 0xFFFFFF00); }},
        {"BMP truncated", "good.bmp", [](auto& d) { d.resize(d.size() - 10); }},
        {"BMP huge height", "good.bmp", [](auto& d) { Put32(d, 22, 0x7FFFFFFF); }},
        {"BMP most negative height", "good.bmp", [](auto& d) { Put32(d, 22, 0x80000000); }},
        {"BMP zero width", "good.bmp", [](auto& d) { Put32(d, 18, 0); }},
        {"BMP 4 bits", "good.bmp", [](auto& d) { d[28] = 4; }},
        {"BMP compressed", "good.bmp", [](auto& d) { d[30] = 1; }},
        {"BMP data offset past the end", "good.bmp", [](auto& d) { Put32(d, 10, 0x7FFFFFF0); }},
        {"BMP unknown header size", "good.bmp", [](auto& d) { Put32(d, 14, 64); }},
        {"JPEG truncated", "good.jpg", [](auto& d) { d.resize(d.size() * 2 / 3); }},
        {"JPEG header only", "good.jpg", [](auto& d) { d.resize(4); }},
        {"JPEG corrupt marker", "good.jpg", [](auto& d) { d[2] = 0x00; }},
        {"unknown signature", "good.qim", [](auto& d) { d[0] = 'X'; }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // The good file is read again for every case, so damage does not add up.
        std::vector<uint8_t> data = ReadFile(dir.File(c.source));
        c.spoil(data);
        // Skips the four letters of "good" and keeps the extension, so "good.qim" becomes
        // "bad.qim". Every source name must therefore start with a four-letter stem.
        const std::string path = dir.File(std::string("bad") + (c.source + 4));
        WriteFile(path, data);
        QID restored = 0;
        EXPECT_EQ(QbufImport(path.c_str(), Q_DEFAULT, Q_RESTORE, host, &restored), 0u);
        // A refused restore must not leave an identifier behind for the caller to use.
        EXPECT_EQ(restored, 0u);
        EXPECT_NE(QappGetError(Q_CURRENT, nullptr), 0);
        // This buffer has exactly the shape of the undamaged picture, so a refused load is due to
        // the file and not to a mismatch of sizes.
        QID target = QbufAllocColor(host, 3, 37, 23, 8, Q_IMAGE, nullptr);
        QbufLoad(path.c_str(), target);
        EXPECT_NE(QappGetError(Q_CURRENT, nullptr), 0);
        QbufFree(target);
    }
    // A file that does not exist has its own error, distinct from a damaged one. The result
    // pointer may be null here.
    QbufImport(dir.File("none.tif").c_str(), Q_DEFAULT, Q_RESTORE, host, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_FILE_OPEN);
}

// Bitmaps that other programs write: top-down, 32 bits, palettes.
std::vector<uint8_t> Bitmap(int32_t w, int32_t h, int bits, const std::vector<uint8_t>& palette,
                            const std::vector<uint8_t>& rows)
{
    // The 14-byte file header, the 40-byte info header and the palette come before the pixels. A
    // palette of two entries is 8 bytes, which puts the pixels at offset 62.
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    std::vector<uint8_t> d(offset, 0);
    d[0] = 'B', d[1] = 'M';
    Put32(d, 10, offset);
    Put32(d, 14, 40);
    Put32(d, 18, uint32_t(w));
    // The cast keeps the two's complement bits: -2 is stored as 0xFFFFFFFE, which a reader takes
    // as two rows stored from the top down.
    Put32(d, 22, uint32_t(h));
    d[26] = 1;
    d[28] = uint8_t(bits);
    // The number of palette entries, at four bytes each.
    Put32(d, 46, uint32_t(palette.size() / 4));
    std::copy(palette.begin(), palette.end(), d.begin() + 54);
    // The rows go in as given, so the caller must already have padded each one to a multiple of
    // four bytes.
    d.insert(d.end(), rows.begin(), rows.end());
    return d;
}

TEST_F(Files, BitmapsOfOtherLayoutsAreRead)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int32_t bands;
        std::vector<uint8_t> planar;  // expected, 2 x 2
    };
    // Palette entries are stored blue, green, red, unused, so {0, 0, 255, 0} is red.
    const std::vector<uint8_t> colours = {0, 0, 255, 0, 0, 255, 0, 0};  // 0 red, 1 green
    // File pixels are blue, green, red, and the expected bytes are the whole red band, then green,
    // then blue. In the top-down case the first pixel 1, 2, 3 therefore puts 3 first in red. In
    // the bottom-up cases the second file row is the top one, so red starts with 9, 12. In the
    // grey case the index 7 lies past the two entries and is expected to read as 9, the value of
    // entry 0. Equal colour parts throughout the palette give one band instead of three.
    const Case cases[] = {
        {"top-down 24 bits", Bitmap(2, -2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), 3,
         {3, 6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10}},
        {"bottom-up 32 bits", Bitmap(2, 2, 32, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}), 3,
         {9, 12, 3, 6, 8, 11, 2, 5, 7, 10, 1, 4}},
        {"8-bit colour palette", Bitmap(2, 2, 8, colours, {0, 1, 0, 0, 1, 0, 0, 0}), 3,
         {0, 255, 255, 0, 255, 0, 0, 255, 0, 0, 0, 0}},
        {"8-bit grey palette", Bitmap(2, 2, 8, {9, 9, 9, 0, 50, 50, 50, 0}, {0, 1, 0, 0, 1, 7, 0, 0}), 1,
         {50, 9, 9, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("other.bmp");
        WriteFile(path, c.file);
        QID buf = 0;
        ASSERT_NE(QbufImport(path.c_str(), Q_DEFAULT, Q_RESTORE, host, &buf), 0u) << qortest::ErrorText(Q_CURRENT_SUB_1);
        EXPECT_EQ(QbufInquire(buf, Q_SIZE_BAND, nullptr), c.bands);
        EXPECT_EQ(Pixels(buf), c.planar);
    }
}

}  // namespace
