#pragma once
// What the equation words and the error list ask of the general parameters.
//
// Every engine answers them with its own parameters (CGenParamWords) unless
// its paramCalls is replaced. With none, the words that need it fail cleanly
// when they are evaluated (XCPT_INTERNAL_ERROR), ERR_ names are not found,
// the error list rechecks no packet and finds no page.

#include "engine/Equation.h"

#include <cstdint>
#include <string>

class CAutoCorrectHint;
class CNewGenParam;

// The words of an equation that act on a general parameter.
enum class ParamWord : uint32_t { Valid, Update, Enable, ForceOff, SetValue, AddError, Undo, SelectMember };

class IGenParamCalls {
public:
    // VALID, UPDATE, FORCEOFF, ADDERROR, UNDO and SELECTMEMBER with their
    // argument (ENABLE and SETVALUE only write the parameter's fields and
    // never come here). The result is the word's value in the equation.
    virtual double CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                                 quillon::EquationEvaluation& evaluation) = 0;
    // The number of param's error message called name; false when it has none.
    virtual bool FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number) = 0;
    // Validates one member of param; bit 0 of the result means it failed.
    virtual uint32_t ValidMember(CNewGenParam& param, int member, CAutoCorrectHint* hint) = 0;
    // Clears param's page-link flag.
    virtual void ClearPageLinkFlag(CNewGenParam& param) = 0;
    // The dialog id of param's page (0 when it has none) and its caption.
    virtual int GetPage(CNewGenParam& param, std::string* caption) = 0;

protected:
    ~IGenParamCalls() = default;
};
