// DCF text with the fixture infofiles: the DCF and the memory DCF written
// from the fixture engine against their golden files, the same values read
// back, the statuses of LoadDcf, conversion from another infofile and the
// change to another product.

#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "platform/ProgramDir.h"
#include "tests/engine/DcfFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quillon::test::DataFile;
using quillon::test::DcfFixtureTest;
using quillon::test::LoadFixture;
using quillon::test::TempDir;
using quillon::test::WriteFile;

// Replaces the first occurrence of from in text (which must hold it).
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. If from is
    // absent the failure is recorded and the text comes back unchanged, as replace at npos would
    // throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text without its lines that begin with prefix.
std::string WithoutLines(const std::string& text, const std::string& prefix)
{
    std::string kept;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The end takes in the line feed, so a dropped line leaves no blank line behind. A last
        // line without one ends at the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        // Lines are dropped wherever they stand, so a register name goes from each section that
        // lists it at the start of a line. Callers end the prefix with a space to spare longer
        // names that begin alike.
        if (text.compare(start, prefix.size(), prefix) != 0) kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

// A line of [GENERAL_PARAMETERS] or [REG_DIGIT] as the writer makes it.
std::string ValueLine(const std::string& name, const std::string& value)
{
    // The name is padded to 45 characters and two spaces follow: REG_FIXED has 9, so it gets 36 +
    // 2 spaces before its value. A name may not be longer than 45, because the unsigned
    // subtraction would wrap around.
    return name + std::string(45 - name.size(), ' ') + "  " + value + "\r\n";
}

std::string ToLf(std::string text)
{
    // Erasing one character at the match removes the CR and keeps the LF. The search ends when no
    // pair is left; a CR without an LF stays.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

class DcfReadTest : public DcfFixtureTest {};

TEST_F(DcfReadTest, TheFixtureDcfMatchesItsGoldenFiles)
{
    MakeFixtureDcf();
    // The comparison is byte for byte, date line included, which works only because the fixture
    // gives the engine a fixed clock.
    EXPECT_EQ(Written(), DataFile("fixture.dcf"));
    std::string memory;
    engine.save_conf_file(memory);
    EXPECT_EQ(memory, DataFile("fixture-memory.dcf"));
}

// Read into another engine, the DCF gives the same members, registers,
// marks and header texts (define values are computed, not read); written
// again it is the same text.
TEST_F(DcfReadTest, ADcfReadsBackAsItWasWritten)
{
    MakeFixtureDcf();
    const std::string text = Written();
    CGenParamHandler other;
    ASSERT_TRUE(LoadFixture(other));
    // The second engine needs the same fixed clock, or its date line would differ when the text is
    // written again below.
    Own(other);
    ASSERT_EQ(CDcfReader(other).LoadText("fixture.dcf", text), ST_OK);
    for (size_t i = 0; i < engine.data.members.size(); ++i) {
        const gen_par_clss& member = engine.data.members[i];
        // Both engines come from the same infofiles, so equal indices mean the same member.
        // Volatile members and define values are left out because they are not expected to come
        // back from the text.
        if (!member.IsVolatile() && member.name.compare(0, 4, "DEF_") != 0) {
            EXPECT_EQ(other.data.members[i].value, member.value) << member.name;
        }
    }
    // The loop below indexes the other engine's registers by this count, so a difference must stop
    // the test.
    ASSERT_EQ(other.data.registerCount, engine.data.registerCount);
    for (int i = 0; i < engine.data.registerCount; ++i) {
        EXPECT_EQ(other.data.registers[i]->value, engine.data.registers[i]->value) << engine.data.registers[i]->name;
        EXPECT_EQ(other.data.registers[i]->manuallyAltered, engine.data.registers[i]->manuallyAltered);
    }
    EXPECT_EQ(other.data.cameraName, "Fixture camera");
    // The comments were set with a bare LF and no final line end. They come back with CRLF after
    // each line, the last one included.
    EXPECT_EQ(other.data.comments, "Made for the DCF tests.\r\nIts second line.\r\n");
    EXPECT_EQ(other.data.date, "Sat Dec  5 09:04:02 2026");
    std::ostringstream again;
    // Reading skips the define values, so they have to be computed before writing or the new text
    // would not equal the first.
    other.ComputeDefineValues();
    other.WriteDcf(again);
    EXPECT_EQ(again.str(), text);

    // The fields of a register follow the value read.
    const hw_reg_clss& timing = *other.FindRegister("REG_TIMING");
    // Field 0 is the low four bits and field 2 everything from bit 8 up: a value of 0x345 would
    // give 5 and 3.
    EXPECT_EQ(timing.fields[0]->value, timing.value & 0xF);
    EXPECT_EQ(timing.fields[2]->value, timing.value >> 8);
}

TEST_F(DcfReadTest, LoadDcfTellsWhatWentWrong)
{
    MakeFixtureDcf();
    const std::string good = Written();
    const std::string board = engine.data.infofileName;
    struct Case {
        const char* name;
        std::string text;
        uint32_t status;
        int line;  // the error context's line; -1: not checked
    };
    // A read that stops before [REG_DIGIT] also says that [REG_DIGIT] is missing.
    constexpr uint32_t NO_REGS = ST_SECTION_MISSING;
    // Each row spoils one spot of a good DCF, and the statuses are bits that can be combined. An
    // error before [REG_DIGIT] ends the read and adds NO_REGS; one in or after that section does
    // not. 0x28a is the VDL_AMPL of 650 set by the fixture, so spoiling it hits a member's value.
    // A register value that is too wide gives only ST_VALUE_CLAMPED. The last row cuts off the 5
    // characters of [EOF].
    const Case cases[] = {
        {"as written", good, ST_OK, -1},
        {"LF line ends", ToLf(good), ST_OK, -1},
        {"empty file", "", ST_FILE_MISSING | ST_SECTION_MISSING, -1},
        {"no [CONFIG_FILE]", Replaced(good, "[CONFIG_FILE]", "[CONFIG]"), ST_BAD_SECTION_LINE | NO_REGS, 5},
        {"no format tag", Replaced(good, "50CF", "60BF"), ST_BAD_WORD | NO_REGS, 6},
        {"infofile name too long", Replaced(good, board + "\r\n", std::string(38, 'N') + "\r\n"), ST_BAD_WORD | NO_REGS, 7},
        {"no [REG_DIGIT]", Replaced(good, "[REG_DIGIT]", "[REG_OTHER]"), ST_SECTION_MISSING, -1},
        {"revision of two numbers", Replaced(good, "4.5.6\r\n", "4.5\r\n"), ST_FAILURE | NO_REGS, 10},
        {"unknown member", Replaced(good, "CT_TAPS ", "CT_TAPX "), ST_BAD_WORD | NO_REGS, -1},
        {"value not a number", Replaced(good, "0x28a", "0x28g"), ST_BAD_WORD | NO_REGS, -1},
        {"member without value", Replaced(good, "0x28a", ""), ST_BAD_WORD | NO_REGS, -1},
        {"register value too wide", Replaced(good, ValueLine("REG_FIXED", "0x77"), ValueLine("REG_FIXED", "0x177")),
         ST_VALUE_CLAMPED, -1},
        {"unknown register", Replaced(good, "REG_OFFSET ", "REG_OFFSEX "), ST_BAD_WORD, -1},
        {"register missing", WithoutLines(good, "REG_OFFSET "), ST_BAD_WORD, -1},
        {"bad state word", Replaced(good, "not_modified", "modified"), ST_BAD_WORD, -1},
        {"no [EOF]", good.substr(0, good.size() - 5), ST_FAILURE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same engine reads all rows without a reset, so every read must replace the status
        // that the row before left in the error list.
        EXPECT_EQ(Read(c.text), c.status);
        EXPECT_EQ(engine.data.errorList.loadStatus, c.status);
        if (c.line >= 0) {
            EXPECT_EQ(engine.data.errorList.line, c.line);
        }
    }
}

TEST_F(DcfReadTest, AMissingFileIsLookedUpInTheStartupFolder)
{
    TempDir dir;
    MakeFixtureDcf();
    WriteFile(dir / "STARTUP" / "camera.dcf", Written());
    // The STARTUP folder is looked for beside the program file, so the override puts that file in
    // the temporary folder.
    quillon::SetProgramFileOverride(dir / "Ovalis");
    EXPECT_EQ(engine.LoadDcf("camera.dcf"), ST_OK);
    EXPECT_EQ(engine.LoadDcf("nothing.dcf"), ST_FILE_MISSING | ST_SECTION_MISSING);
    // The error names the file as the caller gave it, not a path in the startup folder.
    EXPECT_EQ(engine.data.errorList.fileName, "nothing.dcf");
    // With the override gone the startup folder of this test can no longer be found by name, so
    // the next load succeeds through its full path alone.
    quillon::SetProgramFileOverride({});
    EXPECT_EQ(engine.LoadDcf((dir / "STARTUP" / "camera.dcf").string()), ST_OK) << "a path is used as given";
}

TEST_F(DcfReadTest, SectionsAreReadInAnyOrderAndTheirRulesHold)
{
    MakeFixtureDcf();
    const std::string good = Written();
    // [GENERAL_PARAMETERS] after the registers, a member twice, a define
    // value and an option, comment lines, blank lines and TABs.
    const size_t general = good.find("[GENERAL_PARAMETERS]");
    const size_t registers = good.find("[REG_DIGIT]");
    const size_t end = good.find("[EOF]");
    // The header comes first, then the registers, then the general parameters. Because that
    // section is now last, the lines added behind it still belong to it. The copy stops before the
    // old [EOF], so a new one closes the text.
    std::string moved = good.substr(0, general) + good.substr(registers, end - registers) +
                        good.substr(general, registers - general) +
                        "CT_TAPS\t0x2\r\n/ a comment\r\n\r\nDEF_BOARD 0x99\r\nOPT_ANYTHING 1\r\n[EOF]";
    ASSERT_EQ(Read(moved), ST_OK);
    EXPECT_EQ(MemberValue("CT_TAPS"), 1u) << "a member listed twice keeps its first value";
    EXPECT_NE(MemberValue("DEF_BOARD"), 0x99u) << "define values are not read";

    // Without [REG_MODIF_STATE] every register counts as edited by hand.
    ASSERT_EQ(Read(good.substr(0, good.find("[REG_MODIF_STATE]")) + "[EOF]"), ST_OK);
    for (int i = 0; i < engine.data.registerCount; ++i) EXPECT_TRUE(engine.data.registers[i]->manuallyAltered);

    // An older header names the camera after the date.
    const size_t name = good.find("[CAMERA_NAME]");
    const size_t config = good.find("[CONFIG_FILE]");
    const size_t revision = good.find("[INFO_FILE_REV]");
    // This leaves out the [CAMERA_NAME] section and puts the name as the last line before
    // [INFO_FILE_REV], where the older header has it.
    std::string older = good.substr(0, name) + good.substr(config, revision - config) + "Older camera\r\n" +
                        good.substr(revision);
    ASSERT_EQ(Read(older), ST_OK);
    EXPECT_EQ(engine.data.cameraName, "Older camera");
}

// Another revision of the same infofile may name fewer registers, or
// registers this revision does not have; auto-correction is forced by the
// next validation.
TEST_F(DcfReadTest, ADcfOfAnotherRevisionMayLackRegisters)
{
    MakeFixtureDcf();
    std::string other = Replaced(Written(), "4.5.6", "4.5.5");
    other = WithoutLines(other, "REG_OFFSET ");
    // The same two changes, a register missing and one unknown, give ST_BAD_WORD when the revision
    // matches. Only the changed revision makes them acceptable here.
    other = Replaced(other, "REG_FIXED ", "REG_GONE ");
    EXPECT_EQ(Read(other), ST_OK);
    EXPECT_TRUE(engine.revisionDiffers);
    // The build is the third number of the revision, so 4.5.5 gives 5.
    EXPECT_EQ(MemberValue("DAT_INFOFILE_REV_BUILD"), 5u);
    engine.ValidateAll(true);
    EXPECT_FALSE(engine.revisionDiffers);
}

// A compatibility entry named like a member runs on every read, told
// whether the DCF set that member; the entries stay for later reads.
TEST_F(DcfReadTest, CompatibilityFiltersRunOnEveryRead)
{
    MakeFixtureDcf();
    equation_text_clss entry;
    // The filter stores its two inputs as a sum in VDL_HUE, a member the test can read afterwards,
    // so the result shows what the filter was told.
    entry.text = "filter = VDL_HUE.SETVALUE[ DAT_IS_INIT + DAT_VALUE_READ ]";
    entry.kind = EQK_COMPAT_FILTER;
    compat_clss watch;
    watch.oldName = "CT_TAPS";
    watch.filter = ParseEngineEquation(engine, entry);
    ASSERT_TRUE(watch.filter);
    engine.compatEntries.push_back(watch);
    const std::string good = Written();

    // The second round would fail if the first read used the entry up.
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(Read(good), ST_OK);
        EXPECT_EQ(MemberValue("VDL_HUE"), 2048u + 1);
    }
    // Without the CT_TAPS line the filter must not report a value from the reads before, though
    // the engine is the same.
    ASSERT_EQ(Read(WithoutLines(good, "CT_TAPS ")), ST_OK);
    EXPECT_EQ(MemberValue("VDL_HUE"), 0u) << "the DCF did not set it: its default";

    // An old name of the fixture's infofile maps onto a new member.
    ASSERT_EQ(Read(Replaced(good, "[REG_DIGIT]", "OLD_GAIN 0x15\r\n[REG_DIGIT]")), ST_OK);
    EXPECT_EQ(MemberValue("VDL_GAIN"), 0x2Au);
}

TEST_F(DcfReadTest, ADcfOfAnotherBoardIsConverted)
{
    MakeFixtureDcf();
    // The line ends around the name make sure that a whole line is replaced and not a part of
    // another one.
    std::string converted = Replaced(Written(), "\r\n" + engine.data.infofileName + "\r\n", "\r\nOLDBOARD.INF\r\n");
    // The four names take different ways: the width has a value and needs a replacement, XYZ_ABC_5
    // fits no parameter and is listed as discarded, NOUNDERSCORE is passed over without being
    // listed, and the trigger name has the value 0 and waits for nothing.
    converted = Replaced(converted, "[REG_DIGIT]",
                         "VDC_D_WD_OTH3 0x1\r\nXYZ_ABC_5 0x0\r\nNOUNDERSCORE 0x3\r\nGRB_HWTRG_OTH1 0x0\r\n[REG_DIGIT]");
    ui.boardValueAnswers = {-1, 1};  // the discarded names; the width
    // A value the text does not hold, so that the check after the read can tell whether the
    // register was touched.
    engine.FindRegister("REG_CONTROL")->value = 5;

    EXPECT_EQ(Read(converted), ST_OK) << "no [REG_DIGIT] is needed";
    EXPECT_EQ(MemberValue("GEN_MATCH_HW"), 0u);
    EXPECT_EQ(engine.FindRegister("REG_CONTROL")->value, 5u) << "registers are not read";
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{EngineString(35007)}) << "its hand-edited register goes";

    // Both requests are indexed below, so their number is asserted first. They come in the order
    // of the answers set above.
    ASSERT_EQ(ui.boardValueRequests.size(), 2u);
    const BoardValueRequest& discarded = ui.boardValueRequests[0];
    EXPECT_EQ(discarded.texts, std::vector<std::string>{"XYZ_ABC_5"});
    EXPECT_EQ(discarded.explanation, quillon::Format(EngineString(2005), "OLDBOARD.INF", engine.data.product));
    EXPECT_EQ(discarded.defaultLine, -1);
    EXPECT_FALSE(discarded.showDefaultButton);

    const BoardValueRequest& width = ui.boardValueRequests[1];
    EXPECT_EQ(width.label, "Parameter:");
    EXPECT_EQ(width.parameterName, "Video Signal Width");
    EXPECT_EQ(width.explanation, quillon::Format(EngineString(2006), "OLDBOARD.INF", engine.data.product));
    EXPECT_EQ(width.defaultLine, 0);
    EXPECT_TRUE(width.showDefaultButton);
    // The answer 1 is an index into these texts: it picks "twelve bits", which sets VDC_WD12 and
    // clears VDC_WD8.
    EXPECT_EQ(width.texts, (std::vector<std::string>{"ten bits", "twelve bits"}));
    // The parameter stays marked as pending even though a replacement was chosen.
    EXPECT_TRUE(engine.params[Gp::GVDC_VID_WIDTH]->boardSpecificPending);
    EXPECT_FALSE(engine.params[Gp::GGRB_TRG_SIGNAL]->boardSpecificPending) << "a value of 0 waits for nothing";
    EXPECT_EQ(MemberValue("VDC_WD12"), 1u) << "the chosen replacement is set";
    EXPECT_EQ(MemberValue("VDC_WD8"), 0u);
}

TEST_F(DcfReadTest, AConversionNamesAParameterOfTheOldBoardAsPending)
{
    MakeFixtureDcf();
    // The old name XYZ_ABC_5 finds this parameter through its name: a G in front and the last part
    // left off.
    engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, "GXYZ_ABC", ONE_VAL_PAR));
    CNewGenParam& xyz = *engine.params.back();
    std::string converted = Replaced(Written(), "\r\n" + engine.data.infofileName + "\r\n", "\r\nOLDBOARD.INF\r\n");
    // Now that a parameter matches, the name is no longer discarded as in the test before. Its
    // value of 0 keeps it from becoming pending; the read with 0x2 below makes it so.
    EXPECT_EQ(Read(Replaced(converted, "[REG_DIGIT]", "XYZ_ABC_5 0x0\r\n[REG_DIGIT]")), ST_OK);
    EXPECT_FALSE(xyz.boardSpecificPending);
    EXPECT_TRUE(ui.boardValueRequests.empty()) << "neither pending nor discarded";
    EXPECT_EQ(Read(Replaced(converted, "[REG_DIGIT]", "XYZ_ABC_5 0x2\r\n[REG_DIGIT]")), ST_OK);
    EXPECT_TRUE(xyz.boardSpecificPending);
}

// In a batch run nothing is asked: the values read stay and the run says so.
TEST_F(DcfReadTest, ABatchConversionKeepsWhatItRead)
{
    MakeFixtureDcf();
    ui.batch = true;
    ui.developper = true;
    std::string converted = Replaced(Written(), "\r\n" + engine.data.infofileName + "\r\n", "\r\nOLDBOARD.INF\r\n");
    converted = Replaced(converted, "[REG_DIGIT]", "VDC_D_WD_OTH3 0x1\r\nXYZ_ABC_5 0x0\r\n[REG_DIGIT]");
    EXPECT_EQ(Read(converted), ST_OK);
    EXPECT_TRUE(ui.boardValueRequests.empty());
    // One box lists the discarded names and the next the parameter left without a replacement.
    // They stand in for the two requests of an interactive run.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[0].text.find("\n  XYZ_ABC_5"), std::string::npos);
    EXPECT_NE(ui.boxes[1].text.find("Video Signal Width <GVDC_VID_WIDTH>: no replacement was chosen"),
              std::string::npos)
        << ui.boxes[1].text;
    EXPECT_EQ(MemberValue("VDC_WD8"), 1u) << "the width read stays";
}

TEST_F(DcfReadTest, ADcfOfAnotherProductLoadsItsOptions)
{
    MakeFixtureDcf();
    const std::string good = Written();
    const std::string tb200 = Replaced(good, "\r\nTB-100\r\n", "\r\nTB-200\r\n");
    // If the engine already had the product TB-200, the checks after the read would prove nothing.
    ASSERT_NE(engine.data.product, "TB-200");
    EXPECT_EQ(Read(tb200), ST_OK);
    EXPECT_EQ(engine.data.product, "TB-200");
    // This option value belongs to TB-200, so it shows that the product's options were loaded and
    // not just its name taken over.
    EXPECT_EQ(engine.FindBoardOption("VDC_VID_WIDTH_OTH0_AV")->value, 0u);
    EXPECT_EQ(engine.data.comments, "Made for the DCF tests.\r\nIts second line.\r\n") << "the DCF's comments stay";
    EXPECT_EQ(engine.FindRegister("REG_FIXED")->value, 0x77u) << "registers are read as they are";

    // Only the error bit is compared, so the test does not depend on which other status bits come
    // with it.
    EXPECT_EQ(Read(Replaced(good, "\r\nTB-100\r\n", "\r\nTB-999\r\n")) & ST_ERROR_BIT, ST_ERROR_BIT);
    EXPECT_NE(engine.GetLoadError().find("XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS"), std::string::npos);
}

TEST_F(DcfReadTest, ADcfWithoutRevisionKeepsTheEngineProduct)
{
    MakeFixtureDcf();
    const std::string good = Written();
    const size_t revision = good.find("[INFO_FILE_REV]");
    const size_t general = good.find("[GENERAL_PARAMETERS]");
    const std::string product = engine.data.product;
    // Cutting from [INFO_FILE_REV] to [GENERAL_PARAMETERS] removes the product line too, so the
    // read has no product to change to.
    EXPECT_EQ(Read(good.substr(0, revision) + good.substr(general)), ST_OK);
    EXPECT_EQ(engine.data.product, product);
    engine.document = nullptr;
    // The unknown product TB-999 fails in the test above, where the engine has a document. Without
    // one the read does not try to load its options and succeeds.
    EXPECT_EQ(Read(Replaced(good, "\r\nTB-100\r\n", "\r\nTB-999\r\n")), ST_OK) << "no document: no product change";
}

}  // namespace
