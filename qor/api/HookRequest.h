#pragma once
// Installing or removing a hook of an object (type, or type + Q_UNHOOK).
#include "qor/core/Call.h"
#include "qor/core/HookList.h"

namespace qor {

// `known` tells the hook types the object has; `what` names them in the error.
template <class Known>
void ApplyHookRequest(Call& call, HookList& hooks, int32_t hookType, Known known, QHOOKFCTPTR routine,
                      void* userData, const char* what)
{
    const int32_t type = hookType & ~Q_UNHOOK;
    if (!known(type) || !routine)
        return call.Fail(QERR_INVALID_PARAMETER, what);
    if (!(hookType & Q_UNHOOK))
        return hooks.Add(type, routine, userData);
    if (!hooks.Remove(type, routine, userData))
        call.Fail(QERR_HOOK_NOT_FOUND);
}

}  // namespace qor
