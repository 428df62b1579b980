#include "knobset/core/DigSetting.h"

#include <cmath>

int32_t TruncToLong(double value)
{
    if (!std::isfinite(value)) return 0;
    double whole = std::trunc(value);
    // Beyond 64 bits the low 32 bits of the value are all zero.
    if (std::fabs(whole) >= 9.2e18) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(whole)));
}
