#pragma once
// Failure names of the equation language. They are thrown as plain texts while
// an equation is parsed and caught inside the engine; an equation keeps the
// name of its last failure, which the engine's messages show.

inline constexpr const char* XCPT_BAD_OPERATOR = "XCPT_BAD_OPERATOR";
inline constexpr const char* XCPT_BAD_VALUE = "XCPT_BAD_VALUE";
inline constexpr const char* XCPT_BAD_VARIABLE = "XCPT_BAD_VARIABLE";
inline constexpr const char* XCPT_BAD_BRACE = "XCPT_BAD_BRACE";
inline constexpr const char* XCPT_INDEX_OUT_OF_BOUNDS = "XCPT_INDEX_OUT_OF_BOUNDS";
inline constexpr const char* XCPT_EQU_NOT_FOUND = "XCPT_EQU_NOT_FOUND";
inline constexpr const char* XCPT_BO_NOT_AN_ARRAY = "XCPT_BO_NOT_AN_ARRAY";
inline constexpr const char* XCPT_INTERNAL_ERROR = "XCPT_INTERNAL_ERROR";
inline constexpr const char* XCPT_OVERFLOW = "XCPT_OVERFLOW";
inline constexpr const char* XCPT_UNDERFLOW = "XCPT_UNDERFLOW";
inline constexpr const char* XCPT_ELSE_WITHOUT_IF = "XCPT_ELSE_WITHOUT_IF";
inline constexpr const char* XCPT_NO_LEADING_EQUAL_FOUND = "XCPT_NO_LEADING_EQUAL_FOUND";
// Evaluation failures: a division or remainder by 0, and equations that call
// each other deeper than the evaluator allows (a function calling itself).
inline constexpr const char* XCPT_DIVIDE_BY_ZERO = "XCPT_DIVIDE_BY_ZERO";
inline constexpr const char* XCPT_RECURSION = "XCPT_RECURSION";

// Throws the name; the equation parser and the infofile loader catch it.
[[noreturn]] void ThrowException(const char* name);
