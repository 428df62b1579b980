#pragma once
// The Pixel Clock page's frequency slider and texts, without its windows.

#include <cstdint>
#include <string>

class CGenParamHandler;

// A frequency in hertz as the slider's ends show it: "500 Hz", "1.5 KHz", "20 MHz".
std::string PixelClockFrequencyText(int32_t hertz);

// The slider's range and steps from the board's frequency limits.
struct PixelClockSliderRange {
    bool known = false;  // false: the board gives no limits (the slider is disabled)
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t lineStep = 1;  // a 1/8192 of the range, at least 1
    int32_t pageStep = 1;  // a 1/32 of the range, at least 1
};
// From the array option PCLK_FREQ_LIMIT (minimum, maximum, high-speed
// minimum, high-speed maximum): the minimum to the high-speed maximum, or
// to the maximum on a board without high-speed grabbing.
PixelClockSliderRange PixelClockSliderLimits(const CGenParamHandler& engine);

// A text typed in MHz as hertz (atof, truncated); what is not a number is 0.
int32_t MegahertzTextToHertz(const std::string& text);
// A slider position in hertz as the MHz text validated ("%.4g").
std::string HertzToMegahertzText(int32_t hertz);
