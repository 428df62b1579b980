// The validation operations of a general parameter. Validation itself is
// not built yet: a parameter accepts what it is given and reads an edited
// text into its members; an error goes straight to the error list, without
// a retry and without automatic correction. The category classes add their
// rules on top of these.

#include "engine/EngineStrings.h"
#include "engine/EngineUi.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

namespace {

constexpr int kOutOfMemoryResult = 129;
constexpr uint32_t kOutOfMemoryText = 2658;  // "Internal error: Out of memory space."
constexpr int kSelectPageError = 2693;       // "Select the %s page to correct the error."

}  // namespace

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

const std::string& CNewGenParam::ErrorFormat(int errorId)
{
    return EngineString(static_cast<uint32_t>(errorId));
}

int CNewGenParam::AddError(int member, int errorId, const std::string& text, CAutoCorrectHint* hint)
{
    return 1 | engine->data.errorList.AddError(static_cast<uint32_t>(errorId), text, index, member,
                                               hint ? hint->packetFlag : 0);
}

int CNewGenParam::AddError(int member, int errorId, CAutoCorrectHint* hint)
{
    return AddError(member, errorId, ErrorFormat(errorId), hint);
}

int CNewGenParam::AddError(int member, const std::string& text, CAutoCorrectHint* hint)
{
    return AddError(member, 0, text, hint);
}

bool CNewGenParam::ClearMemberErrors(int member)
{
    if (!engine->data.errorList.RemoveParamPackets(member)) return false;
    if (IEngineDocument* document = GetDocument()) document->OnDcfStateChanged();
    return true;
}

bool CNewGenParam::CheckMember(int member, CAutoCorrectHint* hint)
{
    engine->currentParam = index;
    if (engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) return true;
    const int result = ValidMember(member, hint);
    if (result == kOutOfMemoryResult && !(engine->live && (flags & IS_INTERACTIVE))) {
        engine->data.errorList.ShowMessage(kOutOfMemoryText, MSG_IN_BOX);
        return false;
    }
    if (result & 1) {
        engine->data.errorList.ShowAllErrors();
        return false;
    }
    return true;
}

int CNewGenParam::AddPageError()
{
    return AddErrorFormat(PAGE_LINK_MEMBER, kSelectPageError, nullptr, GetPageCaption());
}
