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

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using quillon::test::LoadFixture;

// The registers of the fixture, by position.
enum FixtureRegister : int { R_CONTROL, R_MODE, R_OFFSET, R_WIDE, R_COUNT32, R_FIXED, R_TIMING, REGISTER_COUNT };
// Index of the first parameter after the built-in ones. A test writes 7 through it to make the
// 2-bit REG_MODE overflow.
constexpr int P_GTEST_COMMON_MODE = BUILTIN_PARAM_COUNT;

// GoogleTest builds a new object for each TEST_F, so every test starts from a freshly loaded
// engine and an empty recording, and may alter members and registers without undoing it.
class Registers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index
        // registers without checking the load again.
        ASSERT_TRUE(LoadFixture(engine)) << engine.GetLoadError();
        engine.SetUi(&ui);
    }

    // Gives the engine's own register, not a copy, so tests can also write through it. The index
    // is not checked and must be that of an existing register.
    hw_reg_clss& Reg(int index) { return *engine.data.registers[index]; }
    std::vector<uint32_t> Values()
    {
        std::vector<uint32_t> values;
        for (int i = 0; i < engine.data.registerCount; ++i) values.push_back(Reg(i).value);
        return values;
    }
    // A writable reference: tests change an input here before they compute.
    uint32_t& Member(int index) { return engine.data.members[index].value; }
    uint32_t MatchHw() const { return engine.data.members[Mbr::GEN_MATCH_HW].value; }

    // Declared before engine and therefore destroyed after it, so the pointer handed to SetUi
    // stays valid as long as the engine lives.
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
    // Compares all registers at once, so a missing or additional register fails as well as a wrong
    // value.
    EXPECT_EQ(Values(), kComputed);
    EXPECT_EQ(MatchHw(), 1u);
    EXPECT_TRUE(engine.data.members[Mbr::GEN_MATCH_HW].IsSet());
    EXPECT_TRUE(engine.registersValid);
    EXPECT_EQ(engine.data.errorList.registersComputedCode, 1);
    // REG_CONTROL depends on this member: its 13 is this 12 plus 1, so the define values have to
    // be ready before the register equations run.
    EXPECT_EQ(engine.data.members[BUILTIN_MEMBER_COUNT + 8].value, 12u) << "the define values were computed first";
    EXPECT_TRUE(ui.flashes.empty()) << "a success is not reported without the box";

    // Computes a second time on the same engine, now with the box requested. The recording still
    // holds only one box, since the first run showed none.
    ASSERT_EQ(engine.compute_hw_register(0, true), ST_OK);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Register values computed.");
    EXPECT_EQ(ui.boxes[0].kind, EngineBoxKind::Information);
}

TEST(RegisterComputation, ExactValuesOverflowsAndTheirDetails)
{
    // How the clamped values arise: a gain of 0x0FFFFFFF plus 16777217 is 0x11000000, too large
    // for 28 bits, so 0x0FFFFFFF remains. A hue of 0x10000000 times 16 needs 33 bits and becomes
    // 0xFFFFFFFF. Brightness 500 gives 0 - 500 + 49 = -451, below the 8-bit minimum -128, which is
    // stored as 0x80. Saturation 500 fills the 8-bit field with 0xFF above the untouched 2 and 1:
    // 0xFF21.
    const struct {
        const char* name;
        std::function<void(CGenParamHandler&)> set;
        int reg;
        uint32_t value;
        uint32_t status;
        // Also null for the silent clamp: without the overflow flag the value is cut but status,
        // details and GEN_MATCH_HW look like a success.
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
        // A new engine and recording per case, because each case alters an input and the overflow
        // details of one case must not show up in the next.
        CGenParamHandler engine;
        ASSERT_TRUE(LoadFixture(engine));
        engine.SetUi(&ui);
        // Runs after the load, since one case writes through a parameter pointer, and before the
        // computation that is to see the change.
        c.set(engine);
        EXPECT_EQ(engine.compute_hw_register(0, false), c.status);
        EXPECT_EQ(engine.data.registers[c.reg]->value, c.value);
        const CErrorPacketList& errors = engine.data.errorList;
        const uint32_t matchHw = engine.data.members[Mbr::GEN_MATCH_HW].value;
        // Cases without a reported overflow end here; what follows reads details that exist only
        // when one was reported.
        if (!c.overflowRegister) {
            EXPECT_EQ(errors.overflowRegister, nullptr);
            EXPECT_EQ(matchHw, 1u);
            EXPECT_TRUE(ui.flashes.empty());
            continue;
        }
        // Fatal because the next lines dereference the pointer.
        ASSERT_NE(errors.overflowRegister, nullptr);
        EXPECT_EQ(errors.overflowRegister->name, c.overflowRegister);
        // A null overflowField means that the register as a whole overflowed, not one of its
        // fields. The status text shows the same "n/a".
        EXPECT_EQ(errors.overflowField ? errors.overflowField->name : "n/a", c.overflowField);
        EXPECT_STREQ(errors.overflowException, c.exception);
        EXPECT_EQ(matchHw, 0u);
        // The clamped values are stored in the registers all the same; only the flag and
        // GEN_MATCH_HW tell that they are not the exact results.
        EXPECT_FALSE(engine.registersValid);
        ASSERT_EQ(ui.flashes.size(), 1u);
        EXPECT_EQ(ui.flashes[0].text, std::string("Registers computed, but overflows occured.  (Reg | Fld : ") +
                                          c.overflowRegister + " | " + c.overflowField + ")");
    }
}

TEST_F(Registers, NothingIsComputedAfterAFailedRead)
{
    // Set by hand to put a well loaded engine into the state of a failed read.
    engine.data.errorList.loadStatus = ST_BAD_WORD;
    EXPECT_EQ(engine.compute_hw_register(0, false), ST_FAILURE);
    // Still 0 and not the 13 it would compute to, so the refusal comes before any register is
    // written.
    EXPECT_EQ(Reg(R_CONTROL).value, 0u);
    // This box appears although the call passed false, which suppresses only the success message.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, EngineString(2670));
    EXPECT_EQ(ui.boxes[0].helpId, 2670u);
}

// ---------------------------------------------------------------- registers edited by hand

TEST(ManualRegisters, KeptOrOverwrittenAsTheOptionAndTheUserSay)
{
    using A = RegOverwriteAnswer;
    using C = RegConfirmAnswer;
    // manual, byHand and the computed array further down run in parallel: entry i of each belongs
    // to the same register. The hand values differ from the computed ones (0x11 against 13, 0x22
    // against 0xFF, 0x33 against 0x5A), so the value alone shows whether a register was
    // overwritten.
    const int manual[] = {R_CONTROL, R_OFFSET, R_FIXED};
    const uint32_t byHand[] = {0x11, 0x22, 0x33};
    const struct {
        const char* name;
        uint32_t option;
        std::deque<A> ask;
        std::deque<C> confirm;
        int questions;
        // The registers the user was asked about, in order. An answer "to All" ends the questions:
        // after No and YesToAll only REG_CONTROL and REG_OFFSET are listed, and REG_FIXED is
        // overwritten unasked.
        std::vector<std::string> confirmed;
        // True where the register must end with its computed value, false where the hand value
        // must survive.
        std::vector<bool> computed;  // of REG_CONTROL, REG_OFFSET, REG_FIXED
        uint32_t status;
    } cases[] = {
        {"without option 0x4 they are kept", 0, {}, {}, 0, {}, {false, false, false}, ST_OK},
        {"Yes overwrites them", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::Yes}, {}, 1, {}, {true, true, true}, ST_OK},
        {"No keeps them", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::No}, {}, 1, {}, {false, false, false}, ST_OK},
        {"Cancel computes nothing", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::Cancel}, {}, 1, {}, {false, false, false},
         ST_USER_CANCELLED},
        {"Confirm Each: No, then Yes to All", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::ConfirmEach}, {C::No, C::YesToAll}, 1,
         {"REG_CONTROL", "REG_OFFSET"}, {false, true, true}, ST_OK},
        {"Confirm Each: Yes, then No to All", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::ConfirmEach}, {C::Yes, C::NoToAll}, 1,
         {"REG_CONTROL", "REG_OFFSET"}, {true, false, false}, ST_OK},
        {"Confirm Each: closing keeps one", DCF_OPT_ASK_BEFORE_OVERWRITE, {A::ConfirmEach},
         {C::Closed, C::Yes, C::No}, 1, {"REG_CONTROL", "REG_OFFSET", "REG_FIXED"}, {false, true, false}, ST_OK},
    };
    const uint32_t computed[] = {13, 0xFF, 0x5A};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEngineUi ui;
        // The queues are copied, as Next removes the answers it gives while the case table is
        // const.
        ui.overwriteAnswers = c.ask;
        ui.confirmAnswers = c.confirm;
        CGenParamHandler engine;
        ASSERT_TRUE(LoadFixture(engine));
        engine.SetUi(&ui);
        engine.data.optionWord = c.option;
        // A hand edit consists of both the value and the flag; the flag is what makes the engine
        // treat the register as edited.
        for (int i = 0; i < 3; ++i) {
            engine.data.registers[manual[i]]->value = byHand[i];
            engine.data.registers[manual[i]]->manuallyAltered = true;
        }
        EXPECT_EQ(engine.compute_hw_register(0, false), c.status);
        EXPECT_EQ(ui.overwriteQuestions, c.questions);
        // Compares the whole list, so a question too many, too few or in another order fails.
        EXPECT_EQ(ui.confirmedRegisters, c.confirmed);
        for (int i = 0; i < 3; ++i) {
            const hw_reg_clss& reg = *engine.data.registers[manual[i]];
            SCOPED_TRACE(reg.name);
            EXPECT_EQ(reg.value, c.computed[i] ? computed[i] : byHand[i]);
            // Overwriting a register clears its flag, so it no longer counts as edited; keeping it
            // leaves the flag set.
            EXPECT_EQ(reg.manuallyAltered, !c.computed[i]);
        }
        const bool cancelled = c.status == ST_USER_CANCELLED;
        // REG_WIDE is the control: 0x1000 is its value from loading, and it stays only when Cancel
        // stops the whole computation.
        EXPECT_EQ(engine.data.registers[R_WIDE]->value, cancelled ? 0x1000u : 0x1000001u)
            << "a register not edited by hand is always computed";
        // Registers kept by hand do not count against the result: GEN_MATCH_HW is 1 and the
        // registers are valid unless the user cancelled.
        EXPECT_EQ(engine.data.members[Mbr::GEN_MATCH_HW].value, cancelled ? 0u : 1u);
        EXPECT_EQ(engine.registersValid, !cancelled);
        if (cancelled) {
            ASSERT_EQ(ui.flashes.size(), 1u);
            EXPECT_EQ(ui.flashes[0].text, "Computing register aborted.");
        }
    }
}

TEST(ManualRegisters, ABatchRunAsksNothingKeepsThemAndSaysSoInTheLog)
{
    // The log settings below are global to the process. The program file is redirected into the
    // temporary directory before the log is used, so the log is written there as Ovalis.LOG and
    // can be read back.
    quillon::test::TempDir dir;
    quillon::SetProgramFileOverride(dir / "Ovalis");
    quillon::ResetLogSinkForTests();
    quillon::SetLogSwitches({true, false, false});

    HeadlessEngineUi batch;
    CGenParamHandler engine;
    ASSERT_TRUE(LoadFixture(engine));
    engine.SetUi(&batch);
    // With the same option an interactive run would ask. The headless interface has nobody to ask,
    // so the edited register is kept and the run still ends with ST_OK.
    engine.data.optionWord = DCF_OPT_ASK_BEFORE_OVERWRITE;
    engine.data.registers[R_OFFSET]->value = 0x22;
    engine.data.registers[R_OFFSET]->manuallyAltered = true;
    EXPECT_EQ(engine.compute_hw_register(0, false), ST_OK);
    EXPECT_EQ(engine.data.registers[R_OFFSET]->value, 0x22u);
    EXPECT_TRUE(engine.data.registers[R_OFFSET]->manuallyAltered);
    // Was not edited, so it is computed as usual; only REG_OFFSET is held back.
    EXPECT_EQ(engine.data.registers[R_CONTROL]->value, 13u);
    const std::string log = quillon::test::ReadFile(dir / "Ovalis.LOG");
    EXPECT_NE(log.find("Register REG_OFFSET was edited by hand and is kept: no question is asked in this run."),
              std::string::npos)
        << log;
    // The log must name only registers that were kept, and REG_CONTROL was computed.
    EXPECT_EQ(log.find("REG_CONTROL"), std::string::npos);

    // Puts the global switches, sink and program file back so that later tests in the same process
    // do not log into the deleted directory.
    quillon::SetLogSwitches({});
    quillon::ResetLogSinkForTests();
    quillon::SetProgramFileOverride({});
}

// ---------------------------------------------------------------- preview, views, copies

TEST_F(Registers, ThePreviewChangesNothing)
{
    // Edited by hand to show that the preview still gives the computed 13, while the register
    // keeps both its value and its flag.
    Reg(R_CONTROL).value = 0x11;
    Reg(R_CONTROL).manuallyAltered = true;
    // No computation has run in this test, so the preview itself has to work out the define value
    // 12 before adding 1.
    EXPECT_EQ(engine.ComputeRegisterPreview(R_CONTROL), 13u) << "with the define values computed";
    EXPECT_EQ(Reg(R_CONTROL).value, 0x11u);
    EXPECT_TRUE(Reg(R_CONTROL).manuallyAltered);

    Member(Mbr::VDL_SATUR) = 500;
    // The preview clamps like the real computation: 500 becomes 0xFF in the 8-bit field, above 2
    // and 1.
    EXPECT_EQ(engine.ComputeRegisterPreview(R_TIMING), 0xFF21u);
    // Value and field are still as loaded, so the preview has not written into the register's
    // field records either.
    EXPECT_EQ(Reg(R_TIMING).value, 0x21u);
    EXPECT_EQ(Reg(R_TIMING).fields[2]->value, 0u);
    EXPECT_EQ(engine.data.errorList.overflowRegister, nullptr) << "the copy's overflow is not the engine's";

    // One past the end and -1 are both refused with 0. That is not a distinct error value, since
    // REG_MODE also computes to 0.
    EXPECT_EQ(engine.ComputeRegisterPreview(REGISTER_COUNT), 0u);
    EXPECT_EQ(engine.ComputeRegisterPreview(-1), 0u);
}

TEST_F(Registers, ViewsPackingAndSplitting)
{
    hw_reg_view_clss view = engine.GetRegisterInfo("REG_TIMING");
    ASSERT_FALSE(view.IsEmpty());
    EXPECT_STREQ(view.name, "REG_TIMING");
    EXPECT_STREQ(view.info, "Timing fields. ");
    EXPECT_EQ(view.fieldCount, 3);
    EXPECT_EQ(view.width, 16);
    // Compares addresses: the view points to the register's own texts and holds no copy, so it
    // must not outlive the register.
    EXPECT_EQ(view.defineValueTexts, &Reg(R_TIMING).defineValueTexts);
    *view.value = 0x1234;
    *view.manuallyAltered = true;
    EXPECT_EQ(Reg(R_TIMING).value, 0x1234u) << "a view changes the register in place";
    EXPECT_TRUE(Reg(R_TIMING).manuallyAltered);

    // Fields of 4, 4 and 8 bits, field 0 in the lowest bits.
    uint32_t packed = 0;
    (*view.fields)[2]->value = 3;
    // Packs from the fields and not from the value 0x1234 written above: 3 shifted by 8, 2 shifted
    // by 4, and 1 give 0x321.
    ASSERT_TRUE(view.ComposeValue(&packed));
    EXPECT_EQ(packed, 0x321u);
    // Splits from the lowest bits up: 4 bits give 4, the next 4 give 0xC, the upper 8 give 0xAB.
    // Composing must then restore 0xABC4.
    engine.SplitRegisterValue(0xABC4, R_TIMING);
    EXPECT_EQ(Reg(R_TIMING).fields[0]->value, 0x4u);
    EXPECT_EQ(Reg(R_TIMING).fields[1]->value, 0xCu);
    EXPECT_EQ(Reg(R_TIMING).fields[2]->value, 0xABu);
    engine.ComposeRegisterValue(&packed, R_TIMING);
    EXPECT_EQ(packed, 0xABC4u);
    Reg(R_TIMING).fields[0]->value = 0x1F;  // wider than its field: only its 4 bits count
    engine.ComposeRegisterValue(&packed, R_TIMING);
    // 0x1F is cut to 0xF, so its fifth bit does not spill into field 1, which stays 0xC.
    EXPECT_EQ(packed, 0xABCFu);

    // A one-field register packs to its value; splitting it changes nothing.
    Reg(R_WIDE).value = 0x0ABCDEF1;
    engine.SplitRegisterValue(5, R_WIDE);
    engine.ComposeRegisterValue(&packed, R_WIDE);
    // The 5 passed to the split has left no trace.
    EXPECT_EQ(packed, 0x0ABCDEF1u);

    EXPECT_STREQ(engine.GetRegisterInfo(R_MODE).name, "REG_MODE");
    // Four ways to miss: an unknown name, a name in the wrong case, one past the last index, and
    // -1. Each gives an empty view that can still be called and refuses to compose.
    for (const hw_reg_view_clss& empty : {engine.GetRegisterInfo("REG_NONE"), engine.GetRegisterInfo("reg_timing"),
                                          engine.GetRegisterInfo(REGISTER_COUNT), engine.GetRegisterInfo(-1)}) {
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(empty.name, nullptr);
        EXPECT_EQ(empty.fieldCount, 0);
        EXPECT_FALSE(empty.ComposeValue(&packed));
    }
    view.Clear();
    EXPECT_TRUE(view.IsEmpty());
    EXPECT_EQ(view.fields, nullptr);
}

TEST_F(Registers, CopiesGoToAnotherEngineAndBack)
{
    // Never loaded, so everything it holds after the copy came from engine.
    CGenParamHandler editor;
    engine.CopyRegistersTo(editor);
    // Fatal, because the loop dereferences every slot up to REGISTER_COUNT.
    ASSERT_EQ(editor.data.registerCount, REGISTER_COUNT);
    for (int i = 0; i < REGISTER_COUNT; ++i) {
        const hw_reg_clss& copy = *editor.data.registers[i];
        EXPECT_EQ(copy.name, Reg(i).name);
        EXPECT_EQ(copy.value, Reg(i).value);
        EXPECT_EQ(copy.equation, Reg(i).equation) << "equations are shared";
        EXPECT_EQ(copy.defineValueTexts, Reg(i).defineValueTexts);
    }
    hw_reg_clss& timing = *editor.data.registers[R_TIMING];
    ASSERT_EQ(timing.fieldCount, 3);
    // Equations may be shared, but the fields carry values the editor changes; shared records
    // would alter the engine before the copy is given back.
    EXPECT_NE(timing.fields[0].get(), Reg(R_TIMING).fields[0].get()) << "field records are the copy's own";
    EXPECT_EQ(timing.fields[2]->equation, Reg(R_TIMING).fields[2]->equation);

    // The register editor changes its copy and gives it back.
    timing.fields[0]->value = 9;
    timing.value = 0x99;
    timing.manuallyAltered = true;
    // Remembers the address of the record, to tell assignment into it from replacement by a new
    // one.
    const hw_field_clss* field = Reg(R_TIMING).fields[0].get();
    engine.CopyRegistersFrom(editor);
    EXPECT_EQ(Reg(R_TIMING).value, 0x99u);
    EXPECT_TRUE(Reg(R_TIMING).manuallyAltered);
    EXPECT_EQ(Reg(R_TIMING).fields[0].get(), field) << "an existing field record is assigned";
    EXPECT_EQ(field->value, 9u);

    // A source with fewer registers leaves the destination none past them,
    // and overflow details that named the old registers go.
    engine.data.errorList.overflowRegister = &Reg(R_TIMING);
    engine.data.errorList.overflowField = field;
    CGenParamHandler small;
    // REG_MODE sits at position 0 here, where engine has REG_CONTROL. The check for its name below
    // shows that registers are copied by position and not matched by name.
    small.data.registers[0] = std::make_unique<hw_reg_clss>(*editor.data.registers[R_MODE]);
    small.data.registerCount = 1;
    // Removes the other registers of engine, REG_TIMING included, so field must not be
    // dereferenced from here on.
    engine.CopyRegistersFrom(small);
    EXPECT_EQ(engine.data.registerCount, 1);
    EXPECT_EQ(Reg(0).name, "REG_MODE");
    // The slot itself has to be empty; a lowered count alone would leave the old register alive
    // behind it.
    EXPECT_FALSE(engine.data.registers[1]);
    EXPECT_EQ(engine.data.errorList.overflowRegister, nullptr);
    EXPECT_EQ(engine.data.errorList.overflowField, nullptr);
}

}  // namespace
