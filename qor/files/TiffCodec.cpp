// TIFF files through libtiff.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "qor/files/ImageFile.h"
#include "qor/qor.h"

namespace qor::files {

namespace {

// Collects libtiff's first error message for the call that opened the file.
struct Messages {
    std::string first;
};

// Passed to libtiff with a Messages object as user data. Returning 1 tells libtiff that the
// message is handled, so its global handler is not called as well.
int OnError(TIFF*, void* user, const char* module, const char* fmt, va_list ap)
{
    auto* m = static_cast<Messages*>(user);
    // Later messages are dropped, because one failure inside libtiff often makes the calling
    // layers report again in vaguer terms.
    if (m && m->first.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, fmt, ap);
        m->first = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

// Warnings are swallowed; the 1 keeps them from libtiff's global handler, which prints to stderr
// by default.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// The handle keeps a pointer to messages, so that object must outlive it. The callers declare
// Messages before the TiffPtr, and reverse destruction closes the file first.
TiffPtr Open(const std::string& path, const char* mode, Messages& messages)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &messages);
    // Bounds any single allocation inside libtiff, so damaged tags cannot make it request an
    // enormous block.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxBytes));
    TiffPtr tiff(TIFFOpenExt(path.c_str(), mode, options));
    // TIFFOpenExt copies what it needs from the options, so they can be freed at once, whether or
    // not the open succeeded.
    TIFFOpenOptionsFree(options);
    return tiff;
}

// info describes the picture to be built, the other fields the file's own arrangement. They can
// differ: an RGB file with an extra channel has samples 4 but info.bands 3.
struct TiffLayout {
    FileInfo info;
    uint16_t samples = 1, planar = PLANARCONFIG_CONTIG, photometric = PHOTOMETRIC_MINISBLACK;
};

bool ReadLayout(TIFF* t, const std::string& path, TiffLayout& l, FileError& error)
{
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, format = SAMPLEFORMAT_UINT;
    // A missing size tag leaves the zero set above, and CheckGeometry decides on it at the end.
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &l.planar);
    // libtiff supplies no default for this tag, so the sample count decides when it is absent.
    if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &l.photometric))
        l.photometric = l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (TIFFIsTiled(t))
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\" is a tiled TIFF, which is not read.");
    const bool grey = l.photometric == PHOTOMETRIC_MINISBLACK || l.photometric == PHOTOMETRIC_MINISWHITE;
    // Extra samples are tolerated up to four in total, but RGB needs at least three. The bit
    // depths are whole bytes, which lets Scatter copy samples without unpacking bits.
    if ((bits != 8 && bits != 16 && bits != 32) || (format != SAMPLEFORMAT_UINT && format != SAMPLEFORMAT_INT) ||
        !(grey || l.photometric == PHOTOMETRIC_RGB) || l.samples < 1 || l.samples > 4 ||
        (l.photometric == PHOTOMETRIC_RGB && l.samples < 3))
        return error.Set(QERR_FILE_FORMAT, "\"" + path + "\" is a TIFF of a kind that is not read (" +
                                               std::to_string(bits) + " bits, " + std::to_string(l.samples) +
                                               " samples).");
    l.info.format = Q_TIFF;
    l.info.sizeX = static_cast<int32_t>(std::min<uint32_t>(w, INT32_MAX));
    l.info.sizeY = static_cast<int32_t>(std::min<uint32_t>(h, INT32_MAX));
    l.info.bands = grey ? 1 : 3;
    l.info.type = SampleType::FromBits(bits, format == SAMPLEFORMAT_INT);
    return CheckGeometry(l.info, error);
}

bool OpenFailed(const Messages& m, const std::string& path, FileError& error)
{
    return error.Set(m.first.empty() ? QERR_FILE_OPEN : QERR_FILE_CORRUPT,
                     m.first.empty() ? "Cannot open \"" + path + "\"." : m.first);
}

// Scanline samples of one band (planar) or all (contiguous) into the picture.
void Scatter(const TiffLayout& l, const uint8_t* line, int32_t y, int32_t firstBand, int32_t samplesInLine,
             PixelView& v)
{
    const int32_t bytes = l.info.type.bytes;
    const bool invert = l.photometric == PHOTOMETRIC_MINISWHITE;
    // A line holding one plain band is copied whole, which relies on the samples of a row lying
    // side by side in the plane.
    if (samplesInLine == 1 && !invert && firstBand < l.info.bands) {
        std::memcpy(v.planes[firstBand].At(0, y), line, size_t(l.info.sizeX) * bytes);
        return;
    }
    // The second bound drops samples beyond the picture's bands: for four contiguous samples and
    // three bands, k stops after 2.
    for (int32_t k = firstBand; k < firstBand + samplesInLine && k < l.info.bands; ++k)
        for (int32_t x = 0; x < l.info.sizeX; ++x) {
            // For contiguous 16-bit RGB, x = 2 and k = 1 give byte (2 * 3 + 1) * 2 = 14. In a
            // planar line k equals firstBand, leaving x * bytes.
            const uint8_t* s = line + (size_t(x) * samplesInLine + (k - firstBand)) * bytes;
            uint8_t* d = v.planes[k].At(x, y);
            // Complementing every byte mirrors the whole sample in its range, whatever its width
            // or byte order: in 8 bits, 0 becomes 255 and 10 becomes 245.
            for (int32_t b = 0; b < bytes; ++b)
                d[b] = invert ? uint8_t(~s[b]) : s[b];
        }
}

class Tiff : public Codec {
public:
    bool Inquire(const std::string& path, FileInfo& info, FileError& error) const override
    {
        Messages m;
        TiffPtr t = Open(path, "r", m);
        TiffLayout l;
        if (!t)
            return OpenFailed(m, path, error);
        if (!ReadLayout(t.get(), path, l, error))
            return false;
        // Copied only on success, so a refused file leaves the caller's info as it was.
        info = l.info;
        return true;
    }

    bool Read(const std::string& path, const FileInfo&, Image& image, FileError& error) const override
    {
        Messages m;
        TiffPtr t = Open(path, "r", m);
        TiffLayout l;
        if (!t)
            return OpenFailed(m, path, error);
        if (!ReadLayout(t.get(), path, l, error) || !image.Allocate(l.info, error))
            return false;
        const tmsize_t lineSize = TIFFScanlineSize(t.get());
        const int32_t perLine = l.planar == PLANARCONFIG_SEPARATE ? 1 : l.samples;
        // Scatter indexes the line without checks of its own; this test guarantees that the buffer
        // covers every sample it will read.
        if (lineSize < tmsize_t(l.info.sizeX) * perLine * l.info.type.bytes)
            return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\" has inconsistent TIFF lines.");
        std::vector<uint8_t> line(static_cast<size_t>(lineSize));
        PixelView v = image.View();
        // Separate planes take one pass per band, and planes beyond the picture's bands are never
        // read. Contiguous data takes a single pass that fills all bands.
        const int32_t planes = l.planar == PLANARCONFIG_SEPARATE ? std::min<int32_t>(l.samples, l.info.bands) : 1;
        for (int32_t p = 0; p < planes; ++p)
            for (int32_t y = 0; y < l.info.sizeY; ++y) {
                // Rows are requested in rising order within a plane, which suits libtiff: it
                // decodes a compressed strip forwards from its start. On failure, the rows already
                // scattered stay in the image.
                if (TIFFReadScanline(t.get(), line.data(), uint32_t(y), uint16_t(p)) < 0)
                    return error.Set(QERR_FILE_CORRUPT, m.first.empty() ? "\"" + path + "\" is truncated." : m.first);
                Scatter(l, line.data(), y, p, perLine, v);
            }
        return true;
    }

    FileInfo WriteShape(const FileInfo& buffer) const override
    {
        FileInfo out = buffer;
        // Widens the type to the full width of its storage, so 2-byte samples are always declared
        // as 16 bits, a depth that ReadLayout accepts.
        out.type = SampleType::FromBits(buffer.type.bytes * 8, buffer.type.isSigned);
        return out;
    }

    // Expects a picture of the type WriteShape gives: the tag records type.bits while the rows are
    // laid out by type.bytes, and the two must agree.
    bool Write(const std::string& path, Image& image, FileError& error) const override
    {
        Messages m;
        TiffPtr t = Open(path, "w", m);
        if (!t)
            return error.Set(QERR_FILE_WRITE, m.first.empty() ? "Cannot write \"" + path + "\"." : m.first);
        const FileInfo& info = image.info;
        TIFF* tif = t.get();
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(info.sizeX));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(info.sizeY));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(info.type.bits));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(info.bands));
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, info.type.isSigned ? SAMPLEFORMAT_INT : SAMPLEFORMAT_UINT);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, info.bands == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        // Must follow the size, depth, sample and layout tags, from which libtiff works out the
        // strip size. All tags have to be set before the first scanline is written.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        const int32_t bytes = info.type.bytes;
        std::vector<uint8_t> line(size_t(info.sizeX) * info.bands * bytes);
        PixelView v = image.View();
        for (int32_t y = 0; y < info.sizeY; ++y) {
            if (info.bands == 1)
                std::memcpy(line.data(), v.planes[0].At(0, y), line.size());
            // Interleaves the planes into one contiguous line: with 3 bands of 1 byte, x = 4 in
            // band 2 lands at byte 14. A single band was copied above and skips this loop.
            for (int32_t k = 0; k < info.bands && info.bands > 1; ++k)
                for (int32_t x = 0; x < info.sizeX; ++x)
                    std::memcpy(&line[(size_t(x) * info.bands + k) * bytes], v.planes[k].At(x, y), bytes);
            if (TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) < 0)
                return error.Set(QERR_FILE_WRITE, m.first.empty() ? "Cannot write \"" + path + "\"." : m.first);
        }
        // Flushed explicitly because TIFFClose, run by the deleter, returns nothing; an error in
        // writing the last strip or the directory would go unnoticed.
        if (!TIFFFlush(tif))
            return CannotWrite(error, path);
        return true;
    }
};

}  // namespace

const Codec& TiffCodec()
{
    static const Tiff codec;
    return codec;
}

}  // namespace qor::files
