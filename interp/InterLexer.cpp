// The tokenizer: tokens on demand from the current line, identifiers that
// name macros replaced by their expansion in the line.
#include <charconv>
#include <cmath>

#include "interp/InterEngine.h"
#include "interp/InterText.h"
#include "interp/InterNumbers.h"

namespace {

// Returns 99 for anything that is not a digit or letter, which is above every base used here, so
// the one test "value < base" ends a digit run. Setting bit 0x20 folds case: 'F' and 'f' both give
// 15.
int DigitValue(char c)
{
    if (InterIsDigit(c))
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'z' ? c - 'a' + 10 : 99;
}

// The token classes of single characters.
uint8_t CharacterClass(char c)
{
    switch (c) {
    case '(': return 4;
    case ')': return 5;
    case '[': return 6;
    case ']': return 7;
    case '{': return 8;
    case '}': return 9;
    case '~': return 11;
    case '*': return 12;
    case '/': return 13;
    case '%': return 14;
    case '+': return 15;
    case '-': return 16;
    case '^': return 27;
    default: return 31;
    }
}

constexpr int kExpansionsPerLine = 4096;
constexpr size_t kExpandedLineMax = 511;

}  // namespace

// The pointer refers to the copy stored in the current lexer state, so it must not outlive that
// entry.
const char* CInterEngine::Keep(std::string text)
{
    Lex().strings.push_back(std::move(text));
    return Lex().strings.back().c_str();
}

// Repeats while macros are being expanded at the read position. It ends because a failed expansion
// leaves an end token (class 30) and makes ScanToken return true.
void CInterEngine::NextToken()
{
    while (!ScanToken()) {
    }
}

// Reads one token; false when a macro was expanded into the line and the
// token must be read again.
bool CInterEngine::ScanToken()
{
    LexState& lex = Lex();
    Token& t = lex.tok;
    const std::string& line = lex.line;
    size_t& pos = lex.pos;
    while (pos < line.size() && InterIsBlank(line[pos]))
        ++pos;
    t.start = pos;
    t.text.clear();
    t.integer = 0;
    t.number = 0;
    t.isDouble = false;
    // Must be read before this token is classified, since operandBefore still describes the
    // previous token here and is overwritten at the end.
    bool afterOperand = lex.operandBefore;
    if (pos >= line.size()) {
        t.cls = 30;
    } else {
        char c = line[pos];
        char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
        auto two = [&](char second, uint8_t both, uint8_t one) {
            bool pair = next == second;
            t.cls = pair ? both : one;
            pos += pair ? 2 : 1;
        };
        // '&' is both an operator and a possible first character of a name. Inside an expression
        // and after an operand it is the operator (25, or 28 when doubled); anywhere else it
        // starts a name.
        if (c == '&' && lex.exprDepth > 0 && afterOperand) {
            two('&', 28, 25);
        } else if (InterIsLetter(c) || c == '_' || c == '&') {
            size_t end = pos + 1;
            while (end < line.size() && (InterIsLetter(line[end]) || InterIsDigit(line[end]) || line[end] == '_'))
                ++end;
            // With m_expand off, as ReadFrameArgs sets it, a macro's name comes through as an
            // ordinary name token.
            if (m_expand && m_macros.FindNoCase(std::string_view(line).substr(pos, end - pos)))
                return !ExpandIdentifier(lex, pos, end);
            t.cls = 0;
            for (size_t i = pos; i < end; ++i)
                t.text += quillon::LowerAscii(line[i]);
            pos = end;
        } else if (InterIsDigit(c) || c == '.') {
            ScanNumber(lex);
        } else if (c == '\'') {
            t.cls = 2;
            // Exactly one character must stand between the quotes. The cast through unsigned char
            // keeps codes above 127 positive; 'A' gives 65.
            if (pos + 2 < line.size() && line[pos + 2] == '\'') {
                t.integer = static_cast<unsigned char>(line[pos + 1]);
                t.number = t.integer;
                pos += 3;
            } else {
                Fail(IS_PARAM_SYNTAX);
                t.cls = 31;
                pos = line.size();
            }
        } else if (c == '"') {
            // A string without a closing quote runs to the end of the line. For "ab with no second
            // quote, end is 3, the text is ab, and the min below keeps pos at 3 instead of 4.
            size_t end = line.find('"', pos + 1);
            if (end == std::string::npos)
                end = line.size();
            t.cls = 3;
            t.text = line.substr(pos + 1, end - pos - 1);
            pos = std::min(end + 1, line.size());
        } else if (c == '!') {
            two('=', 22, 10);
        } else if (c == '<') {
            // The lambda compares against one second character only, so the shift has to be picked
            // out before <= is tried.
            if (next == '<')
                two('<', 17, 17);
            else
                two('=', 23, 20);
        } else if (c == '>') {
            if (next == '>')
                two('>', 18, 18);
            else
                two('=', 24, 21);
        } else if (c == '=') {
            two('=', 19, 31);
            if (t.cls == 31)
                Fail(IS_PARAM_SYNTAX);
        } else if (c == '|') {
            two('|', 29, 26);
        } else {
            t.cls = CharacterClass(c);
            ++pos;
        }
    }
    while (pos < line.size() && InterIsBlank(line[pos]))
        ++pos;
    // Names, numbers, character and string literals (0 to 3), a closing parenthesis and a closing
    // bracket can end an operand. This decides how a following '&' is read.
    lex.operandBefore = t.cls <= 3 || t.cls == 5 || t.cls == 7;
    return true;
}

// The caller must have found the name already, because the macro is used without a null check.
// Returns false after a failure, with the line treated as fully read.
bool CInterEngine::ExpandIdentifier(LexState& lex, size_t start, size_t end)
{
    std::string_view name = std::string_view(lex.line).substr(start, end - start);
    const InterMacro* macro = m_macros.FindNoCase(name);
    std::string expanded;
    // This count is needed besides the limit inside Expand. A macro Foo whose text is foo expands
    // to foo, since Expand looks inner words up by exact lowered name, but the rescan finds Foo
    // again without regard to case. The 4097th expansion fails and breaks that loop.
    int16_t status = ++lex.expansions > kExpansionsPerLine ? static_cast<int16_t>(IS_MACRO_DEPTH) : m_macros.Expand(*macro, expanded);
    if (status == IS_OK) {
        // The rest of the line joins the expansion first, so the length limit covers both
        // together.
        expanded.append(lex.line, end, std::string::npos);
        if (expanded.size() > kExpandedLineMax)
            status = IS_STRING_LENGTH;
    }
    if (status != IS_OK) {
        Fail(status);
        lex.tok.cls = 30;
        lex.tok.start = lex.pos = lex.line.size();
        return false;
    }
    // Reading resumes at the start of the inserted text, so its own names are looked up too. With
    // foo defined as 1 2, "x foo y" becomes "x 1 2 y" and pos stays 2.
    lex.line.replace(start, std::string::npos, expanded);
    lex.pos = start;
    return true;
}

void CInterEngine::ScanNumber(LexState& lex)
{
    Token& t = lex.tok;
    const std::string& line = lex.line;
    size_t p = lex.pos;
    int base = 10;
    bool forceDouble = false;
    // The prefixes 0b, 0x and 0d work in either case; 0d keeps base 10 but forces a double.
    if (line[p] == '0' && p + 1 < line.size()) {
        char x = static_cast<char>(line[p + 1] | 0x20);
        if (x == 'b' || x == 'x' || x == 'd') {
            base = x == 'b' ? 2 : x == 'x' ? 16 : 10;
            forceDouble = x == 'd';
            p += 2;
        }
    }
    size_t digits = p;
    while (p < line.size() && DigitValue(line[p]) < base)
        ++p;
    t.cls = 1;
    // Without 0d, only a point makes a decimal number a double. So 1.0e3 is 1000, while 1e3 is the
    // integer 1 followed by the name e3.
    if (forceDouble || (base == 10 && p < line.size() && line[p] == '.')) {
        double value = 0;
        auto r = std::from_chars(line.data() + digits, line.data() + line.size(), value);
        if (r.ec == std::errc::result_out_of_range) {
            Fail(IS_PARAM_RANGE);
            t.cls = 31;
        }
        // When nothing could be converted, as for a lone point, the position still moves on by at
        // least one character, so the scan cannot stall. The value stays 0.
        p = r.ec == std::errc::invalid_argument ? std::max(p, digits + 1) : static_cast<size_t>(r.ptr - line.data());
        t.isDouble = true;
        t.number = value;
        t.integer = static_cast<uint32_t>(InterTruncate(value));
        lex.pos = std::min(p, line.size());
        return;
    }
    uint64_t value = 0;
    for (size_t i = digits; i < p; ++i) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(line[i]));
        // Tested after each digit, so the 64-bit value never wraps: 4294967295 is accepted and
        // 4294967296 fails. The position still moves past all the digits, as p was found
        // beforehand.
        if (value > 0xFFFFFFFFull) {
            Fail(IS_PARAM_RANGE);
            t.cls = 31;
            value = 0;
            break;
        }
    }
    t.integer = static_cast<uint32_t>(value);
    t.number = static_cast<double>(t.integer);
    lex.pos = p;
}
