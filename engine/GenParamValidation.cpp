// Validation and automatic correction of the general parameters.
//
// A check adds its errors through AddError, which first re-checks the
// member after an Update (when the hint asks for it), then, when the DCF
// option word allows automatic correction, hands the error to AutoCorrect
// with a record of what the correction changes, and only when that fails
// adds the error to the error list. Corrections may nest (a correction
// changes another parameter whose check fails in turn) up to ten deep; when
// a nested one fails, every record of the same correction is undone.

#include "engine/AutoCorrectRecord.h"
#include "engine/BoardOption.h"
#include "engine/EngineStrings.h"
#include "engine/EngineUi.h"
#include "engine/Equation.h"
#include "engine/EquationOperators.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

namespace {

constexpr int kOutOfMemoryResult = 129;
constexpr uint32_t kOutOfMemoryText = 2658;      // "Internal error: Out of memory space."
constexpr uint32_t kCorrectionFailedText = 2002;  // "Auto correction failed ..."
constexpr uint32_t kCorrectionAppliedText = 2253; // "Auto correction applied... check report for details..."
constexpr uint32_t kLineAndStatusText = 2643;     // "(line= %d, status = %d)\n"
constexpr uint32_t kTooManyErrorsText = 2656;
constexpr uint32_t kConvertedText = 2004;         // "This DCF was created using a previous version ..."
constexpr int kMaxCorrectionDepth = 10;
constexpr size_t kMaxPacketsOfValidateAll = 7;

// Errors of the built-in member rules.
constexpr int kErrMatchHw = 3000;
constexpr int kErrAltGrab = 3022;
constexpr int kErrHighSpeed = 3023;
constexpr int kErrFromVcr = 3024;

using HintScope = CTokenScope<CAutoCorrectHint>;
using RecordScope = CTokenScope<CAutoCorrectRecord>;

bool IsPageMessage(int errorId)
{
    return errorId == static_cast<int>(ERR_ID_OTHER_PAGE) || errorId == static_cast<int>(ERR_ID_SELECT_PAGE);
}

// The integer value of an equation; a failed evaluation gives nothing (the
// result stays as it was).
bool EvaluateResult(const EquationRef& equation, int* result)
{
    const quillon::EquationResult evaluated = equation->Evaluate();
    if (!evaluated.Ok()) return false;
    *result = static_cast<int>(quillon::IntegerPart32(evaluated.value));
    return true;
}

// DAT_ERROR holds the result so far for a valid equation, unmarked.
void SetErrorSoFar(gen_par_clss& error, int result)
{
    error.value = static_cast<uint32_t>(result);
    error.flags &= ~MEMBER_SET;
}

// For the time of a scope a member holds a value (marked set), then what it held before.
class CMemberScope {
public:
    CMemberScope(gen_par_clss& member, uint32_t value) : m_member(member), m_previous(member.value)
    {
        member.Assign(value);
    }
    ~CMemberScope() { m_member.Assign(m_previous); }
    CMemberScope(const CMemberScope&) = delete;
    CMemberScope& operator=(const CMemberScope&) = delete;

private:
    gen_par_clss& m_member;
    uint32_t m_previous;
};

bool EvaluatesToOne(const EquationRef& equation)
{
    if (!equation) return false;
    const quillon::EquationResult evaluated = equation->Evaluate();
    return evaluated.Ok() && evaluated.value == 1;
}

}  // namespace

// ---------------------------------------------------------------- the context held by members

CAutoCorrectHint* CGenParamHandler::CurrentHint() const
{
    return validationTokens.hints.Find(data.members[Mbr::DAT_INTERNAL_HINT].value);
}

CAutoCorrectRecord* CGenParamHandler::CurrentRecord() const
{
    return validationTokens.records.Find(data.members[Mbr::DAT_INTERNAL_UNDO].value);
}

// ---------------------------------------------------------------- checks

int CNewGenParam::ValidMember(int member, CAutoCorrectHint* hint)
{
    int result = hint ? hint->initialResult : 0;
    auto& members = engine->data.members;
    HintScope hintScope(engine->validationTokens.hints, members[Mbr::DAT_INTERNAL_HINT], hint);
    switch (member) {
    case Mbr::GEN_MATCH_HW:
        if (MemberValue(member) >= 2) result |= AddError(member, kErrMatchHw, hint);
        return result;
    case Mbr::VDC_ALT_GRAB:
        if (MemberValue(member) > 1) result |= AddError(member, kErrAltGrab, hint);
        if (engine->BoardOptionValue(Bopt::HIGH_SPEED_GRAB) == 0 && MemberValue(member) != 0)
            result |= AddError(member, kErrHighSpeed, hint);
        return result;
    case Mbr::VDC_FROM_VCR:
        if (MemberValue(member) >= 2) result |= AddError(member, kErrFromVcr, hint);
        return result;
    case PAGE_LINK_MEMBER:
        if (EvaluatesToOne(pagelinks[0]) || EvaluatesToOne(pagelinks[1])) {
            pageLinkFlag = true;
            return 1;
        }
        return result;
    default:
        break;
    }
    if (!valid[0] && !valid[1]) return result;
    gen_par_clss& error = members[Mbr::DAT_ERROR];
    SetErrorSoFar(error, result);
    // An inner check (a VALID word) leaves the member of this one for the
    // ADDERROR words that follow it.
    CMemberScope current(members[Mbr::DAT_INTERNAL_CURRENT], static_cast<uint32_t>(member));
    engine->ComputeDefineValues();
    if (valid[0]) EvaluateResult(valid[0], &result);
    if (valid[1]) {
        SetErrorSoFar(error, result);
        EvaluateResult(valid[1], &result);
    }
    return result;
}

int CNewGenParam::ValidAll(bool pageMessages, CAutoCorrectHint* hint)
{
    int result = 0;
    for (const CMemberAlias& choice : choices) {
        if (choice.HasMember()) result |= ValidMember(choice.member, hint);
    }
    if ((result & 1) == 0) {
        ValidMember(PAGE_LINK_MEMBER, hint);
        return result;
    }
    if (pageMessages) AddPageMessage(hint);
    return result;
}

// Tells the error list where the error just found is to be corrected: on
// this parameter's page when its packet is this parameter's, else on
// another page.
void CNewGenParam::AddPageMessage(CAutoCorrectHint* hint)
{
    const CErrorPacketList& list = engine->data.errorList;
    const int current = list.GetCurrent();
    if (current < 0) return;
    const CErrorPacket& packet = list.Packets()[static_cast<size_t>(current)];
    if (packet.parameter == index) {
        AddErrorFormat(packet.member, static_cast<int>(ERR_ID_SELECT_PAGE), hint, GetPageCaption());
    } else if (packet.state == DCF_STATE_ERRORS) {
        AddError(packet.member, static_cast<int>(ERR_ID_OTHER_PAGE), hint);
    }
}

bool CNewGenParam::ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint)
{
    MarkCurrentParam();
    if (noParse) return CheckEdit(nullptr, hint);
    CMemberAlias parsed;
    if (!ParseEditorText(text, &parsed)) {
        preferredMember = 0;
        return true;
    }
    return CheckEdit(&parsed, hint);
}

void CNewGenParam::MarkCurrentParam()
{
    engine->currentParam = index;
    engine->data.errorList.lastParamCode = index;
}

bool CNewGenParam::CheckEdit(const CMemberAlias* parsed, CAutoCorrectHint* hint)
{
    const bool checks = (engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) == 0;
    int result = 0;
    if (parsed) {
        if (Kind() == GenParamKind::None) {
            ShowKindlessEdit();
            return false;
        }
        if (checks) result |= ValidEditedMembers(*parsed, hint);
    }
    if (checks) result |= ValidMember(PAGE_LINK_MEMBER, hint);
    if (result == kOutOfMemoryResult) {
        engine->data.errorList.ShowMessage(kOutOfMemoryText, MSG_IN_BOX);
        return false;
    }
    if ((result & 1) && !pageLinkFlag) return false;
    preferredMember = 0;
    return true;
}

// The members an edit can have changed: every choice member of a
// one-value parameter, the one member of a multi-value parameter, the
// member of the choice a number was read into.
int CNewGenParam::ValidEditedMembers(const CMemberAlias& parsed, CAutoCorrectHint* hint)
{
    switch (Kind()) {
    case GenParamKind::OneValue: {
        int result = 0;
        for (const CMemberAlias& choice : choices) {
            if (choice.HasMember()) result |= ValidMember(choice.member, hint);
        }
        return result;
    }
    case GenParamKind::MultiValue:
        return choices.empty() ? 0 : ValidMember(choices.front().member, hint);
    case GenParamKind::Number:
        return parsed.HasMember() ? ValidMember(parsed.member, hint) : 0;
    case GenParamKind::None:
        break;
    }
    return 0;
}

// An edit of a parameter of no kind cannot be validated here: its category
// class should have taken it.
void CNewGenParam::ShowKindlessEdit()
{
    CErrorPacketList& list = engine->data.errorList;
    list.fileName = "genparms";
    list.text = "CNewGenParam::ValidEditor(CString&)";
    list.line = 0;
    list.ShowText(quillon::Format(EngineString(kLineAndStatusText), list.line, list.loadStatus),
                  MSG_IN_BOX | MSG_FORCE);
}

bool CNewGenParam::CheckMember(int member, CAutoCorrectHint* hint)
{
    engine->currentParam = index;
    engine->data.errorList.lastParamCode = index;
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

// Nothing is shown, nothing is corrected, and what the trial changed of the
// member, the option word, the error list and DAT_CHECK is put back as it
// was, also when trials nest.
bool CNewGenParam::TryMemberValue(int member, uint32_t trial)
{
    gen_par_clss* cell = MemberCell(member);
    if (!cell) return false;
    gen_par_clss& check = engine->data.members[Mbr::DAT_CHECK];
    CErrorPacketList& list = engine->data.errorList;
    const uint32_t kept = cell->value;
    const uint32_t optionWord = engine->data.optionWord;
    const uint32_t checking = check.value;
    const bool listEnabled = list.enabled;
    cell->Assign(trial);
    engine->data.optionWord &= ~DCF_OPT_AUTO_CORRECT;
    list.enabled = false;
    check.Assign(1);
    CAutoCorrectHint fresh;
    const bool ok = (ValidMember(member, &fresh) & 1) == 0;
    check.Assign(checking);
    cell->Assign(kept);
    engine->data.optionWord = optionWord;
    list.enabled = listEnabled;
    return ok;
}

// ---------------------------------------------------------------- corrections

int CNewGenParam::AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record)
{
    auto& members = engine->data.members;
    RecordScope recordScope(engine->validationTokens.records, members[Mbr::DAT_INTERNAL_UNDO], record);
    HintScope hintScope(engine->validationTokens.hints, members[Mbr::DAT_INTERNAL_HINT], hint);
    members[Mbr::DAT_ERROR].Assign(static_cast<uint32_t>(errorId));
    int applied = 1;
    if (autocorrect[0]) EvaluateResult(autocorrect[0], &applied);
    if (autocorrect[1] && !(autocorrect[0] && applied == 0)) EvaluateResult(autocorrect[1], &applied);
    if (!hint) return 1;
    // The same error twice in a row: the correction did not help.
    if (errorId == hint->lastErrorId) return 1;
    hint->lastErrorId = errorId;
    return ValidMember(member, hint);
}

int CNewGenParam::FinishRules(int member, int result, CAutoCorrectHint* hint)
{
    if (!hint) return result;
    // Restored afterwards: the next check of the same validation starts
    // from its own result, not from this one's errors.
    const int initial = hint->initialResult;
    hint->initialResult = result;
    const int finished = CNewGenParam::ValidMember(member, hint);
    hint->initialResult = initial;
    return finished;
}

uint32_t CNewGenParam::RuleOption(int option) const
{
    if (option < 0 || static_cast<size_t>(option) >= engine->boardOptions.size()) return 0;
    const uint32_t value = engine->BoardOptionValue(option);
    const brd_opt_array* array = engine->boardOptions[option].array.get();
    if (value != 1 || !array || array->count != 2) return value;
    return array->values[MemberValue(Mbr::VDC_DIG) == 1 ? 1 : 0];
}

bool CNewGenParam::RulePasses(int param, int member, CAutoCorrectHint* hint, int* result)
{
    if (param < 0 || static_cast<size_t>(param) >= engine->params.size() || !engine->params[param]) return true;
    const int checked = engine->params[param]->ValidMember(member, hint);
    *result |= checked;
    return (checked & 1) == 0;
}

const std::string& CNewGenParam::ErrorFormat(int errorId)
{
    return EngineString(static_cast<uint32_t>(errorId));
}

// The re-check of a validation that retries: the member may be right once
// the parameter followed its members.
bool CNewGenParam::PassesAfterUpdate(int member, CAutoCorrectHint* hint)
{
    if (!hint || !hint->retry || member == PAGE_LINK_MEMBER) return false;
    if (engine->data.members[Mbr::DAT_CHECK].value != 0) return false;
    Update(0, false);
    return TryMemberValue(member, MemberValue(member));
}

// Runs the correction of one error; -1 when none may run (no hint, the hint
// or the option word forbid it), else its result (0 corrected).
int CNewGenParam::TryAutoCorrect(int member, int errorId, const std::string& text, CAutoCorrectHint* hint)
{
    if (!hint || hint->noCorrection || !(engine->data.optionWord & DCF_OPT_AUTO_CORRECT)) return -1;
    if (engine->correctionDepth == kMaxCorrectionDepth) {
        engine->nestedCorrectionFailure = true;
        return 1;
    }
    if (engine->correctionDepth == 0) engine->nestedCorrectionFailure = false;
    const int depth = ++engine->correctionDepth;
    CAutoCorrectRecord record(text);
    const int result = AutoCorrect(member, errorId, hint, &record);
    // A nested correction that failed fails the whole correction: its own
    // record is undone with the others, never reported.
    if (depth > 1 && (result & 1)) engine->nestedCorrectionFailure = true;
    record.Conclude(*engine, engine->nestedCorrectionFailure);
    CErrorPacketList& list = engine->data.errorList;
    if (depth == 1 && (result & 1)) {
        list.ShowMessage(kCorrectionFailedText, 0);
    } else if (depth == 1) {
        list.ShowMessage(kCorrectionAppliedText, MSG_YELLOW);
        hint->correctionApplied = 1;
    }
    --engine->correctionDepth;
    return result;
}

int CNewGenParam::AddError(int member, int errorId, const std::string& text, CAutoCorrectHint* hint)
{
    CErrorPacketList& list = engine->data.errorList;
    const int packetFlag = hint ? hint->packetFlag : 0;
    // Where an error is to be corrected is no error of its own: it marks
    // the packet just added, and neither retries nor corrects.
    if (IsPageMessage(errorId)) return 1 | list.AddError(static_cast<uint32_t>(errorId), text, index, member, packetFlag);
    if (PassesAfterUpdate(member, hint)) return 0;
    const int depthBefore = engine->correctionDepth;
    const int corrected = TryAutoCorrect(member, errorId, text, hint);
    // A nested correction reports to the one around it; only the outermost
    // failure is listed.
    if (corrected >= 0 && ((corrected & 1) == 0 || depthBefore != 0)) return corrected;
    const int result = corrected < 0 ? 0 : corrected;
    return result | list.AddError(static_cast<uint32_t>(errorId), text, index, member, packetFlag);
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
    // A trial (TryMemberValue) leaves the list as it found it.
    CErrorPacketList& list = engine->data.errorList;
    if (!list.enabled || !list.RemoveParamPackets(member)) return false;
    if (IEngineDocument* document = GetDocument()) document->OnDcfStateChanged();
    return true;
}

int CNewGenParam::AddPageError()
{
    return AddErrorFormat(PAGE_LINK_MEMBER, static_cast<int>(ERR_ID_SELECT_PAGE), nullptr, GetPageCaption());
}

// ---------------------------------------------------------------- the whole DCF

int CGenParamHandler::ValidateAll(bool pageMessages)
{
    const uint32_t optionWord = data.optionWord;
    if (revisionDiffers) data.optionWord |= DCF_OPT_AUTO_CORRECT;
    CErrorPacketList& list = data.errorList;
    int results = 0;
    bool corrected = false;
    for (const std::unique_ptr<CNewGenParam>& param : params) {
        if (!param) continue;
        CAutoCorrectHint hint;
        hint.retry = 1;
        list.lastParamCode = param->index;
        results |= param->ValidAll(pageMessages, &hint);
        if (hint.correctionApplied == 1) corrected = true;
        if (list.Packets().size() > kMaxPacketsOfValidateAll || results == kOutOfMemoryResult) break;
    }
    const size_t count = list.Packets().size();
    if (count > kMaxPacketsOfValidateAll) list.ShowMessage(kTooManyErrorsText, MSG_IN_BOX);
    if (results == kOutOfMemoryResult) {
        list.ShowMessage(kOutOfMemoryText, MSG_IN_BOX);
    } else if (count > 0) {
        list.ShowAllErrors();
    }
    if (corrected && revisionDiffers) list.ShowMessage(kConvertedText, MSG_IN_BOX);
    revisionDiffers = false;
    data.optionWord = optionWord;
    return static_cast<int>(count);
}
