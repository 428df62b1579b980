#pragma once
// Views of pixel memory and the conversions between them: the one engine
// behind buffer copies, gets, puts, clears and image files.
#include <cstddef>
#include <cstdint>

namespace qor {

// A sample type: significant bits, sign, and storage bytes (1, 2 or 4).
struct SampleType {
    int32_t bits = 8;
    bool isSigned = false;
    int32_t bytes = 1;

    static SampleType FromBits(int32_t bits, bool isSigned);
    // From a buffer type word: bits in the low byte plus Q_SIGNED.
    static SampleType FromTypeWord(int32_t type);
    int32_t TypeWord() const;
    bool operator==(const SampleType& o) const { return bits == o.bits && isSigned == o.isSigned && bytes == o.bytes; }
};

// One band: where its top-left sample is, and the byte steps to the next
// sample and the next row (negative for bottom-up memory).
struct Plane {
    uint8_t* origin = nullptr;
    ptrdiff_t step = 0;
    ptrdiff_t pitch = 0;
    uint8_t* At(int32_t x, int32_t y) const { return origin + y * pitch + x * step; }
};

struct PixelView {
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t bands = 0;
    SampleType type;
    Plane planes[3];

    // A rectangle of this view; the caller keeps it inside.
    PixelView Region(int32_t x, int32_t y, int32_t w, int32_t h) const;
    // One band of this view.
    PixelView Band(int32_t band) const;
    // Planar memory of tight rows: band after band.
    static PixelView Planar(void* memory, int32_t w, int32_t h, int32_t bands, SampleType type);
};

// Copies the region both views share (the top-left overlap), converting the
// sample type and the bands: equal band counts band by band, one band to
// three by replication, three to one by luminance. Views may overlap.
void CopyPixels(const PixelView& src, const PixelView& dst);
// Sets every sample of the view to value, clipped to the type's range.
void FillPixels(const PixelView& dst, double value);

}  // namespace qor
