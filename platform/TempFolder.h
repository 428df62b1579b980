#pragma once
// The program's private temporary folder: made on first use with mkdtemp
// under $TMPDIR (or /tmp), readable by its owner only, so no other user can
// place or read a file there (the temporary DCF "DCF.$$$" lives in it).

#include <filesystem>

namespace quillon {

// Empty when no folder could be made.
std::filesystem::path PrivateTempFolder();
// Removes the folder and what it holds; the next use makes a new one.
void RemovePrivateTempFolder();

}  // namespace quillon
