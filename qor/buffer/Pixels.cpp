/*
 * Copies and fills pixels between views that may differ in depth, sign, band count, row direction
 * and interleaving. CopyPixels crops both views to their common size, takes a private copy of the
 * source when the memory ranges meet, then tries plain row copies, then typed unsigned loops, and
 * last passes rows of unsigned 32-bit values from ReadRow to WriteRow. FillPixels goes through
 * WriteRow too. Views own no memory and nothing here takes a lock, so the caller keeps the pixels
 * alive and guarded.
 */
#include "qor/buffer/Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "qor/qor.h"

namespace qor {

namespace {

// Reads a row of one band as unsigned values in the type's own bit range.
void ReadRow(const Plane& p, int32_t y, int32_t w, const SampleType& t, uint32_t* out)
{
    const uint8_t* s = p.At(0, y);
    // Half the range is added to signed samples, so signed 8-bit -128..127 becomes 0..255 and
    // keeps its order; WriteRow takes its own type's half off again.
    const int64_t offset = t.isSigned ? int64_t(1) << (t.bits - 1) : 0;
    const int64_t max = (int64_t(1) << t.bits) - 1;
    for (int32_t x = 0; x < w; ++x, s += p.step) {
        int64_t v;
        switch (t.bytes) {
        case 1: v = t.isSigned ? int64_t(int8_t(*s)) : int64_t(*s); break;
        case 2: {
            uint16_t u;
            std::memcpy(&u, s, 2);
            v = t.isSigned ? int64_t(int16_t(u)) : int64_t(u);
            break;
        }
        default: {
            uint32_t u;
            std::memcpy(&u, s, 4);
            v = t.isSigned ? int64_t(int32_t(u)) : int64_t(u);
            break;
        }
        }
        // Storage can be wider than the significant bits: a 10-bit sample stored as 1500 in two
        // bytes reads as 1023.
        out[x] = static_cast<uint32_t>(std::clamp<int64_t>(v + offset, 0, max));
    }
}

// Writes unsigned values of `fromBits` bits as samples of type t.
void WriteRow(const Plane& p, int32_t y, int32_t w, const SampleType& t, int32_t fromBits, const uint32_t* in)
{
    uint8_t* d = p.At(0, y);
    // Depth changes by shifting, not scaling: 8 to 10 bits turns 255 into 1020, and 10 to 8 bits
    // turns 1023 into 255.
    const int32_t shift = t.bits - fromBits;
    const int64_t offset = t.isSigned ? int64_t(1) << (t.bits - 1) : 0;
    const int64_t max = (int64_t(1) << t.bits) - 1;
    for (int32_t x = 0; x < w; ++x, d += p.step) {
        int64_t u = shift >= 0 ? int64_t(in[x]) << shift : int64_t(in[x]) >> -shift;
        int64_t v = std::min(u, max) - offset;
        switch (t.bytes) {
        case 1: *d = static_cast<uint8_t>(v); break;
        case 2: {
            uint16_t s = static_cast<uint16_t>(v);
            std::memcpy(d, &s, 2);
            break;
        }
        default: {
            uint32_t s = static_cast<uint32_t>(v);
            std::memcpy(d, &s, 4);
            break;
        }
        }
    }
}

// Compares one byte range per view, from its lowest to its highest byte. Side-by-side regions of
// one image therefore count as overlapping though they share no sample, which costs only an extra
// copy. Both views must be non-empty, since the corners use size minus one.
bool Overlaps(const PixelView& a, const PixelView& b)
{
    auto span = [](const PixelView& v, const uint8_t*& lo, const uint8_t*& hi) {
        lo = hi = v.planes[0].origin;
        for (int32_t k = 0; k < v.bands; ++k) {
            const Plane& p = v.planes[k];
            // All four corners are needed because a negative pitch puts the origin near the high
            // end of the memory.
            for (const uint8_t* c : {p.At(0, 0), p.At(v.sizeX - 1, v.sizeY - 1), p.At(0, v.sizeY - 1),
                                     p.At(v.sizeX - 1, 0)}) {
                lo = std::min(lo, c);
                hi = std::max(hi, c + v.type.bytes);
            }
        }
    };
    const uint8_t *alo, *ahi, *blo, *bhi;
    span(a, alo, ahi);
    span(b, blo, bhi);
    return alo < bhi && blo < ahi;
}

// Same type, one band each, rows of adjacent samples: plain row copies.
bool CopyFast(const PixelView& s, const PixelView& d, int32_t w, int32_t h)
{
    if (!(s.type == d.type) || s.bands != d.bands)
        return false;
    // The step must equal the sample size: in interleaved 8-bit RGB the step is 3, and a row move
    // would carry the other bands along.
    for (int32_t k = 0; k < s.bands; ++k)
        if (s.planes[k].step != s.type.bytes || d.planes[k].step != d.type.bytes)
            return false;
    for (int32_t k = 0; k < s.bands; ++k)
        for (int32_t y = 0; y < h; ++y)
            std::memmove(d.planes[k].At(0, y), s.planes[k].At(0, y), size_t(w) * s.type.bytes);
    return true;
}

// S and D are the unsigned storage types; the bit counts may be smaller, hence the separate
// limits. Samples go through memcpy because caller memory need not be aligned for them.
template <class S, class D>
void ConvertPlane(const Plane& src, const Plane& dst, int32_t w, int32_t h, int32_t srcBits, int32_t dstBits)
{
    const uint64_t srcMax = (uint64_t(1) << srcBits) - 1;
    const uint64_t dstMax = (uint64_t(1) << dstBits) - 1;
    const int32_t shift = dstBits - srcBits;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = src.At(0, y);
        uint8_t* d = dst.At(0, y);
        for (int32_t x = 0; x < w; ++x, s += src.step, d += dst.step) {
            S v;
            std::memcpy(&v, s, sizeof v);
            const uint64_t u = std::min<uint64_t>(v, srcMax);
            // The shift runs in 64 bits, so widening cannot lose high bits before the limit
            // applies. From 12 to 8 bits, 4095 >> 4 gives 255.
            const D out = static_cast<D>(std::min<uint64_t>(shift >= 0 ? u << shift : u >> -shift, dstMax));
            std::memcpy(d, &out, sizeof out);
        }
    }
}

template <class S>
void ConvertPlaneTo(const Plane& src, const Plane& dst, int32_t w, int32_t h, int32_t srcBits, const SampleType& d)
{
    switch (d.bytes) {
    case 1: return ConvertPlane<S, uint8_t>(src, dst, w, h, srcBits, d.bits);
    case 2: return ConvertPlane<S, uint16_t>(src, dst, w, h, srcBits, d.bits);
    default: return ConvertPlane<S, uint32_t>(src, dst, w, h, srcBits, d.bits);
    }
}

// Unsigned to unsigned, band to band (or one band to each): typed loops
// without the row buffer of the general path.
bool ConvertUnsigned(const PixelView& s, const PixelView& d, int32_t w, int32_t h)
{
    // Signed types need the half-range offset and three bands to one need luminance, so both are
    // left to the row path.
    if (s.type.isSigned || d.type.isSigned || (s.bands != d.bands && s.bands != 1))
        return false;
    for (int32_t k = 0; k < d.bands; ++k) {
        const Plane& from = s.planes[s.bands == 1 ? 0 : k];
        switch (s.type.bytes) {
        case 1: ConvertPlaneTo<uint8_t>(from, d.planes[k], w, h, s.type.bits, d.type); break;
        case 2: ConvertPlaneTo<uint16_t>(from, d.planes[k], w, h, s.type.bits, d.type); break;
        default: ConvertPlaneTo<uint32_t>(from, d.planes[k], w, h, s.type.bits, d.type); break;
        }
    }
    return true;
}

}  // namespace

SampleType SampleType::FromBits(int32_t bits, bool isSigned)
{
    SampleType t;
    t.bits = bits;
    t.isSigned = isSigned;
    // A 10-bit type takes two bytes and a 24-bit type takes four; there is no three-byte storage.
    t.bytes = bits <= 8 ? 1 : bits <= 16 ? 2 : 4;
    return t;
}

SampleType SampleType::FromTypeWord(int32_t type) { return FromBits(type & 0xFF, (type & Q_SIGNED) != 0); }

int32_t SampleType::TypeWord() const { return bits | (isSigned ? Q_SIGNED : 0); }

// Only the origins move while step and pitch stay, so the result addresses the same memory and
// writes through it change this view's pixels.
PixelView PixelView::Region(int32_t x, int32_t y, int32_t w, int32_t h) const
{
    PixelView v = *this;
    v.sizeX = w;
    v.sizeY = h;
    for (int32_t k = 0; k < bands; ++k)
        v.planes[k].origin = planes[k].At(x, y);
    return v;
}

// Takes a real index, not the -1 that stands for all bands elsewhere.
PixelView PixelView::Band(int32_t band) const
{
    PixelView v = *this;
    v.bands = 1;
    v.planes[0] = planes[band];
    return v;
}

PixelView PixelView::Planar(void* memory, int32_t w, int32_t h, int32_t bands, SampleType type)
{
    PixelView v;
    v.sizeX = w;
    v.sizeY = h;
    v.bands = bands;
    v.type = type;
    auto* base = static_cast<uint8_t*>(memory);
    // Widened before multiplying so that large images do not overflow 32 bits. For 4 x 2 samples
    // of two bytes, rows are 8 bytes apart and bands 16.
    const ptrdiff_t plane = ptrdiff_t(w) * h * type.bytes;
    for (int32_t k = 0; k < bands; ++k)
        v.planes[k] = {base + k * plane, type.bytes, ptrdiff_t(w) * type.bytes};
    return v;
}

void CopyPixels(const PixelView& src, const PixelView& dst)
{
    const int32_t w = std::min(src.sizeX, dst.sizeX);
    const int32_t h = std::min(src.sizeY, dst.sizeY);
    if (w <= 0 || h <= 0)
        return;
    PixelView s = src.Region(0, 0, w, h);
    const PixelView d = dst.Region(0, 0, w, h);
    // Declared outside the block below because s may point into it until the copy ends.
    std::vector<uint8_t> copy;
    if (Overlaps(s, d)) {
        copy.resize(size_t(w) * h * s.bands * s.type.bytes);
        // The temporary has the source's type and bands in fresh memory, so the nested CopyPixels
        // finds no overlap and goes no deeper.
        PixelView tmp = PixelView::Planar(copy.data(), w, h, s.bands, s.type);
        if (!CopyFast(s, tmp, w, h))
            CopyPixels(s, tmp);
        s = tmp;
    }
    // Both helpers refuse before writing anything, so a failed try leaves the destination
    // untouched for the next path.
    if (CopyFast(s, d, w, h) || ConvertUnsigned(s, d, w, h))
        return;
    std::vector<uint32_t> row(size_t(w) * 3);
    uint32_t* r[3] = {row.data(), row.data() + w, row.data() + 2 * w};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t k = 0; k < s.bands; ++k)
            ReadRow(s.planes[k], y, w, s.type, r[k]);
        // The weights add up to 1000 and 500 rounds to nearest, so white stays white; pure 8-bit
        // red gives (299 * 255 + 500) / 1000 = 76. The 64-bit factors keep 32-bit samples from
        // overflowing.
        if (s.bands == 3 && d.bands == 1)
            for (int32_t x = 0; x < w; ++x)
                r[0][x] = static_cast<uint32_t>((299ull * r[0][x] + 587ull * r[1][x] + 114ull * r[2][x] + 500) / 1000);
        // With unequal band counts, row 0 holds either the luminance or the single source band,
        // which every destination band then receives.
        for (int32_t k = 0; k < d.bands; ++k)
            WriteRow(d.planes[k], y, w, d.type, s.type.bits, r[s.bands == d.bands ? k : 0]);
    }
}

void FillPixels(const PixelView& dst, double value)
{
    const SampleType& t = dst.type;
    const double lo = t.isSigned ? -std::ldexp(1.0, t.bits - 1) : 0.0;
    const double hi = t.isSigned ? std::ldexp(1.0, t.bits - 1) - 1 : std::ldexp(1.0, t.bits) - 1;
    // NaN has to be replaced first, since clamp would let it through and its conversion to an
    // integer is undefined. For unsigned 8 bits, 300 becomes 255 and -5 becomes 0.
    const double clipped = std::isnan(value) ? 0.0 : std::clamp(std::round(value), lo, hi);
    const int64_t v = static_cast<int64_t>(clipped);
    // For signed 8 bits, -3 becomes 125 here and WriteRow takes 128 off again.
    const uint32_t u = static_cast<uint32_t>(v - static_cast<int64_t>(lo));
    std::vector<uint32_t> row(size_t(std::max(dst.sizeX, 0)), u);
    // Written as unsigned values of the type's own range (offset for signed).
    for (int32_t k = 0; k < dst.bands; ++k)
        for (int32_t y = 0; y < dst.sizeY; ++y)
            WriteRow(dst.planes[k], y, dst.sizeX, t, t.bits, row.data());
}

}  // namespace qor
