#include "engine/NewGenParam.h"

#include "engine/EngineConstants.h"

CNewGenParam::CNewGenParam(CGenParamHandler* owner, int position, const char* name, uint32_t flagWord)
    : engine(owner), identifier(name ? name : ""), index(position), flags(flagWord | DYNAMIC)
{
}

CNewGenParam::~CNewGenParam() = default;
