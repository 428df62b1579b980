#pragma once
// Character classes and small text helpers of the interpreter.
#include <string>
#include <string_view>

inline bool InterIsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool InterIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool InterIsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without the blanks and tabs around it.
inline std::string InterTrimmed(std::string_view text)
{
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return std::string();
    size_t e = text.find_last_not_of(" \t");
    return std::string(text.substr(b, e - b + 1));
}
