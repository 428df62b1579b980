/*
 * Draws dots, lines, rectangles and bitmap text straight into the planes of a view. Each drawing
 * function converts its values to bit patterns with StoredSample and writes the same pattern to
 * every band. Shapes may reach outside the view: filled areas and text are clipped to a region
 * first, while lines test each pixel. The returned region bounds what may have changed, and is
 * empty when nothing can have.
 */
#include "qor/graphics/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qor/graphics/BitmapFont.h"

namespace qor {

namespace {

// Keeps the low bytes of raw, which is also right for negative samples in two's complement. memcpy
// avoids any demand on the alignment of p.
void Store(uint8_t* p, int32_t bytes, uint32_t raw)
{
    switch (bytes) {
    case 1: *p = static_cast<uint8_t>(raw); break;
    case 2: {
        const uint16_t s = static_cast<uint16_t>(raw);
        std::memcpy(p, &s, 2);
        break;
    }
    default: std::memcpy(p, &raw, 4); break;
    }
}

// The rectangle of the two corners, clipped to the view.
Region Clip(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Corners are inclusive and may come in either order: in a view 10 wide, 12 and -3 give left
    // 0, right 9 and a width of 10.
    const int32_t left = std::max(std::min(x0, x1), 0), right = std::min(std::max(x0, x1), v.sizeX - 1);
    const int32_t top = std::max(std::min(y0, y1), 0), bottom = std::min(std::max(y0, y1), v.sizeY - 1);
    if (left > right || top > bottom)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Does no bounds check, so the region must come from Clip.
void Fill(const PixelView& v, const Region& r, uint32_t raw)
{
    for (int32_t k = 0; k < v.bands; ++k)
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                Store(v.planes[k].At(x, y), v.type.bytes, raw);
}

void Put(const PixelView& v, int32_t x, int32_t y, uint32_t raw)
{
    if (x < 0 || y < 0 || x >= v.sizeX || y >= v.sizeY)
        return;
    for (int32_t k = 0; k < v.bands; ++k)
        Store(v.planes[k].At(x, y), v.type.bytes, raw);
}

Region Union(const Region& a, const Region& b)
{
    // An empty region is left out, since its position would otherwise stretch the box.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    const int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace

uint32_t StoredSample(const SampleType& t, double value)
{
    const double lo = t.isSigned ? -std::ldexp(1.0, t.bits - 1) : 0.0;
    const double hi = t.isSigned ? std::ldexp(1.0, t.bits - 1) - 1 : std::ldexp(1.0, t.bits) - 1;
    // Values saturate instead of wrapping: 300 becomes 255 in unsigned 8 bits and 127 in signed.
    // NaN is handled apart because clamp would pass it on.
    const double clipped = std::isnan(value) ? 0.0 : std::clamp(std::round(value), lo, hi);
    // Goes through int64_t because converting a negative double directly to an unsigned type is
    // undefined. -1 becomes 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int64_t>(clipped));
}

Region DrawDot(const PixelView& v, int32_t x, int32_t y, double value)
{
    const Region r = Clip(v, x, y, x, y);
    Fill(v, r, StoredSample(v.type, value));
    return r;
}

Region DrawLine(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value)
{
    const uint32_t raw = StoredSample(v.type, value);
    const int64_t dx = std::llabs(int64_t(x1) - x0), dy = -std::llabs(int64_t(y1) - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's method with dy kept negative, so one error term serves all directions. From
    // (0,0) to (4,2), err starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int64_t err = dx + dy;
    for (int32_t x = x0, y = y0;;) {
        Put(v, x, y, raw);
        if (x == x1 && y == y1)
            break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    // This is the box of the end points, so it can be non-empty even when a slanted line misses
    // the view.
    return Clip(v, x0, y0, x1, y1);
}

Region DrawRect(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value)
{
    Region r = DrawLine(v, x0, y0, x1, y0, value);
    r = Union(r, DrawLine(v, x1, y0, x1, y1, value));
    r = Union(r, DrawLine(v, x1, y1, x0, y1, value));
    return Union(r, DrawLine(v, x0, y1, x0, y0, value));
}

Region FillRect(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value)
{
    const Region r = Clip(v, x0, y0, x1, y1);
    Fill(v, r, StoredSample(v.type, value));
    return r;
}

// Rounded to whole pixels and at least 1: a scale of 1.5 gives 9, and 0.05 still gives 1.
int32_t CellWidth(double scaleX) { return std::max(1, static_cast<int32_t>(std::lround(kCellWidth * scaleX))); }

int32_t CellHeight(double scaleY) { return std::max(1, static_cast<int32_t>(std::lround(kCellHeight * scaleY))); }

Region DrawText(const PixelView& v, int32_t x, int32_t y, const std::string& text, const TextStyle& style)
{
    if (text.empty())
        return {};
    const int64_t width = int64_t(text.size()) * CellWidth(style.scaleX);
    const Region r = Clip(v, x, y, static_cast<int32_t>(std::min<int64_t>(x + width - 1, INT32_MAX)),
                          y + CellHeight(style.scaleY) - 1);
    const uint32_t fore = StoredSample(v.type, style.fore), back = StoredSample(v.type, style.back);
    // Derived from the rounded cell size, not the scale, so glyph columns fill each cell exactly:
    // a scale of 1.4 gives 8 pixels, or 8/6 per column.
    const double cell = double(CellWidth(style.scaleX)) / kCellWidth;
    const double line = double(CellHeight(style.scaleY)) / kCellHeight;
    for (int32_t py = r.y; py < r.y + r.h; ++py) {
        const int32_t row = static_cast<int32_t>((py - y) / line);
        for (int32_t px = r.x; px < r.x + r.w; ++px) {
            // Counts font columns from the start of the text. At scale 2, pixel 17 is column 8:
            // character 1, column 2.
            const int64_t gx = static_cast<int64_t>((px - int64_t(x)) / cell);
            const int32_t col = static_cast<int32_t>(gx % kCellWidth);
            // The sixth column and eighth row are the gaps between characters; testing them first
            // keeps the glyph lookup within its seven rows.
            const bool on = row < kGlyphHeight && col < kGlyphWidth &&
                            ((Glyph(text[size_t(gx / kCellWidth)])[row] >> (kGlyphWidth - 1 - col)) & 1);
            if (on || style.opaque)
                for (int32_t k = 0; k < v.bands; ++k)
                    Store(v.planes[k].At(px, py), v.type.bytes, on ? fore : back);
        }
    }
    return r;
}

}  // namespace qor
