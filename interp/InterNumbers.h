#pragma once
// Number conversions of the interpreter.
#include <cmath>
#include <cstdint>

// A double truncated to a 32-bit integer: values beyond 64 bits and values
// that are not numbers give 0; others keep their low 32 bits.
inline int32_t InterTruncate(double value)
{
    if (!std::isfinite(value))
        return 0;
    double t = std::trunc(value);
    if (t >= 9.2e18 || t <= -9.2e18)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t)));
}
