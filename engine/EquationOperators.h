#pragma once
// The operator table of the equation language. The parser and the evaluator
// are driven by it: the symbol is matched as a whole blank-separated word, the
// first entry with that symbol wins, and operators of equal precedence group
// from left to right. Every operator has the same precedence, so inside a pair
// of parentheses "2 + 3 * 4" is "( 2 + 3 ) * 4".

#include <cstdint>
#include <string_view>

namespace quillon {

class EquationEvaluation;

enum class EquationAssoc : uint8_t { Left, Right };

// How an operator node is evaluated: both operands first (left, then right),
// or lazily, the right operand only when the left one asks for it.
enum class EquationEvalOrder : uint8_t {
    Strict,
    OrElse,   // a when a != 0, else b
    Then,     // b when a != 0, else 0
    Else,     // ( c ? t ) : e
};

struct EquationOperator {
    int code;                  // 1..25, the position in the table
    std::string_view symbol;
    int precedence;            // higher binds tighter
    int arity;                 // 1: the left operand's value is ignored
    EquationAssoc assoc;
    EquationEvalOrder order;
    // Strict operators: the result from both operand values; may fail
    // through the evaluation (division by 0).
    double (*apply)(double a, double b, EquationEvaluation& evaluation);
};

inline constexpr int kEquationOperatorCount = 25;
inline constexpr int kOperatorElse = 25;
inline constexpr int kOperatorThen = 24;

// The table, in code order.
const EquationOperator* EquationOperators();
// The entry of a code (1..25), null for any other code.
const EquationOperator* FindOperatorByCode(int code);
// The first entry whose symbol equals the word, null when none does.
const EquationOperator* FindOperatorBySymbol(std::string_view word);

// The integer part of a value, truncated toward zero, as its low 32 bits
// (two's complement for negative values); 0 for NaN and infinities.
uint32_t IntegerPart32(double value);

}  // namespace quillon
