#pragma once
// A safe printf-style formatter. Arguments are typed, so a directive and an
// argument that do not match never crash: the argument is converted to what
// the directive wants (a number for %s is written in decimal, a text for %d
// counts as 0, a missing argument as 0 or empty). A null text prints as
// empty. The result always fits: Format returns a string, FormatInto cuts
// to the buffer given. Numbers are written without the C locale.
//
// Directives: %[flags][width][.precision][length]conversion with the flags
// '-', '+', ' ', '#', '0'; width and precision as digits or '*' (taken from
// the next argument); conversions d i u o x X c s f F e E g G and %%.
// Integers are 32 bits, %ld and %lx included; the lengths h and hh make
// them 16 and 8 bits, ll, j, z and t 64 bits; L changes nothing.
// Widths and precisions above 4096 count as 4096. Any other directive is
// written as it stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace quillon {

// One argument of a format, held for the length of the call.
class FormatArg {
public:
    enum class Kind { None, Signed, Unsigned, Double, Text };

    FormatArg() = default;
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    FormatArg(T value)
        : m_kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), m_bits(static_cast<uint64_t>(value))
    {
    }
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value))
    {
    }
    FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    FormatArg(std::nullptr_t) : m_kind(Kind::Text), m_text("") {}
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}

    Kind kind() const { return m_kind; }
    // The argument as a 64-bit integer (a double truncated and clamped, a text 0).
    int64_t AsInteger() const;
    double AsDouble() const;
    std::string_view AsText() const { return m_text; }

private:
    Kind m_kind = Kind::None;
    uint64_t m_bits = 0;
    double m_double = 0;
    std::string_view m_text;
};

// A format text; a null pointer is the empty format.
class FormatText {
public:
    FormatText(const char* text) : m_text(text ? text : "") {}
    FormatText(const std::string& text) : m_text(text) {}
    FormatText(std::string_view text) : m_text(text) {}
    std::string_view text() const { return m_text; }

private:
    std::string_view m_text;
};

std::string VFormat(FormatText format, const FormatArg* args, size_t count);

// Writes at most size - 1 characters and a NUL into dst (nothing when size
// is 0); returns the length of the whole text.
size_t VFormatInto(char* dst, size_t size, FormatText format, const FormatArg* args, size_t count);

template <class... Args>
std::string Format(FormatText format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return VFormat(format, list, sizeof...(Args));
}

template <class... Args>
size_t FormatInto(char* dst, size_t size, FormatText format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return VFormatInto(dst, size, format, list, sizeof...(Args));
}

}  // namespace quillon
