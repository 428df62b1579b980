#pragma once
// A fixture for the category rules: an engine whose board takes the default
// DCF (every option that a rule reads is set so that it passes), helpers to
// change one option or member, and what the rules left in the error list.
// A rule case changes one thing and checks the packet it gives.

#include "engine/AutoCorrectHint.h"
#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct RuleCase;

class RuleFixture : public ::testing::Test {
public:
    void SetUp() override { Reset(); }

    // A fresh engine on the capable board with the default DCF, and nothing shown yet.
    void Reset()
    {
        owned = std::make_unique<CGenParamHandler>();
        engine().SetUi(&ui);
        engine().document = &document;
        document.report = &report;
        ui.boxes.clear();
        ui.flashes.clear();
        report.rows.clear();
        SetOptionWord(DCF_OPT_SHOW_ALL_MESSAGES);
        MakeCapableBoard();
        MakeDefaultTiming();
    }
    CGenParamHandler& engine() const { return *owned; }

    void SetOptionWord(uint32_t word)
    {
        engine().data.optionWord = word;
        engine().data.errorList.optionWord = word;
    }

    uint32_t& Member(int member) { return engine().data.members[member].value; }
    CNewGenParam& Param(int index) { return *engine().params[index]; }
    template <class Category>
    Category& As(int index)
    {
        return dynamic_cast<Category&>(*engine().params[index]);
    }

    // A plain option value (no array).
    void SetOption(int option, uint32_t value)
    {
        brd_opt_clss& record = engine().boardOptions[option];
        record.array.reset();
        record.value = value;
    }
    // An array option of these values.
    void SetArray(int option, std::initializer_list<uint32_t> values)
    {
        brd_opt_clss& record = engine().boardOptions[option];
        record.array = std::make_unique<brd_opt_array>();
        for (uint32_t value : values) record.array->values[record.array->count++] = value;
        record.value = 1;
    }

    // Sets members of one radio parameter: every choice member 0, then member 1.
    void Choose(int param, int member)
    {
        for (const CMemberAlias& choice : Param(param).choices) {
            if (choice.HasMember()) Member(choice.member) = 0;
        }
        Member(member) = 1;
    }

    // A board that takes every setting of the default DCF, with one tap and
    // one camera up to eight cameras, four taps and eight connectors, inputs
    // 0 to 3 for every standard, gain steps of 1, 2 and 4 for 500..1000 mV.
    void MakeCapableBoard()
    {
        for (int option : {Bopt::CT_LINE_SCAN_AVAIL, Bopt::CT_FRAM_SCAN_AVAIL, Bopt::CT_CONV_INVERT_AV,
                           Bopt::ANA_VID_AVAIL, Bopt::DIG_VID_AVAIL, Bopt::DIG_VID_TTL, Bopt::DIG_VID_422,
                           Bopt::RS_330_SUPPORTED, Bopt::CLAMP_SYNC_AVAIL, Bopt::CLAMP_BPORCH_AVAIL,
                           Bopt::CLAMP_FPORCH_AVAIL, Bopt::COLOR_BRGHT_ADJ_AV, Bopt::COLOR_CONTR_ADJ_AV,
                           Bopt::COLOR_SATUR_ADJ_AV, Bopt::COLOR_HUE_ADJ_AV})
            SetOption(option, 1);
        for (int option : {Bopt::MONO_VID_AVAIL, Bopt::C_COL_VID_AVAIL, Bopt::RGB_COL_VID_AVAIL,
                           Bopt::RGB_PACK_VID_AVAIL, Bopt::RGB_ALPHA_VID_AVAIL, Bopt::SVID_AVAIL, Bopt::YUVVID_AVAIL,
                           Bopt::VID_8BITS, Bopt::VID_16BITS, Bopt::VID_24BITS, Bopt::VID_32BITS, Bopt::VID_64BITS})
            SetArray(option, {1, 1});
        SetArray(Bopt::CT_MAX_CAMERA, {8, 8, 8, 8, 8, 8, 8});
        SetArray(Bopt::CT_MAX_TAPS, {4, 4, 4, 4, 4, 4, 4});
        SetArray(Bopt::CT_MAX_CONNECTORS, {8, 8});
        for (int option : {Bopt::MONO_INPUT_AVAIL, Bopt::MONO_DIG_INPUT_AVAIL, Bopt::CCOL_INPUT_AVAIL,
                           Bopt::RGB_INPUT_AVAIL, Bopt::RGB_DIG_INPUT_AVAIL, Bopt::SVID_INPUT_AVAIL,
                           Bopt::YUV_INPUT_AVAIL})
            SetArray(option, {0, 1, 2, 3});
        SetArray(Bopt::ANA_VID_GAIN_AVAIL, {1000, 2000, 4000});
        SetArray(Bopt::ANA_VID_AMPL_LIMIT, {500, 1000});
        Member(Mbr::VDL_GAIN_IND) = 0;
        Member(Mbr::VDL_GAIN) = 1000;
        SetArray(Bopt::PCLK_FREQ_LIMIT, {1000000, 100000000, 1000000, 200000000});
        SetArray(Bopt::PLL_FREQ_LIMIT, {1000000, 200000000});
        SetOption(Bopt::VDT_HORIZ_MAX_VAL, 4095);
        SetOption(Bopt::VDT_VERT_MAX_VAL, 4095);
    }

    // An interlaced 800 x 525 timing at 12.6 MHz: sync 64, back porch 80,
    // active 640, front porch 16; 3, 16, 480, 26 lines.
    void MakeDefaultTiming()
    {
        Member(Mbr::PCK_FREQ) = 12600000;
        SetHorizontal(64, 80, 640, 16);
        SetVertical(3, 16, 480, 26);
    }
    void SetHorizontal(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch)
    {
        Member(Mbr::VDT_HSYNC) = sync;
        Member(Mbr::VDT_HBPORCH) = backPorch;
        Member(Mbr::VDT_HACTIVE) = active;
        Member(Mbr::VDT_HFPORCH) = frontPorch;
        Member(Mbr::VDT_HTOTAL) = sync + backPorch + active + frontPorch;
    }
    void SetVertical(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch)
    {
        Member(Mbr::VDT_VSYNC) = sync;
        Member(Mbr::VDT_VBPORCH) = backPorch;
        Member(Mbr::VDT_VACTIVE) = active;
        Member(Mbr::VDT_VFPORCH) = frontPorch;
        Member(Mbr::VDT_VTOTAL) = sync + backPorch + active + frontPorch;
    }

    // The standard timings as the board options would give them: RS-170 and
    // CCIR in monochrome, NTSC (the default timing) and PAL in composite colour.
    void MakeStandardTimings()
    {
        auto& timings = engine().stdTimings;
        timings[STD_TIMING_RS170] = {Mbr::VDT_STD_170, {4.7, 4.7, 1.5, 52.6}, {3, 16, 3, 485}, 12271800, Mbr::VDC_MONO};
        timings[STD_TIMING_CCIR] = {Mbr::VDT_STD_CCIR, {4.7, 5.7, 1.6, 52}, {3, 20, 2, 575}, 14800000, Mbr::VDC_MONO};
        timings[STD_TIMING_NTSC] = {Mbr::VDT_STD_NTSC, {64 / 12.6, 80 / 12.6, 16 / 12.6, 640 / 12.6}, {3, 16, 26, 480},
                                    12600000, Mbr::VDC_C_COLOR};
        timings[STD_TIMING_PAL] = {Mbr::VDT_STD_PAL, {4.7, 5.7, 1.6, 52}, {3, 20, 2, 575}, 14800000, Mbr::VDC_C_COLOR};
    }

    // ValidMember of member on param with a fresh hint.
    int Validate(int param, int member)
    {
        CAutoCorrectHint hint;
        return Param(param).ValidMember(member, &hint);
    }

    const CErrorPacket* PacketOf(int param, int member) const
    {
        for (const CErrorPacket& packet : engine().data.errorList.Packets()) {
            if (packet.parameter == param && packet.member == member) return &packet;
        }
        return nullptr;
    }
    std::vector<std::string> PacketTexts() const
    {
        std::vector<std::string> texts;
        for (const CErrorPacket& packet : engine().data.errorList.Packets()) texts.push_back(packet.text);
        return texts;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes) texts.push_back(box.text);
        return texts;
    }
    void ClearPackets()
    {
        while (!engine().data.errorList.Packets().empty()) engine().data.errorList.RemoveAt(0);
    }

    // Each case on a fresh engine: the member validated, the packet it left
    // (or none), its exact text, and that text being the string of its id.
    void RunRuleTable(const std::vector<RuleCase>& cases);

    RecordingEngineUi ui;
    RecordingAutoCorrectReport report;
    FakeEngineDocument document;
    std::unique_ptr<CGenParamHandler> owned;
};

// One row of a rule table: what the case changes, the member validated on
// its parameter, and the error expected on a parameter and member (id 0:
// none), with the exact text.
struct RuleCase {
    const char* name;
    std::function<void()> setUp;
    int param;
    int member;
    int errorId;
    const char* text;
    int errorParam = -1;   // -1: the parameter validated
    int errorMember = -1;  // -1: the member validated
};

// Whether text is the text of string id, its placeholders filled.
inline bool IsTextOf(int id, const std::string& text)
{
    const std::string& format = EngineString(static_cast<uint32_t>(id));
    const size_t placeholder = format.find('%');
    if (placeholder == std::string::npos) return text == format;
    return text.compare(0, placeholder, format, 0, placeholder) == 0 && text.size() >= placeholder;
}

inline void RuleFixture::RunRuleTable(const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.setUp) c.setUp();
        const int result = Validate(c.param, c.member);
        if (c.errorId == 0) {
            EXPECT_EQ(result & 1, 0);
            EXPECT_EQ(PacketTexts(), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(result & 1, 1);
        const CErrorPacket* packet =
            PacketOf(c.errorParam < 0 ? c.param : c.errorParam, c.errorMember < 0 ? c.member : c.errorMember);
        if (!packet) {
            ADD_FAILURE() << "no packet; packets: " << ::testing::PrintToString(PacketTexts());
            continue;
        }
        EXPECT_EQ(packet->text, c.text);
        EXPECT_TRUE(IsTextOf(c.errorId, c.text)) << "string " << c.errorId << " is " << EngineString(c.errorId);
    }
}
