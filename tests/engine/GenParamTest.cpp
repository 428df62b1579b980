// General parameters: members to VALUE and value text and back for each
// kind, availability of choices, edited texts, Update and its fallback,
// marks, selection, the ways choices are added, pages and report rows, and
// the equation words that act on parameters.
// Built-in parameters stand for any parameter here: the base Update runs,
// not their category's (the category rules have their own tests).

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test works on an engine of its own, since gtest builds a new fixture object for every test,
// so members, options and marks changed in one test never reach the next. The usual path is to
// write members or board options through the helpers, call the base Update by its qualified name,
// then read value, valueText, enabled and the members back. The qualified call matters: a plain
// Update would run the category's override, whose rules may disable or hide what the test expects
// to see.
class GenParamTest : public ::testing::Test {
protected:
    // Attached before the test body runs, so that boxes raised by the engine land in ui.boxes,
    // where tests count them or expect none.
    void SetUp() override { engine.SetUi(&ui); }

    CNewGenParam& Param(int index) { return *engine.params[index]; }
    // Returns a reference into the engine's own array. A choice with a new member name adds an
    // element to it, so tests keep the member's index and fetch the reference again.
    uint32_t& Member(int member) { return engine.data.members[member].value; }
    brd_opt_clss& Option(int option) { return engine.boardOptions[option]; }

    // Every choice member of param set to 0, then member set to value.
    void SetOnly(CNewGenParam& param, int member, uint32_t value)
    {
        // The HasMember check keeps a choice such as "non-standard" from indexing the members with
        // -1.
        for (const CMemberAlias& choice : param.choices) {
            if (choice.HasMember()) Member(choice.member) = 0;
        }
        // Written after the loop because member is usually one of the members just cleared. With
        // value 0 the call simply leaves the parameter with nothing selected, which is how the
        // fallback tests begin.
        Member(member) = value;
    }

    // Gives one entry per choice, in choice order, so expected lists have the length of the
    // choices. A choice without a member counts as 0, and a member shared by two choices appears
    // twice.
    std::vector<uint32_t> ChoiceMembers(const CNewGenParam& param)
    {
        std::vector<uint32_t> values;
        for (const CMemberAlias& choice : param.choices) values.push_back(choice.HasMember() ? Member(choice.member) : 0);
        return values;
    }

    // The owner is the parameter or board option the equation acts on; 0 serves when the text
    // names its target itself. The result tests false when the text did not parse, so tests assert
    // it before evaluating.
    EquationRef Parse(int kind, int owner, const char* text)
    {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = owner;
        return ParseEngineEquation(engine, entry);
    }

    // A parameter added by name, of flags, with one choice of a new member
    // and option.
    CNewGenParam& AddParam(const char* identifier, uint32_t flags)
    {
        // The engine takes ownership and answers with the index of the new parameter. It starts
        // without choices; tests add them afterwards, which makes the first one choices[0].
        const int index = engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, identifier, flags));
        return Param(index);
    }

    // Declared before the engine because members are destroyed in reverse order: the engine, which
    // holds a pointer to the UI, has to go first.
    RecordingEngineUi ui;
    CGenParamHandler engine;
};

// One member per choice: each choice's member alone at 1 gives that choice's
// VALUE and text, and the text reads back into the same members. These
// round trips are the base mapping's: the categories' own updates (which
// disable and hide by their rules) are left out.
TEST_F(GenParamTest, OneValueParametersRoundTripThroughTheirTexts)
{
    for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) {
        CNewGenParam& param = Param(index);
        if (param.Kind() != GenParamKind::OneValue) continue;
        // Several choices may share one member, as in the trigger format with TTL, 422, TTL, 422.
        // With that member at 1 the first of them gives VALUE, so later ones are skipped; testing
        // them would expect the wrong choice value.
        std::vector<int> seen;
        for (const CMemberAlias& choice : param.choices) {
            if (!choice.HasMember() || std::find(seen.begin(), seen.end(), choice.member) != seen.end()) continue;
            seen.push_back(choice.member);
            SCOPED_TRACE(param.identifier + " " + engine.data.members[choice.member].name);
            SetOnly(param, choice.member, 1);
            // This snapshot is compared twice: after Update, which must leave the members of an
            // enabled parameter as they were, and after the text is parsed, which must bring back
            // the same state.
            const std::vector<uint32_t> members = ChoiceMembers(param);
            EXPECT_EQ(param.CNewGenParam::Update(0, false), 0);
            EXPECT_TRUE(param.enabled);
            EXPECT_EQ(param.value, static_cast<uint32_t>(choice.value));
            EXPECT_EQ(param.valueText, GetChoiceReferenceText(choice.text, &engine));
            EXPECT_EQ(ChoiceMembers(param), members);
            // The member is cleared so that only the parse can set it again; otherwise the last
            // comparison would hold even if ParseEditorText wrote nothing.
            SetOnly(param, choice.member, 0);
            CMemberAlias parsed;
            EXPECT_TRUE(param.ParseEditorText(param.valueText, &parsed));
            EXPECT_EQ(parsed.member, choice.member);
            EXPECT_EQ(ChoiceMembers(param), members);
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// One member for all choices: the member holds the position.
TEST_F(GenParamTest, MultiValueParametersRoundTripThroughTheirTexts)
{
    for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) {
        CNewGenParam& param = Param(index);
        // Choices without text have nothing to read back, so a parameter whose first choice has
        // none is left out.
        if (param.Kind() != GenParamKind::MultiValue || !param.choices[0].HasText()) continue;
        for (const CMemberAlias& choice : param.choices) {
            // Every option is set to yes because an option that says no would disable the
            // parameter, and a disabled parameter has its member cleared.
            if (choice.HasOption()) Option(choice.option).value = 1;
        }
        // All choices of this kind share one member, so the first choice's member stands for the
        // whole parameter. Member value 2, for instance, means choices[2], counted from zero.
        const int member = param.choices[0].member;
        for (uint32_t position = 0; position < param.choices.size(); ++position) {
            SCOPED_TRACE(param.identifier + " " + std::to_string(position));
            Member(member) = position;
            param.CNewGenParam::Update(0, false);
            EXPECT_TRUE(param.enabled);
            EXPECT_EQ(param.value, position);
            EXPECT_EQ(param.valueText, GetChoiceReferenceText(param.choices[position].text, &engine));
            EXPECT_EQ(param.GetValueText(), param.valueText);
            // 99 is a stale value that the parse has to replace with the position; without it the
            // check below would pass on the value left from before Update.
            Member(member) = 99;
            EXPECT_TRUE(param.ParseEditorText(param.valueText, nullptr));
            EXPECT_EQ(Member(member), position);
        }
    }
}

// Numbers: the choice without text holds the number.
TEST_F(GenParamTest, NumberParametersRoundTripThroughTheirTexts)
{
    for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) {
        CNewGenParam& param = Param(index);
        // Only the string edit form is covered here, since the long form reads text by other rules
        // and is tested separately.
        if (param.Kind() != GenParamKind::Number || !(param.flags & ED_FLD_STRING)) continue;
        SCOPED_TRACE(param.identifier);
        // The choice that holds the number is the last one; choices before it may carry texts.
        const int member = param.choices.back().member;
        // The ends of the unsigned 32-bit range and one number between them. 4294967295 would come
        // out as -1 if the text were made from a signed value.
        for (uint32_t number : {0u, 1234u, 4294967295u}) {
            Member(member) = number;
            param.CNewGenParam::Update(0, false);
            EXPECT_EQ(param.value, number);
            EXPECT_EQ(param.valueText, std::to_string(number));
            // 7 is none of the three numbers, so a match afterwards proves that the parse wrote
            // the member.
            Member(member) = 7;
            CMemberAlias parsed;
            EXPECT_TRUE(param.ParseEditorText(param.valueText, &parsed));
            EXPECT_EQ(parsed.member, member);
            EXPECT_EQ(Member(member), number);
        }
    }
    // With an argument, GetValueText formats that number rather than the parameter's current
    // VALUE.
    EXPECT_EQ(Param(Gp::GVDL_AMPLITUDE).GetValueText(1234), "1234");
}

// A choice is available by its board option: a plain option must be 1, an
// equation option is computed, a two-value array decides by the video type.
TEST_F(GenParamTest, AvailabilityFollowsTheBoardOption)
{
    // The type word is handed to AddChoice to make the option, setUp then alters that option or a
    // member, and digital picks the video type through VDC_DIG. A null setUp leaves the option as
    // AddChoice made it.
    struct Case {
        const char* name;
        uint32_t typeWord;
        std::function<void(brd_opt_clss&)> setUp;
        bool digital;
        bool available;
    };
    const Case cases[] = {
        {"no", 0, nullptr, false, false},
        {"yes", 1, nullptr, false, true},
        {"two is not yes", 2, nullptr, false, false},
        {"an equation that holds", 0x20000000, nullptr, false, true},
        {"an equation that fails", 0x20000000, [&](brd_opt_clss&) { Member(Mbr::VDL_AMPL) = 100; }, false, false},
        {"an equation not parsed", 0x20000000, [](brd_opt_clss& o) { o.equation.reset(); }, false, false},
        {"analog of an array", 0x10000000, [](brd_opt_clss& o) { o.array->values[0] = 1; }, false, true},
        {"digital of the same array", 0x10000000, [](brd_opt_clss& o) { o.array->values[0] = 1; }, true, false},
        {"digital of an array", 0x10000000, [](brd_opt_clss& o) { o.array->values[1] = 1; }, true, true},
        {"a four-value array", 0x40000000, nullptr, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNewGenParam& param = AddParam(("GTEST_AVAIL_" + std::to_string(n)).c_str(), ONE_VAL_PAR);
        // Each case needs an option name of its own: an option that already exists keeps its type,
        // so a reused name would run every case against the first case's option. The member name
        // can be shared because availability does not depend on it here.
        const std::string option = "TEST_AVAIL_OPTION_" + std::to_string(n++);
        param.AddChoice(CMemberAlias(), "TEST_AVAIL_MEMBER", option.c_str(), c.typeWord, CHOICE_VALUE_POSITION);
        // Fetched only after AddChoice, which is what creates the record.
        brd_opt_clss& record = Option(param.choices[0].option);
        if (record.IsEquationOption())
            record.equation = Parse(EQK_BOARD_OPTION, param.choices[0].option, "value = VDL_AMPL > 500");
        // The default lets the equation hold, as 700 > 500. The failing case lowers the member to
        // 100 in its setUp, which is why setUp has to run after this line.
        Member(Mbr::VDL_AMPL) = 700;
        Member(Mbr::VDC_DIG) = c.digital ? 1 : 0;
        // Calling an empty std::function would throw, hence the check.
        if (c.setUp) c.setUp(record);
        EXPECT_EQ(param.IsAvailable(param.choices[0]), c.available);
        // No choice is marked here, so being offered comes down to being available.
        EXPECT_EQ(param.IsOffered(param.choices[0]), c.available);
    }
}

TEST_F(GenParamTest, MarksForceAndHideChoices)
{
    // The two options are set apart so that both kinds of mark have something to overrule:
    // software trigger starts as unavailable and hardware trigger as available.
    CNewGenParam& mode = Param(Gp::GGRB_MODE);  // continuous, software trigger, hardware trigger
    Option(Bopt::GRAB_ON_SW_TRG_AV).value = 0;
    Option(Bopt::GRAB_ON_HW_TRG_AV).value = 1;
    std::vector<std::string> texts;
    mode.GetChoiceTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"continuous", "hardware trigger"}));

    // Forced: offered though its option says no. Hidden: not offered though
    // its option says yes, and only for the next list.
    mode.MarkChoice(Txt::SOFTWARE_TRIGGER, 1, 0);
    mode.ForceOff(Mbr::GRB_MD_HW_TRG);
    // IsOffered only reads the marks. GetChoiceTexts is what uses up the hidden one: the first
    // list leaves out hardware trigger and the second has it again, while software trigger stays
    // forced in both until ResetChoiceMarks.
    EXPECT_TRUE(mode.IsOffered(mode.choices[1]));
    EXPECT_FALSE(mode.IsOffered(mode.choices[2]));
    texts.clear();
    mode.GetChoiceTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"continuous", "software trigger"}));
    texts.clear();
    mode.GetChoiceTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"continuous", "software trigger", "hardware trigger"}));

    // A mark for another option or of another value does nothing.
    mode.MarkChoice(Txt::CONTINUOUS, 0, Bopt::GRAB_ON_HW_TRG_AV);
    // The mark value 2 is neither hide nor force, so both flags must stay clear.
    mode.SetChoiceMark(&mode.choices[0], 2);
    EXPECT_FALSE(mode.choices[0].hidden || mode.choices[0].forced);
    mode.ResetChoiceMarks();
    // With the forced mark gone, the option decides again, and it is still 0.
    EXPECT_FALSE(mode.IsOffered(mode.choices[1]));
}

// A choice without text has no marks of its own: its reference stays "no
// text" whatever is marked and cleared.
TEST_F(GenParamTest, AChoiceWithoutTextCarriesNoMark)
{
    CNewGenParam& channels = Param(Gp::GVDC_ANA_VID_CH);
    for (const CMemberAlias& choice : channels.choices) EXPECT_TRUE(channels.IsOffered(choice));
    // Hiding works through the member, so it also reaches a choice that has no text to be marked
    // by.
    channels.ForceOff(Mbr::VDC_IN_CH1);
    EXPECT_FALSE(channels.IsOffered(channels.choices[1]));
    channels.ResetChoiceMarks();
    EXPECT_TRUE(channels.IsOffered(channels.choices[1]));
    for (const CMemberAlias& choice : channels.choices) EXPECT_EQ(choice.text, CHOICE_TEXT_NONE);
    // VALUE is 2 while the text of choices[3] is asked for, which shows that the answer "2" comes
    // from VALUE and not from the position of the choice.
    channels.value = 2;
    EXPECT_EQ(channels.GetChoiceText(&channels.choices[3]), "2") << "the text of a choice without text is VALUE";
}

TEST_F(GenParamTest, TheFallbackTakesTheFirstOfferedChoiceAndShowsItDisabled)
{
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    Option(Bopt::C_COL_VID_AVAIL).array->values[0] = 1;
    // With all members at 0 no choice matches, and that sends Update into the fallback. Composite
    // color is the second choice, hence VALUE 2.
    SetOnly(standard, Mbr::VDC_MONO, 0);
    standard.CNewGenParam::Update(0, false);
    EXPECT_EQ(standard.value, 2u);
    EXPECT_EQ(standard.valueText, "composite color");
    EXPECT_FALSE(standard.enabled);
    EXPECT_EQ(ChoiceMembers(standard), std::vector<uint32_t>(7, 0)) << "a disabled parameter keeps its members at 0";

    // An enable equation that enables it keeps the choice taken.
    standard.enable[1] = Parse(EQK_ENABLE, Gp::GVDC_VID_SIGNAL_STD, "enable = ENABLE[ 1 ]");
    // The equation is stored on the parameter and evaluated inside Update, so a failed parse has
    // to stop the test here.
    ASSERT_TRUE(standard.enable[1]);
    // The members are still 0 from the first run, so the fallback is taken once more. This time
    // the parameter ends up enabled, and the chosen member is kept at 1 instead of being cleared.
    standard.CNewGenParam::Update(0, false);
    EXPECT_TRUE(standard.enabled);
    EXPECT_EQ(Member(Mbr::VDC_C_COLOR), 1u);
    EXPECT_TRUE(engine.data.members[Mbr::VDC_C_COLOR].IsSet());
}

TEST_F(GenParamTest, WithAPreferredMemberTheFallbackTakesOnlyItsChoices)
{
    CNewGenParam& clamping = Param(Gp::GVDT_CLAMPING);
    // Every choice is made available, so that the preferred member, and not availability, decides
    // which choice the fallback takes.
    for (const CMemberAlias& choice : clamping.choices) Option(choice.option).value = 1;
    SetOnly(clamping, Mbr::VDT_CLP_BPO, 0);
    EXPECT_TRUE(clamping.SelectPreferredMember(Mbr::VDT_CLP_SYN));
    clamping.enable[0] = Parse(EQK_ENABLE, Gp::GVDT_CLAMPING, "enable = ENABLE[ 1 ]");
    clamping.CNewGenParam::Update(0, false);
    // Without the preference the first offered choice would be taken; with it the third is, giving
    // VALUE 3 and members 0, 0, 1.
    EXPECT_EQ(clamping.value, 3u);
    EXPECT_EQ(ChoiceMembers(clamping), (std::vector<uint32_t>{0, 0, 1}));

    // A preferred member that is not offered takes nothing.
    Option(Bopt::CLAMP_FPORCH_AVAIL).value = 0;
    EXPECT_FALSE(clamping.SelectPreferredMember(Mbr::VDT_CLP_FPO));
    // SelectPreferredMember has just refused this member, so the field is set directly to let
    // Update itself meet a preference that is not offered. It then falls to no other choice: VALUE
    // stays 0 and no member is set.
    clamping.preferredMember = Mbr::VDT_CLP_FPO;
    SetOnly(clamping, Mbr::VDT_CLP_BPO, 0);
    clamping.CNewGenParam::Update(0, false);
    EXPECT_EQ(clamping.value, 0u);
    EXPECT_EQ(clamping.valueText, "0");
    EXPECT_EQ(ChoiceMembers(clamping), (std::vector<uint32_t>{0, 0, 0}));
}

// "non-standard" has no member: the fallback takes it without writing one.
TEST_F(GenParamTest, TheFallbackNeverWritesThroughAChoiceWithoutMember)
{
    CNewGenParam& standard = Param(Gp::GVDT_STANDARD);
    standard.enable[0] = Parse(EQK_ENABLE, Gp::GVDT_STANDARD, "enable = ENABLE[ 1 ]");
    SetOnly(standard, Mbr::VDT_STD_170, 0);
    // A full copy of the members, because a write through index -1 or to a wrong member could show
    // up anywhere and not only among this parameter's choices.
    const auto before = engine.data.members;
    standard.CNewGenParam::Update(0, false);
    EXPECT_EQ(standard.value, 1u);
    EXPECT_EQ(standard.valueText, "non-standard");
    // The sizes have to agree before the loop indexes both arrays together.
    ASSERT_EQ(engine.data.members.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Update itself writes the enabled state to this member, so it may differ without any
        // choice having been written.
        if (i == Mbr::DAT_ENABLED) continue;
        EXPECT_EQ(engine.data.members[i].value, before[i].value) << engine.data.members[i].name;
    }
    // Read from its text, it sets no member either.
    EXPECT_TRUE(standard.ParseEditorText("non-standard", nullptr));
    EXPECT_EQ(ChoiceMembers(standard), std::vector<uint32_t>(6, 0));
}

TEST_F(GenParamTest, UpdateWithAMemberSelectsItsChoice)
{
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    SetOnly(standard, Mbr::VDC_MONO, 1);
    // A member given to Update is selected in place of the one that is set: monochrome is at 1
    // before the call, yet S-VHS, the sixth choice, wins and monochrome is cleared. The 0 passed
    // by other tests selects nothing.
    standard.CNewGenParam::Update(Mbr::VDC_SVID, true);
    EXPECT_EQ(standard.value, 6u);
    EXPECT_EQ(standard.valueText, "S-VHS (Y/C)");
    EXPECT_EQ(ChoiceMembers(standard), (std::vector<uint32_t>{0, 0, 0, 0, 0, 1, 0}));
}

// The first choice with a board option decides whether a multi-value
// parameter is enabled; disabled, its member is cleared. (The base update:
// the exposure class enables its division by the timer's mode.)
TEST_F(GenParamTest, AMultiValueParameterIsEnabledByItsFirstOption)
{
    // The three updates build on each other. Position 3 with its option at 1 is enabled; with the
    // option at 0 the parameter is disabled and its member cleared; the third run then reads
    // position 0 from that cleared member.
    CNewGenParam& division = Param(Gp::GEXP_CLK_DIV);
    Member(Mbr::EXP_CLK_DIVF) = 3;
    Option(Bopt::EXP_CLK_DVED_AV).value = 1;
    division.CNewGenParam::Update(0, false);
    EXPECT_TRUE(division.enabled);
    EXPECT_EQ(division.valueText, "base clock / 8");

    Option(Bopt::EXP_CLK_DVED_AV).value = 0;
    division.CNewGenParam::Update(0, false);
    EXPECT_FALSE(division.enabled);
    // VALUE still shows the position that was read, although the member behind it is now 0.
    EXPECT_EQ(division.value, 3u);
    EXPECT_EQ(Member(Mbr::EXP_CLK_DIVF), 0u);

    // Position 0 comes before any choice with an option: enabled.
    division.CNewGenParam::Update(0, false);
    EXPECT_TRUE(division.enabled);
}

TEST_F(GenParamTest, EnableEquationsSeeTheEnabledStateAndMayChangeIt)
{
    CNewGenParam& hue = Param(Gp::GVDL_HUE);
    hue.enable[0] = Parse(EQK_ENABLE, Gp::GVDL_HUE, "enable = VDL_SATUR.SETVALUE[ DAT_ENABLED + 40 ]");
    hue.enable[1] = Parse(EQK_ENABLE, Gp::GVDL_HUE, "enable = ENABLE[ VDL_HUE < 100 ]");
    Member(Mbr::VDL_HUE) = 60;
    EXPECT_EQ(hue.CNewGenParam::Update(0, false), 0);
    // DAT_ENABLED reads 1 while the equation runs, so the result is 1 + 40 = 41. An enable
    // equation can therefore depend on the state found before it and also write to other members.
    EXPECT_EQ(Member(Mbr::VDL_SATUR), 41u);
    EXPECT_TRUE(hue.enabled);
    EXPECT_EQ(Member(Mbr::VDL_HUE), 60u);

    // 160 < 100 fails, so ENABLE gets 0 and the parameter is disabled; with 60 above it held.
    Member(Mbr::VDL_HUE) = 160;
    hue.CNewGenParam::Update(0, false);
    EXPECT_FALSE(hue.enabled);
    EXPECT_EQ(Member(Mbr::VDL_HUE), 0u) << "a disabled parameter clears its members";
}

TEST_F(GenParamTest, AParameterOfNoKindIsLeftToItsClass)
{
    CNewGenParam& horizontal = Param(Gp::GVDT_HORIZONTAL);
    // The return value 1 tells the caller that the base update did not handle the parameter.
    // Editor text is refused as well, but without an error box.
    EXPECT_EQ(horizontal.CNewGenParam::Update(0, false), 1);
    EXPECT_EQ(horizontal.valueText, "0");
    EXPECT_EQ(horizontal.GetValueText(), "");
    EXPECT_FALSE(horizontal.ParseEditorText("Sync", nullptr));
    EXPECT_TRUE(ui.boxes.empty());
    // With flags 0 and no choices at all the result is 0, unlike the parameter above.
    EXPECT_EQ(AddParam("GTEST_EMPTY", 0).CNewGenParam::Update(0, false), 0);
}

// The member field is the value expected after the parse, also when the text is refused: a refused
// text still overwrites the member, with the number read so far or with 0.
struct EditCase {
    const char* text;
    bool accepted;
    uint32_t member;
    const char* box;  // the error box shown, or null
};

// ASSERT_EQ needs a function that returns void, and it leaves only this helper: after a failure
// the remaining cases are skipped, but the calling test goes on.
void CheckEdits(CNewGenParam& param, int member, const std::vector<EditCase>& cases, RecordingEngineUi& ui,
                CGenParamHandler& engine)
{
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.text);
        ui.boxes.clear();
        // No case expects 777, so each one proves that the parse wrote the member, whether it
        // accepted the text or not.
        engine.data.members[member].value = 777;
        EXPECT_EQ(param.ParseEditorText(c.text, nullptr), c.accepted);
        EXPECT_EQ(engine.data.members[member].value, c.member);
        EXPECT_TRUE(engine.data.members[member].IsSet());
        ASSERT_EQ(ui.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(ui.boxes[0].text, c.box);
        }
    }
}

constexpr const char* kInvalid = "Internal error: Invalid parameter value.";

TEST_F(GenParamTest, NumbersAreReadWithTheBaseOfTheirPrefix)
{
    // The prefix picks the base: "0x1F" is 16 + 15 = 31 and "017" is 8 + 7 = 15. "08" starts as
    // octal, where 8 is no digit, so 0 is read and the rest counts as trailing text. 4294967296 is
    // one more than 32 bits can hold and leaves 0, not a cut number.
    CheckEdits(Param(Gp::GVDL_AMPLITUDE), Mbr::VDL_AMPL,
               {
                   {"1234", true, 1234, nullptr},
                   {"0x1F", true, 31, nullptr},
                   {"0X1f", true, 31, nullptr},
                   {"017", true, 15, nullptr},
                   {"  42", true, 42, nullptr},
                   {"", true, 0, nullptr},
                   {"4294967295", true, 4294967295u, nullptr},
                   // Trailing text: refused, the number read is kept.
                   {"12ab", false, 12, kInvalid},
                   {"42 ", false, 42, kInvalid},
                   {"08", false, 0, kInvalid},
                   {"abc", false, 0, kInvalid},
                   // What does not fit is refused whole.
                   {"4294967296", false, 0, kInvalid},
                   {"-3", false, 0, kInvalid},
               },
               ui, engine);
}

TEST_F(GenParamTest, LongAndDoubleEditFields)
{
    // The long form is signed, decimal and lenient. Reading stops at the first character that does
    // not fit, so "12abc" gives 12 and "0x10" gives 0, both accepted. Numbers out of range end at
    // the nearest limit, and negative ones are stored in the unsigned member as two's complement.
    CNewGenParam& wide = AddParam("GTEST_LONG", NUM_PAR | ED_FLD_LONG);
    // AddChoice creates the named member and returns its index, which is the only way the test
    // learns where to look.
    const int member = wide.AddChoice(CMemberAlias(), "TEST_LONG", "", 0, CHOICE_VALUE_POSITION);
    CheckEdits(wide, member,
               {
                   {"-42", true, static_cast<uint32_t>(-42), nullptr},
                   {"12abc", true, 12, nullptr},
                   {"abc", true, 0, nullptr},
                   {"0x10", true, 0, nullptr},
                   {"99999999999", true, 0x7FFFFFFF, nullptr},
                   {" -99999999999", true, 0x80000000, nullptr},
               },
               ui, engine);

    CNewGenParam& real = AddParam("GTEST_DOUBLE", NUM_PAR | ED_FLD_DOUBLE);
    const int realMember = real.AddChoice(CMemberAlias(), "TEST_DOUBLE", "", 0, CHOICE_VALUE_POSITION);
    CheckEdits(real, realMember, {{"1.5", false, 0, "Internal error: Bad numerical value for parameter."}}, ui,
               engine);

    // A number parameter with no edit form reads nothing.
    CheckEdits(Param(Gp::GVDL_PEDESTAL), Mbr::VDL_PED_AMP, {{"50", true, 0, nullptr}}, ui, engine);
}

TEST_F(GenParamTest, ChoiceTextsAreReadExactly)
{
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    CheckEdits(standard, Mbr::VDC_RGB_COL,
               {
                   {"RGB color", true, 1, nullptr},
                   {"rgb color", false, 0, kInvalid},
                   {"RGB color ", false, 0, kInvalid},
                   {"unused", true, 0, nullptr},
               },
               ui, engine);
    // This relies on "unused" being the last case, because it checks the members that case left
    // behind.
    EXPECT_EQ(ChoiceMembers(standard), std::vector<uint32_t>(7, 0)) << "\"unused\" leaves every member at 0";

    // A choice without text is never named by a text, not even an empty one.
    CheckEdits(Param(Gp::GVDC_ANA_VID_CH), Mbr::VDC_IN_CH0, {{"", false, 0, kInvalid}}, ui, engine);

    // Texts quoted in an infofile are read as well.
    CNewGenParam& board = AddParam("GTEST_BOARD", MULT_VAL_PAR);
    // Both choices name the same member, so it holds the position: "second" is position 1, and
    // that is the number expected in it.
    board.AddChoiceWithText("TEST_BOARD_MEMBER", "", "first", 0, CHOICE_VALUE_POSITION);
    const int member = board.AddChoiceWithText("TEST_BOARD_MEMBER", "", "second", 0, CHOICE_VALUE_POSITION);
    CheckEdits(board, member, {{"second", true, 1, nullptr}}, ui, engine);
}

TEST_F(GenParamTest, SelectingAChoiceSetsOnlyItsMember)
{
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    // The argument is an index from zero while VALUE counts from one, so index 2 gives VALUE 3.
    EXPECT_EQ(standard.SelectChoice(2), 1);
    EXPECT_EQ(standard.value, 3u);
    EXPECT_EQ(ChoiceMembers(standard), (std::vector<uint32_t>{0, 0, 1, 0, 0, 0, 0}));
    // 7 is one past the last of the seven choices. A refused index returns 0 and leaves VALUE
    // alone, whereas -1 is valid and means no choice: VALUE becomes 0 and every member is cleared.
    EXPECT_EQ(standard.SelectChoice(7), 0);
    EXPECT_EQ(standard.SelectChoice(-2), 0);
    EXPECT_EQ(standard.value, 3u);
    EXPECT_EQ(standard.SelectChoice(-1), 1);
    EXPECT_EQ(standard.value, 0u);
    EXPECT_EQ(ChoiceMembers(standard), std::vector<uint32_t>(7, 0));

    // The last choice of the member is selected; VALUE is its first.
    CNewGenParam& format = Param(Gp::GEXP_TRG_FORMAT);
    // The result says whether a choice with that member exists, so a member of another parameter
    // gives 0.
    EXPECT_EQ(format.SelectMember(Mbr::EXP_TRG_422), 1);
    EXPECT_EQ(format.value, 2u);
    EXPECT_EQ(format.SelectMember(Mbr::VDL_AMPL), 0);
    EXPECT_EQ(Param(Gp::GGRB_TRG_SIGNAL).SelectMember(Mbr::VDL_AMPL), 0) << "no choice at all";
}

TEST_F(GenParamTest, MembersFollowVALUEChoiceByChoice)
{
    CNewGenParam& format = Param(Gp::GEXP_TRG_FORMAT);  // TTL, 422 (delayed), TTL, 422 (not delayed)
    Member(Mbr::EXP_TRG_422) = 1;
    format.value = 1;
    // With 0 the members are written from VALUE, and with 1 VALUE is read from the members.
    // Writing stops at the first match: VALUE 1 sets TTL and never reaches 422, which keeps its 1.
    format.SyncWithMembers(0);
    EXPECT_EQ(Member(Mbr::EXP_TRG_TTL), 1u);
    EXPECT_EQ(Member(Mbr::EXP_TRG_422), 1u) << "the choices after the match keep their members";
    format.SyncWithMembers(1);
    EXPECT_EQ(format.value, 1u);
    // Each choice adds its member, so shared members count twice: 1 + 1 + 1 + 1 = 4 from only two
    // members.
    EXPECT_EQ(format.SumChoiceMembers(true), 4u);
    EXPECT_EQ(format.SumChoiceMembers(false), 0u);

    // With one member for all choices, both directions simply copy the number: 5 goes to the
    // member, and 6 comes back from it.
    CNewGenParam& input = Param(Gp::GPCK_IN_FREQ);
    input.value = 5;
    input.SyncWithMembers(0);
    EXPECT_EQ(Member(Mbr::PCK_INTDIVF), 5u);
    Member(Mbr::PCK_INTDIVF) = 6;
    input.SyncWithMembers(1);
    EXPECT_EQ(input.value, 6u);
}

TEST_F(GenParamTest, ChoicesByValueAreLookedUpWithinTheChoices)
{
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    // One-value parameters count from one, so value 3 is choices[2], 0 is no choice and 8 lies
    // past the seventh. Without an argument the current VALUE is looked up.
    EXPECT_EQ(standard.FindChoiceByValue(3), &standard.choices[2]);
    EXPECT_EQ(standard.FindChoiceByValue(0), nullptr);
    EXPECT_EQ(standard.FindChoiceByValue(8), nullptr);
    standard.value = 7;
    EXPECT_EQ(standard.FindChoiceByValue(), &standard.choices[6]);
    EXPECT_EQ(standard.GetValueText(0), "disabled");
    EXPECT_EQ(standard.GetValueText(9), "");

    // The width's values are bits, not positions: none is read past the choices.
    CNewGenParam& width = Param(Gp::GVDC_VID_WIDTH);
    EXPECT_EQ(width.FindChoiceByValue(8), nullptr);
    EXPECT_EQ(width.FindChoiceByValue(64), nullptr);
    EXPECT_EQ(width.CNewGenParam::GetValueText(16), "");

    CNewGenParam& input = Param(Gp::GPCK_IN_FREQ);
    // Multi-value parameters count from zero, so here value 2 is choices[2], and value 7 reads as
    // 2 to the power of 7 times the pixel clock.
    EXPECT_EQ(input.FindChoiceByValue(2), &input.choices[2]);
    EXPECT_EQ(input.GetValueText(7), "128 * pixel clock");
    EXPECT_EQ(input.GetValueText(9), "");
    // All choices share this member, and the first one is returned.
    EXPECT_EQ(input.FindChoiceByMember(Mbr::PCK_INTDIVF), &input.choices[0]);
    EXPECT_EQ(input.FindChoiceByMember(Mbr::VDL_AMPL), nullptr);
}

TEST_F(GenParamTest, ChoicesAreAddedByName)
{
    CNewGenParam& param = AddParam("GTEST_CHOICES", ONE_VAL_PAR | VOLATILE);
    // The alias holds -1 for member and option, so both come from the names; names not known yet
    // are created, and the index of the member is returned.
    const int made = param.AddChoice(CMemberAlias(-1, -1, Txt::YES), "TEST_NEW_MEMBER", "TEST_NEW_OPTION",
                                     0x10000001, CHOICE_VALUE_POSITION);
    // An index below the built-in count would mean that an existing member was taken instead of a
    // new one, and the checks below would look at the wrong record.
    ASSERT_GE(made, BUILTIN_MEMBER_COUNT);
    EXPECT_TRUE(engine.data.members[made].IsDynamic());
    EXPECT_TRUE(engine.data.members[made].IsVolatile()) << "members of a VOLATILE parameter are volatile";
    const brd_opt_clss& option = Option(param.choices[0].option);
    EXPECT_EQ(option.name, "TEST_NEW_OPTION");
    ASSERT_TRUE(option.array);
    EXPECT_EQ(option.array->count, 2u);

    // Existing names are found; the option keeps its type; values as given.
    EXPECT_EQ(param.AddChoice(CMemberAlias(-1, -1, Txt::NO), "VDL_AMPL", "PLL_FREQ_LIMIT", 1, 40), Mbr::VDL_AMPL);
    EXPECT_EQ(param.choices[1].option, Bopt::PLL_FREQ_LIMIT);
    EXPECT_TRUE(Option(Bopt::PLL_FREQ_LIMIT).array);
    EXPECT_EQ(param.choices[1].value, 40);
    EXPECT_EQ(param.AddChoice(CMemberAlias(), "", "NO_BOPTION", 1, CHOICE_VALUE_POSITION), -1);
    // An empty member name and "NO_BOPTION" both give -1. The value still follows the position:
    // this is the third choice, so it gets 3.
    EXPECT_EQ(param.choices[2].member, -1);
    EXPECT_EQ(param.choices[2].option, -1);
    EXPECT_EQ(param.choices[2].value, 3);
    // The three choices so far have a dynamic member, the built-in VDL_AMPL and none, so only one
    // is counted with false.
    EXPECT_EQ(param.GetChoiceCount(true), 3);
    EXPECT_EQ(param.GetChoiceCount(false), 1) << "only choices of non-dynamic members";

    // The infofile form: "NO_STRING" is no text; nothing for three empty names.
    EXPECT_EQ(param.AddChoiceWithText("", "", "", 0, 0), 0);
    param.AddChoiceWithText("TEST_NEW_MEMBER", "", "NO_STRING", 0, 0);
    EXPECT_FALSE(param.choices[3].HasText());
    param.AddChoiceWithText("", "", "quoted", 0, 0);
    EXPECT_EQ(param.choices[4].text & CHOICE_TEXT_QUOTED, CHOICE_TEXT_QUOTED);
    EXPECT_EQ(param.GetChoiceText(&param.choices[4]), "quoted");

    // The timer form: text 0 is no text once a name is given.
    EXPECT_EQ(param.AddChoiceById("", "", 0, 1, 0), 0);
    param.AddChoiceById("TEST_NEW_MEMBER", "", 0, 1, 0);
    EXPECT_FALSE(param.choices[5].HasText());
    param.AddChoiceById("", "", Txt::DISABLED, 1, 0);
    EXPECT_EQ(param.GetChoiceText(&param.choices[6]), "disabled");
    // Three choices came from AddChoice and two each from the other forms. The calls that returned
    // 0 added nothing, otherwise the indexes used above would have shifted.
    EXPECT_EQ(param.choices.size(), 7u);
    // Renumbering replaces the values given when the choices were added: the last one was added
    // with 0 and now has 7, its position counted from one.
    EXPECT_EQ(param.NumberChoices(), 7);
    EXPECT_EQ(param.choices[6].value, 7);

    // The engine's forms, for the built-in parameters.
    engine.AddChoices(Gp::GGRB_TRG_SIGNAL, BITWISE_ERR_ID, {CMemberAlias(made, -1, Txt::TTL), CMemberAlias()});
    // The flag passed to AddChoices joins the ones the parameter already had instead of replacing
    // them.
    EXPECT_EQ(Param(Gp::GGRB_TRG_SIGNAL).flags, ONE_VAL_PAR | BRD_OPT_ON | BITWISE_ERR_ID);
    ASSERT_EQ(Param(Gp::GGRB_TRG_SIGNAL).choices.size(), 2u);
    EXPECT_EQ(Param(Gp::GGRB_TRG_SIGNAL).choices[1].value, 2);
}

TEST_F(GenParamTest, ClearingMembersCanSpareTheBuiltInOnes)
{
    CNewGenParam& param = AddParam("GTEST_CLEAR", MULT_VAL_PAR);
    // One choice gets a new member and the other a built-in one, so that the two calls of
    // ClearMembers can be told apart.
    const int dynamic = param.AddChoice(CMemberAlias(), "TEST_CLEAR_DYNAMIC", "", 0, CHOICE_VALUE_POSITION);
    param.AddChoice(CMemberAlias(), "VDL_HUE", "", 0, CHOICE_VALUE_POSITION);
    Member(dynamic) = 5;
    Member(Mbr::VDL_HUE) = 6;
    // With false only members made at run time are cleared; true clears the built-in ones too.
    param.ClearMembers(false);
    EXPECT_EQ(Member(dynamic), 0u);
    EXPECT_EQ(Member(Mbr::VDL_HUE), 6u);
    param.ClearMembers(true);
    EXPECT_EQ(Member(Mbr::VDL_HUE), 0u);
}

TEST_F(GenParamTest, AnInfofileParametersPageIsFoundByItsCaptionOnce)
{
    CNewGenParam& param = AddParam("GTEST_PAGE", NUM_PAR | ED_FLD_STRING);
    param.displayName = "Board Gain";
    const int member = param.AddChoice(CMemberAlias(), "TEST_GAIN", "", 0, CHOICE_VALUE_POSITION);
    // Both start at -1 so that a 0 written by GetPage can be told from an output left untouched.
    int dialog = -1, caption = -1;
    param.GetPage(&dialog, &caption);
    EXPECT_EQ(dialog, 0) << "without a page caption nothing is looked up";
    EXPECT_TRUE(ui.pageLookups.empty());

    param.pageCaption = "Board Options";
    param.GetPage(&dialog, nullptr);
    EXPECT_EQ(dialog, 0);
    ui.pages["Board Options"] = 3001;
    // The lookup before this one found nothing and was not kept, so this call asks the UI again
    // and stores 3001. The next call is answered from the stored page, which makes two lookups in
    // all.
    param.GetPage(&dialog, &caption);
    param.GetPage(&dialog, nullptr);
    EXPECT_EQ(dialog, 3001);
    EXPECT_EQ(caption, 0);
    EXPECT_EQ(ui.pageLookups.size(), 2u) << "looked up until found, then kept";

    Member(member) = 12;
    // Update has to come before AddReportRow so that the parameter's value reflects the member
    // just written. Rows are appended in the order of the calls.
    param.CNewGenParam::Update(0, false);
    std::vector<GenParamReportRow> rows;
    param.AddReportRow(rows);
    Member(Mbr::PCK_INTDIVF) = 2;
    Param(Gp::GPCK_IN_FREQ).CNewGenParam::Update(0, false);
    Param(Gp::GPCK_IN_FREQ).AddReportRow(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].page, "Board Options");
    EXPECT_EQ(rows[0].parameter, "Board Gain");
    EXPECT_EQ(rows[0].value, "12");
    EXPECT_EQ(rows[1].page, "Pixel Clock");
    EXPECT_EQ(rows[1].parameter, "Input Frequency");
    EXPECT_EQ(rows[1].value, "4 * pixel clock");
}

TEST_F(GenParamTest, EquationWordsActOnTheirParameter)
{
    CNewGenParam& mode = Param(Gp::GGRB_MODE);
    Option(Bopt::GRAB_ON_SW_TRG_AV).value = 1;
    EquationRef select = Parse(EQK_VALID, Gp::GGRB_MODE, "valid = SELECTMEMBER[ GRB_MD_SW_TRG.INDEX ]");
    ASSERT_TRUE(select);
    // Evaluating the equation changes the engine: the owner, the grab mode, selects the choice of
    // that member, setting it to 1 and clearing continuous. The INDEX suffix passes the member's
    // number and not its value.
    EXPECT_EQ(select->Evaluate().value, 1);
    EXPECT_EQ(mode.value, 2u);
    EXPECT_EQ(Member(Mbr::GRB_MD_SW_TRG), 1u);
    EXPECT_EQ(Member(Mbr::GRB_MD_CONT), 0u);

    EquationRef hide = Parse(EQK_ENABLE, Gp::GGRB_MODE, "enable = FORCEOFF[ GRB_MD_SW_TRG.INDEX ]");
    ASSERT_TRUE(hide);
    hide->Evaluate();
    EXPECT_TRUE(mode.choices[1].hidden);

    // UPDATE clears the marks and follows the members.
    Member(Mbr::GRB_MD_SW_TRG) = 0;
    Member(Mbr::GRB_MD_CONT) = 1;
    // The text names the parameter itself, so the equation needs no owner and 0 is passed.
    EquationRef update = Parse(EQK_REGISTER, 0, "value = GGRB_MODE.UPDATE");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Evaluate().value, 1);
    EXPECT_FALSE(mode.choices[1].hidden);
    EXPECT_EQ(mode.value, 1u);
    EXPECT_EQ(mode.valueText, "continuous");

    // ERR_ names are the parameter's error messages.
    mode.errorMessages.push_back({3, "ERR_NO_TRIGGER", "No trigger."});
    EquationRef error = Parse(EQK_VALID, Gp::GGRB_MODE, "valid = ERR_NO_TRIGGER * 10");
    ASSERT_TRUE(error);
    // The name stands for the number of the message, so the result is 3 * 10 = 30.
    EXPECT_EQ(error->Evaluate().value, 30);
    EXPECT_EQ(mode.FindErrorMessage(3), &mode.errorMessages[0]);
    EXPECT_EQ(mode.FindErrorMessage(4), nullptr);
    // Names are compared with case, so the lower-case spelling finds nothing.
    EXPECT_EQ(mode.FindErrorMessageByName("ERR_no_trigger"), nullptr);
}

// The error list reaches the parameters' pages and validation through them.
TEST_F(GenParamTest, TheErrorListFindsThePagesOfThePackets)
{
    CErrorPacketList& list = engine.data.errorList;
    list.AddError(3001, "camera error", Gp::GCT_CAMERA_TYPE, Mbr::CT_LS, 0);
    list.AddError(3002, "timing error", Gp::GVDT_TYPE, Mbr::VDT_INTERL, 0);
    // Only the packet whose parameter lies on another page gets a correction text telling the user
    // where to go; the other one stays empty.
    list.MarkPagePackets(engine, 2514, DCF_STATE_OTHER_PAGE);
    EXPECT_EQ(list.Packets()[0].correction, "Select the Camera page to correct the error.");
    EXPECT_EQ(list.Packets()[1].correction, "");
    // Recheck validates the member of each packet through its parameter again and drops the
    // packets that now pass.
    list.Recheck(engine, nullptr);
    EXPECT_TRUE(list.Packets().empty()) << "members without rules pass";
}

TEST_F(GenParamTest, ErrorsOfTheRulesBecomePacketsOfTheirParameter)
{
    CErrorPacketList& list = engine.data.errorList;
    CNewGenParam& standard = Param(Gp::GVDC_VID_SIGNAL_STD);
    CAutoCorrectHint hint;
    // The hint's flag is copied into the packet. The second error is added without a hint, and its
    // flag is therefore 0.
    hint.packetFlag = 1;
    EXPECT_EQ(standard.AddError(Mbr::VDC_MONO, "Monochrome is not possible here.", &hint), 1);
    EXPECT_EQ(standard.AddError(Mbr::VDC_SVID, 2657, nullptr), 1);
    const std::string format = EngineString(35009);
    EXPECT_EQ(standard.AddErrorFormat(Mbr::VDC_YUVVID, 35009, &hint, std::string(200, 'x'), "field"), 1);
    ASSERT_EQ(list.Packets().size(), 3u);
    EXPECT_EQ(list.Packets()[0].text, "Monochrome is not possible here.");
    EXPECT_EQ(list.Packets()[0].parameter, Gp::GVDC_VID_SIGNAL_STD);
    EXPECT_EQ(list.Packets()[0].member, Mbr::VDC_MONO);
    EXPECT_EQ(list.Packets()[0].flag, 1);
    EXPECT_EQ(list.Packets()[1].text, "Internal error: Invalid parameter value.");
    EXPECT_EQ(list.Packets()[1].flag, 0);
    // All 200 characters of the argument would not fit: the text ends 79 characters past the
    // length of the bare format. Its beginning is still that of the format, as the next check
    // shows.
    EXPECT_EQ(list.Packets()[2].text.size(), format.size() + 79) << "cut like the text's buffer";
    EXPECT_EQ(list.Packets()[2].text.compare(0, 36, format, 0, 36), 0);

    // The page error marks the current packet as one for this parameter's page.
    EXPECT_EQ(Param(Gp::GCT_CAMERA_TYPE).AddPageError(), 1);
    // The packet added last is the current one, so the page text goes to index 2 although another
    // parameter reports it.
    EXPECT_EQ(list.Packets()[2].correction, "Select the Camera page to correct the error.");
    EXPECT_EQ(list.GetState(), DCF_STATE_OTHER_PAGE);

    FakeEngineDocument document;
    engine.document = &document;
    // The first call removes the packet and returns true; the second finds none and returns false.
    // Only the call that changed the list tells the document, hence a single state change.
    EXPECT_TRUE(standard.ClearMemberErrors(Mbr::VDC_MONO));
    EXPECT_FALSE(standard.ClearMemberErrors(Mbr::VDC_MONO));
    EXPECT_EQ(document.stateChanges, 1);
    EXPECT_EQ(list.Packets().size(), 2u);
    // The document is a local of this test and dies before the fixture's engine, so the engine
    // must not keep a pointer to it.
    engine.document = nullptr;
}

// A parameter whose validation answers what the test says.
class ScriptedParam : public CNewGenParam {
public:
    ScriptedParam(CGenParamHandler* engine, uint32_t flags) : CNewGenParam(engine, 1, "GTEST_SCRIPTED", flags) {}
    // Takes the place of the rules CheckMember would run. An odd result also records an error
    // packet, so 1 and 129 both leave a text to show while 0 leaves none.
    int ValidMember(int member, CAutoCorrectHint* hint) override
    {
        ++checks;
        if (result & 1) AddError(member, "scripted error", hint);
        return result;
    }
    int result = 0;
    // Counts the calls, so the test can tell a validation that passed from one that was never run.
    int checks = 0;
};

TEST_F(GenParamTest, CheckMemberShowsWhatFailed)
{
    // The result is what the validation answers; live, flags and the option word decide whether
    // CheckMember runs it and which box, if any, follows a failure.
    struct Case {
        int result;
        bool live;
        uint32_t flags;
        uint32_t optionWord;
        bool passes;
        const char* box;
    };
    // Result 129 shows the memory message unless the engine is live and the parameter interactive,
    // when the recorded error is shown instead. With an option word of 0 the check fails silently,
    // and with continuous validation turned off it passes without asking the parameter at all.
    const Case cases[] = {
        {0, false, 0, DCF_OPT_SHOW_ALL_MESSAGES, true, nullptr},
        {1, false, 0, DCF_OPT_SHOW_ALL_MESSAGES, false, "scripted error\n"},
        {129, false, 0, DCF_OPT_SHOW_ALL_MESSAGES, false, "Internal error: Out of memory space."},
        {129, true, IS_INTERACTIVE, DCF_OPT_SHOW_ALL_MESSAGES, false, "scripted error\n"},
        {1, false, 0, 0, false, nullptr},
        {1, false, 0, DCF_OPT_NO_CONTINUOUS_VALIDATION, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A new parameter for each case starts its count of checks at 0. The cast below is valid
        // because this index belongs to the object just added.
        const int index = engine.AddGenParam(std::make_unique<ScriptedParam>(&engine, c.flags));
        auto& param = static_cast<ScriptedParam&>(Param(index));
        param.result = c.result;
        engine.live = c.live;
        engine.data.optionWord = c.optionWord;
        // The error list has an option word of its own, so both are set to keep them in step.
        engine.data.errorList.optionWord = c.optionWord;
        // Reset so that the check below proves that CheckMember makes the parameter it works on
        // the current one.
        engine.currentParam = 0;
        ui.boxes.clear();
        EXPECT_EQ(param.CheckMember(Mbr::VDL_AMPL, nullptr), c.passes);
        EXPECT_EQ(engine.currentParam, index);
        EXPECT_EQ(param.checks, c.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION ? 0 : 1);
        EXPECT_EQ(ui.BoxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        // Removes the packet a failing case left in the list, so that the next case's box shows
        // only its own error.
        param.ClearMemberErrors(Mbr::VDL_AMPL);
    }
}

}  // namespace
