#pragma once
// The infofile pair of the engine tests (tests/engine/data): a common
// infofile (LF line ends) and a board infofile (CR LF) that between them use
// every section, keyword and line form. InfofileLoadTest.cpp lists what they
// load to.

#include "engine/GenParamHandler.h"
#include "engine/InfofileLoader.h"

#include <filesystem>
#include <string>

namespace quillon::test {

inline std::filesystem::path InfofileDataDir()
{
    return QUILLON_ENGINE_TEST_DATA;
}

inline constexpr const char* kBoardInfofile = "testboard.inf";
inline constexpr const char* kFirstProductSection = "[OPTION_TB100]";

// A full load of the pair in folder, with every equation parsed.
inline bool LoadFixture(CGenParamHandler& engine, const std::filesystem::path& folder = InfofileDataDir(),
                        const std::string& section = kFirstProductSection)
{
    return LoadEngineInfofiles(engine, folder, kBoardInfofile, section);
}

}  // namespace quillon::test
