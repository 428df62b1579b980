#pragma once
// Saving a file whole: the data goes to a temporary file beside the target,
// which is then renamed over it, so that a failed save leaves the old file
// as it was and readers never see half a file.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon {

// Writes the data as the file's new content. An existing file keeps its
// permission bits and a link its target is replaced; a new file gets
// newFileMode. On failure the reason is put
// in *error (when given) and the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data, mode_t newFileMode = 0644,
                         std::string* error = nullptr);

}  // namespace quillon
