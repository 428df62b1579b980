#pragma once
// A test engine for the category rules: board options and members are set
// directly, errors are read back from the error list as texts, and what
// the engine shows is recorded.

#include "engine/AutoCorrectHint.h"
#include "engine/BoardOption.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <cstdint>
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
