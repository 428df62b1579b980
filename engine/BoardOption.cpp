/*
 * Turns type words into board option values and serves the names and default words of the built-in
 * options. These come from the same .def list as the Bopt indexes, so an index fits both.
 */
#include "engine/BoardOption.h"

#include "engine/SafeText.h"

#include <new>

namespace {

struct BuiltinBoardOption {
    const char* name;
    uint32_t typeWord;
};

const BuiltinBoardOption kBuiltinBoardOptions[] = {
#define QUILLON_BOARD_OPTION(id, name, typeWord) {name, typeWord},
#include "engine/BuiltinBoardOptions.def"
#undef QUILLON_BOARD_OPTION
};
static_assert(sizeof(kBuiltinBoardOptions) / sizeof(kBuiltinBoardOptions[0]) == BUILTIN_BOARD_OPTION_COUNT,
              "the board option table must hold every built-in option");

// The array bits of a type word, in the order they are tested, with the
// number of values each asks for.
struct ArrayType {
    uint32_t bit;
    uint32_t count;
};
const ArrayType kArrayTypes[] = {
    {brd_opt_clss::TYPE_ARRAY_TWO, 2},
    {brd_opt_clss::TYPE_ARRAY_FOUR, 4},
    {brd_opt_clss::TYPE_ARRAY_SIX, 6},
};

}  // namespace

bool brd_opt_clss::SetType(uint32_t word)
{
    // The whole word must match; the equation bit beside other bits does not make an equation
    // option.
    if (word == TYPE_EQUATION) {
        array.reset();
        value = EQUATION_VALUE;
        return true;
    }
    for (const ArrayType& type : kArrayTypes) {
        if ((word & type.bit) == 0) continue;
        if (!array) array.reset(new (std::nothrow) brd_opt_array);
        if (!array) {
            value = 0;
            return false;
        }
        array->count = type.count;
        // For 0x40000005 the first four values become 5 and value becomes 1; values past count
        // keep what an earlier, longer array left there.
        for (uint32_t i = 0; i < type.count; ++i) array->values[i] = word & ~type.bit;
        value = 1;
        return true;
    }
    value = word;
    return true;
}

bool brd_opt_clss::SetName(const char* newName)
{
    return CopyText(name, newName);
}

const char* BuiltinBoardOptionName(int index)
{
    // Callers get an empty name, not a null pointer, for an index outside the table.
    if (index < 0 || index >= BUILTIN_BOARD_OPTION_COUNT) return "";
    return kBuiltinBoardOptions[index].name;
}

uint32_t BuiltinBoardOptionType(int index)
{
    if (index < 0 || index >= BUILTIN_BOARD_OPTION_COUNT) return 0;
    return kBuiltinBoardOptions[index].typeWord;
}
