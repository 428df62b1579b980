// The safe printf-style formatter.

#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using quillon::Format;
using quillon::FormatInto;

// Every format of formats, with every value, gives what printf gives.
template <class T, size_t F, size_t V>
void ExpectAsPrintf(const char* const (&formats)[F], const T (&values)[V])
{
    // snprintf gets the same format and value and serves as the reference, so the tables may hold
    // only formats that fit type T. Results must stay below 128 characters, or the expected text
    // would be cut.
    for (const char* format : formats)
        for (T value : values) {
            char expected[128];
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(Format(format, value), expected) << format << " of " << value;
        }
}

TEST(Format, IntegersAsPrintf)
{
    const char* const formats[] = {"%d",  "%i",   "%u",   "%x",  "%X",   "%o",   "%5d",  "%-5d|", "%05d",
                                   "%+d", "% d",  "%.3d", "%.0d", "%#x", "%#X",  "%#o",  "%#.3o", "%08.3d",
                                   "%-+6d|", "%3.0x"};
    // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an
    // int. The 0 matters for "%.0d", which prints no digit at all for it.
    const int32_t values[] = {0, 1, -1, 42, -42, 255, 2147483647, -2147483647 - 1};
    ExpectAsPrintf(formats, values);
}

TEST(Format, FloatingAsPrintf)
{
    const char* const formats[] = {"%f", "%.2f", "%10.3f", "%-10.1f|", "%010.2f", "%+.1f", "% g", "%g", "%.3g",
                                   "%#g", "%e", "%.0e", "%E", "%G", "%12.4e", "%.0f", "%#.0f"};
    // 2.5 and 12.5 are ties for "%.0f": they round to the even neighbour, giving 2 and 12.
    const double values[] = {0.0, 12.5, -12.5, 0.0001234, 123456789.0, 1e-10, 2.5, 14318000.0};
    ExpectAsPrintf(formats, values);
}

TEST(Format, Texts)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    const std::string owned = "owned";
    // Null texts count as empty but still fill their width, so "%5s" gives five blanks. "%c" takes
    // a character, a code (66 is B) or the first character of a text.
    const Case cases[] = {
        {Format("%s|%8s|%-8s|%.3s", "text", "right", "left", "cut here"), "text|   right|left    |cut"},
        {Format("[%s]", static_cast<const char*>(nullptr)), "[]"},
        {Format("[%5s]", nullptr), "[     ]"},
        {Format("%s and %s", owned, std::string_view("view")), "owned and view"},
        {Format("%c%c%c", 'a', 66, "cde"), "aBc"},
        {Format("100%% done"), "100% done"},
        {Format(static_cast<const char*>(nullptr), 1), ""},
        {Format("line %d: %s", 12, "text"), "line 12: text"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, ValuesAreThirtyTwoBitsUnlessAskedForSixtyFour)
{
    EXPECT_EQ(Format("%d", 0xFFFFFFFFu), "-1");
    EXPECT_EQ(Format("%u", -1), "4294967295");
    EXPECT_EQ(Format("%lx", 0xDEADBEEFu), "deadbeef");
    EXPECT_EQ(Format("%ld|%lu", -1, -1), "-1|4294967295");
    // The short forms keep the low 16 or 8 bits: 70000 - 65536 = 4464, and 200 as a signed byte is
    // 200 - 256 = -56.
    EXPECT_EQ(Format("%hd|%hu|%hhd|%hhx", 70000, -1, 200, 0x1FF), "4464|65535|-56|ff");
    // A plain l stays at 32 bits whatever the platform's long is: 5000000000 - 4294967296 =
    // 705032704. The ll form below keeps the whole value.
    EXPECT_EQ(Format("%ld", int64_t{5000000000}), "705032704") << "low 32 bits";
    EXPECT_EQ(Format("%lld", int64_t{5000000000}), "5000000000");
    EXPECT_EQ(Format("%llx", uint64_t{0x123456789}), "123456789");
    EXPECT_EQ(Format("%llu", UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(Format("%zu", size_t{7}), "7");
}

TEST(Format, MismatchedAndMissingArgumentsNeverCrash)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    // A value of the wrong kind is converted where it can be, and a text given for a number counts
    // as 0. Missing arguments print as 0 or as an empty text, and surplus ones are ignored. The
    // clamped -1.0e30 becomes the smallest 64-bit number, whose low 32 bits are zero, hence "0".
    const Case cases[] = {
        {Format("%d", "text"), "0"},
        {Format("%s", 42), "42"},
        {Format("%s", -7), "-7"},
        {Format("%s", 2.5), "2.5"},
        {Format("%f", 3), "3.000000"},
        {Format("%d", 3.9), "3"},
        {Format("%x", -1.0e30), "0"},   // a double too large for 64 bits is clamped first
        {Format("%d %s %f|", 5), "5  0.000000|"},
        {Format("%s%s%s%s%s%s"), ""},
        {Format("%d", 1, 2, 3), "1"},
        {Format("%n%q%"), "%n%q%"},     // unknown directives are written as they stand
        {Format("%5"), "%5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, StarWidthAndPrecision)
{
    EXPECT_EQ(Format("%*d|", 5, 42), "   42|");
    // A negative width from a star means left-aligned in that width; a negative precision, further
    // down, means none was given.
    EXPECT_EQ(Format("%*d|", -5, 42), "42   |");
    EXPECT_EQ(Format("%.*f", 2, 3.14159), "3.14");
    EXPECT_EQ(Format("%.*s", -1, "all"), "all");
    EXPECT_EQ(Format("%*d", "not a number", 7), "7");
}

TEST(Format, HugeWidthsAreCapped)
{
    // Width is limited to 4096 characters and precision to 1024 digits. The last case adds the two
    // characters "1." in front of its digits.
    EXPECT_EQ(Format("%999999999d", 1).size(), 4096u);
    EXPECT_EQ(Format("%*d", 2147483647, 1).size(), 4096u);
    EXPECT_EQ(Format("%.999999999f", 1.0).size(), 2u + 1024u);
}

TEST(FormatInto, CutsToTheBufferAndTellsTheWholeLength)
{
    char buffer[8];
    // The result is the full length of 10, though just seven characters and the final zero fit. A
    // result not below the buffer size tells the caller that the text was cut.
    EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%s", "abcdefghij"), 10u);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%d", 12), 2u);
    EXPECT_STREQ(buffer, "12");

    char untouched[4] = {'x', 'y', 'z', '\0'};
    // With size 0 not even a final zero is written, so a null buffer is allowed, as the last case
    // shows, and the call merely measures.
    EXPECT_EQ(FormatInto(untouched, 0, "%s", "abc"), 3u);
    EXPECT_STREQ(untouched, "xyz");
    EXPECT_EQ(FormatInto(nullptr, 0, "%u", 123u), 3u);
}

}  // namespace
