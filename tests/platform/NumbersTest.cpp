// Locale-free number reading and writing, and the 32-bit limits.

#include "platform/Format.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using quillon::IntBase;
using quillon::NumberStatus;

// Turns a status into text so that a failed check prints a word. Without a default label the
// compiler can warn when a new status has no case here.
const char* Name(NumberStatus status)
{
    switch (status) {
    case NumberStatus::Ok: return "Ok";
    case NumberStatus::Empty: return "Empty";
    case NumberStatus::Trailing: return "Trailing";
    case NumberStatus::OutOfRange: return "OutOfRange";
    }
    return "?";
}

// One text for a whole-text parser and what it must give.
template <class T>
struct ParseCase {
    const char* text;
    NumberStatus status;
    // The tables put 0 here for the other statuses, and that 0 is not compared with anything.
    T value;  // when Ok
};

// Runs parse on every case; out must stay untouched unless the status is Ok.
template <class T, size_t N, class Parse>
void ExpectParses(const ParseCase<T> (&cases)[N], Parse parse, T untouched)
{
    for (const ParseCase<T>& c : cases) {
        // Each table is run with a start value that none of its cases expects, so a parser that
        // says Ok without writing is caught as well as one that writes on failure.
        T value = untouched;
        EXPECT_STREQ(Name(parse(c.text, value)), Name(c.status)) << '"' << c.text << '"';
        EXPECT_EQ(value, c.status == NumberStatus::Ok ? c.value : untouched) << '"' << c.text << '"';
    }
}

// The parser of 32-bit unsigned numbers in the given base.
auto UInt32In(IntBase base)
{
    // The base is captured by value because the returned lambda outlives this function's
    // parameter.
    return [base](const char* text, uint32_t& out) { return quillon::ParseUInt32(text, out, base); };
}

TEST(ParseUInt32, CBaseRules)
{
    // The prefix picks the base: 0x is hex, a leading 0 octal, anything else decimal, so "010" is
    // 8. Eleven octal digits, 037777777777, reach exactly 2^32 - 1. A minus sign is read, but only
    // -0 fits. Empty means that no number starts the text, even when characters are there, as in
    // "abc". Blanks are skipped in front but count as Trailing behind.
    const ParseCase<uint32_t> cases[] = {
        {"0", NumberStatus::Ok, 0},
        {"0x10", NumberStatus::Ok, 16},
        {"0X1f", NumberStatus::Ok, 31},
        {"010", NumberStatus::Ok, 8},
        {"4294967295", NumberStatus::Ok, 4294967295u},
        {"0xFFFFFFFF", NumberStatus::Ok, 4294967295u},
        {"037777777777", NumberStatus::Ok, 4294967295u},
        {"4294967296", NumberStatus::OutOfRange, 0},
        {"0x100000000", NumberStatus::OutOfRange, 0},
        {"99999999999999999999999999", NumberStatus::OutOfRange, 0},
        {"-1", NumberStatus::OutOfRange, 0},
        {"-0", NumberStatus::Ok, 0},
        {"+7", NumberStatus::Ok, 7},
        {"  12", NumberStatus::Ok, 12},
        {"12 ", NumberStatus::Trailing, 0},
        {"12abc", NumberStatus::Trailing, 0},
        {"08", NumberStatus::Trailing, 0},   // octal: 8 is no digit
        {"0x", NumberStatus::Trailing, 0},   // the 0, then an x
        {"0xg", NumberStatus::Trailing, 0},
        {"", NumberStatus::Empty, 0},
        {"  ", NumberStatus::Empty, 0},
        {"abc", NumberStatus::Empty, 0},
        {"--5", NumberStatus::Empty, 0},
        {"- 5", NumberStatus::Empty, 0},
    };
    ExpectParses(cases, UInt32In(IntBase::Auto), 0xABCDu);
}

TEST(ParseUInt32, FixedBases)
{
    // With a fixed decimal base a leading 0 means nothing, so "010" is 10, and "0x10" stops after
    // its 0.
    const ParseCase<uint32_t> decimal[] = {
        {"010", NumberStatus::Ok, 10},
        {"0x10", NumberStatus::Trailing, 0},
    };
    ExpectParses(decimal, UInt32In(IntBase::Decimal), 0xABCDu);
    // The 0x prefix is optional in hex. "1ffffffff" needs 33 bits, one more than fits.
    const ParseCase<uint32_t> hex[] = {
        {"ff", NumberStatus::Ok, 255},
        {"0xff", NumberStatus::Ok, 255},
        {"1ffffffff", NumberStatus::OutOfRange, 0},
    };
    ExpectParses(hex, UInt32In(IntBase::Hex), 0xABCDu);
}

TEST(ParseInt32, Texts)
{
    // Hex texts are values, not bit patterns: 0x80000000 is 2147483648, one above the maximum, and
    // does not wrap to the minimum. The sign goes before the prefix, and octal still applies after
    // it: -017 is -(8 + 7) = -15.
    const ParseCase<int32_t> cases[] = {
        {"-2147483648", NumberStatus::Ok, std::numeric_limits<int32_t>::min()},
        {"2147483647", NumberStatus::Ok, 2147483647},
        {"2147483648", NumberStatus::OutOfRange, 0},
        {"-2147483649", NumberStatus::OutOfRange, 0},
        {"0x7FFFFFFF", NumberStatus::Ok, 2147483647},
        {"0x80000000", NumberStatus::OutOfRange, 0},
        {"-0x10", NumberStatus::Ok, -16},
        {"-017", NumberStatus::Ok, -15},
        {"5x", NumberStatus::Trailing, 0},
    };
    ExpectParses(cases, [](const char* text, int32_t& out) { return quillon::ParseInt32(text, out); }, 77);
}

TEST(ScanNumbers, ReadOnlyTheNumberAtTheStart)
{
    uint32_t u = 0;
    // The whole-text parser calls this same text Trailing. A scan reports Ok and leaves the rest
    // to its caller, who goes on from length.
    quillon::NumberScan scan = quillon::ScanUInt32("12abc", u);
    EXPECT_EQ(scan.status, NumberStatus::Ok);
    EXPECT_EQ(scan.length, 2u);
    EXPECT_EQ(u, 12u);

    int32_t i = 0;
    // The length counts from the start of the text, blanks and sign included: tab, blank, minus
    // and two digits make 5.
    scan = quillon::ScanInt32("\t -42 rest", i, IntBase::Decimal);
    EXPECT_EQ(scan.length, 5u);
    EXPECT_EQ(i, -42);

    scan = quillon::ScanUInt32("99999999999x", u);
    EXPECT_EQ(scan.status, NumberStatus::OutOfRange);
    EXPECT_EQ(scan.length, 11u) << "every digit of a number too large is read";

    // Without a number nothing is consumed, not even part of the text, so length stays 0.
    scan = quillon::ScanUInt32("x1", u);
    EXPECT_EQ(scan.status, NumberStatus::Empty);
    EXPECT_EQ(scan.length, 0u);

    double d = 0;
    scan = quillon::ScanDouble("3.5e2 Hz", d);
    EXPECT_EQ(scan.length, 5u);
    EXPECT_EQ(d, 350.0);
}

TEST(ParseDouble, Texts)
{
    // Only a point separates decimals, so "12,5" stops at the comma. 1e999 lies beyond the largest
    // double, about 1.8e308. The accepted values are exact in binary, which is why they can be
    // compared with ==.
    const ParseCase<double> cases[] = {
        {"12.5", NumberStatus::Ok, 12.5},
        {"-0.25", NumberStatus::Ok, -0.25},
        {"+2", NumberStatus::Ok, 2},
        {"1e3", NumberStatus::Ok, 1000},
        {"1.", NumberStatus::Ok, 1},
        {".5", NumberStatus::Ok, 0.5},
        {"14318000", NumberStatus::Ok, 14318000},
        {"12,5", NumberStatus::Trailing, 0},
        {"1e999", NumberStatus::OutOfRange, 0},
        {"abc", NumberStatus::Empty, 0},
        {"--5", NumberStatus::Empty, 0},
        {"", NumberStatus::Empty, 0},
    };
    ExpectParses(cases, [](const char* text, double& out) { return quillon::ParseDouble(text, out); }, -1.0);
}

// FormatDouble writes what printf writes in the "C" locale.
TEST(FormatDouble, AsPrintfInTheCLocale)
{
    // snprintf supplies the expected texts below and follows LC_NUMERIC, so they are right only
    // while the "C" locale is set.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // Covers a negative zero, exact ties such as 2.5 at precision 0, carries such as 9.9999996 at
    // six digits, and very large and very small exponents.
    const double values[] = {0.0,    -0.0,         1.0,    0.5,    12.5,      -12.5,   123456789.0, 1e-5,
                             0.0001, 9.9999996,    2.5,    3.5,    1.5e300,   1e21,    14318000.0,  0.1,
                             -1e-300, 4294967295.0, 99999.95, 1e100, 6.02214076e23};
    const char conversions[] = {'f', 'e', 'g', 'F', 'E', 'G'};
    const int precisions[] = {-1, 0, 1, 3, 6, 10, 17};
    for (double value : values)
        for (char conversion : conversions)
            for (int precision : precisions)
                for (bool alternate : {false, true}) {
                    // Precision -1 leaves the precision out, which printf takes as 6. With
                    // alternate set, precision 3 and 'e', the format is "%#.3e".
                    std::string format = std::string("%") + (alternate ? "#" : "") +
                                         (precision < 0 ? "" : "." + std::to_string(precision)) + conversion;
                    // The longest text is 1.5e300 as 'f' with 17 decimals: 301 digits, a point and
                    // 17 more, 319 characters in all.
                    char expected[512];
                    std::snprintf(expected, sizeof expected, format.c_str(), value);
                    EXPECT_EQ(quillon::FormatDouble(value, conversion, precision, alternate), expected)
                        << format << " of " << value;
                }
}

TEST(FormatDouble, AlternateGeneralKeepsItsZerosWhenRoundingCarries)
{
    // Rounding to six digits carries into a new exponent; the C library
    // here drops the zeros that '#' keeps.
    EXPECT_EQ(quillon::FormatDouble(999999.5, 'g', 6, true), "1.00000e+06");
    // Six digits of 999999.5 round up to 1.00000e+06. Exponent 6 is not below the precision of 6,
    // so 'g' takes the exponent form and, without '#', drops the zeros.
    EXPECT_EQ(quillon::FormatDouble(999999.5, 'g', 6, false), "1e+06");
}

TEST(FormatDouble, InfinityAndNotANumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The precision has no effect on these values, but the letter case of the conversion does: 'G'
    // gives capitals.
    EXPECT_EQ(quillon::FormatDouble(inf, 'f', 2), "inf");
    EXPECT_EQ(quillon::FormatDouble(-inf, 'G', 2), "-INF");
    EXPECT_EQ(quillon::FormatDouble(std::nan(""), 'e', 2), "nan");
}

// Sets a decimal-comma LC_NUMERIC for one test and restores the old one.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string because a later setlocale call may overwrite the text that the
        // returned pointer refers to.
        m_saved = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale returns null and changes nothing for a locale that is not installed, so the
        // first name that works ends the setup.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) return;
        GTEST_SKIP() << "no decimal-comma locale is installed";
    }
    // Also runs after a skip, which is fine because m_saved is filled before any locale is tried.
    void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(DecimalCommaLocale, NumbersAreStillReadAndWrittenWithAPoint)
{
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale under test writes a comma";
    double value = 0;
    // A reader that followed the locale, such as strtod, would stop at the point here and accept
    // "12,5" instead.
    EXPECT_EQ(quillon::ParseDouble("12.5", value), NumberStatus::Ok);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(quillon::ParseDouble("12,5", value), NumberStatus::Trailing);
    EXPECT_EQ(quillon::FormatDouble(12.5, 'f', 1), "12.5");
    EXPECT_EQ(quillon::Format("%.2f|%g|%e", 12.5, 0.25, 1500.0), "12.50|0.25|1.500000e+03");
}

}  // namespace
