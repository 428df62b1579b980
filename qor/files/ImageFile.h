#pragma once
// Image files: the picture in memory, the codec of each format and the
// helpers they share (format detection, limits, writing through a
// temporary file).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qor/buffer/Pixels.h"

namespace qor::files {

constexpr int32_t kMaxSide = 32767;
constexpr uint64_t kMaxBytes = uint64_t(1) << 30;

struct FileInfo {
    int32_t format = 0;
    int32_t sizeX = 0, sizeY = 0, bands = 0;
    SampleType type;
};

// Why a file could not be read or written: an error code and a detail.
struct FileError {
    int32_t code = 0;
    std::string detail;
    bool Set(int32_t c, std::string d)
    {
        code = c;
        detail = std::move(d);
        return false;
    }
};

// A picture in memory: planar, in its sample type.
struct Image {
    FileInfo info;
    std::vector<uint8_t> pixels;
    // Checks the limits and allocates the pixels; false with the error.
    bool Allocate(const FileInfo& info, FileError& error);
    PixelView View() { return PixelView::Planar(pixels.data(), info.sizeX, info.sizeY, info.bands, info.type); }
};

class Codec {
public:
    virtual ~Codec() = default;
    virtual bool Inquire(const std::string& path, FileInfo& info, FileError& error) const = 0;
    // `shape` is the buffer the picture goes to (RAW files take its geometry).
    virtual bool Read(const std::string& path, const FileInfo& shape, Image& image, FileError& error) const = 0;
    // The picture a buffer of this shape is written as (bands and type the format keeps).
    virtual FileInfo WriteShape(const FileInfo& buffer) const = 0;
    // Writes to path (a temporary file that is renamed later).
    virtual bool Write(const std::string& path, Image& image, FileError& error) const = 0;
};

// The codec of Q_QIM, Q_RAW, Q_TIFF, Q_BMP or Q_JPEG_LOSSY; nullptr for another value.
const Codec* CodecFor(int32_t format);
// The format of a file from its first bytes, else Q_RAW for a ".RAW" name; false when unknown.
bool DetectFormat(const std::string& path, int32_t& format, FileError& error);
// The format a name asks for when exporting with Q_DEFAULT (Q_QIM for none).
int32_t FormatFromName(const std::string& path);
// Writes through a temporary file beside path, renamed over it on success.
bool WriteReplacing(const std::string& path, const std::function<bool(const std::string&)>& write,
                    FileError& error);
// The usual file errors, with the file's name; they answer false.
bool CannotOpen(FileError& error, const std::string& path);
bool CannotRead(FileError& error, const std::string& path);
bool CannotWrite(FileError& error, const std::string& path);
// A buffer's shape as 8-bit samples, for the formats that keep no more.
FileInfo EightBit(const FileInfo& buffer);
// Checks a picture's geometry against the limits.
bool CheckGeometry(const FileInfo& info, FileError& error);

// Little-endian numbers in headers.
uint32_t ReadLE32(const uint8_t* p);
uint16_t ReadLE16(const uint8_t* p);
void PutLE32(uint8_t* p, uint32_t v);
void PutLE16(uint8_t* p, uint16_t v);
// Swaps the samples of a planar picture between host and little-endian order.
void SamplesToLittleEndian(Image& image);

const Codec& QimCodec();
const Codec& RawCodec();
const Codec& TiffCodec();
const Codec& BmpCodec();
const Codec& JpegCodec();

}  // namespace qor::files
