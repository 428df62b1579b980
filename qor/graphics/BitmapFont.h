#pragma once
// The library's one built-in bitmap font: 5 x 7 glyphs of the printable ASCII
// characters in cells of 6 x 8 pixels. The small, medium and large fonts are
// this font drawn once, twice and three times its size.
#include <cstdint>

namespace qor {

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kCellWidth = 6;
constexpr int32_t kCellHeight = 8;

// The seven rows of a character's glyph, top first; bit 4 is the left column.
// Characters outside ' '..'~' have the glyph of '?'.
const uint8_t* Glyph(char c);

}  // namespace qor
