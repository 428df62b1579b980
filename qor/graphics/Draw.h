#pragma once
// Drawing on a pixel view: dots, lines, rectangles and text in the built-in
// font. Every band gets the same value; everything is clipped to the view.
// Each function returns the rectangle it changed (empty when none).
#include <cstdint>
#include <string>

#include "qor/buffer/Pixels.h"

namespace qor {

struct Region {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// A value as a sample of type t stores it: rounded and clipped to the range.
uint32_t StoredSample(const SampleType& t, double value);

// Corner points are both included, in either order.
Region DrawDot(const PixelView& v, int32_t x, int32_t y, double value);
Region DrawLine(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value);
Region DrawRect(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value);
Region FillRect(const PixelView& v, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double value);

struct TextStyle {
    double fore = 255;
    double back = 0;
    bool opaque = false;  // cells get the background value too
    double scaleX = 1, scaleY = 1;
};
// Text with the top-left corner of its first cell at (x, y).
Region DrawText(const PixelView& v, int32_t x, int32_t y, const std::string& text, const TextStyle& style);
// The size in pixels of one character cell at these scales.
int32_t CellWidth(double scaleX);
int32_t CellHeight(double scaleY);

}  // namespace qor
