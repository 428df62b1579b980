#pragma once
// The key tree behind ProfileStore, and its INI text form.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct ProfileValue {
    std::string name;
    bool isInt = false;
    int32_t number = 0;
    std::string text;
};

class ProfileNode {
public:
    explicit ProfileNode(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const std::vector<std::unique_ptr<ProfileNode>>& SubKeys() const { return m_subKeys; }
    const std::vector<ProfileValue>& Values() const { return m_values; }

    // Key paths have their parts between '\' or '/'; empty parts are skipped.
    const ProfileNode* Find(std::string_view path) const;
    ProfileNode* Find(std::string_view path);
    ProfileNode& FindOrCreate(std::string_view path);
    // The direct subkey of that name, made when missing.
    ProfileNode& SubKey(std::string_view name);
    // Removes a direct subkey; false when there is none of that name.
    bool RemoveSubKey(std::string_view name);

    const ProfileValue* FindValue(std::string_view name) const;
    // The named value, made when missing; an existing one keeps its spelling.
    ProfileValue& SetValue(std::string_view name);
    bool RemoveValue(std::string_view name);

private:
    ProfileNode* FindChild(std::string_view name) const;

    std::string m_name;
    std::vector<std::unique_ptr<ProfileNode>> m_subKeys;
    std::vector<ProfileValue> m_values;
};

// Splits a key path into its parts.
std::vector<std::string_view> SplitKeyPath(std::string_view path);

// The INI text of a tree (every key gets a section, so empty keys are kept).
std::string FormatProfileIni(const ProfileNode& root);
// Reads INI text into the (empty) root; lines that are not understood are
// skipped and described in `problems`, one line each.
void ParseProfileIni(std::string_view text, ProfileNode& root, std::string& problems);

}  // namespace quillon
