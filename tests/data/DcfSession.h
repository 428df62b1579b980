#pragma once
// An engine of one board section as a DCF document holds it: loaded from
// data/, with the preferences' default DCF option word and a recording UI,
// and what the DCF tests compare: error packets, members and registers.

#include "engine/BoardOption.h"
#include "engine/BuiltinParams.h"
#include "engine/ErrorPacketList.h"
#include "engine/HwRegister.h"
#include "engine/Member.h"
#include "tests/data/BoardTable.h"
#include "tests/engine/DcfFixture.h"
#include "tests/engine/RecordingEngineUi.h"
#include "tests/platform/TempDir.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace quillon::test {

// Members and their values, as tests change them in a DCF.
using Members = std::vector<std::pair<std::string, uint32_t>>;

// The "DCF Options" preference's default: the Error Report only on errors,
// a question before hand-edited registers are overwritten.
constexpr uint32_t kDefaultDcfOptions = 20;

class DcfSession {
public:
    DcfSession(const BoardFamily& family, const std::string& section) : family(family)
    {
        engine.SetUi(&ui);
        m_loaded = LoadBoard(engine, family, section);
        engine.data.optionWord = kDefaultDcfOptions;
        engine.data.errorList.optionWord = kDefaultDcfOptions;
    }
    ~DcfSession() { engine.SetUi(nullptr); }
    DcfSession(const DcfSession&) = delete;
    DcfSession& operator=(const DcfSession&) = delete;

    bool Loaded() const { return m_loaded; }
    // Whether the section's product takes analog video (standard formats are analog).
    bool TakesAnalogVideo() { return engine.BoardOptionValue(Bopt::ANA_VID_AVAIL) == 1; }

    std::vector<std::string> Packets() const
    {
        std::vector<std::string> texts;
        for (const CErrorPacket& packet : engine.data.errorList.Packets()) texts.push_back(packet.text);
        return texts;
    }
    std::string PacketTexts() const
    {
        std::string all;
        for (const std::string& text : Packets()) all += text + "\n";
        return all;
    }

    // The members a DCF stores and reads: not the volatile ones, nor the
    // define values, which are computed.
    std::map<std::string, uint32_t> Members() const
    {
        const std::vector<uint32_t>& defines = engine.data.defineValues;
        std::map<std::string, uint32_t> values;
        for (size_t i = 0; i < engine.data.members.size(); ++i) {
            const gen_par_clss& member = engine.data.members[i];
            if (member.IsVolatile() || std::count(defines.begin(), defines.end(), i)) continue;
            values[member.name] = member.value;
        }
        return values;
    }
    // Each register's value, and whether it is marked edited by hand.
    std::map<std::string, std::pair<uint32_t, bool>> Registers() const
    {
        std::map<std::string, std::pair<uint32_t, bool>> values;
        for (int i = 0; i < engine.data.registerCount; ++i) {
            const hw_reg_clss& reg = *engine.data.registers[i];
            values[reg.name] = {reg.value, reg.manuallyAltered};
        }
        return values;
    }
    // The whole DCF as SaveDcf writes it, dated by the engine's clock.
    std::string DcfText()
    {
        std::ostringstream text;
        engine.WriteDcf(text);
        return text.str();
    }

    uint32_t Member(const char* name) { return engine.FindMember(name)->value; }
    void SetMember(const char* name, uint32_t value) { engine.FindMember(name)->Assign(value); }

    const BoardFamily& family;
    RecordingEngineUi ui;
    CGenParamHandler engine;

private:
    bool m_loaded = false;
};

// DCF text with the [GENERAL_PARAMETERS] lines of the members named given
// other values, as a hand-edited DCF holds them.
inline std::string WithMembers(std::string text, const Members& members)
{
    for (const auto& [name, value] : members) {
        const size_t line = text.find("\r\n" + name + " ");
        if (line == std::string::npos) continue;
        const size_t start = text.find("0x", line);
        const size_t end = text.find("\r\n", start);
        std::ostringstream hex;
        hex << "0x" << std::hex << value;
        text.replace(start, end - start, hex.str());
    }
    return text;
}

// DCF text with lines of members put first in [GENERAL_PARAMETERS], as a
// DCF of an earlier infofile revision holds the old names: read first, they
// win over the lines of the members that replace them.
inline std::string WithFirstLines(std::string text, const Members& lines)
{
    std::ostringstream added;
    for (const auto& [name, value] : lines) added << name << "  0x" << std::hex << value << "\r\n";
    const std::string section = "[GENERAL_PARAMETERS]\r\n";
    return text.insert(text.find(section) + section.size(), added.str());
}

// A new DCF of a standard format with members changed (and old names put
// first), as a hand-edited file read into a fresh engine of the section.
class EditedDcf {
public:
    EditedDcf(const BoardFamily& family, const std::string& section, const std::string& format,
              const Members& changes, const Members& oldNames = {})
        : session(family, section)
    {
        DcfSession made(family, section);
        made.engine.ApplyStandardFormat(format);
        WriteFile(m_dir / "edited.dcf", WithFirstLines(WithMembers(made.DcfText(), changes), oldNames));
        status = session.engine.LoadDcf((m_dir / "edited.dcf").string());
    }

    DcfSession session;
    uint32_t status = 0;

private:
    TempDir m_dir;
};

}  // namespace quillon::test
