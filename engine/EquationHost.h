#pragma once
// The two sides an equation meets outside itself.
//
// While an equation is parsed, every name in it goes to the installed
// resolver, which answers with an operand: a node kind and references the
// evaluation host understands (a table and positions in it). Later, any time,
// the equation is evaluated against that host, which reads the cells and makes
// the calls. Nothing is allocated on the way: operands are plain numbers.

#include <cstdint>
#include <string>

class equation_clss;

namespace quillon {

class EquationEvaluation;

// Node kinds of an equation.
enum EquationNodeKind : uint8_t {
    EQU_NODE_NONE = 0,
    EQU_NODE_CONSTANT = 1,
    EQU_NODE_CELL = 2,        // a 32-bit cell, read exactly
    EQU_NODE_OPERATOR = 3,
    EQU_NODE_EQUATION = 4,    // another equation, evaluated in place
    EQU_NODE_CALL = 5,        // a built-in called with the index as argument
    EQU_NODE_CALL_CONTEXT = 6 // the same, with a context of two references
};

// What a name stands for. `source` says which table or built-in, `target` the
// position in it and `context` a second position for kind 6; their meaning is
// the host's. Kind 0 means the name is unknown.
struct EquationOperand {
    uint8_t kind = EQU_NODE_NONE;
    uint32_t source = 0;
    uint32_t target = 0;
    uint32_t context = 0;
};

// A name as the parser hands it over: NAME, NAME.WORD, NAME[index] or
// NAME.WORD[index]. The index itself has been parsed already.
struct EquationNameRef {
    std::string name;
    std::string word;
    bool hasWord = false;
    bool hasIndex = false;
};

class IEquationHost {
public:
    virtual uint32_t ReadCell(const EquationOperand& cell) const = 0;
    // The equation a kind-4 operand refers to now; null evaluates to 0.
    virtual const equation_clss* ReferencedEquation(const EquationOperand& reference) const = 0;
    // A kind-5 or kind-6 call; a failure goes through evaluation.Fail.
    virtual double CallBuiltin(const EquationOperand& call, int32_t argument,
                               EquationEvaluation& evaluation) = 0;

protected:
    ~IEquationHost() = default;
};

class IEquationResolver {
public:
    virtual EquationOperand Resolve(const EquationNameRef& reference) = 0;
    // The host that evaluates what this resolver resolved.
    virtual IEquationHost& Host() = 0;

protected:
    ~IEquationResolver() = default;
};

// The resolver used by equations parsed on this thread. Installing does
// nothing while another resolver is installed (the result says whether it was
// installed); uninstalling always clears it.
bool InstallEquationResolver(IEquationResolver* resolver);
void UninstallEquationResolver();
IEquationResolver* InstalledEquationResolver();

// Installs a resolver for a scope and removes it at the end when this scope
// installed it.
class EquationResolverScope {
public:
    explicit EquationResolverScope(IEquationResolver& resolver)
        : m_installed(InstallEquationResolver(&resolver)) {}
    ~EquationResolverScope() { if (m_installed) UninstallEquationResolver(); }
    EquationResolverScope(const EquationResolverScope&) = delete;
    EquationResolverScope& operator=(const EquationResolverScope&) = delete;
    bool Installed() const { return m_installed; }

private:
    bool m_installed;
};

}  // namespace quillon
