#pragma once
// One parsed equation of an infofile.
//
// The text is parsed once, while the resolver of the engine being loaded is
// installed; the tree keeps only resolved references and can be evaluated any
// time later, without allocating. Values are exact doubles: every 32-bit cell,
// constant and integer result survives an operator unchanged.

#include "engine/EquationHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

// The result of one evaluation: the value, and the failure name when it failed
// (the value is then 0).
struct EquationResult {
    double value = 0;
    const char* exception = nullptr;
    bool Ok() const { return exception == nullptr; }
};

// The state of one evaluation: the first failure, and the depth of equations
// evaluated inside each other (references and function calls).
class EquationEvaluation {
public:
    static constexpr int kMaxDepth = 64;

    // Evaluates a nested equation within this evaluation.
    double Evaluate(const equation_clss& equation);
    // Records the first failure; returns 0 so that callers can return it.
    double Fail(const char* exception);
    bool Failed() const { return m_exception != nullptr; }
    const char* Exception() const { return m_exception; }

private:
    const char* m_exception = nullptr;
    int m_depth = 0;
};

// The text of the innermost sub-expression that failed since the last
// top-level parse began (at most 255 characters), and whether one was recorded.
const std::string& FailingSubEquation();
bool FailingSubEquationRecorded();

}  // namespace quillon

class equation_clss {
public:
    // Parses text ("keyword = expression", or a bare expression). A failure
    // never escapes: IsOk() is false and GetExceptionName() says why. With
    // topLevel the failing sub-equation record is cleared first.
    explicit equation_clss(const char* text, bool topLevel = true);
    ~equation_clss();
    equation_clss(const equation_clss&) = delete;
    equation_clss& operator=(const equation_clss&) = delete;

    bool IsOk() const { return m_ok; }
    // The failure of the parse, or of the last evaluation or range check.
    const char* GetExceptionName() const { return m_exception; }
    const std::string& GetText() const { return m_text; }

    // Evaluates the tree. A failed evaluation (division by 0, a function
    // calling itself too deep) gives value 0 and keeps its name here too.
    quillon::EquationResult Evaluate();

    // Clamps *value into 0 .. 2^width - 1 (unsigned) or -2^(width-1) ..
    // 2^(width-1) - 1 (signed), width 1..32. Outside: the bound, the exception
    // name XCPT_OVERFLOW or XCPT_UNDERFLOW, and false; NaN gives 0 and
    // XCPT_BAD_VALUE.
    bool CheckRange(double* value, bool isUnsigned, int width);

    // The tree as fully parenthesized text: "( ( 2 + 3 ) * 4 )".
    std::string GroupedText() const;
    size_t NodeCount() const { return m_nodes.size(); }

private:
    friend class quillon::EquationEvaluation;
    friend class EquationParser;

    struct Node {
        double constant = 0;
        quillon::EquationOperand operand;
        int32_t left = -1;   // operator: operand nodes; call: -1
        int32_t right = -1;  // call: the index node or -1
        uint32_t textPos = 0;
        uint32_t textLen = 0;
        uint8_t kind = quillon::EQU_NODE_NONE;
        uint8_t code = 0;
    };

    double EvaluateNode(int32_t index, quillon::EquationEvaluation& evaluation) const;
    double EvaluateOperator(const Node& node, quillon::EquationEvaluation& evaluation) const;
    double EvaluateCall(const Node& node, quillon::EquationEvaluation& evaluation) const;
    void AppendGrouped(int32_t index, std::string& out) const;

    std::string m_text;           // the expression parsed
    std::vector<Node> m_nodes;    // children before parents; the root is last
    quillon::IEquationHost* m_host = nullptr;
    const char* m_exception = nullptr;
    bool m_ok = true;
};

// Evaluates equation as a checked 32-bit value: out (when given) receives the
// integer part of the value clamped into the 32-bit range, as its bit pattern;
// exceptionOut (when given) the failure name or null. Returns 0x80001 when the
// evaluation or the range check failed, else 0.
uint32_t EvaluateInt32(equation_clss* equation, bool isUnsigned, int32_t* out,
                       const char** exceptionOut);
