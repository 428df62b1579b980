#pragma once
// The identifier resolver of an engine: what the names in its infofile
// equations stand for, and the evaluation host that reads and calls them.
//
// Names are resolved once, while an equation is parsed, into references by
// position (a member, a board option, a parameter); evaluation reads them
// through the engine's arrays, whose elements never move or go away while the
// engine lives. The context of a parse is the engine's current equation: its
// kind and, for parameter equations, the owner parameter. The words that act
// on parameters go through the engine's paramCalls (GenParamCalls.h).

#include "engine/EquationHost.h"
#include "engine/EquationRef.h"
#include "engine/GenParamCalls.h"

#include <cstdint>
#include <string>

class CGenParamHandler;
class brd_opt_clss;
class equation_text_clss;

class CIdentifierResolver : public quillon::IEquationResolver, public quillon::IEquationHost {
public:
    explicit CIdentifierResolver(CGenParamHandler& engine) : m_engine(engine) {}

    quillon::EquationOperand Resolve(const quillon::EquationNameRef& reference) override;
    quillon::IEquationHost& Host() override { return *this; }

    uint32_t ReadCell(const quillon::EquationOperand& cell) const override;
    const equation_clss* ReferencedEquation(const quillon::EquationOperand& reference) const override;
    double CallBuiltin(const quillon::EquationOperand& call, int32_t argument,
                       quillon::EquationEvaluation& evaluation) override;

private:
    quillon::EquationOperand ResolveMember(int member, const quillon::EquationNameRef& reference) const;
    quillon::EquationOperand ResolveOption(int option) const;
    double ReadOption(const brd_opt_clss& option, int32_t argument, quillon::EquationEvaluation& evaluation) const;
    quillon::EquationOperand ResolveParamWord(int param, const std::string& word) const;
    quillon::EquationOperand ResolveErrorName(const std::string& name) const;
    CNewGenParam* OwnerParam() const;
    CNewGenParam* Param(uint32_t position) const;
    double CallParam(const quillon::EquationOperand& call, int32_t argument, quillon::EquationEvaluation& evaluation);

    CGenParamHandler& m_engine;
};

// Parses one queued equation text against engine: the entry becomes the
// engine's current equation and the engine's resolver is installed for the
// parse. On success the equation is returned. On failure the engine's
// load-failed flag is set, its load message says which line, exception, text
// and sub-expression failed (string 2007), and null is returned.
EquationRef ParseEngineEquation(CGenParamHandler& engine, const equation_text_clss& entry);
