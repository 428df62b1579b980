#pragma once
// Turning a buffer into the 32-bit image a window paints: 8-bit values as
// grey or colour, deeper samples shifted down to 8 bits (or, for 2-byte
// samples without 16-to-8 display, both bytes side by side, the image twice
// as wide), signed samples offset by half their range, keyed pixels clear.
#include <cstdint>

#include <vector>

#include "qor/buffer/Pixels.h"

namespace qor {

struct RenderSettings {
    bool sixteenToEight = true;
    int32_t shift = 8;            // for 2-byte samples with 16-to-8 display
    bool keyed = false;           // Q_KEY_ON_COLOR with Q_EQUAL
    uint32_t keyMask = 0xFF;
    uint32_t keyRed = 0, keyGreen = 0, keyBlue = 0;

    bool operator==(const RenderSettings& o) const
    {
        return sixteenToEight == o.sixteenToEight && shift == o.shift && keyed == o.keyed && keyMask == o.keyMask &&
               keyRed == o.keyRed && keyGreen == o.keyGreen && keyBlue == o.keyBlue;
    }
};

// 0xAARRGGBB: opaque grey or colour, and the clear pixel of a keyed one.
constexpr uint32_t kKeyedPixel = 0x00000000u;

class Renderer {
public:
    // Prepares for samples of this type (nothing to do when nothing changed).
    void Prepare(const SampleType& type, const RenderSettings& settings);
    // The image width for a buffer of this width.
    int32_t Width(int32_t sizeX) const { return raw_ ? 2 * sizeX : sizeX; }
    // Renders the buffer columns x..x+w-1 and rows y..y+h-1 of `src` into the
    // image (rows of `imageWidth` words).
    void Render(const PixelView& src, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* image,
                int32_t imageWidth) const;

private:
    uint32_t Value(const uint8_t* sample) const;
    uint32_t Pixel(uint32_t r, uint32_t g, uint32_t b) const;
    template <class T>
    void RenderGrey(const Plane& p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* image,
                    int32_t imageWidth) const;

    bool ready_ = false, raw_ = false;
    SampleType type_;
    RenderSettings settings_;
    std::vector<uint8_t> value_;   // the 8-bit value of each 1- or 2-byte sample
    std::vector<uint32_t> grey_;   // the grey pixel of each sample (raw: of each byte)
};

}  // namespace qor
