#pragma once
// What the DCF tests share: a fixed clock for the date line, and an engine
// loaded from the infofile pair of tests/engine/data that belongs to a
// document, with the DCF made from it (tests/engine/data/fixture.dcf).

#include "engine/DcfReader.h"
#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "tests/engine/InfofileFixture.h"
#include "tests/engine/RecordingEngineUi.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>

namespace quillon::test {

// Sat Dec  5 09:04:02 2026.
inline std::tm FixedTime()
{
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 5;
    time.tm_wday = 6;
    time.tm_hour = 9;
    time.tm_min = 4;
    time.tm_sec = 2;
    return time;
}

inline std::string DataFile(const char* name)
{
    return ReadFile(InfofileDataDir() / name);
}

class DcfFixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadFixture(engine)) << engine.GetLoadError();
        Own(engine);
    }

    void Own(CGenParamHandler& owned)
    {
        owned.SetUi(&ui);
        owned.document = &document;
        owned.dcfClock = FixedTime;
    }

    // The settings of the fixture DCF: a few members, the registers
    // computed from them, one register kept by hand.
    void MakeFixtureDcf()
    {
        engine.data.cameraName = "Fixture camera";
        engine.SetComments("Made for the DCF tests.\nIts second line.");
        SetMember("CT_TAPS", 1);
        SetMember("VDL_AMPL", 650);
        SetMember("VDL_SATUR", 60);
        SetMember("PCK_FREQ", 20000000);
        SetMember("TB_GAIN", 9);
        SetMember("TST_MODE_B", 1);
        ASSERT_EQ(engine.compute_hw_register(0, false), ST_OK);
        hw_reg_clss* fixed = engine.FindRegister("REG_FIXED");
        ASSERT_TRUE(fixed);
        fixed->value = 0x77;
        fixed->manuallyAltered = true;
    }

    void SetMember(const char* name, uint32_t value)
    {
        gen_par_clss* member = engine.FindMember(name);
        ASSERT_TRUE(member) << name;
        member->Assign(value);
    }
    uint32_t MemberValue(const char* name)
    {
        const gen_par_clss* member = engine.FindMember(name);
        return member ? member->value : 0xDEADBEEF;
    }

    std::string Written()
    {
        std::ostringstream out;
        EXPECT_EQ(engine.WriteDcf(out), ST_OK);
        return out.str();
    }
    uint32_t Read(const std::string& text) { return CDcfReader(engine).LoadText("test.dcf", text); }

    RecordingEngineUi ui;
    FakeEngineDocument document;
    CGenParamHandler engine;
};

}  // namespace quillon::test
