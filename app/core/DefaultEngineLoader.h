#pragma once
// The parameter engine's own way of building an engine from the infofiles.

#include "app/core/EngineLoader.h"

class CDefaultEngineLoader : public IEngineLoader {
public:
    std::unique_ptr<CGenParamHandler> Create(int32_t timerCount) override;
    void Load(CGenParamHandler& engine, const std::filesystem::path& commonInfofile,
              const std::filesystem::path& boardInfofile, const std::string& optionSection) override;
    void ParseEquations(CGenParamHandler& engine) override;
};
