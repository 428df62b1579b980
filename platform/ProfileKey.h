#pragma once
// An open key of a profile store: what a registry key handle was. It is
// what the host hands to a plug-in so that the plug-in keeps its own values
// ("System InitFlag", "Digitizer InitFlag") in a system's key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ProfileStore.h"

namespace quillon {

class ProfileKey {
public:
    ProfileKey() = default;
    ProfileKey(std::shared_ptr<ProfileStore> store, std::string path) : m_store(std::move(store)), m_path(std::move(path))
    {
    }

    bool IsOpen() const { return m_store != nullptr; }
    ProfileStore* Store() const { return m_store.get(); }
    const std::string& Path() const { return m_path; }

    int32_t GetInt(std::string_view name, int32_t defaultValue) const
    {
        return m_store ? m_store->GetInt(m_path, name).value_or(defaultValue) : defaultValue;
    }
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const
    {
        auto text = m_store ? m_store->GetString(m_path, name) : std::nullopt;
        return text ? *text : std::string(defaultValue);
    }
    bool WriteInt(std::string_view name, int32_t value) const { return m_store && m_store->WriteInt(m_path, name, value); }
    bool WriteString(std::string_view name, std::string_view text) const
    {
        return m_store && m_store->WriteString(m_path, name, text);
    }

private:
    std::shared_ptr<ProfileStore> m_store;
    std::string m_path;
};

}  // namespace quillon
