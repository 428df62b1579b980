/*
 * Turns the text of an infofile equation into a flat node array and evaluates that tree later. The
 * constructor trims the text and hands it to EquationParser, which tokenizes, pairs parentheses
 * and appends nodes, children first, so the root is the last one. Names go through the thread's
 * installed resolver, so it has to be installed before an equation with names is parsed;
 * evaluation needs only the host pointer kept from it. Parse failures travel as thrown name
 * pointers and stop at the constructor, while evaluation failures are collected in an
 * EquationEvaluation shared by all equations nested in one run.
 */
#include "engine/Equation.h"

#include "engine/EquationExceptions.h"
#include "engine/EquationOperators.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

using quillon::EquationOperand;
using quillon::EquationOperator;
using quillon::EquationEvaluation;
using quillon::EquationResult;

// Callers count on this never returning: ParseOperand, for instance, ends with a call to it and no
// return value.
void ThrowException(const char* name)
{
    // The pointer itself is thrown and later kept in m_exception, so name must point to text of
    // static lifetime. The handlers catch const char*, and an object of another type would pass
    // them by.
    throw name;
}

namespace {

// Per thread: a parse sees only the resolver installed on its own thread, and the failing text is
// likewise read on the thread that parsed.
thread_local quillon::IEquationResolver* t_resolver = nullptr;
thread_local std::string t_failingText;
thread_local bool t_failingRecorded = false;

constexpr size_t kFailingTextMax = 255;
// Deeper groups or trees than this are refused, so that neither the parser
// nor the evaluator can run out of stack on a hostile text.
constexpr int kMaxNesting = 256;
constexpr uint16_t kMaxTreeHeight = 256;

void ClearFailing()
{
    t_failingText.clear();
    t_failingRecorded = false;
}

void RecordFailing(std::string_view text)
{
    // The first record wins. Handlers run from the inside out, so that is the innermost text: for
    // "( 1 + ( 2 * ) )" the inner group records "( 2 * )", and the outer group's later call
    // changes nothing.
    if (t_failingRecorded) return;
    t_failingText.assign(text.substr(0, kFailingTextMax));
    t_failingRecorded = true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// "valid = a + b" -> "a + b"; a text without " = " is all expression. The
// keyword before " = " is not checked.
std::string_view PrepareTopLevel(std::string_view text)
{
    // Trimming comes first, so "valid = " has already become "valid =" and misses the " = "
    // search; the suffix test below turns it into an empty text, which ParseOperand refuses with
    // XCPT_BAD_VALUE. Only the first " = " splits the text.
    text = TrimBlanks(text);
    const size_t equal = text.find(" = ");
    if (equal != std::string_view::npos) return TrimBlanks(text.substr(equal + 3));
    // "valid =" with its expression cut off.
    if (text.size() >= 2 && text.substr(text.size() - 2) == " =") return {};
    return text;
}

// The position of the ']' that closes the '[' at open, npos when none does.
size_t MatchSquare(std::string_view text, size_t open)
{
    // Counts nested brackets: for "a[b[1]]" with open at 1, the depth reaches 2 at position 3,
    // falls to 1 at 5 and to 0 at 6, which is returned.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

}  // namespace

namespace quillon {

bool InstallEquationResolver(IEquationResolver* resolver)
{
    // A second install is refused and the first resolver stays. A caller that got false must not
    // uninstall, because UninstallEquationResolver clears the slot whoever filled it.
    if (t_resolver) return false;
    t_resolver = resolver;
    return true;
}

void UninstallEquationResolver()
{
    t_resolver = nullptr;
}

IEquationResolver* InstalledEquationResolver()
{
    return t_resolver;
}

const std::string& FailingSubEquation()
{
    return t_failingText;
}

bool FailingSubEquationRecorded()
{
    return t_failingRecorded;
}

double EquationEvaluation::Evaluate(const equation_clss& equation)
{
    // Once a failure is recorded, further nested equations are skipped and give 0, so the first
    // cause reaches the caller.
    if (Failed()) return 0;
    // An equation that did not parse fails here under its parse exception, also when another
    // equation refers to it.
    if (!equation.m_ok) return Fail(equation.m_exception);
    if (equation.m_nodes.empty()) return 0;
    // Ends equations that refer to themselves, directly or in a circle: 64 may be open at once,
    // and the 65th fails instead of using up the stack.
    if (m_depth >= kMaxDepth) return Fail(XCPT_RECURSION);
    ++m_depth;
    const double value = equation.EvaluateNode(static_cast<int32_t>(equation.m_nodes.size() - 1), *this);
    --m_depth;
    return Failed() ? 0 : value;
}

double EquationEvaluation::Fail(const char* exception)
{
    // A null name is replaced, because Failed() tests the pointer and would otherwise miss the
    // failure.
    if (!m_exception) m_exception = exception ? exception : XCPT_INTERNAL_ERROR;
    return 0;
}

}  // namespace quillon

// Turns the text of one equation into its node tree. Words are separated by
// blanks; '(' and ')' stand alone; a bracketed index belongs to its word. Each
// group is read left to right as the operator table says; a group's leading
// operator gets an implicit 0 as left operand.
class EquationParser {
public:
    explicit EquationParser(equation_clss& equation) : m_eq(equation), m_text(equation.m_text) {}

    // Parses m_text[begin, end) and returns its root node.
    int32_t ParseExpression(size_t begin, size_t end);

private:
    // Positions are offsets into the equation's whole m_text, also for tokens of an index
    // expression. op is set for Operator tokens only.
    struct Token {
        enum Type : uint8_t { Open, Close, Operator, Word };
        Type type;
        uint32_t pos;
        uint32_t len;
        const EquationOperator* op = nullptr;
        size_t match = 0;  // Open: position of its Close in the token list
    };
    // Each ParseExpression call has its own token list and read position, while the node array,
    // m_heights and m_nesting are shared with the index expressions parsed inside it.
    struct Stream {
        std::vector<Token> tokens;
        size_t pos = 0;
    };
    using Node = equation_clss::Node;

    void Tokenize(Stream& s, size_t begin, size_t end) const;
    static void MatchParentheses(Stream& s);
    int32_t ParseGroup(Stream& s, size_t end);
    int32_t ParseOperators(Stream& s, size_t end, int32_t lhs, int minPrecedence);
    int32_t ParseOperand(Stream& s, size_t end);
    int32_t ParseWord(const Token& token);
    int32_t ParseName(const Token& token);
    static double ParseNumber(std::string_view word);
    static const EquationOperator* OperatorAt(const Stream& s, size_t end);

    int32_t AddNode(Node node);
    int32_t AddOperator(const EquationOperator& op, int32_t lhs, int32_t rhs);
    std::string_view TokenText(const Token& token) const { return std::string_view(m_text).substr(token.pos, token.len); }

    equation_clss& m_eq;
    const std::string& m_text;
    // Runs parallel to m_eq.m_nodes, so both have to grow and shrink together.
    std::vector<uint16_t> m_heights;  // per node, to bound the evaluator's recursion
    int m_nesting = 0;
};

int32_t EquationParser::ParseExpression(size_t begin, size_t end)
{
    const std::string_view text = std::string_view(m_text).substr(begin, end - begin);
    Stream s;
    try {
        Tokenize(s, begin, end);
        MatchParentheses(s);
    } catch (const char*) {
        RecordFailing(text);
        throw;
    }
    try {
        return ParseGroup(s, s.tokens.size());
    } catch (const char*) {
        RecordFailing(text);
        throw;
    }
}

void EquationParser::Tokenize(Stream& s, size_t begin, size_t end) const
{
    // Cut at the end but not at the beginning, which keeps token positions valid in m_text and
    // stops MatchSquare from looking past the range being parsed.
    const std::string_view text = std::string_view(m_text).substr(0, end);
    size_t i = begin;
    while (i < end) {
        const char c = text[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '(' || c == ')') {
            s.tokens.push_back({c == '(' ? Token::Open : Token::Close, static_cast<uint32_t>(i), 1});
            ++i;
            continue;
        }
        const size_t start = i;
        // Brackets are jumped over whole, so "f[ 1 + 2 ]" stays one word in spite of its blanks;
        // ParseName parses the inside later.
        while (i < end && !IsBlank(text[i]) && text[i] != '(' && text[i] != ')') {
            if (text[i] != '[') {
                ++i;
                continue;
            }
            const size_t close = MatchSquare(text, i);
            if (close == std::string_view::npos) {
                RecordFailing(text.substr(start));
                ThrowException(XCPT_BAD_BRACE);
            }
            i = close + 1;
        }
        Token token{Token::Word, static_cast<uint32_t>(start), static_cast<uint32_t>(i - start)};
        // The complete word is looked up, so an operator must be set off from its operands by
        // blanks or parentheses.
        token.op = quillon::FindOperatorBySymbol(text.substr(start, i - start));
        if (token.op) token.type = Token::Operator;
        s.tokens.push_back(token);
    }
}

// Stores in each Open token the index of its Close. For "( a ( b ) )" token 2 gets 4 and token 0
// gets 5. ParseOperand uses match unchecked, so this must run before ParseGroup.
void EquationParser::MatchParentheses(Stream& s)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.tokens[i].type == Token::Open) open.push_back(i);
        if (s.tokens[i].type != Token::Close) continue;
        if (open.empty()) ThrowException(XCPT_BAD_BRACE);
        s.tokens[open.back()].match = i;
        open.pop_back();
    }
    if (!open.empty()) ThrowException(XCPT_BAD_BRACE);
}

// One group: its operands and operators up to `end` (the token after the last).
int32_t EquationParser::ParseGroup(Stream& s, size_t end)
{
    // Not counted back down on a throw, since every handler in the parser rethrows and the parser
    // is discarded. Index expressions count towards the same limit.
    if (++m_nesting > kMaxNesting) ThrowException(XCPT_OVERFLOW);
    int32_t lhs;
    // "+ 3" is read as 0 + 3. The zero node keeps textLen 0, by which AppendGrouped knows to print
    // "0" for it.
    if (s.pos < end && s.tokens[s.pos].type == Token::Operator) {
        Node zero;
        zero.kind = quillon::EQU_NODE_CONSTANT;
        zero.textPos = s.tokens[s.pos].pos;
        lhs = AddNode(zero);
    } else {
        lhs = ParseOperand(s, end);
    }
    lhs = ParseOperators(s, end, lhs, 0);
    // A word where an operator is due ("3 4", "A && B") is never dropped silently.
    if (s.pos < end) ThrowException(XCPT_BAD_OPERATOR);
    --m_nesting;
    return lhs;
}

const EquationOperator* EquationParser::OperatorAt(const Stream& s, size_t end)
{
    return s.pos < end && s.tokens[s.pos].type == Token::Operator ? s.tokens[s.pos].op : nullptr;
}

// Precedence climbing over the operator table.
int32_t EquationParser::ParseOperators(Stream& s, size_t end, int32_t lhs, int minPrecedence)
{
    // With * binding tighter than +, "2 + 3 * 4" takes 3 as rhs, then the inner loop lets a
    // recursive call extend it to 3 * 4 before the + node is made. Operators of equal precedence
    // that group left skip the inner loop, so lhs grows instead.
    for (const EquationOperator* op = OperatorAt(s, end); op && op->precedence >= minPrecedence;
         op = OperatorAt(s, end)) {
        ++s.pos;
        int32_t rhs = ParseOperand(s, end);
        for (const EquationOperator* next = OperatorAt(s, end);
             next && (next->precedence > op->precedence ||
                      (next->precedence == op->precedence && next->assoc == quillon::EquationAssoc::Right));
             next = OperatorAt(s, end)) {
            // For a tighter operator the recursion accepts only levels above op's; for a
            // right-grouping one of equal precedence it also accepts op's own level.
            rhs = ParseOperators(s, end, rhs, op->precedence + (next->precedence > op->precedence ? 1 : 0));
        }
        lhs = AddOperator(*op, lhs, rhs);
    }
    return lhs;
}

int32_t EquationParser::ParseOperand(Stream& s, size_t end)
{
    // Also catches an empty equation, an empty index and "( )", where the read position already
    // equals end.
    if (s.pos >= end) ThrowException(XCPT_BAD_VALUE);  // the text ends where an operand is due
    const Token& token = s.tokens[s.pos];
    switch (token.type) {
    case Token::Word:
        ++s.pos;
        return ParseWord(token);
    case Token::Open: {
        const size_t close = token.match;
        ++s.pos;
        try {
            const int32_t node = ParseGroup(s, close);
            // ParseGroup returns only when it has used every token before close, so this steps
            // over the ')' alone.
            s.pos = close + 1;
            return node;
        } catch (const char*) {
            const Token& last = s.tokens[close];
            RecordFailing(std::string_view(m_text).substr(token.pos, last.pos + 1 - token.pos));
            throw;
        }
    }
    // Only the start of a group gets the implicit 0: "2 * + 3" is refused, "2 * ( + 3 )" is
    // accepted.
    case Token::Operator:
        ThrowException(XCPT_BAD_OPERATOR);
    case Token::Close:
        break;
    }
    ThrowException(XCPT_BAD_VALUE);
}

int32_t EquationParser::ParseWord(const Token& token)
{
    const std::string_view word = TokenText(token);
    try {
        // The first character decides, so ".5" is treated as a name. The word is never empty, as
        // Tokenize takes at least one character, and the cast keeps isdigit defined for negative
        // char values.
        if (!std::isdigit(static_cast<unsigned char>(word[0]))) return ParseName(token);
        Node node;
        node.kind = quillon::EQU_NODE_CONSTANT;
        node.constant = ParseNumber(word);
        node.textPos = token.pos;
        node.textLen = token.len;
        return AddNode(node);
    } catch (const char*) {
        RecordFailing(word);
        throw;
    }
}

// A number begins with a digit: "0x" and hexadecimal digits (at most 32 bits),
// else a decimal number with an optional fraction and exponent. What follows
// the number in its word is ignored.
double EquationParser::ParseNumber(std::string_view word)
{
    const char* end = word.data() + word.size();
    if (word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        // Read into 64 bits so that "0x1FFFFFFFF" is seen as too large rather than cut to 32 bits.
        // "0x" without digits fails through ec.
        uint64_t value = 0;
        auto [ptr, ec] = std::from_chars(word.data() + 2, end, value, 16);
        if (ec != std::errc() || value > UINT32_MAX) ThrowException(XCPT_BAD_VALUE);
        return static_cast<double>(value);
    }
    double value = 0;
    // from_chars ignores the locale, so the decimal separator is always a point. "12abc" gives 12,
    // and "1e999" is refused as out of range.
    auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    if (ec != std::errc()) ThrowException(XCPT_BAD_VALUE);
    return value;
}

int32_t EquationParser::ParseName(const Token& token)
{
    const std::string_view word = TokenText(token);
    const size_t bracket = word.find('[');
    const size_t dot = word.find('.');
    quillon::EquationNameRef ref;
    // A missing character is npos, the largest value, so one comparison covers all forms. In
    // "f[a.b]" the dot comes after the bracket and belongs to the index, not to the name.
    if (dot < bracket) {
        ref.name.assign(word.substr(0, dot));
        ref.hasWord = true;
        ref.word.assign(word.substr(dot + 1, bracket == std::string_view::npos ? std::string_view::npos : bracket - dot - 1));
    } else {
        ref.name.assign(word.substr(0, bracket));
    }
    // Remembered before the index is parsed, so that its nodes can be dropped again.
    const size_t firstIndexNode = m_eq.m_nodes.size();
    int32_t index = -1;
    if (bracket != std::string_view::npos) {
        const size_t close = MatchSquare(word, bracket);  // found: the word was cut after it
        // Refuses text after the index, such as "a[1]b".
        if (close + 1 != word.size()) ThrowException(XCPT_BAD_VARIABLE);
        ref.hasIndex = true;
        try {
            index = ParseExpression(token.pos + bracket + 1, token.pos + close);
        } catch (const char*) {
            // Any failure in the index is reported as a bad variable, while the failing text
            // recorded inside it stays.
            ThrowException(XCPT_BAD_VARIABLE);
        }
    }
    quillon::IEquationResolver* resolver = t_resolver;
    if (!resolver) ThrowException(XCPT_BAD_VARIABLE);
    const EquationOperand operand = resolver->Resolve(ref);
    Node node;
    node.operand = operand;
    node.kind = operand.kind;
    node.textPos = token.pos;
    node.textLen = token.len;
    switch (operand.kind) {
    case quillon::EQU_NODE_CELL:
    case quillon::EQU_NODE_EQUATION:
        // An index given with a cell or an equation is parsed and ignored.
        m_eq.m_nodes.resize(firstIndexNode);
        // The index nodes are the last ones added, so cutting both arrays back to firstIndexNode
        // removes exactly those and keeps the heights aligned.
        m_heights.resize(firstIndexNode);
        break;
    case quillon::EQU_NODE_CALL:
    case quillon::EQU_NODE_CALL_CONTEXT:
        node.right = index;
        break;
    default:
        ThrowException(XCPT_BAD_VARIABLE);
    }
    // A raw pointer used by every later evaluation of a name, so the host must outlive the
    // equation. An equation of numbers only leaves it null.
    m_eq.m_host = &resolver->Host();
    return AddNode(node);
}

int32_t EquationParser::AddNode(Node node)
{
    // A leaf has height 1 and a parent one more than its higher child. This bounds long chains,
    // which open no groups: "1 + 1 + ..." leans left, and its 257th operand would make height 257
    // and is refused.
    uint16_t height = 1;
    for (int32_t child : {node.left, node.right}) {
        if (child >= 0) height = std::max<uint16_t>(height, m_heights[child] + 1);
    }
    if (height > kMaxTreeHeight) ThrowException(XCPT_OVERFLOW);
    m_eq.m_nodes.push_back(node);
    m_heights.push_back(height);
    return static_cast<int32_t>(m_eq.m_nodes.size() - 1);
}

int32_t EquationParser::AddOperator(const EquationOperator& op, int32_t lhs, int32_t rhs)
{
    // left and right point into m_nodes and become invalid when AddNode pushes, so AddNode has to
    // come last.
    const Node& left = m_eq.m_nodes[lhs];
    // EvaluateOperator reads the left node's two children as condition and result without
    // checking, and relies on this test.
    if (op.code == quillon::kOperatorElse &&
        !(left.kind == quillon::EQU_NODE_OPERATOR && left.code == quillon::kOperatorThen)) {
        ThrowException(XCPT_ELSE_WITHOUT_IF);
    }
    const Node& right = m_eq.m_nodes[rhs];
    Node node;
    node.kind = quillon::EQU_NODE_OPERATOR;
    node.code = static_cast<uint8_t>(op.code);
    node.left = lhs;
    node.right = rhs;
    node.textPos = left.textPos;
    node.textLen = right.textPos + right.textLen - left.textPos;
    return AddNode(node);
}

equation_clss::equation_clss(const char* text, bool topLevel)
{
    // With topLevel false the record of an enclosing parse survives, and the text is not split at
    // " = ".
    if (topLevel) ClearFailing();
    try {
        if (!text) ThrowException(XCPT_BAD_VALUE);
        m_text.assign(topLevel ? PrepareTopLevel(text) : TrimBlanks(text));
        EquationParser(*this).ParseExpression(0, m_text.size());
    } catch (const char* name) {
        // Drops the half-built tree but keeps m_text; a later Evaluate reports the parse
        // exception.
        m_ok = false;
        m_exception = name;
        m_nodes.clear();
        m_host = nullptr;
    }
}

equation_clss::~equation_clss() = default;

EquationResult equation_clss::Evaluate()
{
    EquationEvaluation evaluation;
    const double value = evaluation.Evaluate(*this);
    // A success leaves m_exception as it was, so callers should judge this run by the returned
    // result.
    if (!evaluation.Failed()) return {value, nullptr};
    m_exception = evaluation.Exception();
    return {0, m_exception};
}

double equation_clss::EvaluateNode(int32_t index, EquationEvaluation& evaluation) const
{
    const Node& node = m_nodes[index];
    switch (node.kind) {
    case quillon::EQU_NODE_CONSTANT:
        return node.constant;
    case quillon::EQU_NODE_CELL:
        return m_host->ReadCell(node.operand);
    case quillon::EQU_NODE_OPERATOR:
        return EvaluateOperator(node, evaluation);
    case quillon::EQU_NODE_EQUATION: {
        // A reference for which the host has no equation counts as 0, not as a failure.
        const equation_clss* referenced = m_host->ReferencedEquation(node.operand);
        return referenced ? evaluation.Evaluate(*referenced) : 0;
    }
    case quillon::EQU_NODE_CALL:
    case quillon::EQU_NODE_CALL_CONTEXT:
        return EvaluateCall(node, evaluation);
    default:
        return 0;
    }
}

double equation_clss::EvaluateOperator(const Node& node, EquationEvaluation& evaluation) const
{
    // Never null here, since the code was copied from a table entry in AddOperator.
    const EquationOperator& op = *quillon::FindOperatorByCode(node.code);
    if (op.order == quillon::EquationEvalOrder::Else) {
        // ( c ? t ) : e -- the condition's integer part decides.
        const Node& then = m_nodes[node.left];
        // Only the chosen branch is evaluated, so a division by 0 in the other does no harm. A
        // condition of 0.5 truncates to 0 and picks e.
        const double condition = EvaluateNode(then.left, evaluation);
        if (evaluation.Failed()) return 0;
        return EvaluateNode(std::trunc(condition) != 0 ? then.right : node.right, evaluation);
    }
    const double a = EvaluateNode(node.left, evaluation);
    if (evaluation.Failed()) return 0;
    switch (op.order) {
    case quillon::EquationEvalOrder::OrElse:
        // Gives the left value itself, not 1: a left side of 5 yields 5 and the right side is not
        // evaluated.
        return a != 0 ? a : EvaluateNode(node.right, evaluation);
    case quillon::EquationEvalOrder::Then:
        // Without an else part, a zero condition gives 0 and skips the right side.
        return a != 0 ? EvaluateNode(node.right, evaluation) : 0;
    default:
        break;
    }
    const double b = EvaluateNode(node.right, evaluation);
    if (evaluation.Failed()) return 0;
    return op.apply(a, b, evaluation);
}

double equation_clss::EvaluateCall(const Node& node, EquationEvaluation& evaluation) const
{
    // A call without an index passes the same argument as one with index 0.
    int32_t argument = 0;
    if (node.right >= 0) {
        const double index = EvaluateNode(node.right, evaluation);
        if (evaluation.Failed()) return 0;
        argument = static_cast<int32_t>(quillon::IntegerPart32(index));
    }
    // The evaluation is handed on so that equations run by the builtin share its failure state and
    // depth limit.
    const double value = m_host->CallBuiltin(node.operand, argument, evaluation);
    return evaluation.Failed() ? 0 : value;
}

bool equation_clss::CheckRange(double* value, bool isUnsigned, int width)
{
    // A width outside 1..32 is pulled to the nearest bound, so 0 acts as 1 and 40 as 32.
    width = std::min(std::max(width, 1), 32);
    // Width 8 gives 0..255 unsigned and -128..127 signed. Fractions count: 255.5 overflows, and an
    // unsigned -0.5 underflows to 0.
    const double maximum = isUnsigned ? std::ldexp(1.0, width) - 1 : std::ldexp(1.0, width - 1) - 1;
    const double minimum = isUnsigned ? 0 : -std::ldexp(1.0, width - 1);
    // Tested first, because comparisons with NaN are false and it would pass both bounds as in
    // range.
    if (std::isnan(*value)) {
        *value = 0;
        m_exception = XCPT_BAD_VALUE;
        return false;
    }
    if (*value > maximum) {
        *value = maximum;
        m_exception = XCPT_OVERFLOW;
        return false;
    }
    if (*value < minimum) {
        *value = minimum;
        m_exception = XCPT_UNDERFLOW;
        return false;
    }
    return true;
}

std::string equation_clss::GroupedText() const
{
    std::string out;
    // A failed parse has no nodes and gives an empty text.
    if (!m_nodes.empty()) AppendGrouped(static_cast<int32_t>(m_nodes.size() - 1), out);
    return out;
}

void equation_clss::AppendGrouped(int32_t index, std::string& out) const
{
    const Node& node = m_nodes[index];
    if (node.kind != quillon::EQU_NODE_OPERATOR) {
        // Names are copied as written, with their index in its original form, since index nodes
        // are not visited.
        out.append(node.textLen ? std::string_view(m_text).substr(node.textPos, node.textLen) : "0");
        return;
    }
    out.append("( ");
    AppendGrouped(node.left, out);
    out.append(" ").append(quillon::FindOperatorByCode(node.code)->symbol).append(" ");
    AppendGrouped(node.right, out);
    out.append(" )");
}

uint32_t EvaluateInt32(equation_clss* equation, bool isUnsigned, int32_t* out, const char** exceptionOut)
{
    // Stands when equation is null; out then receives 0.
    const char* failure = XCPT_EQU_NOT_FOUND;
    double value = 0;
    if (equation) {
        const EquationResult result = equation->Evaluate();
        failure = result.exception;
        value = result.value;
        // The range check runs only after a successful evaluation, so an evaluation failure keeps
        // its own name.
        if (!failure && !equation->CheckRange(&value, isUnsigned, 32)) failure = equation->GetExceptionName();
    }
    // An unsigned 4294967295 arrives in out as -1; the caller has to read it back as unsigned.
    if (out) *out = static_cast<int32_t>(quillon::IntegerPart32(value));
    if (exceptionOut) *exceptionOut = failure;
    // The same number as ST_VALUE_CLAMPED, also for a failed evaluation or a null equation;
    // exceptionOut tells the cases apart.
    return failure ? 0x80001u : 0u;
}
