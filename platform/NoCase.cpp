/*
 * Compares names and matches wildcard patterns byte by byte, folding only ASCII letters through
 * LowerAscii, so all other bytes must match exactly.
 */
#include "platform/NoCase.h"

#include <algorithm>

namespace quillon {

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool MatchesPatternNoCase(std::string_view p, std::string_view n)
{
    // Iterative match, backtracking to the last '*'.
    size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || LowerAscii(p[pi]) == LowerAscii(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            // Let the last '*' take one more character and retry: "*ab" on "aab" fails at the
            // second 'a', then restarts there with mark 1.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace quillon
