#include "engine/GenParamHandler.h"

// The 78 built-in parameters are made here, each in its category class with
// its built-in choices, once the parameter classes exist. Until then the
// engine keeps their 78 slots empty.
int CGenParamHandler::BuildBuiltinParams()
{
    return 1;
}
