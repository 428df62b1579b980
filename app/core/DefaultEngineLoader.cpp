#include "app/core/DefaultEngineLoader.h"

#include "engine/GenParamHandler.h"

std::unique_ptr<CGenParamHandler> CDefaultEngineLoader::Create(int32_t timerCount)
{
    auto engine = std::make_unique<CGenParamHandler>();
    engine->SetTimerCount(timerCount);
    return engine;
}

void CDefaultEngineLoader::Load(CGenParamHandler& engine, const std::filesystem::path& commonInfofile,
                                const std::filesystem::path& boardInfofile, const std::string& optionSection)
{
    // TODO(loader): engine.LoadInfofiles once the infofile reader is in.
    engine.loadFailed = true;
    engine.loadMessage = "The infofile reader is not available.";
}

void CDefaultEngineLoader::ParseEquations(CGenParamHandler& engine) {}
