/*
 * Wraps the library's inquiries, taking the answer from the return value or from a buffer as the
 * item needs.
 */
#include "knobset/core/DigInquiry.h"

#include "qor/qor.h"

namespace {

constexpr size_t kFormatNameSize = 384;

}  // namespace

int32_t DigInquire(int32_t digitizer, int32_t type)
{
    return QdigInquire(static_cast<QID>(digitizer), type, nullptr);
}

double DigInquireDouble(int32_t digitizer, int32_t type)
{
    // Stays 0 if the library writes nothing.
    double value = 0;
    QdigInquire(static_cast<QID>(digitizer), type, &value);
    return value;
}

std::string DigFormatName(int32_t digitizer)
{
    char name[kFormatNameSize] = {};
    QdigInquire(static_cast<QID>(digitizer), Q_FORMAT, name);
    // Ends the text even if all 384 bytes were filled, so at most 383 characters remain.
    name[kFormatNameSize - 1] = '\0';
    return name;
}

int32_t DigOwnerSystemInquire(int32_t digitizer, int32_t type)
{
    return QsysInquire(static_cast<QID>(DigInquire(digitizer, Q_OWNER_SYSTEM)), type, nullptr);
}
