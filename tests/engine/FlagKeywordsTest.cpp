// ParseFlagKeywords with the parameter flag and option type keyword tables.

#include "engine/BoardOption.h"
#include "engine/FlagKeywords.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const FlagKeywordTable* table;
    const char* text;
    bool ok;
    uint32_t bits;  // when ok
};

// Keywords are split at "|", must match exactly in case and spacing, and have their bits joined.
// One unknown keyword fails the whole text, wherever it stands. An empty piece between two
// keywords is skipped, but a text without any keyword fails. "NONE" succeeds with 0, so zero bits
// don't mean failure.
TEST(ParseFlagKeywords, Texts)
{
    const FlagKeywordTable* params = &kParamFlagKeywords;
    const FlagKeywordTable* types = &kOptionTypeKeywords;
    const Case cases[] = {
        {params, "ONE_VAL_PAR|IS_INTERACTIVE", true, 0x3},
        {params, "ONE_VAL_PAR|BOGUS", false, 0},
        {params, "BOGUS|ONE_VAL_PAR", false, 0},
        {params, "one_val_par", false, 0},
        {params, "ONE_VAL_PAR ", false, 0},
        {params, "NONE", true, 0},
        {params, "DYNAMIC_MEMBER", true, 0x200},
        {params, "VOLATILE|BITWISE_ERR_ID|NUM_PAR|ED_FLD_STRING", true, 0x3060},
        {params, "ONE_VAL_PAR||NUM_PAR", true, 0x22},
        {params, "", false, 0},
        {params, "|", false, 0},
        {params, nullptr, false, 0},
        {params, "yes", false, 0},
        {types, "Q_DEFAULT", true, brd_opt_clss::TYPE_ARRAY_TWO},
        {types, "Q_ARRAY_SIX|yes", true, 0x80000001u},
        {types, "Q_ARRAY_FOUR", true, 0x40000000u},
        {types, "yes", true, 1},
        {types, "no", true, 0},
        {types, "Yes", false, 0},
        {types, "ONE_VAL_PAR", false, 0},
    };
    for (const Case& c : cases) {
        // A starting value no case expects, so a success that forgets to write its bits, even a 0,
        // is noticed. After a failure the value isn't compared.
        uint32_t bits = 0xDEAD;
        EXPECT_EQ(ParseFlagKeywords(*c.table, &bits, c.text), c.ok) << (c.text ? c.text : "(null)");
        if (c.ok) {
            EXPECT_EQ(bits, c.bits) << c.text;
        }
    }
}

// A valid text is refused too when there is nowhere to put its bits.
TEST(ParseFlagKeywords, NoOutputNoResult)
{
    EXPECT_FALSE(ParseFlagKeywords(kParamFlagKeywords, nullptr, "ONE_VAL_PAR"));
}

}  // namespace
