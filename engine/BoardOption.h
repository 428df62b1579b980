#pragma once
// brd_opt_clss: a board option, a named capability of the board: a number,
// yes (1) or no (0), an array of up to twelve numbers, or an equation.

#include "engine/EngineConstants.h"
#include "engine/EquationRef.h"

#include <cstdint>
#include <memory>
#include <string>

// The values of an array option: count (0..12) and the values.
struct brd_opt_array {
    static constexpr int MAX_VALUES = 12;
    uint32_t count = 0;
    uint32_t values[MAX_VALUES] = {};
};

class brd_opt_clss {
public:
    // Type words. One of the three array bits asks for an array of 2, 4 or 6
    // values, each set to the rest of the word; the equation word makes an
    // equation option; any other word is the plain value.
    static constexpr uint32_t TYPE_ARRAY_TWO = 0x10000000;
    static constexpr uint32_t TYPE_EQUATION = 0x20000000;
    static constexpr uint32_t TYPE_ARRAY_FOUR = 0x40000000;
    static constexpr uint32_t TYPE_ARRAY_SIX = 0x80000000;
    // The value of an equation option.
    static constexpr uint32_t EQUATION_VALUE = 0x20000000;

    brd_opt_clss() = default;

    // Applies a type word (see above). An array block, once there, stays
    // while the option is a number or yes/no, so equations still see an
    // array; only an equation option releases it. An existing equation is
    // kept (equations that refer to it stay valid) until the parser replaces
    // it. False, with value 0, when the array block cannot be allocated.
    bool SetType(uint32_t typeWord);

    // Gives the option its own copy of name; false when it cannot be allocated.
    bool SetName(const char* name);
    const char* GetName() const { return name.c_str(); }

    bool IsEquationOption() const { return value == EQUATION_VALUE; }
    bool IsArrayOption() const { return array != nullptr; }

    std::string name;
    uint32_t typeWord = 0;  // the default type word it was created with
    uint32_t value = 0;     // 0/1, a number, 1 for an array, EQUATION_VALUE for an equation
    EquationRef equation;   // the equation of an equation option; null until parsed
    std::unique_ptr<brd_opt_array> array;  // the array block, or null
};

// Indexes of the built-in board options: Bopt::PLL_FREQ_LIMIT is 53. Names
// that are not C++ identifiers have '_' in place of their other characters
// (Bopt::VDT_HSY_HBP_CNT_MIN is "VDT_HSY+HBP_CNT_MIN").
namespace Bopt {
enum : int {
#define QUILLON_BOARD_OPTION(id, name, typeWord) id,
#include "engine/BuiltinBoardOptions.def"
#undef QUILLON_BOARD_OPTION
};
}  // namespace Bopt

// Name and default type word of built-in board option index
// (0 .. BUILTIN_BOARD_OPTION_COUNT - 1).
const char* BuiltinBoardOptionName(int index);
uint32_t BuiltinBoardOptionType(int index);
