/*
 * Classifies type codes by their bits and ranges, and clears call frames for another use.
 */
#include "interp/InterTypes.h"

uint8_t InterOutputBaseCode(uint8_t code)
{
    switch (code) {
    case TC_OUT_POINTER:
        return TC_POINTER;
    case TC_OUT_STRING:
        return TC_STRING;
    case TC_OUT_COLOR:
        return TC_COLOR;
    default:
        // The numeric outputs lie 0x81 above their inputs: 0x92 gives 0x11, TC_BYTE.
        return static_cast<uint8_t>(code - 0x81);
    }
}

uint8_t InterValueClassOf(uint8_t code)
{
    if (InterIsOutputCode(code))
        code = InterOutputBaseCode(code);
    // Colour has class bits of its own, 0x70, but its value is a number.
    if (code == TC_COLOR)
        return VC_NUMERIC;
    return static_cast<uint8_t>(code & 0x70);
}

bool InterIsIntegerCode(uint8_t code)
{
    return (code >= TC_BYTE && code <= TC_UDWORD) || code == TC_POINTER;
}

void InterCallFrame::Reset()
{
    row = nullptr;
    args.clear();
    words = 0;
    returnIndex = kInterReturnResult;
    result = 0;
    resultText = nullptr;
    out.fill(0);
    outputs = 0;
    listName.clear();
}
