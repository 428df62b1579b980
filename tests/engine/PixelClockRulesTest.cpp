// The pixel clock rules: the alternate grab decision.

#include "engine/BuiltinParams.h"
#include "tests/engine/RuleTestEngine.h"

#include <gtest/gtest.h>

namespace {

// Alternate grabbing starts above the ordinary maximum (the second value
// of PCLK_FREQ_LIMIT), and only on a board that can grab at high speed.
TEST(AlternateGrab, StartsAboveTheMaximumOnAHighSpeedBoard)
{
    struct Case {
        const char* name;
        uint32_t highSpeed;
        uint32_t frequency;
        uint32_t expected;
    };
    const Case cases[] = {
        {"below the maximum", 1, 39999999, 0},
        {"at the maximum", 1, 40000000, 0},
        {"above the maximum", 1, 40000001, 1},
        {"above the high-speed minimum only", 1, 30000000, 0},
        {"above the maximum without high speed", 0, 50000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTestEngine t;
        t.SetArray(Bopt::PCLK_FREQ_LIMIT, {1000000, 40000000, 25000000, 80000000});
        t.SetOption(Bopt::HIGH_SPEED_GRAB, c.highSpeed);
        t.Member(Mbr::PCK_FREQ) = c.frequency;
        t.Member(Mbr::VDC_ALT_GRAB) = 1 - c.expected;
        t.engine.data.members[Mbr::VDC_ALT_GRAB].flags &= ~MEMBER_SET;
        EXPECT_EQ(t.engine.DecideAlternateGrab(), c.expected);
        EXPECT_EQ(t.Member(Mbr::VDC_ALT_GRAB), c.expected);
        EXPECT_TRUE(t.engine.data.members[Mbr::VDC_ALT_GRAB].IsSet());
    }
}

}  // namespace
