// The analog level rules: the level table (all of it passing for digital
// video), the gain that fits the amplitude, the levels' updates, the
// pedestal's edits and controls, and "Default Voltages".

#include "engine/CvdlVideoAnalog.h"
#include "tests/engine/FakeParamControls.h"
#include "tests/engine/RuleFixture.h"

namespace {

using VideoAnalogRules = RuleFixture;

// A row names a case, a set-up run on the default state, the parameter and member validated, and
// the error number and text expected; 0 with an empty text means the rule passes, and a null
// set-up keeps the defaults. Limits are pinned from both sides: 10000 mV passes and 10001 mV gives
// 3338, a hue of 100 passes and 101 gives 3344.
TEST_F(VideoAnalogRules, EachRuleOfTheLevelTable)
{
    const int swing = Gp::GVDL_SWING;
    const int amplitude = Gp::GVDL_AMPLITUDE;
    RunRuleTable({
        {"the default levels", nullptr, amplitude, Mbr::VDL_AMPL, 0, ""},
        {"a default-voltages flag of 2", [&] { Member(Mbr::VDL_USE_DEFVAL) = 2; }, Gp::GVDL_USE_DEFAULT,
         Mbr::VDL_USE_DEFVAL, 3346, "General parameter error (video signal default value info.)."},
        {"no swing type", [&] { Member(Mbr::VDL_POS_SWG) = 0; }, swing, Mbr::VDL_NEG_SWG, 3337,
         "General parameter error (analog signal info.)."},
        {"two swing types", [&] { Member(Mbr::VDL_BTH_SWG) = 1; }, swing, Mbr::VDL_BTH_SWG, 3337,
         "General parameter error (analog signal info.)."},
        {"an amplitude of 10000 mV", [&] { Member(Mbr::VDL_AMPL) = 10000; }, amplitude, Mbr::VDL_AMPL, 0, ""},
        {"an amplitude of 10001 mV", [&] { Member(Mbr::VDL_AMPL) = 10001; }, amplitude, Mbr::VDL_AMPL, 3338,
         "Analog video signal amplitude - invalid value."},
        {"a pedestal flag of 2", [&] { Member(Mbr::VDL_PEDEST) = 2; }, Gp::GVDL_PEDESTAL, Mbr::VDL_PEDEST, 3339,
         "General parameter error (analog pedestal info.)."},
        {"a pedestal of 5001 mV", [&] { Member(Mbr::VDL_PED_AMP) = 5001; }, Gp::GVDL_PEDESTAL, Mbr::VDL_PED_AMP,
         3340, "Pedestal amplitude - invalid value."},
        {"a gain step past the board's", [&] { Member(Mbr::VDL_GAIN_IND) = 3; }, amplitude, Mbr::VDL_GAIN_IND, 3341,
         "The analog video gain, not supported by digitizer.(ref Video signal menu)"},
        {"a gain that is not the step at its position", [&] { Member(Mbr::VDL_GAIN) = 2000; }, amplitude,
         Mbr::VDL_GAIN, 3341, "The analog video gain, not supported by digitizer.(ref Video signal menu)"},
        {"an amplified amplitude below the minimum", [&] { Member(Mbr::VDL_AMPL) = 499; }, amplitude, Mbr::VDL_GAIN,
         3342, "Amplified video amplitude is lower than min supported of 500 mV."},
        {"an amplified amplitude above the maximum",
         [&] {
             // Position and gain move together, because a gain that differs from the step at its
             // position gives 3341 instead. Gain 4 lifts any amplitude above 250 mV past the
             // maximum of 1000 mV.
             Member(Mbr::VDL_GAIN_IND) = 2;
             Member(Mbr::VDL_GAIN) = 4000;
         },
         amplitude, Mbr::VDL_GAIN_IND, 3343, "Amplified video amplitude is higher than max supported of 1000 mV."},
        {"a brightness of 101", [&] { Member(Mbr::VDL_BRGHT) = 101; }, Gp::GVDL_BRIGHTNESS, Mbr::VDL_BRGHT, 3344,
         "Composite color signal adjustment - invalid value."},
        {"a contrast of 101", [&] { Member(Mbr::VDL_CONTR) = 101; }, Gp::GVDL_CONTRAST, Mbr::VDL_CONTR, 3344,
         "Composite color signal adjustment - invalid value."},
        {"a saturation of 101", [&] { Member(Mbr::VDL_SATUR) = 101; }, Gp::GVDL_SATURATION, Mbr::VDL_SATUR, 3344,
         "Composite color signal adjustment - invalid value."},
        {"a hue of 101", [&] { Member(Mbr::VDL_HUE) = 101; }, Gp::GVDL_HUE, Mbr::VDL_HUE, 3344,
         "Composite color signal adjustment - invalid value."},
        {"a hue of 100", [&] { Member(Mbr::VDL_HUE) = 100; }, Gp::GVDL_HUE, Mbr::VDL_HUE, 0, ""},
    });
}

TEST_F(VideoAnalogRules, DigitalVideoPassesEveryLevel)
{
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
    // 0xFFFFFFFF is above every limit of the level table, so a pass below can only come from the
    // signal type. The loop relies on the level members having consecutive numbers from
    // VDL_USE_DEFVAL to VDL_HUE.
    for (int member = Mbr::VDL_USE_DEFVAL; member <= Mbr::VDL_HUE; ++member) Member(member) = 0xFFFFFFFF;
    // A second loop, so that every level is already bad when the first one is validated.
    for (int member = Mbr::VDL_USE_DEFVAL; member <= Mbr::VDL_HUE; ++member) {
        SCOPED_TRACE(engine().data.members[member].name);
        EXPECT_EQ(Validate(Gp::GVDL_AMPLITUDE, member), 0);
    }
    // A result of 0 is not enough: the rule must not have left a packet behind either.
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
}

// One amplitude with its outcome. A null error means that a step is found and position is
// compared; with an error text, position is not read.
struct GainCase {
    const char* name;
    uint32_t amplitude;
    // Lower limit in mV of the amplitude after the gain; the upper limit stays at 1000 in each
    // case.
    uint32_t lowest;
    uint32_t position;  // of the gain chosen
    const char* error;  // or the error on VDL_GAIN_IND
};

// Gain steps 1000, 2000 and 4000 (thousandths) for an amplified amplitude
// of 500..1000 mV: the largest step that fits is taken; exactly the
// amplitudes the gain rule takes are accepted, the boundaries included.
TEST_F(VideoAnalogRules, TheGainIsTheLargestStepThatFits)
{
    // For 300 mV, gain 4 gives 1200 and is too high, gain 2 gives 600 and fits, so position 1 is
    // taken. 125 mV times 4 is exactly 500 and passes, while 124 gives 496 and fails; the minimum
    // reported is 500 / 4 = 125. In the 900..1000 range, 300 mV gives 600 or 1200 and falls
    // between two steps, and the text then names 900 itself.
    const GainCase cases[] = {
        {"300 mV takes gain 2 (600 mV)", 300, 500, 1, nullptr},
        {"700 mV takes gain 1", 700, 500, 0, nullptr},
        {"125 mV takes gain 4 (500 mV)", 125, 500, 2, nullptr},
        {"1000 mV takes gain 1 (1000 mV)", 1000, 500, 0, nullptr},
        {"100 mV is below what gain 4 lifts to 500 mV", 100, 500, 0,
         "Amplified video amplitude is lower than min supported of 125 mV."},
        {"124 mV too", 124, 500, 0, "Amplified video amplitude is lower than min supported of 125 mV."},
        {"1200 mV is above what gain 1 keeps under 1000 mV", 1200, 500, 0,
         "Amplified video amplitude is higher than max supported of 1000 mV."},
        {"1001 mV too", 1001, 500, 0, "Amplified video amplitude is higher than max supported of 1000 mV."},
        {"300 mV between the steps of a 900..1000 mV range", 300, 900, 0,
         "Amplified video amplitude is lower than min supported of 900 mV."},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Members, options and packets changed by the previous case must be gone first; the limits
        // and the amplitude are set after it, or the reset would undo them.
        Reset();
        SetArray(Bopt::ANA_VID_AMPL_LIMIT, {c.lowest, 1000});
        Member(Mbr::VDL_AMPL) = c.amplitude;
        CAutoCorrectHint hint;
        // Called directly rather than through an edit, so only the choice of the gain is tested.
        // It returns 0 when a step fits and 1 when it reports an error.
        const int result = As<CvdlVideoAnalog>(Gp::GVDL_AMPLITUDE).SelectAnalogGain(&hint);
        if (!c.error) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Member(Mbr::VDL_GAIN_IND), c.position);
            // The steps double from 1000, so a shift by the position gives the gain: position 2 is
            // 1000 << 2 = 4000.
            EXPECT_EQ(Member(Mbr::VDL_GAIN), (1000u << c.position));
            // The chosen gain goes back through the level table's own rule, which keeps the
            // selection and the validation in agreement at the boundaries.
            EXPECT_EQ(Validate(Gp::GVDL_AMPLITUDE, Mbr::VDL_GAIN), 0) << "the gain rule takes it";
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(PacketTexts(), std::vector<std::string>{c.error});
        const CErrorPacket* packet = PacketOf(Gp::GVDL_AMPLITUDE, Mbr::VDL_GAIN_IND);
        // ASSERT leaves the whole test here, the remaining cases included, because the next line
        // reads through the pointer.
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->flag, 1) << "not rechecked";
        // A failed search must leave the default position and gain in place, not the last step
        // tried.
        EXPECT_EQ(Member(Mbr::VDL_GAIN_IND), 0u) << "nothing changed";
        EXPECT_EQ(Member(Mbr::VDL_GAIN), 1000u);
        // Now the largest gain is forced in, to show that the rule refuses it too: 124 mV gives
        // 496, under 500, and 300 mV gives 1200, over 1000.
        Member(Mbr::VDL_GAIN_IND) = 2;
        Member(Mbr::VDL_GAIN) = 4000;
        // Only the lowest bit of the result is tested, as the sign of an error; other bits may
        // differ.
        EXPECT_EQ(Validate(Gp::GVDL_AMPLITUDE, Mbr::VDL_GAIN) & 1, 1) << "no step is taken by the rule either";
    }
}

TEST_F(VideoAnalogRules, AGainThatFitsAgainRemovesTheGainError)
{
    auto& amplitude = As<CvdlVideoAnalog>(Gp::GVDL_AMPLITUDE);
    // Even gain 4 lifts 50 mV only to 200 mV, so no step fits and one packet is added.
    Member(Mbr::VDL_AMPL) = 50;
    EXPECT_EQ(amplitude.SelectAnalogGain(nullptr), 1) << "safe without a hint";
    EXPECT_EQ(engine().data.errorList.Packets().size(), 1u);
    // 300 mV fits gain 2, so the second call has to take away the packet that the first one added.
    Member(Mbr::VDL_AMPL) = 300;
    EXPECT_EQ(amplitude.SelectAnalogGain(nullptr), 0);
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
    // The count covers both calls: together they may notify the document only once.
    EXPECT_EQ(document.stateChanges, 1);
}

TEST_F(VideoAnalogRules, WithoutStepsOrForDigitalVideoNothingIsReported)
{
    // No step fits 50 mV, so a result of 0 below means that the search was skipped, not that it
    // succeeded.
    Member(Mbr::VDL_AMPL) = 50;
    SetOption(Bopt::ANA_VID_GAIN_AVAIL, 0);
    EXPECT_EQ(As<CvdlVideoAnalog>(Gp::GVDL_AMPLITUDE).SelectAnalogGain(nullptr), 0);
    // Unlike the single value 0 above, this is a list with two entries, so there are steps to try.
    // Gains of zero must end in the unsupported-gain error and not in a division by zero.
    SetArray(Bopt::ANA_VID_GAIN_AVAIL, {0, 0});
    EXPECT_EQ(As<CvdlVideoAnalog>(Gp::GVDL_AMPLITUDE).SelectAnalogGain(nullptr), 1) << "zero gains divide nothing";
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{
                                 "The analog video gain, not supported by digitizer.(ref Video signal menu)"});
    // The packet of the zero gains has to go, or the last check for an empty list would fail
    // because of it.
    ClearPackets();
    // Usable steps are put back so that the digital signal type alone explains the 0 that follows.
    SetArray(Bopt::ANA_VID_GAIN_AVAIL, {1000, 2000, 4000});
    Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG);
    EXPECT_EQ(As<CvdlVideoAnalog>(Gp::GVDL_AMPLITUDE).SelectAnalogGain(nullptr), 0);
    EXPECT_TRUE(engine().data.errorList.Packets().empty());
}

TEST_F(VideoAnalogRules, AnAcceptedAmplitudePicksItsGain)
{
    // The edit must store 300 and then choose the gain from it: 300 mV times 2 is 600 mV, so the
    // gain becomes 2000 without a separate call.
    std::string text = "300";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param(Gp::GVDL_AMPLITUDE).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::VDL_AMPL), 300u);
    EXPECT_EQ(Member(Mbr::VDL_GAIN), 2000u);
    // One above the limit of 10000 mV. The gain of the previous edit must survive, which shows
    // that the choice is made only after the amplitude is accepted.
    text = "10001";
    EXPECT_FALSE(Param(Gp::GVDL_AMPLITUDE).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::VDL_GAIN), 2000u) << "a refused amplitude picks nothing";
}

TEST_F(VideoAnalogRules, LevelsAreEnabledForWhatTheSignalHas)
{
    // The expected state of the level parameters after an update under one kind of signal.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<bool> enabled;       // parameters 10 to 17
        std::vector<uint32_t> shown;     // VALUE of 11 and 13 to 16
    };
    // A disabled level falls back to its default and an enabled one keeps what was set. Monochrome
    // keeps the 900 mV but returns the four colour adjustments to 50; composite colour without hue
    // adjustment returns only the hue. With default voltages on, the last parameter stays enabled,
    // so the choice can still be turned off.
    const Case cases[] = {
        {"digital video", [&] { Choose(Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG); },
         {false, false, false, false, false, false, false, false}, {700, 50, 50, 50, 50}},
        {"analog monochrome", nullptr, {true, true, true, false, false, false, false, true}, {900, 50, 50, 50, 50}},
        {"composite colour, no hue adjustment",
         [&] {
             Choose(Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR);
             SetOption(Bopt::COLOR_HUE_ADJ_AV, 0);
         },
         {true, true, true, true, true, true, false, true}, {900, 60, 60, 60, 50}},
        {"default voltages", [&] { Member(Mbr::VDL_USE_DEFVAL) = 1; },
         {false, false, false, false, false, false, false, true}, {700, 50, 50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The base state has default voltages off and levels of 900 and 60, which differ from the
        // defaults 700 and 50, so a level that was reset can be told from one that was kept.
        Member(Mbr::VDL_USE_DEFVAL) = 0;
        Member(Mbr::VDL_AMPL) = 900;
        for (int member : {Mbr::VDL_BRGHT, Mbr::VDL_CONTR, Mbr::VDL_SATUR, Mbr::VDL_HUE}) Member(member) = 60;
        // The set-up comes after the base state so that it can override it, as the default
        // voltages case does with the flag.
        if (c.setUp) c.setUp();
        std::vector<bool> enabled;
        // The parameters are updated in the order of their numbers, which must be consecutive for
        // the eight results to line up with the expected ones.
        for (int param = Gp::GVDL_SWING; param <= Gp::GVDL_USE_DEFAULT; ++param) {
            Param(param).Update(0, false);
            enabled.push_back(Param(param).enabled);
        }
        EXPECT_EQ(enabled, c.enabled);
        std::vector<uint32_t> shown;
        for (int param :
             {Gp::GVDL_AMPLITUDE, Gp::GVDL_BRIGHTNESS, Gp::GVDL_CONTRAST, Gp::GVDL_SATURATION, Gp::GVDL_HUE})
            shown.push_back(Param(param).value);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Member(Mbr::VDL_AMPL), c.shown[0]) << "the members follow VALUE";
    }
}

TEST_F(VideoAnalogRules, ThePedestalTakesYesNoOrItsAmplitude)
{
    // Default voltages disable the pedestal, so they are turned off before it is edited and shown.
    Member(Mbr::VDL_USE_DEFVAL) = 0;
    CNewGenParam& pedestal = Param(Gp::GVDL_PEDESTAL);
    std::string text = "yes";
    EXPECT_TRUE(pedestal.ValidEditor(text, false, nullptr));
    EXPECT_EQ(Member(Mbr::VDL_PEDEST), 1u);
    EXPECT_EQ(Member(Mbr::VDL_PED_AMP), 50u) << "the amplitude is not touched";

    text = "5001";
    EXPECT_FALSE(pedestal.ValidEditor(text, false, nullptr));
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Pedestal amplitude - invalid value."});
    ClearPackets();

    // The number in front is stored and the edit is accepted, while the text after it still raises
    // a message box.
    text = "70 mV";
    EXPECT_TRUE(pedestal.ValidEditor(text, false, nullptr));
    EXPECT_EQ(Member(Mbr::VDL_PED_AMP), 70u) << "the number read is kept";
    // Boxes add up over the test: the first comes from the refused 5001, the second from the text
    // after 70.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Pedestal amplitude - invalid value.\n",
                                                    "Internal error: Invalid parameter value."}));

    // Update works out enabled and pedestalOn, which the checks and Show below depend on, so it
    // runs before Show here and again after the edit to "no".
    pedestal.Update(0, false);
    EXPECT_TRUE(pedestal.enabled);
    EXPECT_TRUE(As<CvdlVideoAnalog>(Gp::GVDL_PEDESTAL).pedestalOn);
    FakeButtonGroup group;
    pedestal.Show(&group);
    // The first button carries the yes or no state and the second the amplitude.
    EXPECT_EQ(group.buttons[0].calls, std::vector<std::string>{"check 1"});
    EXPECT_EQ(group.buttons[1].calls, std::vector<std::string>{"text 70"});

    text = "no";
    EXPECT_TRUE(pedestal.ValidEditor(text, false, nullptr));
    pedestal.Update(0, false);
    pedestal.Show(&group);
    // The same group is shown twice and its buttons keep their calls, so the first "text 70" is
    // still listed and only "disable" is new.
    EXPECT_EQ(group.buttons[1].calls, (std::vector<std::string>{"text 70", "disable"}));
}

TEST_F(VideoAnalogRules, DefaultVoltagesResetEveryLevelAndPickTheGain)
{
    Member(Mbr::VDL_USE_DEFVAL) = 0;
    // Each level compared at the end, except the pedestal flag, starts away from its default, so a
    // level that the edit forgets to reset shows up.
    Choose(Gp::GVDL_SWING, Mbr::VDL_BTH_SWG);
    Member(Mbr::VDL_AMPL) = 300;
    Member(Mbr::VDL_GAIN_IND) = 1;
    Member(Mbr::VDL_GAIN) = 2000;
    Member(Mbr::VDL_PED_AMP) = 80;
    for (int member : {Mbr::VDL_BRGHT, Mbr::VDL_CONTR, Mbr::VDL_SATUR, Mbr::VDL_HUE}) Member(member) = 90;
    std::string text = "yes";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param(Gp::GVDL_USE_DEFAULT).ValidEditor(text, false, &hint));
    const std::vector<uint32_t> levels = {
        Member(Mbr::VDL_POS_SWG), Member(Mbr::VDL_NEG_SWG), Member(Mbr::VDL_BTH_SWG), Member(Mbr::VDL_AMPL),
        Member(Mbr::VDL_PED_AMP), Member(Mbr::VDL_BRGHT), Member(Mbr::VDL_CONTR), Member(Mbr::VDL_SATUR),
        Member(Mbr::VDL_HUE),     Member(Mbr::VDL_GAIN_IND), Member(Mbr::VDL_GAIN)};
    // The values follow the order of the list above: three swing flags, amplitude, pedestal
    // amplitude, four adjustments, gain position and gain. The gain must be chosen after the
    // amplitude is reset: 700 mV fits only gain 1, whereas the old 300 mV would have kept 2000.
    EXPECT_EQ(levels, (std::vector<uint32_t>{1, 0, 0, 700, 50, 50, 50, 50, 50, 0, 1000}));
    // No Update is called here, so the edit itself must have refreshed the other parameters.
    EXPECT_FALSE(Param(Gp::GVDL_AMPLITUDE).enabled) << "the levels' parameters followed";
}

}  // namespace
