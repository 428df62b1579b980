#pragma once
// Reading one item of an error record, as QappGetError and the hook
// information functions do.
#include <cstdint>

#include "qor/core/Errors.h"

namespace qor {

// item is Q_CURRENT, Q_CURRENT_FCT, Q_CURRENT_SUB_NB or Q_CURRENT_SUB_1..3,
// possibly plus Q_MESSAGE and Q_THREAD_CURRENT. Returns the value (the error
// code for a text); writes the value as int32_t or the text to out.
// `function` and `functionName` stand in for the record's when it has none.
int32_t ReadErrorItem(const ErrorRecord& record, int32_t item, void* out, int32_t function = 0,
                      const char* functionName = nullptr);

}  // namespace qor
