#pragma once
// A module's string table: user texts looked up by numeric id.
//
// The source is a text file in resources/ with one entry per line,
// "id<TAB>text", where id is a decimal or 0x-prefixed number and text uses C
// escapes (\n, \r, \t, \\, \", \xHH, octal). Blank lines and lines starting
// with '#' are ignored. The build embeds the file (quillon_string_table) and
// the table is parsed once, on first use.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillon {

class StringTable {
public:
    explicit StringTable(std::string_view source);

    // The text of an id; empty for an unknown id.
    const std::string& Get(uint32_t id) const;
    bool Has(uint32_t id) const;
    size_t Size() const { return m_texts.size(); }

    // Decodes the C escapes of one text; exposed for tests and tools.
    static std::string Unescape(std::string_view text);

private:
    void ParseLine(std::string_view line);

    std::unordered_map<uint32_t, std::string> m_texts;
};

}  // namespace quillon
