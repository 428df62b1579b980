#pragma once
// A shared library loaded by its absolute path and its entry points looked
// up by name: what loading a module by name or by ordinal was. The library
// is unloaded when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { Unload(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file (unloading what was loaded before); false with the
    // loader's reason in LoadError when it cannot be loaded. A relative path
    // is refused: the loader's own search is never used.
    bool Load(const std::filesystem::path& file);
    void Unload();

    bool IsLoaded() const { return m_handle != nullptr; }
    void* Handle() const { return m_handle; }
    // The address of the exported name; null when there is none.
    void* Symbol(std::string_view name) const;
    const std::string& LoadError() const { return m_loadError; }

private:
    void* m_handle = nullptr;
    std::string m_loadError;
};

}  // namespace quillon
