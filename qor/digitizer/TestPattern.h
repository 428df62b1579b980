#pragma once
// The simulated camera's picture: diagonal bands that move by four pixels a
// frame (each colour band and each input channel shifted against the
// others), grabbed through the source window, the scale and the grab
// directions, with the frame number printed in its top-left corner.
#include <cstdint>
#include <vector>

#include "qor/buffer/Pixels.h"

namespace qor {

struct FrameGeometry {
    int32_t sizeX = 640, sizeY = 480, bands = 1;
    SampleType type;
    int32_t offsetX = 0, offsetY = 0, windowX = 640, windowY = 480;  // source window
    double scaleX = 1, scaleY = 1;  // Q_FILL_DESTINATION / Q_FILL_DISPLAY: fill the destination
    bool reverseX = false, reverseY = false;
    int32_t channel = 0;  // the input channel's position
};

// The value of the pattern's sample at camera pixel (x, y) of a band, frame
// and channel, as an 8-bit value.
inline uint32_t PatternValue(int32_t x, int32_t y, int32_t band, uint32_t frame, int32_t channel)
{
    return (uint32_t(x) + uint32_t(y) + 4u * frame + 85u * uint32_t(band) + 32u * uint32_t(channel)) & 0xFFu;
}

// Writes frame `frame` into the top-left of dst (converting to its type and
// bands as a copy does); returns the width and height written. `scratch`
// keeps memory between frames when the types differ.
void WriteTestFrame(const FrameGeometry& g, uint32_t frame, const PixelView& dst, std::vector<uint8_t>& scratch,
                    int32_t& width, int32_t& height);

}  // namespace qor
