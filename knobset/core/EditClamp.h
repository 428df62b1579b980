#pragma once
// Numbers typed into the edit controls of the digitizer-control pages, held
// to the limits of the control they are meant for.

#include <cstdint>
#include <string>
#include <string_view>

struct ClampedInt {
    uint32_t value = 0;
    bool rewrite = false;  // the edit must show the value instead of its text
};

// The text read as an unsigned decimal number (blanks around it allowed),
// raised to the minimum or lowered to the maximum. A text that is no number
// gives the fallback held to the limits, or without one the minimum. The
// text stays as typed only when it was a number within the limits.
ClampedInt ClampIntText(std::string_view text, uint32_t minimum, uint32_t maximum, const uint32_t* fallback);
// The text an integer edit shows for a value.
std::string IntEditText(uint32_t value);

// The text read as a real number from its start (what cannot be read counts
// as 0), raised to the minimum or lowered to the maximum.
double ClampDoubleText(std::string_view text, double minimum, double maximum);
// The text a real-number edit shows: 15 significant digits.
std::string DoubleEditText(double value);
