/*
 * Reads integers and doubles with std::from_chars and writes doubles with std::to_chars, neither
 * of which consults the locale. The integer scanners share ScanMagnitude, which hands them a sign
 * and a 64-bit magnitude to check against their 32-bit range. The Parse functions wrap the
 * scanners and let WholeText turn leftover characters into Trailing. FormatDouble writes the sign
 * itself and sends the finite magnitude to MagnitudeText, where General makes printf's %g choice
 * between fixed and scientific form.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quillon {
namespace {

// A double has at most 767 significant decimal digits; what a larger
// precision would add is zeros.
constexpr int kMaxPrecision = 1024;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

size_t SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The value of digit c in radix (2 .. 16), or -1.
int DigitValue(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// A hex digit must follow the x; otherwise "0xg" is read as the number 0 with length 1, and the
// rest is left over.
bool HasHexPrefix(std::string_view text, size_t at)
{
    return at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
           DigitValue(text[at + 2], 16) >= 0;
}

// Skips an optional sign; true when it was '-'.
bool ReadSign(std::string_view text, size_t& at)
{
    if (at >= text.size() || (text[at] != '-' && text[at] != '+')) return false;
    return text[at++] == '-';
}

// The magnitude and sign of an integer at the start of text; at most 64
// bits are kept, which is enough to tell whether it fits in 32.
struct Magnitude {
    NumberScan scan;
    bool negative;
    uint64_t value;
};

Magnitude ScanMagnitude(std::string_view text, IntBase base)
{
    size_t at = SkipBlanks(text);
    const bool negative = ReadSign(text, at);

    int radix = 10;
    if (base != IntBase::Decimal && HasHexPrefix(text, at)) {
        radix = 16;
        at += 2;
    } else if (base == IntBase::Hex) {
        radix = 16;
    } else if (base == IntBase::Auto && at < text.size() && text[at] == '0') {
        // The 0 itself is not skipped, so "0" alone still has a digit to read, and "08" gives 0
        // with length 1.
        radix = 8;
    }

    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value, radix);
    // from_chars takes no sign for an unsigned type, so "--5" ends here as Empty, just as blank
    // text does.
    if (end == first) return {{NumberStatus::Empty, 0}, negative, 0};
    if (ec == std::errc::result_out_of_range) {
        while (end < last && DigitValue(*end, radix) >= 0) ++end;
        return {{NumberStatus::OutOfRange, static_cast<size_t>(end - text.data())}, negative, 0};
    }
    return {{NumberStatus::Ok, static_cast<size_t>(end - text.data())}, negative, value};
}

NumberStatus WholeText(std::string_view text, NumberScan scan)
{
    // A failed scan keeps its own status, so "99999999999x" is OutOfRange and not Trailing.
    if (scan.status != NumberStatus::Ok) return scan.status;
    return scan.length == text.size() ? NumberStatus::Ok : NumberStatus::Trailing;
}

// Digits of a finite non-negative value as std::to_chars writes them
// (locale-free), with the given format and precision.
std::string ToChars(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point, so 350 leaves room for them, the point
    // and an exponent; the fraction's digits come on top. The precision must not be negative here.
    std::string digits(350 + static_cast<size_t>(precision), '\0');
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value, format, precision);
    digits.resize(static_cast<size_t>(result.ptr - digits.data()));
    return digits;
}

// Drops the zeros that end the fraction of a %g text, and a point left bare.
std::string TrimFraction(const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos) return text;
    const size_t exponent = text.find('e');
    const size_t fractionEnd = exponent == std::string::npos ? text.size() : exponent;
    // In "1.500e+10" keep falls from 5 to 3, giving "1.5e+10"; in "3.00" it falls to just after
    // the point, which is then dropped as well.
    size_t keep = fractionEnd;
    while (keep > point + 1 && text[keep - 1] == '0') --keep;
    if (keep == point + 1) keep = point;
    return text.substr(0, keep) + text.substr(fractionEnd);
}

std::string AddPoint(std::string text)
{
    if (text.find('.') != std::string::npos) return text;
    const size_t exponent = text.find('e');
    // The point belongs to the digits, so it goes before an exponent: "1e+10" becomes "1.e+10".
    text.insert(exponent == std::string::npos ? text.size() : exponent, 1, '.');
    return text;
}

std::string General(double magnitude, int precision, bool alternate)
{
    // %g treats precision 0 as 1; without this the next line would ask for -1 fraction digits.
    if (precision == 0) precision = 1;
    const std::string scientific = ToChars(magnitude, std::chars_format::scientific, precision - 1);
    // The exponent comes from the rounded text because rounding can raise it: 9.99 at precision 2
    // becomes "1.0e+01", so the exponent is 1 and the fixed form gets 2 - 1 - 1 = 0 decimals,
    // "10".
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string text = precision > exponent && exponent >= -4
                           ? ToChars(magnitude, std::chars_format::fixed, precision - 1 - exponent)
                           : scientific;
    return alternate ? AddPoint(text) : TrimFraction(text);
}

std::string MagnitudeText(double magnitude, char conversion, int precision, bool alternate)
{
    switch (conversion) {
    case 'e':
        // to_chars writes no point at precision 0, and the alternate form must have one.
        return alternate && precision == 0 ? AddPoint(ToChars(magnitude, std::chars_format::scientific, 0))
                                           : ToChars(magnitude, std::chars_format::scientific, precision);
    case 'g':
        return General(magnitude, precision, alternate);
    default:
        return alternate && precision == 0 ? AddPoint(ToChars(magnitude, std::chars_format::fixed, 0))
                                           : ToChars(magnitude, std::chars_format::fixed, precision);
    }
}

}  // namespace

NumberScan ScanUInt32(std::string_view text, uint32_t& out, IntBase base)
{
    const Magnitude m = ScanMagnitude(text, base);
    if (m.scan.status != NumberStatus::Ok) return m.scan;
    // A '-' is accepted only before zero: "-0" gives 0, while "-1" is OutOfRange instead of
    // wrapping to 4294967295.
    if (m.value > std::numeric_limits<uint32_t>::max() || (m.negative && m.value != 0))
        return {NumberStatus::OutOfRange, m.scan.length};
    out = static_cast<uint32_t>(m.value);
    return m.scan;
}

NumberScan ScanInt32(std::string_view text, int32_t& out, IntBase base)
{
    const Magnitude m = ScanMagnitude(text, base);
    if (m.scan.status != NumberStatus::Ok) return m.scan;
    // The negative side reaches one further: "-2147483648" fits, "2147483648" does not.
    const uint64_t limit = m.negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (m.value > limit) return {NumberStatus::OutOfRange, m.scan.length};
    // Negated in 64 bits, since 2147483648 does not fit in int32_t before its sign is applied.
    out = m.negative ? static_cast<int32_t>(-static_cast<int64_t>(m.value)) : static_cast<int32_t>(m.value);
    return m.scan;
}

NumberScan ScanDouble(std::string_view text, double& out)
{
    size_t at = SkipBlanks(text);
    const bool negative = ReadSign(text, at);
    // Unlike the unsigned case, from_chars accepts a '-' for a double, so "--5" and "+-5" would
    // otherwise be read as numbers.
    if (at < text.size() && text[at] == '-') return {NumberStatus::Empty, 0};  // a second sign
    const char* first = text.data() + at;
    double value = 0;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (end == first) return {NumberStatus::Empty, 0};
    const size_t length = static_cast<size_t>(end - text.data());
    if (ec == std::errc::result_out_of_range) return {NumberStatus::OutOfRange, length};
    out = negative ? -value : value;
    return {NumberStatus::Ok, length};
}

NumberStatus ParseUInt32(std::string_view text, uint32_t& out, IntBase base)
{
    // Scanned into a local because a scan can succeed and the text still be Trailing: "12x" scans
    // as 12, yet out must stay untouched.
    uint32_t value = 0;
    const NumberStatus status = WholeText(text, ScanUInt32(text, value, base));
    if (status == NumberStatus::Ok) out = value;
    return status;
}

NumberStatus ParseInt32(std::string_view text, int32_t& out, IntBase base)
{
    int32_t value = 0;
    const NumberStatus status = WholeText(text, ScanInt32(text, value, base));
    if (status == NumberStatus::Ok) out = value;
    return status;
}

NumberStatus ParseDouble(std::string_view text, double& out)
{
    double value = 0;
    const NumberStatus status = WholeText(text, ScanDouble(text, value));
    if (status == NumberStatus::Ok) out = value;
    return status;
}

std::string FormatDouble(double value, char conversion, int precision, bool alternate)
{
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
    const char lower = static_cast<char>(upper ? conversion - 'A' + 'a' : conversion);
    precision = precision < 0 ? 6 : std::min(precision, kMaxPrecision);
    // signbit also catches -0.0, which a comparison with zero would miss; a NaN never gets a sign.
    std::string text = std::signbit(value) && !std::isnan(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isnan(value))
        text += "nan";
    else if (std::isinf(value))
        text += "inf";
    else
        text += MagnitudeText(magnitude, lower, precision, alternate);
    // Done last so that it covers the exponent letter as well as "inf" and "nan".
    if (upper)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace quillon
