#pragma once
// The program file, its folder, and files looked up in it. A name the program
// looks up in its own folder is matched case-insensitively (ASCII), so that
// names spelled as on the old platform ("OVALIS.INF") find the files as
// installed.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The program file's full path (from /proc/self/exe unless overridden).
std::filesystem::path GetProgramFile();
// The program's name: its file name without extension ("Ovalis").
std::string GetProgramName();

// The program file with its extension replaced ("Ovalis" -> "Ovalis.LOG");
// a dot in a folder name is no extension.
std::filesystem::path GetProgramFileWithExtension(std::string_view extension);

// Replaces the program file path, for tests; an empty path restores the real one.
void SetProgramFileOverride(const std::filesystem::path& file);

// Finds a file below a folder whose relative path ('\' or '/' between parts)
// matches each part case-insensitively; an exact spelling wins over others.
// Empty when nothing matches.
std::filesystem::path FindFileNoCase(const std::filesystem::path& dir, std::string_view relative);
// The same in the program folder.
std::filesystem::path FindProgramFile(std::string_view relative);
// The regular files of the program folder whose names match the pattern,
// sorted by name without regard to letter case (then as spelt).
std::vector<std::filesystem::path> FindProgramFiles(std::string_view pattern);

}  // namespace quillon

// The folder of the program file, without a trailing separator.
std::filesystem::path GetProgramDir();
