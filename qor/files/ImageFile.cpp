/*
 * Holds what the format codecs share and the steps around them. A format comes from a file's first
 * bytes or from a name, CodecFor turns it into a codec, and pictures are checked against the
 * limits before memory is taken for them. Failures fill a FileError and answer false, so a check
 * can end in a single return. Files are written under a temporary name first, so a failed write
 * leaves the earlier file in place.
 */
#include "qor/files/ImageFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include <unistd.h>

#include "qor/qor.h"

namespace qor::files {

namespace fs = std::filesystem;

bool CannotOpen(FileError& error, const std::string& path)
{
    return error.Set(QERR_FILE_OPEN, "Cannot open \"" + path + "\".");
}

bool CannotRead(FileError& error, const std::string& path)
{
    return error.Set(QERR_FILE_READ, "Cannot read \"" + path + "\".");
}

bool CannotWrite(FileError& error, const std::string& path)
{
    return error.Set(QERR_FILE_WRITE, "Cannot write \"" + path + "\".");
}

// Size, band count and format stay as they are; only the sample type becomes unsigned 8-bit.
FileInfo EightBit(const FileInfo& buffer)
{
    FileInfo out = buffer;
    out.type = SampleType::FromBits(8, false);
    return out;
}

bool CheckGeometry(const FileInfo& info, FileError& error)
{
    // Limiting the sides and the bands first keeps the byte count below well within 64 bits.
    if (info.sizeX < 1 || info.sizeY < 1 || info.sizeX > kMaxSide || info.sizeY > kMaxSide)
        return error.Set(QERR_FILE_SIZE, "The picture is " + std::to_string(info.sizeX) + " x " +
                                             std::to_string(info.sizeY) + " pixels.");
    if (info.bands < 1 || info.bands > 3 || info.type.bits < 1 || info.type.bits > 32)
        return error.Set(QERR_FILE_FORMAT, "The picture has " + std::to_string(info.bands) + " bands of " +
                                               std::to_string(info.type.bits) + " bits.");
    // The cast on the first factor makes the whole product 64-bit. A picture of 32767 x 32767 with
    // one 8-bit band needs 1073676289 bytes and just passes; with three bands it fails.
    if (uint64_t(info.sizeX) * info.sizeY * info.bands * info.type.bytes > kMaxBytes)
        return error.Set(QERR_FILE_SIZE, "The picture needs more than 1 GiB.");
    return true;
}

bool Image::Allocate(const FileInfo& shape, FileError& error)
{
    if (!CheckGeometry(shape, error))
        return false;
    // info takes the new shape before the memory is there, so after a false answer View must not
    // be used: info and pixels may disagree.
    info = shape;
    try {
        pixels.assign(size_t(shape.sizeX) * shape.sizeY * shape.bands * shape.type.bytes, 0);
    } catch (const std::bad_alloc&) {
        return error.Set(QERR_OUT_OF_MEMORY, "No memory for the picture.");
    }
    return true;
}

// The codecs are shared static objects; the caller must not delete them.
const Codec* CodecFor(int32_t format)
{
    switch (format) {
    case Q_QIM: return &QimCodec();
    case Q_RAW: return &RawCodec();
    case Q_TIFF: return &TiffCodec();
    case Q_BMP: return &BmpCodec();
    case Q_JPEG_LOSSY: return &JpegCodec();
    default: return nullptr;
    }
}

namespace {

std::string UpperExtension(const std::string& path)
{
    // The dot is part of the result, "scan.tif" giving ".TIF", and a name without an extension
    // gives an empty string.
    std::string ext = fs::path(path).extension().string();
    // The parameter is unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

}  // namespace

int32_t FormatFromName(const std::string& path)
{
    const std::string ext = UpperExtension(path);
    if (ext == ".RAW")
        return Q_RAW;
    if (ext == ".TIF" || ext == ".TIFF")
        return Q_TIFF;
    if (ext == ".BMP")
        return Q_BMP;
    if (ext == ".JPG" || ext == ".JPEG")
        return Q_JPEG_LOSSY;
    return Q_QIM;
}

// Contents go before the name: a TIFF file called "x.raw" is Q_TIFF. RAW has no signature to look
// for, so its extension is tried last. format is left alone on failure.
bool DetectFormat(const std::string& path, int32_t& format, FileError& error)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return CannotOpen(error, path);
    uint8_t head[4] = {0, 0, 0, 0};
    // A short file is not an error here; each test below checks n for the bytes it needs.
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n >= 4 && std::equal(head, head + 4, "QIM1"))
        format = Q_QIM;
    else if (n >= 4 && ((head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
                        (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42)))
        format = Q_TIFF;
    else if (n >= 2 && head[0] == 'B' && head[1] == 'M')
        format = Q_BMP;
    else if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        format = Q_JPEG_LOSSY;
    else if (UpperExtension(path) == ".RAW")
        format = Q_RAW;
    else
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\" is not a QIM, TIFF, BMP or JPEG file.");
    return true;
}

bool WriteReplacing(const std::string& path, const std::function<bool(const std::string&)>& write,
                    FileError& error)
{
    // The process id and this counter keep the temporary names of parallel writes apart, between
    // processes and between threads.
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    // The temporary file lies in the target's own directory, since a rename cannot cross file
    // systems. "/a/b.bmp" is written as, say, "/a/.b.bmp.qortmp812-0".
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".qortmp" +
                                                  std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (!write(temp.string())) {
        // error is not touched here, so write must have set it. The ec overload keeps a failed
        // removal from throwing.
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return error.Set(QERR_FILE_WRITE, "Cannot replace \"" + path + "\": " + ec.message() + ".");
    }
    return true;
}

// Numbers are put together byte by byte, so neither the host's byte order nor the alignment of p
// matters: 36 04 00 00 (hex) gives 1078.
uint32_t ReadLE32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void PutLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void PutLE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Reversing the bytes of a sample undoes itself, so the same call serves before writing and after
// reading.
void SamplesToLittleEndian(Image& image)
{
    const uint16_t probe = 1;
    // On a little-endian host the low byte of the probe comes first in memory, and nothing needs
    // swapping.
    if (*reinterpret_cast<const uint8_t*>(&probe) == 1 || image.info.type.bytes == 1)
        return;
    const size_t n = image.info.type.bytes;
    for (size_t i = 0; i + n <= image.pixels.size(); i += n)
        std::reverse(image.pixels.begin() + i, image.pixels.begin() + i + n);
}

}  // namespace qor::files
