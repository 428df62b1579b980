// JPEG files through libjpeg. Errors leave libjpeg by longjmp into the
// function that called setjmp; those functions keep their C++ objects outside
// the jump (the caller's picture is sized before any libjpeg call that can fail).
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "qor/files/File.h"
#include "qor/files/ImageFile.h"
#include "qor/qor.h"

namespace qor::files {

namespace {

constexpr int kQuality = 90;

// base must stay the first member: libjpeg knows only a pointer to it, and OnError casts that
// pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the libjpeg object is still intact, and the callers read it from e afterwards.
void OnError(j_common_ptr info)
{
    auto* e = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// A warning means damaged data (a truncated file decodes as grey): refuse it.
void OnMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; levels from 0 up are trace messages and are dropped.
    if (level < 0)
        OnError(info);
}

void InitErrors(ErrorManager& e, jpeg_common_struct* info)
{
    // jpeg_std_error fills in all the handlers, so our own must be set after it.
    info->err = jpeg_std_error(&e.base);
    e.base.error_exit = OnError;
    e.base.emit_message = OnMessage;
    e.message[0] = '\0';
}

// Reads the header; fills info. Returns false with the message in e.
bool ReadHeader(jpeg_decompress_struct& d, ErrorManager& e, std::FILE* f, FileInfo& info)
{
    InitErrors(e, reinterpret_cast<jpeg_common_struct*>(&d));
    jpeg_create_decompress(&d);
    // The jump target is valid only until this function returns, which is why Decode calls setjmp
    // again with the same e.
    if (setjmp(e.jump))
        return false;
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    info.format = Q_JPEG_LOSSY;
    info.sizeX = static_cast<int32_t>(d.image_width);
    info.sizeY = static_cast<int32_t>(d.image_height);
    // Any count other than 1 is taken as three bands. Decode then asks for RGB, and libjpeg
    // reports an error if it cannot convert to that.
    info.bands = d.num_components == 1 ? 1 : 3;
    info.type = SampleType::FromBits(8, false);
    return true;
}

// Decodes into image, already sized by the header.
bool Decode(jpeg_decompress_struct& d, ErrorManager& e, Image& image, uint8_t* row)
{
    if (setjmp(e.jump))
        return false;
    // Belongs between reading the header, which sets a default here, and starting the decoder,
    // which fixes the conversion.
    d.out_color_space = image.info.bands == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&d);
    PixelView v = image.View();
    while (d.output_scanline < d.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int32_t y = static_cast<int32_t>(d.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&d, rows, 1);
        // libjpeg delivers the bands interleaved and the picture keeps them in planes: band 1 of
        // pixel 2 in an RGB row is byte 2 * 3 + 1 = 7.
        for (int32_t k = 0; k < v.bands; ++k)
            for (int32_t x = 0; x < v.sizeX; ++x)
                *v.planes[k].At(x, y) = row[size_t(x) * v.bands + k];
    }
    jpeg_finish_decompress(&d);
    return true;
}

// The reverse of Decode: planes are interleaved into row, which must hold sizeX * bands bytes, and
// handed over one line at a time.
bool Encode(jpeg_compress_struct& c, ErrorManager& e, std::FILE* f, Image& image, uint8_t* row)
{
    InitErrors(e, reinterpret_cast<jpeg_common_struct*>(&c));
    jpeg_create_compress(&c);
    if (setjmp(e.jump))
        return false;
    jpeg_stdio_dest(&c, f);
    PixelView v = image.View();
    c.image_width = JDIMENSION(v.sizeX);
    c.image_height = JDIMENSION(v.sizeY);
    c.input_components = v.bands;
    // jpeg_set_defaults chooses the file's colour space from this, so it must be set first; the
    // quality comes after, because the defaults would overwrite it.
    c.in_color_space = v.bands == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        const int32_t y = static_cast<int32_t>(c.next_scanline);
        for (int32_t k = 0; k < v.bands; ++k)
            for (int32_t x = 0; x < v.sizeX; ++x)
                row[size_t(x) * v.bands + k] = *v.planes[k].At(x, y);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

class Jpeg : public Codec {
public:
    bool Inquire(const std::string& path, FileInfo& info, FileError& error) const override
    {
        File f(path, "rb");
        if (!f)
            return CannotOpen(error, path);
        jpeg_decompress_struct d;
        ErrorManager e;
        const bool ok = ReadHeader(d, e, f.Get(), info);
        // Run on success and failure alike: a longjmp releases none of the decoder's memory. The
        // message lives in e and outlasts this call.
        jpeg_destroy_decompress(&d);
        if (!ok)
            return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\": " + e.message);
        return CheckGeometry(info, error);
    }

    bool Read(const std::string& path, const FileInfo&, Image& image, FileError& error) const override
    {
        File f(path, "rb");
        if (!f)
            return CannotOpen(error, path);
        jpeg_decompress_struct d;
        ErrorManager e;
        FileInfo info;
        bool ok = ReadHeader(d, e, f.Get(), info);
        // The limits are checked between header and decoding, so an oversized picture costs no
        // memory. error is already set in this branch, so it returns without the message from e,
        // which belongs to libjpeg failures.
        if (ok && (!CheckGeometry(info, error) || !image.Allocate(info, error))) {
            jpeg_destroy_decompress(&d);
            return false;
        }
        // Three bytes per pixel are enough for grey and RGB. After a failed header info may be
        // unset, so the size is not taken from it.
        std::vector<uint8_t> row(ok ? size_t(info.sizeX) * 3 : 0);
        ok = ok && Decode(d, e, image, row.data());
        jpeg_destroy_decompress(&d);
        if (!ok)
            return error.Set(QERR_FILE_CORRUPT, "\"" + path + "\": " + e.message);
        return true;
    }

    FileInfo WriteShape(const FileInfo& buffer) const override { return EightBit(buffer); }

    bool Write(const std::string& path, Image& image, FileError& error) const override
    {
        File f(path, "wb");
        if (!f)
            return CannotWrite(error, path);
        std::vector<uint8_t> row(size_t(image.info.sizeX) * image.info.bands);
        jpeg_compress_struct c;
        ErrorManager e;
        const bool ok = Encode(c, e, f.Get(), image, row.data());
        // The compressor goes before the file is closed, and on both outcomes.
        jpeg_destroy_compress(&c);
        if (!ok)
            return error.Set(QERR_FILE_WRITE, "\"" + path + "\": " + e.message);
        // The encoder finishing does not prove that the data reached the file; Close reports late
        // write errors.
        if (!f.Close())
            return CannotWrite(error, path);
        return true;
    }
};

}  // namespace

const Codec& JpegCodec()
{
    // Built on the first call and then shared; the class has no fields, so each call works on its
    // own locals.
    static const Jpeg codec;
    return codec;
}

}  // namespace qor::files
