#pragma once
// The caller's memory of a get or a put, described by a data format word
// (Q_PLANAR, Q_PACKED, Q_DIB, Q_BOTTOM_UP and a pixel code; see qor.h).
#include <cstdint>
#include <string>

#include "qor/buffer/Pixels.h"

namespace qor {

class UserFormat {
public:
    // Describes `memory` for a region of `region.sizeX` x `region.sizeY`;
    // `band` is a band index or -1 for all. False with the reason otherwise.
    bool Parse(int32_t format, int32_t band, const PixelView& region, std::string& why);
    // Bytes the caller's memory spans.
    size_t Bytes() const { return rowBytes_ * size_t(height_) * planes_; }
    void Get(const PixelView& region, void* memory) const;
    void Put(const void* memory, const PixelView& region) const;

private:
    PixelView ViewOf(void* memory) const;
    void Pack16(const PixelView& region, uint8_t* memory) const;
    void Unpack16(const uint8_t* memory, const PixelView& region) const;

    SampleType type_;
    int32_t bands_ = 1;
    int32_t width_ = 0, height_ = 0;
    bool packed_ = false, bottomUp_ = false;
    int32_t pixelBytes_ = 1;
    int32_t offsets_[3] = {0, 0, 0};
    int32_t word16_ = 0;  // Q_RGB555 or Q_RGB565
    bool zeroPad_ = false;
    size_t rowBytes_ = 0;
    int32_t planes_ = 1;
};

}  // namespace qor
