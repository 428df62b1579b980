/*
 * Loads an uncompressed BMP file into one memory block, turns it into a QImage and paints that
 * over the whole control. LoadFile checks the headers and sizes before it allocates, reads the
 * colour table and pixels into a local block, and only then replaces the members. A load refused
 * before that point changes only m_bLoaded, so the getters still give the earlier picture's data.
 * paintEvent draws only while m_bLoaded is set and the image is not null.
 */
#include "app/ui/DibCtrl.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/ProgramDir.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kUncompressed = 0;
constexpr size_t kReadPiece = 32768;
constexpr size_t kInitialBlock = 1064;  // a header and 256 colours

// Put together byte by byte, so neither alignment nor the machine's byte order matters: 0x42, 0x4D
// gives 0x4D42.
uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Needs 40 readable bytes. Width and height are signed in the file, so 0xFFFFFFFF becomes -1, a
// top-down picture of one row.
CDibCtrl::InfoHeader ParseInfoHeader(const uint8_t* p)
{
    CDibCtrl::InfoHeader h;
    h.size = Le32(p);
    h.width = static_cast<int32_t>(Le32(p + 4));
    h.height = static_cast<int32_t>(Le32(p + 8));
    h.planes = Le16(p + 12);
    h.bitCount = Le16(p + 14);
    h.compression = Le32(p + 16);
    h.sizeImage = Le32(p + 20);
    h.xPelsPerMeter = static_cast<int32_t>(Le32(p + 24));
    h.yPelsPerMeter = static_cast<int32_t>(Le32(p + 28));
    h.clrUsed = Le32(p + 32);
    h.clrImportant = Le32(p + 36);
    return h;
}

void StoreLe32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

fs::path FindPicture(const std::string& name)
{
    fs::path path(name);
    if (path.has_parent_path()) return path;
    fs::path inProgramDir = quillon::FindProgramFile(name);
    return inProgramDir.empty() ? fs::current_path() / path : inProgramDir;
}

// True only when all the bytes arrived; a count of 0 succeeds, as for a picture without a colour
// table.
bool Read(std::ifstream& file, uint8_t* dst, size_t count)
{
    file.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(count));
    return static_cast<size_t>(file.gcount()) == count;
}

// The bytes of one row of pixels (rows are padded to 4 bytes).
uint64_t RowSize(const CDibCtrl::InfoHeader& h)
{
    // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 units, 16 bytes. The width must be positive, which IsDrawable checks.
    return (static_cast<uint64_t>(h.bitCount) * static_cast<uint32_t>(h.width) + 31) / 32 * 4;
}

uint32_t Rows(const CDibCtrl::InfoHeader& h)
{
    // Subtracting as unsigned avoids the overflow of negating INT32_MIN; that height gives
    // 2147483648 rows, which IsDrawable refuses.
    return h.height < 0 ? 0u - static_cast<uint32_t>(h.height) : static_cast<uint32_t>(h.height);
}

// What this control can draw.
bool IsDrawable(const CDibCtrl::InfoHeader& h)
{
    static constexpr uint16_t kBitCounts[] = {1, 4, 8, 16, 24, 32};
    bool knownDepth = std::find(std::begin(kBitCounts), std::end(kBitCounts), h.bitCount) != std::end(kBitCounts);
    // The limits keep sizes within int for MakeImage. The largest picture still needs 262140 *
    // 65535 bytes, more than 32 bits hold, hence the 64-bit arithmetic in LoadFile.
    return knownDepth && h.compression == kUncompressed && h.width > 0 && h.width <= 0xFFFF && h.height != 0 &&
           Rows(h) <= 0xFFFF;
}

// Only the low 16 bits of the header's count are used. A zero there means the full table for the
// depth, 16 colours for 4 bits, and no table above 8 bits.
uint32_t ColorCount(const CDibCtrl::InfoHeader& h)
{
    uint32_t used = h.clrUsed & 0xFFFF;
    if (used != 0) return used;
    return h.bitCount <= 8 ? 1u << h.bitCount : 0;
}

QRgb PixelColour(const CDibCtrl::InfoHeader& h, const uint8_t* row, int x)
{
    switch (h.bitCount) {
    case 16: {
        uint16_t v = Le16(row + 2 * x);
        // Each 5-bit part is scaled to 0 to 255: 31 gives 255, and 16 gives 4080 / 31 = 131.
        return qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

int PixelIndex(int bitCount, const uint8_t* row, int x)
{
    int perByte = 8 / bitCount;
    // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, the byte is row[1] and
    // the shift 8 - 4 * 2 = 0, its low half.
    int shift = 8 - bitCount * (x % perByte + 1);
    return (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
}

// The picture from its pixels (rows bottom-up unless the height is negative).
QImage MakeImage(const CDibCtrl::InfoHeader& h, const uint8_t* pixels, const std::vector<QRgb>& palette)
{
    const int width = h.width, rows = static_cast<int>(Rows(h));
    const size_t stride = static_cast<size_t>(RowSize(h));
    bool indexed = h.bitCount <= 8;
    QImage image(width, rows, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (indexed) {
        // Always a full table for the depth, so a pixel beyond the file's colours is black. The
        // copy is capped because a file may also list more colours than the depth can index.
        QList<QRgb> table(1 << h.bitCount, qRgb(0, 0, 0));
        std::copy_n(palette.begin(), std::min<size_t>(palette.size(), static_cast<size_t>(table.size())),
                    table.begin());
        image.setColorTable(table);
    }
    for (int y = 0; y < rows; ++y) {
        // With 3 rows stored bottom-up, y = 0 reads stored row 2.
        const uint8_t* row = pixels + stride * static_cast<size_t>(h.height > 0 ? rows - 1 - y : y);
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (indexed) line[x] = static_cast<uchar>(h.bitCount == 8 ? row[x] : PixelIndex(h.bitCount, row, x));
            else reinterpret_cast<QRgb*>(line)[x] = PixelColour(h, row, x);
        }
    }
    return image;
}

}  // namespace

CDibCtrl::CDibCtrl(QWidget* parent) : QWidget(parent)
{
    m_block.reserve(kInitialBlock);
}

CDibCtrl::~CDibCtrl() = default;

bool CDibCtrl::LoadFile(const std::string& fileName)
{
    m_bLoaded = false;
    std::ifstream file(FindPicture(fileName), std::ios::binary);
    uint8_t fileHeader[kFileHeaderSize];
    uint8_t info[kInfoHeaderSize];
    if (!file || !Read(file, fileHeader, sizeof fileHeader) || Le16(fileHeader) != kBitmapType ||
        !Read(file, info, sizeof info))
        return false;
    InfoHeader header = ParseInfoHeader(info);
    if (header.size == kCoreHeaderSize || header.size < kInfoHeaderSize || !IsDrawable(header)) return false;

    const uint32_t colors = ColorCount(header);
    if (header.clrUsed == 0) {
        header.clrUsed = colors;
        // Written back to the raw bytes as well, so the header in the block agrees with m_header.
        StoreLe32(info + 32, colors);
    }
    const uint64_t needed = RowSize(header) * Rows(header);
    // The file may leave the size at 0. If the computed size does not fit in 32 bits, the capped
    // value falls below needed and is refused next.
    if (header.sizeImage == 0) header.sizeImage = static_cast<uint32_t>(std::min<uint64_t>(needed, UINT32_MAX));
    // A picture the file cannot hold is a short read; refusing it first
    // keeps a bad header from asking for a huge block.
    file.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(file.tellg());
    if (header.sizeImage < needed || header.sizeImage > fileSize) return false;

    const size_t tableBytes = 4 * static_cast<size_t>(colors);
    std::vector<uint8_t> block(kInfoHeaderSize + tableBytes + header.sizeImage);
    std::memcpy(block.data(), info, kInfoHeaderSize);
    // Skips the extra fields of a longer header: a size of 124 puts the colour table at offset
    // 138. The block keeps just the first 40 header bytes.
    file.seekg(static_cast<std::streamoff>(kFileHeaderSize + header.size));
    if (!Read(file, block.data() + kInfoHeaderSize, tableBytes)) return false;
    const uint32_t pixelFileOffset = Le32(fileHeader + 10);
    // With an offset of 0 the pixels are read from right behind the colour table.
    if (pixelFileOffset != 0) file.seekg(pixelFileOffset);
    uint8_t* pixels = block.data() + kInfoHeaderSize + tableBytes;
    bool complete = true;
    // Stops at the first short piece; 70000 bytes are read as 32768, 32768 and 4464.
    for (size_t done = 0; complete && done < header.sizeImage; done += kReadPiece)
        complete = Read(file, pixels + done, std::min<size_t>(kReadPiece, header.sizeImage - done));

    m_palette.clear();
    for (uint32_t i = 0; i < header.clrUsed && i < colors; ++i) {
        const uint8_t* entry = block.data() + kInfoHeaderSize + 4 * i;
        // File entries are stored blue, green, red, then an unused byte.
        m_palette.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    m_header = header;
    m_nColors = colors;
    m_nPixelOffset = static_cast<uint16_t>(kInfoHeaderSize + tableBytes);
    // Moving the vector hands over its buffer, so pixels still points into the block when the
    // image is made from it below.
    m_block = std::move(block);
    m_image = complete ? MakeImage(header, pixels, m_palette) : QImage();
    m_bLoaded = complete;
    update();
    return complete;
}

void CDibCtrl::paintEvent(QPaintEvent*)
{
    if (!m_bLoaded || m_image.isNull()) return;
    QPainter(this).drawImage(rect(), m_image);
}
