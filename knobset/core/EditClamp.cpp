/*
 * Turns typed text into a number within a control's limits, and numbers into edit text. Both
 * clamps first settle on a value, even for unreadable text, and apply the maximum last, so it wins
 * over a larger minimum.
 */
#include "knobset/core/EditClamp.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last + 1 - first);
}

// A number too large or too small for a double: its sign and exponent tell
// which limit it is beyond.
double OutOfRangeValue(std::string_view number)
{
    const bool negative = !Trimmed(number).empty() && Trimmed(number).front() == '-';
    const size_t exponent = number.find_first_of("eE");
    // A negative exponent means too small: "1e-400" gives 0, while "-1e400" gives minus infinity,
    // which the caller then raises to its minimum.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
    if (tiny) return 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

ClampedInt ClampIntText(std::string_view text, uint32_t minimum, uint32_t maximum, const uint32_t* fallback)
{
    uint32_t value = 0;
    const bool number = quillon::ParseUInt32(Trimmed(text), value, quillon::IntBase::Decimal) ==
                        quillon::NumberStatus::Ok;
    if (!number) value = fallback ? *fallback : 0;
    // With limits 10 to 100, "50" stays as typed, "250" becomes 100 with rewrite set, and "abc"
    // without a fallback becomes 10 with rewrite set.
    const uint32_t held = std::min(std::max(value, minimum), maximum);
    return {held, !number || held != value};
}

std::string IntEditText(uint32_t value)
{
    return std::to_string(value);
}

double ClampDoubleText(std::string_view text, double minimum, double maximum)
{
    double value = 0;
    const quillon::NumberScan scan = quillon::ScanDouble(text, value);
    if (scan.status == quillon::NumberStatus::OutOfRange) value = OutOfRangeValue(text.substr(0, scan.length));
    else if (scan.status != quillon::NumberStatus::Ok || std::isnan(value)) value = 0;
    return std::min(std::max(value, minimum), maximum);
}

std::string DoubleEditText(double value)
{
    return quillon::FormatDouble(value, 'g', 15);
}
