// The pixel clock rules: the rule table, the editor's specials (clock
// source, frequency, input and output frequency), the choices each
// parameter offers, the corrections, and the alternate grab decision.

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CpckPixelClock.h"
#include "engine/IdentifierResolver.h"
#include "tests/engine/RuleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kMHz = 1000000;

class PixelClockTest : public RuleFixture {
protected:
    // A board with clock limits of 1..40 MHz (high speed 25..80 MHz), a PLL
    // of 30..80 MHz, grabbing a 20 MHz analog monochrome signal; the camera
    // makes the syncs and nothing exchanges the clock.
    void PixelClockBoard()
    {
        SetArray(Bopt::PCLK_FREQ_LIMIT, {1 * kMHz, 40 * kMHz, 25 * kMHz, 80 * kMHz});
        SetArray(Bopt::PLL_FREQ_LIMIT, {30 * kMHz, 80 * kMHz});
        SetOption(Bopt::PCK_INTMAX_DIV_FACT, 16);
        Member(Mbr::PCK_FREQ) = 20 * kMHz;
    }
    // The clock output with a monochrome signal, allowed for analog and digital video.
    void OutputAvailable() { SetArray(Bopt::PCLK_OUT_AV_O_MONO, {1, 1}); }
};
using PixelClockRules = PixelClockTest;
using PixelClockEditor = PixelClockTest;
using PixelClockCorrections = PixelClockTest;
using PixelClockUpdate = PixelClockTest;
using AlternateGrab = PixelClockTest;

TEST_F(PixelClockRules, EachRowGivesItsError)
{
    const int ext = Gp::GPCK_EXT_SIGNAL, freq = Gp::GPCK_FREQUENCY, in = Gp::GPCK_IN_FREQ;
    const int out = Gp::GPCK_OUT_FREQ, fmt = Gp::GPCK_IN_FORMAT, ofmt = Gp::GPCK_OUT_FORMAT;
    const int delay = Gp::GPCK_IN_DELAY;
    const std::string source = "General parameter error (pixel clock source information).";
    const std::string input = "General parameter error (input pixel clock signal information).";
    const std::string output = "General parameter error (output pclk signal information).";
    const std::vector<RuleCase> cases = {
        // Who makes the clock.
        {"camera alone", [&] { SetMembers({{Mbr::PCK_CAM_GEN, 1}, {Mbr::PCK_CAM_XCHG, 1}}); }, ext, Mbr::PCK_CAM_GEN, 0,
         ""},
        {"camera and digitizer", [&] { SetMembers({{Mbr::PCK_CAM_GEN, 1}, {Mbr::PCK_CAM_REC, 1}}); }, ext,
         Mbr::PCK_CAM_GEN, 3100, source},
        {"digitizer and camera", [&] { SetMembers({{Mbr::PCK_CAM_GEN, 1}, {Mbr::PCK_CAM_REC, 1}}); }, ext,
         Mbr::PCK_CAM_REC, 3100, source},
        {"returned 2", [&] { Member(Mbr::PCK_CAM_R_G) = 2; }, ext, Mbr::PCK_CAM_R_G, 3100, source},
        {"returned and received", [&] { SetMembers({{Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_REC, 1}}); }, ext,
         Mbr::PCK_CAM_R_G, 3100, source},
        {"other circuit 2", [&] { Member(Mbr::PCK_OTH_REC) = 2; }, ext, Mbr::PCK_OTH_REC, 3100, source},
        {"output used for nothing", [&] { Member(Mbr::PCK_USE_OUT) = 1; }, ext, Mbr::PCK_USE_OUT, 3100, source},
        {"output unused while sent out", [&] { Member(Mbr::PCK_OTH_REC) = 1; }, ext, Mbr::PCK_USE_OUT, 3100, source},
        {"output with a signal without output", [&] { SetMembers({{Mbr::PCK_OTH_REC, 1}, {Mbr::PCK_USE_OUT, 1}}); },
         ext, Mbr::PCK_USE_OUT, 3126, "Output pclock with the current video signal, not supported by digitizer."},
        {"output with a signal that has one",
         [&] { SetMembers({{Mbr::PCK_OTH_REC, 1}, {Mbr::PCK_USE_OUT, 1}}); OutputAvailable(); }, ext, Mbr::PCK_USE_OUT,
         0, ""},
        {"exchange without camera", [&] { Member(Mbr::PCK_CAM_XCHG) = 1; }, ext, Mbr::PCK_CAM_XCHG, 3100, source},
        {"no exchange with camera", [&] { Member(Mbr::PCK_CAM_REC) = 1; }, ext, Mbr::PCK_CAM_XCHG, 3100, source},
        // The input clock signal.
        {"input TTL and RS-422", [&] { SetMembers({{Mbr::PCK_ITTL, 1}, {Mbr::PCK_I422, 1}}); }, fmt, Mbr::PCK_ITTL,
         3101, input},
        {"camera clock without format", [&] { SetMembers({{Mbr::PCK_CAM_GEN, 1}, {Mbr::PCK_CAM_XCHG, 1}}); }, fmt,
         Mbr::PCK_I422, 3101, input},
        {"no camera clock, no format", nullptr, fmt, Mbr::PCK_I422, 0, ""},
        {"input TTL", [&] { Member(Mbr::PCK_ITTL) = 1; }, fmt, Mbr::PCK_ITTL, 3102,
         "An input pclock signal in TTL format, not supported by digitizer."},
        {"input RS-422", [&] { Member(Mbr::PCK_I422) = 1; }, fmt, Mbr::PCK_I422, 3103,
         "An input pclock signal in RS-422 format, not supported by digitizer."},
        {"input RS-422 available", [&] { Member(Mbr::PCK_I422) = 1; SetOption(Bopt::PCLK_IN_RS422_AV, 1); }, fmt,
         Mbr::PCK_I422, 0, ""},
        {"input both polarities", [&] { SetMembers({{Mbr::PCK_IPOS, 1}, {Mbr::PCK_INEG, 1}}); }, Gp::GPCK_IN_POL,
         Mbr::PCK_INEG, 3101, input},
        {"input positive", [&] { Member(Mbr::PCK_IPOS) = 1; SetOption(Bopt::PCLK_IN_POS_POL_AV, 0); }, Gp::GPCK_IN_POL,
         Mbr::PCK_IPOS, 3104, "An input pclock signal positive polarity, not supported by digitizer."},
        {"input negative", [&] { Member(Mbr::PCK_INEG) = 1; SetOption(Bopt::PCLK_IN_NEG_POL_AV, 0); }, Gp::GPCK_IN_POL,
         Mbr::PCK_INEG, 3105, "An input pclock signal negative polarity, not supported by digitizer."},
        // The frequency.
        {"frequency within the limits", nullptr, freq, Mbr::PCK_FREQ, 0, ""},
        {"frequency too low", [&] { Member(Mbr::PCK_FREQ) = 999999; }, freq, Mbr::PCK_FREQ, 3106,
         "PCLK frequency is lower than the minimum supported of 1000000 Hz."},
        {"frequency too high", [&] { Member(Mbr::PCK_FREQ) = 40 * kMHz + 1; }, freq, Mbr::PCK_FREQ, 3107,
         "PCLK frequency is higher than the maximum supported of 40000000 Hz."},
        {"alternate grab without high speed", [&] { SetMembers({{Mbr::PCK_FREQ, 50 * kMHz}, {Mbr::VDC_ALT_GRAB, 1}}); },
         freq, Mbr::PCK_FREQ, 3107, "PCLK frequency is higher than the maximum supported of 40000000 Hz."},
        {"high speed too low", [&] { Member(Mbr::VDC_ALT_GRAB) = 1; SetOption(Bopt::HIGH_SPEED_GRAB, 1); }, freq,
         Mbr::PCK_FREQ, 3108, "PCLK frequency is lower than the minimum high speed supported of 25000000 Hz."},
        {"high speed too high",
         [&] { SetMembers({{Mbr::PCK_FREQ, 81 * kMHz}, {Mbr::VDC_ALT_GRAB, 1}}); SetOption(Bopt::HIGH_SPEED_GRAB, 1); },
         freq, Mbr::PCK_FREQ, 3109, "PCLK frequency is higher than the maximum high speed supported of 80000000 Hz."},
        {"high speed within",
         [&] { SetMembers({{Mbr::PCK_FREQ, 50 * kMHz}, {Mbr::VDC_ALT_GRAB, 1}}); SetOption(Bopt::HIGH_SPEED_GRAB, 1); },
         freq, Mbr::PCK_FREQ, 0, ""},
        {"analog monochrome above its limit",
         [&] {
             Member(Mbr::PCK_FREQ) = 31 * kMHz;
             SetArray(Bopt::PCK_FRQ_LM_SP_MONO, {2 * kMHz, 30 * kMHz, 5 * kMHz, 35 * kMHz});
         },
         freq, Mbr::PCK_FREQ, 3125,
         "PCLK freq (based on video signal) higher than the maximum supported of 30000000 Hz."},
        {"digital monochrome below its limit",
         [&] {
             SetMembers({{Mbr::PCK_FREQ, 3 * kMHz}, {Mbr::VDC_DIG, 1}, {Mbr::VDC_ANA, 0}});
             SetArray(Bopt::PCK_FRQ_LM_SP_MONO, {2 * kMHz, 30 * kMHz, 5 * kMHz, 35 * kMHz});
         },
         freq, Mbr::PCK_FREQ, 3124,
         "PCLK freq (based on video signal) lower than the minimum supported of 5000000 Hz."},
        {"a standard's limit that is off",
         [&] {
             Member(Mbr::PCK_FREQ) = 31 * kMHz;
             SetArray(Bopt::PCK_FRQ_LM_SP_MONO, {2 * kMHz, 30 * kMHz, 5 * kMHz, 35 * kMHz});
             SetOptionValue(Bopt::PCK_FRQ_LM_SP_MONO, 0);
         },
         freq, Mbr::PCK_FREQ, 0, ""},
        {"a standard's maximum of 0",
         [&] { Member(Mbr::PCK_FREQ) = 31 * kMHz; SetArray(Bopt::PCK_FRQ_LM_SP_MONO, {2 * kMHz, 0, 0, 0}); }, freq,
         Mbr::PCK_FREQ, 0, ""},
        {"RGB packed by its own array",
         [&] {
             SetMembers({{Mbr::PCK_FREQ, 12 * kMHz}, {Mbr::VDC_MONO, 0}, {Mbr::VDC_RGB_PACK, 1}});
             SetArray(Bopt::PCK_FRQ_LM_SP_RGB, {0, 30 * kMHz, 0, 30 * kMHz});
             SetArray(Bopt::PCK_FRQLIM_ON_RGB_PACK, {0, 10 * kMHz, 0, 10 * kMHz});
         },
         freq, Mbr::PCK_FREQ, 3125,
         "PCLK freq (based on video signal) higher than the maximum supported of 10000000 Hz."},
        // The input division.
        {"input division 2", [&] { Member(Mbr::PCK_INTDVED) = 2; }, freq, Mbr::PCK_INTDVED, 3110,
         "General parameter error (pclk intern division factor)."},
        {"input divided, returned clock",
         [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}}); }, freq,
         Mbr::PCK_INTDVED, 3133, "Input pclk division factor (for pclk rec. & gen.) not supported by digitizer."},
        {"input divided", [&] { Member(Mbr::PCK_INTDVED) = 1; SetOption(Bopt::PCK_INT_DIVD_AV, 0); }, freq,
         Mbr::PCK_INTDVED, 3134, "Input pclk division factor is not supported by digitizer."},
        {"input factor, returned clock",
         [&] {
             SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 2}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}});
             SetOptions({{Bopt::PCK_CAM_RG_INDIV_AV, 1}, {Bopt::PCK_CAM_RG_IMAX_DIVF, 2}});
         },
         in, Mbr::PCK_INTDIVF, 3131, "Input pclk division factor (for pclk rec. & gen.) higher than maximum of 2."},
        {"input factor",
         [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 3}}); SetOption(Bopt::PCK_INTMAX_DIV_FACT, 4); },
         in, Mbr::PCK_INTDIVF, 3111, "Intern pclk division factor is higher than the maximum supported of 4."},
        {"PLL too high", [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 3}}); }, in, Mbr::PCK_INTDIVF,
         3112, "PLL frequency higher than supported range of 30000000 - 80000000  Hz (PCK_INTDIVF)."},
        {"PLL too low", [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 0}}); }, in, Mbr::PCK_INTDIVF, 3113,
         "PLL frequency lower than supported range of 30000000 - 80000000  Hz (PCK_INTDIVF)."},
        {"PLL within", [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 1}}); }, in, Mbr::PCK_INTDIVF, 0,
         ""},
        {"no PLL with syncs from the digitizer",
         [&] { SetMembers({{Mbr::PCK_INTDVED, 1}, {Mbr::PCK_INTDIVF, 3}, {Mbr::SYC_CAM_GEN, 0}}); }, in,
         Mbr::PCK_INTDIVF, 0, ""},
        {"factor not checked undivided", [&] { Member(Mbr::PCK_INTDIVF) = 30; }, in, Mbr::PCK_INTDIVF, 0, ""},
        // The output division or multiplication.
        {"output division 2", [&] { Member(Mbr::PCK_ODVED) = 2; }, out, Mbr::PCK_ODVED, 3114, output},
        {"output divided, returned clock",
         [&] { SetMembers({{Mbr::PCK_ODVED, 1}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}}); }, out, Mbr::PCK_ODVED,
         3135, "Output pclk division factor (pclk rec. & gen.) not supported by digitizer."},
        {"output divided", [&] { Member(Mbr::PCK_ODVED) = 1; }, out, Mbr::PCK_ODVED, 3115,
         "Output pclock signal divided, not supported by digitizer."},
        {"output factor, returned clock",
         [&] {
             SetMembers({{Mbr::PCK_ODVED, 1}, {Mbr::PCK_ODIVF, 3}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}});
             SetOptions({{Bopt::PCK_CAM_RG_OUTDIV_AV, 1}, {Bopt::PCK_CAM_RG_OMAX_DIVF, 4}});
         },
         out, Mbr::PCK_ODIVF, 3132, "Output pclk division factor (for pclk rec. & gen.) higher than maximum of 4."},
        {"output factor",
         [&] {
             SetMembers({{Mbr::PCK_ODVED, 1}, {Mbr::PCK_ODIVF, 3}});
             SetOptions({{Bopt::PCK_OUTPUT_DIVD_AV, 1}, {Bopt::PCK_OMAX_DIV_FACT, 4}});
         },
         out, Mbr::PCK_ODIVF, 3116, "Output pclk division factor is higher than the maximum supported of 4."},
        {"output multiplied without fast output", [&] { Member(Mbr::PCK_ODIVF) = 1; }, out, Mbr::PCK_ODIVF, 3128,
         "Output clock frequency higher than pclk, not supported by digitizer."},
        {"output multiplied without returned clock",
         [&] { Member(Mbr::PCK_ODIVF) = 1; SetOption(Bopt::PCLK_OUT_HFREQ_AV, 1); }, out, Mbr::PCK_ODIVF, 3130,
         "Output clock frequency higher than pixel clock, not supported in the clock exchange mode"},
        {"output multiplied too much",
         [&] {
             SetMembers({{Mbr::PCK_ODIVF, 5}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}});
             SetOption(Bopt::PCLK_OUT_HFREQ_AV, 1);
         },
         out, Mbr::PCK_ODIVF, 3129, "Output clock factor is higher than the maximum supported of 16."},
        {"output multiplied by the maximum",
         [&] {
             SetMembers({{Mbr::PCK_ODIVF, 4}, {Mbr::PCK_CAM_R_G, 1}, {Mbr::PCK_CAM_GEN, 1}});
             SetOption(Bopt::PCLK_OUT_HFREQ_AV, 1);
         },
         out, Mbr::PCK_ODIVF, 0, ""},
        {"output divided frequency",
         [&] {
             SetMembers({{Mbr::PCK_USE_OUT, 1}, {Mbr::PCK_ODVED, 1}, {Mbr::PCK_ODIVF, 3},
                         {Mbr::PCK_OFREQDV, 2 * kMHz}});
             SetOptions({{Bopt::PCK_OUTPUT_DIVD_AV, 1}, {Bopt::PCK_OMAX_DIV_FACT, 8}});
         },
         out, Mbr::PCK_OFREQDV, 3117, "General parameter bad value (output pclk divided frequency)."},
        {"output divided frequency right",
         [&] {
             SetMembers({{Mbr::PCK_USE_OUT, 1}, {Mbr::PCK_ODVED, 1}, {Mbr::PCK_ODIVF, 3}, {Mbr::PCK_OFREQDV, 2500000}});
             SetOptions({{Bopt::PCK_OUTPUT_DIVD_AV, 1}, {Bopt::PCK_OMAX_DIV_FACT, 8}});
         },
         out, Mbr::PCK_OFREQDV, 0, ""},
        {"output frequency", [&] { SetMembers({{Mbr::PCK_USE_OUT, 1}, {Mbr::PCK_OFREQDV, 19 * kMHz}}); }, out,
         Mbr::PCK_OFREQDV, 3118, "General parameter bad value (output pclk frequency)."},
        {"output frequency too high",
         [&] {
             SetMembers({{Mbr::PCK_USE_OUT, 1}, {Mbr::PCK_OFREQDV, 20 * kMHz}});
             SetOption(Bopt::PCLK_OUT_HF_MAXVAL, 10 * kMHz);
         },
         out, Mbr::PCK_OFREQDV, 3127, "Output clock signal freq. higher than the maximum supported of 10000000 Hz."},
        {"output frequency without a highest",
         [&] { SetMembers({{Mbr::PCK_USE_OUT, 1}, {Mbr::PCK_OFREQDV, 20 * kMHz}}); }, out, Mbr::PCK_OFREQDV, 0, ""},
        {"output frequency of an unused output", [&] { Member(Mbr::PCK_OFREQDV) = 3; }, out, Mbr::PCK_OFREQDV, 0, ""},
        // The output clock signal.
        {"output TTL and RS-422", [&] { SetMembers({{Mbr::PCK_OTTL, 1}, {Mbr::PCK_O422, 1}}); }, ofmt, Mbr::PCK_O422,
         3114, output},
        {"output used without format", [&] { Member(Mbr::PCK_USE_OUT) = 1; }, ofmt, Mbr::PCK_OTTL, 3114, output},
        {"output TTL", [&] { Member(Mbr::PCK_OTTL) = 1; }, ofmt, Mbr::PCK_OTTL, 3119,
         "An output pclock signal in TTL format, not supported by digitizer."},
        {"output RS-422", [&] { Member(Mbr::PCK_O422) = 1; }, ofmt, Mbr::PCK_O422, 3120,
         "An output pclock signal in RS422 format, not supported by digitizer."},
        {"output both polarities", [&] { SetMembers({{Mbr::PCK_OPOS, 1}, {Mbr::PCK_ONEG, 1}}); }, Gp::GPCK_OUT_POL,
         Mbr::PCK_OPOS, 3114, output},
        {"output positive", [&] { Member(Mbr::PCK_OPOS) = 1; SetOption(Bopt::PCLK_OUT_POS_POL_AV, 0); },
         Gp::GPCK_OUT_POL, Mbr::PCK_OPOS, 3121,
         "An output pclock signal positive polarity, not supported by digitizer."},
        {"output negative", [&] { Member(Mbr::PCK_ONEG) = 1; SetOption(Bopt::PCLK_OUT_NEG_POL_AV, 0); },
         Gp::GPCK_OUT_POL, Mbr::PCK_ONEG, 3122,
         "An output pclock signal negative polarity, not supported by digitizer."},
        // The input delay.
        {"delay without delay line", [&] { Member(Mbr::PCK_IDELAY) = 5; }, delay, Mbr::PCK_IDELAY, 3136,
         "Pixel clock input delay, not supported by digitizer."},
        {"delay too short",
         [&] {
             Member(Mbr::PCK_IDELAY) = 5;
             SetOptions({{Bopt::PCK_IN_DELAY_AV, 1}, {Bopt::PCK_IN_DELAY_MINVAL, 10}, {Bopt::PCK_IN_DELAY_MAXVAL, 20}});
         },
         delay, Mbr::PCK_IDELAY, 3137, "Pixel clock input delay value is lower that the minimum supported of 10."},
        {"delay too long",
         [&] {
             Member(Mbr::PCK_IDELAY) = 25;
             SetOptions({{Bopt::PCK_IN_DELAY_AV, 1}, {Bopt::PCK_IN_DELAY_MINVAL, 10}, {Bopt::PCK_IN_DELAY_MAXVAL, 20}});
         },
         delay, Mbr::PCK_IDELAY, 3138, "Pixel clock input delay value is higher that the maximum supported of 20."},
        {"no delay", nullptr, delay, Mbr::PCK_IDELAY, 0, ""},
    };
    RunRuleTable(cases, [this] { PixelClockBoard(); });
}

// Choosing a clock returned by the camera: the camera's member is set too,
// the clock output is in use and the clock is exchanged; the parameter
// shows the returned clock.
TEST_F(PixelClockEditor, AReturnedClockIsMadeByTheDigitizerAndTheCamera)
{
    PixelClockBoard();
    CNewGenParam& source = Param(Gp::GPCK_EXT_SIGNAL);
    std::string text = "generated by digitizer and returned by camera";
    CAutoCorrectHint hint;
    EXPECT_TRUE(source.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_CAM_GEN), 1u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_REC), 0u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_R_G), 1u);
    EXPECT_EQ(Member(Mbr::PCK_USE_OUT), 1u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_XCHG), 1u);
    source.Update(0, false);
    EXPECT_EQ(source.value, 4u);
    EXPECT_EQ(source.valueText, text);
    EXPECT_EQ(Member(Mbr::PCK_CAM_R_G), 1u) << "the update keeps the returned clock";
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});

    text = "generated by digitizer";
    EXPECT_TRUE(source.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_CAM_GEN), 0u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_R_G), 0u);
    EXPECT_EQ(Member(Mbr::PCK_USE_OUT), 1u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_XCHG), 1u);

    text = "no clock exchange";
    EXPECT_TRUE(source.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_USE_OUT), 0u);
    EXPECT_EQ(Member(Mbr::PCK_CAM_XCHG), 0u);
}

// 50 MHz on a board whose maximum is 40 MHz: a high-speed board switches
// to alternate grabbing and checks the high-speed limits; another refuses
// the clock, or corrects it to the maximum.
TEST_F(PixelClockEditor, AFastClockSwitchesToAlternateGrabOrIsRefused)
{
    struct Case {
        const char* name;
        uint32_t highSpeed;
        bool corrections;
        bool accepted;
        uint32_t frequency;
        uint32_t alternate;
        std::vector<std::string> packets;
    };
    const Case cases[] = {
        {"high speed", 1, false, true, 50 * kMHz, 1, {}},
        {"no high speed", 0, false, false, 50 * kMHz, 0,
         {"PCLK frequency is higher than the maximum supported of 40000000 Hz."}},
        {"no high speed, corrected", 0, true, true, 40 * kMHz, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PixelClockBoard();
        SetOption(Bopt::HIGH_SPEED_GRAB, c.highSpeed);
        if (c.corrections) AllowCorrections();
        Member(Mbr::VDT_STD_CCIR) = 1;
        std::string text = "50";
        CAutoCorrectHint hint;
        EXPECT_EQ(Param(Gp::GPCK_FREQUENCY).ValidEditor(text, false, &hint), c.accepted);
        EXPECT_EQ(Member(Mbr::PCK_FREQ), c.frequency);
        EXPECT_EQ(Member(Mbr::VDC_ALT_GRAB), c.alternate);
        EXPECT_EQ(PacketTexts(), c.packets);
        EXPECT_EQ(Member(Mbr::VDT_STD_CCIR), c.accepted ? 0u : 1u) << "the timings are no longer standard";
        if (!c.corrections) continue;
        EXPECT_EQ(report.RowTexts(), std::vector<std::string>{"Pixel Clock / Pixel Clock: 50000000 -> 40000000; "
                                                              "PCLK frequency is higher than the maximum supported of "
                                                              "40000000 Hz."});
    }
}

// The corrections of the four limits set the clock to the limit it broke.
TEST_F(PixelClockCorrections, AFrequencyOutOfLimitsIsSetToTheLimit)
{
    struct Case {
        const char* name;
        uint32_t frequency;
        uint32_t alternate;
        uint32_t corrected;
    };
    const Case cases[] = {
        {"below the minimum", 500000, 0, 1 * kMHz},
        {"above the maximum", 45 * kMHz, 0, 40 * kMHz},
        {"below the high-speed minimum", 20 * kMHz, 1, 25 * kMHz},
        {"above the high-speed maximum", 90 * kMHz, 1, 80 * kMHz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PixelClockBoard();
        AllowCorrections();
        SetOption(Bopt::HIGH_SPEED_GRAB, 1);
        SetMembers({{Mbr::PCK_FREQ, c.frequency}, {Mbr::VDC_ALT_GRAB, c.alternate}});
        EXPECT_EQ(Validate(Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ), 0);
        EXPECT_EQ(Member(Mbr::PCK_FREQ), c.corrected);
        EXPECT_EQ(PacketTexts(), std::vector<std::string>{});
        EXPECT_EQ(report.rows.size(), 1u);
    }
}

// The PLL makes a 10 MHz clock from 40 MHz (factor 4) when the camera
// makes the syncs.
TEST_F(PixelClockEditor, ANewClockChoosesThePllFactor)
{
    PixelClockBoard();
    SetOption(Bopt::PCK_INTMAX_DIV_FACT, 8);
    std::string text = "10";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param(Gp::GPCK_FREQUENCY).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_FREQ), 10 * kMHz);
    EXPECT_EQ(Member(Mbr::PCK_INTDVED), 1u);
    EXPECT_EQ(Member(Mbr::PCK_INTDIVF), 2u);
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 10 * kMHz);
    Param(Gp::GPCK_FREQUENCY).Update(0, false);
    EXPECT_EQ(Param(Gp::GPCK_FREQUENCY).valueText, "10.0000");
    Param(Gp::GPCK_FREQUENCY).Update(1, false);
    EXPECT_EQ(Param(Gp::GPCK_FREQUENCY).valueText, "10.0000 MHz");
}

// "pixel clock / 8" divides the output clock by 8, and the parameter shows
// and reports that choice, not the multiplier of the same exponent.
TEST_F(PixelClockEditor, ADividedOutputClockIsStoredAndShownAsTheDivision)
{
    PixelClockBoard();
    SetOption(Bopt::PCK_OUTPUT_DIVD_AV, 1);
    SetOption(Bopt::PCK_OMAX_DIV_FACT, 8);
    SetMembers({{Mbr::PCK_OTH_REC, 1}, {Mbr::PCK_USE_OUT, 1}});
    OutputAvailable();
    CNewGenParam& output = Param(Gp::GPCK_OUT_FREQ);
    std::string text = "pixel clock / 8";
    CAutoCorrectHint hint;
    EXPECT_TRUE(output.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_ODVED), 1u);
    EXPECT_EQ(Member(Mbr::PCK_ODIVF), 3u);
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 20 * kMHz / 8);
    output.Update(0, false);
    EXPECT_EQ(output.valueText, text);
    EXPECT_EQ(output.GetValueText(), text);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{});

    text = "pixel clock / 16";
    EXPECT_FALSE(output.ValidEditor(text, false, &hint));
    EXPECT_EQ(PacketTexts(),
              std::vector<std::string>{"Output pclk division factor is higher than the maximum supported of 8."});

    text = "1 * pixel clock";
    ClearPackets();
    EXPECT_TRUE(output.ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_ODVED), 0u);
    EXPECT_EQ(Member(Mbr::PCK_ODIVF), 0u);
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 20 * kMHz);
    output.Update(0, false);
    EXPECT_EQ(output.valueText, text);
}

TEST_F(PixelClockEditor, AnInputFactorSetsItsDivision)
{
    PixelClockBoard();
    Member(Mbr::PCK_FREQ) = 10 * kMHz;
    std::string text = "4 * pixel clock";
    CAutoCorrectHint hint;
    EXPECT_TRUE(Param(Gp::GPCK_IN_FREQ).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_INTDIVF), 2u);
    EXPECT_EQ(Member(Mbr::PCK_INTDVED), 1u);
    text = "16 * pixel clock";
    EXPECT_FALSE(Param(Gp::GPCK_IN_FREQ).ValidEditor(text, false, &hint)) << "160 MHz is above the PLL";
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{
                                 "PLL frequency higher than supported range of 30000000 - 80000000  Hz (PCK_INTDIVF)."});
    text = "1 * pixel clock";
    EXPECT_TRUE(Param(Gp::GPCK_IN_FREQ).ValidEditor(text, false, &hint));
    EXPECT_EQ(Member(Mbr::PCK_INTDVED), 0u);
}

TEST_F(PixelClockUpdate, TheInputFactorsStopAtTheLargest)
{
    const std::vector<std::string> all = {"1 * pixel clock",  "2 * pixel clock",  "4 * pixel clock",
                                          "8 * pixel clock",  "16 * pixel clock", "32 * pixel clock",
                                          "64 * pixel clock", "128 * pixel clock"};
    struct Case {
        const char* name;
        uint32_t largest;
        uint32_t returned;
        size_t offered;
        bool box;
    };
    const Case cases[] = {
        {"0", 0, 0, 1, false},     {"1", 1, 0, 1, false},          {"8", 8, 0, 4, false},
        {"128", 128, 0, 8, false}, {"3 is no factor", 3, 0, 8, true}, {"returned clock: its own", 2, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetOption(c.returned ? Bopt::PCK_CAM_RG_IMAX_DIVF : Bopt::PCK_INTMAX_DIV_FACT, c.largest);
        SetMembers({{Mbr::PCK_CAM_R_G, c.returned}, {Mbr::PCK_CAM_GEN, 1}});
        EXPECT_EQ(Offered(Param(Gp::GPCK_IN_FREQ)), std::vector<std::string>(all.begin(), all.begin() + c.offered));
        EXPECT_EQ(BoxTexts(), c.box ? std::vector<std::string>{"Internal error: Bad numerical value for parameter."}
                                    : std::vector<std::string>{});
        EXPECT_TRUE(Param(Gp::GPCK_IN_FREQ).enabled);
    }
    Reset();
    Member(Mbr::PCK_INTDIVF) = 3;
    Param(Gp::GPCK_IN_FREQ).Update(0, false);
    EXPECT_FALSE(Param(Gp::GPCK_IN_FREQ).enabled) << "without a camera clock";
    EXPECT_EQ(Member(Mbr::PCK_INTDIVF), 3u) << "kept while disabled";
}

// Without a returned clock no multiplier is offered; with one, multipliers
// up to the largest the rules accept (16 included).
TEST_F(PixelClockUpdate, TheOutputFactorsFollowTheBoard)
{
    struct Case {
        const char* name;
        uint32_t returned;
        std::vector<std::pair<int, uint32_t>> options;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"nothing but the clock", 0, {}, {"1 * pixel clock"}},
        {"divisions up to 4", 0, {{Bopt::PCK_OUTPUT_DIVD_AV, 1}, {Bopt::PCK_OMAX_DIV_FACT, 4}},
         {"1 * pixel clock", "pixel clock / 2", "pixel clock / 4"}},
        {"divisions not available", 0, {{Bopt::PCK_OUTPUT_DIVD_AV, 0}, {Bopt::PCK_OMAX_DIV_FACT, 4}},
         {"1 * pixel clock"}},
        {"multipliers without a returned clock", 0, {{Bopt::PCLK_OUT_HFREQ_AV, 1}}, {"1 * pixel clock"}},
        {"multipliers up to 16", 1, {{Bopt::PCLK_OUT_HFREQ_AV, 1}},
         {"1 * pixel clock", "2 * pixel clock", "4 * pixel clock", "8 * pixel clock", "16 * pixel clock"}},
        {"returned clock, its own division", 1,
         {{Bopt::PCK_OUTPUT_DIVD_AV, 1}, {Bopt::PCK_OMAX_DIV_FACT, 4}, {Bopt::PCK_CAM_RG_OUTDIV_AV, 1},
          {Bopt::PCK_CAM_RG_OMAX_DIVF, 2}},
         {"1 * pixel clock", "pixel clock / 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetOptions(c.options);
        SetMembers({{Mbr::PCK_CAM_R_G, c.returned}, {Mbr::PCK_CAM_GEN, c.returned}});
        EXPECT_EQ(Offered(Param(Gp::GPCK_OUT_FREQ)), c.offered);
    }
}

// The clock output and the formats are enabled by the clock's way; a
// disabled output frequency is the pixel clock.
TEST_F(PixelClockUpdate, ParametersAreEnabledByTheClockExchange)
{
    PixelClockBoard();
    Member(Mbr::PCK_OFREQDV) = 5;
    const std::vector<int> inputs = {Gp::GPCK_IN_FREQ, Gp::GPCK_IN_FORMAT, Gp::GPCK_IN_POL, Gp::GPCK_IN_DELAY};
    const std::vector<int> outputs = {Gp::GPCK_OUT_FREQ, Gp::GPCK_OUT_FORMAT, Gp::GPCK_OUT_POL};
    for (int index = FIRST_PIXEL_CLOCK_PARAM; index <= LAST_PIXEL_CLOCK_PARAM; ++index) Param(index).Update(0, false);
    for (int index : inputs) EXPECT_FALSE(Param(index).enabled) << index;
    for (int index : outputs) EXPECT_FALSE(Param(index).enabled) << index;
    EXPECT_FALSE(Param(Gp::GPCK_EXT_OUT).enabled) << "no output format";
    EXPECT_TRUE(Param(Gp::GPCK_EXT_SIGNAL).enabled);
    EXPECT_EQ(Member(Mbr::PCK_OFREQDV), 20 * kMHz);

    SetMembers({{Mbr::PCK_CAM_GEN, 1}, {Mbr::PCK_USE_OUT, 1}});
    SetOption(Bopt::PCLK_OUT_RS422_AV, 1);
    for (int index = FIRST_PIXEL_CLOCK_PARAM; index <= LAST_PIXEL_CLOCK_PARAM; ++index) Param(index).Update(0, false);
    for (int index : inputs) EXPECT_TRUE(Param(index).enabled) << index;
    for (int index : outputs) EXPECT_TRUE(Param(index).enabled) << index;
    EXPECT_TRUE(Param(Gp::GPCK_EXT_OUT).enabled);
}

// A camera clock needs an input format, a digitizer clock an output format.
TEST_F(PixelClockUpdate, ClockSourcesNeedTheirFormats)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> options;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"no formats", {}, {"no clock exchange"}},
        {"input only", {{Bopt::PCLK_IN_TTL_AV, 1}}, {"no clock exchange", "generated by camera"}},
        {"output only", {{Bopt::PCLK_OUT_RS422_AV, 1}}, {"no clock exchange", "generated by digitizer"}},
        {"both", {{Bopt::PCLK_IN_RS422_AV, 1}, {Bopt::PCLK_OUT_TTL_AV, 1}},
         {"no clock exchange", "generated by camera", "generated by digitizer",
          "generated by digitizer and returned by camera"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetOptions(c.options);
        EXPECT_EQ(Offered(Param(Gp::GPCK_EXT_SIGNAL)), c.offered);
    }
}

// The pixel clock's page link checks the horizontal timings, whose errors
// are theirs.
TEST_F(PixelClockRules, ThePageLinkOfTheClockChecksTheHorizontalTimings)
{
    CNewGenParam& horizontal = Param(Gp::GVDT_HORIZONTAL);
    horizontal.errorMessages.push_back({1, "ERR_TIMING", "Timing error."});
    equation_text_clss entry;
    entry.text = "valid = ADDERROR[ ERR_TIMING ]";
    entry.kind = EQK_VALID;
    entry.owner = Gp::GVDT_HORIZONTAL;
    horizontal.valid[0] = ParseEngineEquation(engine(), entry);
    ASSERT_TRUE(horizontal.valid[0]) << engine().loadMessage;
    EXPECT_EQ(Validate(Gp::GPCK_FREQUENCY, PAGE_LINK_MEMBER), 0);
    ASSERT_EQ(engine().data.errorList.Packets().size(), 1u);
    EXPECT_EQ(engine().data.errorList.Packets()[0].parameter, Gp::GVDT_HORIZONTAL);
    ClearPackets();
    EXPECT_EQ(Validate(Gp::GPCK_IN_FREQ, PAGE_LINK_MEMBER), 0);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{}) << "only the pixel clock's";
}

// The monochrome output clock follows the alternate grab: its own option
// while grabbing at high speed; each value pair needs a value for the
// signal type.
TEST_F(PixelClockRules, TheOutputClockIsAvailablePerStandardAndSignalType)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> members;
        std::function<void()> board;
        bool available;
    };
    const Case cases[] = {
        {"no option value", {}, nullptr, false},
        {"analog allowed", {}, [&] { SetArray(Bopt::PCLK_OUT_AV_O_MONO, {1, 0}); }, true},
        {"digital not allowed", {{Mbr::VDC_DIG, 1}},
         [&] { SetArray(Bopt::PCLK_OUT_AV_O_MONO, {1, 0}); }, false},
        {"option 0", {}, [&] { SetOption(Bopt::PCLK_OUT_AV_O_MONO, 0); }, false},
        {"alternate grab uses the high-speed option", {{Mbr::VDC_ALT_GRAB, 1}},
         [&] { SetArray(Bopt::PCLK_OUT_AV_O_MONO, {1, 1}); }, false},
        {"high-speed option", {{Mbr::VDC_ALT_GRAB, 1}},
         [&] { SetArray(Bopt::PCLK_OUT_AV_O_MONOHI, {1, 1}); }, true},
        {"RGB packed: every pair of the RGB option", {{Mbr::VDC_MONO, 0}, {Mbr::VDC_RGB_PACK, 1}},
         [&] { SetArray(Bopt::PCLK_OUT_AV_O_RGB, {1, 0, 1, 0, 0, 0}); }, false},
        {"RGB: every pair has one", {{Mbr::VDC_MONO, 0}, {Mbr::VDC_RGB_COL, 1}},
         [&] { SetArray(Bopt::PCLK_OUT_AV_O_RGB, {1, 0, 1, 0, 1, 0}); }, true},
        {"no standard chosen", {{Mbr::VDC_MONO, 0}}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetMembers({{Mbr::VDC_ANA, 1}, {Mbr::VDC_MONO, 1}});
        SetMembers(c.members);
        if (c.board) c.board();
        EXPECT_EQ(As<CpckPixelClock>(Gp::GPCK_EXT_SIGNAL).IsOutputClockAvailable(), c.available);
    }
}

// Alternate grabbing starts above the ordinary maximum (the second value
// of PCLK_FREQ_LIMIT), and only on a board that can grab at high speed.
TEST_F(AlternateGrab, StartsAboveTheMaximumOnAHighSpeedBoard)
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
        Reset();
        SetArray(Bopt::PCLK_FREQ_LIMIT, {1000000, 40000000, 25000000, 80000000});
        SetOption(Bopt::HIGH_SPEED_GRAB, c.highSpeed);
        Member(Mbr::PCK_FREQ) = c.frequency;
        Member(Mbr::VDC_ALT_GRAB) = 1 - c.expected;
        engine().data.members[Mbr::VDC_ALT_GRAB].flags &= ~MEMBER_SET;
        EXPECT_EQ(engine().DecideAlternateGrab(), c.expected);
        EXPECT_EQ(Member(Mbr::VDC_ALT_GRAB), c.expected);
        EXPECT_TRUE(engine().data.members[Mbr::VDC_ALT_GRAB].IsSet());
    }
}

}  // namespace
