/*
 * Turns a printf-style format and a list of typed arguments into text. VFormat copies the plain
 * text and, at a '%', calls FormatDirective, which parses flags, width, precision and length into
 * a Spec and passes it with the next argument to the formatter for the conversion. One ArgList per
 * call keeps the place in the arguments, so '*' counts and values are taken in the order the
 * format names them. The readers share the index i by reference and leave it at the first
 * character they did not use. The formatters for numbers, strings and characters leave the padding
 * to Emit.
 */
#include "platform/Format.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace quillon {
namespace {

constexpr int kMaxWidth = 4096;

// One parsed directive.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;   // -1: none
    int bits = 32;        // integer size the length asks for
    char conversion = 0;
};

// Hands the arguments out in order; past the last one, empty arguments.
class ArgList {
public:
    ArgList(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    const FormatArg& Next()
    {
        static const FormatArg none;
        // m_next stops at m_count, so surplus directives get the empty argument, which AsInteger
        // turns into 0 and AsText into an empty text.
        return m_next < m_count ? m_args[m_next++] : none;
    }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

int Clamp(int64_t value)
{
    return static_cast<int>(std::min<int64_t>(value, kMaxWidth));
}

// Reads a run of digits (capped) starting at i.
int ReadCount(std::string_view format, size_t& i)
{
    int64_t value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Capping at each digit prevents overflow: 99999 goes 9, 99, 999, 4096, and then 40969 is
        // capped to 4096 again. Digits past the cap are still consumed, or one would be taken for
        // the conversion.
        value = std::min<int64_t>(value * 10 + (format[i] - '0'), kMaxWidth);
        ++i;
    }
    return static_cast<int>(value);
}

// A leading '0' is taken here as a flag, so %05d means zero padding with width 5.
void ReadFlags(std::string_view format, size_t& i, Spec& spec)
{
    for (; i < format.size(); ++i) {
        switch (format[i]) {
        case '-': spec.left = true; break;
        case '+': spec.plus = true; break;
        case ' ': spec.space = true; break;
        case '#': spec.alternate = true; break;
        case '0': spec.zero = true; break;
        default: return;
        }
    }
}

void ReadWidth(std::string_view format, size_t& i, Spec& spec, ArgList& args)
{
    if (i < format.size() && format[i] == '*') {
        ++i;
        const int64_t width = args.Next().AsInteger();
        if (width < 0) spec.left = true;
        spec.width = Clamp(width < 0 ? -width : width);
        return;
    }
    spec.width = ReadCount(format, i);
}

void ReadPrecision(std::string_view format, size_t& i, Spec& spec, ArgList& args)
{
    if (i >= format.size() || format[i] != '.') return;
    ++i;
    if (i < format.size() && format[i] == '*') {
        ++i;
        const int64_t precision = args.Next().AsInteger();
        // A negative '*' precision counts as none, which differs from 0: the integer 0 prints as 0
        // without a precision but as nothing with precision 0.
        spec.precision = precision < 0 ? -1 : Clamp(precision);
        return;
    }
    spec.precision = ReadCount(format, i);
}

void ReadLength(std::string_view format, size_t& i, Spec& spec)
{
    const size_t start = i;
    while (i < format.size() && std::strchr("hlLjzt", format[i]) != nullptr) ++i;
    const std::string_view length = format.substr(start, i - start);
    // The whole run of letters is compared, so l, L or a run such as lll matches nothing and
    // leaves bits at 32.
    if (length == "h") spec.bits = 16;
    if (length == "hh") spec.bits = 8;
    if (length == "ll" || length == "j" || length == "z" || length == "t") spec.bits = 64;
}

void Pad(std::string& out, int count, char fill)
{
    if (count > 0) out.append(static_cast<size_t>(count), fill);
}

// Writes prefix (sign, 0x) and body within the width: spaces to the left,
// to the right, or zeros between prefix and body.
void Emit(std::string& out, const Spec& spec, std::string_view prefix, std::string_view body, bool zeroPad)
{
    // For %06d with -42 the prefix is - and the body 42, so fill is 6 - 3 = 3 and the result is
    // -00042. A text wider than the width makes fill negative, which Pad ignores. Callers set
    // zeroPad only without the left flag.
    const int fill = spec.width - static_cast<int>(prefix.size() + body.size());
    if (!spec.left && !zeroPad) Pad(out, fill, ' ');
    out += prefix;
    if (zeroPad) Pad(out, fill, '0');
    out += body;
    if (spec.left) Pad(out, fill, ' ');
}

std::string_view SignOf(bool negative, const Spec& spec)
{
    if (negative) return "-";
    if (spec.plus) return "+";
    return spec.space ? " " : "";
}

std::string Digits(uint64_t value, int base, bool upper)
{
    // Holds the longest case used here, 2^64 - 1 in octal with 22 digits. to_chars writes no
    // terminator, so the end comes from result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string digits(buffer, result.ptr);
    if (upper) std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return digits;
}

// The low bits of value, read as a signed or unsigned number of that size.
int64_t Narrow(int64_t value, int bits, bool isSigned)
{
    // Handled first because shifting a 64-bit value by 64 is undefined.
    if (bits == 64) return value;
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    const uint64_t low = static_cast<uint64_t>(value) & mask;
    const uint64_t signBit = uint64_t{1} << (bits - 1);
    // Subtracts 2^bits in two steps: 200 read as 8 signed bits gives 200 - 255 - 1 = -56.
    if (isSigned && (low & signBit)) return static_cast<int64_t>(low) - static_cast<int64_t>(mask) - 1;
    return static_cast<int64_t>(low);
}

void FormatInteger(std::string& out, const Spec& spec, const FormatArg& arg)
{
    const char c = spec.conversion;
    const bool isSigned = c == 'd' || c == 'i';
    const int64_t value = Narrow(arg.AsInteger(), spec.bits, isSigned);
    const bool negative = isSigned && value < 0;
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude 2^63
    // does not fit in int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const int base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
    std::string digits = spec.precision == 0 && magnitude == 0 ? "" : Digits(magnitude, base, c == 'X');
    if (spec.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    // Comes after the precision zeros, so %#.3o of 8 stays 010, while the empty digits of %#.0o
    // with 0 become a single 0.
    if (spec.alternate && base == 8 && (digits.empty() || digits[0] != '0')) digits.insert(0, 1, '0');
    std::string_view prefix = isSigned ? SignOf(negative, spec) : "";
    if (spec.alternate && base == 16 && magnitude != 0) prefix = c == 'X' ? "0X" : "0x";
    // A given precision switches the 0 flag off: %08.3d of 5 gives five spaces and 005.
    Emit(out, spec, prefix, digits, spec.zero && !spec.left && spec.precision < 0);
}

void FormatFloating(std::string& out, const Spec& spec, const FormatArg& arg)
{
    const double value = arg.AsDouble();
    std::string text = FormatDouble(value, spec.conversion, spec.precision, spec.alternate);
    // The sign comes off the text so that Emit can put zeros after it: -1.50 with width 8 and zero
    // padding becomes -0001.50.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // Infinity and NaN are padded with spaces even with the 0 flag.
    Emit(out, spec, SignOf(negative, spec), text, spec.zero && !spec.left && std::isfinite(value));
}

void FormatString(std::string& out, const Spec& spec, const FormatArg& arg)
{
    std::string text;
    switch (arg.kind()) {
    case FormatArg::Kind::Text: text = arg.AsText(); break;
    case FormatArg::Kind::Double: text = FormatDouble(arg.AsDouble(), 'g', -1); break;
    case FormatArg::Kind::Signed: text = std::to_string(arg.AsInteger()); break;
    // AsInteger returns the bits as signed; the cast back restores values from 2^63 up.
    case FormatArg::Kind::Unsigned: text = std::to_string(static_cast<uint64_t>(arg.AsInteger())); break;
    case FormatArg::Kind::None: break;
    }
    // Precision is the greatest length in bytes and cuts converted numbers too: %.2s of 12345
    // writes 12.
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text.resize(static_cast<size_t>(spec.precision));
    Emit(out, spec, "", text, false);
}

void FormatChar(std::string& out, const Spec& spec, const FormatArg& arg)
{
    const char c = arg.kind() == FormatArg::Kind::Text
                       ? (arg.AsText().empty() ? '\0' : arg.AsText()[0])
                       : static_cast<char>(arg.AsInteger());
    // A zero character adds only the padding, so %c puts no NUL into the text.
    Emit(out, spec, "", c ? std::string_view(&c, 1) : std::string_view(), false);
}

// Formats the directive that starts at format[i] (the '%'); i moves past it.
void FormatDirective(std::string& out, std::string_view format, size_t& i, ArgList& args)
{
    const size_t start = i++;
    Spec spec;
    // The readers run in the order of the directive's parts, which also fixes the order of the
    // arguments: %*.*f takes the width, then the precision, then the value.
    ReadFlags(format, i, spec);
    ReadWidth(format, i, spec, args);
    ReadPrecision(format, i, spec, args);
    ReadLength(format, i, spec);
    // A format that ends inside a directive gives 0 here and reaches the default case, which
    // writes the unfinished part as it stands.
    spec.conversion = i < format.size() ? format[i++] : 0;
    switch (spec.conversion) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        FormatInteger(out, spec, args.Next());
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        FormatFloating(out, spec, args.Next());
        break;
    case 's':
        FormatString(out, spec, args.Next());
        break;
    case 'c':
        FormatChar(out, spec, args.Next());
        break;
    case '%':
        out += '%';
        break;
    default:
        out += format.substr(start, i - start);
        break;
    }
}

}  // namespace

int64_t FormatArg::AsInteger() const
{
    switch (m_kind) {
    case Kind::Signed:
    case Kind::Unsigned:
        return static_cast<int64_t>(m_bits);
    case Kind::Double:
        // The range is tested before the cast because converting a double outside int64_t is
        // undefined. NaN fails both comparisons below, so it needs its own test.
        if (std::isnan(m_double)) return 0;
        if (m_double >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (m_double <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(m_double);
    default:
        return 0;
    }
}

double FormatArg::AsDouble() const
{
    switch (m_kind) {
    // The bits are stored unsigned; without the step through int64_t, -1 would become about
    // 1.8e19.
    case Kind::Signed: return static_cast<double>(static_cast<int64_t>(m_bits));
    case Kind::Unsigned: return static_cast<double>(m_bits);
    case Kind::Double: return m_double;
    default: return 0;
    }
}

std::string VFormat(FormatText formatText, const FormatArg* args, size_t count)
{
    const std::string_view format = formatText.text();
    ArgList list(args, count);
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const size_t percent = format.find('%', i);
        out += format.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i);
        if (percent == std::string_view::npos) break;
        i = percent;
        FormatDirective(out, format, i, list);
    }
    return out;
}

// Formats the whole text before cutting it, so a returned length of size or more means that the
// text was cut. A null dst only measures.
size_t VFormatInto(char* dst, size_t size, FormatText format, const FormatArg* args, size_t count)
{
    const std::string text = VFormat(format, args, count);
    if (dst && size > 0) {
        const size_t n = std::min(text.size(), size - 1);
        std::memcpy(dst, text.data(), n);
        dst[n] = '\0';
    }
    return text.size();
}

}  // namespace quillon
