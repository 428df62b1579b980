// Numbers typed into the pages' edits, held to their limits.
#include <gtest/gtest.h>

#include "knobset/core/EditClamp.h"

namespace {

// ClampIntText returns the value to use and a flag saying whether the edit's text must be
// rewritten. Spaces around 17 need no rewrite. Without a fallback, "abc" takes the minimum, 5 in a
// range from 5 to 255.
TEST(EditClamp, IntegersAreHeldToTheirLimitsOrTakeTheFallback)
{
    const uint32_t fallback = 640;
    struct Case {
        const char* text;
        uint32_t minimum, maximum;
        // Null means no fallback. A fallback is held to the limits too: "12x" falls back to 640,
        // and a maximum of 255 turns that into 255.
        const uint32_t* fallback;
        uint32_t value;
        bool rewrite;
    };
    const Case cases[] = {
        {"17", 0, 255, nullptr, 17, false},
        {" 17 ", 0, 255, nullptr, 17, false},
        {"300", 0, 255, nullptr, 255, true},
        {"0", 1, 32, nullptr, 1, true},
        {"abc", 0, 255, nullptr, 0, true},
        {"abc", 5, 255, nullptr, 5, true},
        {"", 1, 126, nullptr, 1, true},
        {"-3", 0, 255, nullptr, 0, true},
        {"12x", 0, 255, &fallback, 255, true},
        {"x", 0, 1000, &fallback, 640, true},
        {"99999999999", 1, 4294967294u, &fallback, 640, true},
        {"4294967295", 1, 4294967294u, nullptr, 4294967294u, true},
    };
    for (const Case& c : cases) {
        ClampedInt r = ClampIntText(c.text, c.minimum, c.maximum, c.fallback);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.rewrite, c.rewrite) << c.text;
    }
    // The value lies above INT32_MAX, so the text must be formed from an unsigned number.
    EXPECT_EQ(IntEditText(4294967294u), "4294967294");
}

TEST(EditClamp, RealsAreReadFromTheirStartAndWrittenWith15Digits)
{
    struct Case {
        const char* text;
        double minimum, maximum, value;
    };
    // Reading stops at the first character that doesn't belong, so "12.5ns" gives 12.5. Overflow
    // goes to the nearer limit, underflow gives 0, and "nan" takes the minimum.
    const Case cases[] = {
        {"1e3", 0, 100, 100},     {"-5", 0, 1e12, 0},       {"2e12", 0, 1e12, 1e12}, {"12.5ns", 0, 100, 12.5},
        {"abc", 10, 100, 10},     {"1e999", 0, 1e12, 1e12}, {"-1e999", -5, 5, -5},   {"1e-999", -5, 5, 0},
        {"nan", 3, 5, 3},         {"  7.25", 0, 100, 7.25},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampDoubleText(c.text, c.minimum, c.maximum), c.value) << c.text;
    EXPECT_EQ(DoubleEditText(100), "100");
    EXPECT_EQ(DoubleEditText(0.1), "0.1");
    EXPECT_EQ(DoubleEditText(1e12), "1000000000000");
    // Four digits before the point leave eleven after it, with the last one rounded.
    EXPECT_EQ(DoubleEditText(1234.56789012345678), "1234.56789012346");
}

}  // namespace
