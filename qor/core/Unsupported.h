#pragma once
// The body of an entry point the library does not support.
#include <string>

#include "qor/core/Call.h"

namespace qor {

template <class... A>
void Unsupported(Fn fn, A... args)
{
    Call call(fn, args...);
    if (call.Proceed())
        call.Fail(QERR_NOT_SUPPORTED, std::string("Function ") + FunctionName(fn) + " is not supported.");
}

}  // namespace qor
