// Windows bitmap files (.BMP): our own reader and writer.
#include <cstring>
#include <vector>

#include "qor/files/File.h"
#include "qor/files/ImageFile.h"
#include "qor/qor.h"

namespace qor::files {

namespace {

// Sizes in bytes on disk. kInfoHeader is the header that Write produces; ReadLayout accepts longer
// ones too.
constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kInfoHeader = 40;

// What the headers say about the pixel data. Inquire and Read both fill it through ReadLayout, so
// a file has to pass the same checks for either.
struct BmpLayout {
    FileInfo info;
    uint32_t dataOffset = 0;
    int32_t bitCount = 0;
    bool bottomUp = true;
    size_t rowBytes = 0;
    std::vector<uint8_t> palette;  // B, G, R, 0 per entry
};

// One entry with unequal B, G and R makes the picture three bands, even if no pixel uses that
// entry.
bool GreyPalette(const std::vector<uint8_t>& palette)
{
    for (size_t i = 0; i < palette.size() / 4; ++i)
        if (palette[i * 4] != palette[i * 4 + 1] || palette[i * 4 + 1] != palette[i * 4 + 2])
            return false;
    return true;
}

bool Corrupt(FileError& error, const std::string& path, const char* why)
{
    return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\": " + why);
}

bool ReadLayout(File& f, const std::string& path, BmpLayout& b, FileError& error)
{
    if (!f)
        return CannotOpen(error, path);
    // Room for the longest info header accepted below. The first read takes 18 bytes, the file
    // header and the info header's own size, because that size decides how much more to read.
    uint8_t h[kFileHeader + 124] = {};
    if (!f.Read(h, kFileHeader + 4) || h[0] != 'B' || h[1] != 'M')
        return Corrupt(error, path, "no bitmap header.");
    const uint32_t infoSize = ReadLE32(h + kFileHeader);
    // This list also bounds the next read: at most 124 bytes, which fits in h.
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return Corrupt(error, path, "unsupported bitmap header.");
    if (!f.Read(h + kFileHeader + 4, infoSize - 4))
        return Corrupt(error, path, "truncated header.");
    const uint8_t* i = h + kFileHeader;
    b.dataOffset = ReadLE32(h + 10);
    const int32_t width = static_cast<int32_t>(ReadLE32(i + 4));
    const int32_t height = static_cast<int32_t>(ReadLE32(i + 8));
    b.bitCount = ReadLE16(i + 14);
    const uint32_t compression = ReadLE32(i + 16);
    uint32_t colours = ReadLE32(i + 32);
    if (ReadLE16(i + 12) != 1 || (b.bitCount != 8 && b.bitCount != 24 && b.bitCount != 32))
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\": only 8, 24 and 32-bit bitmaps are read.");
    // Bit fields are taken only when the masks give the byte order B, G, R of a plain 32-bit
    // bitmap, so Read needs no separate case. The masks lie inside the header only from 52 bytes
    // up, hence the size test before they are read.
    const bool fields = compression == 3 && b.bitCount == 32 && infoSize >= 52 &&
                        ReadLE32(i + 40) == 0xFF0000 && ReadLE32(i + 44) == 0xFF00 && ReadLE32(i + 48) == 0xFF;
    if (compression != 0 && !fields)
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\": compressed bitmaps are not read.");
    // INT32_MIN has no positive counterpart, so negating it below would overflow. A height of 0
    // passes here and is refused by CheckGeometry.
    if (height == INT32_MIN || width <= 0)
        return Corrupt(error, path, "wrong size.");
    // The sign of the height gives the row order: positive starts with the bottom row, negative
    // with the top one.
    b.bottomUp = height > 0;
    b.info.format = Q_BMP;
    b.info.sizeX = width;
    b.info.sizeY = height > 0 ? height : -height;
    b.info.type = SampleType::FromBits(8, false);
    b.info.bands = 3;
    if (!CheckGeometry(b.info, error))
        return false;
    if (b.bitCount == 8) {
        // A count of 0 stands for the full palette of 256 entries, so the palette is never empty
        // for 8-bit files.
        if (colours == 0)
            colours = 256;
        // The count is limited first, so the product cannot wrap. With a 40-byte header and 256
        // colours, the pixels can start at 14 + 40 + 1024 = 1078 at the earliest.
        if (colours > 256 || kFileHeader + infoSize + colours * 4 > b.dataOffset)
            return Corrupt(error, path, "wrong palette.");
        b.palette.resize(colours * 4);
        if (!f.Read(b.palette.data(), b.palette.size()))
            return Corrupt(error, path, "truncated palette.");
        b.info.bands = GreyPalette(b.palette) ? 1 : 3;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, rounded up to
    // 16.
    b.rowBytes = (size_t(width) * (b.bitCount / 8) + 3) & ~size_t(3);
    // Comparing with the file size lets Inquire refuse a short file without reading its pixels.
    // The sum is made in 64 bits so that it cannot wrap.
    const int64_t size = f.Size();
    if (b.dataOffset < kFileHeader + infoSize || size < 0 ||
        uint64_t(size) < b.dataOffset + uint64_t(b.rowBytes) * b.info.sizeY)
        return Corrupt(error, path, "truncated pixel data.");
    return true;
}

class Bmp : public Codec {
public:
    bool Inquire(const std::string& path, FileInfo& info, FileError& error) const override
    {
        File f(path, "rb");
        BmpLayout b;
        if (!ReadLayout(f, path, b, error))
            return false;
        // The caller's info is changed only once the whole layout has been accepted.
        info = b.info;
        return true;
    }

    bool Read(const std::string& path, const FileInfo&, Image& image, FileError& error) const override
    {
        File f(path, "rb");
        BmpLayout b;
        if (!ReadLayout(f, path, b, error) || !image.Allocate(b.info, error))
            return false;
        // There may be a gap between the headers or palette and the pixels, so the position
        // reached by ReadLayout is not enough.
        if (std::fseek(f.Get(), long(b.dataOffset), SEEK_SET) != 0)
            return Corrupt(error, path, "truncated pixel data.");
        std::vector<uint8_t> row(b.rowBytes);
        PixelView v = image.View();
        const size_t entries = b.palette.size() / 4;
        for (int32_t r = 0; r < b.info.sizeY; ++r) {
            if (!f.Read(row.data(), row.size()))
                return Corrupt(error, path, "truncated pixel data.");
            // In a bottom-up file of 100 rows, file row 0 goes to picture row 99.
            const int32_t y = b.bottomUp ? b.info.sizeY - 1 - r : r;
            for (int32_t x = 0; x < b.info.sizeX; ++x) {
                const uint8_t* px = row.data() + size_t(x) * (b.bitCount / 8);
                uint8_t rgb[3];
                if (b.bitCount == 8) {
                    const size_t k = *px < entries ? *px : 0;  // an index past the palette reads entry 0
                    rgb[0] = b.palette[k * 4 + 2], rgb[1] = b.palette[k * 4 + 1], rgb[2] = b.palette[k * 4];
                } else {
                    // The file holds B, G, R while the planes run R, G, B. The fourth byte of a
                    // 32-bit pixel is ignored.
                    rgb[0] = px[2], rgb[1] = px[1], rgb[2] = px[0];
                }
                // A one-band picture takes rgb[0] alone, which is enough because its palette has
                // equal values in each entry.
                for (int32_t k = 0; k < v.bands; ++k)
                    *v.planes[k].At(x, y) = rgb[k];
            }
        }
        return true;
    }

    FileInfo WriteShape(const FileInfo& buffer) const override { return EightBit(buffer); }

    // Expects 8-bit samples, the shape that WriteShape answers. One band becomes an 8-bit bitmap
    // with a palette, three bands a 24-bit one.
    bool Write(const std::string& path, Image& image, FileError& error) const override
    {
        const FileInfo& info = image.info;
        const uint32_t bytesPerPixel = info.bands == 1 ? 1 : 3;
        const uint32_t palette = info.bands == 1 ? 256 * 4 : 0;
        const size_t rowBytes = (size_t(info.sizeX) * bytesPerPixel + 3) & ~size_t(3);
        // 54 bytes for colour, 1078 with the grey palette.
        const uint32_t offset = kFileHeader + kInfoHeader + palette;
        std::vector<uint8_t> head(offset, 0);
        head[0] = 'B';
        head[1] = 'M';
        PutLE32(&head[2], uint32_t(offset + rowBytes * info.sizeY));
        PutLE32(&head[10], offset);
        uint8_t* i = &head[kFileHeader];
        PutLE32(i, kInfoHeader);
        PutLE32(i + 4, uint32_t(info.sizeX));
        // A positive height declares bottom-up rows, so the loop below must run from the last row
        // to the first.
        PutLE32(i + 8, uint32_t(info.sizeY));
        PutLE16(i + 12, 1);
        PutLE16(i + 14, uint16_t(bytesPerPixel * 8));
        PutLE32(i + 20, uint32_t(rowBytes * info.sizeY));
        PutLE32(i + 32, info.bands == 1 ? 256 : 0);
        // Entry k becomes k, k, k, 0, so that a sample used as an index shows its own grey value.
        for (uint32_t k = 0; k < palette / 4; ++k)
            std::memset(&head[kFileHeader + kInfoHeader + k * 4], int(k), 3);
        File f(path, "wb");
        if (!f || !f.Write(head.data(), head.size()))
            return CannotWrite(error, path);
        // Filled with zeros once; the loop does not touch the padding at the end, so it stays zero
        // in each row.
        std::vector<uint8_t> row(rowBytes, 0);
        PixelView v = image.View();
        for (int32_t y = info.sizeY - 1; y >= 0; --y) {
            for (int32_t x = 0; x < info.sizeX; ++x)
                for (int32_t k = 0; k < info.bands; ++k)  // B, G, R in the file
                    row[size_t(x) * bytesPerPixel + (info.bands == 3 ? 2 - k : 0)] = *v.planes[k].At(x, y);
            if (!f.Write(row.data(), row.size()))
                return CannotWrite(error, path);
        }
        // Buffered data may fail to reach the disk only now, so success cannot be reported before
        // Close has answered.
        if (!f.Close())
            return CannotWrite(error, path);
        return true;
    }
};

}  // namespace

const Codec& BmpCodec()
{
    static const Bmp codec;
    return codec;
}

}  // namespace qor::files
