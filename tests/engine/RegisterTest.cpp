// Computing the registers of the fixture pair: values wider than a float
// holds, overflows and their details, registers edited by hand, the
// preview, views, packing and copies.

#include "engine/EngineStrings.h"
#include "engine/EquationExceptions.h"
#include "engine/HeadlessEngineUi.h"
#include "engine/HwRegister.h"
#include "engine/NewGenParam.h"
#include "platform/LogSink.h"
#include "platform/ProgramDir.h"
#include "tests/engine/InfofileFixture.h"
#include "tests/engine/RecordingEngineUi.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quillon::test::LoadFixture;

// The registers of the fixture, by position.
enum FixtureRegister : int { R_CONTROL, R_MODE, R_OFFSET, R_WIDE, R_COUNT32, R_FIXED, R_TIMING, REGISTER_COUNT };
constexpr int P_GTEST_COMMON_MODE = BUILTIN_PARAM_COUNT;

class Registers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadFixture(engine)) << engine.GetLoadError();
        engine.SetUi(&ui);
    }

    hw_reg_clss& Reg(int index) { return *engine.data.registers[index]; }
    std::vector<uint32_t> Values()
    {
        std::vector<uint32_t> values;
        for (int i = 0; i < engine.data.registerCount; ++i) values.push_back(Reg(i).value);
        return values;
    }
    uint32_t& Member(int index) { return engine.data.members[index].value; }
    uint32_t MatchHw() const { return engine.data.members[Mbr::GEN_MATCH_HW].value; }

    RecordingEngineUi ui;
    CGenParamHandler engine;
};

// What every register computes to with the members at their defaults.
const std::vector<uint32_t> kComputed = {
    13,         // DEF_BOARD (10 + 2) + TST_MODE_B (1)
    0,          // the parameter's VALUE
    0xFF,       // 0 - 50 + 49 = -1 in 8 bits
    0x1000001,  // 0 + 16777217, exactly
    800,        // VDL_HUE (50) * 16
    0x5A,       // no equation: its default
    0x321,      // fields 1, 2 (protected) and 3 in 4, 4 and 8 bits
};

TEST_F(Registers, TheFixtureComputesToItsValues)
{
    EXPECT_EQ(engine.compute_hw_register(0, false), ST_OK);
    EXPECT_EQ(Values(), kComputed);
    EXPECT_EQ(MatchHw(), 1u);
    EXPECT_TRUE(engine.data.members[Mbr::GEN_MATCH_HW].IsSet());
    EXPECT_TRUE(engine.registersValid);
    EXPECT_EQ(engine.data.errorList.registersComputedCode, 1);
    EXPECT_EQ(engine.data.members[BUILTIN_MEMBER_COUNT + 8].value, 12u) << "the define values were computed first";
    EXPECT_TRUE(ui.flashes.empty()) << "a success is not reported without the box";

    ASSERT_EQ(engine.compute_hw_register(0, true), ST_OK);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Register values computed.");
    EXPECT_EQ(ui.boxes[0].kind, EngineBoxKind::Information);
}

TEST(RegisterComputation, ExactValuesOverflowsAndTheirDetails)
{
    const struct {
        const char* name;
        std::function<void(CGenParamHandler&)> set;
        int reg;
        uint32_t value;
        uint32_t status;
        const char* overflowRegister;  // null: none reported
        const char* overflowField;     // "n/a" for a one-field register
        const char* exception;
    } cases[] = {
        {"above 24 bits, exactly", [](CGenParamHandler& e) { e.data.members[Mbr::VDL_GAIN].value = 1; }, R_WIDE,
         0x1000002, ST_OK, nullptr, nullptr, nullptr},
        {"32 bits, exactly", [](CGenParamHandler& e) { e.data.members[Mbr::VDL_HUE].value = 0x0FFFFFFF; }, R_COUNT32,
         0xFFFFFFF0, ST_OK, nullptr, nullptr, nullptr},
        {"a 28-bit overflow clamps to its largest value",
         [](CGenParamHandler& e) { e.data.members[Mbr::VDL_GAIN].value = 0x0FFFFFFF; }, R_WIDE, 0x0FFFFFFF,
         ST_REGISTER_OVERFLOW, "REG_WIDE", "n/a", XCPT_OVERFLOW},
        {"a 32-bit overflow without the flag clamps silently",
         [](CGenParamHandler& e) { e.data.members[Mbr::VDL_HUE].value = 0x10000000; }, R_COUNT32, 0xFFFFFFFF, ST_OK,
         nullptr, nullptr, nullptr},
        {"a 2-bit overflow", [](CGenParamHandler& e) { e.params[P_GTEST_COMMON_MODE]->value = 7; }, R_MODE, 3,
         ST_REGISTER_OVERFLOW, "REG_MODE", "n/a", XCPT_OVERFLOW},
        {"a signed underflow", [](CGenParamHandler& e) { e.data.members[Mbr::VDL_BRGHT].value = 500; }, R_OFFSET,
         0x80, ST_REGISTER_OVERFLOW, "REG_OFFSET", "n/a", XCPT_UNDERFLOW},
        {"a field overflow", [](CGenParamHandler& e) { e.data.members[Mbr::VDL_SATUR].value = 500; }, R_TIMING,
         0xFF21, ST_REGISTER_OVERFLOW, "REG_TIMING", "FLD_HIGH", XCPT_OVERFLOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEngineUi ui;
        CGenParamHandler engine;
        ASSERT_TRUE(LoadFixture(engine));
        engine.SetUi(&ui);
        c.set(engine);
        EXPECT_EQ(engine.compute_hw_register(0, false), c.status);
        EXPECT_EQ(engine.data.registers[c.reg]->value, c.value);
        const CErrorPacketList& errors = engine.data.errorList;
        const uint32_t matchHw = engine.data.members[Mbr::GEN_MATCH_HW].value;
        if (!c.overflowRegister) {
            EXPECT_EQ(errors.overflowRegister, nullptr);
            EXPECT_EQ(matchHw, 1u);
            EXPECT_TRUE(ui.flashes.empty());
            continue;
        }
        ASSERT_NE(errors.overflowRegister, nullptr);
        EXPECT_EQ(errors.overflowRegister->name, c.overflowRegister);
        EXPECT_EQ(errors.overflowField ? errors.overflowField->name : "n/a", c.overflowField);
        EXPECT_STREQ(errors.overflowException, c.exception);
        EXPECT_EQ(matchHw, 0u);
        EXPECT_FALSE(engine.registersValid);
        ASSERT_EQ(ui.flashes.size(), 1u);
        EXPECT_EQ(ui.flashes[0].text, std::string("Registers computed, but overflows occured.  (Reg | Fld : ") +
                                          c.overflowRegister + " | " + c.overflowField + ")");
    }
}

TEST_F(Registers, NothingIsComputedAfterAFailedRead)
{
    engine.data.errorList.loadStatus = ST_BAD_WORD;
    EXPECT_EQ(engine.compute_hw_register(0, false), ST_FAILURE);
    EXPECT_EQ(Reg(R_CONTROL).value, 0u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, EngineString(2670));
    EXPECT_EQ(ui.boxes[0].helpId, 2670u);
}

}  // namespace
