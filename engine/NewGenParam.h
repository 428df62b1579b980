#pragma once
// CNewGenParam: a general parameter, the mapping between a list of choices
// and the members that hold the parameter's state.
//
// The members are the truth: VALUE, enabled and the value text are derived
// from them by Update, and an edited text is written back into them by
// ParseEditorText. Three kinds of parameter exist, told by three flag bits
// tested in this order:
//   NUM_PAR       a number: the choice without text holds the member;
//   MULT_VAL_PAR  one member for all choices, holding the chosen position;
//   ONE_VAL_PAR   one member per choice, 1 for the chosen one, 0 for the rest.
// A parameter of none of them (the timing groups) is handled by its category
// class. The eight category classes derive from this one and override the
// virtual operations their rules need.

#include "engine/AutoCorrectHint.h"
#include "engine/EquationRef.h"
#include "engine/MemberAlias.h"
#include "engine/ParamControls.h"
#include "platform/Format.h"

#include <cstdint>
#include <string>
#include <vector>

class CGenParamHandler;
class IEngineDocument;
class gen_par_clss;

// The INDEX given to a parameter created by name; the engine replaces it
// with the parameter's position when the parameter is added.
constexpr int GEN_PARAM_INDEX_PLACEHOLDER = 1;

// The member that stands for the page links of a parameter in validation.
constexpr int PAGE_LINK_MEMBER = 0x10000000;

// The choice value that asks for the choice's one-based position (Q_DEFAULT).
constexpr int CHOICE_VALUE_POSITION = 0x10000000;

// An error message of a parameter, from its infofile error_message block.
class error_msg_clss {
public:
    uint32_t number = 0;  // from 1
    std::string name;     // ERR_...
    std::string text;
};

// One row of a DCF's report: page, parameter, value.
struct GenParamReportRow {
    std::string page;
    std::string parameter;
    std::string value;
};

// The kind of a parameter, from its flags.
enum class GenParamKind { Number, MultiValue, OneValue, None };

class CNewGenParam {
public:
    // A built-in parameter: identifier and display name from the built-in
    // table when index is below the built-in count.
    CNewGenParam(CGenParamHandler* engine, int index);
    // A parameter declared by name (an infofile's [NEW_GPARAM] block, or a
    // further exposure timer): DYNAMIC is added to flags.
    CNewGenParam(CGenParamHandler* engine, int index, const char* identifier, uint32_t flags);
    CNewGenParam(CGenParamHandler* engine, int index, const char* identifier, const char* displayName,
                 uint32_t flags);
    virtual ~CNewGenParam();
    CNewGenParam(const CNewGenParam&) = delete;
    CNewGenParam& operator=(const CNewGenParam&) = delete;

    // Validation (GenParamValidation.cpp). Results are ints whose bit 0
    // means an error was found; 129 means out of memory and is passed up.
    // The check after a control was edited: reads text into the members
    // (unless noParse), checks the members it changed and the page links.
    // False refuses the text; an error to be corrected on another page (the
    // page-link flag) is accepted. Continuous validation off (option 0x1):
    // nothing is checked.
    virtual bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint);
    // Checks one member, or the page links for PAGE_LINK_MEMBER: the
    // built-in member rules, else the valid equations. The category classes
    // put their rules in front of this one.
    virtual int ValidMember(int member, CAutoCorrectHint* hint);
    // Checks every choice member; on an error, with pageMessages, tells the
    // error list which page corrects it; without one, the page links.
    virtual int ValidAll(bool pageMessages, CAutoCorrectHint* hint);
    // Whether member would pass with value; nothing is shown, corrected or kept.
    virtual bool TryMemberValue(int member, uint32_t value);
    // Runs the corrections of one error (the autocorrect equations in the
    // base) and checks the member again; 0 = corrected. The same error id
    // twice in a row in one hint ends the attempt (1).
    virtual int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record);

    // Showing the parameter in a control (GenParamShow.cpp). Each compares
    // before it writes, changes only what differs and returns true.
    virtual bool Show(IParamSlider* slider);
    virtual bool Show(IParamButtonGroup* group);
    virtual bool Show(IParamButton* button);
    virtual bool Show(IParamWindow* window);
    virtual bool Show(IParamEdit* edit);
    virtual bool Show(IParamComboBox* combo);

    // Recomputes VALUE, enabled and the value text from the members. With a
    // member and select, that member's choice is selected first. Returns 0,
    // or 1 for a parameter with choices but of no kind.
    virtual int Update(int member, bool select);
    // Gives choice i the value i + 1; returns the count.
    virtual int NumberChoices();
    virtual void SetMode(int mode);
    virtual int GetMode();
    // The dialog id and caption string id of the page that edits the
    // parameter; either pointer may be null. A caption id of 0 means the
    // parameter's own page caption.
    virtual void GetPage(int* dialogId, int* captionId);
    // The display text of a value; -1: of VALUE.
    virtual std::string GetValueText(int value = -1);
    virtual void AddReportRow(std::vector<GenParamReportRow>& rows);

    // The errors of the rules (GenParamValidation.cpp). Every error of a
    // rule goes through AddError. With a hint that retries, the member is
    // first checked again after an Update (0: it passes now). When the hint
    // and the DCF option word allow it, AutoCorrect runs with a record of
    // what it changes (0: corrected). Otherwise, or when the outermost
    // correction failed, a packet of this parameter and member is added (or
    // merged) with the hint's packet flag and 1 is returned, to be ORed into
    // the result. The page messages 2692 and 2693 only mark the packet just
    // added.
    int AddError(int member, int errorId, const std::string& text, CAutoCorrectHint* hint);
    // The text of string errorId.
    int AddError(int member, int errorId, CAutoCorrectHint* hint);
    // A text of the rule's own, error id 0.
    int AddError(int member, const std::string& text, CAutoCorrectHint* hint);
    // String errorId as a printf format of args, cut at the format's length + 79.
    template <class... Args>
    int AddErrorFormat(int member, int errorId, CAutoCorrectHint* hint, const Args&... args);
    // Removes the packets of member; when any went, the document is told
    // that the DCF state changed. True when any was removed. Nothing while
    // the error list is disabled (during a trial).
    bool ClearMemberErrors(int member);
    // ValidMember with reporting, for the rules and the pages: false after
    // showing the errors (or 2658 for out of memory); true when the member
    // passes or continuous validation is off.
    bool CheckMember(int member, CAutoCorrectHint* hint);
    // The error 2693 naming this parameter's page, on the page-link member.
    int AddPageError();

    const char* GetIdentifier() const { return identifier.c_str(); }
    GenParamKind Kind() const;

    // Choices.
    // Appends choice with the member of memberName (made when missing) and
    // the board option of optionName (made with typeWord when missing;
    // "NO_BOPTION" or empty: none). value CHOICE_VALUE_POSITION gives the
    // one-based position. Returns the member index (-1: none), or 0 when a
    // name could not be added, and then nothing is appended.
    int AddChoice(CMemberAlias choice, const char* memberName, const char* optionName, uint32_t typeWord,
                  int value);
    // The board_specific_value form: text "NO_STRING" means no text, any
    // other is kept as a quoted infofile text. Nothing when all three names
    // are empty (0).
    int AddChoiceWithText(const char* memberName, const char* optionName, const char* text, uint32_t typeWord,
                          int value);
    // The string-table form: text reference 0 means no text when a member or
    // option is named; nothing with both names empty and text 0 (0).
    int AddChoiceById(const char* memberName, const char* optionName, uint32_t textReference, uint32_t typeWord,
                      int value);

    // Whether a choice is available (its board option allows it) and offered
    // (available or forced, and not hidden).
    bool IsAvailable(const CMemberAlias& choice) const;
    bool IsOffered(const CMemberAlias& choice) const;

    // Selection and marks.
    // 0 when position is not a choice; else every choice member 0, that
    // choice's member 1 (none for -1), VALUE recomputed; 1.
    int SelectChoice(int position);
    // SelectChoice of the last choice of member; 0 when there is none.
    int SelectMember(int member);
    // The first choice with that text reference and, unless option is 0,
    // that board option; -1 when none.
    int FindChoiceIndex(uint32_t textReference, int option) const;
    void MarkChoice(uint32_t textReference, int mark, int option);
    // mark 1 forces the choice, mark 0 hides it; other marks do nothing.
    void SetChoiceMark(CMemberAlias* choice, int mark);
    // The FORCEOFF word: hides the first choice of member.
    void ForceOff(int member);
    // Clears every mark, then computes the engine's define values.
    void ResetChoiceMarks();
    // When an offered choice has member, it becomes the preferred member (true).
    bool SelectPreferredMember(int member);

    // Members.
    // Every choice member (all) or every dynamic choice member gets 0, marked set.
    void ClearMembers(bool all);
    // 1: VALUE from the members; 0: the members from VALUE.
    void SyncWithMembers(int direction);
    // The sum of the choice members' values; 0 when asked with false.
    uint32_t SumChoiceMembers(bool sum) const;
    // All choices, or those whose member exists and is not dynamic.
    int GetChoiceCount(bool all) const;
    // The choice of a value (-1: VALUE): the choice at position value - 1,
    // and for MULT_VAL_PAR first the choice whose value is value + 1; null
    // when there is none.
    CMemberAlias* FindChoiceByValue(int value = -1);
    CMemberAlias* FindChoiceByMember(int member);
    // The member of a choice, or null when it has none.
    gen_par_clss* ChoiceMember(const CMemberAlias& choice) const;

    // Texts.
    // Empty for null; VALUE in decimal for a choice without text; else its text.
    std::string GetChoiceText(const CMemberAlias* choice) const;
    // Appends the texts of the offered choices with a text; a hidden choice
    // is skipped once and loses its mark.
    void GetChoiceTexts(std::vector<std::string>& texts);
    // Turns an edited text into member values (out, when given, receives the
    // choice the text was read into). False, after an error box, when the
    // text cannot be read.
    bool ParseEditorText(const std::string& text, CMemberAlias* out);
    bool ParseText(const std::string& text) { return ParseEditorText(text, nullptr); }

    // Error messages, exact and case-sensitive; null when none.
    const error_msg_clss* FindErrorMessage(uint32_t number) const;
    const error_msg_clss* FindErrorMessageByName(const std::string& name) const;

    // The caption of the parameter's page: the string of GetPage's caption
    // id, or the page caption when the id is 0.
    std::string GetPageCaption();
    IEngineDocument* GetDocument() const;

    // The enable step of Update: each enable equation sees DAT_ENABLED and
    // may change enabled; then the members follow VALUE, or are all cleared
    // for a disabled parameter.
    void ApplyEnable();
    // Its first part: each enable equation sees DAT_ENABLED and may change enabled.
    void RunEnableEquations();

    std::vector<CMemberAlias> choices;  // in the order of creation
    CGenParamHandler* engine;           // not owned
    int preferredMember = 0;            // 0: none; else Update's fallback takes only its choices
    bool pageLinkFlag = false;          // a pagelinks equation fired
    bool enabled = true;
    std::vector<error_msg_clss> errorMessages;
    // Equations from the common infofile [0] and the board infofile [1]; any may be null.
    EquationRef valid[2];
    EquationRef enable[2];
    EquationRef pagelinks[2];
    EquationRef autocorrect[2];
    std::string identifier;   // such as GCT_CAMERA_TYPE
    std::string displayName;  // such as "Camera Type"
    int index;                // INDEX: position in the engine's parameter array
    uint32_t value = 0;       // VALUE
    uint32_t flags = 0;       // IS_INTERACTIVE .. VOLATILE
    bool boardSpecificPending = false;  // a DCF conversion waits for this parameter
    std::string pageCaption;  // from the infofile's param_info block; empty for built-ins
    int pageDialogId = 0;     // the page found for pageCaption, cached; 0 until found
    std::string valueText;    // display text of VALUE, kept by Update

protected:
    // The common ending of a category's rules: with a hint, the base
    // ValidMember (valid equations, page links) runs for the same member,
    // starting from the rules' result; without a hint the rules' result is
    // the answer. The hint's initial result is left as it was.
    int FinishRules(int member, int result, CAutoCorrectHint* hint);
    // Board option index as the category rules read it: an equation option
    // is computed, and a two-value array gives its first value for analog
    // video and its second for digital video.
    uint32_t RuleOption(int option) const;
    // Whether member passes the rules of parameter param (its ValidMember
    // with hint); the check's result is ORed into *result. A parameter that
    // does not exist fails nothing.
    bool RulePasses(int param, int member, CAutoCorrectHint* hint, int* result);
    // The enable step without clearing: each enable equation sees
    // DAT_ENABLED and may change enabled; an enabled parameter's members
    // then follow VALUE, a disabled one's keep their values.
    void ApplyEnableKeepingMembers();
    // Fills combo with texts unless it holds them already, selects the
    // value text and shows enabled.
    void ShowComboTexts(IParamComboBox* combo, const std::vector<std::string>& texts) const;
    // The engine's current parameter is this one (for the error list).
    void MarkCurrentParam();
    // The rest of ValidEditor once an edit was read into the members
    // (parsed: the choice it was read into; null: nothing was read): the
    // members it changed and the page links are checked.
    bool CheckEdit(const CMemberAlias* parsed, CAutoCorrectHint* hint);
    static const std::string& ErrorFormat(int errorId);
    gen_par_clss* MemberCell(int member) const;
    uint32_t MemberValue(int member) const;
    void AssignMember(int member, uint32_t newValue);

private:
    void AddPageMessage(CAutoCorrectHint* hint);
    int ValidEditedMembers(const CMemberAlias& parsed, CAutoCorrectHint* hint);
    void ShowKindlessEdit();
    bool PassesAfterUpdate(int member, CAutoCorrectHint* hint);
    int TryAutoCorrect(int member, int errorId, const std::string& text, CAutoCorrectHint* hint);
    void SelectDuringUpdate(int member, bool select, uint32_t* chosenText);
    void TakeFallbackChoice(uint32_t* chosenText);
    bool ParseNumberText(const std::string& text, CMemberAlias* out);
    void ShowEnabled(IParamControl* control) const;
    void ShowWindowText(IParamWindow* window) const;
};

template <class... Args>
int CNewGenParam::AddErrorFormat(int member, int errorId, CAutoCorrectHint* hint, const Args&... args)
{
    const std::string& format = ErrorFormat(errorId);
    std::string text = quillon::Format(format, args...);
    if (text.size() > format.size() + 79) text.resize(format.size() + 79);
    return AddError(member, errorId, text, hint);
}
