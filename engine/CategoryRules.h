#pragma once
// What the rules of the camera, video signal, analog level and video
// timing categories share: how they read option lists and other
// parameters, the errors of their page links, and member values computed
// in double precision.

#include <cstdint>

class CAutoCorrectHint;
class CGenParamHandler;
class CNewGenParam;

// Whether value is one the option names: one of its values when it has a
// non-empty array, else its value.
bool OptionAllows(CGenParamHandler& engine, int option, uint32_t value);
// The element of an array option that a parameter's VALUE picks (1 ..
// count); a VALUE of 0 or past the count reads 0, never past the end.
uint32_t OptionElementAt(const CGenParamHandler& engine, int option, uint32_t position);

// The built-in parameter index; null while the engine has none there.
CNewGenParam* RuleParam(const CGenParamHandler& engine, int index);
// How many of the parameter's choice members are set (0 without it).
uint32_t ChoiceCount(const CGenParamHandler& engine, int index);
// ValidMember of member on parameter index, reported into hint: true when
// no error was found (or the parameter is missing).
bool MemberPasses(const CGenParamHandler& engine, int index, int member, CAutoCorrectHint* hint);

// An error of another page that the parameter's page links lead to: error
// 2693 naming the page of captionId on the page-link member, and the
// page-link flag set. Returns the error result.
int AddPageLinkError(CNewGenParam& param, uint32_t captionId, CAutoCorrectHint* hint);
// The parameter the error list reports on while a rule runs.
void SetCurrentParam(CGenParamHandler& engine, int index);

// A computed value for a 32-bit member: truncated toward zero (Truncated)
// or rounded half up (Rounded); 0 below 0 and for no number, the largest
// member value above it.
uint32_t TruncatedCell(double value);
uint32_t RoundedCell(double value);
