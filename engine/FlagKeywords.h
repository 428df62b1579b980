#pragma once
// The keyword tables from which the infofile reader builds flag and type
// words: parameter flags of [NEW_GPARAM] head lines and option type words of
// board_specific_value lines.

#include <cstddef>
#include <cstdint>

struct FlagKeyword {
    const char* keyword;
    uint32_t bits;
};

struct FlagKeywordTable {
    const FlagKeyword* entries;
    size_t count;
};

// NONE, IS_INTERACTIVE .. VOLATILE.
extern const FlagKeywordTable kParamFlagKeywords;
// Q_ARRAY_TWO, Q_ARRAY_FOUR, Q_ARRAY_SIX, Q_DEFAULT, "yes", "no".
extern const FlagKeywordTable kOptionTypeKeywords;

// *out := the OR of the bits of the '|'-separated keywords of text, each of
// which must equal a keyword of table exactly. False when out is null, when a
// piece is unknown, or when there is no piece at all (an empty text).
bool ParseFlagKeywords(const FlagKeywordTable& table, uint32_t* out, const char* text);
