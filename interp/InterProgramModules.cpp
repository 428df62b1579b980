/*
 * Loads shared libraries from one folder by bare file name, and looks up symbols in them and
 * closes them through the handle that Open() returned.
 */
#include "interp/InterProgramModules.h"

#include <dlfcn.h>

#include "platform/ProgramDir.h"

CInterProgramModules::CInterProgramModules(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::string CInterProgramModules::PlatformName(std::string_view fileName)
{
    // Without a dot, rfind() gives npos and the whole name is kept: "QORIM" and "QORIM.DLL" both
    // become "QORIM.so".
    size_t dot = fileName.rfind('.');
    return std::string(fileName.substr(0, dot)) + ".so";
}

IInterModules::Handle CInterProgramModules::Open(std::string_view fileName)
{
    // A name with a separator of either kind is refused, so it cannot lead out of the folder.
    if (fileName.find_first_of("/\\") != std::string_view::npos)
        return nullptr;
    std::filesystem::path folder = m_folder.empty() ? GetProgramDir() : m_folder;
    std::filesystem::path file = quillon::FindFileNoCase(folder, PlatformName(fileName));
    if (file.empty() || !file.is_absolute())
        return nullptr;
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* CInterProgramModules::Symbol(Handle module, std::string_view name)
{
    return module ? dlsym(module, std::string(name).c_str()) : nullptr;
}

void CInterProgramModules::Close(Handle module)
{
    if (module)
        dlclose(module);
}
