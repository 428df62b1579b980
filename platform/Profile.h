#pragma once
// The application's profile: the process-wide profile store that stands for
// the user's "Software\<maker>\<product>" registry key, and the profile
// calls that read a value with a default and write it. Sections are key
// paths below the profile key ("Settings", "Systems List\HOST\Virtual").
//
// Until the program opens its file-backed profile (at start), the profile
// is an empty store in memory, so that nothing touches the user's files.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ProfileStore.h"

namespace quillon {

// Opens $XDG_CONFIG_HOME/<maker>/<product>.conf and makes it the profile.
std::shared_ptr<ProfileStore> OpenApplicationProfile(std::string_view maker, std::string_view product);
// Makes the given store the profile (the names make up its key path).
void SetApplicationProfile(std::shared_ptr<ProfileStore> store, std::string_view maker, std::string_view product);
std::shared_ptr<ProfileStore> GetApplicationProfile();
// "Software\<maker>\<product>", the registry path the profile stands for.
std::string GetApplicationProfileKeyPath();
// A fresh empty store in memory, named after the product.
void ResetApplicationProfileForTests();

}  // namespace quillon

// The value of the section's entry; the default when it is missing or of
// the other type.
int32_t GetProfileInt(std::string_view section, std::string_view entry, int32_t defaultValue);
std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue = {});
// Writes the entry, creating the section; false when the profile could not
// be saved.
bool WriteProfileInt(std::string_view section, std::string_view entry, int32_t value);
bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
