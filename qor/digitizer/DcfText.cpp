/*
 * Turns the text of a DCF into two maps from name to number. ReadDcfFile finds the file, checks
 * its size and loads it whole; ReadDcfText then walks the lines, with a pointer to the map of the
 * current section. Both report failure by a reason text, and out may then hold the values read so
 * far.
 */
#include "qor/digitizer/DcfText.h"

#include <dlfcn.h>
#include <strings.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qor/qor.h"

namespace qor {

namespace {

constexpr std::streamoff kMaxDcfBytes = 4 << 20;

// Dropping '\r' lets files with CRLF line ends match section names exactly.
std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A number with the C base rules: 0x hexadecimal, a leading 0 octal, else decimal.
bool ParseNumber(const std::string& word, uint32_t& value)
{
    int base = 10;
    size_t start = 0;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        base = 16, start = 2;
    else if (word.size() > 1 && word[0] == '0')
        base = 8, start = 1;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data() + start, end, value, base);
    // The whole word must be used up: "010" gives 8 and "0x1F" gives 31, while "08", "12a", "-1"
    // and an empty word fail.
    return ec == std::errc() && ptr == end;
}

// The folder the library was loaded from.
std::filesystem::path LibraryFolder()
{
    // The address of a function in this library tells dladdr which loaded file to name.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ReadDcfFile), &info) || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::filesystem::path Resolve(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    std::error_code ec;
    // With ec, a missing folder gives an empty loop instead of an exception, and the name is then
    // used as it stands.
    for (const auto& entry : std::filesystem::directory_iterator(LibraryFolder() / "STARTUP", ec))
        if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
            return entry.path();
    return name;
}

}  // namespace

std::optional<uint32_t> DcfValues::Member(const std::string& name) const
{
    auto it = members.find(name);
    return it == members.end() ? std::nullopt : std::optional<uint32_t>(it->second);
}

std::optional<uint32_t> DcfValues::Register(const std::string& name) const
{
    auto it = registers.find(name);
    return it == registers.end() ? std::nullopt : std::optional<uint32_t>(it->second);
}

bool ReadDcfText(const std::string& text, bool memory, DcfValues& out, std::string& why)
{
    // Text ends at the first Ctrl-Z or NUL. The length 2 is needed because the NUL would otherwise
    // end the search set.
    std::istringstream in(text.substr(0, text.find_first_of(std::string("\x1A\0", 2))));
    std::map<std::string, uint32_t>* section = nullptr;
    bool regDigit = false, first = true;
    std::string line;
    // The count rises for blank and comment lines too, so the reason names the line as an editor
    // shows it.
    for (int32_t number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '/')
            continue;
        if (memory && first && line != "[REG_DIGIT]") {
            why = "A memory DCF begins with [REG_DIGIT].";
            return false;
        }
        first = false;
        if (line == "[EOF]")
            break;
        if (line[0] == '[') {
            regDigit = regDigit || line == "[REG_DIGIT]";
            // Other sections get no map, so their lines are skipped and need not hold numbers.
            section = line == "[REG_DIGIT]" ? &out.registers : line == "[GENERAL_PARAMETERS]" ? &out.members : nullptr;
            continue;
        }
        if (!section)
            continue;
        std::istringstream words(line);
        std::string name, value;
        uint32_t v = 0;
        words >> name >> value;
        if (!ParseNumber(value, v)) {
            why = "Line " + std::to_string(number) + " (\"" + line + "\") holds no number.";
            return false;
        }
        // emplace keeps the first value of a repeated name. Words after the number are ignored.
        section->emplace(name, v);
    }
    if (!regDigit)
        why = "The DCF has no [REG_DIGIT] section.";
    return regDigit;
}

bool ReadDcfFile(const std::string& name, DcfValues& out, int32_t& code, std::string& why)
{
    const std::filesystem::path path = Resolve(name);
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!file || ec) {
        code = QERR_FILE_OPEN;
        why = "The DCF " + path.string() + " cannot be opened.";
        return false;
    }
    // Checked before the buffer is allocated; the limit is 4194304 bytes.
    if (static_cast<std::streamoff>(size) > kMaxDcfBytes) {
        code = QERR_DIG_DCF;
        why = "The DCF " + path.string() + " is too large to be a DCF.";
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!ReadDcfText(text, false, out, why)) {
        code = QERR_DIG_DCF;
        why = path.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace qor
