/*
 * Runs one parameter: its choices, the engine members they set, and the value and text shown for
 * it. The members, cells in the engine's array reached by index, and the parameter's value are two
 * forms of one state, which SyncWithMembers copies either way by rules that depend on the kind.
 * Choices must be added first; a selection or an edited text then writes members, and Update reads
 * them back into value and text, runs the enable equations, and writes the value out again or
 * clears the members. Board options and the marks on a choice decide whether it is offered.
 */
#include "engine/NewGenParam.h"

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/EngineUi.h"
#include "engine/Equation.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

#include <climits>
#include <cstring>

namespace {

constexpr uint32_t kInvalidValueText = 2657;   // "Internal error: Invalid parameter value."
constexpr uint32_t kBadNumericalText = 2659;   // "Internal error: Bad numerical value for parameter."

bool IsEmpty(const char* text) { return !text || !*text; }

// Whether the number at the start of text has a minus sign.
bool IsNegative(const std::string& text)
{
    // White space is skipped first, so "  -5" counts as negative; an empty or blank text does not.
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    return first != std::string::npos && text[first] == '-';
}

std::string ChoiceString(uint32_t reference) { return GetChoiceReferenceText(reference, nullptr); }

}  // namespace

// Both names come from the built-in tables at this position. Unlike the named constructors, this
// one does not add DYNAMIC.
CNewGenParam::CNewGenParam(CGenParamHandler* owner, int position)
    : engine(owner), identifier(BuiltinParamIdentifier(position)), displayName(BuiltinParamDisplayName(position)),
      index(position)
{
}

CNewGenParam::CNewGenParam(CGenParamHandler* owner, int position, const char* name, uint32_t flagWord)
    : CNewGenParam(owner, position, name, "", flagWord)
{
}

// Null names become empty strings, because a std::string must not be built from null. DYNAMIC is
// added whatever the flag word holds.
CNewGenParam::CNewGenParam(CGenParamHandler* owner, int position, const char* name, const char* shownName,
                           uint32_t flagWord)
    : engine(owner), identifier(name ? name : ""), displayName(shownName ? shownName : ""), index(position),
      flags(flagWord | DYNAMIC)
{
}

CNewGenParam::~CNewGenParam() = default;

// The order of the tests ranks the flags: with both NUM_PAR and ONE_VAL_PAR set, the parameter is
// a Number.
GenParamKind CNewGenParam::Kind() const
{
    if (flags & NUM_PAR) return GenParamKind::Number;
    if (flags & MULT_VAL_PAR) return GenParamKind::MultiValue;
    if (flags & ONE_VAL_PAR) return GenParamKind::OneValue;
    return GenParamKind::None;
}

// ---------------------------------------------------------------- members

gen_par_clss* CNewGenParam::MemberCell(int member) const
{
    // A choice without a member carries -1. That and any index past the array give null, which
    // MemberValue reads as 0 and AssignMember ignores.
    auto& members = engine->data.members;
    if (member < 0 || static_cast<size_t>(member) >= members.size()) return nullptr;
    return &members[member];
}

gen_par_clss* CNewGenParam::ChoiceMember(const CMemberAlias& choice) const
{
    return MemberCell(choice.member);
}

uint32_t CNewGenParam::MemberValue(int member) const
{
    const gen_par_clss* cell = MemberCell(member);
    return cell ? cell->value : 0;
}

void CNewGenParam::AssignMember(int member, uint32_t newValue)
{
    gen_par_clss* cell = MemberCell(member);
    if (cell) cell->Assign(newValue);
}

// Without all, only dynamic members are zeroed. Assign also raises MEMBER_SET, so a cleared member
// counts as set with value 0.
void CNewGenParam::ClearMembers(bool all)
{
    for (const CMemberAlias& choice : choices) {
        gen_par_clss* cell = ChoiceMember(choice);
        if (cell && (all || cell->IsDynamic())) cell->Assign(0);
    }
}

// Direction 1 reads the members into value, 0 writes value into the members, and any other number
// does nothing.
void CNewGenParam::SyncWithMembers(int direction)
{
    const GenParamKind kind = Kind();
    if (direction == 1) {
        value = 0;
        for (size_t position = 0; position < choices.size(); ++position) {
            const CMemberAlias& choice = choices[position];
            if (kind == GenParamKind::Number) {
                // The number of a Number parameter lives in the member of its first choice without
                // text; choices with text are passed over.
                if (choice.HasText()) continue;
                value = MemberValue(choice.member);
                return;
            }
            if (kind == GenParamKind::MultiValue) {
                value = MemberValue(choice.member);
                // A multi-value member holds the zero-based position of the chosen choice. With
                // three choices on one member that holds 2, positions 0 and 1 fail and the third
                // choice matches. Without a match, value keeps what the last choice's member held.
                if (position == value) return;
                continue;
            }
            // Only exactly 1 marks a choice as taken. If no member holds 1, value stays 0.
            if (choice.HasMember() && MemberValue(choice.member) == 1) {
                value = static_cast<uint32_t>(choice.value);
                return;
            }
        }
        return;
    }
    if (direction != 0) return;
    for (const CMemberAlias& choice : choices) {
        switch (kind) {
        case GenParamKind::Number:
            // This break leaves only the switch, so the loop goes on to the next choice; the
            // return after a write ends the search.
            if (choice.HasText()) break;
            AssignMember(choice.member, value);
            return;
        case GenParamKind::MultiValue:
            if (!choice.HasMember()) break;
            AssignMember(choice.member, value);
            return;
        case GenParamKind::OneValue: {
            const bool chosen = static_cast<uint32_t>(choice.value) == value;
            AssignMember(choice.member, chosen ? 1 : 0);
            // Stopping here keeps a later choice on the same member from writing 0 over the 1.
            // Members of choices further on are left as they were.
            if (chosen) return;
            break;
        }
        case GenParamKind::None:
            return;
        }
    }
}

// A member shared by two choices is counted twice.
uint32_t CNewGenParam::SumChoiceMembers(bool sum) const
{
    if (!sum) return 0;
    uint32_t total = 0;
    for (const CMemberAlias& choice : choices) total += MemberValue(choice.member);
    return total;
}

// Without all, a choice counts only if its member exists and is not dynamic.
int CNewGenParam::GetChoiceCount(bool all) const
{
    if (all) return static_cast<int>(choices.size());
    int count = 0;
    for (const CMemberAlias& choice : choices) {
        const gen_par_clss* cell = ChoiceMember(choice);
        if (cell && !cell->IsDynamic()) ++count;
    }
    return count;
}

CMemberAlias* CNewGenParam::FindChoiceByValue(int wanted)
{
    // -1 asks for the current value, read as signed. The 64-bit type keeps v + 1 from overflowing
    // when v is INT_MAX.
    const int64_t v = wanted == -1 ? static_cast<int32_t>(value) : wanted;
    if (Kind() == GenParamKind::MultiValue) {
        for (CMemberAlias& choice : choices) {
            // Multi-value parameters hold a zero-based position while choice values normally start
            // at 1, so a value of 2 finds the choice whose value is 3.
            if (choice.value == v + 1) return &choice;
        }
    }
    // A value is the one-based position of its choice; a value past the
    // choices (such as a width in bits) has none.
    if (v < 1 || v > static_cast<int64_t>(choices.size())) return nullptr;
    return &choices[static_cast<size_t>(v - 1)];
}

CMemberAlias* CNewGenParam::FindChoiceByMember(int member)
{
    for (CMemberAlias& choice : choices) {
        if (choice.member == member) return &choice;
    }
    return nullptr;
}

// ---------------------------------------------------------------- choices

int CNewGenParam::AddChoice(CMemberAlias choice, const char* memberName, const char* optionName, uint32_t typeWord,
                            int choiceValue)
{
    gen_par_clss prototype;
    // Members of a volatile parameter are requested as volatile as well as dynamic.
    prototype.flags = MEMBER_DYNAMIC | ((flags & VOLATILE) ? MEMBER_VOLATILE : 0);
    const int member = engine->FindOrAddMember(memberName, prototype);
    // A result of -2 ends the call before a choice is stored. The 0 returned then can also be a
    // valid member index, so a caller that must detect failure compares the size of choices before
    // and after, as AddBoardSpecificValue does.
    if (member == -2) return 0;
    const int option = engine->AddBoardOption(optionName, typeWord);
    if (option == -2) return 0;
    choice.member = member;
    choice.option = option;
    // CHOICE_VALUE_POSITION stands for the one-based position: with two choices already stored,
    // the new one gets 3.
    choice.value = choiceValue == CHOICE_VALUE_POSITION ? static_cast<int>(choices.size()) + 1 : choiceValue;
    choices.push_back(choice);
    return member;
}

int CNewGenParam::AddChoiceWithText(const char* memberName, const char* optionName, const char* text,
                                    uint32_t typeWord, int choiceValue)
{
    if (IsEmpty(memberName) && IsEmpty(optionName) && IsEmpty(text)) return 0;
    uint32_t reference = CHOICE_TEXT_NONE;
    // Only the word NO_STRING makes a choice without text, the kind that holds the number of a
    // Number parameter. A null or empty text still gets a reference of its own.
    if (!text || std::strcmp(text, "NO_STRING") != 0) {
        const int number = engine->AddInfofileText(text ? text : "", 0);
        reference = CHOICE_TEXT_QUOTED | (static_cast<uint32_t>(number) & CHOICE_TEXT_MASK);
    }
    return AddChoice(CMemberAlias(-1, -1, reference), memberName, optionName, typeWord, choiceValue);
}

int CNewGenParam::AddChoiceById(const char* memberName, const char* optionName, uint32_t textReference,
                                uint32_t typeWord, int choiceValue)
{
    const bool named = !IsEmpty(memberName) || !IsEmpty(optionName);
    if (!named && textReference == 0) return 0;
    // Reference 0 means no text here, but only beside a member or option name; with neither name
    // nothing is added.
    const uint32_t reference = named && textReference == 0 ? CHOICE_TEXT_NONE : textReference;
    return AddChoice(CMemberAlias(-1, -1, reference), memberName, optionName, typeWord, choiceValue);
}

// Overwrites values that were given explicitly, so that each choice's value is again its one-based
// position.
int CNewGenParam::NumberChoices()
{
    for (size_t i = 0; i < choices.size(); ++i) choices[i].value = static_cast<int>(i) + 1;
    return static_cast<int>(choices.size());
}

bool CNewGenParam::IsAvailable(const CMemberAlias& choice) const
{
    // The option must be exactly 1: one with the value 2 leaves its choice unavailable.
    return !choice.HasOption() || RuleOption(choice.option) == 1;
}

bool CNewGenParam::IsOffered(const CMemberAlias& choice) const
{
    // Hidden wins over forced, so a choice that carries both marks is not offered.
    return (choice.forced || IsAvailable(choice)) && !choice.hidden;
}

// ---------------------------------------------------------------- selection and marks

int CNewGenParam::SelectChoice(int position)
{
    // -1 is allowed and means no choice: all the choices' members are cleared and none is set.
    // Other positions outside the list return 0 and change nothing.
    if (position < -1 || position >= static_cast<int>(choices.size())) return 0;
    ClearMembers(true);
    if (position >= 0) AssignMember(choices[position].member, 1);
    // The value is derived from the members just written rather than set directly, so the two
    // agree by the rules of the parameter's kind.
    SyncWithMembers(1);
    return 1;
}

int CNewGenParam::SelectMember(int member)
{
    int last = -1;
    for (size_t i = 0; i < choices.size(); ++i) {
        // When several choices share the member, the position of the last one is used.
        if (choices[i].member == member) last = static_cast<int>(i);
    }
    return last < 0 ? 0 : SelectChoice(last);
}

int CNewGenParam::FindChoiceIndex(uint32_t textReference, int option) const
{
    for (size_t i = 0; i < choices.size(); ++i) {
        const CMemberAlias& choice = choices[i];
        // Option 0 matches any option here; it does not ask for board option 0.
        if (choice.text == textReference && (option == 0 || choice.option == option)) return static_cast<int>(i);
    }
    return -1;
}

void CNewGenParam::MarkChoice(uint32_t textReference, int mark, int option)
{
    const int found = FindChoiceIndex(textReference, option);
    if (found >= 0) SetChoiceMark(&choices[found], mark);
}

// Mark 1 forces and 0 hides; other numbers do nothing. Neither mark removes the other. Null is
// accepted because ForceOff passes on a search that may find nothing.
void CNewGenParam::SetChoiceMark(CMemberAlias* choice, int mark)
{
    if (!choice) return;
    if (mark == 1) choice->forced = true;
    if (mark == 0) choice->hidden = true;
}

void CNewGenParam::ForceOff(int member)
{
    SetChoiceMark(FindChoiceByMember(member), 0);
}

void CNewGenParam::ResetChoiceMarks()
{
    for (CMemberAlias& choice : choices) choice.hidden = choice.forced = false;
    // Comes after the clearing, so marks set while the define values are computed are kept.
    engine->ComputeDefineValues();
}

bool CNewGenParam::SelectPreferredMember(int member)
{
    for (const CMemberAlias& choice : choices) {
        // The preference is stored only if a choice with this member is offered now; a refusal
        // keeps the earlier one. TakeFallbackChoice checks the offer again when it uses it.
        if (choice.member == member && IsOffered(choice)) {
            preferredMember = member;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- texts

std::string CNewGenParam::GetChoiceText(const CMemberAlias* choice) const
{
    if (!choice) return std::string();
    // A choice without text shows the parameter's value, not the choice's own.
    if (!choice->HasText()) return quillon::Format("%u", value);
    return GetChoiceReferenceText(choice->text, engine);
}

void CNewGenParam::GetChoiceTexts(std::vector<std::string>& texts)
{
    for (CMemberAlias& choice : choices) {
        // Building the list uses up the hidden mark: the choice is left out this once and can
        // return in the next list. Two calls in a row may therefore give different lists.
        if (choice.hidden) {
            choice.hidden = false;
            continue;
        }
        if (choice.HasText() && IsOffered(choice)) texts.push_back(GetChoiceReferenceText(choice.text, engine));
    }
}

std::string CNewGenParam::GetValueText(int wanted)
{
    const int v = wanted == -1 ? static_cast<int32_t>(value) : wanted;
    // 0 is tested before the lookup because it means that no choice is taken.
    if ((flags & ONE_VAL_PAR) && v == 0) return ChoiceString(Txt::DISABLED);
    if (flags & (MULT_VAL_PAR | ONE_VAL_PAR)) return GetChoiceText(FindChoiceByValue(v));
    // Printed as signed, so a stored 0xFFFFFFFF reads "-1", which restores negative numbers
    // entered through ParseNumberText.
    if (flags & (NUM_PAR | ED_FLD_STRING)) return quillon::Format("%d", v);
    return std::string();
}

bool CNewGenParam::ParseEditorText(const std::string& text, CMemberAlias* out)
{
    // Members are cleared before the text is examined, so a text that matches nothing leaves them
    // at 0. The parameter's value is not changed here; it follows when the members are next read,
    // as in Update.
    ClearMembers(true);
    if (flags & NUM_PAR) return ParseNumberText(text, out);
    for (size_t position = 0; position < choices.size(); ++position) {
        const CMemberAlias& choice = choices[position];
        // A choice without text is never named by an edited text.
        if (!choice.HasText() || !MatchChoiceText(text, choice.text, engine)) continue;
        if (out) *out = choice;
        switch (Kind()) {
        case GenParamKind::OneValue:
            AssignMember(choice.member, 1);
            return true;
        case GenParamKind::MultiValue:
            // Stores the zero-based position that SyncWithMembers compares: the text of the third
            // choice writes 2.
            AssignMember(choice.member, static_cast<uint32_t>(position));
            return true;
        default:
            return false;
        }
    }
    // The text for unused is accepted and leaves all the choices' members at 0.
    if (MatchChoiceText(text, Txt::UNUSED, nullptr)) return true;
    engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
    return false;
}

// The number parameters: the choice without text (or the last one) takes
// the number.
bool CNewGenParam::ParseNumberText(const std::string& text, CMemberAlias* out)
{
    const CMemberAlias* target = choices.empty() ? nullptr : &choices.back();
    for (const CMemberAlias& choice : choices) {
        if (!choice.HasText()) {
            target = &choice;
            break;
        }
    }
    // The target is handed out before the number is checked, so out is filled even if the text is
    // then refused.
    if (out && target) *out = *target;
    const int member = target ? target->member : -1;
    if (flags & ED_FLD_STRING) {
        uint32_t number = 0;
        const quillon::NumberScan scan = quillon::ScanUInt32(text, number, quillon::IntBase::Auto);
        if (scan.status == quillon::NumberStatus::OutOfRange) {
            engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
            return false;
        }
        // What was read is kept even when text follows it.
        AssignMember(member, number);
        // For "12abc" the member already holds 12, but the scan stopped after two characters of
        // five, so the message is shown and false returned.
        if (scan.length == text.size()) return true;
        engine->data.errorList.ShowMessage(kInvalidValueText, MSG_IN_BOX);
        return false;
    }
    if (flags & ED_FLD_DOUBLE) {
        engine->data.errorList.ShowMessage(kBadNumericalText, MSG_IN_BOX);
        return false;
    }
    if (flags & ED_FLD_LONG) {
        int32_t number = 0;
        const quillon::NumberScan scan = quillon::ScanInt32(text, number, quillon::IntBase::Decimal);
        // Out-of-range numbers are held at the nearest limit: "3000000000" becomes 2147483647 and
        // "-3000000000" becomes -2147483648.
        if (scan.status == quillon::NumberStatus::OutOfRange) number = IsNegative(text) ? INT32_MIN : INT32_MAX;
        AssignMember(member, static_cast<uint32_t>(number));
    }
    return true;
}

// ---------------------------------------------------------------- update

void CNewGenParam::SelectDuringUpdate(int member, bool select, uint32_t* chosenText)
{
    for (const CMemberAlias& choice : choices) {
        if (!choice.HasMember()) continue;
        // Takes the first choice whose member is already 1 or, on a selection, the one asked for.
        // Update clears the members before a selection by a nonzero member, so an earlier choice
        // cannot win there.
        const bool taken = MemberValue(choice.member) == 1 || (select && choice.member == member);
        if (!taken) continue;
        if (member != 0 && select) AssignMember(member, 1);
        value = static_cast<uint32_t>(choice.value);
        *chosenText = choice.text;
        return;
    }
}

// No member chose: the first offered choice (of the preferred member, when
// one is set) is taken, and the parameter is shown disabled.
void CNewGenParam::TakeFallbackChoice(uint32_t* chosenText)
{
    for (const CMemberAlias& choice : choices) {
        if (preferredMember != 0 && choice.member != preferredMember) continue;
        if (!IsOffered(choice)) continue;
        // The 1 is there for the enable equations to read. If the parameter is still disabled
        // after them, ApplyEnable clears it again, while value and text stay.
        AssignMember(choice.member, 1);
        value = static_cast<uint32_t>(choice.value);
        *chosenText = choice.text;
        break;
    }
    enabled = false;
}

int CNewGenParam::Update(int member, bool select)
{
    // Must come before the choices are searched, or the member of the previous choice would still
    // hold 1 and could be found first.
    if (member != 0 && select) ClearMembers(true);
    enabled = true;
    value = 0;
    uint32_t chosenText = CHOICE_TEXT_NONE;
    const GenParamKind kind = Kind();
    switch (kind) {
    case GenParamKind::Number:
        SyncWithMembers(1);
        break;
    case GenParamKind::MultiValue: {
        bool optionSeen = false;
        for (size_t position = 0; position < choices.size(); ++position) {
            const CMemberAlias& choice = choices[position];
            value = MemberValue(choice.member);
            // The first choice with a board option, up to the matching one, decides whether the
            // parameter is enabled; later options are not consulted.
            if (!optionSeen && choice.HasOption()) {
                enabled = engine->BoardOptionValue(choice.option) != 0;
                optionSeen = true;
            }
            if (position == value) {
                chosenText = choice.text;
                break;
            }
        }
        break;
    }
    case GenParamKind::OneValue:
        SelectDuringUpdate(member, select, &chosenText);
        // A value of 0 stands for no choice taken, so a taken choice whose own value is 0 also
        // goes to the fallback.
        if (value == 0) TakeFallbackChoice(&chosenText);
        break;
    case GenParamKind::None:
        break;
    }
    // Without a chosen text the number itself is shown, for instance when a multi-value member
    // holds 64 and there are fewer choices. The text is fixed before the enable equations run.
    valueText = chosenText == CHOICE_TEXT_NONE ? quillon::Format("%u", value)
                                               : GetChoiceReferenceText(chosenText, engine);
    ApplyEnable();
    // 1 reports a parameter that has choices but no kind flag; all others return 0.
    return !choices.empty() && kind == GenParamKind::None ? 1 : 0;
}

void CNewGenParam::ApplyEnable()
{
    ApplyEnableKeepingMembers();
    // The clearing follows the equations because they may read the members.
    if (!enabled) ClearMembers(true);
}

void CNewGenParam::ApplyEnableKeepingMembers()
{
    RunEnableEquations();
    // Value is written out only while enabled, so a disabled parameter keeps its members here;
    // ApplyEnable is the variant that clears them.
    if (enabled) SyncWithMembers(0);
}

void CNewGenParam::RunEnableEquations()
{
    for (const EquationRef& equation : enable) {
        if (!equation) continue;
        // DAT_ENABLED is loaded anew before each equation, so each starts from enabled as it
        // stands at that moment.
        AssignMember(Mbr::DAT_ENABLED, enabled ? 1 : 0);
        equation->Evaluate();
    }
}

// ---------------------------------------------------------------- modes, pages, errors

void CNewGenParam::SetMode(int) {}

int CNewGenParam::GetMode()
{
    return 0;
}

void CNewGenParam::GetPage(int* dialogId, int* captionId)
{
    if (dialogId) {
        // The page is looked up on the first request and its id kept. As 0 means not known, a
        // search that yields 0 is repeated next time.
        if (pageDialogId == 0 && !pageCaption.empty()) pageDialogId = engine->Ui().FindPageByCaption(pageCaption);
        *dialogId = pageDialogId;
    }
    if (captionId) *captionId = 0;
}

std::string CNewGenParam::GetPageCaption()
{
    int captionId = 0;
    // Passing null for the dialog avoids the page search. GetPage sets the caption id to 0, which
    // selects pageCaption.
    GetPage(nullptr, &captionId);
    return captionId ? EngineString(static_cast<uint32_t>(captionId)) : pageCaption;
}

void CNewGenParam::AddReportRow(std::vector<GenParamReportRow>& rows)
{
    rows.push_back({GetPageCaption(), displayName, GetValueText(-1)});
}

IEngineDocument* CNewGenParam::GetDocument() const
{
    return engine->GetDocument();
}

const error_msg_clss* CNewGenParam::FindErrorMessage(uint32_t number) const
{
    for (const error_msg_clss& message : errorMessages) {
        // ReadErrorMessages numbers its messages from 1, so 0 finds none of them.
        if (message.number == number) return &message;
    }
    return nullptr;
}

const error_msg_clss* CNewGenParam::FindErrorMessageByName(const std::string& name) const
{
    for (const error_msg_clss& message : errorMessages) {
        // If a name occurs twice, the message read first is returned.
        if (message.name == name) return &message;
    }
    return nullptr;
}
