/*
 * Reads one item of an error record, as a number or, with Q_MESSAGE, as text, and writes it
 * through the Output helpers.
 */
#include "qor/core/ErrorItems.h"

#include "qor/core/Output.h"

namespace qor {

int32_t ReadErrorItem(const ErrorRecord& r, int32_t item, void* out, int32_t function, const char* functionName)
{
    const bool text = (item & Q_MESSAGE) != 0;
    item &= ~Q_MESSAGE;
    // Thread items are folded onto the plain ones; the record passed in decides whose error is
    // read.
    if (item > Q_THREAD_CURRENT && item <= Q_THREAD_CURRENT + Q_CURRENT_SUB_3)
        item -= Q_THREAD_CURRENT;
    int32_t value = 0;
    std::string message;
    size_t size = Q_ERROR_MESSAGE_SIZE;
    if (item == Q_CURRENT) {
        value = r.code;
        message = r.message;
    } else if (item == Q_CURRENT_FCT) {
        // Without an error, the caller's fallback function is reported.
        value = r.code ? r.function : function;
        message = r.code ? r.functionName : std::string(functionName ? functionName : "");
        size = Q_ERROR_FUNCTION_NAME_SIZE;
    } else if (item == Q_CURRENT_SUB_NB) {
        value = static_cast<int32_t>(r.subs.size());
    } else if (item >= Q_CURRENT_SUB_1 && item <= Q_CURRENT_SUB_3) {
        size_t k = static_cast<size_t>(item - Q_CURRENT_SUB_1);
        // An absent sub-error reads as 0 and empty text.
        if (k < r.subs.size()) {
            value = r.subs[k].code;
            message = r.subs[k].message;
        }
    } else {
        // An unknown item leaves the output unwritten.
        return 0;
    }
    if (!text) {
        WriteInt(out, value);
        return value;
    }
    WriteText(out, message, size);
    // Text requests return the error code, not the item's value.
    return r.code;
}

}  // namespace qor
