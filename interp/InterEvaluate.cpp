// Arguments and the expressions in parentheses: strictly left to right, no
// precedence; integers of 32 bits, or doubles for DOUBLE parameters.
#include <climits>
#include <cmath>

#include "interp/InterEngine.h"
#include "interp/InterNumbers.h"

namespace {

// Evaluates one command argument from the token stream. EvalArgument reads a single primary;
// operators are joined only inside parentheses, where EvalExpression folds them from left to
// right. Brackets run a nested command and yield its result. The methods share m_expected, the
// value class wanted next, which the first operand may settle when it is unknown. After an error
// Ok() is false, and callers must test it before using a value.
constexpr uint8_t kTokIdentifier = 0, kTokNumber = 1, kTokChar = 2, kTokString = 3;
constexpr uint8_t kTokLParen = 4, kTokRParen = 5, kTokLBracket = 6, kTokRBracket = 7;
// Plus and minus serve as sign and as binary operator; the position of the token decides which.
constexpr uint8_t kTokNot = 10, kTokTilde = 11, kTokPlus = 15, kTokMinus = 16;
constexpr uint8_t kTokEnd = 30, kTokOther = 31;

// The range includes 15 and 16 but not 10 and 11, which are only unary.
bool IsBinary(uint8_t cls)
{
    return cls >= 12 && cls <= 29;
}

int32_t IntOp(uint8_t op, int32_t a, int32_t b, int16_t& status)
{
    // Unsigned arithmetic makes overflow wrap instead of being undefined: 2147483647 + 1 gives
    // -2147483648.
    uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    switch (op) {
    case 12: return static_cast<int32_t>(ua * ub);
    case 13:
    case 14:
        if (b == 0) {
            status = IS_DIVIDE_BY_ZERO;
            return 0;
        }
        // This quotient does not fit in 32 bits and the plain division would be undefined, so the
        // wrapped result is returned.
        if (a == INT32_MIN && b == -1)
            return op == 13 ? INT32_MIN : 0;
        return op == 13 ? a / b : a % b;
    case 15: return static_cast<int32_t>(ua + ub);
    case 16: return static_cast<int32_t>(ua - ub);
    // The count is taken modulo 32, so a shift by 33 shifts by 1.
    case 17: return static_cast<int32_t>(ua << (ub & 31));
    case 18: return a >> (ub & 31);
    case 19: return a == b;
    case 20: return a < b;
    case 21: return a > b;
    case 22: return a != b;
    case 23: return a <= b;
    case 24: return a >= b;
    case 25: return a & b;
    case 26: return a | b;
    case 27: return a ^ b;
    case 28: return a && b;
    // Both operands are already evaluated, so there is no short circuit: 0 && (1 / 0) still fails.
    case 29: return a || b;
    default: return 0;
    }
}

double DoubleOp(uint8_t op, double a, double b, int16_t& status)
{
    switch (op) {
    case 12: return a * b;
    case 13:
        if (b == 0) {
            status = IS_DIVIDE_BY_ZERO;
            return 0;
        }
        return a / b;
    case 14:
    case 17:
    case 18:
    case 25:
    case 26:
    case 27:
        // Remainder, shifts and bit operations have no double form, so they run on 32-bit
        // integers, and IntOp also reports a zero divisor.
        return IntOp(op, InterTruncate(a), InterTruncate(b), status);
    case 15: return a + b;
    case 16: return a - b;
    case 19: return a == b;
    case 20: return a < b;
    case 21: return a > b;
    case 22: return a != b;
    case 23: return a <= b;
    case 24: return a >= b;
    // Tests the doubles themselves, so 0.5 counts as true.
    case 28: return a != 0 && b != 0;
    case 29: return a != 0 || b != 0;
    default: return 0;
    }
}

}  // namespace

// Fills both integer and number, so the result can be read either way. Status is written only on a
// division by zero and must be preset by the caller.
CInterEngine::Value CInterEngine::Apply(uint8_t op, const Value& a, const Value& b, bool asDouble, int16_t& status)
{
    Value v;
    v.cls = VC_NUMERIC;
    v.present = true;
    if (asDouble) {
        v.number = DoubleOp(op, a.number, b.number, status);
        v.integer = InterTruncate(v.number);
    } else {
        v.integer = IntOp(op, a.integer, b.integer, status);
        v.number = v.integer;
    }
    return v;
}

CInterEngine::Value CInterEngine::Unary(uint8_t op, const Value& in, bool asDouble)
{
    Value v = in;
    switch (op) {
    case kTokNot:
        v.integer = asDouble ? in.number == 0 : in.integer == 0;
        v.number = v.integer;
        break;
    case kTokTilde:
        if (!asDouble) {
            v.integer = ~in.integer;
            v.number = v.integer;
        }
        break;
    case kTokMinus:
        // Subtracting as unsigned lets the smallest integer wrap to itself instead of overflowing.
        v.integer = static_cast<int32_t>(0u - static_cast<uint32_t>(in.integer));
        v.number = asDouble ? -in.number : v.integer;
        break;
    default:
        break;
    }
    return v;
}

// Reads one primary, so for 1+2 without parentheses it returns 1 and leaves the plus as the
// current token.
CInterEngine::Value CInterEngine::EvalArgument(uint8_t expected, bool asDouble)
{
    m_expected = expected;
    Value v = EvalPrimary(asDouble);
    // A nested command without a result class cannot settle a parameter whose class is still
    // unknown.
    if (expected == VC_UNKNOWN && v.present && v.cls == VC_NONE)
        Fail(IS_PARAM_TYPE);
    if (!Ok())
        return {};
    if (v.present && v.cls == VC_NONE)
        v.cls = m_expected;
    return v;
}

CInterEngine::Value CInterEngine::EvalPrimary(bool asDouble)
{
    // The reference is read again after the inner expression, so Tok() must keep naming the object
    // that NextToken refills.
    Token& t = Tok();
    bool wantsText = m_expected == VC_STRING || m_expected == VC_NAME;
    Value v;
    switch (t.cls) {
    case kTokNot:
    case kTokTilde:
    case kTokPlus:
    case kTokMinus: {
        // Text is wanted but a number starts here: the token stays unread and no error is raised,
        // leaving the decision to the caller.
        if (wantsText)
            return v;
        // Copied because NextToken overwrites the token.
        uint8_t op = t.cls;
        NextToken();
        return Unary(op, EvalPrimary(asDouble), asDouble);
    }
    case kTokNumber:
    case kTokChar:
        if (wantsText)
            return v;
        v.present = true;
        v.cls = VC_NUMERIC;
        v.integer = static_cast<int32_t>(t.integer);
        v.number = asDouble ? t.number : static_cast<double>(v.integer);
        if (m_expected == VC_UNKNOWN)
            m_expected = VC_NUMERIC;
        NextToken();
        return v;
    case kTokString:
        return TextPrimary(VC_STRING);
    case kTokIdentifier:
        return TextPrimary(VC_NAME);
    case kTokLParen: {
        if (wantsText)
            return v;
        m_expected = VC_NUMERIC;
        ++Lex().exprDepth;
        Lex().operandBefore = false;
        NextToken();
        v = EvalExpression(asDouble);
        // Lowered before the error test, so the depth stays balanced on failure too.
        --Lex().exprDepth;
        if (!Ok())
            return {};
        if (t.cls != kTokRParen) {
            Fail(IS_PARAM_SYNTAX);
            return {};
        }
        NextToken();
        return v;
    }
    case kTokLBracket:
        return EvalNested();
    case kTokEnd:
        // A missing number is an error, as in "(1 +"; missing text or an argument of unknown class
        // just comes back as not present.
        if (!wantsText && m_expected != VC_UNKNOWN)
            Fail(IS_PARAM_COUNT);
        return v;
    case kTokOther:
        v.cls = VC_NUMERIC;
        return v;
    default:
        Fail(IS_PARAM_SYNTAX);
        return v;
    }
}

// A string or an identifier: its text, for that class only; an empty string
// is a null text.
CInterEngine::Value CInterEngine::TextPrimary(uint8_t cls)
{
    Value v;
    // Strings and names do not replace each other, and neither is accepted where a number is
    // expected.
    if (m_expected != VC_UNKNOWN && m_expected != cls) {
        Fail(IS_PARAM_TYPE);
        return v;
    }
    m_expected = cls;
    const std::string& text = Tok().text;
    v.present = !text.empty();
    v.cls = cls;
    // Has to precede NextToken, since text refers to the current token's own string.
    v.text = text.empty() ? nullptr : Keep(text);
    NextToken();
    return v;
}

CInterEngine::Value CInterEngine::EvalNested()
{
    size_t rows = m_rowStack.size();
    // Saved because parsing the inner command's arguments changes m_expected.
    uint8_t expected = m_expected;
    InterCallFrame sub;
    NextToken();
    bool unparsed = false;
    ParseCommand(sub, true, unparsed);
    Value v;
    if (!unparsed && Ok()) {
        v = CallCommand(sub, kTokRBracket);
        v.present = true;
        v.cls = sub.row ? CommandValueClass(*sub.row, sub.returnIndex) : static_cast<uint8_t>(VC_NONE);
        if (Ok())
            NextToken();
    }
    // Restores the row stack to its earlier depth on success and failure alike.
    m_rowStack.resize(rows);
    m_expected = expected == VC_UNKNOWN ? v.cls : expected;
    return v;
}

CInterEngine::Value CInterEngine::EvalOperand(bool asDouble)
{
    // Set again for each operand, so a string inside parentheses fails with IS_PARAM_TYPE.
    m_expected = VC_NUMERIC;
    return EvalPrimary(asDouble);
}

// Applies each operator as soon as its right operand is read: 2 + 3 * 4 becomes 5 * 4, which is
// 20.
CInterEngine::Value CInterEngine::EvalExpression(bool asDouble)
{
    Value v = EvalOperand(asDouble);
    while (Ok()) {
        uint8_t cls = Tok().cls;
        // The closing parenthesis is left for EvalPrimary to consume.
        if (cls == kTokRParen)
            break;
        if (IsBinary(cls)) {
            NextToken();
            Value right = EvalOperand(asDouble);
            if (!Ok())
                break;
            int16_t status = IS_OK;
            v = Apply(cls, v, right, asDouble, status);
            if (status != IS_OK)
                Fail(status);
        } else if (cls == kTokOther) {
            NextToken();
            // This operand is evaluated but its value dropped, so v keeps the result so far.
            EvalOperand(asDouble);
        } else {
            Fail(IS_PARAM_SYNTAX);
        }
    }
    v.cls = VC_NUMERIC;
    v.present = true;
    return v;
}
