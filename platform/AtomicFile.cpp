/*
 * Writes to a temporary file, then renames it over the target; a step that fails after the file's
 * creation removes it and reports through Fail with the errno of that step.
 */
#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quillon {
namespace {

bool Fail(std::string* error, const std::string& what, int err)
{
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // write may take only part of the data, so the rest is sent in further rounds.
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data, mode_t newFileMode,
                         std::string* error)
{
    // A link is kept: its target is what gets replaced.
    std::error_code ec;
    std::filesystem::path file = std::filesystem::is_symlink(target, ec) ? std::filesystem::canonical(target, ec) : target;
    // A link whose target cannot be resolved gives an empty path; the link itself is then
    // replaced.
    if (file.empty()) file = target;
    std::string temp = file.string() + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + file.string(), errno);

    struct stat old;
    mode_t mode = stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode;
    // mkstemp creates the file for its owner only, so the mode is set explicitly.
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, data);
    // close and unlink can overwrite errno, so the first cause is saved.
    int writeErrno = errno;
    if (close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        unlink(temp.c_str());
        return Fail(error, "cannot write " + temp, writeErrno);
    }
    if (rename(temp.c_str(), file.c_str()) != 0) {
        int renameErrno = errno;
        unlink(temp.c_str());
        return Fail(error, "cannot replace " + file.string(), renameErrno);
    }
    return true;
}

}  // namespace quillon
