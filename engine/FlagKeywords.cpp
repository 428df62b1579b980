/*
 * Turns text such as "A|B" into one 32-bit word by looking up each piece in a constant keyword
 * table. The parser cuts the text at each bar, a linear scan finds the piece's bits, and these are
 * ORed together. No state is kept between calls; the caller picks the table that fits the text.
 */
#include "engine/FlagKeywords.h"

#include "engine/BoardOption.h"
#include "engine/EngineConstants.h"

#include <string_view>

namespace {

const FlagKeyword kParamFlags[] = {
    {"NONE", 0},
    {"IS_INTERACTIVE", IS_INTERACTIVE},
    {"ONE_VAL_PAR", ONE_VAL_PAR},
    {"BRD_OPT_ON", BRD_OPT_ON},
    {"MULT_VAL_PAR", MULT_VAL_PAR},
    {"BRD_OPT_OFF", BRD_OPT_OFF},
    {"NUM_PAR", NUM_PAR},
    {"ED_FLD_STRING", ED_FLD_STRING},
    {"ED_FLD_DOUBLE", ED_FLD_DOUBLE},
    {"ED_FLD_LONG", ED_FLD_LONG},
    {"DYNAMIC_MEMBER", DYNAMIC_MEMBER},
    {"DYNAMIC", DYNAMIC},
    {"TBM_DO_NOT_DELETE_NAME", TBM_DO_NOT_DELETE_NAME},
    {"IS_MODIFIED", IS_MODIFIED},
    {"BITWISE_ERR_ID", BITWISE_ERR_ID},
    {"VOLATILE", VOLATILE},
};

// Q_DEFAULT yields the same word as Q_ARRAY_TWO, and "no" yields 0, so only the parser's return
// value tells success from failure.
const FlagKeyword kOptionTypes[] = {
    {"Q_ARRAY_TWO", brd_opt_clss::TYPE_ARRAY_TWO},
    {"Q_ARRAY_FOUR", brd_opt_clss::TYPE_ARRAY_FOUR},
    {"Q_ARRAY_SIX", brd_opt_clss::TYPE_ARRAY_SIX},
    {"Q_DEFAULT", brd_opt_clss::TYPE_ARRAY_TWO},
    {"yes", 1},
    {"no", 0},
};

bool LookUp(const FlagKeywordTable& table, std::string_view piece, uint32_t& bits)
{
    for (size_t i = 0; i < table.count; ++i) {
        if (piece != table.entries[i].keyword) continue;
        bits = table.entries[i].bits;
        return true;
    }
    return false;
}

}  // namespace

const FlagKeywordTable kParamFlagKeywords = {kParamFlags, sizeof(kParamFlags) / sizeof(kParamFlags[0])};
const FlagKeywordTable kOptionTypeKeywords = {kOptionTypes, sizeof(kOptionTypes) / sizeof(kOptionTypes[0])};

bool ParseFlagKeywords(const FlagKeywordTable& table, uint32_t* out, const char* text)
{
    if (!out) return false;
    *out = 0;
    // Null text counts as empty: the loop is skipped and the result is false with *out at 0.
    std::string_view rest = text ? text : "";
    bool anyPiece = false;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view piece = rest.substr(0, bar);
        // The last piece has no bar; npos + 1 would wrap to 0, remove nothing and loop forever.
        rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
        if (piece.empty()) continue;  // "A||B" and a trailing '|' hold no piece there
        uint32_t bits = 0;
        // Bits of earlier pieces stay in *out when a later one is unknown, so *out counts only on
        // true.
        if (!LookUp(table, piece, bits)) return false;
        *out |= bits;
        // "NONE" adds no bits but is a piece, so it succeeds with 0, while "|" alone fails.
        anyPiece = true;
    }
    return anyPiece;
}
