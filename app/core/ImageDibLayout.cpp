/*
 * Checks a clipboard bitmap's header against the size of its block and works out where the pixels
 * start and which library format they have; the layout is written only after every check has
 * passed.
 */
#include "app/core/ImageDibLayout.h"

#include <cstring>
#include <limits>

#include "qor/qor.h"

namespace {

constexpr int32_t kMaxSide = 32767;
constexpr uint32_t kMaxPaletteEntries = 256;

struct PixelKind {
    uint16_t bitCount;
    int32_t format;
    int32_t storedBits;  // a 15-bit pixel takes a 16-bit word
};

// An uncompressed 16-bit bitmap holds 5-5-5 pixels, as a 15-bit one does.
constexpr PixelKind kPixelKinds[] = {
    {8, Q_MONO8, 8}, {15, Q_RGB555, 16}, {16, Q_RGB555, 16}, {24, Q_BGR24, 24}, {32, Q_BGR32, 32},
};

const PixelKind* FindPixelKind(uint16_t bitCount)
{
    for (const PixelKind& kind : kPixelKinds) {
        if (kind.bitCount == bitCount) return &kind;
    }
    return nullptr;
}

}  // namespace

bool ReadDibLayout(const std::vector<uint8_t>& dib, DibLayout& layout)
{
    QDIBHEADER header;
    if (dib.size() < sizeof header) return false;
    std::memcpy(&header, dib.data(), sizeof header);
    if (header.biSize < sizeof header || header.biSize > dib.size() || header.biCompression != 0) return false;
    const PixelKind* kind = FindPixelKind(header.biBitCount);
    if (!kind) return false;
    if (header.biWidth <= 0 || header.biWidth > kMaxSide) return false;
    if (header.biHeight == 0 || header.biHeight < -kMaxSide || header.biHeight > kMaxSide) return false;

    uint64_t paletteEntries = 0;
    if (header.biBitCount == 8) {
        if (header.biClrUsed > kMaxPaletteEntries) return false;
        // Zero colours used stands for a full table: 256 entries of 4 bytes, so 1024 bytes before
        // the pixels.
        paletteEntries = header.biClrUsed != 0 ? header.biClrUsed : kMaxPaletteEntries;
    }
    const uint64_t offset = header.biSize + paletteEntries * 4;
    // A negative height means rows from the top down; it is widened before its sign is changed.
    const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes.
    const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * kind->storedBits + 31) / 32 * 4;
    if (offset + stride * rows > dib.size()) return false;

    layout.width = header.biWidth;
    layout.height = static_cast<int32_t>(rows);
    layout.pixelOffset = static_cast<size_t>(offset);
    layout.putFormat = Q_DIB + Q_PACKED + kind->format + (header.biHeight > 0 ? Q_BOTTOM_UP : 0);
    return true;
}
