// Loading the infofile pair of tests/engine/data: what it loads to, the
// failure of each step with its status and message, the product change that
// reads the option sections again, and the section forms one at a time.

#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/Equation.h"
#include "engine/EquationExceptions.h"
#include "engine/HwRegister.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "engine/TextReader.h"
#include "platform/Format.h"
#include "tests/engine/InfofileFixture.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quillon::test::InfofileDataDir;
using quillon::test::kBoardInfofile;
using quillon::test::LoadFixture;
using quillon::test::ReadFile;
using quillon::test::TempDir;
using quillon::test::WriteFile;

// Indexes of what the pair adds, in the order it is read.
enum FixtureMember : int {
    // Members the files declare are appended after the built-in ones, so the first gets index
    // BUILTIN_MEMBER_COUNT and each later one the next number. A member added to either infofile
    // has to be entered here at its place in the reading order, or every index after it names the
    // wrong member.
    M_TST_MODE_A = BUILTIN_MEMBER_COUNT,
    M_TST_MODE_B,
    M_VDC_VID_WIDTH_OTH0,
    M_VDC_WD12,
    M_TB_GAIN,
    M_DEF_COMMON_BASE,
    M_FCT_TWICE,
    // Named in both files but given one index, since the second declaration reuses the member.
    // MembersAndDefineValues checks that it still appears twice in defineValues.
    M_DEF_SHARED,
    M_DEF_BOARD,
    FIXTURE_MEMBER_COUNT
};
enum FixtureOption : int {
    // Board options the files declare follow the built-in ones in the same way. VDC_WD12 has no
    // entry here because its choice is given no option: the parameter test expects -1 for it.
    O_TST_MODE_A_AV = BUILTIN_BOARD_OPTION_COUNT,
    O_TST_MODE_B_AV,
    O_VDC_VID_WIDTH_OTH0_AV,
    O_TB_GAIN_LOW_AV,
    FIXTURE_OPTION_COUNT
};
enum FixtureParam : int { P_GTEST_COMMON_MODE = BUILTIN_PARAM_COUNT, P_GTB_GAIN, FIXTURE_PARAM_COUNT };

// An empty equation gives -1, a value no test here expects, so an equation that was not loaded
// shows up as a failed comparison instead of a call through an empty reference. Evaluating can
// also write members: the compatibility filters are run through this function for that effect
// alone.
double Evaluate(const EquationRef& equation)
{
    return equation ? equation->Evaluate().value : -1;
}

// An equation of the engine's, parsed now (as ParseAllEquations would).
EquationRef Parse(CGenParamHandler& engine, const char* text)
{
    // The entry goes straight to the parser and does not pass through the engine's queue, so a
    // test can parse an equation after the load without disturbing the check that the queue is
    // empty.
    equation_text_clss entry;
    entry.text = text;
    entry.kind = EQK_REGISTER;
    return ParseEngineEquation(engine, entry);
}

// GoogleTest builds a new object of this class for each test, so each one starts from its own full
// load and may change members, options and parameters without affecting the next.
class FixtureLoad : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can index the
    // engine's tables on the assumption that the load succeeded. The load error is printed as the
    // reason.
    void SetUp() override { ASSERT_TRUE(LoadFixture(engine)) << engine.GetLoadError(); }

    const brd_opt_clss& Option(int index) const { return engine.boardOptions[index]; }
    // Copies the values out so that they can be compared with a list. An option without an array
    // gives an empty vector, which is what {} stands for in the tables below; an array with a
    // count of 0 would look the same.
    std::vector<uint32_t> ArrayOf(int index) const
    {
        const brd_opt_array* array = Option(index).array.get();
        if (!array) return {};
        return std::vector<uint32_t>(array->values, array->values + array->count);
    }

    CGenParamHandler engine;
};

TEST_F(FixtureLoad, HeaderAndLoadState)
{
    EXPECT_EQ(engine.data.errorList.loadStatus, ST_OK);
    EXPECT_FALSE(engine.loadFailed);
    EXPECT_EQ(engine.GetLoadError(), "");
    EXPECT_TRUE(engine.loaderException.ok);
    // The load queues equation texts while it reads and parses them afterwards, so an empty queue
    // shows that the parse went through to the end.
    EXPECT_TRUE(engine.data.equationQueue.empty());
    // The board's header overwrites the common one's.
    EXPECT_EQ(engine.data.revision, "4.5.6");
    EXPECT_EQ(engine.data.infofileName, "TESTBOARD.INF");
    EXPECT_STREQ(engine.GetProductName(), "TB-100");
    EXPECT_EQ(engine.data.infoLine, "Board infofile of the engine tests.");
    EXPECT_EQ(engine.data.comments, " Board infofile of the engine tests: two products, a few registers.\r\n");
    EXPECT_EQ(engine.commonInfofilePath, InfofileDataDir() / "OVALIS.INF");
    EXPECT_EQ(engine.boardInfofilePath, InfofileDataDir() / kBoardInfofile);
}

TEST_F(FixtureLoad, MembersAndDefineValues)
{
    // MEMBER_SET goes with a member whose value the file gives, even when that value is 0 as for
    // VDC_WD12. The define values stand at 0 without that flag, because loading parses their
    // equations but does not compute them.
    const struct {
        int index;
        const char* name;
        uint32_t value;
        uint32_t flags;
    } members[] = {
        {M_TST_MODE_A, "TST_MODE_A", 0, MEMBER_DYNAMIC},
        {M_TST_MODE_B, "TST_MODE_B", 1, MEMBER_DYNAMIC | MEMBER_SET},  // initial value 1
        {M_VDC_VID_WIDTH_OTH0, "VDC_VID_WIDTH_OTH0", 0, MEMBER_DYNAMIC},
        {M_VDC_WD12, "VDC_WD12", 0, MEMBER_DYNAMIC | MEMBER_SET},
        {M_TB_GAIN, "TB_GAIN", 7, MEMBER_DYNAMIC | MEMBER_SET},
        {M_DEF_COMMON_BASE, "DEF_COMMON_BASE", 0, MEMBER_DYNAMIC},
        {M_FCT_TWICE, "FCT_TWICE", 0, MEMBER_DYNAMIC | MEMBER_VOLATILE},  // called by an equation
        {M_DEF_SHARED, "DEF_SHARED", 0, MEMBER_DYNAMIC},
        {M_DEF_BOARD, "DEF_BOARD", 0, MEMBER_DYNAMIC},
    };
    // Fatal on purpose: the loop indexes the vector with the enum's values, and a shorter vector
    // would be read past its end.
    ASSERT_EQ(engine.data.members.size(), static_cast<size_t>(FIXTURE_MEMBER_COUNT));
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        const gen_par_clss& member = engine.data.members[m.index];
        EXPECT_EQ(member.name, m.name);
        EXPECT_EQ(member.index, m.index);
        EXPECT_EQ(member.value, m.value);
        EXPECT_EQ(member.flags, m.flags);
    }
    // DEF_SHARED is named in both files: one member, listed twice, the board's equation.
    EXPECT_EQ(engine.data.defineValues,
              (std::vector<uint32_t>{M_DEF_COMMON_BASE, M_FCT_TWICE, M_DEF_SHARED, M_DEF_SHARED, M_DEF_BOARD}));
    // The result 2 comes from the board's equation, which replaced the one the common file gave
    // the same member.
    EXPECT_EQ(Evaluate(engine.data.members[M_DEF_SHARED].equation), 2);
    // Define values keep the 0 seen in the table until this call evaluates their equations and
    // stores the results. DEF_BOARD then holds DEF_COMMON_BASE + DEF_SHARED, that is 10 + 2 = 12.
    engine.ComputeDefineValues();
    EXPECT_EQ(engine.data.members[M_DEF_BOARD].value, 12u);
    // A function member reads its argument from DAT_INTERNAL_ARG. Setting that to 21 by hand
    // stands in for the call FCT_TWICE[ 21 ], which gives 42.
    engine.data.members[Mbr::DAT_INTERNAL_ARG].value = 21;
    EXPECT_EQ(Evaluate(engine.data.members[M_FCT_TWICE].equation), 42);
}

TEST_F(FixtureLoad, BoardOptions)
{
    ASSERT_EQ(engine.boardOptions.size(), static_cast<size_t>(FIXTURE_OPTION_COUNT));
    // The value field depends on the form of the option. A plain option holds its number, an array
    // option holds 1 whatever its elements are, and an equation option holds the marker
    // EQUATION_VALUE, so its real value has to be asked for through BoardOptionValue. The number
    // 0777 is octal in the file as it is here (511), and 0xFFFFFFFF is the largest value that
    // loads.
    const struct {
        int index;
        uint32_t value;
        std::vector<uint32_t> array;
    } options[] = {
        {Bopt::ANA_VID_AVAIL, 1, {}},
        {Bopt::DIG_VID_AVAIL, 1, {}},  // no in common, yes in TB-100
        {Bopt::PCK_INTMAX_DIV_FACT, 8, {}},
        {Bopt::EXP_TIMER_MAX_VALUE, 0777, {}},
        {Bopt::EXP_TIMER_MIN_VALUE, 0xFFFFFFFF, {}},
        {Bopt::PLL_FREQ_LIMIT, 1, {30000000, 80000000}},
        {Bopt::PCK_FRQ_LM_SP_MONO, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {Bopt::VID_STD_RS170_HORZ, 1, {54, 112, 20, 640}},
        {Bopt::VID_STD_CCIR_VERT, 1, {3, 19, 3, 288}},
        {Bopt::VID_STD_RS170_PCLK, brd_opt_clss::EQUATION_VALUE, {}},
        {Bopt::ANA_VID_AMPL_LIMIT, 1, {}},  // an equation in common, a number in TB-100
        {Bopt::EXP_ASY_CLK_FREQ, brd_opt_clss::EQUATION_VALUE, {}},
        {Bopt::CT_MAX_TAPS, 1, {1, 1, 1, 1, 1, 1}},  // not named: its built-in type
        {O_TST_MODE_A_AV, 1, {}},
        {O_TST_MODE_B_AV, 0, {}},
        {O_VDC_VID_WIDTH_OTH0_AV, 1, {}},
        {O_TB_GAIN_LOW_AV, 1, {1, 1, 1, 1}},
    };
    for (const auto& o : options) {
        SCOPED_TRACE(Option(o.index).name);
        EXPECT_EQ(Option(o.index).value, o.value);
        EXPECT_EQ(ArrayOf(o.index), o.array);
    }
    EXPECT_EQ(Option(O_TB_GAIN_LOW_AV).name, "TB_GAIN_LOW_AV");
    EXPECT_EQ(Evaluate(Option(Bopt::VID_STD_RS170_PCLK).equation), 12500000);
    // Evaluates the option's equation and returns 1000000, where the value field itself holds just
    // the marker. For a plain option such as the next one the same call returns the stored number.
    EXPECT_EQ(engine.BoardOptionValue(Bopt::EXP_ASY_CLK_FREQ), 1000000u);
    EXPECT_EQ(engine.BoardOptionValue(Bopt::ANA_VID_AMPL_LIMIT), 1u);
}

TEST_F(FixtureLoad, ParametersTheirChoicesEquationsAndMessages)
{
    ASSERT_EQ(engine.params.size(), static_cast<size_t>(FIXTURE_PARAM_COUNT));
    // Not const, because the test sets mode.value further down to drive the equations that read
    // VALUE.
    CNewGenParam& mode = *engine.params[P_GTEST_COMMON_MODE];
    EXPECT_EQ(mode.identifier, "GTEST_COMMON_MODE");
    EXPECT_EQ(mode.index, P_GTEST_COMMON_MODE);
    EXPECT_EQ(mode.flags, MULT_VAL_PAR | IS_INTERACTIVE | ONE_VAL_PAR | DYNAMIC) << "the second block ORs its flags";
    EXPECT_EQ(mode.pageCaption, "Test Page");
    EXPECT_EQ(mode.displayName, "Common Mode");
    ASSERT_EQ(mode.choices.size(), 2u);
    // A choice refers to its member and its board option by index into the engine's tables, and -1
    // means that it has none. The choices of GTB_GAIN show both cases: the first has a member and
    // no option, the second an option and no member.
    EXPECT_EQ(mode.choices[0].member, M_TST_MODE_A);
    EXPECT_EQ(mode.choices[0].option, O_TST_MODE_A_AV);
    EXPECT_EQ(mode.choices[0].value, 1);
    EXPECT_EQ(mode.choices[1].member, M_TST_MODE_B);
    EXPECT_EQ(mode.choices[1].option, O_TST_MODE_B_AV);
    EXPECT_EQ(mode.choices[1].value, 2);
    EXPECT_EQ(mode.GetChoiceText(&mode.choices[1]), "second mode");
    ASSERT_EQ(mode.errorMessages.size(), 2u);
    // Messages are numbered from 1 in the order read. An autocorrect equation that names a message
    // evaluates to this number, which is why autocorrect[0] gives 2 below.
    EXPECT_EQ(mode.errorMessages[0].number, 1u);
    EXPECT_EQ(mode.errorMessages[0].name, "ERR_MODE_BAD");
    EXPECT_EQ(mode.errorMessages[0].text, "The mode is not valid.");
    EXPECT_EQ(mode.errorMessages[1].number, 2u);
    EXPECT_EQ(mode.errorMessages[1].text, "The mode is too high: choose \"low\".");

    // Both files' valid equations, each in its slot; the others once.
    mode.value = 5;
    // Slot 0 holds the common file's equation and slot 1 the board's, so neither replaces the
    // other. With VALUE at 5 both are false: 5 < 2 fails, and so does 5 != 5.
    EXPECT_EQ(Evaluate(mode.valid[0]), 0);  // VALUE < 2
    EXPECT_EQ(Evaluate(mode.valid[1]), 0);  // VALUE != 5
    mode.value = 1;
    EXPECT_EQ(Evaluate(mode.valid[0]), 1);
    EXPECT_EQ(Evaluate(mode.enable[0]), 1);       // TST_MODE_B.VALUE == 1
    EXPECT_EQ(Evaluate(mode.pagelinks[0]), 0);
    EXPECT_EQ(Evaluate(mode.autocorrect[0]), 2);  // ERR_MODE_TOO_HIGH, the second message
    // These three keywords were given in one file, so their second slot stays empty.
    EXPECT_FALSE(mode.enable[1] || mode.pagelinks[1] || mode.autocorrect[1]);

    const CNewGenParam& gain = *engine.params[P_GTB_GAIN];
    EXPECT_EQ(gain.flags, NUM_PAR | ED_FLD_LONG | DYNAMIC);
    ASSERT_EQ(gain.choices.size(), 2u);
    EXPECT_EQ(gain.choices[0].member, M_TB_GAIN);
    EXPECT_EQ(gain.choices[0].option, -1);
    EXPECT_EQ(gain.choices[0].text, CHOICE_TEXT_NONE);
    EXPECT_EQ(gain.choices[1].member, -1);
    EXPECT_EQ(gain.choices[1].option, O_TB_GAIN_LOW_AV);
    EXPECT_EQ(gain.choices[1].value, 1);
    EXPECT_EQ(Evaluate(gain.enable[0]), 1);

    // A built-in parameter gets the board's choices and the common check.
    CNewGenParam& width = *engine.params[Gp::GVDC_VID_WIDTH];
    // Five choices are built in, at 0 to 4, and the board adds two behind them. Appending keeps
    // the positions of the built-in choices unchanged.
    ASSERT_EQ(width.choices.size(), 7u);
    EXPECT_EQ(width.choices[5].member, M_VDC_VID_WIDTH_OTH0);
    EXPECT_EQ(width.choices[5].option, O_VDC_VID_WIDTH_OTH0_AV);
    EXPECT_EQ(width.GetChoiceText(&width.choices[5]), "ten bits");
    EXPECT_EQ(width.choices[6].member, M_VDC_WD12);
    EXPECT_EQ(width.choices[6].option, -1);
    EXPECT_EQ(width.choices[6].value, 12);
    width.value = 0;
    EXPECT_EQ(Evaluate(width.valid[0]), 0);  // VALUE > 0, written over two lines

    EXPECT_EQ(engine.quotedTexts.size(), 5u);
    EXPECT_EQ(engine.quotedTexts[4].text, "low");
}

TEST_F(FixtureLoad, ProductsAndCompatibilityEntries)
{
    ASSERT_EQ(engine.products.size(), 2u);
    EXPECT_EQ(engine.products[0].name, "TB-100");
    EXPECT_EQ(engine.products[0].sectionHeader, "[OPTION_TB100]");
    EXPECT_EQ(engine.products[1].name, "TB-200");
    EXPECT_EQ(engine.GetProductSection("TB-200"), "[OPTION_TB200]");
    // Product names are compared with their case, and a name that is not found gives an empty
    // section. File names are treated differently: see FileNamesAreMatchedWhateverTheirCase.
    EXPECT_EQ(engine.GetProductSection("tb-200"), "");

    ASSERT_EQ(engine.compatEntries.size(), 2u);
    EXPECT_EQ(engine.compatEntries[0].oldName, "OLD_TEST_MODE");
    EXPECT_EQ(engine.compatEntries[1].oldName, "OLD_GAIN");
    // A filter takes the old value from DAT_VALUE_READ and stores the converted one itself, so the
    // tests look at the members it writes and ignore its result. From 3 the first filter sets
    // TST_MODE_A to 3, and the second sets VDL_GAIN to 3 * 2 = 6.
    engine.data.members[Mbr::DAT_VALUE_READ].value = 3;
    Evaluate(engine.compatEntries[0].filter);
    Evaluate(engine.compatEntries[1].filter);
    EXPECT_EQ(engine.data.members[M_TST_MODE_A].value, 3u);
    EXPECT_EQ(engine.data.members[Mbr::VDL_GAIN].value, 6u);
}

TEST_F(FixtureLoad, Registers)
{
    // A register made of fields has the sum of their widths and their defaults packed from the
    // lowest bits up. REG_TIMING has fields of 4, 4 and 8 bits with defaults 1, 2 and 0, which
    // gives 16 bits and 1 + (2 << 4) = 0x21. The defineValues column counts the names given to the
    // register's values: a 2-bit register such as REG_MODE has 2 * 2 = 4 of them.
    const struct {
        const char* name;
        uint32_t value;
        int width;
        bool isUnsigned;
        bool flagOverflow;
        bool equation;
        size_t defineValues;
        const char* info;
    } registers[] = {
        {"REG_CONTROL", 0, 8, true, false, true, 0,
         "Control register of the test board. Its value follows the board's define values. "},
        {"REG_MODE", 2, 2, true, true, true, 4, "no information available."},
        {"REG_OFFSET", 0, 8, false, true, true, 0, "A signed offset. "},
        {"REG_WIDE", 0x1000, 28, true, true, true, 0, "A 28-bit counter, wider than a float holds exactly. "},
        {"REG_COUNT32", 0, 32, true, false, true, 0, "no information available."},
        {"REG_FIXED", 0x5A, 8, true, false, false, 0, "no information available."},
        {"REG_TIMING", 0x21, 16, true, false, false, 0, "Timing fields. "},
    };
    // Fatal, since the loop dereferences the first seven entries of the register table.
    ASSERT_EQ(engine.data.registerCount, 7);
    for (int i = 0; i < 7; ++i) {
        const auto& r = registers[i];
        SCOPED_TRACE(r.name);
        const hw_reg_clss& reg = *engine.data.registers[i];
        EXPECT_EQ(reg.name, r.name);
        EXPECT_EQ(reg.value, r.value);
        EXPECT_EQ(reg.defaultValue, r.value);
        EXPECT_EQ(reg.width, r.width);
        EXPECT_EQ(reg.isUnsigned, r.isUnsigned);
        EXPECT_EQ(reg.flagOverflow, r.flagOverflow);
        EXPECT_EQ(static_cast<bool>(reg.equation), r.equation);
        EXPECT_EQ(reg.defineValueTexts.size(), r.defineValues);
        EXPECT_EQ(reg.info, r.info);
        EXPECT_FALSE(reg.manuallyAltered);
    }
    // Entries from registerCount on are empty.
    EXPECT_FALSE(engine.data.registers[7]);
    // A value name is stored ready for display: the value in lower-case hex, right-aligned and
    // followed by H, then the name. The entry's position in the vector is the value, so entry 3
    // starts with 3H and entry 10 of FLD_MID below with aH.
    EXPECT_EQ(engine.data.registers[1]->defineValueTexts[3], "       3H  mode auto");

    const hw_reg_clss& timing = *engine.data.registers[6];
    ASSERT_EQ(timing.fieldCount, 3);
    const hw_field_clss& mid = *timing.fields[1];
    EXPECT_EQ(mid.name, "FLD_MID");
    // A protected field is not regular and has no equation, so it keeps the default the file gives
    // it, here 2. Its 4 bits allow 16 values, and each has a name.
    EXPECT_FALSE(mid.regular);
    EXPECT_FALSE(mid.equation);
    EXPECT_EQ(mid.info, "Fixed at 2. ");
    EXPECT_EQ(mid.defineValueTexts.size(), 16u);
    EXPECT_EQ(mid.defineValueTexts[10], "       aH  ten");
    EXPECT_TRUE(timing.fields[0]->regular);
    // The argument in brackets is passed to the function member: with VDL_SATUR at 50 the equation
    // gives 2 * 50 - 97 = 3.
    EXPECT_EQ(Evaluate(timing.fields[2]->equation), 3);  // FCT_TWICE[ VDL_SATUR ] - 97
    EXPECT_FALSE(timing.fields[3]);
}

TEST_F(FixtureLoad, AProductChangeReadsOnlyTheOptionSectionsAgain)
{
    // What a DCF read put into the engine stays.
    engine.data.comments = "the DCF's comments\r\n";
    // No section names this option. The value set here shows that the product change resets the
    // options it reads and leaves the others alone.
    engine.boardOptions[Bopt::HIGH_SPEED_GRAB].value = 1;
    // Parsed once and evaluated across all the product changes below, to show that a parsed
    // equation looks at the option's present form each time. Under TB-100 the first option is a
    // single value, so the index 2 has no effect and the sum is 1000000 + 1.
    EquationRef reader = Parse(engine, "value = EXP_ASY_CLK_FREQ[ 2 ] + ANA_VID_AMPL_LIMIT");
    ASSERT_TRUE(reader);
    EXPECT_EQ(Evaluate(reader), 1000000 + 1);

    ASSERT_EQ(engine.LoadProductOptions("TB-200"), 0) << engine.GetLoadError();
    EXPECT_STREQ(engine.GetProductName(), "TB-200");
    EXPECT_EQ(engine.data.comments, "the DCF's comments\r\n");
    EXPECT_EQ(Option(Bopt::DIG_VID_AVAIL).value, 0u) << "[COMMON_OPTIONS] is read again";
    EXPECT_EQ(Option(Bopt::PCK_INTMAX_DIV_FACT).value, 16u);
    EXPECT_EQ(Option(O_VDC_VID_WIDTH_OTH0_AV).value, 0u);
    EXPECT_EQ(Option(Bopt::HIGH_SPEED_GRAB).value, 1u) << "an option no section names keeps its value";
    // TB-200 turns the option from an equation into an array. An index in an equation counts from
    // 1, so EXP_ASY_CLK_FREQ[ 2 ] in reader now gives the second element, 6.
    EXPECT_EQ(ArrayOf(Bopt::EXP_ASY_CLK_FREQ), (std::vector<uint32_t>{5, 6}));
    EXPECT_TRUE(Option(Bopt::ANA_VID_AMPL_LIMIT).IsEquationOption()) << "an equation again, as in a full load";
    // Equations parsed before read each option as what it is now.
    EXPECT_EQ(Evaluate(reader), 6 + 0);
    // ANA_VID_AMPL_LIMIT is an equation again that depends on this member: it gave 0 before and
    // gives 1 at 2000, which takes the sum from 6 to 7.
    engine.data.members[Mbr::VDL_AMPL].value = 2000;
    EXPECT_EQ(Evaluate(reader), 6 + 1);

    // The counts are those of the first load. Reading the option sections a second time finds the
    // options already declared and adds no members, options, parameters, registers, define values
    // or products.
    EXPECT_EQ(engine.data.members.size(), static_cast<size_t>(FIXTURE_MEMBER_COUNT));
    EXPECT_EQ(engine.boardOptions.size(), static_cast<size_t>(FIXTURE_OPTION_COUNT));
    EXPECT_EQ(engine.params.size(), static_cast<size_t>(FIXTURE_PARAM_COUNT));
    EXPECT_EQ(engine.data.registerCount, 7);
    EXPECT_EQ(engine.data.defineValues.size(), 5u);
    EXPECT_EQ(engine.products.size(), 2u);
    EXPECT_EQ(engine.compatEntries.size(), 2u);
    EXPECT_TRUE(engine.data.equationQueue.empty());
    EXPECT_EQ(engine.data.errorList.loadStatus, ST_OK);

    // Going back replaces the array and the equation with the TB-100 forms, so the same parsed
    // equation gives its first result again.
    ASSERT_EQ(engine.LoadProductOptions("TB-100"), 0);
    EXPECT_EQ(Evaluate(reader), 1000000 + 1);
    EXPECT_EQ(Option(Bopt::DIG_VID_AVAIL).value, 1u);
    EXPECT_FALSE(engine.loadFailed);
}

TEST_F(FixtureLoad, AnUnknownProductFailsTheProductChange)
{
    // LoadProductOptions returns 0 on success and 1 on failure. The reason is left in
    // loaderException and in the load error, as after a full load.
    EXPECT_EQ(engine.LoadProductOptions("TB-300"), 1);
    EXPECT_TRUE(engine.loadFailed);
    EXPECT_STREQ(engine.loaderException.name, XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS);
    EXPECT_NE(engine.GetLoadError().find("Exception: XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS"), std::string::npos);
}

TEST(InfofileLoad, StandardTimingsComeFromTheOptionsOnceTheirEquationsAreParsed)
{
    CGenParamHandler engine;
    const fs::path dir = InfofileDataDir();
    // Loads in the two steps that LoadFixture joins, so that the state between reading the files
    // and parsing the equations can be looked at.
    ASSERT_EQ(engine.LoadInfofiles(dir / "OVALIS.INF", dir / kBoardInfofile, "[OPTION_TB100]", true), 0);
    // The RS-170 clock is an equation not parsed yet: its built-in default stands in.
    EXPECT_EQ(engine.stdTimings[STD_TIMING_RS170].pixelClock, 12271800u);
    // The return value false means success here, unlike LoadFixture, which returns true for it.
    // Parsing also brings the timing records up to date, as the table below shows without a
    // separate call.
    EXPECT_FALSE(engine.ParseAllEquations());
    const struct {
        int record;
        int standard;
        int video;
        uint32_t clock;
        // Durations are in microseconds: the option's pixel counts divided by the clock in MHz.
        // For RS-170 the counts 54, 112, 20 and 640 at 12.5 MHz give 4.32, 8.96, 1.6 and 51.2. The
        // NTSC record takes the same options as RS-170, and PAL the same as CCIR.
        double durations[4];
        uint32_t lines[4];
    } timings[] = {
        {STD_TIMING_RS170, Mbr::VDT_STD_170, Mbr::VDC_MONO, 12500000, {4.32, 8.96, 1.6, 51.2}, {3, 16, 3, 240}},
        {STD_TIMING_NTSC, Mbr::VDT_STD_NTSC, Mbr::VDC_C_COLOR, 12500000, {4.32, 8.96, 1.6, 51.2}, {3, 16, 3, 240}},
        {STD_TIMING_CCIR, Mbr::VDT_STD_CCIR, Mbr::VDC_MONO, 14800000, {5, 140 / 14.8, 24 / 14.8, 768 / 14.8},
         {3, 19, 3, 288}},
        {STD_TIMING_PAL, Mbr::VDT_STD_PAL, Mbr::VDC_C_COLOR, 14800000, {5, 140 / 14.8, 24 / 14.8, 768 / 14.8},
         {3, 19, 3, 288}},
    };
    for (const auto& t : timings) {
        SCOPED_TRACE(t.record);
        const std_timing_clss& record = engine.stdTimings[t.record];
        EXPECT_EQ(record.standardMember, t.standard);
        EXPECT_EQ(record.videoStandardMember, t.video);
        EXPECT_EQ(record.pixelClock, t.clock);
        for (int i = 0; i < 4; ++i) {
            // Compared with a tolerance because quotients such as 140 / 14.8 have no exact binary
            // form. The line counts are integers and have to match exactly.
            EXPECT_NEAR(record.horizontal[i], t.durations[i], 1e-9);
            EXPECT_EQ(record.vertical[i], t.lines[i]);
        }
    }
    // A clock of 0 gives infinite durations.
    engine.boardOptions[Bopt::VID_STD_CCIR_PCLK].value = 0;
    // The records hold computed values, so a changed option does not reach them until this call.
    // The PAL record is the one checked, which shows again that it follows the CCIR clock.
    engine.ComputeStdTimings();
    EXPECT_EQ(engine.stdTimings[STD_TIMING_PAL].horizontal[0], std::numeric_limits<double>::infinity());
}

// ---------------------------------------------------------------- the pair changed

// A copy of the pair in a folder of its own, changed line by line.
class ChangedPair {
public:
    // Reads both files of the pair into memory. Changes are made to these copies and reach the
    // disk with Write, so the test data itself stays as it is.
    ChangedPair()
    {
        m_files[0] = SplitLines(ReadFile(InfofileDataDir() / "OVALIS.INF"));
        m_files[1] = SplitLines(ReadFile(InfofileDataDir() / kBoardInfofile));
    }

    // file 'C' (common) or 'B' (board). The first line equal to line is
    // replaced by replacement ('\n' between lines; "" removes the line).
    // Without line the whole file is replaced, or removed without
    // replacement. Returns the one-based number of the line changed, 0 for
    // a whole file.
    int Change(char file, const char* line, const char* replacement)
    {
        // Any letter other than C selects the board file.
        File& f = m_files[file == 'C' ? 0 : 1];
        // A null line means the whole file. A null replacement then marks it absent, while ""
        // leaves a file that exists and is empty; the loader is tested with both. New text takes
        // over the lines but keeps the line end the file had.
        if (!line) {
            f.present = replacement != nullptr;
            f.lines.clear();
            if (replacement && *replacement) f.lines = SplitLines(replacement).lines;
            return 0;
        }
        for (size_t i = 0; i < f.lines.size(); ++i) {
            if (f.lines[i] != line) continue;
            // The line is taken out first and the new ones go in at the same index, so what
            // follows moves by the number of lines added minus one. Where a line is given, the
            // replacement must not be null, because the next statement reads its first character.
            f.lines.erase(f.lines.begin() + static_cast<long>(i));
            if (*replacement) {
                const std::vector<std::string> added = SplitLines(replacement).lines;
                f.lines.insert(f.lines.begin() + static_cast<long>(i), added.begin(), added.end());
            }
            // The place where the first replacement line now stands. When the line was just
            // removed, it is the number of the line that moved up, or one past the end.
            return static_cast<int>(i) + 1;
        }
        // A line that no longer matches the test data has to fail the test here. Otherwise the
        // unchanged pair would load and the case would fail later for a reason that is hard to
        // see.
        ADD_FAILURE() << "no line " << line;
        return 0;
    }

    // The one-based number of the first line equal to line in a changed file.
    int LineOf(char file, const char* line) const
    {
        const File& f = m_files[file == 'C' ? 0 : 1];
        for (size_t i = 0; i < f.lines.size(); ++i) {
            if (f.lines[i] == line) return static_cast<int>(i) + 1;
        }
        // One past the last line when the text is not found.
        return static_cast<int>(f.lines.size()) + 1;
    }
    // The text of line number (one-based) as the reader gives it.
    std::string TextAt(char file, int number) const
    {
        const File& f = m_files[file == 'C' ? 0 : 1];
        // Numbers outside the file give an empty text, which covers 0 for a whole-file change and
        // a message about the end of the file.
        if (number < 1 || number > static_cast<int>(f.lines.size())) return "";
        std::string text = f.lines[number - 1];
        // The expected text is compared character by character with the loader's message, so tabs
        // become blanks and trailing blanks go, as in the line the reader hands out.
        for (char& c : text) c = c == '\t' ? ' ' : c;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    // Writes the files into the folder.
    void Write() const
    {
        const char* names[] = {"OVALIS.INF", kBoardInfofile};
        for (int i = 0; i < 2; ++i) {
            // A file marked absent is not created, which is how the cases with a missing file come
            // about.
            if (!m_files[i].present) continue;
            std::string text;
            // The last line gets a line end too, even if the original file had none. A test that
            // needs a file without one has to cut it off after Write.
            for (const std::string& line : m_files[i].lines) text += line + m_files[i].lineEnd;
            WriteFile(dir / names[i], text);
        }
    }
    fs::path Path(char file) const { return dir / (file == 'C' ? "OVALIS.INF" : kBoardInfofile); }

    TempDir dir;

private:
    struct File {
        std::vector<std::string> lines;
        std::string lineEnd = "\n";
        bool present = true;
    };
    static File SplitLines(const std::string& text)
    {
        File file;
        // One CR LF anywhere makes the whole file CR LF when it is written back, so the board file
        // keeps its line form through a change.
        if (text.find("\r\n") != std::string::npos) file.lineEnd = "\r\n";
        size_t start = 0;
        // A final line end does not produce an empty last line: for "a\nb\n" the start reaches the
        // size after two lines. For "a\nb" the end is set to the size, "b" is still taken and the
        // start then lies past the end, which also stops the loop.
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            file.lines.push_back(line);
            start = end + 1;
        }
        return file;
    }

    File m_files[2];
};

struct Edit {
    char file;
    const char* line;
    const char* replacement;
};

// One way to break the pair and what the load must report for it. The edits are applied in order,
// and the first one decides which file, and normally which line, the message names.
struct LoadFailureCase {
    const char* name;
    std::vector<Edit> edits;
    const char* failure;
    uint32_t status;
    int lineOffset;                // the message's line: the first edit's line plus this
    const char* text = nullptr;    // the message's text; null: the text of that line
    const char* atLine = nullptr;  // the message's line is the first line equal to this instead
};

// One character over the limit of 37 for a revision, a product name or a register name.
// TheLimitsThatStillLoad uses 37 for the other side of the limit.
const std::string kLongWord(38, 'W');
const std::string kLongLine(510, 'X');
// The format tag and its blank do not count towards the limit: the revision is "4.5.6" plus 32
// zeros, 37 characters in all. The next string has 33 zeros and so 38.
const std::string kRevision37 = "60BF 4.5.6" + std::string(32, '0');
const std::string kRevision38 = "60BF 4.5.6" + std::string(33, '0');
// The product name is the first word of its line, so the 38 characters have to be in that word.
// The rest of the line is not part of the name.
const std::string kProductName38 = kLongWord + " product";

TEST(InfofileLoad, EachFailureHasItsStatusAndMessage)
{
    // Twelve values are the most an array option takes, as the unchanged line in the board file
    // has. The thirteenth makes the line fail.
    const std::string array13 = "PCK_FRQ_LM_SP_MONO array 1 2 3 4 5 6 7 8 9 10 11 12 13";
    // The load stops at the first failure, so the exception name also tells which step was
    // reached, and the rows follow the order of the steps. Many rows go just over a limit: three
    // fields of 4, 4 and 25 bits make 33, one more than a register holds, and a default of 16
    // needs five bits in a field of 4. An offset is used where the failure is noticed later than
    // the changed line: a second valid line put after line n is reported at n + 1.
    const LoadFailureCase cases[] = {
        // The files.
        {"board file missing", {{'B', nullptr, nullptr}}, XCPT_INFOFILE_NOT_FOUND, ST_FILE_MISSING, 0, ""},
        {"board file empty", {{'B', nullptr, ""}}, XCPT_INFOFILE_NOT_FOUND, ST_FILE_MISSING, 0, ""},
        {"common file missing", {{'C', nullptr, nullptr}}, XCPT_OVALIS_INFOFILE_NOT_FOUND, ST_FILE_MISSING, 0, ""},
        // Headers.
        {"common header line", {{'C', "[INFO_FILE]", "[INFO-FILE]"}}, XCPT_CANNOT_READ_COMMON_HEADER,
         ST_BAD_SECTION_LINE, 0},
        {"common format tag", {{'C', "60BF 1.2.3", "60BE 1.2.3"}}, XCPT_CANNOT_READ_COMMON_HEADER, ST_BAD_WORD, 0},
        {"board revision of 38 characters", {{'B', "60BF 4.5.6", kRevision38.c_str()}}, XCPT_CANNOT_READ_HEADER,
         ST_BAD_WORD, 0},
        {"board product of 38 characters", {{'B', "TB-100 test board", kProductName38.c_str()}},
         XCPT_CANNOT_READ_HEADER, ST_BAD_WORD, 0},
        // [NEW_GPARAM].
        {"a keyword twice in a block", {{'C', "valid = VALUE < 2 ;", "valid = VALUE < 2 ;\nvalid = VALUE < 3 ;"}},
         XCPT_CANNOT_READ_COMMON_PARAMS, ST_FAILURE, 1},
        {"an equation keyword not at the start of its line",
         {{'C', "valid = VALUE < 2 ;", "check valid = VALUE < 2 ;"}}, XCPT_CANNOT_READ_COMMON_PARAMS, ST_FAILURE, 0},
        {"a keyword line before the ';'", {{'C', "enable = TST_MODE_B.VALUE == 1 ;", "enable = TST_MODE_B.VALUE == 1"}},
         XCPT_CANNOT_READ_COMMON_PARAMS, ST_KEYWORD_BEFORE_END, 1},
        {"an unknown line in a block", {{'C', "param_info", "param_infos"}}, XCPT_CANNOT_READ_COMMON_PARAMS,
         ST_FAILURE, 0},
        {"an error message without a comma",
         {{'C', "ERR_MODE_BAD, \"The mode is not valid.\"", "ERR_MODE_BAD \"The mode is not valid.\""}},
         XCPT_CANNOT_READ_COMMON_PARAMS, ST_FAILURE, 0},
        {"an empty error message text", {{'C', "ERR_MODE_BAD, \"The mode is not valid.\"", "ERR_MODE_BAD, \"\""}},
         XCPT_CANNOT_READ_COMMON_PARAMS, ST_FAILURE, 0},
        {"a display name missing", {{'C', "Common Mode", "eo_param_info"}}, XCPT_CANNOT_READ_COMMON_PARAMS,
         ST_KEYWORD_BEFORE_END, 0},
        {"a block that does not end", {{'C', "eo_param", ""}}, XCPT_CANNOT_READ_COMMON_PARAMS, ST_FAILURE, 0,
         nullptr, "GVDC_VID_WIDTH"},
        {"an unknown parameter flag", {{'B', "GTB_GAIN NUM_PAR|ED_FLD_LONG", "GTB_GAIN NUM_PAR|ED_FLD_LNG"}},
         XCPT_CANNOT_READ_PARAMS, ST_BAD_WORD, 0},
        {"a choice without its type word",
         {{'B', "\"ten bits\" Q_DEFAULT Q_DEFAULT Q_DEFAULT yes", "\"ten bits\" Q_DEFAULT Q_DEFAULT Q_DEFAULT"}},
         XCPT_CANNOT_READ_PARAMS, ST_BAD_WORD, 0},
        {"a choice with an unknown type word",
         {{'B', "\"ten bits\" Q_DEFAULT Q_DEFAULT Q_DEFAULT yes", "\"ten bits\" Q_DEFAULT Q_DEFAULT Q_DEFAULT maybe"}},
         XCPT_CANNOT_READ_PARAMS, ST_BAD_WORD, 0},
        {"a choice whose text is not closed",
         {{'B', "\"ten bits\" Q_DEFAULT Q_DEFAULT Q_DEFAULT yes", "\"ten bits Q_DEFAULT Q_DEFAULT Q_DEFAULT yes"}},
         XCPT_CANNOT_READ_PARAMS, ST_OUT_OF_MEMORY, 0},
        // [COMPATIBILITY].
        {"an old name too long", {{'C', "OLD_TEST_MODE", kLongLine.c_str()}}, XCPT_CANT_LOAD_OLD_PARAM_NAME,
         ST_BAD_WORD, 0},
        {"a filter keyword misspelt",
         {{'B', "filter = VDL_GAIN.SETVALUE[ DAT_VALUE_READ * 2 ] ;", "filtre = VDL_GAIN.SETVALUE[ DAT_VALUE_READ * 2 ] ;"}},
         XCPT_CANT_LOAD_COMPATIBILITY_FILTER_EQUATION, ST_KEYWORD_ABSENT, 0},
        // The product list.
        {"a product name too long", {{'B', "TB-200 extended model", kProductName38.c_str()}},
         XCPT_CANNOT_SEEK_BOPTIONS, ST_BAD_WORD, 0},
        // [COMMON_OPTIONS].
        {"no [COMMON_OPTIONS]", {{'B', "[COMMON_OPTIONS]", "[COMMON_OPTION]"}}, XCPT_CANNOT_LOAD_COMMON_OPTIONS,
         ST_FAILURE, 0, "[COMMON_OPTIONS]", "[EOF]"},
        {"an unknown option", {{'B', "ANA_VID_AVAIL yes", "ANA_VIDEO_AVAIL yes"}}, XCPT_CANNOT_LOAD_COMMON_OPTIONS,
         ST_BAD_WORD, 0, "ANA_VIDEO_AVAIL"},
        {"an option without a value", {{'B', "DIG_VID_AVAIL no", "DIG_VID_AVAIL"}}, XCPT_CANNOT_LOAD_COMMON_OPTIONS,
         ST_BAD_WORD, 0},
        {"an array of 13 values", {{'B', "PCK_FRQ_LM_SP_MONO array 1 2 3 4 5 6 7 8 9 10 11 12", array13.c_str()}},
         XCPT_CANNOT_LOAD_COMMON_OPTIONS, ST_BAD_WORD, 0},
        {"an octal number with an 8", {{'B', "EXP_TIMER_MAX_VALUE 0777", "EXP_TIMER_MAX_VALUE 0778"}},
         XCPT_CANNOT_LOAD_COMMON_OPTIONS, ST_BAD_WORD, 0},
        {"a negative number", {{'B', "EXP_TIMER_MAX_VALUE 0777", "EXP_TIMER_MAX_VALUE -2"}},
         XCPT_CANNOT_LOAD_COMMON_OPTIONS, ST_LIMIT_EXCEEDED, 0},
        {"a number over 32 bits", {{'B', "EXP_TIMER_MIN_VALUE 4294967295", "EXP_TIMER_MIN_VALUE 4294967296"}},
         XCPT_CANNOT_LOAD_COMMON_OPTIONS, ST_LIMIT_EXCEEDED, 0},
        // Product sections.
        {"an equation option in a product section", {{'B', "ANA_VID_AMPL_LIMIT 1", "ANA_VID_AMPL_LIMIT equ"}},
         XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS, ST_BAD_WORD, 0, "Board option equations valid only in common section"},
        {"[COMMON_OPTIONS] after the product section",
         {{'B', "[OPTION_TB100]", "[OPTION_TB101]"}, {'B', "[COMMON_OPTIONS]", "[OPTION_TB100]\nTB-100 basic\n[COMMON_OPTIONS]"}},
         XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS, ST_FAILURE, 0, "[OPTION_TB100]", "[EOF]"},
        // [DEFINE_VALUE].
        {"a define value of another prefix", {{'C', "DEF_COMMON_BASE", "DEFX_COMMON_BASE"}},
         XCPT_CANNOT_LOAD_COMMON_DEFINE_VALUES, ST_BAD_WORD, 0},
        {"[EOF] inside an equation", {{'C', "value = 1 ;", "value = 1"}}, XCPT_CANNOT_LOAD_COMMON_DEFINE_VALUES,
         ST_FAILURE, 1},
        {"a define value without its ';'",
         {{'B', "value = DEF_COMMON_BASE + DEF_SHARED ;", "value = DEF_COMMON_BASE + DEF_SHARED"}},
         XCPT_CANNOT_LOAD_DEFINE_VALUES, ST_KEYWORD_BEFORE_END, 0, nullptr, "value = DEF_BOARD + TST_MODE_B ;"},
        // [PARAMETER].
        {"no [DEFINE_VALUE] before [PARAMETER]", {{'B', "[DEFINE_VALUE]", "[DEFINE_VALUES]"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_BAD_SECTION_LINE, 1, "", "[EOF]"},
        {"[PARAMETER] misspelt", {{'B', "[PARAMETER]", "[PARAMETERS]"}}, XCPT_CANNOT_LOAD_PRODUCT_PARAMS,
         ST_BAD_SECTION_LINE, 0},
        {"a register name of 38 characters", {{'B', "REG_FIXED", kLongWord.c_str()}}, XCPT_CANNOT_LOAD_PRODUCT_PARAMS,
         ST_BAD_WORD, 0},
        {"a fourth information line",
         {{'B', "Its value follows the board's define values.", "Its value follows.\nthird\nfourth"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_TOO_MANY_INFO_LINES, 2},
        {"33 fields", {{'B', "3", "33"}}, XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_BAD_WORD, 0},
        {"a width of 33", {{'B', "0 32 unsigned no_flag_overflow", "0 33 unsigned no_flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_LIMIT_EXCEEDED, 0},
        {"fields wider than 32 bits together", {{'B', "0 8 unsigned flag_overflow", "0 25 unsigned flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_LIMIT_EXCEEDED, 2},
        {"a default wider than its field", {{'B', "1 4 unsigned no_flag_overflow", "16 4 unsigned no_flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_VALUE_CLAMPED, 0},
        {"a signedness misspelt", {{'B', "0x5A 8 unsigned no_flag_overflow", "0x5A 8 unsigend no_flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_BAD_WORD, 0},
        {"value names of a 5-bit register", {{'B', "2 2 unsigned flag_overflow", "2 5 unsigned flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_LIMIT_EXCEEDED, 2},
        {"value names of a signed register", {{'B', "2 2 unsigned flag_overflow", "2 2 signed flag_overflow"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_DEFINE_VALUE_ON_SIGNED, 2},
        {"a field neither regular nor protected", {{'B', "FLD_MID protected", "FLD_MID fixed"}},
         XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_BAD_WORD, 0},
        {"no [EOF] after the last register", {{'B', "[EOF]", ""}}, XCPT_CANNOT_LOAD_PRODUCT_PARAMS, ST_FAILURE, 0, ""},
    };
    for (const LoadFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedPair pair;
        const Edit& first = c.edits.front();
        int line = 0;
        for (const Edit& edit : c.edits) {
            const int changed = pair.Change(edit.file, edit.line, edit.replacement);
            // Addresses are compared, not contents, to pick out the first edit. Its number is not
            // adjusted for later edits, so a case whose second edit moves that line has to give
            // atLine.
            if (&edit == &first) line = changed;
        }
        if (line) line += c.lineOffset;
        // Looked up after all the edits, so the number is that of the line in the file as it will
        // be written. The offset is added here as well.
        if (c.atLine) line = pair.LineOf(first.file, c.atLine) + c.lineOffset;
        // A null text means that the message quotes the line itself, while "" means that it must
        // quote nothing. The two are not interchangeable in the table.
        const std::string text = c.text ? c.text : pair.TextAt(first.file, line);
        pair.Write();

        CGenParamHandler engine;
        EXPECT_FALSE(LoadFixture(engine, pair.dir.Path()));
        EXPECT_TRUE(engine.loadFailed);
        EXPECT_FALSE(engine.loaderException.ok);
        EXPECT_STREQ(engine.loaderException.name, c.failure);
        EXPECT_EQ(engine.data.errorList.loadStatus, c.status) << std::hex << engine.data.errorList.loadStatus;
        // The whole message is compared: the path, the line number, the exception name and the
        // quoted text, put into the engine's own format string. For a missing file the path is the
        // one where it was expected.
        EXPECT_EQ(engine.GetLoadError(),
                  quillon::Format(EngineString(2255), pair.Path(first.file).string(), line, c.failure, text));
        // Equations queued before the failure must not remain, or a later parse on the same engine
        // would work on entries from a load that failed.
        EXPECT_TRUE(engine.data.equationQueue.empty());
    }
}

TEST(InfofileLoad, TheLimitsThatStillLoad)
{
    ChangedPair pair;
    pair.Change('B', "60BF 4.5.6", kRevision37.c_str());
    pair.Change('B', "TB-100 test board", (std::string(37, 'P') + " board").c_str());
    pair.Change('B', "REG_FIXED", std::string(37, 'R').c_str());
    // Field names may have 38 characters, one more than register names, so this length loads here
    // and fails for a register.
    pair.Change('B', "FLD_MID protected", (std::string(38, 'F') + " protected").c_str());
    pair.Write();
    CGenParamHandler engine;
    EXPECT_TRUE(LoadFixture(engine, pair.dir.Path())) << engine.GetLoadError();
    // Skips the format tag and the blank behind it, five characters, to leave the revision alone.
    EXPECT_EQ(engine.data.revision, kRevision37.substr(5));
    EXPECT_EQ(engine.data.registers[5]->name, std::string(37, 'R'));
}

TEST(InfofileLoad, FileNamesAreMatchedWhateverTheirCase)
{
    TempDir dir;
    WriteFile(dir / "ovalis.inf", ReadFile(InfofileDataDir() / "OVALIS.INF"));
    WriteFile(dir / "TestBoard.INF", ReadFile(InfofileDataDir() / kBoardInfofile));
    CGenParamHandler engine;
    EXPECT_TRUE(LoadFixture(engine, dir.Path())) << engine.GetLoadError();
    // The path kept is the name as it is spelt on disk, not the spelling that was asked for.
    EXPECT_EQ(engine.boardInfofilePath, dir / "TestBoard.INF");
}

TEST(InfofileLoad, ACommonFileOfAHeaderOnlyWithoutLineEndOrEofLoads)
{
    // Every optional section of this file is searched for and runs into the
    // end of its text: each search ends there and leaves no trace.
    ChangedPair pair;
    // The last line is text of the header, and neither [EOF] nor a section follows it.
    pair.Change('C', nullptr, "[INFO_FILE]\n60BF 1.0.0\nOVALIS.INF\nCOMMON\nno comments");
    // The board's equations no longer find what the common file declared.
    pair.Change('B', "value = DEF_COMMON_BASE + DEF_SHARED ;", "value = DEF_SHARED ;");
    // TST_MODE_B and FCT_TWICE were declared by the common file as well. Left in place, these
    // equations would fail in the parse and hide what the test is about.
    pair.Change('B', "value = DEF_BOARD + TST_MODE_B ;", "value = DEF_BOARD ;");
    pair.Change('B', "value = FCT_TWICE[ VDL_SATUR ] - 97 ;", "value = 3 ;");
    pair.Write();
    std::string common = ReadFile(pair.Path('C'));
    // Removes the line end that Write put after the last line. One character is enough because the
    // replaced common file kept its LF line ends.
    common.pop_back();
    WriteFile(pair.Path('C'), common);

    CGenParamHandler engine;
    EXPECT_TRUE(LoadFixture(engine, pair.dir.Path())) << engine.GetLoadError();
    EXPECT_EQ(engine.data.errorList.loadStatus, ST_OK);
    // Of the two compatibility entries the board's is left, and all seven registers come from the
    // board file.
    EXPECT_EQ(engine.compatEntries.size(), 1u);
    EXPECT_EQ(engine.data.registerCount, 7);
}

TEST(InfofileLoad, AnEquationThatDoesNotParseStopsTheParse)
{
    ChangedPair pair;
    // The number of the changed line is kept because the parse error has to report it, although
    // the file has been read to its end by then.
    const int line = pair.Change('B', "value = DEF_BOARD + TST_MODE_B ;", "value = DEF_BOARD + NO_SUCH_MEMBER ;");
    pair.Write();
    CGenParamHandler engine;
    EXPECT_FALSE(LoadFixture(engine, pair.dir.Path()));
    // Reading and parsing fail separately. The loader's exception stays ok because each file was
    // read in full, while loadFailed covers both steps, so it is the one to check after a load.
    EXPECT_TRUE(engine.loaderException.ok) << "the files loaded";
    EXPECT_TRUE(engine.loadFailed);
    const std::string message = engine.GetLoadError();
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the sentence.
    EXPECT_EQ(message.rfind("Error parsing info-file equation.", 0), 0u) << message;
    EXPECT_NE(message.find("Line: " + std::to_string(line) + "\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Exception: XCPT_BAD_VARIABLE\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Equation: value = DEF_BOARD + NO_SUCH_MEMBER"), std::string::npos) << message;
    // What was queued before it is parsed, what was queued after it is not.
    EXPECT_TRUE(engine.data.members[M_DEF_BOARD].equation);
    // Equations are parsed in the order they were queued, and those of the registers come after
    // the define values. The first register's equation is the one that fails, and the second is
    // not reached.
    EXPECT_FALSE(engine.data.registers[0]->equation);
    EXPECT_FALSE(engine.data.registers[1]->equation);
    // The queue is emptied after a failed parse too, so the unparsed equations do not come back
    // with the next load.
    EXPECT_TRUE(engine.data.equationQueue.empty());
}

TEST(InfofileLoad, FourHundredRegistersAtMost)
{
    // Both sides of the limit: 400 registers have to load and one more has to fail.
    for (int count : {400, 401}) {
        SCOPED_TRACE(count);
        // Builds a section of the smallest registers the format allows: no information lines, one
        // field of one bit and no value names.
        std::string registers = "[PARAMETER]";
        for (int i = 0; i < count; ++i)
            registers += "\nREG_" + std::to_string(i) + "\neo_information\n1\n0 1 unsigned no_flag_overflow\nno_define_value";
        ChangedPair pair;
        // The generated section goes in front of the board's own and ends with its own [EOF]. The
        // loader stops there, so the board's seven registers are not read and the count is exactly
        // the generated one.
        pair.Change('B', "[PARAMETER]", (registers + "\n[EOF]\n[PARAMETER]").c_str());
        pair.Write();
        CGenParamHandler engine;
        EXPECT_EQ(LoadFixture(engine, pair.dir.Path()), count == 400) << engine.GetLoadError();
        // Holds for both runs: the 401st register is refused before it is counted, and the 400
        // before it stay.
        EXPECT_EQ(engine.data.registerCount, 400);
        if (count == 401) {
            EXPECT_EQ(engine.data.errorList.loadStatus, ST_LIMIT_EXCEEDED);
        }
    }
}

TEST(InfofileSections, AnEquationOnOneLineOrBrokenOverTwoQueuesTheSameText)
{
    CGenParamHandler engine;
    text_reader_clss reader(&engine.data.errorList);
    reader.SetText("value = A +\n  B ; after\nvalue = A + B ; after\nno value here\n");
    EXPECT_EQ(engine.QueueEquation(reader, "value", EQK_DEFINE_VALUE, 3, 0), ST_OK);
    EXPECT_EQ(engine.QueueEquation(reader, "value", EQK_DEFINE_VALUE, 4, 0), ST_OK);
    // The word "value" does occur on this line, but not as the keyword at its start, so nothing is
    // queued. That is why two entries are expected below and not three.
    EXPECT_EQ(engine.QueueEquation(reader, "value", EQK_DEFINE_VALUE, 5, 0), ST_KEYWORD_ABSENT);
    std::string line;
    ReadInfoLine(reader, line, 512, READ_ANY_LINE, false);
    EXPECT_EQ(line, "no value here") << "an absent equation leaves the line to be read";

    ASSERT_EQ(engine.data.equationQueue.size(), 2u);
    // Drops leading blanks and reduces each run of blanks to one, because joining two lines leaves
    // different spacing than a single line. A blank at the end is kept, and the expected text has
    // one.
    auto squeezed = [](std::string text) {
        std::string out;
        for (char c : text) {
            if (c != ' ' || (!out.empty() && out.back() != ' ')) out.push_back(c);
        }
        return out;
    };
    const equation_text_clss& broken = engine.data.equationQueue[0];
    const equation_text_clss& whole = engine.data.equationQueue[1];
    EXPECT_EQ(squeezed(broken.text), squeezed(whole.text));
    // The ';' is gone from the queued text, but the words behind it on the same line are still
    // there.
    EXPECT_EQ(squeezed(whole.text), "value = A + B after ");
    EXPECT_EQ(broken.line, 2u);
    EXPECT_EQ(whole.line, 3u);
    EXPECT_EQ(whole.owner, 4);
    EXPECT_EQ(whole.kind, EQK_DEFINE_VALUE);
}

}  // namespace
