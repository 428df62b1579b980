/*
 * Makes the folder on first demand and hands out the cached path afterwards. Both functions take
 * the same mutex, so concurrent first callers share one folder.
 */
#include "platform/TempFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace quillon {

namespace {

std::mutex g_mutex;
std::filesystem::path g_folder;

}  // namespace

std::filesystem::path PrivateTempFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_folder.empty()) return g_folder;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = ((base && *base) ? std::filesystem::path(base) : std::filesystem::path("/tmp")) / "Quillon-XXXXXX";
    // mkdtemp replaces the six X's in place, so the pattern is a real path only on success. After
    // a failure g_folder stays empty and the next call tries again.
    if (mkdtemp(pattern.data())) g_folder = pattern;
    return g_folder;
}

void RemovePrivateTempFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
    g_folder.clear();
}

}  // namespace quillon
