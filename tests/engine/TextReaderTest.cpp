// The text reader of infofiles and DCFs: line ends, the line reader's modes
// and limits, section searches that always end, words and numbers.

#include "engine/EngineConstants.h"
#include "engine/ErrorPacketList.h"
#include "engine/TextReader.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quillon::test::TempDir;
using quillon::test::WriteFile;

// Every line of a text as ReadInfoLine gives it, until the first failure.
std::vector<std::string> AllLines(std::string_view text)
{
    // The first status that is an error ends the loop, so a line that fails midway shows up as a
    // shorter list and not as a failure of its own. No context is given to the reader, so only the
    // lines themselves are looked at.
    text_reader_clss reader;
    reader.SetText(text);
    std::vector<std::string> lines;
    std::string line;
    while (!IsStatusError(ReadInfoLine(reader, line, 512, READ_ANY_LINE, false))) lines.push_back(line);
    return lines;
}

TEST(TextReader, LineEndsAndTheEndOfTheText)
{
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        // A std::string and not a char pointer, because the NUL case must carry bytes behind the
        // NUL: the explicit length 9 counts "one", LF, NUL, "two" and LF. Built from the literal
        // alone, the text would stop at the NUL and the case would prove nothing.
        std::string text;
        Lines lines;
    } cases[] = {
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"no final line end", "one\r\ntwo", {"one", "two"}},
        {"LF CR", "one\n\rtwo\n\r", {"one", "two"}},
        {"Ctrl-Z ends the text", "one\ntwo\x1Athree\n", {"one", "two"}},
        {"a NUL ends the text", std::string("one\n\0two\n", 9), {"one"}},
        {"a lone CR stays inside a line", "o\rne\n", {"o\rne"}},
        {"an empty line reads empty", "one\n\ntwo\n", {"one", "", "two"}},
        {"blanks and TABs only", "one\n \t \ntwo\n", {"one", "", "two"}},
        {"TABs become blanks, trailing blanks go", "\ta\tb \t \n", {" a b"}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllLines(c.text), c.lines);
    }
}

TEST(TextReader, AtTheEndEveryReadFailsAndTheReaderStaysThere)
{
    // The context is the error list that the reader reports to; it collects the load status that
    // is checked at the end.
    CErrorPacketList context;
    text_reader_clss reader(&context);
    reader.SetText("first\nlast without a line end");
    std::string line;
    EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, false), ST_OK);
    EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, false), ST_OK);
    EXPECT_EQ(line, "last without a line end");
    // Reading the last line still gives ST_OK although it has no line end; that the text is used
    // up shows only in atEnd, and the failure comes with the next read.
    EXPECT_TRUE(reader.atEnd);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, false), ST_FAILURE);
        EXPECT_TRUE(reader.AtEndOfText()) << "the reader never goes back to the start";
    }
    EXPECT_EQ(context.loadStatus, ST_FAILURE);
}

TEST(TextReader, ReadInfoLineModesLimitsCommentsAndContext)
{
    CErrorPacketList context;
    text_reader_clss reader(&context);
    reader.SetText("/ a comment\n/ another\n[SECTION]\n12345678\n123456789\nend\n");
    std::string line = "before";

    // A section line ends a section body: nothing is read.
    EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_SECTION_BODY, true), ST_OK);
    // ST_OK does not mean that a line was read: at a section header dst keeps its old value, here
    // "before", and the caller has to look at the next character to see why.
    EXPECT_EQ(line, "before");
    EXPECT_EQ(context.line, 2) << "the comment lines were counted";
    // The header stays unread, so that the following READ_ANY_LINE call gets it whole.
    EXPECT_EQ(reader.Peek(), '[');
    EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, true), ST_OK);
    EXPECT_EQ(line, "[SECTION]");
    EXPECT_EQ(context.line, 3);
    EXPECT_EQ(context.text, "[SECTION]");

    // max - 3 characters pass; one more is too long and leaves dst as it was.
    EXPECT_EQ(ReadInfoLine(reader, line, 11, READ_ANY_LINE, false), ST_OK);
    // With a limit of 11 the longest line that passes has 11 - 3 = 8 characters, which "12345678"
    // just fills; the next line has 9.
    EXPECT_EQ(line, "12345678");
    EXPECT_EQ(ReadInfoLine(reader, line, 11, READ_ANY_LINE, false), ST_BAD_WORD);
    EXPECT_EQ(line, "12345678");
    // The refused line reaches the context, for the message, but not dst.
    EXPECT_EQ(context.text, "123456789");
    EXPECT_EQ(context.loadStatus, ST_BAD_WORD) << "every read's result is ORed into the load status";
}

TEST(TextReader, BlankLinesArePassedOverOnlyWhenAsked)
{
    // Two blank lines and a comment precede "word". Without the flag the first blank line is the
    // result, an empty string; with it the same call goes on past all three. The start value "x"
    // tells an empty line that was read from no line read at all.
    for (bool skip : {false, true}) {
        text_reader_clss reader;
        reader.skipBlankLines = skip;
        reader.SetText("\n  \t\n/ comment\nword\n");
        std::string line = "x";
        EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, true), ST_OK);
        EXPECT_EQ(line, skip ? "word" : "");
    }
}

TEST(TextReader, SeekSectionAlwaysEnds)
{
    const struct {
        const char* name;
        const char* text;
        uint32_t status;
        // Null when the search fails; the loop then leaves out the read that follows a header.
        const char* next;     // the line after the header, when found
        // Null leaves the context unchecked, as for the overlong line. A search stopped by [EOF]
        // leaves the name that was sought, "[B]", while running off the end of the text leaves an
        // empty string.
        const char* context;  // the context's text afterwards
    } cases[] = {
        {"found", "[A]\none\n[B]\ntwo\n[EOF]\n", ST_OK, "two", "[B]"},
        {"a header inside a line is no header", "x [B]\n [B]\n[B]\nthree\n", ST_OK, "three", "[B]"},
        {"[EOF] ends the search", "[A]\n[EOF]\n[B]\n", ST_FAILURE, nullptr, "[B]"},
        {"a line containing [EOF] too", "[A]\nend [EOF] here\n[B]\n", ST_FAILURE, nullptr, "[B]"},
        {"the end of the text without [EOF]", "[A]\none", ST_FAILURE, nullptr, ""},
        {"a line too long", "[A]\n" "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678901234567890123456789012345678901234567890123456789\n[B]\n",
         ST_BAD_WORD, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CErrorPacketList context;
        text_reader_clss reader(&context);
        reader.SetText(c.text);
        // The overlong case is eight pieces of 70 digits, 560 characters in one line. The search
        // gives up there with ST_BAD_WORD, although the wanted header is on the very next line.
        EXPECT_EQ(SeekSection(reader, "[B]"), c.status);
        if (c.context) {
            EXPECT_EQ(context.text, c.context);
        }
        if (!c.next) continue;
        std::string line;
        EXPECT_EQ(ReadInfoLine(reader, line, 512, READ_ANY_LINE, false), ST_OK);
        EXPECT_EQ(line, c.next);
    }
}

TEST(TextReader, CommentLinesOfAHeader)
{
    text_reader_clss reader;
    // Only the leading slash is dropped: the TAB and the blank before "third" stay, and a slash
    // alone gives an empty line. Each LF of the text becomes CR LF in the result.
    reader.SetText("/first\t line\n/\n/ third\n[INFO_FILE]\n");
    std::string comments = "old comments\r\n";
    ReadCommentLines(reader, &comments);
    EXPECT_EQ(comments, "first\t line\r\n\r\n third\r\n") << "read as they are, the first replacing the old";
    // The first line that is no comment is left unread for the caller.
    EXPECT_EQ(reader.Peek(), '[');

    reader.SetText("[INFO_FILE]\n");
    ReadCommentLines(reader, &comments);
    EXPECT_EQ(comments, "first\t line\r\n\r\n third\r\n") << "no comment line leaves them";
}

TEST(TextReader, PositionsComeBack)
{
    text_reader_clss reader;
    reader.SetText("one\ntwo");
    std::string line;
    const text_reader_mark start = reader.SavePosition();
    reader.ReadLine(line);
    reader.ReadLine(line);
    EXPECT_TRUE(reader.atEnd);
    reader.RestorePosition(start);
    // The line counter and the end flag have to come back together with the position; otherwise
    // later messages would name a wrong line and the reader would still count as finished.
    EXPECT_EQ(reader.lineCounter, 0);
    EXPECT_FALSE(reader.atEnd);
    reader.ReadLine(line);
    EXPECT_EQ(line, "one");
}

TEST(TextReader, FilesMissingEmptyNotFilesAndWithCarriageReturns)
{
    TempDir dir;
    text_reader_clss reader;
    EXPECT_FALSE(reader.Open(dir / "missing.inf"));
    EXPECT_EQ(reader.Size(), 0u);
    EXPECT_FALSE(reader.Open({}));
    EXPECT_FALSE(reader.Open(dir.Path())) << "a folder is no file";
    EXPECT_FALSE(reader.Open("/dev/null")) << "nor is a device";
    WriteFile(dir / "empty.inf", "");
    EXPECT_TRUE(reader.Open(dir / "empty.inf"));
    // An opened empty file has size 1, which sets it apart from the 0 after a failed Open.
    EXPECT_EQ(reader.Size(), 1u);
    WriteFile(dir / "dos.inf", "one\r\ntwo\r\n\x1A\x1A");
    EXPECT_TRUE(reader.Open(dir / "dos.inf"));
    // The file has 12 bytes. "one", LF, "two", LF make 8 characters, and one more is counted, as
    // for the empty file, which gives 9; neither the two CRs nor both Ctrl-Z bytes are in the
    // size.
    EXPECT_EQ(reader.Size(), 9u);
    std::string line;
    reader.ReadLine(line);
    EXPECT_EQ(line, "one");
}

TEST(InfoWords, BlankSeparatedAndQuotedWords)
{
    using Words = std::vector<std::string>;
    const struct {
        const char* line;
        Words words;
        bool endsWithAnOpenQuote;
    } cases[] = {
        {"one two  three", {"one", "two", "three"}, false},
        {"  lead and trail  ", {"lead", "and", "trail"}, false},
        {"\"two words\" Q_DEFAULT", {"two words", "Q_DEFAULT"}, false},
        {"\"\" empty", {"", "empty"}, false},
        {"a\"b c\"", {"a\"b", "c\""}, false},
        {"\"unclosed text", {}, true},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A quote opens a quoted word only at the start of a word, so a"b c" splits at the blank
        // and keeps its quotes. An empty pair of quotes is a word too, which is why Next tells the
        // end by its return value and not by an empty word. A quote that is never closed gives no
        // word.
        InfoWords words(c.line);
        Words read;
        std::string word;
        while (words.Next(word)) read.push_back(word);
        EXPECT_EQ(read, c.words);
    }
}

TEST(ParseNumber, TheCBaseRulesInThirtyTwoBits)
{
    // The prefix picks the base: 0x10 is 16, 010 is 8, and 09 is a bad word because 9 is no octal
    // digit. The largest value is 4294967295; one more exceeds the limit instead of wrapping to 0.
    const struct {
        const char* text;
        uint32_t status;
        uint32_t value;
    } cases[] = {
        {"0", ST_OK, 0},
        {"16", ST_OK, 16},
        {"0x10", ST_OK, 16},
        {"0X1f", ST_OK, 31},
        {"010", ST_OK, 8},
        {"0xFFFFFFFF", ST_OK, 0xFFFFFFFF},
        {"4294967295", ST_OK, 0xFFFFFFFF},
        {"4294967296", ST_LIMIT_EXCEEDED, 7},
        {"12345678901", ST_LIMIT_EXCEEDED, 7},
        {"0x100000000", ST_LIMIT_EXCEEDED, 7},
        {"12abc", ST_BAD_WORD, 7},
        {"09", ST_BAD_WORD, 7},
        {"0x", ST_BAD_WORD, 7},
        {"", ST_BAD_WORD, 7},
        {"yes", ST_BAD_WORD, 7},
        // No register or option holds a negative number: a minus sign is refused.
        {"-2", ST_LIMIT_EXCEEDED, 7},
        {"-1", ST_LIMIT_EXCEEDED, 7},
        {"-0", ST_OK, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A mark that no accepted text in the table gives, so that a 7 afterwards proves a refused
        // text left the target alone.
        uint32_t value = 7;
        EXPECT_EQ(ParseNumber(&value, c.text), c.status);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
