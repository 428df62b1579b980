/*
 * Holds a tree of keys and values in memory and, when it has a file, writes each change through to
 * it. Queries look names up under m_mutex and return copies, so no pointer into the tree outlives
 * the lock. Writers pass a lambda to Change, which runs it on the live tree or, with a file, on a
 * fresh read made under a FileLock, then saves that tree and swaps it in. The Outcome the lambda
 * returns decides whether a save is needed and whether the caller gets true.
 */
#include "platform/ProfileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/ProfileTree.h"

namespace fs = std::filesystem;

namespace quillon {
namespace {

// An exclusive lock that every process changing the file takes: a lock
// file beside it, since the file itself is replaced by each save.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
    {
        std::string lockFile = file.string() + ".lock";
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which would
        // hold the lock even after this process closes its own.
        m_fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) return;
        // A signal can interrupt the wait before the lock is granted, so EINTR tries again.
        while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0) close(m_fd);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time and give up the lock early.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};

uint32_t Length(const std::string& s)
{
    return static_cast<uint32_t>(s.size());
}

}  // namespace

ProfileStore::ProfileStore() : m_root(std::make_unique<ProfileNode>()) {}

ProfileStore::ProfileStore(fs::path file) : m_file(std::move(file)), m_root(std::make_unique<ProfileNode>())
{
    // The result is not needed: on failure the store keeps the empty tree made above, and
    // m_lastError holds the reason.
    Reload();
}

// Defined here because the header only declares ProfileNode, and unique_ptr needs the complete
// type to delete it.
ProfileStore::~ProfileStore() = default;

fs::path ProfileStore::DefaultFile(std::string_view maker, std::string_view product)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset; with neither set the base is "/.config".
    fs::path base = config && *config ? fs::path(config) : fs::path(home && *home ? home : "/") / ".config";
    return base / std::string(maker) / (std::string(product) + ".conf");
}

bool ProfileStore::ReadFile(std::unique_ptr<ProfileNode>& root)
{
    root = std::make_unique<ProfileNode>();
    std::error_code ec;
    // A file that does not exist yet is an empty profile, not an error, so the first write can
    // create it.
    if (!fs::exists(m_file, ec)) return true;
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        m_lastError = "cannot read " + m_file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string problems;
    // Lines that do not parse do not fail the read; they are only reported through m_lastError.
    ParseProfileIni(text.str(), *root, problems);
    m_lastError = problems.empty() ? std::string() : m_file.string() + ": " + problems;
    return true;
}

bool ProfileStore::Reload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!IsFileBacked()) return true;
    // No FileLock is taken for reading: a save replaces the file whole, so this sees either the
    // old or the new contents.
    std::unique_ptr<ProfileNode> fresh;
    if (!ReadFile(fresh)) return false;
    m_root = std::move(fresh);
    return true;
}

bool ProfileStore::Change(const std::function<Outcome(ProfileNode&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Without a file the change works on the live tree and nothing undoes it, so a change must
    // return Refused only if it altered nothing.
    if (!IsFileBacked()) return change(*m_root) != Outcome::Refused;

    std::error_code ec;
    // The folder must exist before the lock file can be created in it.
    fs::create_directories(m_file.parent_path(), ec);
    FileLock fileLock(m_file);
    // Read only after the lock is requested: an earlier read could miss another process's save,
    // which this one would then overwrite.
    std::unique_ptr<ProfileNode> fresh;
    if (!ReadFile(fresh)) return false;
    Outcome outcome = change(*fresh);
    if (outcome == Outcome::Changed) {
        std::string error;
        // m_root has not been touched yet, so returning here drops the change along with the fresh
        // tree.
        if (!WriteFileAtomically(m_file, FormatProfileIni(*fresh), 0600, &error)) {
            m_lastError = error;
            return false;
        }
    }
    m_root = std::move(fresh);  // also what others wrote when nothing was saved
    return outcome != Outcome::Refused;
}

bool ProfileStore::KeyExists(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_root->Find(key) != nullptr;
}

std::optional<ProfileStore::KeyInfo> ProfileStore::QueryInfo(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ProfileNode* node = m_root->Find(key);
    // A missing key gives nothing, whereas an existing empty key gives a KeyInfo of zeros.
    if (!node) return std::nullopt;
    KeyInfo info;
    info.subKeys = static_cast<uint32_t>(node->SubKeys().size());
    info.values = static_cast<uint32_t>(node->Values().size());
    for (const auto& sub : node->SubKeys()) info.maxSubKeyNameLength = std::max(info.maxSubKeyNameLength, Length(sub->Name()));
    for (const ProfileValue& v : node->Values()) {
        info.maxValueNameLength = std::max(info.maxValueNameLength, Length(v.name));
        // The + 1 counts the terminating NUL, as a registry does: "abc" needs 4 bytes, the same as
        // a number.
        info.maxValueLength = std::max(info.maxValueLength, v.isInt ? 4u : Length(v.text) + 1);
    }
    return info;
}

std::vector<std::string> ProfileStore::SubKeyNames(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    if (const ProfileNode* node = m_root->Find(key))
        for (const auto& sub : node->SubKeys()) names.push_back(sub->Name());
    return names;
}

std::vector<std::string> ProfileStore::ValueNames(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    if (const ProfileNode* node = m_root->Find(key))
        for (const ProfileValue& v : node->Values()) names.push_back(v.name);
    return names;
}

std::optional<int32_t> ProfileStore::GetInt(std::string_view key, std::string_view name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ProfileNode* node = m_root->Find(key);
    const ProfileValue* value = node ? node->FindValue(name) : nullptr;
    if (!value || !value->isInt) return std::nullopt;
    return value->number;
}

std::optional<std::string> ProfileStore::GetString(std::string_view key, std::string_view name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ProfileNode* node = m_root->Find(key);
    const ProfileValue* value = node ? node->FindValue(name) : nullptr;
    if (!value || value->isInt) return std::nullopt;
    return value->text;
}

bool ProfileStore::CreateKey(std::string_view key)
{
    return Change([&](ProfileNode& root) {
        // Checked first so that an existing key does not cause a save.
        if (root.Find(key)) return Outcome::Unchanged;
        root.FindOrCreate(key);
        return Outcome::Changed;
    });
}

bool ProfileStore::WriteInt(std::string_view key, std::string_view name, int32_t number)
{
    // Refused before Change runs, so neither the key nor the file is created.
    if (name.empty()) return false;
    return Change([&](ProfileNode& root) {
        ProfileNode& node = root.FindOrCreate(key);
        const ProfileValue* old = node.FindValue(name);
        // The type must match too: writing the number 5 over the string "5" is a change. An old
        // value also proves that the key existed, so Unchanged cannot hide a newly created key.
        if (old && old->isInt && old->number == number) return Outcome::Unchanged;
        ProfileValue& v = node.SetValue(name);
        v.isInt = true;
        v.number = number;
        // Only the field of the current type carries data; the other is reset.
        v.text.clear();
        return Outcome::Changed;
    });
}

bool ProfileStore::WriteString(std::string_view key, std::string_view name, std::string_view text)
{
    if (name.empty()) return false;
    return Change([&](ProfileNode& root) {
        ProfileNode& node = root.FindOrCreate(key);
        const ProfileValue* old = node.FindValue(name);
        // Names ignore case but texts do not, so "on" over "On" is saved.
        if (old && !old->isInt && old->text == text) return Outcome::Unchanged;
        ProfileValue& v = node.SetValue(name);
        v.isInt = false;
        v.number = 0;
        v.text = std::string(text);
        return Outcome::Changed;
    });
}

bool ProfileStore::DeleteValue(std::string_view key, std::string_view name)
{
    return Change([&](ProfileNode& root) {
        ProfileNode* node = root.Find(key);
        return node && node->RemoveValue(name) ? Outcome::Changed : Outcome::Refused;
    });
}

bool ProfileStore::DeleteKey(std::string_view key)
{
    std::vector<std::string_view> parts = SplitKeyPath(key);
    if (parts.empty()) return false;
    std::string parentPath;
    // For "A\B\C" this builds "A\B\"; for a single part it stays "", which is the root.
    for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath.append(parts[i]).append("\\");
    return Change([&](ProfileNode& root) {
        ProfileNode* parent = root.Find(parentPath);
        const ProfileNode* node = parent ? parent->Find(parts.back()) : nullptr;
        // The order matters: the key is removed only after it was found and seen to have no
        // subkeys.
        bool removable = node && node->SubKeys().empty() && parent->RemoveSubKey(parts.back());
        return removable ? Outcome::Changed : Outcome::Refused;
    });
}

std::string ProfileStore::LastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

}  // namespace quillon
