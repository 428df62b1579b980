#pragma once
// The library's modules and system libraries, loaded from the program
// folder by file name: "QORIM.DLL" is the file QORIM with the platform's
// extension (.so), matched without regard to case. Only absolute paths in
// the program folder are loaded.
#include <filesystem>

#include "interp/InterServices.h"

class CInterProgramModules : public IInterModules {
public:
    // The folder to look in; the program folder when empty.
    explicit CInterProgramModules(std::filesystem::path folder = {});
    Handle Open(std::string_view fileName) override;
    void* Symbol(Handle module, std::string_view name) override;
    void Close(Handle module) override;

    // The file name looked for: the base name with ".so".
    static std::string PlatformName(std::string_view fileName);

private:
    std::filesystem::path m_folder;
};
