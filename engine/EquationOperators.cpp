/*
 * Computes the operators of the equation language on doubles and maps codes and symbols to them.
 * An entry is looked up by code or by symbol, and a strict one is applied to both operand values.
 * Arithmetic and comparisons use the doubles as they are, while remainder, shifts and bit
 * operations first pass their operands through IntegerPart32 and so yield unsigned 32-bit results.
 * A failing operator returns what the evaluation's Fail gives it.
 */
#include "engine/EquationOperators.h"

#include "engine/Equation.h"
#include "engine/EquationExceptions.h"

#include <climits>
#include <cmath>

namespace quillon {
namespace {

constexpr double kTwoPow32 = 4294967296.0;
constexpr double kTwoPow63 = 9223372036854775808.0;

double Add(double a, double b, EquationEvaluation&) { return a + b; }
double Subtract(double a, double b, EquationEvaluation&) { return a - b; }
double Multiply(double a, double b, EquationEvaluation&) { return a * b; }

// The quotient keeps its fraction: 7 / 2 is 3.5. The zero test also catches -0.0, which compares
// equal to 0.
double Divide(double a, double b, EquationEvaluation& evaluation)
{
    if (b == 0) return evaluation.Fail(XCPT_DIVIDE_BY_ZERO);
    // The one quotient of two signed 32-bit integers without a signed 32-bit form.
    if (a == static_cast<double>(INT32_MIN) && b == -1) return evaluation.Fail(XCPT_OVERFLOW);
    return a / b;
}

double Remainder(double a, double b, EquationEvaluation& evaluation)
{
    const uint32_t divisor = IntegerPart32(b);
    // Tested after truncation, since a divisor of 0.5 becomes 0 here and an integer remainder by 0
    // is undefined. Both operands are unsigned: -8 % 3 becomes 4294967288 % 3, which is 2.
    if (divisor == 0) return evaluation.Fail(XCPT_DIVIDE_BY_ZERO);
    return IntegerPart32(a) % divisor;
}

double ShiftLeft(double a, double b, EquationEvaluation&)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so only the low five bits of the
    // count are used: 33 shifts by 1.
    return static_cast<uint32_t>(IntegerPart32(a) << (IntegerPart32(b) & 31));
}

double ShiftRight(double a, double b, EquationEvaluation&)
{
    // The operand is unsigned, so zeros enter from the left: -8 >> 1 gives 2147483644, not -4.
    return IntegerPart32(a) >> (IntegerPart32(b) & 31);
}

double Power(double a, double b, EquationEvaluation&) { return std::pow(a, b); }
double Less(double a, double b, EquationEvaluation&) { return a < b; }
double LessEqual(double a, double b, EquationEvaluation&) { return a <= b; }
double Greater(double a, double b, EquationEvaluation&) { return a > b; }
double GreaterEqual(double a, double b, EquationEvaluation&) { return a >= b; }
double Equal(double a, double b, EquationEvaluation&) { return a == b; }
double NotEqual(double a, double b, EquationEvaluation&) { return a != b; }
double BitAnd(double a, double b, EquationEvaluation&) { return IntegerPart32(a) & IntegerPart32(b); }
double BitOr(double a, double b, EquationEvaluation&) { return IntegerPart32(a) | IntegerPart32(b); }
double BitXor(double a, double b, EquationEvaluation&) { return IntegerPart32(a) ^ IntegerPart32(b); }
double Not(double, double b, EquationEvaluation&) { return b == 0; }
double Negate(double, double b, EquationEvaluation&) { return -b; }
// The complement stays unsigned: for 0 it is 4294967295, not -1.
double BitNot(double, double b, EquationEvaluation&) { return static_cast<uint32_t>(~IntegerPart32(b)); }
double Increment(double, double b, EquationEvaluation&) { return b + 1; }
double Decrement(double, double b, EquationEvaluation&) { return b - 1; }

constexpr int kPrec = 1;  // one level: strictly left to right
constexpr EquationAssoc L = EquationAssoc::Left;
constexpr EquationEvalOrder S = EquationEvalOrder::Strict;

// Code 19 is never chosen: the first "-" of the table always matches. The
// unary entries ignore their left operand, which a group's leading operator
// gets as an implicit 0 ("( - a )" reads "( 0 - a )").
constexpr EquationOperator kOperators[kEquationOperatorCount] = {
    {1, "+", kPrec, 2, L, S, Add},
    {2, "-", kPrec, 2, L, S, Subtract},
    {3, "*", kPrec, 2, L, S, Multiply},
    {4, "/", kPrec, 2, L, S, Divide},
    {5, "%", kPrec, 2, L, S, Remainder},
    {6, "<<", kPrec, 2, L, S, ShiftLeft},
    {7, ">>", kPrec, 2, L, S, ShiftRight},
    {8, "^", kPrec, 2, L, S, Power},
    {9, "<", kPrec, 2, L, S, Less},
    {10, "<=", kPrec, 2, L, S, LessEqual},
    {11, ">", kPrec, 2, L, S, Greater},
    {12, ">=", kPrec, 2, L, S, GreaterEqual},
    {13, "==", kPrec, 2, L, S, Equal},
    {14, "!=", kPrec, 2, L, S, NotEqual},
    {15, "&", kPrec, 2, L, S, BitAnd},
    {16, "|", kPrec, 2, L, S, BitOr},
    {17, "#", kPrec, 2, L, S, BitXor},
    {18, "!", kPrec, 1, L, S, Not},
    {19, "-", kPrec, 1, L, S, Negate},
    {20, "~", kPrec, 1, L, S, BitNot},
    {21, "++", kPrec, 1, L, S, Increment},
    {22, "--", kPrec, 1, L, S, Decrement},
    {23, "||", kPrec, 2, L, EquationEvalOrder::OrElse, nullptr},
    {24, "?", kPrec, 2, L, EquationEvalOrder::Then, nullptr},
    {25, ":", kPrec, 2, L, EquationEvalOrder::Else, nullptr},
};

}  // namespace

// The entries for "||", "?" and ":" have a null apply, so order must be checked before calling it.
const EquationOperator* EquationOperators() { return kOperators; }

const EquationOperator* FindOperatorByCode(int code)
{
    // Code n sits at index n - 1, so the table has to stay in code order without gaps.
    return code >= 1 && code <= kEquationOperatorCount ? &kOperators[code - 1] : nullptr;
}

const EquationOperator* FindOperatorBySymbol(std::string_view word)
{
    for (const EquationOperator& op : kOperators) {
        // Whole words are compared, so "<" cannot match "<<" or "<=".
        if (op.symbol == word) return &op;
    }
    return nullptr;
}

uint32_t IntegerPart32(double value)
{
    if (!std::isfinite(value)) return 0;
    // Below 2^63 the cast to int64_t is defined, and narrowing keeps the low 32 bits: -1.5 becomes
    // -1, then 4294967295.
    if (std::fabs(value) < kTwoPow63) return static_cast<uint32_t>(static_cast<int64_t>(value));
    // Larger values are reduced modulo 2^32 as doubles. fmod keeps the sign of its dividend, so a
    // negative rest is moved up by 2^32: -2048 becomes 4294965248.
    double low = std::fmod(std::trunc(value), kTwoPow32);
    if (low < 0) low += kTwoPow32;
    return static_cast<uint32_t>(low);
}

}  // namespace quillon
