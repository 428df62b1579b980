#pragma once
// Numbers read and written without the C locale: a decimal-comma LC_NUMERIC
// changes nothing here. Integers are 32 bits; a number that does not fit is
// refused, never wrapped or cut.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

enum class NumberStatus {
    Ok,
    Empty,       // no number at all
    Trailing,    // a number followed by other characters (whole-text parsers)
    OutOfRange,  // the number does not fit (a '-' before an unsigned number other than 0 included)
};

// How the digits of an integer are read.
enum class IntBase {
    Auto,     // as C does with base 0: "0x"/"0X" hexadecimal, a leading 0 octal, else decimal
    Decimal,
    Hex,      // an optional "0x"/"0X" prefix
};

// The result of reading a number at the start of a text.
struct NumberScan {
    NumberStatus status;
    size_t length;  // characters read, leading blanks included; 0 when there is no number
};

// Read a number at the start of text, as the C library does: leading blanks
// (space, TAB, line ends) skipped, an optional sign, then the digits; what
// follows is left. out is written only when the status is Ok.
NumberScan ScanUInt32(std::string_view text, uint32_t& out, IntBase base = IntBase::Auto);
NumberScan ScanInt32(std::string_view text, int32_t& out, IntBase base = IntBase::Auto);
NumberScan ScanDouble(std::string_view text, double& out);

// The same, but the number must be the whole text (leading blanks allowed):
// anything after it gives Trailing.
NumberStatus ParseUInt32(std::string_view text, uint32_t& out, IntBase base = IntBase::Auto);
NumberStatus ParseInt32(std::string_view text, int32_t& out, IntBase base = IntBase::Auto);
NumberStatus ParseDouble(std::string_view text, double& out);

// A floating value as printf's conversion would write it in the "C"
// locale: conversion 'f', 'e' or 'g' (upper case for 'F', 'E', 'G'), the
// precision as printf's (negative: 6; above 1024: 1024), alternate as
// printf's '#' flag. The
// text has a '-' for a negative value and no other sign.
std::string FormatDouble(double value, char conversion, int precision, bool alternate = false);

}  // namespace quillon
