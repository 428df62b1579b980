/*
 * Turns a data format word into a pixel view over the caller's memory, so that CopyPixels does the
 * conversion in both directions. Parse fixes the layout first; Bytes, Get and Put rely on it and
 * must follow a successful Parse for a region of the same size. The 16-bit RGB formats cannot be
 * described as byte planes, so they pass through a temporary 8-bit planar image.
 */
#include "qor/buffer/UserFormat.h"

#include <cstring>
#include <vector>

#include "qor/qor.h"

namespace qor {

namespace {

constexpr int32_t kLayoutBits = Q_PLANAR | Q_PACKED | Q_DIB | Q_BOTTOM_UP;

struct PackedPixel {
    int32_t code, bands, bits, bytes, r, g, b;
};

// The last three columns are byte offsets of red, green and blue within a pixel, so Q_RGB48 has 0,
// 2, 4. Q_RGB555 and Q_RGB565 pack bands into bit fields: their offsets are unused and their 8
// bits is the depth of the temporary image.
const PackedPixel kPacked[] = {
    {Q_MONO8, 1, 8, 1, 0, 0, 0},   {Q_MONO16, 1, 16, 2, 0, 0, 0}, {Q_RGB24, 3, 8, 3, 0, 1, 2},
    {Q_RGB48, 3, 16, 6, 0, 2, 4},  {Q_BGR24, 3, 8, 3, 2, 1, 0},   {Q_BGR32, 3, 8, 4, 2, 1, 0},
    {Q_RGB555, 3, 8, 2, 0, 0, 0},  {Q_RGB565, 3, 8, 2, 0, 0, 0},
};

}  // namespace

bool UserFormat::Parse(int32_t format, int32_t band, const PixelView& region, std::string& why)
{
    if (format == Q_DEFAULT)
        format = Q_PLANAR;
    const int32_t layout = format & kLayoutBits;
    const int32_t pixel = format & ~kLayoutBits;
    width_ = region.sizeX;
    height_ = region.sizeY;
    packed_ = (layout & Q_PACKED) != 0;
    bottomUp_ = (layout & Q_BOTTOM_UP) != 0;
    // Equal when both layout flags are set or neither is, so exactly one must be given.
    if (packed_ == ((layout & Q_PLANAR) != 0)) {
        why = "The data format must be planar or packed.";
        return false;
    }
    if (!packed_) {
        if (pixel != 0 && pixel != Q_MONO8 && pixel != Q_MONO16) {
            why = "Planar data is native, Q_MONO8 or Q_MONO16.";
            return false;
        }
        type_ = pixel == 0 ? region.type : SampleType::FromBits(pixel == Q_MONO8 ? 8 : 16, false);
        bands_ = band < 0 ? region.bands : 1;
        planes_ = bands_;
        pixelBytes_ = type_.bytes;
    } else {
        const PackedPixel* p = nullptr;
        for (const PackedPixel& k : kPacked)
            if (k.code == pixel)
                p = &k;
        // Packed formats refuse a single band, even the one-band mono codes.
        if (!p || band >= 0) {
            why = p ? "Packed data takes all bands (Q_ALL_BAND)." : "Unknown pixel code in the data format.";
            return false;
        }
        type_ = SampleType::FromBits(p->bits, false);
        bands_ = p->bands;
        planes_ = 1;
        pixelBytes_ = p->bytes;
        offsets_[0] = p->r;
        offsets_[1] = p->g;
        offsets_[2] = p->b;
        word16_ = (pixel == Q_RGB555 || pixel == Q_RGB565) ? pixel : 0;
        zeroPad_ = pixel == Q_BGR32;
    }
    rowBytes_ = size_t(width_) * pixelBytes_;
    if (layout & Q_DIB)
        rowBytes_ = (rowBytes_ + 3) & ~size_t(3);
    return true;
}

PixelView UserFormat::ViewOf(void* memory) const
{
    PixelView v;
    v.sizeX = width_;
    v.sizeY = height_;
    v.bands = bands_;
    v.type = type_;
    auto* base = static_cast<uint8_t*>(memory);
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(rowBytes_);
    for (int32_t k = 0; k < bands_; ++k) {
        // Packed bands start a few bytes apart inside the first pixel; planar bands start a whole
        // band of padded rows apart.
        uint8_t* plane = packed_ ? base + offsets_[k] : base + k * pitch * height_;
        // For bottom-up memory, row 0 of the view is the last row stored and the pitch is
        // negative, so copies flip the image without knowing it.
        uint8_t* top = bottomUp_ ? plane + (height_ - 1) * pitch : plane;
        v.planes[k] = {top, pixelBytes_, bottomUp_ ? -pitch : pitch};
    }
    return v;
}

void UserFormat::Get(const PixelView& region, void* memory) const
{
    // The copy writes samples only, so the fourth byte of Q_BGR32 and the row padding would
    // otherwise keep whatever the memory held.
    if (zeroPad_ || rowBytes_ != size_t(width_) * pixelBytes_)
        std::memset(memory, 0, Bytes());
    if (word16_)
        return Pack16(region, static_cast<uint8_t*>(memory));
    CopyPixels(region, ViewOf(memory));
}

void UserFormat::Put(const void* memory, const PixelView& region) const
{
    if (word16_)
        return Unpack16(static_cast<const uint8_t*>(memory), region);
    CopyPixels(ViewOf(const_cast<void*>(memory)), region);  // only read
}

// CopyPixels first brings any type and band count to three 8-bit bands; the low bits are then
// dropped. In 565, red 255, green 128, blue 0 gives 31 << 11 | 32 << 5 = 0xFC00.
void UserFormat::Pack16(const PixelView& region, uint8_t* memory) const
{
    std::vector<uint8_t> rgb(size_t(width_) * height_ * 3);
    const PixelView tmp = PixelView::Planar(rgb.data(), width_, height_, 3, SampleType::FromBits(8, false));
    CopyPixels(region, tmp);
    const PixelView out = ViewOf(memory);
    const bool is565 = word16_ == Q_RGB565;
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            const uint32_t r = *tmp.planes[0].At(x, y), g = *tmp.planes[1].At(x, y), b = *tmp.planes[2].At(x, y);
            const uint16_t w = is565 ? uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
                                     : uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
            std::memcpy(out.planes[0].At(x, y), &w, 2);
        }
}

void UserFormat::Unpack16(const uint8_t* memory, const PixelView& region) const
{
    std::vector<uint8_t> rgb(size_t(width_) * height_ * 3);
    const PixelView tmp = PixelView::Planar(rgb.data(), width_, height_, 3, SampleType::FromBits(8, false));
    const PixelView in = ViewOf(const_cast<uint8_t*>(memory));
    const bool is565 = word16_ == Q_RGB565;
    // Repeats the top bits in the low ones so full scale stays full scale: 5-bit 31 becomes 248 |
    // 7 = 255, where a bare shift would stop at 248.
    auto expand = [](uint32_t v, int bits) { return uint8_t(bits == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4)); };
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            uint16_t w;
            // Copied bytewise because the caller's rows need not be aligned to two bytes.
            std::memcpy(&w, in.planes[0].At(x, y), 2);
            *tmp.planes[0].At(x, y) = expand(is565 ? w >> 11 : (w >> 10) & 31, 5);
            *tmp.planes[1].At(x, y) = is565 ? expand((w >> 5) & 63, 6) : expand((w >> 5) & 31, 5);
            *tmp.planes[2].At(x, y) = expand(w & 31, 5);
        }
    CopyPixels(tmp, region);
}

}  // namespace qor
