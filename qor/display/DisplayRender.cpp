/*
 * Turns buffer samples into 32-bit pixels, by table lookup where it can. Prepare builds the tables
 * for one sample type and one set of settings, and Render only reads them, so Prepare has to come
 * first whenever either changes. Single-band pictures of 1- or 2-byte samples take the quick grey
 * path; the other layouts are worked out pixel by pixel.
 */
#include "qor/display/DisplayRender.h"

#include <algorithm>
#include <cstring>

namespace qor {

namespace {

uint32_t Read(const uint8_t* p, int32_t bytes)
{
    if (bytes == 1)
        return *p;
    if (bytes == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A stored sample as unsigned in its own range (signed ones offset by half).
uint64_t Unsigned(uint32_t raw, const SampleType& t)
{
    // Adding half the range and masking maps signed order onto unsigned order: with 8 signed bits,
    // 0x80 (-128) becomes 0x100, masked to 0, and 0x7F (127) becomes 255. The sums are 64-bit so
    // that 32-bit samples can carry and be masked.
    const uint64_t half = t.isSigned ? uint64_t(1) << (t.bits - 1) : 0;
    return (uint64_t(raw) + half) & ((uint64_t(1) << t.bits) - 1);
}

}  // namespace

void Renderer::Prepare(const SampleType& type, const RenderSettings& settings)
{
    // ready_ makes the first call build the tables even when its arguments equal the default
    // members.
    if (ready_ && type == type_ && settings == settings_)
        return;
    ready_ = true;
    type_ = type;
    // Stored before the tables are filled, because Pixel reads the key from settings_.
    settings_ = settings;
    raw_ = type.bytes == 2 && !settings.sixteenToEight;
    value_.clear();
    grey_.clear();
    if (raw_) {
        for (uint32_t v = 0; v < 256; ++v)
            grey_.push_back(Pixel(v, v, v));
        return;
    }
    // A table for 4-byte samples would need 2^32 entries; value_ stays empty, which tells Value to
    // compute instead.
    if (type.bytes > 2)
        return;
    value_.resize(size_t(1) << (8 * type.bytes));
    grey_.resize(value_.size());
    for (uint32_t raw = 0; raw < value_.size(); ++raw) {
        const uint64_t u = Unsigned(raw, type);
        // Shallow samples are scaled up (4-bit 15 becomes 240). Deeper ones are shifted down and
        // then clamped: 12-bit 4095 gives 255 with shift 4, and 1023, cut to 255, with shift 2.
        const uint64_t v = type.bits <= 8 ? u << (8 - type.bits) : u >> settings.shift;
        value_[raw] = static_cast<uint8_t>(std::min<uint64_t>(v, 255));
        grey_[raw] = Pixel(value_[raw], value_[raw], value_[raw]);
    }
}

uint32_t Renderer::Value(const uint8_t* sample) const
{
    if (!value_.empty())
        return value_[Read(sample, type_.bytes)];
    // Takes the top 8 bits of the sample; settings.shift plays no part here.
    return static_cast<uint32_t>(std::min<uint64_t>(Unsigned(Read(sample, 4), type_) >> (type_.bits - 8), 255));
}

uint32_t Renderer::Pixel(uint32_t r, uint32_t g, uint32_t b) const
{
    const RenderSettings& s = settings_;
    // Only the bits in keyMask count, and all three channels must match: mask 0xF0 with key 0x40
    // clears values 0x40 to 0x4F.
    if (s.keyed && (r & s.keyMask) == (s.keyRed & s.keyMask) && (g & s.keyMask) == (s.keyGreen & s.keyMask) &&
        (b & s.keyMask) == (s.keyBlue & s.keyMask))
        return kKeyedPixel;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

template <class T>
void Renderer::RenderGrey(const Plane& p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* image,
                          int32_t imageWidth) const
{
    const uint32_t* grey = grey_.data();
    for (int32_t row = y; row < y + h; ++row) {
        // x and row offset the image as well as the source, so `image` is the origin of the whole
        // image, not of the region.
        uint32_t* out = image + size_t(row) * imageWidth + x;
        const uint8_t* in = p.At(x, row);
        if (p.step == sizeof(T)) {
            const T* samples = reinterpret_cast<const T*>(in);
            for (int32_t col = 0; col < w; ++col)
                out[col] = grey[samples[col]];
            continue;
        }
        // Samples with other bytes between them are copied out with memcpy, which needs no
        // alignment.
        for (int32_t col = 0; col < w; ++col, in += p.step) {
            T v;
            std::memcpy(&v, in, sizeof v);
            out[col] = grey[v];
        }
    }
}

void Renderer::Render(const PixelView& src, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* image,
                      int32_t imageWidth) const
{
    if (src.bands == 1 && raw_ && src.planes[0].step == 2) {
        // Start and width double along with the samples: columns 10 to 13 become byte columns 20
        // to 27. imageWidth must already be the doubled width that Width gives.
        const Plane bytes{src.planes[0].origin, 1, src.planes[0].pitch};  // each byte a sample
        return RenderGrey<uint8_t>(bytes, 2 * x, y, 2 * w, h, image, imageWidth);
    }
    if (src.bands == 1 && !raw_ && type_.bytes == 1)
        return RenderGrey<uint8_t>(src.planes[0], x, y, w, h, image, imageWidth);
    if (src.bands == 1 && !raw_ && type_.bytes == 2)
        return RenderGrey<uint16_t>(src.planes[0], x, y, w, h, image, imageWidth);
    // With any band count but 3, plane 0 feeds all three channels and the picture comes out grey.
    const int32_t k1 = src.bands == 3 ? 1 : 0, k2 = src.bands == 3 ? 2 : 0;
    const Plane &pr = src.planes[0], &pg = src.planes[k1], &pb = src.planes[k2];
    for (int32_t row = y; row < y + h; ++row) {
        uint32_t* out = image + size_t(row) * imageWidth + (raw_ ? 2 * x : x);
        const uint8_t *r = pr.At(x, row), *g = pg.At(x, row), *b = pb.At(x, row);
        for (int32_t col = 0; col < w; ++col, r += pr.step, g += pg.step, b += pb.step) {
            if (raw_) {
                *out++ = Pixel(r[0], g[0], b[0]);
                *out++ = Pixel(r[1], g[1], b[1]);
            } else {
                *out++ = Pixel(Value(r), Value(g), Value(b));
            }
        }
    }
}

}  // namespace qor
