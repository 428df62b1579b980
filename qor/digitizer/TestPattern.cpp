/*
 * Draws the simulated camera's frames. WriteTestFrame works out the output size, then Generate
 * maps each output row and column back to camera coordinates, fills the planes from the pattern
 * and prints the frame number. When the destination's type or band count differs from the
 * camera's, the frame is made in scratch memory and converted by a copy.
 */
#include "qor/digitizer/TestPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qor/graphics/Draw.h"

namespace qor {

namespace {

// The camera coordinate of each output position along one axis.
std::vector<int32_t> AxisMap(int32_t out, int32_t offset, int32_t window, double scale, bool reverse)
{
    std::vector<int32_t> map(size_t(std::max(out, 0)));
    for (int32_t i = 0; i < out; ++i) {
        // Nearest lower camera sample: at scale 0.5 in a 640 window, position 10 reads sample 20,
        // or 619 when reversed. The limit keeps rounding in the division from leaving the window.
        const int32_t s = std::min(window - 1, static_cast<int32_t>(i / scale));
        map[size_t(i)] = offset + (reverse ? window - 1 - s : s);
    }
    return map;
}

// The output length of one axis: the window at the scale, or the destination.
int32_t OutLength(int32_t window, double& scale, int32_t destination)
{
    // A scale of zero or less means filling the destination. The result is written back because
    // AxisMap needs the same scale: 640 into 320 gives 0.5.
    if (scale <= 0)
        scale = double(destination) / window;
    return std::min(destination, std::max(1, static_cast<int32_t>(std::lround(window * scale))));
}

template <class T>
void FillPlane(const Plane& p, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, int32_t band,
               uint32_t frame, int32_t channel, const SampleType& t)
{
    // Spreads 8-bit values over the sample's depth. For 10 bits the shift is 2, so 255 becomes
    // 1020; a signed type then subtracts 512, giving -512 to 508.
    const int32_t shift = t.bits - 8;
    const uint32_t offset = t.isSigned ? 1u << (t.bits - 1) : 0;
    // The samples of the 256 pattern values, then one lookup a pixel.
    T sample[256];
    for (uint32_t v8 = 0; v8 < 256; ++v8)
        sample[v8] = static_cast<T>((shift >= 0 ? v8 << shift : v8 >> -shift) - offset);
    for (size_t y = 0; y < ys.size(); ++y) {
        uint8_t* d = p.At(0, static_cast<int32_t>(y));
        // The pattern rises by one per camera column, so the row's value at column 0 plus x,
        // modulo 256, equals PatternValue at x.
        const uint32_t row = PatternValue(0, ys[y], band, frame, channel);
        if (p.step == sizeof(T)) {
            T* out = reinterpret_cast<T*>(d);
            for (size_t x = 0; x < xs.size(); ++x)
                out[x] = sample[(row + uint32_t(xs[x])) & 0xFFu];
            continue;
        }
        // Samples that are not packed side by side are copied bytewise, which needs no alignment.
        for (size_t x = 0; x < xs.size(); ++x, d += p.step)
            std::memcpy(d, &sample[(row + uint32_t(xs[x])) & 0xFFu], sizeof(T));
    }
}

void Generate(const FrameGeometry& g, double sx, double sy, uint32_t frame, const PixelView& out)
{
    const auto xs = AxisMap(out.sizeX, g.offsetX, g.windowX, sx, g.reverseX);
    const auto ys = AxisMap(out.sizeY, g.offsetY, g.windowY, sy, g.reverseY);
    for (int32_t k = 0; k < out.bands; ++k) {
        if (out.type.bytes == 1)
            FillPlane<uint8_t>(out.planes[k], xs, ys, k, frame, g.channel, out.type);
        else
            FillPlane<uint16_t>(out.planes[k], xs, ys, k, frame, g.channel, out.type);
    }
    char counter[16];
    // The counter wraps at a million to keep six digits: frame 1000042 prints 000042.
    std::snprintf(counter, sizeof counter, "%06u", static_cast<unsigned>(frame % 1000000));
    // The type's extremes give the text full contrast: 255 on 0 for unsigned 8-bit samples, 127 on
    // -128 for signed ones.
    const double top = std::ldexp(1.0, out.type.bits - (out.type.isSigned ? 1 : 0)) - 1;
    const double bottom = out.type.isSigned ? -std::ldexp(1.0, out.type.bits - 1) : 0;
    DrawText(out, 8, 8, counter, {top, bottom, true, 2, 2});
}

}  // namespace

void WriteTestFrame(const FrameGeometry& g, uint32_t frame, const PixelView& dst, std::vector<uint8_t>& scratch,
                    int32_t& width, int32_t& height)
{
    // Working copies, since OutLength replaces a fill scale with the actual one.
    double sx = g.scaleX, sy = g.scaleY;
    width = OutLength(g.windowX, sx, dst.sizeX);
    height = OutLength(g.windowY, sy, dst.sizeY);
    const PixelView region = dst.Region(0, 0, width, height);
    if (region.type == g.type && region.bands == g.bands)
        return Generate(g, sx, sy, frame, region);
    scratch.resize(size_t(width) * height * g.bands * g.type.bytes);
    const PixelView own = PixelView::Planar(scratch.data(), width, height, g.bands, g.type);
    Generate(g, sx, sy, frame, own);
    CopyPixels(own, region);
}

}  // namespace qor
