#pragma once
// Factors of the rules: 2 to the power of an exponent member, and products
// of them, in 64 bits so that a large exponent or frequency cannot wrap.

#include <cstdint>
#include <limits>

inline uint64_t PowerOfTwo(uint32_t exponent)
{
    return exponent >= 64 ? std::numeric_limits<uint64_t>::max() : uint64_t{1} << exponent;
}

inline uint64_t MultiplySaturated(uint64_t a, uint64_t b)
{
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
    return a * b;
}
