#pragma once
// The text reader that the infofile and DCF parsers share: a whole file in
// memory, read line by line, with the line and word readers built on it.
//
// Every line read reports into an error context (the engine's error list):
// the number and text of the last line read, and the status word ORed with
// each read's result. Infofile and DCF text is compared exactly and
// case-sensitively; a TAB reads as a blank and trailing blanks are cut.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CErrorPacketList;

// Modes of ReadInfoLine.
constexpr int READ_ANY_LINE = 1;      // a section header line is read like any other
constexpr int READ_SECTION_BODY = 2;  // a line beginning with '[' ends the section and is not read

// Where a reader stands, to come back to it.
struct text_reader_mark {
    size_t position = 0;
    int lineCounter = 0;
    bool atEnd = false;
};

class text_reader_clss {
public:
    text_reader_clss() = default;
    explicit text_reader_clss(CErrorPacketList* errorContext) : context(errorContext) {}

    // Reads the whole file. False, with Size () 0, when it cannot be read.
    bool Open(const std::filesystem::path& path);
    // Takes text as the file's contents: each CR LF pair becomes LF, and a
    // Ctrl-Z (or a NUL) ends the text.
    void SetText(std::string_view text);

    // The text's length plus one once a text was taken, 0 when the file could
    // not be read: 1 or less is a missing or empty file.
    size_t Size() const { return m_loaded ? m_text.size() + 1 : 0; }
    // The next character, NUL at the end of the text.
    char Peek() const { return m_position < m_text.size() ? m_text[m_position] : '\0'; }
    bool AtEndOfText() const { return m_position >= m_text.size(); }

    // Reads the characters up to the next LF into dst, without it, and
    // counts one more line. When no LF is left the rest of the text is the
    // line and the end flag is set; the reader then stays at the end, so
    // every later read gives an empty line at the end of the text.
    void ReadLine(std::string& dst);
    // Whether the line at the position holds only blanks and TABs (false at
    // the end of the text).
    bool NextLineIsBlank() const;

    // A line buffer the line readers reuse.
    std::string& ScratchLine() { return m_scratch; }

    text_reader_mark SavePosition() const { return {m_position, lineCounter, atEnd}; }
    void RestorePosition(const text_reader_mark& mark);

    int lineCounter = 0;          // lines read so far
    int lastLength = 0;           // length of the last line read plus one
    bool atEnd = false;           // a read reached the end of the text
    CErrorPacketList* context = nullptr;  // where reads report; may be null
    bool skipBlankLines = false;  // blank lines are passed over with the comment lines

private:
    std::string m_text;
    std::string m_scratch;
    size_t m_position = 0;
    bool m_loaded = false;
};

// Reads one line into dst and returns the status word:
//  1. with skipComments, comment lines are skipped first (SkipCommentLines);
//  2. in READ_SECTION_BODY mode a line beginning with '[' is not read: 0, dst unchanged;
//  3. an empty line gives the end flag (1 at the end of the text, else 0) and an empty dst;
//  4. a line longer than max - 3 characters gives 0x111, dst unchanged;
//  5. otherwise TABs become blanks, trailing blanks are cut: 0.
// The context's line number and text follow the line read, and its load
// status is ORed with the result.
uint32_t ReadInfoLine(text_reader_clss& reader, std::string& dst, int max, int mode, bool skipComments);

// Passes over the lines beginning with '/' (and blank lines when the reader
// skips them), counting them.
void SkipCommentLines(text_reader_clss& reader);

// Reads the comment lines at the position as they are (no TAB conversion).
// The text after each '/' followed by "\r\n" goes to *comments (when not
// null): the first line read replaces them, the others are appended; without
// comment lines they stay as they were.
void ReadCommentLines(text_reader_clss& reader, std::string* comments);

// Reads forward until a line equals header (and begins with '['): 0, the
// reader after it. A line containing "[EOF]" ends the search: 1, the
// context's text := header. A failing read ends it with its status.
uint32_t SeekSection(text_reader_clss& reader, const std::string& header);

// The words of a line, separated by blanks. A word beginning with a double
// quote stands for the text up to the next double quote, blanks kept and the
// quotes removed.
class InfoWords {
public:
    explicit InfoWords(std::string_view line) : m_line(line) {}
    // The next word; false when none is left or its quote is not closed.
    bool Next(std::string& word);

private:
    std::string_view m_line;
    size_t m_position = 0;
};

// Reads a whole word as an unsigned 32-bit number with the C base rules
// (decimal, "0x" hexadecimal, a leading 0 octal). More than 10 characters,
// a number that does not fit in 32 bits or a minus sign before a number
// other than 0: 0x1011; anything after the number, or no number: 0x111.
// out is written only on success (0).
uint32_t ParseNumber(uint32_t* out, std::string_view text);
