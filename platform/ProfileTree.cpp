/*
 * Keeps settings as an in-memory tree of named keys and values and converts it to and from INI
 * text. When parsing, a section header selects a key, created if missing, and the value lines
 * after it land in that key; lines before the first header belong to the root. Formatting walks
 * the tree depth first and escapes names and texts so that separators, quotes and line breaks
 * inside them are not taken for syntax. Lookups scan entries in the order they were added and
 * ignore letter case, so a name that differs only in case reaches the existing entry.
 */
#include "platform/ProfileTree.h"

#include <algorithm>
#include <charconv>

#include "platform/NoCase.h"
#include "platform/StringTable.h"

namespace quillon {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Both digits are written even for small bytes: a tab in a name gives %09. UnescapeName needs two
// digits, and StringTable::Unescape takes at most two, so a digit that follows the byte in the
// text stays separate.
void AppendHex(std::string& out, const char* prefix, char c)
{
    auto byte = static_cast<unsigned char>(c);
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsControl(char c)
{
    // Without the cast, bytes from 0x80 up (UTF-8 text) would be negative where char is signed,
    // pass the < 0x20 test and be escaped.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A key or value name as it stands in a section header or before '=':
// characters that would be read otherwise become %XX.
std::string EscapeName(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // The parser trims blanks around names, so a leading or trailing one survives only as an
        // escape: " a" is written %20a.
        bool edgeSpace = (c == ' ' || c == '\t') && (i == 0 || i + 1 == name.size());
        // '%' is in the set so that a name holding a literal %41 is written %2541 and does not
        // come back as "A".
        bool special = std::string_view("%\\/[]=\";#").find(c) != std::string_view::npos;
        if (IsControl(c) || edgeSpace || special)
            AppendHex(out, "%", c);
        else
            out += c;
    }
    return out;
}

std::string UnescapeName(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A '%' starts an escape only when two hex digits follow; otherwise it is kept, so a
        // handwritten "50%" stays as it is.
        int high = name[i] == '%' && i + 2 < name.size() ? HexValue(name[i + 1]) : -1;
        int low = high >= 0 ? HexValue(name[i + 2]) : -1;
        if (low < 0) {
            out += name[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Line breaks must be escaped because the parser cuts the text at each '\n' before it looks at
// quotes.
std::string QuoteText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (IsControl(c))
                AppendHex(out, "\\x", c);
            else
                out += c;
        }
    }
    return out + "\"";
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Decimal (signed, or unsigned up to 4294967295) or 0x-prefixed hexadecimal.
bool ParseNumber(std::string_view s, int32_t& value)
{
    int base = 10;
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    // A bare "0x" is not taken as a prefix. It then fails as a decimal at the 'x', and
    // ParseValueLine keeps it as text.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    uint64_t magnitude = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, magnitude, base);
    // from_chars stops at the first character it cannot use, so "12abc" is turned down by ptr !=
    // end rather than read as 12.
    if (s.empty() || ec != std::errc() || ptr != end) return false;
    if (negative ? magnitude > 0x80000000u : magnitude > 0xFFFFFFFFu) return false;
    // Negating the unsigned magnitude avoids signed overflow for -2147483648, whose magnitude
    // 0x80000000 is just allowed. Values above 2147483647 keep their 32 bits, so 4294967295 is
    // stored as -1.
    auto bits = static_cast<uint32_t>(negative ? 0u - magnitude : magnitude);
    value = static_cast<int32_t>(bits);
    return true;
}

// Reads `"text"` with C escapes; false without the closing quote or with
// anything after it.
bool ParseQuoted(std::string_view s, std::string& text)
{
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;  // an escaped character never ends the text
    // The loop must stop on the last character. For "a"x it stops at index 2 of 4 characters; for
    // "a\" the escape skips the final quote and i runs past the end. Both fail.
    if (i + 1 != s.size()) return false;
    text = StringTable::Unescape(s.substr(1, i - 1));
    return true;
}

void FormatKey(const ProfileNode& key, const std::string& path, std::string& out)
{
    // The root has an empty path and gets no header, so its values stand at the top, where the
    // parser also starts on the root.
    if (!path.empty()) out += "\n[" + path + "]\n";
    // Values must come before subkeys: once a subkey's header is written, the lines below it
    // belong to that subkey.
    for (const ProfileValue& v : key.Values())
        out += EscapeName(v.name) + "=" + (v.isInt ? std::to_string(v.number) : QuoteText(v.text)) + "\n";
    for (const auto& sub : key.SubKeys())
        FormatKey(*sub, path.empty() ? EscapeName(sub->Name()) : path + "/" + EscapeName(sub->Name()), out);
}

bool ParseValueLine(std::string_view line, ProfileNode& key)
{
    // The first '=' ends the name; one inside a name is written as %3D, while the value may
    // contain more of them.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    std::string name = UnescapeName(Trim(line.substr(0, eq)));
    std::string_view raw = Trim(line.substr(eq + 1));
    if (name.empty()) return false;
    // Parsed into a local first, so a badly quoted text leaves an existing value of that name
    // unchanged.
    ProfileValue value;
    if (!raw.empty() && raw.front() == '"') {
        if (!ParseQuoted(raw, value.text)) return false;
    } else if (ParseNumber(raw, value.number)) {
        value.isInt = true;
    } else {
        value.text = std::string(raw);  // an unquoted word written by hand
    }
    // A repeated name overwrites the earlier value in place, so the last line wins. All three
    // fields are set so that nothing of the former type remains.
    ProfileValue& slot = key.SetValue(name);
    slot.isInt = value.isInt;
    slot.number = value.number;
    slot.text = std::move(value.text);
    return true;
}

// The key of a section header: escaped names between '/' or '\\'.
ProfileNode& FindSection(ProfileNode& root, std::string_view header)
{
    ProfileNode* key = &root;
    // Splitting comes before decoding: [a%2Fb] is a single key named "a/b", while [a/b] is key "b"
    // under "a". An empty header yields the root.
    for (std::string_view part : SplitKeyPath(header)) {
        key = &key->SubKey(UnescapeName(part));
    }
    return *key;
}

}  // namespace

// The parts are views into the caller's text, which must outlive them. Empty parts are dropped, so
// "\a//b" gives "a" and "b".
std::vector<std::string_view> SplitKeyPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t sep = path.find_first_of("\\/");
        std::string_view part = path.substr(0, sep);
        if (!part.empty()) parts.push_back(part);
        path.remove_prefix(sep == std::string_view::npos ? path.size() : sep + 1);
    }
    return parts;
}

ProfileNode* ProfileNode::FindChild(std::string_view name) const
{
    for (const auto& sub : m_subKeys)
        if (EqualsNoCase(sub->m_name, name)) return sub.get();
    return nullptr;
}

const ProfileNode* ProfileNode::Find(std::string_view path) const
{
    // A path without parts, such as an empty one, finds this node itself.
    const ProfileNode* node = this;
    for (std::string_view part : SplitKeyPath(path)) {
        node = node->FindChild(part);
        if (!node) return nullptr;
    }
    return node;
}

ProfileNode* ProfileNode::Find(std::string_view path)
{
    return const_cast<ProfileNode*>(static_cast<const ProfileNode*>(this)->Find(path));
}

ProfileNode& ProfileNode::SubKey(std::string_view name)
{
    if (ProfileNode* child = FindChild(name)) return *child;
    // Nodes are held by pointer, so references to a key stay valid when siblings are added, even
    // if the vector reallocates.
    m_subKeys.push_back(std::make_unique<ProfileNode>(std::string(name)));
    return *m_subKeys.back();
}

ProfileNode& ProfileNode::FindOrCreate(std::string_view path)
{
    ProfileNode* node = this;
    for (std::string_view part : SplitKeyPath(path)) node = &node->SubKey(part);
    return *node;
}

bool ProfileNode::RemoveSubKey(std::string_view name)
{
    auto it = std::find_if(m_subKeys.begin(), m_subKeys.end(),
                           [&](const auto& sub) { return EqualsNoCase(sub->m_name, name); });
    if (it == m_subKeys.end()) return false;
    m_subKeys.erase(it);
    return true;
}

const ProfileValue* ProfileNode::FindValue(std::string_view name) const
{
    for (const ProfileValue& v : m_values)
        if (EqualsNoCase(v.name, name)) return &v;
    return nullptr;
}

ProfileValue& ProfileNode::SetValue(std::string_view name)
{
    for (ProfileValue& v : m_values)
        if (EqualsNoCase(v.name, name)) return v;
    // Values are stored directly in the vector, so adding or removing one can invalidate
    // references and pointers to the others.
    m_values.push_back({std::string(name), false, 0, {}});
    return m_values.back();
}

bool ProfileNode::RemoveValue(std::string_view name)
{
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& v) { return EqualsNoCase(v.name, name); });
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

std::string FormatProfileIni(const ProfileNode& root)
{
    std::string out = "; Quillon profile: [key/subkey] sections, name=number or name=\"text\" (C escapes); %XX in names.\n";
    FormatKey(root, std::string(), out);
    return out;
}

void ParseProfileIni(std::string_view text, ProfileNode& root, std::string& problems)
{
    // Stays valid across lines because parsing only adds keys and nodes do not move.
    ProfileNode* key = &root;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNumber;
        // Trimmed a second time because blanks before the '\r' were not at the end of the line
        // until now.
        if (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
        // Comments are recognised only at the start of a line: "a=5 ; x" stores the text "5 ; x",
        // not the number 5.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        bool understood;
        if (line.front() == '[') {
            // A lone "[" fails here, so the substr below has at least two characters to strip.
            understood = line.back() == ']';
            if (understood) key = &FindSection(root, line.substr(1, line.size() - 2));
        } else {
            understood = ParseValueLine(line, *key);
        }
        if (!understood) problems += "line " + std::to_string(lineNumber) + " not understood: " + std::string(line) + "\n";
    }
}

}  // namespace quillon
