#pragma once
// How a device-independent bitmap from the clipboard is laid out: the
// header read and checked against the block it came in, so that a broken or
// hostile block is refused before any pixel is read.

#include <cstddef>
#include <cstdint>
#include <vector>

struct DibLayout {
    int32_t width = 0;
    int32_t height = 0;          // rows, whichever way they run
    size_t pixelOffset = 0;      // from the start of the block
    int32_t putFormat = 0;       // the library's data format of the pixels
};

// False for a bitmap that is compressed, has another bit count than 8, 15,
// 16, 24 or 32, or does not fit in its block.
bool ReadDibLayout(const std::vector<uint8_t>& dib, DibLayout& layout);
