#pragma once
// Writing results through the caller's untyped result pointers.
#include <cstdint>
#include <cstring>
#include <string>

#include "qor/qor.h"

namespace qor {

inline void WriteInt(void* out, int32_t value)
{
    if (out)
        std::memcpy(out, &value, sizeof value);
}

inline void WriteDouble(void* out, double value)
{
    if (out)
        std::memcpy(out, &value, sizeof value);
}

inline void WritePointer(void* out, const void* value)
{
    if (out)
        std::memcpy(out, &value, sizeof value);
}

inline void WriteId(QID* out, QID value)
{
    if (out)
        *out = value;
}

// Copies text into a caller's buffer of `size` bytes, terminator included.
inline void WriteText(void* out, const std::string& text, size_t size)
{
    if (!out || size == 0)
        return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    static_cast<char*>(out)[n] = '\0';
}

}  // namespace qor
