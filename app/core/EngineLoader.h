#pragma once
// How the infofile watch thread builds a parameter engine, in the steps
// between which a parse can be abandoned: make the engine for the board's
// exposure timer count, load the common and the board infofile, parse every
// equation. Each step runs on the watch thread; an implementation touches
// nothing but the engine it is given and the files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CGenParamHandler;

class IEngineLoader {
public:
    virtual ~IEngineLoader() = default;
    virtual std::unique_ptr<CGenParamHandler> Create(int32_t timerCount) = 0;
    // An empty board path: the board has no infofile.
    virtual void Load(CGenParamHandler& engine, const std::filesystem::path& commonInfofile,
                      const std::filesystem::path& boardInfofile, const std::string& optionSection) = 0;
    virtual void ParseEquations(CGenParamHandler& engine) = 0;
};
