#include "engine/IdentifierResolver.h"

#include "engine/Equation.h"
#include "engine/EquationExceptions.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

#include <cstring>

using quillon::EquationNameRef;
using quillon::EquationOperand;

namespace {

// What an operand refers to (EquationOperand::source).
enum Source : uint32_t {
    SRC_MEMBER_VALUE,     // cell: member target
    SRC_MEMBER_INDEX,     // cell: member target's index
    SRC_PARAM_VALUE,      // cell: parameter target's VALUE
    SRC_PARAM_INDEX,      // cell: parameter target's INDEX
    SRC_ERROR_NUMBER,     // cell: the number target itself
    SRC_MEMBER_SETVALUE,  // call: member target := argument
    SRC_FCT_CALL,         // call: context member := argument, then member target's equation
    SRC_OPTION,           // call: board option target, read as what it is now
    SRC_PARAM_WORD,       // call: word context on parameter target
};

struct ParamWordName {
    const char* name;
    ParamWord word;
};
const ParamWordName kParamWords[] = {
    {"VALID", ParamWord::Valid},       {"UPDATE", ParamWord::Update},     {"ENABLE", ParamWord::Enable},
    {"FORCEOFF", ParamWord::ForceOff}, {"SETVALUE", ParamWord::SetValue}, {"ADDERROR", ParamWord::AddError},
    {"UNDO", ParamWord::Undo},         {"SELECTMEMBER", ParamWord::SelectMember},
};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

EquationOperand Cell(Source source, uint32_t target)
{
    return {quillon::EQU_NODE_CELL, source, target, 0};
}

EquationOperand Call(Source source, uint32_t target, uint32_t context = 0)
{
    return {quillon::EQU_NODE_CALL, source, target, context};
}

bool IsParamEquation(int kind)
{
    return kind >= EQK_ENABLE && kind <= EQK_AUTOCORRECT;
}

}  // namespace

EquationOperand CIdentifierResolver::Resolve(const EquationNameRef& reference)
{
    const char* name = reference.name.c_str();
    const int kind = m_engine.currentEquation.kind;
    int position = -1;
    if (gen_par_clss* member = m_engine.FindMember(name, &position)) {
        if (!StartsWith(reference.name, "FCT_")) return ResolveMember(position, reference);
        // A function is not written to DCFs.
        member->flags |= MEMBER_VOLATILE;
        EquationOperand call = Call(SRC_FCT_CALL, position, Mbr::DAT_INTERNAL_ARG);
        call.kind = quillon::EQU_NODE_CALL_CONTEXT;
        return call;
    }
    if (m_engine.FindBoardOption(name, &position)) return ResolveOption(position);
    if (m_engine.FindGenParam(name, &position)) return ResolveParamWord(position, reference.word);
    if (StartsWith(reference.name, "ERR_") && (kind == EQK_VALID || kind == EQK_AUTOCORRECT)) {
        const EquationOperand error = ResolveErrorName(reference.name);
        if (error.kind != quillon::EQU_NODE_NONE) return error;
    }
    if (StartsWith(reference.name, "ARG_"))
        return kind == EQK_DEFINE_VALUE ? ResolveMember(Mbr::DAT_INTERNAL_ARG, reference) : EquationOperand{};
    if (reference.hasWord) return {};
    if (IsParamEquation(kind) && OwnerParam()) return ResolveParamWord(m_engine.currentEquation.owner, reference.name);
    return {};
}

// NAME, NAME.VALUE, NAME.INDEX and NAME.SETVALUE of a member; an index given
// with a cell is ignored.
EquationOperand CIdentifierResolver::ResolveMember(int member, const EquationNameRef& reference) const
{
    if (!reference.hasWord || reference.word == "VALUE") return Cell(SRC_MEMBER_VALUE, member);
    if (reference.word == "INDEX") return Cell(SRC_MEMBER_INDEX, member);
    if (reference.word == "SETVALUE") return Call(SRC_MEMBER_SETVALUE, member);
    return {};
}

// A board option is read as what it is when the equation is evaluated, not
// when it was parsed: reading the option sections of another product may
// turn an equation option into a number or an array, and back. An equation
// option is known only once its equation is parsed.
EquationOperand CIdentifierResolver::ResolveOption(int option) const
{
    const brd_opt_clss& record = m_engine.boardOptions[option];
    if (record.IsEquationOption() && !record.equation) return {};
    return Call(SRC_OPTION, option);
}

// The option's equation, element argument of its array (0: the count), or its value.
double CIdentifierResolver::ReadOption(const brd_opt_clss& option, int32_t argument,
                                       quillon::EquationEvaluation& evaluation) const
{
    if (option.IsEquationOption())
        return option.equation ? evaluation.Evaluate(*option.equation) : evaluation.Fail(XCPT_EQU_NOT_FOUND);
    const brd_opt_array* array = option.array.get();
    if (!array) return option.value;
    if (argument < 0 || argument > brd_opt_array::MAX_VALUES) return evaluation.Fail(XCPT_INDEX_OUT_OF_BOUNDS);
    return argument == 0 ? array->count : array->values[argument - 1];
}

EquationOperand CIdentifierResolver::ResolveParamWord(int param, const std::string& word) const
{
    if (word.empty() || word == "VALUE") return Cell(SRC_PARAM_VALUE, param);
    if (word == "INDEX") return Cell(SRC_PARAM_INDEX, param);
    for (const ParamWordName& entry : kParamWords) {
        if (word == entry.name) return Call(SRC_PARAM_WORD, param, static_cast<uint32_t>(entry.word));
    }
    return {};
}

// ERR_ names of the owner parameter of a valid or autocorrect equation.
EquationOperand CIdentifierResolver::ResolveErrorName(const std::string& name) const
{
    const CNewGenParam* owner = OwnerParam();
    IGenParamCalls* calls = m_engine.paramCalls;
    uint32_t number = 0;
    if (!owner || !calls || !calls->FindErrorMessageByName(*owner, name, &number)) return {};
    return Cell(SRC_ERROR_NUMBER, number);
}

CNewGenParam* CIdentifierResolver::OwnerParam() const
{
    const int owner = m_engine.currentEquation.owner;
    return owner < 0 ? nullptr : Param(static_cast<uint32_t>(owner));
}

CNewGenParam* CIdentifierResolver::Param(uint32_t position) const
{
    return position < m_engine.params.size() ? m_engine.params[position].get() : nullptr;
}

uint32_t CIdentifierResolver::ReadCell(const EquationOperand& cell) const
{
    switch (cell.source) {
    case SRC_MEMBER_VALUE:
        return m_engine.data.members[cell.target].value;
    case SRC_MEMBER_INDEX:
        return static_cast<uint32_t>(m_engine.data.members[cell.target].index);
    case SRC_PARAM_VALUE:
    case SRC_PARAM_INDEX: {
        const CNewGenParam* param = Param(cell.target);
        if (!param) return 0;
        return cell.source == SRC_PARAM_VALUE ? param->value : static_cast<uint32_t>(param->index);
    }
    case SRC_ERROR_NUMBER:
        return cell.target;
    default:
        return 0;
    }
}

// Options are read through calls (ReadOption): no operand refers to an equation.
const equation_clss* CIdentifierResolver::ReferencedEquation(const EquationOperand&) const
{
    return nullptr;
}

double CIdentifierResolver::CallBuiltin(const EquationOperand& call, int32_t argument,
                                        quillon::EquationEvaluation& evaluation)
{
    auto& members = m_engine.data.members;
    switch (call.source) {
    case SRC_MEMBER_SETVALUE:
        members[call.target].Assign(static_cast<uint32_t>(argument));
        return 1;
    case SRC_FCT_CALL: {
        members[call.context].Assign(static_cast<uint32_t>(argument));
        const equation_clss* function = members[call.target].equation.get();
        return function ? evaluation.Evaluate(*function) : 0;
    }
    case SRC_OPTION:
        return ReadOption(m_engine.boardOptions[call.target], argument, evaluation);
    case SRC_PARAM_WORD:
        return CallParam(call, argument, evaluation);
    default:
        return evaluation.Fail(XCPT_INTERNAL_ERROR);
    }
}

double CIdentifierResolver::CallParam(const EquationOperand& call, int32_t argument,
                                      quillon::EquationEvaluation& evaluation)
{
    CNewGenParam* found = Param(call.target);
    if (!found) return evaluation.Fail(XCPT_INTERNAL_ERROR);
    CNewGenParam& param = *found;
    const ParamWord word = static_cast<ParamWord>(call.context);
    switch (word) {
    case ParamWord::Enable:
        param.enabled = argument != 0;
        return 1;
    case ParamWord::SetValue:
        param.value = static_cast<uint32_t>(argument);
        return 1;
    default:
        if (!m_engine.paramCalls) return evaluation.Fail(XCPT_INTERNAL_ERROR);
        return m_engine.paramCalls->CallParamWord(word, param, argument, evaluation);
    }
}

EquationRef ParseEngineEquation(CGenParamHandler& engine, const equation_text_clss& entry)
{
    engine.currentEquation = entry;
    quillon::EquationResolverScope scope(engine.Identifiers());
    // While another engine's resolver is installed, names would resolve
    // against the wrong arrays: nothing is parsed then.
    const char* failure = XCPT_INTERNAL_ERROR;
    std::string failingPart;
    if (quillon::InstalledEquationResolver() == &engine.Identifiers()) {
        auto equation = std::make_shared<equation_clss>(entry.text.c_str());
        if (equation->IsOk()) return equation;
        failure = equation->GetExceptionName();
        if (quillon::FailingSubEquationRecorded()) failingPart = quillon::FailingSubEquation();
    }
    engine.loadFailed = true;
    engine.loadMessage = quillon::Format(EngineString(2007), entry.line, failure, entry.text, failingPart);
    return nullptr;
}
