/*
 * Parses lines of id, tab and escaped text into a map and serves the texts by id. Lines without a
 * tab or a valid id are dropped silently, and a repeated id takes the last text. The escape
 * decoder is static and works without a table.
 */
#include "platform/StringTable.h"

#include <charconv>

namespace quillon {
namespace {

// Get returns a reference, so the answer for an unknown id needs an object that outlives the call.
const std::string kEmpty;

bool ParseId(std::string_view text, uint32_t& id)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id, base);
    // The whole field must be a number that fits 32 bits; "12a" or a blank before the tab rejects
    // the line.
    return ec == std::errc() && ptr == end;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char SimpleEscape(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    default: return c;  // \\, \", \' and any other character stand for themselves
    }
}

}  // namespace

StringTable::StringTable(std::string_view source)
{
    while (!source.empty()) {
        size_t eol = source.find('\n');
        std::string_view line = source.substr(0, eol);
        source.remove_prefix(eol == std::string_view::npos ? source.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ParseLine(line);
    }
}

void StringTable::ParseLine(std::string_view line)
{
    if (line.empty() || line[0] == '#') return;
    // Only the first tab separates, so the text itself may contain further tabs.
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    uint32_t id = 0;
    if (!ParseId(line.substr(0, tab), id)) return;
    m_texts[id] = Unescape(line.substr(tab + 1));
}

const std::string& StringTable::Get(uint32_t id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? kEmpty : it->second;
}

bool StringTable::Has(uint32_t id) const
{
    return m_texts.count(id) != 0;
}

std::string StringTable::Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char e = text[++i];
        if (e == 'x') {
            int value = 0, digits = 0;
            // At most two digits are taken, unlike in C, so \x41B gives "A" followed by "B". With
            // no digit at all, the result is a plain 'x'.
            while (digits < 2 && i + 1 < text.size() && HexDigit(text[i + 1]) >= 0) {
                value = value * 16 + HexDigit(text[++i]);
                ++digits;
            }
            out += digits ? static_cast<char>(value) : 'x';
        } else if (e >= '0' && e <= '7') {
            int value = e - '0', digits = 1;
            // Up to three octal digits, counting the one already read: \1012 gives 'A' (1*64 + 0*8
            // + 1 = 65) followed by '2'.
            while (digits < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7') {
                value = value * 8 + (text[++i] - '0');
                ++digits;
            }
            out += static_cast<char>(value);
        } else {
            out += SimpleEscape(e);
        }
    }
    return out;
}

}  // namespace quillon
