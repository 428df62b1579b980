/*
 * Builds a parameter engine in separate steps: creation with its timer count, loading of the
 * infofiles, then the equations. Parsing must follow loading, because it is skipped when
 * loadFailed is set.
 */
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
    engine.LoadInfofiles(commonInfofile, boardInfofile, optionSection, true);
}

void CDefaultEngineLoader::ParseEquations(CGenParamHandler& engine)
{
    if (!engine.loadFailed) engine.ParseAllEquations();
}
