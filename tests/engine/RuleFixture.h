#pragma once
// A fixture for the category rules: an engine whose board takes the default
// DCF (every option that a rule reads is set so that it passes), helpers to
// change options and members, and what the rules left in the error list.
// A rule case changes a few things and checks the one packet it gives.

#include "engine/AutoCorrectHint.h"
#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RuleCase;

// {member, value} or {option, value} pairs.
using RuleValues = std::vector<std::pair<int, uint32_t>>;

class RuleFixture : public ::testing::Test {
public:
    void SetUp() override { Reset(); }

    // A fresh engine on the capable board with the default DCF, messages
    // shown, no automatic correction, and nothing shown yet.
    void Reset();
    CGenParamHandler& engine() const { return *owned; }

    void SetOptionWord(uint32_t word);
    void AllowCorrections() { SetOptionWord(DCF_OPT_SHOW_ALL_MESSAGES | DCF_OPT_AUTO_CORRECT); }

    uint32_t& Member(int member) { return engine().data.members[member].value; }
    void SetMembers(const RuleValues& values);
    CNewGenParam& Param(int index) { return *engine().params[index]; }
    template <class Category>
    Category& As(int index)
    {
        return dynamic_cast<Category&>(*engine().params[index]);
    }

    // A plain option, as an infofile's number gives it: no array.
    void SetOption(int option, uint32_t value);
    void SetOptions(const RuleValues& values);
    // The value alone: an array block stays, as a product change leaves it.
    void SetOptionValue(int option, uint32_t value) { engine().boardOptions[option].value = value; }
    // An array option of these values (value 1, as an infofile's array gives).
    void SetArray(int option, std::initializer_list<uint32_t> values);

    // Sets members of one radio parameter: every choice member 0, then member 1.
    void Choose(int param, int member);

    // A board that takes every setting of the default DCF, with one tap and
    // one camera up to eight cameras, four taps and eight connectors, inputs
    // 0 to 3 for every standard, gain steps of 1, 2 and 4 for 500..1000 mV,
    // a pixel clock of 1..100 MHz (high speed 1..200 MHz) and a PLL of
    // 1..200 MHz.
    void MakeCapableBoard();
    // An interlaced 800 x 525 timing at 12.6 MHz: sync 64, back porch 80,
    // active 640, front porch 16; 3, 16, 480, 26 lines.
    void MakeDefaultTiming();
    void SetHorizontal(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch);
    void SetVertical(uint32_t sync, uint32_t backPorch, uint32_t active, uint32_t frontPorch);
    // Sync, back porch, active, front porch and total.
    std::vector<uint32_t> Horizontal();
    std::vector<uint32_t> Vertical();
    // The standard timings as the board options would give them: RS-170 and
    // CCIR in monochrome, NTSC (the default timing) and PAL in composite colour.
    void MakeStandardTimings();

    // ValidMember of member on param with a fresh hint.
    int Validate(int param, int member);

    const CErrorPacket* PacketOf(int param, int member) const;
    std::vector<std::string> PacketTexts() const;
    // The members the packets were added for, in order.
    std::vector<int> PacketMembers() const;
    std::vector<std::string> BoxTexts() const { return ui.BoxTexts(); }
    void ClearPackets();

    // Each case on a fresh engine, set up by board and then by the case: the
    // member validated, and then either no packet, or exactly one on the
    // parameter and member expected, with the exact text, that text being
    // the string of its id.
    void RunRuleTable(const std::vector<RuleCase>& cases, const std::function<void()>& board = nullptr);

    RecordingEngineUi ui;
    RecordingAutoCorrectReport report;
    FakeEngineDocument document;

private:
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
    std::string text;
    int errorParam = -1;   // -1: the parameter validated
    int errorMember = -1;  // -1: the member validated
};

// Whether text is the text of string id, its placeholders filled.
bool IsTextOf(int id, const std::string& text);

// The texts a parameter offers after its Update.
std::vector<std::string> Offered(CNewGenParam& param);
