/*
 * Locates the running program's file and finds other files relative to its folder without regard
 * to letter case. GetProgramFile is the base of the other program queries, so an override set once
 * redirects the name, the folder and the searches together. Lookup failures come back as empty
 * paths or lists.
 */
#include "platform/ProgramDir.h"

#include <algorithm>
#include <mutex>

#include "platform/NoCase.h"

namespace fs = std::filesystem;

namespace quillon {
namespace {

// Guards g_override. GetProgramFile copies the path out under the lock, so a caller's result is
// unaffected by a later override.
std::mutex g_mutex;
fs::path g_override;

// The entry of a folder named like `name`: the exact spelling when it
// exists, else the first case-insensitive match in sorted order.
fs::path FindEntryNoCase(const fs::path& dir, std::string_view name)
{
    std::error_code ec;
    fs::path exact = dir / std::string(name);
    if (fs::exists(exact, ec)) return exact;
    fs::path found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path candidate = it->path();
        // Directory order is unspecified, so the smallest match is kept to make the result
        // repeatable. With "Data.inf" and "DATA.INF" present, "data.inf" finds "DATA.INF".
        if (EqualsNoCase(candidate.filename().string(), name) && (found.empty() || candidate < found))
            found = candidate;
    }
    return found;
}

}  // namespace

fs::path GetProgramFile()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

std::string GetProgramName()
{
    return GetProgramFile().stem().string();
}

fs::path GetProgramFileWithExtension(std::string_view extension)
{
    return GetProgramFile().replace_extension(std::string(extension));
}

void SetProgramFileOverride(const fs::path& file)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = file;
}

fs::path FindFileNoCase(const fs::path& dir, std::string_view relative)
{
    fs::path current = dir;
    while (!relative.empty()) {
        size_t sep = relative.find_first_of("\\/");
        std::string_view part = relative.substr(0, sep);
        relative.remove_prefix(sep == std::string_view::npos ? relative.size() : sep + 1);
        // Skipping empty parts means a leading separator does not make the path absolute: "/x" is
        // still looked up below dir.
        if (part.empty() || part == ".") continue;
        current = part == ".." ? current / ".." : FindEntryNoCase(current, part);
        if (current.empty()) return {};
    }
    std::error_code ec;
    // Covers what the loop did not check: an empty relative path, which gives dir itself, and a
    // trailing "..".
    return fs::exists(current, ec) ? current : fs::path();
}

fs::path FindProgramFile(std::string_view relative)
{
    return FindFileNoCase(GetProgramDir(), relative);
}

std::vector<fs::path> FindProgramFiles(std::string_view pattern)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(GetProgramDir(), ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && MatchesPatternNoCase(pattern, it->path().filename().string()))
            files.push_back(it->path());
    }
    // As the old platform's file search listed them: by name without regard
    // to letter case, then as spelt.
    auto key = [](const fs::path& file) {
        std::string name = file.filename().string(), lower = name;
        for (char& c : lower) c = LowerAscii(c);
        // The pair makes the order total for names that differ only in case: a.log, B.log, b.log.
        return std::make_pair(lower, name);
    };
    std::sort(files.begin(), files.end(), [&key](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    return files;
}

}  // namespace quillon

fs::path GetProgramDir()
{
    return quillon::GetProgramFile().parent_path();
}
