/*
 * Wraps the dynamic loader for one library at a time; loading another first unloads the current
 * one, after which addresses obtained from Symbol must no longer be used.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace quillon {

bool SharedLibrary::Load(const std::filesystem::path& file)
{
    Unload();
    m_loadError.clear();
    if (!file.is_absolute()) {
        m_loadError = "not an absolute path: " + file.string();
        return false;
    }
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_loadError = reason ? reason : "cannot be loaded";
    }
    return m_handle != nullptr;
}

void SharedLibrary::Unload()
{
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

void* SharedLibrary::Symbol(std::string_view name) const
{
    return m_handle ? dlsym(m_handle, std::string(name).c_str()) : nullptr;
}

}  // namespace quillon
