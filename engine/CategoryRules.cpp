/*
 * Gives category rules bounded access to option lists and parameters, and turns computed doubles
 * into 32-bit member values. Lookups by parameter index go through RuleParam, so a missing
 * parameter counts as no choices set and a passed check. No state is kept here; changes land on
 * the engine or the parameter.
 */
#include "engine/CategoryRules.h"

#include "engine/AutoCorrectHint.h"
#include "engine/BoardOption.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

bool OptionAllows(CGenParamHandler& engine, int option, uint32_t value)
{
    const uint32_t count = engine.BoardOptionElement(option, 0);
    // Element 0 holds the count, so the values start at 1.
    if (count == 0) return engine.BoardOptionValue(option) == value;
    for (uint32_t element = 1; element <= count; ++element) {
        if (engine.BoardOptionElement(option, static_cast<int>(element)) == value) return true;
    }
    return false;
}

uint32_t OptionElementAt(const CGenParamHandler& engine, int option, uint32_t position)
{
    // Position 0 would return the count as if it were a value.
    if (position == 0 || position > brd_opt_array::MAX_VALUES) return 0;
    return engine.BoardOptionElement(option, static_cast<int>(position));
}

CNewGenParam* RuleParam(const CGenParamHandler& engine, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= engine.params.size()) return nullptr;
    return engine.params[index].get();
}

uint32_t ChoiceCount(const CGenParamHandler& engine, int index)
{
    const CNewGenParam* param = RuleParam(engine, index);
    return param ? param->SumChoiceMembers(true) : 0;
}

bool MemberPasses(const CGenParamHandler& engine, int index, int member, CAutoCorrectHint* hint)
{
    CNewGenParam* param = RuleParam(engine, index);
    // Bit 0 of the result marks an error; other bits still pass.
    return !param || (param->ValidMember(member, hint) & 1) == 0;
}

int AddPageLinkError(CNewGenParam& param, uint32_t captionId, CAutoCorrectHint* hint)
{
    param.pageLinkFlag = true;
    return param.AddErrorFormat(PAGE_LINK_MEMBER, static_cast<int>(ERR_ID_SELECT_PAGE), hint, EngineString(captionId));
}

void SetCurrentParam(CGenParamHandler& engine, int index)
{
    engine.currentParam = index;
    engine.data.errorList.lastParamCode = index;
}

uint32_t TruncatedCell(double value)
{
    // Written negated so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0)) return 0;
    // Converting a double beyond the 32-bit range is undefined, so it is capped first.
    if (value >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

uint32_t RoundedCell(double value)
{
    // 2.5 becomes 3.0 and gives 3; 2.4 becomes 2.9 and gives 2.
    return TruncatedCell(value + 0.5);
}
