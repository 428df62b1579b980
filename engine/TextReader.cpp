/*
 * Loads a whole text into memory, normalises its line ends once and then hands it out by line,
 * word and number. Open passes the file's bytes to SetText; ReadLine moves the position forward,
 * and the free functions add comment skipping, length limits and status words on top of it. They
 * share the reader's position, line counter and end flag, and report to its error context when
 * there is one. A line is cleaned before it is split into words, because InfoWords splits at
 * blanks only.
 */
#include "engine/TextReader.h"

#include "engine/EngineConstants.h"
#include "engine/ErrorPacketList.h"
#include "platform/Numbers.h"

#include <fstream>

namespace {

constexpr char kCtrlZ = '\x1A';
// Ten characters hold both 4294967295 and 0xFFFFFFFF. The octal form of that number, 037777777777,
// has twelve and is refused for its length.
constexpr size_t kMaxNumberText = 10;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// TABs become blanks and trailing blanks go.
void CleanLine(std::string& line)
{
    for (char& c : line) {
        if (c == '\t') c = ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Line number and text are overwritten by each report, while the status is ORed in, so an earlier
// error stays visible after later good reads.
void Report(text_reader_clss& reader, const std::string& text, uint32_t status)
{
    if (!reader.context) return;
    reader.context->line = reader.lineCounter;
    reader.context->text.assign(text);
    reader.context->loadStatus |= status;
}

}  // namespace

bool text_reader_clss::Open(const std::filesystem::path& path)
{
    // Cleared before anything can fail, so after a failed Open the reader reports Size 0 and not
    // the previous file.
    m_text.clear();
    m_position = 0;
    m_loaded = false;
    // Only a regular file: a folder or a device has no size to read in one go.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    // The file was opened at its end, so the position is its size; it must go back to 0 before the
    // read.
    const std::streamoff size = file.tellg();
    if (size < 0) return false;
    std::string raw(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(raw.data(), size)) return false;
    SetText(raw);
    return true;
}

void text_reader_clss::SetText(std::string_view text)
{
    m_text.clear();
    m_text.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kCtrlZ || c == '\0') break;
        // Only a CR directly before an LF is dropped: "a\r\nb" is kept as "a\nb". Any other CR
        // stays for ReadLine to deal with.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        m_text.push_back(c);
    }
    m_position = 0;
    m_loaded = true;
    lineCounter = 0;
    lastLength = 0;
    atEnd = false;
}

void text_reader_clss::ReadLine(std::string& dst)
{
    const size_t end = m_text.find('\n', m_position);
    ++lineCounter;
    // The flag says that no LF was left, not that the line is empty. "a\nb" gives "b" with the
    // flag set; "a\n" gives "a" without it, then an empty line with it.
    if (end == std::string::npos) {
        dst.assign(m_text, m_position, std::string::npos);
        m_position = m_text.size();
        atEnd = true;
    } else {
        dst.assign(m_text, m_position, end - m_position);
        m_position = end + 1;
        // A line end written as LF CR.
        if (m_position < m_text.size() && m_text[m_position] == '\r') ++m_position;
    }
    // A lone CR before the end of the text ends no line of its own.
    if (!dst.empty() && dst.back() == '\r') dst.pop_back();
    lastLength = static_cast<int>(dst.size()) + 1;
}

bool text_reader_clss::NextLineIsBlank() const
{
    // Without this the end of the text would count as a blank line, and the skipping loops would
    // never stop when skipBlankLines is set.
    if (AtEndOfText()) return false;
    for (size_t i = m_position; i < m_text.size() && m_text[i] != '\n'; ++i) {
        if (!IsBlankOrTab(m_text[i]) && m_text[i] != '\r') return false;
    }
    return true;
}

// lastLength and the error context are not put back; they still describe the last line read.
void text_reader_clss::RestorePosition(const text_reader_mark& mark)
{
    m_position = mark.position;
    lineCounter = mark.lineCounter;
    atEnd = mark.atEnd;
}

void SkipCommentLines(text_reader_clss& reader)
{
    std::string dropped;
    while (reader.Peek() == '/' || (reader.skipBlankLines && reader.NextLineIsBlank())) {
        reader.ReadLine(dropped);
        // Only the number is passed on; the context's text stays that of the last line reported.
        if (reader.context) reader.context->line = reader.lineCounter;
    }
}

void ReadCommentLines(text_reader_clss& reader, std::string* comments)
{
    bool first = true;
    std::string line;
    while (reader.Peek() == '/' || (reader.skipBlankLines && reader.NextLineIsBlank())) {
        reader.ReadLine(line);
        Report(reader, line, ST_OK);
        if (line.empty() || line[0] != '/' || !comments) continue;
        // Cleared at the first '/' line and not before the loop, so passing over blank lines alone
        // leaves the old comments in place.
        if (first) comments->clear();
        first = false;
        comments->append(line, 1, std::string::npos).append("\r\n");
    }
}

uint32_t ReadInfoLine(text_reader_clss& reader, std::string& dst, int max, int mode, bool skipComments)
{
    if (skipComments) SkipCommentLines(reader);
    // Returns without a report, so the context still shows the previous line.
    if (reader.Peek() == '[' && mode != READ_ANY_LINE) return ST_OK;
    // Reading into the scratch buffer is what leaves dst unchanged when the line is too long.
    std::string& line = reader.ScratchLine();
    reader.ReadLine(line);
    // Both tests use the line before cleaning. A line of blanks is therefore not empty and gives
    // ST_OK even at the end of the text, and trailing blanks count towards the length.
    const bool empty = line.empty();
    const bool tooLong = static_cast<int>(line.size()) > max - 3;
    CleanLine(line);
    uint32_t status = ST_OK;
    if (empty) {
        status = reader.atEnd ? ST_FAILURE : ST_OK;
        dst.clear();
    } else if (tooLong) {
        status = ST_BAD_WORD;
    } else {
        dst.assign(line);
    }
    Report(reader, line, status);
    return status;
}

uint32_t SeekSection(text_reader_clss& reader, const std::string& header)
{
    std::string line;
    for (;;) {
        const uint32_t status = ReadInfoLine(reader, line, 512, READ_ANY_LINE, true);
        if (IsStatusError(status)) return status;
        // Tested before the "[EOF]" search, so "[EOF]" can itself be the header looked for.
        if (line == header && !line.empty() && line[0] == '[') return ST_OK;
        if (line.find("[EOF]") != std::string::npos) {
            if (reader.context) reader.context->text = header;
            return ST_FAILURE;
        }
    }
}

// m_line only views the caller's string, so take the words before reading another line into it.
bool InfoWords::Next(std::string& word)
{
    while (m_position < m_line.size() && m_line[m_position] == ' ') ++m_position;
    if (m_position >= m_line.size()) return false;
    // A quote counts only at the start of a word: ab"c is one plain word. An empty pair of quotes
    // gives an empty word and true.
    if (m_line[m_position] == '"') {
        const size_t close = m_line.find('"', m_position + 1);
        if (close == std::string_view::npos) return false;
        word.assign(m_line.substr(m_position + 1, close - m_position - 1));
        m_position = close + 1;
        return true;
    }
    const size_t end = std::min(m_line.find(' ', m_position), m_line.size());
    word.assign(m_line.substr(m_position, end - m_position));
    m_position = end;
    return true;
}

uint32_t ParseNumber(uint32_t* out, std::string_view text)
{
    if (text.size() > kMaxNumberText) return ST_LIMIT_EXCEEDED;
    uint32_t value = 0;
    switch (quillon::ParseUInt32(text, value, quillon::IntBase::Auto)) {
    case quillon::NumberStatus::Ok:
        if (out) *out = value;
        return ST_OK;
    case quillon::NumberStatus::OutOfRange:
        return ST_LIMIT_EXCEEDED;
    default:
        return ST_BAD_WORD;
    }
}
