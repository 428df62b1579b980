// The validation operations of a general parameter, before the rules and
// the error road exist: a parameter accepts what it is given, reads an
// edited text into its members, and reports no error and no correction.
// The category classes and the infofiles' valid equations add their checks
// on top of these.

#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

bool CNewGenParam::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint*)
{
    engine->currentParam = index;
    if (!noParse) ParseEditorText(text, nullptr);
    preferredMember = 0;
    return true;
}

int CNewGenParam::ValidMember(int, CAutoCorrectHint* hint)
{
    return hint ? hint->initialResult : 0;
}

int CNewGenParam::ValidAll(bool, CAutoCorrectHint* hint)
{
    int result = 0;
    for (const CMemberAlias& choice : choices) {
        if (choice.HasMember()) result |= ValidMember(choice.member, hint);
    }
    return result;
}

bool CNewGenParam::TryMemberValue(int member, uint32_t trial)
{
    gen_par_clss* cell = MemberCell(member);
    if (!cell) return false;
    const uint32_t kept = cell->value;
    const uint32_t optionWord = engine->data.optionWord;
    cell->Assign(trial);
    engine->data.optionWord &= ~DCF_OPT_AUTO_CORRECT;
    engine->data.errorList.enabled = false;
    AssignMember(Mbr::DAT_CHECK, 1);
    CAutoCorrectHint fresh;
    const bool ok = (ValidMember(member, &fresh) & 1) == 0;
    AssignMember(Mbr::DAT_CHECK, 0);
    cell->Assign(kept);
    engine->data.optionWord = optionWord;
    engine->data.errorList.enabled = true;
    return ok;
}

int CNewGenParam::AutoCorrect(int, int, CAutoCorrectHint*, CAutoCorrectRecord*)
{
    return 1;
}
