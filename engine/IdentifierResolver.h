#pragma once
// The identifier resolver of an engine: what the names in its infofile
// equations stand for, and the evaluation host that reads and calls them.
//
// Names are resolved once, while an equation is parsed, into references by
// position (a member, a board option, a parameter); evaluation reads them
// through the engine's arrays, whose elements never move or go away while the
// engine lives. The context of a parse is the engine's current equation: its
// kind and, for parameter equations, the owner parameter.

#include "engine/EquationHost.h"
#include "engine/EquationRef.h"

#include <cstdint>
#include <string>

class CGenParamHandler;
class CNewGenParam;
class equation_text_clss;

// The words that act on a general parameter.
enum class ParamWord : uint32_t { Valid, Update, Enable, ForceOff, SetValue, AddError, Undo, SelectMember };

// The operations of the general parameters that equation words reach: the
// validation and choice words (VALID, UPDATE, FORCEOFF, ADDERROR, UNDO,
// SELECTMEMBER) and the lookup of a parameter's error message by its ERR_
// name. The parameters' code implements it and installs it with
// CIdentifierResolver::SetParamWordCalls; until then those words fail when
// evaluated (XCPT_INTERNAL_ERROR) and ERR_ names are not found.
class IParamWordCalls {
public:
    virtual double CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                                 quillon::EquationEvaluation& evaluation) = 0;
    // The number of param's error message called name; false when it has none.
    virtual bool FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number) = 0;

protected:
    ~IParamWordCalls() = default;
};

class CIdentifierResolver : public quillon::IEquationResolver, public quillon::IEquationHost {
public:
    explicit CIdentifierResolver(CGenParamHandler& engine) : m_engine(engine) {}

    void SetParamWordCalls(IParamWordCalls* calls) { m_paramWords = calls; }

    quillon::EquationOperand Resolve(const quillon::EquationNameRef& reference) override;
    quillon::IEquationHost& Host() override { return *this; }

    uint32_t ReadCell(const quillon::EquationOperand& cell) const override;
    const equation_clss* ReferencedEquation(const quillon::EquationOperand& reference) const override;
    double CallBuiltin(const quillon::EquationOperand& call, int32_t argument,
                       quillon::EquationEvaluation& evaluation) override;

private:
    quillon::EquationOperand ResolveMember(int member, const quillon::EquationNameRef& reference) const;
    quillon::EquationOperand ResolveOption(int option) const;
    quillon::EquationOperand ResolveParamWord(int param, const std::string& word) const;
    quillon::EquationOperand ResolveErrorName(const std::string& name) const;
    CNewGenParam* OwnerParam() const;
    CNewGenParam* Param(uint32_t position) const;
    double CallParam(const quillon::EquationOperand& call, int32_t argument, quillon::EquationEvaluation& evaluation);

    CGenParamHandler& m_engine;
    IParamWordCalls* m_paramWords = nullptr;
};

// Parses one queued equation text against engine: the entry becomes the
// engine's current equation and the engine's resolver is installed for the
// parse. On success the equation is returned. On failure the engine's
// load-failed flag is set, its load message says which line, exception, text
// and sub-expression failed (string 2007), and null is returned.
EquationRef ParseEngineEquation(CGenParamHandler& engine, const equation_text_clss& entry);
