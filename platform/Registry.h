#pragma once
// One key below the application's profile key, opened by its section path
// ("Systems List\HOST\0000"). Values are read and written through the
// application profile calls on the same section, so a value written here is
// the one GetProfileInt reads. The open key answers whether the key exists
// and how many subkeys it has, deletes keys, and is what a plug-in receives.
//
// Closed -> open on a section (Open, OpenCopy, a successful read with a
// section, a successful write) -> closed (Close, a failed open, deletion,
// destruction). Failures show only in the results.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ProfileKey.h"
#include "platform/ProfileStore.h"

class CRegistry {
public:
    CRegistry() = default;
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Opens an existing key; on success its information is queried.
    bool Open(std::string_view section);
    // Opens the other object's key (followed by `extra` as a subkey when given) in the other's root.
    bool OpenCopy(const CRegistry& other, const char* extra = nullptr);
    void Close();
    bool QueryInfo();

    // With a section the key is opened first; the default (empty for NULL)
    // without an open key or value.
    std::string GetString(const char* section, std::string_view valueName, const char* defaultValue);
    int32_t GetInt(const char* section, std::string_view valueName, int32_t defaultValue);
    // Writes on the section (NULL: the current one), creating the key, and
    // leaves the object open on it; false when the write or the open failed.
    bool WriteString(const char* section, std::string_view valueName, std::string_view text);
    bool WriteInt(const char* section, std::string_view valueName, int32_t value);

    // Removes the other object's key and its subkeys: each subkey in turn
    // (the first remaining one) until none is left or one cannot be removed
    // (a subkey that has subkeys of its own), then the key itself. A key
    // without a section (the profile key itself) is never deleted. The
    // object ends closed; true when the key was removed.
    bool DeleteTree(const CRegistry& other);
    // Deletes this object's own key the same way.
    bool DeleteKey();

    bool IsOpen() const { return m_key.IsOpen(); }
    // The open key, for a plug-in; nullptr when closed.
    const quillon::ProfileKey* GetKey() const { return m_key.IsOpen() ? &m_key : nullptr; }
    const std::string& GetSection() const { return m_section; }
    // "Software\<maker>\<product>" followed by "\" + section when set.
    const std::string& GetFullPath() const { return m_fullPath; }
    // From the last successful query.
    const quillon::ProfileStore::KeyInfo& GetKeyInfo() const { return m_info; }
    uint32_t GetSubKeyCount() const { return m_info.subKeys; }

private:
    bool OpenOn(std::shared_ptr<quillon::ProfileStore> root, std::string section);

    quillon::ProfileKey m_key;  // the open key; closed when it has no store
    std::string m_section;
    std::string m_fullPath;
    std::shared_ptr<quillon::ProfileStore> m_root;  // set once a key was opened
    quillon::ProfileStore::KeyInfo m_info;
};
