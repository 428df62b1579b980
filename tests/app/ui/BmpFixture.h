/*
 * Turns a BmpSpec into the bytes of a BMP file held in a string. MakeBmp packs the pixel rows
 * first, because the file size and image size fields need their length, then writes headers,
 * colour table, gap and rows in file order, with Put for the numeric fields. The fields are not
 * checked against each other, so a spec can describe a broken file as easily as a good one.
 * GreyRamp supplies colour tables for the indexed depths.
 */
#pragma once
// Builds small BMP files for the tests, with every header field settable.

#include <QRgb>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillon::test {

struct BmpSpec {
    int32_t width = 4;
    int32_t height = 2;  // negative: rows top-down
    uint16_t bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t compression = 0;
    uint32_t clrUsedField = 0;
    std::vector<QRgb> colours;  // the colour table written
    bool sizeImageZero = false;
    uint32_t sizeImageOverride = 0;
    uint32_t gapBeforePixels = 0;  // junk bytes between the table and the pixels
    bool pixelOffsetZero = false;
    std::string type = "BM";
    // Applied last, so the header fields still describe the full length; SIZE_MAX leaves the file
    // whole.
    size_t truncateTo = SIZE_MAX;
    // The value of the pixel at (x, row in file order): an index, or 0xRRGGBB.
    std::function<uint32_t(int x, int row)> pixel = [](int x, int row) { return static_cast<uint32_t>(x + row); };
};

inline void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string MakeBmp(const BmpSpec& s)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const size_t stride = (static_cast<size_t>(s.bitCount) * s.width + 31) / 32 * 4;
    std::string pixels;
    for (int row = 0; row < rows; ++row) {
        std::string line(stride, '\0');
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.pixel(x, row);
            switch (s.bitCount) {
            // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6.
            case 1: line[x / 8] = static_cast<char>(line[x / 8] | (v & 1) << (7 - x % 8)); break;
            case 4: line[x / 2] = static_cast<char>(line[x / 2] | (v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: line[x] = static_cast<char>(v); break;
            case 16: {
                // Keeps the top five bits of red, green and blue: 0xFF0000 becomes 0x7C00.
                uint32_t c = ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31);
                line[2 * x] = static_cast<char>(c & 0xFF);
                line[2 * x + 1] = static_cast<char>(c >> 8);
                break;
            }
            default:
                // The low byte goes first, giving blue, green, red; a fourth byte is 0. With a
                // bitCount of 2 the loop runs zero times and the row stays blank.
                for (int b = 0; b < s.bitCount / 8; ++b) line[s.bitCount / 8 * x + b] = static_cast<char>(b < 3 ? v >> (8 * b) : 0);
            }
        }
        pixels += line;
    }
    const uint32_t offset = 14 + s.headerSize + 4 * static_cast<uint32_t>(s.colours.size()) + s.gapBeforePixels;
    std::string out = s.type;
    Put(out, offset + static_cast<uint32_t>(pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, s.pixelOffsetZero ? 0 : offset, 4);
    Put(out, s.headerSize, 4);
    if (s.headerSize == 12) {
        Put(out, static_cast<uint32_t>(s.width), 2);
        Put(out, static_cast<uint32_t>(s.height), 2);
        Put(out, 1, 2);
        Put(out, s.bitCount, 2);
    } else {
        Put(out, static_cast<uint32_t>(s.width), 4);
        Put(out, static_cast<uint32_t>(s.height), 4);
        Put(out, 1, 2);
        Put(out, s.bitCount, 2);
        Put(out, s.compression, 4);
        // An override of 0 counts as none; a real 0 in the field comes from sizeImageZero, which
        // wins over both.
        uint32_t sizeImage = s.sizeImageOverride ? s.sizeImageOverride : static_cast<uint32_t>(pixels.size());
        Put(out, s.sizeImageZero ? 0 : sizeImage, 4);
        Put(out, 2835, 4);
        Put(out, 2835, 4);
        Put(out, s.clrUsedField, 4);
        Put(out, 0, 4);
        // The subtraction is unsigned, so headerSize has to be 12 or at least 40; 124 adds 84 zero
        // bytes.
        out.append(s.headerSize - 40, '\0');
    }
    for (QRgb c : s.colours) {
        out += static_cast<char>(qBlue(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qRed(c));
        out += '\0';
    }
    out.append(s.gapBeforePixels, '\x55');
    out += pixels;
    if (s.truncateTo < out.size()) out.resize(s.truncateTo);
    return out;
}

// A grey ramp of n colours: entry i is (i, i, i) scaled to 0..255.
inline std::vector<QRgb> GreyRamp(int n)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < n; ++i) {
        // 16 entries step by 17 from 0 to 255; a single entry is black, which avoids dividing by
        // zero.
        int v = n > 1 ? i * 255 / (n - 1) : 0;
        colours.push_back(qRgb(v, v, v));
    }
    return colours;
}

}  // namespace quillon::test
