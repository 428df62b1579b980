#pragma once
// A test engine for the category rules: board options and members are set
// directly, errors are read back from the error list as texts, and what
// the engine shows is recorded.

#include "engine/AutoCorrectHint.h"
#include "engine/BoardOption.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class RuleTestEngine {
public:
    RuleTestEngine()
    {
        engine.SetUi(&ui);
        engine.document = &document;
        document.report = &report;
        SetOptionWord(0);
    }

    CNewGenParam& Param(int index) { return *engine.params[static_cast<size_t>(index)]; }
    template <class T>
    T& ParamAs(int index)
    {
        return static_cast<T&>(Param(index));
    }
    uint32_t& Member(int member) { return engine.data.members[static_cast<size_t>(member)].value; }

    // A plain option value (yes/no, a number); an array option keeps its values.
    void SetOption(int option, uint32_t value) { engine.boardOptions[static_cast<size_t>(option)].value = value; }
    // An array option of these values (value 1, as an infofile's array gives).
    void SetArray(int option, std::initializer_list<uint32_t> values)
    {
        brd_opt_clss& target = engine.boardOptions[static_cast<size_t>(option)];
        target.array = std::make_unique<brd_opt_array>();
        for (uint32_t v : values) target.array->values[target.array->count++] = v;
        target.value = 1;
    }
    // Members set in one go: {member, value} pairs.
    void SetMembers(std::initializer_list<std::pair<int, uint32_t>> values)
    {
        for (const auto& [member, value] : values) Member(member) = value;
    }

    void SetOptionWord(uint32_t word)
    {
        engine.data.optionWord = word;
        engine.data.errorList.optionWord = word;
    }
    void AllowCorrections() { SetOptionWord(DCF_OPT_AUTO_CORRECT); }

    // ValidMember of member on parameter index with a fresh hint.
    int Check(int index, int member)
    {
        CAutoCorrectHint hint;
        return Param(index).ValidMember(member, &hint);
    }

    std::vector<std::string> PacketTexts() const
    {
        std::vector<std::string> texts;
        for (const CErrorPacket& packet : engine.data.errorList.Packets()) texts.push_back(packet.text);
        return texts;
    }
    // The members the packets were added for, in order.
    std::vector<int> PacketMembers() const
    {
        std::vector<int> members;
        for (const CErrorPacket& packet : engine.data.errorList.Packets()) members.push_back(packet.member);
        return members;
    }
    void ClearErrors()
    {
        CErrorPacketList& list = engine.data.errorList;
        while (!list.Packets().empty()) list.RemoveAt(0);
        ui.boxes.clear();
        ui.flashes.clear();
        report.rows.clear();
    }

    RecordingEngineUi ui;
    RecordingAutoCorrectReport report;
    FakeEngineDocument document;
    CGenParamHandler engine;
};

// The texts a parameter offers after its Update.
inline std::vector<std::string> Offered(CNewGenParam& param)
{
    param.Update(0, false);
    std::vector<std::string> texts;
    param.GetChoiceTexts(texts);
    return texts;
}

// One row of a rule table: what differs from the test's board (members,
// plain option values, anything else), the member checked on a parameter,
// and the error it gives (0: none) with its exact text.
struct RuleCase {
    const char* name;
    int param;
    int member;
    std::vector<std::pair<int, uint32_t>> members;
    std::vector<std::pair<int, uint32_t>> options;
    int errorId;
    std::string text;
    std::function<void(RuleTestEngine&)> more = nullptr;
    int errorMember = -1;  // the member the error is added for; -1: the one checked
};

// Runs each case on a fresh engine that board has set up: the check fails
// exactly when an error is expected, the error list then holds exactly that
// text for that member, and the text is the string of the error id (its
// format up to the first directive).
inline void ExpectRuleCases(const std::vector<RuleCase>& cases, const std::function<void(RuleTestEngine&)>& board)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTestEngine t;
        board(t);
        for (const auto& [member, value] : c.members) t.Member(member) = value;
        for (const auto& [option, value] : c.options) t.SetOption(option, value);
        if (c.more) c.more(t);
        const int result = t.Check(c.param, c.member);
        if (c.errorId == 0) {
            EXPECT_EQ(result & 1, 0);
            EXPECT_EQ(t.PacketTexts(), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(result & 1, 1);
        EXPECT_EQ(t.PacketTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(t.PacketMembers(), std::vector<int>{c.errorMember < 0 ? c.member : c.errorMember});
        const std::string& format = EngineString(static_cast<uint32_t>(c.errorId));
        EXPECT_EQ(c.text.substr(0, format.find('%')), format.substr(0, format.find('%')));
        if (format.find('%') == std::string::npos) {
            EXPECT_EQ(c.text, format);
        }
    }
}
