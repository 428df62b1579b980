#pragma once
// What a QHOOKEVENT points at while a hook runs.
#include <cstdint>

#include "qor/qor.h"

struct QorHookEvent {
    enum Kind : int32_t { kCall = 1, kBuffer = 2, kDigitizer = 3 };
    explicit QorHookEvent(Kind k) : kind(k) {}
    Kind kind;
};

namespace qor {

class Call;

// The event of an application hook: the call being traced or reporting.
struct CallEvent : QorHookEvent {
    explicit CallEvent(const Call& c) : QorHookEvent(kCall), call(c) {}
    const Call& call;
};

// The event of a buffer-modified hook.
struct BufferEvent : QorHookEvent {
    BufferEvent() : QorHookEvent(kBuffer) {}
    QID buffer = 0;
    int32_t offsetX = 0, offsetY = 0, sizeX = 0, sizeY = 0;
};

// The event of a digitizer hook (grab end, frame end, DCF reallocation).
struct DigitizerEvent : QorHookEvent {
    DigitizerEvent() : QorHookEvent(kDigitizer) {}
    QID digitizer = 0;
    QID buffer = 0;
    uint32_t frame = 0;
};

}  // namespace qor
