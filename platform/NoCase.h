#pragma once
// Comparisons of names without regard to ASCII letter case, as the old
// platform compared file, key and value names.

#include <string_view>

namespace quillon {

inline char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b);
// Matches '*' (any run) and '?' (one character).
bool MatchesPatternNoCase(std::string_view pattern, std::string_view name);

}  // namespace quillon
