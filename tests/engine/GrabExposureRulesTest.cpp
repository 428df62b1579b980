// The grab mode and exposure rules: the two rule tables, the grab's
// updates and correction, the exposure clocks and counts (the worked
// example, the fitting and its fallbacks), the exposure editor's specials,
// updates and corrections, and a further timer that keeps to its own
// members, options and parameters.

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/CexpExposure.h"
#include "engine/IdentifierResolver.h"
#include "tests/engine/RuleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pixel clock in Hz that the exposure tests count with. Its value keeps the expected counts
// whole: 0.001 s gives 14318 counts and 0.002 s gives 28636. Changing it shifts the counts written
// out below as plain numbers, and the "14.318 MHz" texts with them.
constexpr uint32_t kPixelClock = 14318000;

// ---------------------------------------------------------------- grab

using GrabRules = RuleFixture;
using GrabUpdate = RuleFixture;
using GrabCorrections = RuleFixture;

// Rows state just what differs from the fixture's starting state, which is a continuous grab with
// the next frame activation set. That is why "two activations" needs to set one flag and
// "continuous" needs no setup at all. Each row is written as if no other row had run.
TEST_F(GrabRules, EachRowGivesItsError)
{
    const int mode = Gp::GGRB_MODE, act = Gp::GGRB_ACTIVATION, fmt = Gp::GGRB_TRG_FORMAT, pol = Gp::GGRB_TRG_POL;
    // The text of error 3331, given when flags contradict each other, are out of range or are
    // missing. It is the same for the mode, the activation, the format and the polarity, so a row
    // is told apart by the parameter and member it names, not by the text.
    const std::string trigger = "General parameter error (grab trigger info.).";
    // The modes are separate flags, so a change to a trigger also has to clear the continuous one.
    // The activation stays at next frame; rows that want another one clear that flag themselves,
    // or they would run into 3331 for two activations.
    auto software = [&] { SetMembers({{Mbr::GRB_MD_CONT, 0}, {Mbr::GRB_MD_SW_TRG, 1}}); };
    // Sets neither a trigger format nor the board option for hardware triggers. The rows that
    // expect 3332 and the missing format depend on both being left out here.
    auto hardware = [&] { SetMembers({{Mbr::GRB_MD_CONT, 0}, {Mbr::GRB_MD_HW_TRG, 1}}); };
    // A row holds its name, its setup (null for the starting state), the parameter and member to
    // validate, the expected error (0 for a pass) and its text. Two further fields name the
    // parameter and member the error is reported on when these differ from the validated ones, as
    // with 3359: the activation is validated, but the division of the exposure clock reports.
    const std::vector<RuleCase> cases = {
        {"continuous", nullptr, mode, Mbr::GRB_MD_CONT, 0, ""},
        {"continuous 2", [&] { Member(Mbr::GRB_MD_CONT) = 2; }, mode, Mbr::GRB_MD_CONT, 3331, trigger},
        {"two triggers", [&] { SetMembers({{Mbr::GRB_MD_SW_TRG, 1}, {Mbr::GRB_MD_HW_TRG, 1}}); }, mode,
         Mbr::GRB_MD_SW_TRG, 3331, trigger},
        {"neither continuous nor triggered", [&] { Member(Mbr::GRB_MD_CONT) = 0; }, mode, Mbr::GRB_MD_HW_TRG, 3331,
         trigger},
        {"hardware trigger", [&] { hardware(); }, mode, Mbr::GRB_MD_HW_TRG, 3332,
         "Grab controlled with an HW trigger, not supported by digitizer."},
        {"hardware trigger on the board", [&] { hardware(); SetOption(Bopt::GRAB_ON_HW_TRG_AV, 1); }, mode,
         Mbr::GRB_MD_HW_TRG, 0, ""},
        {"continuous needs no activation", [&] { Member(Mbr::GRB_ACT_NXT_FRM) = 0; }, act, Mbr::GRB_ACT_IMMEDIATE, 0,
         ""},
        {"two activations", [&] { Member(Mbr::GRB_ACT_IMMEDIATE) = 1; }, act, Mbr::GRB_ACT_IMMEDIATE, 3331, trigger},
        {"a triggered grab without activation", [&] { software(); Member(Mbr::GRB_ACT_NXT_FRM) = 0; }, act,
         Mbr::GRB_ACT_NXT_FRM, 3331, trigger},
        {"next frame", [&] { software(); SetOption(Bopt::GRAB_ACT_NXT_FRM_AV, 0); }, act, Mbr::GRB_ACT_NXT_FRM, 3352,
         "Grab activation on next frame is not supported by digitizer."},
        {"immediate", [&] { software(); SetMembers({{Mbr::GRB_ACT_NXT_FRM, 0}, {Mbr::GRB_ACT_IMMEDIATE, 1}}); }, act,
         Mbr::GRB_ACT_IMMEDIATE, 3353, "Grab activation on the immediate frame is not supported by digitizer."},
        {"immediate, skipping a frame",
         [&] { software(); SetMembers({{Mbr::GRB_ACT_NXT_FRM, 0}, {Mbr::GRB_ACT_IMM_SKP_NFR, 1}}); }, act,
         Mbr::GRB_ACT_IMM_SKP_NFR, 3354, "Grab activation on immediate frame and skip first frame, not supported."},
        // The exposure rule of the divided clock reports the same fault first.
        {"a divided exposure clock",
         [&] {
             software();
             SetMembers({{Mbr::GRB_ACT_NXT_FRM, 0}, {Mbr::GRB_ACT_IMMEDIATE, 1}, {Mbr::EXP_CLK_DVED, 1}});
             // The immediate activation and the division are both put on the board, since each is
             // refused by itself otherwise, with 3353 and 3304. Just the option for the two
             // together is off, which leaves 3359 as the error.
             SetOptions({{Bopt::GRAB_ACT_IMM_AV, 1}, {Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::GRAB_IMM_EXPCKDV_AV, 0}});
         },
         act, Mbr::GRB_ACT_IMMEDIATE, 3359, "Exposure clk divided with selected grab activation mode, not supported.",
         Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DVED},
        {"a periodic exposure",
         [&] { software(); Member(Mbr::EXP_MD_PERD) = 1; SetOption(Bopt::GRAB_NXT_EXPPERD_AV, 0); }, act,
         Mbr::GRB_ACT_NXT_FRM, 3360, "Periodic exposure signal with selected grab activation mode, not supported.",
         Gp::GEXP_GEN_MODE, Mbr::EXP_MD_PERD},
        {"next frame of a line scan", [&] { SetMembers({{Mbr::CT_LS, 1}, {Mbr::CT_FS, 0}}); }, act,
         Mbr::GRB_ACT_NXT_FRM, 3365, "Grab activation mode next valid frame, not valid in line-scan mode"},
        {"delayed reset of a line scan",
         [&] {
             SetMembers({{Mbr::CT_LS, 1}, {Mbr::GRB_ACT_NXT_FRM, 0}, {Mbr::GRB_ACT_IMM_SKP_NFR, 1}});
             // With the delayed reset on the board, the refusal can come from the line-scan camera
             // alone. Without this option the row could meet 3354 instead of 3366.
             SetOption(Bopt::GRAB_ACT_IMM_SKNF_AV, 1);
         },
         act, Mbr::GRB_ACT_IMM_SKP_NFR, 3366,
         "Grab activation mode asynchronous reset delayed 1 frame, not valid in line-scan mode"},
        {"both formats, whatever the mode", [&] { SetMembers({{Mbr::GRB_TRG_TTL, 1}, {Mbr::GRB_TRG_422, 1}}); }, fmt,
         Mbr::GRB_TRG_TTL, 3331, trigger},
        {"a hardware trigger without format", [&] { hardware(); SetOption(Bopt::GRAB_ON_HW_TRG_AV, 1); }, fmt,
         Mbr::GRB_TRG_422, 3331, trigger},
        {"TTL trigger", [&] { Member(Mbr::GRB_TRG_TTL) = 1; }, fmt, Mbr::GRB_TRG_TTL, 3333,
         "A grab HW trigger in TTL format, not supported by digitizer."},
        {"RS-422 trigger", [&] { Member(Mbr::GRB_TRG_422) = 1; }, fmt, Mbr::GRB_TRG_422, 3334,
         "A grab HW trigger in RS-422 format, not supported by digitizer."},
        {"both polarities", [&] { SetMembers({{Mbr::GRB_TRG_POS, 1}, {Mbr::GRB_TRG_NEG, 1}}); }, pol, Mbr::GRB_TRG_POS,
         3331, trigger},
        {"positive trigger", [&] { Member(Mbr::GRB_TRG_POS) = 1; SetOption(Bopt::GRAB_HW_TRG_POS_AV, 0); }, pol,
         Mbr::GRB_TRG_POS, 3335, "A grab HW trigger positive polarity, not supported by digitizer."},
        {"negative trigger", [&] { Member(Mbr::GRB_TRG_NEG) = 1; SetOption(Bopt::GRAB_HW_TRG_NEG_AV, 0); }, pol,
         Mbr::GRB_TRG_NEG, 3336, "A grab HW trigger negative polarity, not supported by digitizer."},
        {"start field", [&] { Member(Mbr::GRB_START_ANY) = 7; }, Gp::GGRB_STARTON, Mbr::GRB_START_ANY, 0, ""},
    };
    RunRuleTable(cases);
}

// Update does two things here: it sets whether a parameter is enabled, and for a continuous grab
// it also clears the activation flag. The test goes from a continuous grab to a hardware trigger
// and then to a line-scan camera, each stage building on the members left by the one before.
TEST_F(GrabUpdate, TheActivationBelongsToATriggeredGrab)
{
    // Both asynchronous activations are put on the board, so the lists offered below are shortened
    // by the camera type and not by a missing option.
    SetOption(Bopt::GRAB_ACT_IMM_AV, 1);
    SetOption(Bopt::GRAB_ACT_IMM_SKNF_AV, 1);
    CNewGenParam& activation = Param(Gp::GGRB_ACTIVATION);
    activation.Update(0, false);
    EXPECT_FALSE(activation.enabled);
    EXPECT_EQ(Member(Mbr::GRB_ACT_NXT_FRM), 0u) << "a continuous grab keeps no activation";
    for (int index : {Gp::GGRB_TRG_SIGNAL, Gp::GGRB_TRG_FORMAT, Gp::GGRB_TRG_POL}) {
        Param(index).Update(0, false);
        EXPECT_FALSE(Param(index).enabled);
    }

    SetMembers({{Mbr::GRB_MD_CONT, 0}, {Mbr::GRB_MD_HW_TRG, 1}});
    // Offered must bring the parameter up to date itself: nothing else updates the activation
    // between the change of mode and the check that it is enabled again.
    EXPECT_EQ(Offered(activation), (std::vector<std::string>{"next valid frame (or field)", "asynchronous reset",
                                                             "asynchronous reset delayed 1 frame"}));
    EXPECT_TRUE(activation.enabled);
    for (int index : {Gp::GGRB_TRG_SIGNAL, Gp::GGRB_TRG_FORMAT, Gp::GGRB_TRG_POL}) {
        Param(index).Update(0, false);
        EXPECT_TRUE(Param(index).enabled);
    }
    // A line-scan camera loses the two activations that the rules refuse with 3365 and 3366, so
    // the list and the rules agree on the one that is left.
    Member(Mbr::CT_LS) = 1;
    EXPECT_EQ(Offered(activation), std::vector<std::string>{"asynchronous reset"}) << "a line-scan camera";
}

TEST_F(GrabCorrections, ALineScanCameraResetsAsynchronously)
{
    // The activation flag to set wrongly, and the row the report should then hold: page and
    // parameter, the old and the new choice, and the text of the rule that forced the change.
    struct Case {
        int wrong;
        const char* row;
    };
    const Case cases[] = {
        {Mbr::GRB_ACT_NXT_FRM,
         "Grab Mode / Activation Mode: next valid frame (or field) -> asynchronous reset; "
         "Grab activation mode next valid frame, not valid in line-scan mode"},
        {Mbr::GRB_ACT_IMM_SKP_NFR,
         "Grab Mode / Activation Mode: asynchronous reset delayed 1 frame -> asynchronous reset; "
         "Grab activation mode asynchronous reset delayed 1 frame, not valid in line-scan mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        // The first case leaves a corrected activation and a report row behind. Reset starts the
        // second one afresh, which is why the permission to correct and the board options are set
        // again inside the loop.
        Reset();
        AllowCorrections();
        // The asynchronous reset has to be on the board, as it is the choice the correction moves
        // to. The delayed reset is there too, so that the second case fails for its camera type
        // and not for its option.
        SetOption(Bopt::GRAB_ACT_IMM_AV, 1);
        SetOption(Bopt::GRAB_ACT_IMM_SKNF_AV, 1);
        // The order of the entries matters. In the first case c.wrong is GRB_ACT_NXT_FRM itself,
        // which is cleared and then set again; the other way round no activation would be left to
        // correct.
        SetMembers({{Mbr::CT_LS, 1}, {Mbr::GRB_ACT_NXT_FRM, 0}, {c.wrong, 1}});
        // A fault that has been corrected counts as no error, so the result is 0. What was changed
        // shows in the members and in the report row instead.
        EXPECT_EQ(Validate(Gp::GGRB_ACTIVATION, c.wrong), 0);
        EXPECT_EQ(Member(c.wrong), 0u);
        EXPECT_EQ(Member(Mbr::GRB_ACT_IMMEDIATE), 1u);
        EXPECT_EQ(report.RowTexts(), std::vector<std::string>{c.row});
    }
}

// ---------------------------------------------------------------- exposure rules

class ExposureTest : public RuleFixture {
protected:
    // A 14.318 MHz pixel clock; the synchronous exposure clock may reach
    // 50 MHz; timer counts up to 0xffff.
    void ExposureBoard()
    {
        Member(Mbr::PCK_FREQ) = kPixelClock;
        // The limit lies well above the 14.318 MHz pixel clock, so the synchronous clock can be
        // used unless a test raises the clock or lowers the limit.
        SetOption(Bopt::EXP_SYN_CLK_MAX_FREQ, 50000000);
        // 0xffff is 65535, which leaves room for the worked example: 14318 + 28636 = 42954 counts.
        SetOption(Bopt::EXP_TIMER_MAX_VALUE, 0xffff);
    }
    // A timer on the synchronous clock, periodic, its times in seconds.
    CexpExposure& PeriodicTimer()
    {
        ExposureBoard();
        SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_SYN_CLK, 1}});
        CexpExposure& clock = As<CexpExposure>(Gp::GEXP_CLOCK);
        // Update turns the flags just written into the clock parameter's selected choice, so it
        // has to come after them. The tests read that choice from clock.value: 1 is the
        // synchronous clock, 2 the asynchronous one.
        clock.Update(0, false);
        return clock;
    }
};
using ExposureRules = ExposureTest;
using ExposureCounts = ExposureTest;
using ExposureUpdate = ExposureTest;
using ExposureEditor = ExposureTest;
using ExposureCorrections = ExposureTest;

// Rules are tried in turn and the first that fails gives the error. A row therefore switches on
// the options that earlier rules ask for and leaves one fault for the rule it is about. The "then
// ..." rows show the reverse: the validated member passes its own rule and a linked parameter
// reports the error.
TEST_F(ExposureRules, EachRowGivesItsError)
{
    const int clock = Gp::GEXP_CLOCK, division = Gp::GEXP_CLK_DIV, mode = Gp::GEXP_GEN_MODE;
    const int signal = Gp::GEXP_TRG_SIGNAL, tfmt = Gp::GEXP_TRG_FORMAT, tpol = Gp::GEXP_TRG_POL;
    // TIM_0 goes with the count EXP_OUT_T0, the inactive time, and TIM_1 with EXP_OUT_T1, the
    // active time. The limits of the timer apply to the sum of the two, so a fault in the sum can
    // be found through either parameter.
    const int inactive = Gp::GEXP_OUT_TIM_0, active = Gp::GEXP_OUT_TIM_1;
    const int ofmt = Gp::GEXP_OUT_FORMAT, opol = Gp::GEXP_OUT_POL;
    // These three texts belong to 3300, 3306 and 3322. They stand for flags that contradict each
    // other, are out of range or are missing, while the more specific errors name what the
    // digitizer does not support.
    const std::string clockInfo = "General parameter error (exposure clock info.).";
    const std::string triggerInfo = "General parameter error (exposure trigger info.).";
    const std::string outputInfo = "General parameter error (exposure output info.).";
    auto divided = [&] { Member(Mbr::EXP_CLK_DVED) = 1; };
    // Names no trigger signal, which is itself an error (3306) when the signal is validated. Rows
    // about one signal add its flag.
    auto triggered = [&] { Member(Mbr::EXP_MD_W_TRG) = 1; };
    // Leaves the trigger format unset. An external trigger needs one, and the row "an external
    // trigger without format" relies on the gap.
    auto external = [&] { SetMembers({{Mbr::EXP_MD_W_TRG, 1}, {Mbr::EXP_MD_EXT, 1}}); };
    // The delay decides which option is looked up for a format or polarity: the EXP_DEL_ ones with
    // it, the EXP_NDEL_ ones without it. The delay also needs EXP_DELYED_FR_TRG_AV, or 3320 is the
    // answer, so most delayed rows switch that on.
    auto delayed = [&] { Member(Mbr::EXP_OUT_DLYD) = 1; };
    const std::vector<RuleCase> cases = {
        // The clock.
        {"synchronous clock", [&] { Member(Mbr::EXP_SYN_CLK) = 1; }, clock, Mbr::EXP_SYN_CLK, 0, ""},
        {"both clocks", [&] { SetMembers({{Mbr::EXP_SYN_CLK, 1}, {Mbr::EXP_ASY_CLK, 1}}); }, clock, Mbr::EXP_SYN_CLK,
         3300, clockInfo},
        {"asynchronous clock not on the board", [&] { Member(Mbr::EXP_ASY_CLK) = 1; }, clock, Mbr::EXP_SYN_CLK, 3300,
         clockInfo, clock, Mbr::EXP_ASY_CLK},
        // The division.
        {"division 2", [&] { Member(Mbr::EXP_CLK_DVED) = 2; }, division, Mbr::EXP_CLK_DVED, 3300, clockInfo},
        {"division not on the board", [&] { divided(); }, division, Mbr::EXP_CLK_DVED, 3304,
         "Division of the exposure clock signal, not supported by digitizer."},
        {"division of a periodic timer",
         [&] { divided(); Member(Mbr::EXP_MD_PERD) = 1; SetOption(Bopt::EXP_CLK_DVED_AV, 1); }, division,
         Mbr::EXP_CLK_DVED, 3358,
         "Division of exposure clock in exposure mode periodic is not supported by digitizer."},
        {"division on a trigger without delay",
         [&] { divided(); triggered(); SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::EXP_NDEL_CLKDVED_AV, 0}}); },
         division, Mbr::EXP_CLK_DVED, 3363,
         "Division of exposure clock in exposure mode (trigger without delay), not supported."},
        {"division on a delayed trigger",
         [&] {
             divided();
             triggered();
             delayed();
             // The division and the delay are each allowed alone, and the one option that is off
             // covers the two together. The row before it does the same for a trigger without
             // delay and gets 3363 instead of 3362.
             SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_DEL_CLKDVED_AV, 0}});
         },
         division, Mbr::EXP_CLK_DVED, 3362,
         "Division of exposure clock in exposure mode, (trigger with delay), not supported."},
        {"division with the grab's activation",
         [&] { divided(); SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::GRAB_NXT_EXPCKDV_AV, 0}}); }, division,
         Mbr::EXP_CLK_DVED, 3359, "Exposure clk divided with selected grab activation mode, not supported."},
        {"division with an hsync trigger",
         [&] {
             divided();
             // The signal flag is set without EXP_MD_W_TRG, so the row shows that the flag by
             // itself is enough to have the division refused.
             Member(Mbr::EXP_MD_HSY) = 1;
             SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::EXP_THSY_CLKDVED_AV, 0}});
         },
         division, Mbr::EXP_CLK_DVED, 3361,
         "Exposure clk divided with selected trigger is not supported by digitizer."},
        {"division allowed", [&] { divided(); SetOption(Bopt::EXP_CLK_DVED_AV, 1); }, division, Mbr::EXP_CLK_DVED, 0,
         ""},
        // The division factor.
        {"factor above the largest",
         [&] {
             divided();
             // The member holds a power of two, not the divisor: 5 divides by 32, which is above
             // the largest factor of 16. Compared as a plain 5 it would pass. The two rows after
             // this one show that the factor is not checked while undivided or when the largest
             // factor is 0.
             Member(Mbr::EXP_CLK_DIVF) = 5;
             SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::EXP_CLK_MAXDIV_FACT, 16}});
         },
         division, Mbr::EXP_CLK_DIVF, 3305,
         "Exposure clock division factor is higher than the maximum supported of 16."},
        {"a factor while undivided", [&] { Member(Mbr::EXP_CLK_DIVF) = 5; SetOption(Bopt::EXP_CLK_MAXDIV_FACT, 16); },
         division, Mbr::EXP_CLK_DIVF, 0, ""},
        {"a largest factor of 0",
         [&] { divided(); Member(Mbr::EXP_CLK_DIVF) = 5; SetOption(Bopt::EXP_CLK_DVED_AV, 1); }, division,
         Mbr::EXP_CLK_DIVF, 0, ""},
        {"divided synchronous clock too fast",
         [&] {
             divided();
             // A factor of 1 halves the clock: 100 MHz becomes 50 MHz, still too fast for the 40
             // MHz set below. The board's usual limit of 50 MHz would not do, as the divided clock
             // would just equal it.
             SetMembers({{Mbr::EXP_CLK_DIVF, 1}, {Mbr::EXP_SYN_CLK, 1}, {Mbr::PCK_FREQ, 100000000}});
             SetOptions({{Bopt::EXP_CLK_DVED_AV, 1}, {Bopt::EXP_SYN_CLK_MAX_FREQ, 40000000}});
         },
         division, Mbr::EXP_CLK_DIVF, 3302,
         "Exposure clock frequency divided is higher than the maximum supported of 40000000 Hz."},
        {"synchronous clock too fast", [&] { SetMembers({{Mbr::EXP_SYN_CLK, 1}, {Mbr::PCK_FREQ, 60000000}}); },
         division, Mbr::EXP_CLK_DIVF, 3303,
         "Exposure clock frequency is higher than the maximum supported of 50000000 Hz."},
        // The generation mode.
        {"periodic and on trigger", [&] { SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_MD_W_TRG, 1}}); }, mode,
         Mbr::EXP_MD_PERD, 3306, triggerInfo},
        {"periodic with the grab's activation",
         [&] { Member(Mbr::EXP_MD_PERD) = 1; SetOption(Bopt::GRAB_NXT_EXPPERD_AV, 0); }, mode, Mbr::EXP_MD_PERD, 3360,
         "Periodic exposure signal with selected grab activation mode, not supported."},
        // The trigger signal.
        {"two trigger signals", [&] { SetMembers({{Mbr::EXP_MD_EXT, 1}, {Mbr::EXP_MD_SW, 1}}); }, signal,
         Mbr::EXP_MD_EXT, 3306, triggerInfo},
        {"on trigger without a signal", [&] { triggered(); }, signal, Mbr::EXP_MD_HSY, 3306, triggerInfo},
        {"external trigger", [&] { external(); SetOption(Bopt::EXP_TRG_ON_EXT_AV, 0); }, signal, Mbr::EXP_MD_EXT, 3307,
         "Exposure trigged on an external signal, not supported by digitizer."},
        {"hsync trigger", [&] { triggered(); Member(Mbr::EXP_MD_HSY) = 1; SetOption(Bopt::EXP_TRG_ON_HSY_AV, 0); },
         signal, Mbr::EXP_MD_HSY, 3308, "Exposure trigged on hsync signal, not supported by digitizer."},
        {"vsync trigger", [&] { triggered(); Member(Mbr::EXP_MD_VSY) = 1; SetOption(Bopt::EXP_TRG_ON_VSY_AV, 0); },
         signal, Mbr::EXP_MD_VSY, 3309, "Exposure trigged on vsync signal, not supported by digitizer."},
        {"software trigger", [&] { triggered(); Member(Mbr::EXP_MD_SW) = 1; SetOption(Bopt::EXP_TRG_ON_SW_AV, 0); },
         signal, Mbr::EXP_MD_SW, 3310, "Exposure trigged on a SW trigger, not supported by digitizer."},
        {"then the division's rule", [&] { triggered(); SetMembers({{Mbr::EXP_MD_HSY, 1}, {Mbr::EXP_CLK_DVED, 2}}); },
         signal, Mbr::EXP_MD_HSY, 3300, clockInfo, division, Mbr::EXP_CLK_DVED},
        // The trigger format and polarity.
        {"both trigger formats", [&] { SetMembers({{Mbr::EXP_TRG_TTL, 1}, {Mbr::EXP_TRG_422, 1}}); }, tfmt,
         Mbr::EXP_TRG_TTL, 3306, triggerInfo},
        {"an external trigger without format", [&] { external(); }, tfmt, Mbr::EXP_TRG_422, 3306, triggerInfo},
        {"TTL trigger not delayed", [&] { Member(Mbr::EXP_TRG_TTL) = 1; }, tfmt, Mbr::EXP_TRG_TTL, 3311,
         "Exposure not delayed with TTL trigger, not supported by digitizer."},
        {"RS-422 trigger not delayed", [&] { Member(Mbr::EXP_TRG_422) = 1; }, tfmt, Mbr::EXP_TRG_422, 3313,
         "Exposure not delayed with RS-422 trigger, not supported by digitizer."},
        {"TTL trigger delayed",
         [&] {
             delayed();
             Member(Mbr::EXP_TRG_TTL) = 1;
             // The option for a trigger without delay is on and the delayed one is not, so the
             // error proves that the delayed option is the one consulted.
             SetOptions({{Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_NDEL_TRG_TTL_AV, 1}});
         },
         tfmt, Mbr::EXP_TRG_TTL, 3312, "Exposure delayed with TTL trigger, not supported by digitizer."},
        {"RS-422 trigger delayed",
         [&] { delayed(); Member(Mbr::EXP_TRG_422) = 1; SetOption(Bopt::EXP_DELYED_FR_TRG_AV, 1); }, tfmt,
         Mbr::EXP_TRG_422, 3314, "Exposure delayed with RS-422 trigger, not supported by digitizer."},
        {"a delay the board does not have", [&] { delayed(); Member(Mbr::EXP_TRG_422) = 1; }, tfmt, Mbr::EXP_TRG_422,
         3320, "Exposure signal delayed from trigger, not supported by digitizer.", inactive, Mbr::EXP_OUT_DLYD},
        {"both trigger polarities", [&] { SetMembers({{Mbr::EXP_TRG_POS, 1}, {Mbr::EXP_TRG_NEG, 1}}); }, tpol,
         Mbr::EXP_TRG_NEG, 3306, triggerInfo},
        {"positive trigger not delayed",
         [&] { Member(Mbr::EXP_TRG_POS) = 1; SetOption(Bopt::EXP_NDEL_TRG_PPOL_AV, 0); }, tpol, Mbr::EXP_TRG_POS, 3315,
         "Exposure not delayed with positive polarity trigger, not supported by digitizer."},
        {"negative trigger not delayed",
         [&] { Member(Mbr::EXP_TRG_NEG) = 1; SetOption(Bopt::EXP_NDEL_TRG_NPOL_AV, 0); }, tpol, Mbr::EXP_TRG_NEG, 3317,
         "Exposure not delayed with negative polarity trigger, not supported by digitizer."},
        {"positive trigger delayed",
         [&] {
             delayed();
             Member(Mbr::EXP_TRG_POS) = 1;
             // Allowing the delay first is what brings the polarity rule into play; otherwise the
             // missing delay would be the fault. The negative polarity below is built the same
             // way.
             SetOptions({{Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_DEL_TRG_PPOL_AV, 0}});
         },
         tpol, Mbr::EXP_TRG_POS, 3316, "Exposure delayed with positive polarity trigger, not supported by digitizer."},
        {"negative trigger delayed",
         [&] {
             delayed();
             Member(Mbr::EXP_TRG_NEG) = 1;
             SetOptions({{Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_DEL_TRG_NPOL_AV, 0}});
         },
         tpol, Mbr::EXP_TRG_NEG, 3318, "Exposure delayed with negative polarity trigger, not supported by digitizer."},
        // The delay and the times.
        {"delay 2", [&] { Member(Mbr::EXP_OUT_DLYD) = 2; }, inactive, Mbr::EXP_OUT_DLYD, 3319,
         "General parameter error (exposure timing info.)."},
        {"delay", [&] { delayed(); }, inactive, Mbr::EXP_OUT_DLYD, 3320,
         "Exposure signal delayed from trigger, not supported by digitizer."},
        {"counts above the maximum",
         [&] { SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T0, 0x8000}, {Mbr::EXP_OUT_T1, 0x8000}}); }, active,
         Mbr::EXP_OUT_T1, 3321, "Exposure timer value is higher than the maximum supported of 0xffff."},
        {"counts at the maximum",
         [&] { SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T0, 0x8000}, {Mbr::EXP_OUT_T1, 0x7fff}}); }, active,
         Mbr::EXP_OUT_T1, 0, ""},
        {"counts that overflow 32 bits",
         [&] {
             // In 32 bits 0xffffffff + 1 wraps round to 0, which would pass under the largest
             // possible maximum. The row fails unless the sum is taken in a wider type. The rows
             // above mark the edge without wrapping: 0x8000 + 0x7fff is exactly 0xffff and passes,
             // while one count more gives 3321.
             SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T0, 0xffffffff}, {Mbr::EXP_OUT_T1, 1}});
             SetOption(Bopt::EXP_TIMER_MAX_VALUE, 0xffffffff);
         },
         active, Mbr::EXP_OUT_T1, 3321, "Exposure timer value is higher than the maximum supported of 0xffffffff."},
        {"counts below the minimum",
         [&] {
             // 4 + 4 = 8 counts, below the minimum of 16, which the text prints in hex as 0x10.
             // Neither count is zero and the timer runs on a trigger, so the rule about a periodic
             // timer's inactive time stays out of it.
             SetMembers({{Mbr::EXP_MD_W_TRG, 1}, {Mbr::EXP_OUT_T0, 4}, {Mbr::EXP_OUT_T1, 4}});
             SetOption(Bopt::EXP_TIMER_MIN_VALUE, 16);
         },
         inactive, Mbr::EXP_OUT_T0, 3364,
         "Exposure timer values sum to a value lower than the minimum supported of 0x10."},
        {"a periodic timer without inactive time", [&] { SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T1, 40}}); },
         inactive, Mbr::EXP_OUT_T0, 3367, "Inactive time must be non-zero for a periodic timer."},
        {"a timer that does not generate",
         [&] { SetMembers({{Mbr::EXP_OUT_T0, 0x10000}, {Mbr::EXP_OUT_T1, 0x10000}}); }, inactive, Mbr::EXP_OUT_T0, 0,
         ""},
        {"then the delay's rule",
         [&] { SetMembers({{Mbr::EXP_MD_W_TRG, 1}, {Mbr::EXP_OUT_T0, 4}, {Mbr::EXP_OUT_DLYD, 2}}); }, inactive,
         Mbr::EXP_OUT_T0, 3319, "General parameter error (exposure timing info.).", inactive, Mbr::EXP_OUT_DLYD},
        // The exposure signal.
        {"both signal formats", [&] { SetMembers({{Mbr::EXP_OUT_TTL, 1}, {Mbr::EXP_OUT_422, 1}}); }, ofmt,
         Mbr::EXP_OUT_TTL, 3322, outputInfo},
        {"a generating timer without format", [&] { Member(Mbr::EXP_MD_PERD) = 1; }, ofmt, Mbr::EXP_OUT_422, 3322,
         outputInfo},
        {"TTL signal not delayed", [&] { Member(Mbr::EXP_OUT_TTL) = 1; }, ofmt, Mbr::EXP_OUT_TTL, 3323,
         "Exposure signal not delayed in TTL format, not supported by digitizer."},
        {"RS-422 signal not delayed", [&] { Member(Mbr::EXP_OUT_422) = 1; }, ofmt, Mbr::EXP_OUT_422, 3325,
         "Exposure signal not delayed in RS-422 format, not supported by digitizer."},
        {"TTL signal delayed",
         [&] { delayed(); Member(Mbr::EXP_OUT_TTL) = 1; SetOption(Bopt::EXP_DELYED_FR_TRG_AV, 1); }, ofmt,
         Mbr::EXP_OUT_TTL, 3324, "Exposure signal delayed in TTL format, not supported by digitizer."},
        {"RS-422 signal delayed",
         [&] { delayed(); Member(Mbr::EXP_OUT_422) = 1; SetOption(Bopt::EXP_DELYED_FR_TRG_AV, 1); }, ofmt,
         Mbr::EXP_OUT_422, 3326, "Exposure signal delayed in RS-422 format, not supported by digitizer."},
        {"both signal polarities", [&] { SetMembers({{Mbr::EXP_OUT_POS, 1}, {Mbr::EXP_OUT_NEG, 1}}); }, opol,
         Mbr::EXP_OUT_NEG, 3322, outputInfo},
        {"positive signal not delayed", [&] { Member(Mbr::EXP_OUT_POS) = 1; SetOption(Bopt::EXP_NDEL_OUT_PPOL_AV, 0); },
         opol, Mbr::EXP_OUT_POS, 3327, "Exposure signal not delayed positive polarity, not supported by digitizer."},
        {"negative signal not delayed", [&] { Member(Mbr::EXP_OUT_NEG) = 1; SetOption(Bopt::EXP_NDEL_OUT_NPOL_AV, 0); },
         opol, Mbr::EXP_OUT_NEG, 3329, "Exposure sign. not delayed negative polarity, not supported by digitizer."},
        {"positive signal delayed",
         [&] {
             delayed();
             Member(Mbr::EXP_OUT_POS) = 1;
             // The polarity of the output has its own options, separate from those of the trigger,
             // but the delay chooses between them in the same way.
             SetOptions({{Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_DEL_OUT_PPOL_AV, 0}});
         },
         opol, Mbr::EXP_OUT_POS, 3328, "Exposure signal delayed positive polarity, not supported by digitizer."},
        {"negative signal delayed",
         [&] {
             delayed();
             Member(Mbr::EXP_OUT_NEG) = 1;
             SetOptions({{Bopt::EXP_DELYED_FR_TRG_AV, 1}, {Bopt::EXP_DEL_OUT_NPOL_AV, 0}});
         },
         opol, Mbr::EXP_OUT_NEG, 3330, "Exposure signal delayed negative polarity, not supported by digitizer."},
        {"the frequency has no rule", [&] { Member(Mbr::EXP_CLK_FREQ) = 7; }, Gp::GEXP_FREQUENCY, Mbr::EXP_CLK_FREQ, 0,
         ""},
    };
    // The board is set up before a row's own changes, because some rows replace its limits, such
    // as the 40000000 Hz clock limit or the 0xffffffff timer maximum. Run afterwards, it would
    // undo them.
    RunRuleTable(cases, [this] { ExposureBoard(); });
}

// The generation mode's page link checks the two times; their errors are theirs.
TEST_F(ExposureRules, TheGenerationModeChecksTheTimes)
{
    ExposureBoard();
    // The inactive count stays at 0, which a periodic timer may not have.
    SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T1, 10}});
    // The result is 0 although an error is reported: it speaks for the generation mode alone,
    // which is in order. A caller that needs to know about the times has to look at the error
    // list.
    EXPECT_EQ(Validate(Gp::GEXP_GEN_MODE, PAGE_LINK_MEMBER), 0);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Inactive time must be non-zero for a periodic timer."});
    EXPECT_NE(engine().data.errorList.Packets()[0].parameter, Gp::GEXP_GEN_MODE);
}

// ---------------------------------------------------------------- clocks and counts

// 0.001 s inactive and 0.002 s active at the synchronous 14.318 MHz clock,
// without a sum check: the clock stays and the counts are the times
// multiplied by it, for the undivided clock.
TEST_F(ExposureCounts, TheWorkedExampleKeepsTheClock)
{
    CexpExposure& clock = PeriodicTimer();
    // The clock starts out divided by 4, so that clearing the division is a visible part of the
    // conversion and not just the starting state.
    SetMembers({{Mbr::EXP_CLK_DVED, 1}, {Mbr::EXP_CLK_DIVF, 2}});
    CexpExposure& inactive = As<CexpExposure>(Gp::GEXP_OUT_TIM_0);
    CexpExposure& active = As<CexpExposure>(Gp::GEXP_OUT_TIM_1);
    // In seconds the time leads and the count is worked out from it. Both timers are switched
    // over, since an edit of one converts the pair together.
    inactive.SetMode(CexpExposure::UNIT_SECONDS);
    active.SetMode(CexpExposure::UNIT_SECONDS);
    // The active time is written straight to the field, without an edit of its own. That its count
    // is right at the end shows that the inactive time's edit converted both.
    active.time = 0.002;
    std::string text = "0.001";
    CAutoCorrectHint hint;
    // The editor reads the text in the parameter's current unit, so "0.001" means seconds here.
    // The conversion then finds that the present clock fits: 14318 + 28636 = 42954 counts are
    // below 65535.
    EXPECT_TRUE(inactive.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 14318u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 28636u);
    // The counts are those of the undivided clock. If the division stayed set, they would last
    // four times as long as asked.
    EXPECT_EQ(Member(Mbr::EXP_CLK_DVED), 0u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DIVF), 0u);
    EXPECT_EQ(clock.value, 1u);
    EXPECT_EQ(Member(Mbr::EXP_SYN_CLK), 1u);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});
    inactive.Update(0, false);
    // The value text shows the count even while the parameter is edited in seconds.
    EXPECT_EQ(inactive.valueText, "14318");
}

// The fitting refuses a sum equal to the maximum, which the rule accepts.
TEST_F(ExposureCounts, ASumAtTheMaximumDoesNotFitButPasses)
{
    CexpExposure& clock = PeriodicTimer();
    // The sum of the counts is held against the maximum for a periodic timer only while this
    // option is on; the last step switches it off again to show the difference.
    SetOption(Bopt::EXP_CHK_MAXSUM_PERD, 1);
    SetOption(Bopt::EXP_TIMER_MAX_VALUE, 100);
    double active = 0.5, inactive = 0.5;
    // At 100 Hz both times become 50 counts, and their sum of 100 equals the maximum, which is one
    // too many for the fitting.
    EXPECT_FALSE(clock.FitCounts(&active, &inactive, 100));
    EXPECT_EQ(active, 0.5) << "left as it was";
    // 0.49 s gives 49 counts, so the sum is 99 and fits. FitCounts works in place: the two
    // variables hold seconds before the call and counts after it, and they are changed only on
    // success, as the check above shows.
    active = 0.5, inactive = 0.49;
    EXPECT_TRUE(clock.FitCounts(&active, &inactive, 100));
    EXPECT_EQ(active, 50);
    EXPECT_EQ(inactive, 49);
    SetMembers({{Mbr::EXP_OUT_T0, 50}, {Mbr::EXP_OUT_T1, 50}});
    // The same 50 + 50 counts that the fitting turned down pass the rule. The two comparisons
    // differ at the maximum on purpose of this test, so they can't be merged into one without
    // changing a result.
    EXPECT_EQ(Validate(Gp::GEXP_OUT_TIM_0, Mbr::EXP_OUT_T0), 0);
    SetOption(Bopt::EXP_CHK_MAXSUM_PERD, 0);
    active = 0.5, inactive = 0.5;
    EXPECT_TRUE(clock.FitCounts(&active, &inactive, 100)) << "no sum check";
}

// When the times fit no clock, the fastest clock takes durations too short
// for the minimum and the slowest the others; the counts never wrap.
TEST_F(ExposureCounts, TheFallbackMakesUpTheCounts)
{
    // The times and limits that go in, then the clock and counts that should come out. The clock
    // is the position of the choice: 1 for the synchronous clock, 2 for the asynchronous one.
    struct Case {
        const char* name;
        double inactive, active;
        uint32_t minimum, maximum;
        uint32_t clock;  // the choice selected
        uint32_t inactiveCount, activeCount;
    };
    // Clocks: synchronous 14.318 MHz, asynchronous 1 MHz.
    const Case cases[] = {
        {"no active count: the slowest clock, up to the maximum", 0.001, 0, 0, 0xffff, 2, 1000, 0xffff - 1000 - 1},
        {"too short: the fastest clock, up to the minimum", 1e-6, 0, 1000, 0xffff, 1, 14, 1000 - 14},
        {"an inactive count beyond the maximum", 1.0, 0, 0, 0xffff, 2, 1000000, 0},
        {"the sum beyond the maximum", 0.05, 0.05, 0, 0xffff, 2, 50000, 0xffff - 50000 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CexpExposure& clock = PeriodicTimer();
        // The second clock gives the fallback a real choice between a fast and a slow one. Without
        // it the fastest and the slowest would be the same.
        SetOption(Bopt::EXP_ASY_CLK_AV, 1);
        SetOption(Bopt::EXP_ASY_CLK_FREQ, 1000000);
        SetOption(Bopt::EXP_CHK_MAXSUM_PERD, 1);
        SetOption(Bopt::EXP_TIMER_MIN_VALUE, c.minimum);
        SetOption(Bopt::EXP_TIMER_MAX_VALUE, c.maximum);
        // The result is 1 even though the counts do not match the times asked for: a fallback is
        // still a conversion. It returns 0 when no clock may be used, as the next test shows.
        EXPECT_EQ(clock.ConvertTimesToCounts(c.inactive, c.active), 1);
        EXPECT_EQ(clock.value, c.clock);
        EXPECT_EQ(Member(Mbr::EXP_SYN_CLK), c.clock == 1 ? 1u : 0u);
        EXPECT_EQ(Member(Mbr::EXP_ASY_CLK), c.clock == 2 ? 1u : 0u);
        // The inactive count keeps its duration on the clock taken, cut to a whole number: 1e-6 s
        // at 14.318 MHz is 14.318, so 14, and 1.0 s at 1 MHz is 1000000, even though that is
        // beyond the maximum.
        EXPECT_EQ(Member(Mbr::EXP_OUT_T0), c.inactiveCount);
        // The active count fills up what is left. Against the maximum it stops one short, as a sum
        // equal to it does not fit: 65535 - 50000 - 1 = 15534. Against the minimum it reaches it
        // exactly: 1000 - 14 = 986. With 1000000 inactive counts nothing is left, and it must be 0
        // and not a negative number wrapped round.
        EXPECT_EQ(Member(Mbr::EXP_OUT_T1), c.activeCount);
        // The made-up counts no longer stand for the times entered, so the counts take the lead.
        // In seconds the next Update would work the counts out from the old times again and lose
        // the fallback.
        EXPECT_EQ(Param(Gp::GEXP_OUT_TIM_0).GetMode(), CexpExposure::UNIT_COUNTS);
        EXPECT_EQ(Param(Gp::GEXP_OUT_TIM_1).GetMode(), CexpExposure::UNIT_COUNTS);
    }
}

// A clock that fits is taken in the order of the choices; one above the
// synchronous maximum is never taken; with none at or below it nothing
// changes.
TEST_F(ExposureCounts, AClockAboveTheSynchronousMaximumIsSkipped)
{
    CexpExposure& clock = PeriodicTimer();
    SetOption(Bopt::EXP_ASY_CLK_AV, 1);
    SetOption(Bopt::EXP_ASY_CLK_FREQ, 1000000);
    SetOption(Bopt::EXP_CHK_MAXSUM_PERD, 1);
    // 0.01 s alone is 143180 counts at 14.318 MHz, past 65535. At 1 MHz the two times take 10000 +
    // 20000 = 30000 counts, so the second choice fits.
    EXPECT_EQ(clock.ConvertTimesToCounts(0.01, 0.02), 1) << "too many counts at 14.318 MHz";
    EXPECT_EQ(clock.value, 2u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 10000u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 20000u);

    // The limit is now one below the 1 MHz of the asynchronous clock, so it rules out both clocks.
    SetOption(Bopt::EXP_SYN_CLK_MAX_FREQ, 999999);
    // The counts 5 and 6 are easy to tell from any conversion of the times below, so a stray write
    // would show.
    SetMembers({{Mbr::EXP_SYN_CLK, 1}, {Mbr::EXP_ASY_CLK, 0}, {Mbr::EXP_OUT_T0, 5}, {Mbr::EXP_OUT_T1, 6}});
    // The conversion above left the asynchronous clock selected. Update brings the selection back
    // in line with the flags just written.
    clock.Update(0, false);
    // Unlike the times that fit no clock, a lack of usable clocks has no fallback: the result is
    // 0, and the selection, its flag and both counts stay as they were.
    EXPECT_EQ(clock.ConvertTimesToCounts(0.01, 0.02), 0);
    EXPECT_EQ(clock.value, 1u);
    EXPECT_EQ(Member(Mbr::EXP_SYN_CLK), 1u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 5u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 6u);
}

// ---------------------------------------------------------------- exposure updates and edits

TEST_F(ExposureUpdate, TheTimesFollowTheirUnitAndTheClock)
{
    // The test walks one timer through its states in order, and later steps use the count, the
    // time and the doubled clock left by earlier ones.
    PeriodicTimer();
    CexpExposure& inactive = As<CexpExposure>(Gp::GEXP_OUT_TIM_0);
    Member(Mbr::EXP_OUT_T0) = 14318;
    inactive.Update(0, false);
    EXPECT_EQ(inactive.GetMode(), CexpExposure::UNIT_COUNTS) << "the count leads at first";
    // 14318 counts divided by 14318000 Hz.
    EXPECT_DOUBLE_EQ(inactive.time, 0.001);
    EXPECT_TRUE(inactive.enabled);

    inactive.SetMode(CexpExposure::UNIT_SECONDS);
    // The time of 0.001 s found above is now in the lead, so at 28.636 MHz the count has to double
    // to keep it.
    Member(Mbr::PCK_FREQ) = 2 * kPixelClock;
    inactive.Update(0, false);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 28636u) << "the time leads: a faster clock counts more";
    EXPECT_EQ(inactive.valueText, "28636");

    // Zero is a valid leading time and must clear the count, not be taken for a time that is not
    // known.
    inactive.time = 0;
    inactive.Update(0, false);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 0u) << "a zero time";

    // The unit has to go back to counts before 500 is written. With the time still leading, Update
    // would replace it with the zero from the step before.
    inactive.SetMode(CexpExposure::UNIT_COUNTS);
    Member(Mbr::EXP_OUT_T0) = 500;
    inactive.Update(0, false);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 500u) << "a count that leads is kept, its time follows";
    EXPECT_DOUBLE_EQ(inactive.time, 500.0 / (2 * kPixelClock));

    // No clock: nothing to divide by, the count stays.
    Member(Mbr::EXP_SYN_CLK) = 0;
    // The selected choice is cleared by hand along with the flag, as no Update of the clock runs
    // here to do it.
    Param(Gp::GEXP_CLOCK).value = 0;
    // Without a frequency the count and the time can't be worked out from each other, so Update
    // leaves both, even though the time belongs to a clock that is gone.
    inactive.Update(0, false);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 500u);
    EXPECT_DOUBLE_EQ(inactive.time, 500.0 / (2 * kPixelClock));
    std::string text = "300";
    CAutoCorrectHint hint;
    EXPECT_TRUE(inactive.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 300u);
    // An edit differs from Update here: the new count has no known duration, so the time becomes 0
    // instead of keeping the one that went with 500 counts.
    EXPECT_EQ(inactive.time, 0);
}

// A timer that neither runs periodically nor on a trigger has no time
// rules, and its clock, division, times and output are disabled, keeping
// their members.
TEST_F(ExposureUpdate, ATimerThatDoesNotGenerateIsDisabled)
{
    ExposureBoard();
    SetOption(Bopt::EXP_CLK_DVED_AV, 1);
    // 0x20000 counts are above the 0xffff maximum, so the times would fail with 3321 if this timer
    // were generating.
    SetMembers({{Mbr::EXP_OUT_T0, 0x20000}, {Mbr::EXP_OUT_T1, 3}, {Mbr::EXP_CLK_DIVF, 2}, {Mbr::EXP_OUT_TTL, 1}});
    CAutoCorrectHint hint;
    for (int index = FIRST_EXPOSURE_PARAM; index <= LAST_EXPOSURE_PARAM; ++index) {
        // The lowest bit of the result marks an error. The output format is the one parameter to
        // fail, because its rule for a TTL signal without delay applies whether or not the timer
        // generates.
        EXPECT_EQ(Param(index).ValidAll(false, &hint) & 1, index == Gp::GEXP_OUT_FORMAT ? 1 : 0) << index;
        Param(index).Update(0, false);
    }
    for (int index : {Gp::GEXP_CLOCK, Gp::GEXP_CLK_DIV, Gp::GEXP_OUT_TIM_0, Gp::GEXP_OUT_TIM_1, Gp::GEXP_OUT_FORMAT,
                      Gp::GEXP_OUT_POL, Gp::GEXP_TRG_SIGNAL, Gp::GEXP_TRG_FORMAT})
        EXPECT_FALSE(Param(index).enabled) << index;
    // The generation mode stays open, since it is where the timer can be set to generate again.
    EXPECT_TRUE(Param(Gp::GEXP_GEN_MODE).enabled);
    // Disabling must not clear anything: the counts, the factor and the format are still there if
    // the timer is switched on later.
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 0x20000u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DIVF), 2u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_TTL), 1u);
}

TEST_F(ExposureUpdate, TheDivisionsStopAtTheLargestFactor)
{
    const std::vector<std::string> all = {"base clock / 1",  "base clock / 2",  "base clock / 4",
                                          "base clock / 8",  "base clock / 16", "base clock / 32",
                                          "base clock / 64", "base clock / 128"};
    // The largest factor of the board, and how many entries should be offered, counted from the
    // start of the full list.
    struct Case {
        uint32_t largest;
        size_t offered;
    };
    // 16 allows / 1, / 2, / 4, / 8 and / 16, five in all. A largest factor of 0 sets no limit, and
    // neither does 3, which is not one of the divisions, so both offer the whole list.
    const Case cases[] = {{1, 1}, {16, 5}, {64, 7}, {128, 8}, {0, 8}, {3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        Reset();
        SetOption(Bopt::EXP_CLK_DVED_AV, 1);
        SetOption(Bopt::EXP_CLK_MAXDIV_FACT, c.largest);
        EXPECT_EQ(Offered(Param(Gp::GEXP_CLK_DIV)), std::vector<std::string>(all.begin(), all.begin() + c.offered));
    }
}

// The pair of choices that does not match the delay is hidden; the
// trigger's format and polarity belong to an external trigger.
TEST_F(ExposureUpdate, TheChoicesMatchTheDelay)
{
    // The loops count on the options of the trigger, and those of the output, being numbered one
    // after the other. With every one of them on, the choices hidden below depend on the delay and
    // not on the board.
    for (int option = Bopt::EXP_NDEL_TRG_TTL_AV; option <= Bopt::EXP_DEL_TRG_NPOL_AV; ++option) SetOption(option, 1);
    for (int option = Bopt::EXP_NDEL_OUT_TTL_AV; option <= Bopt::EXP_DEL_OUT_NPOL_AV; ++option) SetOption(option, 1);
    // Update has to run before the marks are read, as it is what hides and shows the choices. The
    // marks come back in the order of the list, so their position tells the delayed pair from the
    // other.
    auto hidden = [&](int index) {
        CNewGenParam& param = Param(index);
        param.Update(0, false);
        std::vector<bool> marks;
        for (const CMemberAlias& choice : param.choices) marks.push_back(choice.hidden);
        return marks;
    };
    // Timer 1 lists the delayed pair first.
    const std::vector<bool> delayedHidden = {true, true, false, false};
    const std::vector<bool> notDelayedHidden = {false, false, true, true};
    for (int index : {Gp::GEXP_TRG_FORMAT, Gp::GEXP_TRG_POL, Gp::GEXP_OUT_FORMAT, Gp::GEXP_OUT_POL})
        EXPECT_EQ(hidden(index), delayedHidden) << index;
    // The delay itself is not written. It follows from the external trigger together with an
    // inactive time of 5 counts, and the updates in the loop have to find that out before they can
    // hide the right pair.
    SetMembers({{Mbr::EXP_MD_W_TRG, 1}, {Mbr::EXP_MD_EXT, 1}, {Mbr::EXP_OUT_T0, 5}});
    for (int index : {Gp::GEXP_TRG_FORMAT, Gp::GEXP_TRG_POL, Gp::GEXP_OUT_FORMAT, Gp::GEXP_OUT_POL}) {
        EXPECT_EQ(hidden(index), notDelayedHidden) << index;
        EXPECT_TRUE(Param(index).enabled);
    }
    EXPECT_EQ(Member(Mbr::EXP_OUT_DLYD), 1u) << "a triggered signal with an inactive time is delayed";
    // With the hsync signal the timer still runs on a trigger, so the choice of signal stays
    // enabled, while the format, which describes an external line, does not.
    Member(Mbr::EXP_MD_EXT) = 0;
    Member(Mbr::EXP_MD_HSY) = 1;
    Param(Gp::GEXP_TRG_FORMAT).Update(0, false);
    EXPECT_FALSE(Param(Gp::GEXP_TRG_FORMAT).enabled);
    Param(Gp::GEXP_TRG_SIGNAL).Update(0, false);
    EXPECT_TRUE(Param(Gp::GEXP_TRG_SIGNAL).enabled);
}

// The frequency is shown with its unit. A board's own clock may let it be
// edited (bit 30 of its option's value; here an equation that follows the
// edited frequency), and the edit takes its unit in any case.
TEST_F(ExposureEditor, TheFrequencyTakesItsUnitInAnyCase)
{
    PeriodicTimer();
    SetMembers({{Mbr::EXP_OUT_T0, 10}, {Mbr::EXP_OUT_T1, 20}});
    CNewGenParam& frequency = Param(Gp::GEXP_FREQUENCY);
    frequency.Update(0, false);
    EXPECT_EQ(frequency.valueText, "14.318 MHz");
    EXPECT_FALSE(frequency.enabled) << "the pixel clock is not edited here";

    CNewGenParam& clock = Param(Gp::GEXP_CLOCK);
    // A third clock is added next to the two built-in ones, with an option of its own that is
    // looked up by name below. Its index comes back through the pointer and ties the equation to
    // it.
    clock.AddChoiceWithText("GTEST_BOARD_CLK", "GTEST_BOARD_CLK_AV", "board clock", 1, CHOICE_VALUE_POSITION);
    int option = -1;
    brd_opt_clss* board = engine().FindBoardOption("GTEST_BOARD_CLK_AV", &option);
    board->SetType(brd_opt_clss::TYPE_EQUATION);
    equation_text_clss entry;
    // 0x40000000 is bit 30, which permits the edit; the bits below it carry the frequency. For
    // 20000000 Hz the equation gives 0x40000000 + 20000000. The 1 GHz edit below still fits, as 2
    // to the power 30 is 1073741824.
    entry.text = "value = EXP_CLK_FREQ + 0x40000000";
    entry.kind = EQK_BOARD_OPTION;
    entry.owner = option;
    board->equation = ParseEngineEquation(engine(), entry);
    // The steps after this need the equation, so the test stops here if it did not parse and
    // prints the load message.
    ASSERT_TRUE(board->equation) << engine().loadMessage;
    Member(Mbr::EXP_CLK_FREQ) = 20000000;
    std::string text = "board clock";
    CAutoCorrectHint hint;
    // The clock is chosen through its editor, so the selection and the flags change the way they
    // do for an edit.
    EXPECT_TRUE(clock.ValidEditor(text, false, &hint));
    frequency.Update(0, false);
    EXPECT_EQ(frequency.valueText, "20.000 MHz");
    EXPECT_TRUE(frequency.enabled);

    // A number without a unit is in Hz, so "2000" stays 2000. The prefix is read without regard to
    // case: "mhz" is mega, the same as "MHz". A negative frequency becomes 0 and is not reported
    // as an error.
    const std::pair<const char*, uint32_t> edits[] = {
        {"14.318 MHz", 14318000}, {"14.318 mhz", 14318000}, {"500 KHz", 500000}, {"500 khz", 500000},
        {"500 kHz", 500000},      {"1 GHz", 1000000000}  ,  {"2000", 2000},      {"-5 MHz", 0},
    };
    for (const auto& [edit, hertz] : edits) {
        SCOPED_TRACE(edit);
        text = edit;
        EXPECT_TRUE(frequency.ValidEditor(text, false, &hint));
        EXPECT_EQ(Member(Mbr::EXP_CLK_FREQ), hertz);
    }
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});
}

// Choosing another clock turns the counts into that clock's.
TEST_F(ExposureEditor, AnotherClockKeepsTheTimes)
{
    PeriodicTimer();
    SetOption(Bopt::EXP_ASY_CLK_AV, 1);
    SetOption(Bopt::EXP_ASY_CLK_FREQ, 1000000);
    CexpExposure& inactive = As<CexpExposure>(Gp::GEXP_OUT_TIM_0);
    // The inactive time is led by its seconds and the active one is left in counts, so one change
    // of clock shows how both behave.
    inactive.SetMode(CexpExposure::UNIT_SECONDS);
    inactive.time = 0.001;
    std::string text = "asynchronous to pixel clock";
    CAutoCorrectHint hint;
    Member(Mbr::EXP_OUT_T1) = 10;
    EXPECT_TRUE(Param(Gp::GEXP_CLOCK).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::EXP_ASY_CLK), 1u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 1000u) << "the time leads";
    // The 10 counts are kept as they are, so the active signal lasts longer on the slower clock:
    // 10 microseconds instead of about 0.7.
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 10u) << "the count leads";
    // The frequency member follows the clock as part of the same edit; no Update of the frequency
    // is called here.
    EXPECT_EQ(Member(Mbr::EXP_CLK_FREQ), 1000000u);
}

// ---------------------------------------------------------------- exposure corrections

// A correction fits the present times again, undivided; when it cannot
// mend the error, everything it wrote (clock, counts and division) is put
// back.
TEST_F(ExposureCorrections, ACorrectionFitsTheTimesOrPutsEverythingBack)
{
    PeriodicTimer();
    AllowCorrections();
    SetOption(Bopt::EXP_CLK_DVED_AV, 1);
    // The division is on the board but not for a periodic timer, which is the error (3358) that
    // the correction has to mend.
    SetOption(Bopt::EXP_PERD_CLKDVED_AV, 0);
    // A factor of 1 halves the clock to 7.159 MHz, so 100 and 200 counts last twice as long as
    // they would undivided.
    SetMembers({{Mbr::EXP_OUT_T0, 100}, {Mbr::EXP_OUT_T1, 200}, {Mbr::EXP_CLK_DVED, 1}, {Mbr::EXP_CLK_DIVF, 1}});
    // A divided clock of a periodic timer: mended by the undivided counts.
    EXPECT_EQ(Validate(Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DVED), 0);
    // The correction has to work out the durations before it drops the division: 100 counts at
    // 7.159 MHz are 200 at 14.318 MHz. Clearing the flag first would halve the exposure.
    EXPECT_EQ(Member(Mbr::EXP_CLK_DVED), 0u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DIVF), 0u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 200u) << "the same time at twice the rate";
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 400u);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});

    // An external trigger the board does not have: not mended, nothing kept.
    ClearPackets();
    // The first correction rewrote the counts and the division, so all of them are set again along
    // with the new mode. They must be values that a fitting would change, or putting them back
    // could not be seen.
    SetMembers({{Mbr::EXP_MD_PERD, 0}, {Mbr::EXP_MD_W_TRG, 1}, {Mbr::EXP_MD_EXT, 1}, {Mbr::EXP_OUT_T0, 100},
                {Mbr::EXP_OUT_T1, 200}, {Mbr::EXP_CLK_DVED, 1}, {Mbr::EXP_CLK_DIVF, 1}});
    SetOption(Bopt::EXP_TRG_ON_EXT_AV, 0);
    // The division is allowed for a trigger without delay, so the missing external trigger is the
    // one fault, and it has nothing to do with clocks or counts.
    SetOption(Bopt::EXP_NDEL_CLKDVED_AV, 1);
    EXPECT_EQ(Validate(Gp::GEXP_TRG_SIGNAL, Mbr::EXP_MD_EXT) & 1, 1);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Exposure trigged on an external signal, not supported by digitizer."});
    // A fitting of these times would leave 200 and 400 counts, undivided. The old values show that
    // what was tried has been taken back, the flag of the clock included.
    EXPECT_EQ(Member(Mbr::EXP_OUT_T0), 100u);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 200u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DVED), 1u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DIVF), 1u);
    EXPECT_EQ(Member(Mbr::EXP_SYN_CLK), 1u);
}

// Without a clock no duration can be known: a correction leaves the counts.
TEST_F(ExposureCorrections, NoClockNoConversion)
{
    ExposureBoard();
    AllowCorrections();
    SetMembers({{Mbr::EXP_MD_PERD, 1}, {Mbr::EXP_OUT_T1, 10}});
    // No choice is selected, so there is no frequency to turn the counts into durations.
    Param(Gp::GEXP_CLOCK).value = 0;
    // Corrections are allowed, but none can be tried here, so the error stands and is reported as
    // if they were not.
    EXPECT_EQ(Validate(Gp::GEXP_OUT_TIM_0, Mbr::EXP_OUT_T0) & 1, 1);
    EXPECT_EQ(Member(Mbr::EXP_OUT_T1), 10u);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Inactive time must be non-zero for a periodic timer."});
}

// ---------------------------------------------------------------- a further timer

// Timer 2's rules, updates, edits and corrections read and write timer 2's
// members and options only.
class SecondTimer : public RuleFixture {
protected:
    void SetUp() override
    {
        RuleFixture::SetUp();
        // The second timer has to exist before its offsets are asked for. Each offset, added to
        // the index of one of timer 1's parameters, members or options, gives timer 2's
        // counterpart.
        engine().SetTimerCount(2);
        params = engine().GetTimerOffset(2, TIMER_OFFSET_PARAMS);
        members = engine().GetTimerOffset(2, TIMER_OFFSET_MEMBERS);
        options = engine().GetTimerOffset(2, TIMER_OFFSET_OPTIONS);
        Member(Mbr::PCK_FREQ) = kPixelClock;
        // Timer 2 gets a clock limit of its own, at the offset of its options. The pixel clock
        // above is shared and has no offset.
        SetOption(Bopt::EXP_SYN_CLK_MAX_FREQ + options, 50000000);
        Member(Mbr::EXP_SYN_CLK + members) = 1;
        Member(Mbr::EXP_MD_PERD + members) = 1;
        // Timer 1 set up to fail every rule it has, so that any look at
        // timer 1 shows.
        for (int member = Mbr::EXP_SYN_CLK; member <= Mbr::EXP_OUT_NEG; ++member) Member(member) = 7;
        // With timer 1's options at 0, a lookup that forgets the offset finds the feature missing
        // and fails the test instead of passing by chance.
        for (int option = Bopt::EXP_ASY_CLK_AV; option <= Bopt::EXP_DEL_OUT_NPOL_AV; ++option) SetOption(option, 0);
        // Taken last, after timer 1 has been filled, so that the comparison at the end of a test
        // covers whatever the test itself did.
        Snapshot();
    }
    // Keeps timer 1's members from EXP_SYN_CLK to EXP_OUT_NEG, which are numbered one after the
    // other. A test that writes to timer 1 deliberately would have to call this again.
    void Snapshot()
    {
        timer1.clear();
        for (int member = Mbr::EXP_SYN_CLK; member <= Mbr::EXP_OUT_NEG; ++member) timer1.push_back(Member(member));
    }
    // Reads the same range in the same order as Snapshot, so the two lists can be compared
    // directly. A change to the range belongs in both.
    std::vector<uint32_t> Timer1()
    {
        std::vector<uint32_t> now;
        for (int member = Mbr::EXP_SYN_CLK; member <= Mbr::EXP_OUT_NEG; ++member) now.push_back(Member(member));
        return now;
    }
    // Takes timer 1's index and adds the offset itself. Passing an index that already has the
    // offset would add it twice.
    CexpExposure& Param2(int timer1Param) { return As<CexpExposure>(timer1Param + params); }
    uint32_t& Member2(int timer1Member) { return Member(timer1Member + members); }

    int params = 0, members = 0, options = 0;
    std::vector<uint32_t> timer1;
};

TEST_F(SecondTimer, RulesReadTheTimersOwn)
{
    Member2(Mbr::EXP_OUT_T0) = 10;
    Member2(Mbr::EXP_OUT_T1) = 20;
    // A generating timer must have an output format, or 3322 follows, so timer 2 gets a TTL
    // signal.
    Member2(Mbr::EXP_OUT_TTL) = 1;
    Member2(Mbr::EXP_OUT_POS) = 1;
    // The same option of timer 1 is 0. If the offset were left out of the lookup, the TTL signal
    // would be refused with 3323.
    SetOption(Bopt::EXP_NDEL_OUT_TTL_AV + options, 1);
    CAutoCorrectHint hint;
    // Corrections are not allowed in this test, so a rule that fails shows up as an error and
    // can't be mended quietly.
    for (int index = FIRST_EXPOSURE_PARAM; index <= LAST_EXPOSURE_PARAM; ++index)
        EXPECT_EQ(Param2(index).ValidAll(true, &hint) & 1, 0) << Param2(index).identifier;
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});

    // Timer 2's own option refuses its asynchronous clock.
    Member2(Mbr::EXP_SYN_CLK) = 0;
    Member2(Mbr::EXP_ASY_CLK) = 1;
    // The option is written out as 0 so that the refusal is certain to come from timer 2's own
    // setting.
    SetOption(Bopt::EXP_ASY_CLK_AV + options, 0);
    EXPECT_EQ(Param2(Gp::GEXP_CLOCK).ValidAll(false, &hint) & 1, 1);
    // The error has to carry timer 2's numbers. With timer 1's member or parameter it would point
    // the user to the wrong timer.
    EXPECT_EQ(PacketMembers(), std::vector<int>{Mbr::EXP_ASY_CLK + members});
    EXPECT_EQ(engine().data.errorList.Packets()[0].parameter, Gp::GEXP_CLOCK + params);
    EXPECT_EQ(Timer1(), timer1);
}

TEST_F(SecondTimer, UpdatesEditsAndCorrectionsWriteTheTimersOwn)
{
    AllowCorrections();
    // The whole range is updated in order, so that a parameter that writes to a member of timer 1
    // is caught by the comparison at the end.
    for (int index = FIRST_EXPOSURE_PARAM; index <= LAST_EXPOSURE_PARAM; ++index) Param2(index).Update(0, false);
    EXPECT_EQ(Param2(Gp::GEXP_FREQUENCY).valueText, "14.318 MHz");
    EXPECT_EQ(Member2(Mbr::EXP_CLK_FREQ), kPixelClock);

    // The worked example on timer 2.
    Param2(Gp::GEXP_OUT_TIM_0).SetMode(CexpExposure::UNIT_SECONDS);
    Param2(Gp::GEXP_OUT_TIM_1).SetMode(CexpExposure::UNIT_SECONDS);
    Param2(Gp::GEXP_OUT_TIM_1).time = 0.002;
    // Set so that the conversion has a division to clear on timer 2. Timer 1's flag stays at 7,
    // which would change if the offset were missed.
    Member2(Mbr::EXP_CLK_DVED) = 1;
    std::string text = "0.001";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param2(Gp::GEXP_OUT_TIM_0).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member2(Mbr::EXP_OUT_T0), 14318u);
    EXPECT_EQ(Member2(Mbr::EXP_OUT_T1), 28636u);
    EXPECT_EQ(Member2(Mbr::EXP_CLK_DVED), 0u);

    // A correction on timer 2.
    Member2(Mbr::EXP_OUT_T0) = 0;
    // Corrections are allowed, but the zero inactive count is not mended, so the error is reported
    // in the same words as for timer 1.
    EXPECT_EQ(Validate(Gp::GEXP_OUT_TIM_0 + params, Mbr::EXP_OUT_T0 + members) & 1, 1);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Inactive time must be non-zero for a periodic timer."});
    EXPECT_EQ(Timer1(), timer1);
}

// Reading a Trigger Format edit clears every choice member, timer 2's
// delay choice too: the delay survives, so the delayed options decide.
TEST_F(SecondTimer, ATriggerFormatEditKeepsTheDelay)
{
    Member2(Mbr::EXP_MD_PERD) = 0;
    Member2(Mbr::EXP_MD_W_TRG) = 1;
    Member2(Mbr::EXP_MD_EXT) = 1;
    Member2(Mbr::EXP_OUT_T0) = 100;
    Member2(Mbr::EXP_OUT_DLYD) = 1;
    SetOption(Bopt::EXP_DELYED_FR_TRG_AV + options, 1);
    // The two options are opposites, so the result tells which was read: with the delay kept, TTL
    // is accepted; with the delay lost, it is refused.
    SetOption(Bopt::EXP_NDEL_TRG_TTL_AV + options, 0);
    SetOption(Bopt::EXP_DEL_TRG_TTL_AV + options, 1);
    std::string text = "TTL";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param2(Gp::GEXP_TRG_FORMAT).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member2(Mbr::EXP_TRG_TTL), 1u);
    // Shows the delay itself after the edit. The accepted text alone would not prove that the
    // member was left in place.
    EXPECT_EQ(Member2(Mbr::EXP_OUT_DLYD), 1u);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});

    // The same text and options with the delay taken away: now the option for a trigger without
    // delay decides, and the edit is refused. This shows that the acceptance above came from the
    // delay.
    Member2(Mbr::EXP_OUT_DLYD) = 0;
    EXPECT_FALSE(Param2(Gp::GEXP_TRG_FORMAT).ValidEditor(text, false, &hint)) << "not delayed";
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Exposure not delayed with TTL trigger, not supported by digitizer."});
    EXPECT_EQ(Timer1(), timer1);
}

}  // namespace
