// The library's own format (.QIM) and headerless samples (.RAW).
#include <algorithm>

#include "qor/files/File.h"
#include "qor/files/ImageFile.h"
#include "qor/qor.h"

namespace qor::files {

namespace {

constexpr uint32_t kQimHeader = 32;

// Reads and checks the header; leaves the file at the first sample.
bool ReadQimHeader(File& f, const std::string& path, FileInfo& info, FileError& error)
{
    uint8_t h[kQimHeader];
    if (!f)
        return CannotOpen(error, path);
    // The comparison covers four characters only, so the literal's terminating null is not
    // expected in the file.
    if (!f.Read(h, sizeof h) || !std::equal(h, h + 4, "QIM1"))
        return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\" has no QIM header.");
    const uint32_t headerSize = ReadLE32(h + 4);
    const uint32_t type = ReadLE32(h + 20);
    info.format = Q_QIM;
    // The stored sizes are unsigned; clamping to INT32_MAX keeps a large one from turning negative
    // in the cast. 0xFFFFFFFF becomes 2147483647, which CheckGeometry then judges.
    info.sizeX = static_cast<int32_t>(std::min<uint32_t>(ReadLE32(h + 8), INT32_MAX));
    info.sizeY = static_cast<int32_t>(std::min<uint32_t>(ReadLE32(h + 12), INT32_MAX));
    info.bands = static_cast<int32_t>(std::min<uint32_t>(ReadLE32(h + 16), INT32_MAX));
    info.type = SampleType::FromTypeWord(static_cast<int32_t>(type));
    // The header may be longer than the 32 bytes read here, up to 4096, and the samples start at
    // the size it states. The type word may hold nothing beyond its low eight bits and Q_SIGNED.
    if (headerSize < kQimHeader || headerSize > 4096 || (type & ~uint32_t(0xFF | Q_SIGNED)) != 0)
        return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\" has a wrong QIM header.");
    if (!CheckGeometry(info, error))
        return false;
    // Computed in 64 bits, and only after CheckGeometry has passed the factors. With a 32-byte
    // header, 100 x 50 samples in 3 bands of 2 bytes need 32 + 30000 = 30032 bytes; a longer file
    // is accepted.
    const uint64_t need = headerSize + uint64_t(info.sizeX) * info.sizeY * info.bands * info.type.bytes;
    // A negative size has to be caught before the cast, which would turn it into a huge number
    // that passes the comparison.
    if (f.Size() < 0 || uint64_t(f.Size()) < need || std::fseek(f.Get(), long(headerSize), SEEK_SET) != 0)
        return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\" is truncated.");
    return true;
}

// Reads the samples that follow in the file into the sized picture.
bool ReadSamples(File& f, const std::string& path, Image& image, FileError& error)
{
    if (!f.Read(image.pixels.data(), image.pixels.size()))
        return CannotRead(error, path);
    SamplesToLittleEndian(image);
    return true;
}

// Writes the picture's samples little-endian after what the file holds.
bool WriteSamples(File& f, const std::string& path, Image& image, FileError& error)
{
    // The conversion is applied to the picture itself, not to a copy, so a caller must not count
    // on host byte order in it afterwards.
    SamplesToLittleEndian(image);
    // Close belongs to the chain because buffered data may fail only when it is flushed. The test
    // of f also serves Raw::Write, which leaves a failed open to this function.
    if (!f || !f.Write(image.pixels.data(), image.pixels.size()) || !f.Close())
        return CannotWrite(error, path);
    return true;
}

class Qim : public Codec {
public:
    bool Inquire(const std::string& path, FileInfo& info, FileError& error) const override
    {
        File f(path, "rb");
        return ReadQimHeader(f, path, info, error);
    }

    bool Read(const std::string& path, const FileInfo&, Image& image, FileError& error) const override
    {
        File f(path, "rb");
        FileInfo info;
        // The order matters: the header check positions the file at the samples, Allocate sizes
        // the pixels, and only then can ReadSamples fill them. The header is parsed anew, so the
        // caller's FileInfo is not needed.
        return ReadQimHeader(f, path, info, error) && image.Allocate(info, error) &&
               ReadSamples(f, path, image, error);
    }

    FileInfo WriteShape(const FileInfo& buffer) const override { return buffer; }

    bool Write(const std::string& path, Image& image, FileError& error) const override
    {
        // Bytes 24 to 31 stay zero through the initializer; ReadQimHeader does not look at them.
        uint8_t h[kQimHeader] = {'Q', 'I', 'M', '1'};
        PutLE32(h + 4, kQimHeader);
        PutLE32(h + 8, uint32_t(image.info.sizeX));
        PutLE32(h + 12, uint32_t(image.info.sizeY));
        PutLE32(h + 16, uint32_t(image.info.bands));
        PutLE32(h + 20, uint32_t(image.info.type.TypeWord()));
        File f(path, "wb");
        if (!f || !f.Write(h, sizeof h))
            return CannotWrite(error, path);
        return WriteSamples(f, path, image, error);
    }
};

// With no header to consult, the shape has to come from the caller's buffer, so Inquire can only
// fail.
class Raw : public Codec {
public:
    bool Inquire(const std::string& path, FileInfo&, FileError& error) const override
    {
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\" is a RAW file, which carries no size.");
    }

    bool Read(const std::string& path, const FileInfo& shape, Image& image, FileError& error) const override
    {
        File f(path, "rb");
        if (!f)
            return CannotOpen(error, path);
        if (shape.sizeX == 0)
            return error.Set(QERR_FILE_FORMAT, "A RAW file is read into an existing buffer only.");
        if (!image.Allocate(shape, error))
            return false;
        // The match must be exact, since the length is the only thing that can be checked against
        // the shape. A file one byte too long is refused just like a short one, and so is a
        // negative size.
        if (f.Size() != int64_t(image.pixels.size()))
            return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\" holds " + std::to_string(f.Size()) +
                                                    " bytes; the buffer takes " +
                                                    std::to_string(image.pixels.size()) + ".");
        return ReadSamples(f, path, image, error);
    }

    FileInfo WriteShape(const FileInfo& buffer) const override { return buffer; }

    bool Write(const std::string& path, Image& image, FileError& error) const override
    {
        File f(path, "wb");
        return WriteSamples(f, path, image, error);
    }
};

}  // namespace

const Codec& QimCodec()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The codec has no fields, so sharing one object is enough.
    static const Qim codec;
    return codec;
}

const Codec& RawCodec()
{
    static const Raw codec;
    return codec;
}

}  // namespace qor::files
