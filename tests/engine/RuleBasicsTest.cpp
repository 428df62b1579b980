// What every category's rules share: board options as the rules read
// them, and the common ending of a rule table.

#include "engine/BuiltinParams.h"
#include "engine/IdentifierResolver.h"
#include "tests/engine/RuleFixture.h"

#include <gtest/gtest.h>

namespace {

// Opens the protected helpers of the rules.
class RuleProbe : public CNewGenParam {
public:
    using CNewGenParam::CNewGenParam;
    using CNewGenParam::FinishRules;
    using CNewGenParam::RuleOption;
};

using RuleOption = RuleFixture;
using FinishRules = RuleFixture;

TEST_F(RuleOption, ReadsNumbersEquationsAndTwoValueArraysByVideoType)
{
    RuleProbe probe(&engine(), 1, "GTEST_PROBE", NUM_PAR);
    SetOption(Bopt::HIGH_SPEED_GRAB, 7);
    EXPECT_EQ(probe.RuleOption(Bopt::HIGH_SPEED_GRAB), 7u);

    SetArray(Bopt::SYC_DIG_ON_MONO_AV, {0, 5});
    Member(Mbr::VDC_DIG) = 0;
    EXPECT_EQ(probe.RuleOption(Bopt::SYC_DIG_ON_MONO_AV), 0u) << "analog: the first value";
    Member(Mbr::VDC_DIG) = 1;
    EXPECT_EQ(probe.RuleOption(Bopt::SYC_DIG_ON_MONO_AV), 5u) << "digital: the second value";
    SetOptionValue(Bopt::SYC_DIG_ON_MONO_AV, 0);
    EXPECT_EQ(probe.RuleOption(Bopt::SYC_DIG_ON_MONO_AV), 0u) << "a number over an old array";

    SetArray(Bopt::PCLK_FREQ_LIMIT, {1, 2, 3, 4});
    EXPECT_EQ(probe.RuleOption(Bopt::PCLK_FREQ_LIMIT), 1u) << "a longer array is an option of value 1";

    brd_opt_clss& computed = engine().boardOptions[Bopt::SYC_CAM_LATMAX_HTF];
    computed.SetType(brd_opt_clss::TYPE_EQUATION);
    equation_text_clss entry;
    entry.text = "value = 3 + 4";
    entry.kind = EQK_BOARD_OPTION;
    entry.owner = Bopt::SYC_CAM_LATMAX_HTF;
    computed.equation = ParseEngineEquation(engine(), entry);
    ASSERT_TRUE(computed.equation) << engine().loadMessage;
    EXPECT_EQ(probe.RuleOption(Bopt::SYC_CAM_LATMAX_HTF), 7u);
    EXPECT_EQ(probe.RuleOption(-1), 0u);
}

// The base check runs after the rules and starts from their result; the
// hint is left as it was for the checks that follow.
TEST_F(FinishRules, StartsTheBaseCheckFromTheRulesResult)
{
    RuleProbe probe(&engine(), 1, "GTEST_PROBE", NUM_PAR);
    CAutoCorrectHint hint;
    EXPECT_EQ(probe.FinishRules(Mbr::PCK_FREQ, 1, &hint), 1);
    EXPECT_EQ(hint.initialResult, 0);
    EXPECT_EQ(probe.FinishRules(Mbr::PCK_FREQ, 0, &hint), 0);
    Member(Mbr::GEN_MATCH_HW) = 2;
    EXPECT_EQ(probe.FinishRules(Mbr::GEN_MATCH_HW, 0, &hint), 1) << "the base rules ran";
    EXPECT_EQ(probe.FinishRules(Mbr::PCK_FREQ, 1, nullptr), 1);
}

}  // namespace
