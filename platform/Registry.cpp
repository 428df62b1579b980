/*
 * Gives access to one profile section at a time through a store, a section path and an open key.
 * Opening goes through OpenOn, which closes the former key first; reads that name a section and
 * successful writes move the object to that section. Closing drops only the key, while the store
 * and section stay for later writes or deletion.
 */
#include "platform/Registry.h"

#include "platform/Profile.h"

CRegistry::~CRegistry()
{
    Close();
}

// Both arguments are taken by value, so OpenCopy works even when the other object is this one, as
// in DeleteKey. The section and full path are updated even when the open then fails.
bool CRegistry::OpenOn(std::shared_ptr<quillon::ProfileStore> root, std::string section)
{
    Close();
    m_root = std::move(root);
    m_section = std::move(section);
    m_fullPath = quillon::GetApplicationProfileKeyPath();
    if (!m_section.empty()) m_fullPath += "\\" + m_section;
    if (!m_root || !m_root->KeyExists(m_section)) return false;
    m_key = quillon::ProfileKey(m_root, m_section);
    QueryInfo();
    return true;
}

bool CRegistry::Open(std::string_view section)
{
    return OpenOn(quillon::GetApplicationProfile(), std::string(section));
}

bool CRegistry::OpenCopy(const CRegistry& other, const char* extra)
{
    std::string section = other.m_section;
    if (extra && *extra) section += section.empty() ? std::string(extra) : "\\" + std::string(extra);
    return OpenOn(other.m_root, std::move(section));
}

void CRegistry::Close()
{
    m_key = quillon::ProfileKey();
}

bool CRegistry::QueryInfo()
{
    if (!IsOpen()) return false;
    auto info = m_root->QueryInfo(m_section);
    if (!info) return false;
    // Assigned only on success, so a failed query leaves the earlier information in place.
    m_info = *info;
    return true;
}

std::string CRegistry::GetString(const char* section, std::string_view valueName, const char* defaultValue)
{
    std::string fallback = defaultValue ? defaultValue : "";
    // This moves the object: a failed open leaves it closed, and the default is returned.
    if (section) Open(section);
    if (!IsOpen()) return fallback;
    return m_root->GetString(m_section, valueName).value_or(fallback);
}

int32_t CRegistry::GetInt(const char* section, std::string_view valueName, int32_t defaultValue)
{
    if (section) Open(section);
    if (!IsOpen()) return defaultValue;
    return m_root->GetInt(m_section, valueName).value_or(defaultValue);
}

bool CRegistry::WriteString(const char* section, std::string_view valueName, std::string_view text)
{
    std::string target = section ? std::string(section) : m_section;
    // Open accepts only existing keys, so the write has to come first. If the write fails, the
    // object stays where it was.
    return WriteProfileString(target, valueName, text) && Open(target);
}

bool CRegistry::WriteInt(const char* section, std::string_view valueName, int32_t value)
{
    std::string target = section ? std::string(section) : m_section;
    return WriteProfileInt(target, valueName, value) && Open(target);
}

bool CRegistry::DeleteTree(const CRegistry& other)
{
    // An empty section is the profile key itself: deleting it would wipe
    // every setting, so it is refused.
    if (other.m_section.empty()) {
        Close();
        return false;
    }
    OpenCopy(other);
    bool deleted = false;
    if (m_root) {
        for (;;) {
            // The names are fetched again each round because the previous deletion changed them. A
            // failed deletion ends the loop, which would otherwise retry the same name forever.
            auto names = m_root->SubKeyNames(m_section);
            if (names.empty() || !m_root->DeleteKey(m_section + "\\" + names.front())) break;
        }
        if (!m_fullPath.empty()) deleted = m_root->DeleteKey(m_section);
    }
    Close();
    return deleted;
}

bool CRegistry::DeleteKey()
{
    return m_root && !m_fullPath.empty() && DeleteTree(*this);
}
