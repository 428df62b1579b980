// Writing DCF text without infofiles: the line forms, what is left out, the
// header texts a DCF can hold, the date line in any locale, whole saves and
// the memory DCF.

#include "engine/DcfText.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"
#include "tests/engine/DcfFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <sstream>
#include <string>

namespace {

using quillon::test::FixedTime;
using quillon::test::ReadFile;
using quillon::test::TempDir;
using quillon::test::WriteFile;

// Gives each test an engine with a fixed clock and fixed identification, so the text it writes can
// be compared character by character. A test changes engine.data directly or through the setters,
// then turns that state into text with Written() or into a file with SaveDcf. The setters clean
// what they are given, while a direct assignment leaves that work to the writer, and some tests
// rely on the difference. The DcfTextTest cases check the cleaning functions alone, without an
// engine.
class DcfWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.dcfClock = FixedTime;
        engine.data.infofileName = "testboard";
        engine.data.revision = "1.2.3";
        engine.data.product = "TB100";
    }

    void AddRegister(const char* name, uint32_t value, bool manual)
    {
        auto reg = std::make_unique<hw_reg_clss>();
        reg->name = name;
        reg->value = value;
        reg->manuallyAltered = manual;
        // The new register takes the slot at the old count, and the count then goes up by one.
        // Nothing here checks the count, so a test adds at most MAX_REGISTERS.
        engine.data.registers[engine.data.registerCount++] = std::move(reg);
    }

    std::string Written()
    {
        std::ostringstream out;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(engine.WriteDcf(out), ST_OK);
        return out.str();
    }

    CGenParamHandler engine;
};

TEST(DcfTextTest, CommentsKeepTheEngineLineEnds)
{
    // LF, CR LF and a lone CR each count as one line end and come out as CR LF, and a last line
    // without an end gets one. Empty text stays empty. Tabs and trailing blanks are kept, but
    // other control characters become a blank.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"one", "one\r\n"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo", "one\r\ntwo\r\n"},
        {"one\rtwo\r\n\r\n", "one\r\ntwo\r\n\r\n"},
        {"tab\there  ", "tab\there  \r\n"},
        {"ctrl\x1Az", "ctrl z\r\n"},
    };
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(NormalizeDcfComments(given), kept);
    }
    // The length is given so that the zero byte is part of the text; without it the string would
    // end after "a".
    EXPECT_EQ(NormalizeDcfComments(std::string("a\0b", 3)), "a b\r\n");
}

TEST(DcfTextTest, CameraNamesAreOneLineThatReadsBack)
{
    struct Case {
        std::string given;
        bool ok;
        std::string kept;
    };
    // Line ends and tabs become blanks and trailing blanks are dropped. The length is checked
    // after that, so a name of the greatest length plus two blanks still fits, while one more 'x'
    // does not. A slash is refused only at the start, where it would make the line look like a
    // comment.
    const Case cases[] = {
        {"Camera 1", true, "Camera 1"},
        {"", true, ""},
        {"two\nlines\r\n", true, "two lines"},
        {"tab\tand blanks   ", true, "tab and blanks"},
        {"a/b", true, "a/b"},
        {"[CONFIG_FILE]", true, "[CONFIG_FILE]"},
        {"/comment", false, ""},
        {std::string(DCF_MAX_CAMERA_NAME, 'x'), true, std::string(DCF_MAX_CAMERA_NAME, 'x')},
        {std::string(DCF_MAX_CAMERA_NAME + 1, 'x'), false, ""},
        {std::string(DCF_MAX_CAMERA_NAME, 'x') + "  ", true, std::string(DCF_MAX_CAMERA_NAME, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.substr(0, 20));
        // A refused name must leave this text as it was.
        std::string kept = "unchanged";
        std::string problem;
        EXPECT_EQ(NormalizeDcfCameraName(c.given, &kept, &problem), c.ok);
        EXPECT_EQ(kept, c.ok ? c.kept : "unchanged");
        EXPECT_EQ(problem.empty(), c.ok);
    }
}

TEST_F(DcfWriterTest, SettersKeepWhatADcfHolds)
{
    engine.SetComments("from a widget\nsecond line");
    EXPECT_EQ(engine.data.comments, "from a widget\r\nsecond line\r\n");
    std::string problem;
    EXPECT_TRUE(engine.SetCameraName("Line\tscan  ", &problem));
    EXPECT_EQ(engine.data.cameraName, "Line scan");
    EXPECT_FALSE(engine.SetCameraName("/x", &problem));
    EXPECT_EQ(engine.data.cameraName, "Line scan");
    // The same text that SaveDcf puts in the error list when it refuses a name.
    EXPECT_EQ(problem, EngineString(35101));
}

// The date line has English names whatever the locale, and so the whole
// DCF is the same text in any locale.
TEST_F(DcfWriterTest, TheDateLineIsTheSameInEveryLocale)
{
    // The day is padded with a blank to two characters, hence the two blanks before the 5.
    EXPECT_EQ(FormatDcfDate(FixedTime()), "Sat Dec  5 09:04:02 2026");
    const std::string inC = Written();
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // call may overwrite it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale is installed";
    const std::string inGerman = Written();
    std::tm now{};
    const std::time_t seconds = 1700000000;
    localtime_r(&seconds, &now);
    const std::string date = FormatDcfDate(now);
    // The locale belongs to the whole process, so it is put back before the checks and the tests
    // that follow.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(inGerman, inC);
    EXPECT_EQ(date.size(), 24u);
    EXPECT_EQ(date.substr(0, 4), "Tue ");
    EXPECT_EQ(date.substr(4, 4), "Nov ");
}

TEST_F(DcfWriterTest, LinesAreWrittenInTheirForms)
{
    engine.data.comments = "first\r\n\r\nthird\r\n";
    engine.data.cameraName = "Test camera";
    engine.data.members[Mbr::CT_TAPS].value = 0xABC;
    gen_par_clss prototype;
    // This name is longer than the 45 characters that names are padded to. It must be written
    // whole, with the two blanks still before its value.
    const int longMember = engine.FindOrAddMember(std::string(50, 'L').c_str(), prototype);
    engine.data.members[longMember].value = 0x10;
    AddRegister("REG_A", 0x1F, true);
    AddRegister("REG_B", 0, false);
    const std::string text = Written();

    const std::string header =
        "/first\r\n/\r\n/third\r\n[CAMERA_NAME]\r\nTest camera\r\n[CONFIG_FILE]\r\n50CF\r\ntestboard\r\n"
        "Sat Dec  5 09:04:02 2026\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_NE(text.find("[INFO_FILE_REV]\r\n1.2.3\r\nTB100\r\n[GENERAL_PARAMETERS]\r\nGEN_MATCH_HW"), std::string::npos);
    // The name is padded to 45 characters, here 7 + 38, then come two blanks and the value in
    // lower case hex. The state lines of registers use the same padding but no extra blanks.
    EXPECT_NE(text.find("\r\nCT_TAPS" + std::string(38, ' ') + "  0xabc\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n" + std::string(50, 'L') + "  0x10\r\n"), std::string::npos);
    EXPECT_NE(text.find("[REG_DIGIT]\r\nREG_A" + std::string(40, ' ') + "  0x1f\r\nREG_B" + std::string(40, ' ') +
                        "  0x0\r\n[REG_MODIF_STATE]\r\nREG_A" + std::string(40, ' ') + "manually_altered\r\nREG_B" +
                        std::string(40, ' ') + "not_modified\r\n[EOF]"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "\r\n[EOF]") << "no line end after [EOF]";
    // The bounds are both included. A name is searched for in the whole text, so it may not turn
    // up in another section either.
    for (int member = FIRST_VOLATILE_BUILTIN_MEMBER; member <= LAST_VOLATILE_BUILTIN_MEMBER; ++member)
        EXPECT_EQ(text.find(engine.data.members[member].name), std::string::npos) << "volatile " << member;
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    // Two CRs in a row would show that a line end had been converted twice.
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
}

TEST_F(DcfWriterTest, EmptyCommentsAreOneCommentLine)
{
    engine.data.comments.clear();
    // The slash stands even without comments. The 17 characters are 3 for its line, 13 for the
    // section name and the CR.
    EXPECT_EQ(Written().substr(0, 17), "/\r\n[CAMERA_NAME]\r");
    engine.data.comments = "a\nb";  // set directly, not through SetComments
    EXPECT_EQ(Written().substr(0, 10), "/a\r\n/b\r\n[C");
}

TEST_F(DcfWriterTest, AFailedSaveLeavesTheOldFile)
{
    TempDir dir;
    const auto file = dir / "camera.dcf";
    WriteFile(file, "old contents");

    // Set directly, so SetCameraName cannot refuse it and SaveDcf has to check the name itself
    // before it touches the file.
    engine.data.cameraName = "/not a name";
    EXPECT_EQ(engine.SaveDcf(file), ST_BAD_WORD);
    EXPECT_EQ(engine.data.errorList.text, EngineString(35101));
    EXPECT_EQ(ReadFile(file), "old contents");

    engine.data.cameraName = "ok";
    EXPECT_EQ(engine.SaveDcf(dir / "missing" / "camera.dcf"), ST_FILE_MISSING);
    EXPECT_FALSE(engine.data.errorList.text.empty());
    EXPECT_EQ(engine.data.errorList.loadStatus, ST_OK) << "a failed save does not block register computation";

    EXPECT_EQ(engine.SaveDcf(file), ST_OK);
    // A second writing gives the same text only because the clock is fixed.
    EXPECT_EQ(ReadFile(file), Written());
    std::ostringstream failed;
    // A stream that has already failed takes no text, and WriteDcf has to report that instead of
    // success.
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(engine.WriteDcf(failed), ST_FILE_MISSING);
}

TEST_F(DcfWriterTest, TheMemoryDcfIsSizedFromItsText)
{
    std::string buffer = "stale";
    EXPECT_EQ(engine.save_conf_file(buffer), 0);
    // The old contents are replaced, not added to. Unlike the file, this form ends its lines with
    // LF alone and has a line end after [EOF].
    EXPECT_EQ(buffer, "[REG_DIGIT]\n[EOF]\n");
    // The longest lines: names of 37 characters, values of 32 bits.
    for (int i = 0; i < MAX_REGISTERS; ++i)
        AddRegister(("R" + std::string(35, 'X') + std::to_string(i % 10)).c_str(), 0xFFFFFFFF, false);
    engine.save_conf_file(buffer);
    // 12 characters for the [REG_DIGIT] line and 6 for the [EOF] line. Each register takes 50: a
    // name of 37, two blanks, ten for 0xffffffff and the line end. The single last digit keeps the
    // names equally long.
    EXPECT_EQ(buffer.size(), 12u + MAX_REGISTERS * 50u + 6u);
    EXPECT_EQ(buffer.substr(12, 50), "R" + std::string(35, 'X') + "0  0xffffffff\n");
}

}  // namespace
