#pragma once
// One entry of the digitizer-control journal: the last value applied to one
// control, channel or reference of the digitizer.

#include <cstdint>

// The journal's kinds.
enum DigSettingKind : int32_t {
    DIGSETTING_CONTROL = 1,    // QdivIdedizi (type, value)
    DIGSETTING_CHANNEL = 2,    // QdigChannel (value)
    DIGSETTING_REFERENCE = 3,  // QdigReference (type, value)
};

struct CDigSetting {
    int32_t id = 0;    // unique in the process; kept when the value is replaced
    int32_t kind = 0;  // DigSettingKind
    int32_t type = 0;  // control or reference type; Q_CHANNEL (+ Q_SYNC) for a channel
    double value = 0;
};

// A value as the library's 32-bit integer arguments take it: truncated
// toward zero, the low 32 bits kept (so 2147483648.0 is 0x80000000); 0 for
// a value that is not a number.
int32_t TruncToLong(double value);
