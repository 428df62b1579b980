#pragma once
// The profile store: a tree of keys holding named 32-bit integer and string
// values, like the user part of a registry. Key and value names keep the
// spelling they were created with and are found without regard to ASCII
// case. A key path names its parts between '\' or '/' below the store's
// root; "" is the root itself.
//
// A store lives in memory only (tests) or is backed by an INI file:
//
//     [Systems List/HOST/Virtual]
//     Digitizer Device=-1
//     Digitizer Configuration Format="Q_DEFAULT"
//
// Strings are quoted with C escapes; numbers are plain. Every change is
// written through at once: under a lock shared with other processes the
// file is read again, the change applied and the file replaced whole, so
// that changes made by another running instance are kept and a failed save
// leaves both the old file and this store unchanged.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class ProfileNode;

class ProfileStore {
public:
    // Sizes of one key, as the registry reports them.
    struct KeyInfo {
        uint32_t subKeys = 0;
        uint32_t maxSubKeyNameLength = 0;
        uint32_t values = 0;
        uint32_t maxValueNameLength = 0;
        uint32_t maxValueLength = 0;  // bytes: 4 for a number, the text's length + 1
    };

    // An empty store in memory.
    ProfileStore();
    // A store backed by the file, loaded now when it exists.
    explicit ProfileStore(std::filesystem::path file);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // $XDG_CONFIG_HOME/<maker>/<product>.conf, or ~/.config/... without it.
    static std::filesystem::path DefaultFile(std::string_view maker, std::string_view product);

    const std::filesystem::path& File() const { return m_file; }
    bool IsFileBacked() const { return !m_file.empty(); }

    bool KeyExists(std::string_view key) const;
    std::optional<KeyInfo> QueryInfo(std::string_view key) const;
    // Subkey and value names as written, in the order they were created.
    std::vector<std::string> SubKeyNames(std::string_view key) const;
    std::vector<std::string> ValueNames(std::string_view key) const;

    // A value of the other type, or a missing one, gives nothing.
    std::optional<int32_t> GetInt(std::string_view key, std::string_view name) const;
    std::optional<std::string> GetString(std::string_view key, std::string_view name) const;

    // Writing creates the key and its parents; a value keeps the spelling
    // of its name and takes the new type.
    bool CreateKey(std::string_view key);
    bool WriteInt(std::string_view key, std::string_view name, int32_t value);
    bool WriteString(std::string_view key, std::string_view name, std::string_view text);
    bool DeleteValue(std::string_view key, std::string_view name);
    // Deletes a key with its values; a key that has subkeys, a missing key
    // and the root are not deleted (false).
    bool DeleteKey(std::string_view key);

    // Reads the file again, taking what other processes wrote. False when an
    // existing file cannot be read; the store is then unchanged.
    bool Reload();

    // Why the last change or load failed, or which lines of the file were
    // not understood (they are skipped).
    std::string LastError() const;

private:
    enum class Outcome { Refused, Unchanged, Changed };
    // Applies a change to the tree; with a file, to a fresh read of it, which
    // then replaces the tree once it has been saved (a change that changed
    // nothing is not saved). True unless refused or not saved.
    bool Change(const std::function<Outcome(ProfileNode& root)>& change);
    // Reads the file into a new tree (empty when there is no file); false
    // when it exists but cannot be read.
    bool ReadFile(std::unique_ptr<ProfileNode>& root);

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    std::unique_ptr<ProfileNode> m_root;
    std::string m_lastError;
};

}  // namespace quillon
