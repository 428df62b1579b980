/*
 * Keeps one process-wide profile, a shared store with its maker and product names, behind a mutex.
 * The value calls take their own shared_ptr from GetApplicationProfile and use the store after
 * that mutex is released. A store replaced meanwhile therefore lives until the call ends, and its
 * own lock guards its contents.
 */
#include "platform/Profile.h"

#include <mutex>

#include "platform/Product.h"

namespace {

struct ApplicationProfile {
    std::mutex mutex;
    std::shared_ptr<quillon::ProfileStore> store = std::make_shared<quillon::ProfileStore>();
    std::string maker = quillon::kMakerName;
    std::string product = quillon::kProductName;
};

ApplicationProfile& Profile()
{
    // Built on the first call, which C++ makes thread-safe, so use during static initialization
    // also works.
    static ApplicationProfile profile;
    return profile;
}

}  // namespace

namespace quillon {

std::shared_ptr<ProfileStore> OpenApplicationProfile(std::string_view maker, std::string_view product)
{
    // The file is read before the profile's mutex is taken, so other threads keep using the old
    // store meanwhile. If it cannot be read, the new store is empty and its LastError says why.
    auto store = std::make_shared<ProfileStore>(ProfileStore::DefaultFile(maker, product));
    SetApplicationProfile(store, maker, product);
    return store;
}

void SetApplicationProfile(std::shared_ptr<ProfileStore> store, std::string_view maker, std::string_view product)
{
    ApplicationProfile& p = Profile();
    std::lock_guard<std::mutex> lock(p.mutex);
    // The store must not be null: the value calls dereference it unchecked.
    p.store = std::move(store);
    p.maker = std::string(maker);
    p.product = std::string(product);
}

std::shared_ptr<ProfileStore> GetApplicationProfile()
{
    ApplicationProfile& p = Profile();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.store;
}

std::string GetApplicationProfileKeyPath()
{
    ApplicationProfile& p = Profile();
    std::lock_guard<std::mutex> lock(p.mutex);
    return "Software\\" + p.maker + "\\" + p.product;
}

void ResetApplicationProfileForTests()
{
    SetApplicationProfile(std::make_shared<ProfileStore>(), kMakerName, kProductName);
}

}  // namespace quillon

int32_t GetProfileInt(std::string_view section, std::string_view entry, int32_t defaultValue)
{
    return quillon::GetApplicationProfile()->GetInt(section, entry).value_or(defaultValue);
}

std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue)
{
    auto text = quillon::GetApplicationProfile()->GetString(section, entry);
    return text ? *text : std::string(defaultValue);
}

bool WriteProfileInt(std::string_view section, std::string_view entry, int32_t value)
{
    return quillon::GetApplicationProfile()->WriteInt(section, entry, value);
}

bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    return quillon::GetApplicationProfile()->WriteString(section, entry, value);
}
