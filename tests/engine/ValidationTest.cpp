// Validation and automatic correction: ValidateAll over member settings
// (packets, texts, DCF states, messages), the retry, corrections applied,
// failed, undone and nested to the depth limit, the validation words and
// their hint and record tokens, the editor check, trials, and the rows of
// the Auto Correction Report.

#include "engine/AutoCorrectRecord.h"
#include "engine/BuiltinParams.h"
#include "engine/EngineStrings.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/IdentifierResolver.h"
#include "engine/NewGenParam.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Serves both as the message of the level's rule and as the packet text the tests expect, so the
// two cannot drift apart.
constexpr const char* kTooHigh = "Level too high.";

// Every test starts with a new engine that has one extra parameter, GTEST_LEVEL, whose rule fails
// above 1000. The tests differ in what they add to it: a correction, page links, or further
// parameters that the level's equations call.
class ValidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SetUi(&ui);
        engine.document = &document;
        document.report = &report;
        // Corrections are off at the start; a test that wants them sets the option word again,
        // which replaces this one.
        SetOptions(DCF_OPT_SHOW_ALL_MESSAGES);
        // An infofile parameter with a rule: a level above 1000 is an error.
        CNewGenParam& level = AddNumberParam("GTEST_LEVEL", "LEVEL");
        // Both names come back in expected texts: the caption in "Select the Levels page", and
        // both in the report row "Levels / Level".
        level.displayName = "Level";
        level.pageCaption = "Levels";
        level.flags |= ED_FLD_STRING;
        // The rule below names this entry by its identifier; its number 1 is what ADDERROR would
        // take as a plain number, as the nesting test does.
        level.errorMessages.push_back({1, "ERR_TOO_HIGH", kTooHigh});
        SetEquation(level, EQK_VALID, "valid = DAT_ERROR | ( LEVEL > 1000 ? ADDERROR[ ERR_TOO_HIGH ] : 0 )");
        // Kept as an index, and Level() looks the parameter up through it on each use.
        m_level = level.index;
        m_levelMember = MemberIndex("LEVEL");
    }

    // The built-in parameters' rules are not what these tests are about:
    // whole validations run over the infofile parameters alone.
    void DropBuiltinParams()
    {
        // The slots are emptied but not removed, so infofile parameters keep their indexes,
        // whether they were added before or after. A test that reaches a built-in parameter
        // through its Gp index must not call this.
        for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) engine.params[index].reset();
    }

    void SetOptions(uint32_t word)
    {
        // The option word is held twice, by the engine's data and by its error list. Both are set
        // together, since setting one alone would leave them at odds.
        engine.data.optionWord = word;
        engine.data.errorList.optionWord = word;
    }

    CNewGenParam& Level() { return *engine.params[m_level]; }
    uint32_t& LevelValue() { return Member(m_levelMember); }
    uint32_t& Member(int member) { return engine.data.members[member].value; }
    CErrorPacketList& List() { return engine.data.errorList; }

    // Parses text as the first (or, when that one is taken, the second)
    // equation of its kind of param.
    void SetEquation(CNewGenParam& param, int kind, const char* text)
    {
        equation_text_clss entry;
        entry.text = text;
        entry.kind = kind;
        entry.owner = param.index;
        EquationRef parsed = ParseEngineEquation(engine, entry);
        // A failed assertion returns from this helper only; the test that called it runs on
        // without the equation, so look at this message first when later checks fail oddly.
        ASSERT_TRUE(parsed) << engine.loadMessage;
        // Any kind other than EQK_VALID and EQK_AUTOCORRECT goes to the page links. A third
        // equation of one kind would replace the second.
        EquationRef* pair = kind == EQK_VALID ? param.valid : kind == EQK_AUTOCORRECT ? param.autocorrect : param.pagelinks;
        (pair[0] ? pair[1] : pair[0]) = parsed;
    }

    // An infofile parameter of one number member, made with the member.
    CNewGenParam& AddNumberParam(const char* identifier, const char* memberName)
    {
        // The engine takes ownership and answers with the index, which is the parameter's identity
        // in packets and in params.
        const int index = engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, identifier, NUM_PAR));
        // The returned reference stays good while more parameters are added, because params holds
        // owning pointers and the objects themselves do not move.
        CNewGenParam& param = *engine.params[index];
        param.AddChoiceWithText(memberName, "", "NO_STRING", 0, CHOICE_VALUE_POSITION);
        return param;
    }
    int MemberIndex(const char* name)
    {
        int index = -1;
        engine.FindMember(name, &index);
        return index;
    }

    std::vector<std::string> PacketTexts() const
    {
        std::vector<std::string> texts;
        for (const CErrorPacket& packet : engine.data.errorList.Packets()) texts.push_back(packet.text);
        return texts;
    }
    // A running validation lends its hint and its correction record to equations through tokens.
    // The hints are local objects of the caller, so a token still live after the outermost check
    // would lead a later equation to an object that may be gone. The depth must be back at 0 as
    // well, or later corrections would reach their limit too early.
    void ExpectNoContextLeft()
    {
        EXPECT_EQ(engine.validationTokens.hints.LiveCount(), 0u);
        EXPECT_EQ(engine.validationTokens.records.LiveCount(), 0u);
        EXPECT_EQ(engine.correctionDepth, 0);
        EXPECT_EQ(engine.CurrentHint(), nullptr);
        EXPECT_EQ(engine.CurrentRecord(), nullptr);
    }

    // The engine holds plain pointers to the three objects declared before it. Members are
    // destroyed in reverse order, so the engine goes first and its pointers stay valid for its
    // whole life.
    RecordingEngineUi ui;
    RecordingAutoCorrectReport report;
    FakeEngineDocument document;
    CGenParamHandler engine;
    int m_level = 0;
    int m_levelMember = 0;
};

// ValidateAll over member settings: the built-in member rules (read through
// an infofile parameter whose choices are those members) and the infofile
// rule of the level; with and without page messages.
TEST_F(ValidationTest, ValidateAllListsTheErrorsOfEachSetting)
{
    DropBuiltinParams();
    const int flagsParam = engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, "GTEST_FLAGS", 0));
    for (int member : {Mbr::GEN_MATCH_HW, Mbr::VDC_ALT_GRAB, Mbr::VDC_FROM_VCR})
        engine.params[flagsParam]->choices.emplace_back(member, -1, CHOICE_TEXT_NONE, 1);

    struct Case {
        const char* name;
        // Only what differs from the values that ResetMembers gives.
        std::map<int, uint32_t> members;
        uint32_t highSpeedGrab;
        bool pageMessages;
        std::vector<std::string> packets;
        // VALID when nothing is listed; with packets it is ERRORS without page messages and
        // OTHER_PAGE with them.
        int state;
        // One entry for each packet, in the same order; an empty string when no page messages were
        // asked for.
        std::vector<std::string> corrections;
    };
    const std::string selectLevels = "Select the Levels page to correct the error.";
    // GTEST_FLAGS has no page caption, so nothing stands between the two blanks.
    const std::string selectNoPage = "Select the  page to correct the error.";
    // Where two parameters fail, the level's packet comes first: SetUp added GTEST_LEVEL before
    // this test added GTEST_FLAGS, so it has the lower index.
    const Case cases[] = {
        {"defaults", {}, 0, true, {}, DCF_STATE_VALID, {}},
        {"match hw 1", {{Mbr::GEN_MATCH_HW, 1}}, 0, true, {}, DCF_STATE_VALID, {}},
        {"match hw 2", {{Mbr::GEN_MATCH_HW, 2}}, 0, false,
         {"General parameter error (intern usage 001)"}, DCF_STATE_ERRORS, {""}},
        {"alternate grab without high speed", {{Mbr::VDC_ALT_GRAB, 1}}, 0, false,
         {"High speed acquisition, not supported by digitizer."}, DCF_STATE_ERRORS, {""}},
        {"alternate grab with high speed", {{Mbr::VDC_ALT_GRAB, 1}}, 1, true, {}, DCF_STATE_VALID, {}},
        // Both rules fail on one member: the second merges into the first.
        {"alternate grab 2", {{Mbr::VDC_ALT_GRAB, 2}}, 0, false,
         {"General parameter error (alternated acquisition info)."}, DCF_STATE_ERRORS, {""}},
        {"vcr 2, page messages", {{Mbr::VDC_FROM_VCR, 2}}, 0, true,
         {"General parameter error (VCR generated analog signal)."}, DCF_STATE_OTHER_PAGE, {selectNoPage}},
        {"level 1000", {{m_levelMember, 1000}}, 0, true, {}, DCF_STATE_VALID, {}},
        {"level 1001", {{m_levelMember, 1001}}, 0, false, {kTooHigh}, DCF_STATE_ERRORS, {""}},
        {"level 1001, page messages", {{m_levelMember, 1001}}, 0, true, {kTooHigh}, DCF_STATE_OTHER_PAGE,
         {selectLevels}},
        {"two errors", {{m_levelMember, 5000}, {Mbr::VDC_FROM_VCR, 3}}, 0, true,
         {kTooHigh, "General parameter error (VCR generated analog signal)."}, DCF_STATE_OTHER_PAGE,
         {selectLevels, selectNoPage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine. Members, the board option, the boxes and, at the end of the
        // loop, the packets are put back each time, or a case would inherit the errors of the one
        // before.
        engine.ResetMembers();
        for (const auto& [member, value] : c.members) Member(member) = value;
        engine.boardOptions[Bopt::HIGH_SPEED_GRAB].value = c.highSpeedGrab;
        ui.boxes.clear();

        // The result is the number of packets listed, not the number of rules that failed:
        // "alternate grab 2" breaks two rules and counts 1.
        EXPECT_EQ(engine.ValidateAll(c.pageMessages), static_cast<int>(c.packets.size()));
        EXPECT_EQ(PacketTexts(), c.packets);
        EXPECT_EQ(List().GetState(), c.state);
        std::vector<std::string> corrections;
        for (const CErrorPacket& packet : List().Packets()) corrections.push_back(packet.correction);
        EXPECT_EQ(corrections, c.corrections);
        // All packets are shown in one box, each text ended by LF; without packets no box comes up
        // at all.
        std::string all;
        for (const std::string& text : c.packets) all += text + "\n";
        EXPECT_EQ(ui.BoxTexts(), c.packets.empty() ? std::vector<std::string>{} : std::vector<std::string>{all});
        ExpectNoContextLeft();
        while (!List().Packets().empty()) List().RemoveAt(0);
    }
}

TEST_F(ValidationTest, ValidateAllStopsAfterMoreThanSevenPackets)
{
    DropBuiltinParams();
    std::vector<CNewGenParam*> failing;
    // Ten rules that fail on any value, so a run without the limit would list ten packets.
    for (int i = 0; i < 10; ++i) {
        const std::string id = "GTEST_BAD" + std::to_string(i);
        CNewGenParam& param = AddNumberParam(id.c_str(), ("BAD_MEMBER" + std::to_string(i)).c_str());
        param.errorMessages.push_back({1, "ERR_BAD", "Bad value " + std::to_string(i) + "."});
        SetEquation(param, EQK_VALID, "valid = ADDERROR[ ERR_BAD ]");
        failing.push_back(&param);
    }
    // The count is looked at after a packet was added: seven are still accepted, the eighth ends
    // the run. The packets are therefore numbers 0 to 7, and the last two parameters add nothing.
    EXPECT_EQ(engine.ValidateAll(true), 8);
    EXPECT_EQ(PacketTexts().back(), "Bad value 7.");
    // Stopping early adds a box of its own ahead of the usual list, with string 2656 and the same
    // number as its help id.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, EngineString(2656));
    EXPECT_EQ(ui.boxes[0].helpId, 2656u);
    // "Bad value 0." and its LF are 13 characters, enough to tell the packet list from the first
    // box.
    EXPECT_EQ(ui.boxes[1].text.substr(0, 13), "Bad value 0.\n");
}

// With the retry of ValidateAll an error that goes once the parameter
// followed its members adds nothing; a plain check lists it.
TEST_F(ValidationTest, TheRetryDropsAnErrorThatAnUpdateMends)
{
    CNewGenParam& stale = AddNumberParam("GTEST_STALE", "STALE_MEMBER");
    stale.errorMessages.push_back({1, "ERR_STALE", "Stale value."});
    // VALUE is what the parameter itself holds, STALE_MEMBER what its member holds. The rule fails
    // exactly while the two are out of step, a state that an update of the parameter ends.
    SetEquation(stale, EQK_VALID, "valid = VALUE != STALE_MEMBER ? ADDERROR[ ERR_STALE ] : 0");
    Member(MemberIndex("STALE_MEMBER")) = 5;
    DropBuiltinParams();

    // The member was set to 5 directly, without an update of the parameter, so 0 against 5 is the
    // mismatch.
    stale.value = 0;
    CAutoCorrectHint plain;
    EXPECT_EQ(stale.ValidAll(false, &plain), 1);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Stale value."});
    List().RemoveAt(0);

    // Set back so that ValidateAll meets the same mismatch as the plain check did, whatever that
    // check left in value.
    stale.value = 0;
    EXPECT_EQ(engine.ValidateAll(true), 0);
    // The 5 shows how the error went: the parameter took over its member's value, and the second
    // check then compared 5 with 5.
    EXPECT_EQ(stale.value, 5u);
    EXPECT_TRUE(List().Packets().empty());
}

TEST_F(ValidationTest, AutomaticCorrectionRunsOnlyWhenAllowed)
{
    DropBuiltinParams();
    // UNDO stands before SETVALUE so that the record holds the level from before the change. The
    // other way round, 1000 would be saved and there would be nothing to go back to or to report.
    SetEquation(Level(), EQK_AUTOCORRECT, "autocorrect = UNDO[ 0 ] + LEVEL.SETVALUE[ 1000 ]");
    struct Case {
        const char* name;
        uint32_t optionWord;
        // Makes ValidateAll correct even when the option word does not allow it, and brings up one
        // more box.
        bool revisionDiffers;
        int noCorrection;  // in the hint of a plain check; -1: ValidateAll
        uint32_t level;
        std::vector<std::string> packets;
        std::vector<std::string> flashes;
        size_t rows;
        std::vector<std::string> boxes;
    };
    const std::string converted = EngineString(2004);
    const std::string applied = EngineString(2253);
    const Case cases[] = {
        {"correction off", 0, false, -1, 1500, {kTooHigh}, {}, 0, {}},
        {"correction on", DCF_OPT_AUTO_CORRECT, false, -1, 1000, {}, {applied}, 1, {}},
        {"hint forbids it", DCF_OPT_AUTO_CORRECT, false, 1, 1500, {kTooHigh}, {}, 0, {}},
        {"forced for another revision", 0, true, -1, 1000, {}, {applied}, 1, {converted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOptions(c.optionWord | DCF_OPT_SHOW_ALL_MESSAGES);
        engine.revisionDiffers = c.revisionDiffers;
        // Above the limit of 1000, so each case begins with an error, and the level afterwards
        // tells whether the correction ran: 1000 if it did, 1500 if not.
        LevelValue() = 1500;
        ui.flashes.clear();
        ui.boxes.clear();
        report.rows.clear();
        // Only a direct call of ValidAll lets the test hand in a hint that forbids the correction.
        if (c.noCorrection < 0) {
            engine.ValidateAll(true);
        } else {
            CAutoCorrectHint hint;
            hint.noCorrection = c.noCorrection;
            Level().ValidAll(false, &hint);
        }
        EXPECT_EQ(LevelValue(), c.level);
        EXPECT_EQ(PacketTexts(), c.packets);
        EXPECT_EQ(ui.FlashTexts(), c.flashes);
        EXPECT_EQ(report.rows.size(), c.rows);
        // When packets remain, ValidateAll shows them in its first box, which is taken off so that
        // the table lists only other boxes. The forced case ends without packets, so its one box
        // stays in the list.
        std::vector<std::string> boxes = ui.BoxTexts();
        if (c.noCorrection < 0 && !c.packets.empty() && !boxes.empty()) boxes.erase(boxes.begin());  // the packets'
        EXPECT_EQ(boxes, c.boxes);
        // The forced correction is good for one ValidateAll only: the mark is cleared.
        EXPECT_FALSE(engine.revisionDiffers);
        // Forcing must not leave the automatic correction switched on, so the option word has to
        // read as it was set before the run.
        EXPECT_EQ(engine.data.optionWord, c.optionWord | DCF_OPT_SHOW_ALL_MESSAGES);
        ExpectNoContextLeft();
        while (!List().Packets().empty()) List().RemoveAt(0);
    }
}

TEST_F(ValidationTest, AnAppliedCorrectionIsReportedOnce)
{
    SetOptions(DCF_OPT_AUTO_CORRECT);
    ui.logging = true;
    SetEquation(Level(), EQK_AUTOCORRECT, "autocorrect = UNDO[ 0 ] + LEVEL.SETVALUE[ 1000 ]");
    LevelValue() = 1500;
    CAutoCorrectHint hint;
    // The result is that of the check after the correction: 0, although 1500 broke the rule at
    // first. The hint is where a caller learns that something was changed.
    EXPECT_EQ(Level().ValidAll(true, &hint), 0);
    EXPECT_EQ(hint.correctionApplied, 1);
    ASSERT_EQ(ui.flashes.size(), 1u);
    EXPECT_EQ(ui.flashes[0].colour, STATUS_COLOUR_YELLOW);
    // The row gives page, name and identifier, then the old and the new value, and last the text
    // of the error that caused the change.
    EXPECT_EQ(report.RowTexts(), std::vector<std::string>{std::string("Levels / Level <GTEST_LEVEL> : 1500 -> 1000; ") +
                                                          kTooHigh});
}

// A correction that leaves the same error: the attempt ends, the error is
// listed, and what the correction saved is put back.
TEST_F(ValidationTest, ACorrectionThatDoesNotHelpFails)
{
    SetOptions(DCF_OPT_AUTO_CORRECT);
    // 1500 becomes 1501, which breaks the same rule again. This is how an attempt is recognised as
    // useless; a different error would start a further correction instead, as in the nesting test.
    SetEquation(Level(), EQK_AUTOCORRECT, "autocorrect = UNDO[ 0 ] + LEVEL.SETVALUE[ LEVEL + 1 ]");
    LevelValue() = 1500;
    CAutoCorrectHint hint;
    // Only the lowest bit says that the check failed; a result may have other bits set as well, so
    // the test masks it.
    EXPECT_EQ(Level().ValidAll(false, &hint) & 1, 1);
    EXPECT_EQ(hint.correctionApplied, 0);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{kTooHigh});
    // One flash for the whole attempt, although a nested check failed inside it.
    EXPECT_EQ(ui.FlashTexts(), std::vector<std::string>{EngineString(2002)});
    EXPECT_EQ(LevelValue(), 1500u) << "the nested failure undid both records";
    EXPECT_TRUE(report.rows.empty());
    ExpectNoContextLeft();
}

// The level's correction changes its own member and another
// parameter's, whose check then fails beyond repair: both changes go.
TEST_F(ValidationTest, ANestedFailureUndoesTheWholeCorrection)
{
    SetOptions(DCF_OPT_AUTO_CORRECT);
    CNewGenParam& other = AddNumberParam("GTEST_OTHER", "OTHER_MEMBER");
    other.errorMessages.push_back({1, "ERR_SEVEN", "Seven is not allowed."});
    // This parameter has no correction of its own, so a 7 in its member cannot be repaired from
    // within the level's correction.
    SetEquation(other, EQK_VALID, "valid = OTHER_MEMBER == 7 ? ADDERROR[ ERR_SEVEN ] : 0");
    // The order of the steps matters: each parameter is saved before its member is changed, and
    // the check of GTEST_OTHER comes last, when OTHER_MEMBER is already 7. Its failure makes the
    // whole correction fail, although LEVEL alone would be fine at 1000.
    SetEquation(Level(), EQK_AUTOCORRECT,
                "autocorrect = UNDO[ 0 ] + LEVEL.SETVALUE[ 1000 ] + GTEST_OTHER.UNDO[ 0 ] + "
                "OTHER_MEMBER.SETVALUE[ 7 ] + GTEST_OTHER.VALID[ OTHER_MEMBER.INDEX ]");
    const int otherMember = MemberIndex("OTHER_MEMBER");
    // A value that passes the rule and differs from both 0 and 7, so a restored member cannot be
    // mistaken for a reset one.
    Member(otherMember) = 3;
    LevelValue() = 1500;
    CAutoCorrectHint hint;
    EXPECT_EQ(Level().ValidAll(false, &hint) & 1, 1);
    EXPECT_EQ(LevelValue(), 1500u);
    EXPECT_EQ(Member(otherMember), 3u);
    // The undo has to bring back the parameter's own value too, not just the member behind it.
    EXPECT_EQ(other.value, 3u);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{kTooHigh}) << "only the outermost failure is listed";
    EXPECT_TRUE(report.rows.empty());
    ExpectNoContextLeft();
}

// Each correction makes a new error, so corrections nest: the tenth level
// is the last that corrects; everything saved is undone.
TEST_F(ValidationTest, CorrectionsNestAtMostTenDeep)
{
    SetOptions(DCF_OPT_AUTO_CORRECT);
    CNewGenParam& step = AddNumberParam("GTEST_STEP", "STEP_MEMBER");
    // Twelve messages for ten corrections: the error after the tenth, number 11, still has a text,
    // so the run ends because of the depth and not for lack of a message.
    for (uint32_t number = 1; number <= 12; ++number)
        step.errorMessages.push_back({number, "ERR_" + std::to_string(number), "Step " + std::to_string(number) + "."});
    gen_par_clss prototype;
    // TRIES belongs to no parameter that the correction saves, so the undo leaves it alone and it
    // keeps the count of corrections that ran.
    const int tries = engine.FindOrAddMember("TRIES", prototype);
    // Fails for every value, but with another number each time: STEP_MEMBER 0 gives error 1,
    // STEP_MEMBER 1 gives error 2. An unchanged number would end the attempt after the first
    // correction.
    SetEquation(step, EQK_VALID, "valid = ADDERROR[ STEP_MEMBER + 1 ]");
    SetEquation(step, EQK_AUTOCORRECT,
                "autocorrect = TRIES.SETVALUE[ TRIES + 1 ] + UNDO[ 0 ] + STEP_MEMBER.SETVALUE[ STEP_MEMBER + 1 ]");
    CAutoCorrectHint hint;
    EXPECT_EQ(step.ValidAll(false, &hint) & 1, 1);
    // Error 1 starts the first correction, which sets STEP_MEMBER to 1; error 2 starts the second,
    // and so on. The tenth sets it to 10, and error 11 is then not corrected any more.
    EXPECT_EQ(Member(tries), 10u);
    // The ten nested records are undone from the inside out, so the member ends at the value the
    // outermost one saved.
    EXPECT_EQ(Member(MemberIndex("STEP_MEMBER")), 0u);
    // The errors of the nested levels, "Step 2." and onwards, are not listed; the user sees the
    // one that started it all.
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{"Step 1."});
    EXPECT_EQ(ui.FlashTexts(), std::vector<std::string>{EngineString(2002)});
    ExpectNoContextLeft();
}

// VALID and ADDERROR inside an equation work in the validation that runs
// it: its hint (here its packet flag) comes through DAT_INTERNAL_HINT.
TEST_F(ValidationTest, ValidationWordsUseTheHintOfTheRunningValidation)
{
    CNewGenParam& other = AddNumberParam("GTEST_OTHER", "OTHER_MEMBER");
    other.pageCaption = "Board";
    other.errorMessages.push_back({1, "ERR_SEVEN", "Seven is not allowed."});
    SetEquation(other, EQK_VALID, "valid = OTHER_MEMBER == 7 ? ADDERROR[ ERR_SEVEN ] : 0");
    CNewGenParam& caller = AddNumberParam("GTEST_CALLER", "CALLER_MEMBER");
    // The caller has no error of its own: whatever it returns or lists comes from the check of
    // GTEST_OTHER.
    SetEquation(caller, EQK_VALID, "valid = GTEST_OTHER.VALID[ OTHER_MEMBER.INDEX ]");
    Member(MemberIndex("OTHER_MEMBER")) = 7;

    CAutoCorrectHint hint;
    // A mark that the test can recognise: the packet below carries flag 1 only if the inner check
    // works with this very hint.
    hint.packetFlag = 1;
    EXPECT_EQ(caller.ValidMember(MemberIndex("CALLER_MEMBER"), &hint), 1);
    ASSERT_EQ(List().Packets().size(), 1u);
    const CErrorPacket& packet = List().Packets()[0];
    // The packet belongs to the parameter whose rule failed and to its member, not to the caller
    // that was validated.
    EXPECT_EQ(packet.parameter, other.index);
    EXPECT_EQ(packet.member, MemberIndex("OTHER_MEMBER"));
    EXPECT_EQ(packet.flag, 1);
    EXPECT_EQ(packet.correction, "Select the Board page to correct the error.") << "a lone error names its page";
    ExpectNoContextLeft();

    // A token that no validation holds finds no hint.
    Member(Mbr::DAT_INTERNAL_HINT) = 77;
    // The member is an ordinary number that can be overwritten, so a value such as 77, which
    // stands for no running validation, has to give null and not some hint.
    EXPECT_EQ(engine.CurrentHint(), nullptr);
}

// The page links of a parameter fire from either of its pagelinks
// equations; an edit whose error is to be corrected on another page is
// accepted, and the error stays listed.
TEST_F(ValidationTest, PageLinksAcceptAnEditWhoseErrorIsElsewhere)
{
    // The first equation never fires, so a link that is set must come from the second, which takes
    // the other place of the pair.
    SetEquation(Level(), EQK_PAGELINKS, "pagelinks = 0");
    SetEquation(Level(), EQK_PAGELINKS, "pagelinks = LEVEL > 1500");
    LevelValue() = 5;
    // PAGE_LINK_MEMBER is no real member: checking it runs the pagelinks equations. With the level
    // at 5 the second one is false as well.
    EXPECT_EQ(Level().ValidMember(PAGE_LINK_MEMBER, nullptr), 0);
    EXPECT_FALSE(Level().pageLinkFlag);

    // 1200 is above the rule's 1000 but not above the link's 1500, so the edit is refused. 2000 is
    // above both: the rule fails in the same way, but the link is set and the edit goes through.
    std::string text = "1200";
    EXPECT_FALSE(Level().ValidEditor(text, false, nullptr)) << "an error of its own page";
    text = "2000";
    EXPECT_TRUE(Level().ValidEditor(text, false, nullptr));
    EXPECT_TRUE(Level().pageLinkFlag);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{kTooHigh});
    EXPECT_EQ(LevelValue(), 2000u);
}

// A parameter whose checks answer what the test says, counting its calls.
class ScriptedParam : public CNewGenParam {
public:
    ScriptedParam(CGenParamHandler* engine, uint32_t flags) : CNewGenParam(engine, 1, "GTEST_SCRIPTED", flags) {}
    // The call is noted first, then the hook runs, and only then is the scripted result looked up,
    // so a hook may add packets of its own before the answer is given. Members without a script
    // pass with 0.
    int ValidMember(int member, CAutoCorrectHint* hint) override
    {
        validated.push_back(member);
        if (onValid) onValid(member, hint);
        // The flag is raised only in the check of the page links, as for a real parameter, so a
        // test sees it only if the caller really makes that check.
        if (member == PAGE_LINK_MEMBER && pageLink) pageLinkFlag = true;
        auto it = results.find(member);
        const int result = it == results.end() ? 0 : it->second;
        // Only a result of exactly 1 lists an error. Results such as 3 or 129 come back without a
        // packet, and a test that needs one adds it through onValid.
        if (result == 1) AddError(member, "scripted error", hint);
        return result;
    }
    int AutoCorrect(int, int errorId, CAutoCorrectHint*, CAutoCorrectRecord*) override
    {
        corrected.push_back(errorId);
        // Every correction fails, so a test can see that one was tried without any value changing.
        return 1;
    }
    std::map<int, int> results;
    bool pageLink = false;
    std::function<void(int, CAutoCorrectHint*)> onValid;
    std::vector<int> validated;
    std::vector<int> corrected;
};

TEST_F(ValidationTest, TheEditorCheckValidatesWhatTheEditChanged)
{
    // The two members of the one-value parameter, the member of the number parameter and the page
    // link pseudo member; short names keep the expected call lists readable.
    constexpr int kA = Mbr::VDC_MONO, kB = Mbr::VDC_SVID, kN = Mbr::VDL_AMPL;
    constexpr int P = PAGE_LINK_MEMBER;
    struct Case {
        const char* name;
        uint32_t flags;
        const char* text;
        // The text is then not read at all: "zz" brings up no box, and only the page links are
        // checked.
        bool noParse;
        uint32_t optionWord;
        std::map<int, int> results;
        bool pageLink;
        bool accepted;
        // The calls in order. Choosing one value of a ONE_VAL_PAR changes all its members, so kA
        // and kB are both checked; the page links come last, even after a failure. The list is
        // empty when the check is switched off or the text cannot be read.
        std::vector<int> validated;
        // An accepted edit clears the preferred member, which starts as kA; a refused one leaves
        // it.
        int preferredAfter;
        std::vector<std::string> boxes;
    };
    const std::string invalid = EngineString(2657);
    const Case cases[] = {
        {"one value, passes", ONE_VAL_PAR, "a", false, 0, {}, false, true, {kA, kB, P}, 0, {}},
        {"one value, fails", ONE_VAL_PAR, "a", false, 0, {{kB, 1}}, false, false, {kA, kB, P}, kA, {}},
        {"fails, page link set", ONE_VAL_PAR, "a", false, 0, {{kB, 1}}, true, true, {kA, kB, P}, 0, {}},
        {"continuous validation off", ONE_VAL_PAR, "a", false, DCF_OPT_NO_CONTINUOUS_VALIDATION, {{kB, 1}}, false,
         true, {}, 0, {}},
        {"out of memory", ONE_VAL_PAR, "b", false, 0, {{kA, 129}}, false, false, {kA, kB, P}, kA,
         {EngineString(2658)}},
        {"multiple values", MULT_VAL_PAR, "b", false, 0, {}, false, true, {kA, P}, 0, {}},
        {"number", NUM_PAR | ED_FLD_STRING, "12", false, 0, {}, false, true, {kN, P}, 0, {}},
        {"unreadable text", ONE_VAL_PAR, "zz", false, 0, {}, false, true, {}, 0, {invalid}},
        {"no parse", ONE_VAL_PAR, "zz", true, 0, {{P, 1}}, false, false, {P}, kA, {}},
        {"no kind", 0, "unused", false, 0, {}, false, false, {}, kA, {"(line= 0, status = 0)\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parameter for each case, so the lists of calls start empty; those of earlier cases
        // stay in the engine, and currentParam must name the newest.
        const int index = engine.AddGenParam(std::make_unique<ScriptedParam>(&engine, c.flags));
        auto& param = static_cast<ScriptedParam&>(*engine.params[index]);
        if (c.flags & NUM_PAR) {
            param.choices.emplace_back(kN, -1, CHOICE_TEXT_NONE);
        } else {
            // The text number and the flag for a quoted text share one value, hence the OR.
            param.choices.emplace_back(kA, -1, CHOICE_TEXT_QUOTED | engine.AddInfofileText("a", 0));
            // With multiple values both choices belong to kA and differ only in their text, which
            // is why that case expects a single member check.
            param.choices.emplace_back(c.flags & MULT_VAL_PAR ? kA : kB, -1,
                                       CHOICE_TEXT_QUOTED | engine.AddInfofileText("b", 0));
        }
        // The choices were put into the list directly, so they get their numbers here, once the
        // list is complete and before the editor check looks one up by its text.
        param.NumberChoices();
        param.results = c.results;
        param.pageLink = c.pageLink;
        param.preferredMember = kA;
        SetOptions(c.optionWord);
        ui.boxes.clear();
        std::string text = c.text;
        EXPECT_EQ(param.ValidEditor(text, c.noParse, nullptr), c.accepted);
        EXPECT_EQ(engine.currentParam, index);
        EXPECT_EQ(param.validated, c.validated);
        EXPECT_EQ(param.preferredMember, c.preferredAfter);
        EXPECT_EQ(ui.BoxTexts(), c.boxes);
        while (!List().Packets().empty()) List().RemoveAt(0);
    }
}

// The page messages of ValidAll say where an error is to be corrected; they
// start no correction of their own.
TEST_F(ValidationTest, PageMessagesMarkThePacketWithoutCorrecting)
{
    // Corrections are allowed on purpose: if none is tried in the first part, the reason is the
    // foreign error and not the option.
    SetOptions(DCF_OPT_AUTO_CORRECT);
    const int index = engine.AddGenParam(std::make_unique<ScriptedParam>(&engine, ONE_VAL_PAR));
    auto& param = static_cast<ScriptedParam&>(*engine.params[index]);
    param.choices.emplace_back(Mbr::VDC_MONO, -1, CHOICE_TEXT_NONE, 1);

    // The check fails on an error that another parameter listed.
    param.onValid = [&](int member, CAutoCorrectHint*) {
        // Listed under the camera type, with no hint, so the only packet names a parameter other
        // than the one being validated.
        if (member == Mbr::VDC_MONO) engine.params[Gp::GCT_CAMERA_TYPE]->AddError(Mbr::CT_LS, "camera error", nullptr);
    };
    // Fails, as bit 0 is set, but is not 1, so the scripted parameter adds no packet of its own
    // beside the camera's.
    param.results[Mbr::VDC_MONO] = 3;
    CAutoCorrectHint hint;
    EXPECT_EQ(param.ValidAll(true, &hint), 3);
    ASSERT_EQ(List().Packets().size(), 1u);
    // The packet is not this parameter's, so its page cannot be named; the message only says that
    // it is another one.
    EXPECT_EQ(List().Packets()[0].correction, "The error must be corrected from another page.");
    EXPECT_EQ(List().GetState(), DCF_STATE_OTHER_PAGE);
    EXPECT_TRUE(param.corrected.empty());

    // Its own error: a correction is tried for it (and fails), then it is
    // named with this parameter's page.
    param.onValid = nullptr;
    param.results[Mbr::VDC_MONO] = 1;
    CAutoCorrectHint second;
    EXPECT_EQ(param.ValidAll(true, &second), 1);
    // The camera's packet from the first part is still listed, so the new one is the second.
    ASSERT_EQ(List().Packets().size(), 2u);
    EXPECT_EQ(List().Packets()[1].correction, "Select the  page to correct the error.");
    // One attempt in both parts together: the page messages neither started one for the foreign
    // error nor a second one for the own error.
    EXPECT_EQ(param.corrected, std::vector<int>{0});
    EXPECT_EQ(ui.FlashTexts(), std::vector<std::string>{EngineString(2002)});
}

// A trial shows nothing, corrects nothing, leaves the packets as they are
// and puts back what it changed, also inside another trial.
TEST_F(ValidationTest, ATrialChangesNothing)
{
    SetOptions(DCF_OPT_AUTO_CORRECT | DCF_OPT_SHOW_ALL_MESSAGES);
    // There is no UNDO in front on purpose: if the correction ran during a trial, nothing recorded
    // would bring LEVEL back from 1000.
    SetEquation(Level(), EQK_AUTOCORRECT, "autocorrect = LEVEL.SETVALUE[ 1000 ]");
    LevelValue() = 1500;
    // Listed before any trial starts, so the test can see that a trial neither removes old packets
    // nor adds to them.
    Level().AddError(m_levelMember, kTooHigh, nullptr);

    const int index = engine.AddGenParam(std::make_unique<ScriptedParam>(&engine, ONE_VAL_PAR));
    auto& outer = static_cast<ScriptedParam&>(*engine.params[index]);
    bool innerOk = true;
    // The inner trial ends while the outer one still runs. Its end must not switch the error list
    // back on, or the "outer error" added right after it would be listed.
    outer.onValid = [&](int, CAutoCorrectHint* hint) {
        innerOk = Level().TryMemberValue(m_levelMember, 2000);
        outer.AddError(Mbr::VDC_MONO, "outer error", hint);
    };
    // The script has no result for any member, so the outer trial passes; the inner one fails
    // because 2000 is above 1000. Neither result may influence the other.
    EXPECT_TRUE(outer.TryMemberValue(Mbr::VDC_MONO, 0));
    EXPECT_FALSE(innerOk);
    EXPECT_EQ(PacketTexts(), std::vector<std::string>{kTooHigh}) << "nothing added inside the outer trial";
    EXPECT_EQ(LevelValue(), 1500u);
    EXPECT_EQ(Member(Mbr::VDC_MONO), 1u) << "put back to its value before the trial";
    EXPECT_EQ(Member(Mbr::DAT_CHECK), 0u);
    EXPECT_EQ(engine.data.optionWord, DCF_OPT_AUTO_CORRECT | DCF_OPT_SHOW_ALL_MESSAGES);
    // With the last trial over, the list takes errors again.
    EXPECT_TRUE(List().enabled);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.flashes.empty());
}

// Rows of a record: a parameter whose VALUE did not change gets none, the
// timing groups always one with their saved member; past ten parameters
// nothing is reported but an undo puts everything back.
TEST_F(ValidationTest, ARecordReportsChangesOrUndoesThem)
{
    CNewGenParam& horizontal = *engine.params[Gp::GVDT_HORIZONTAL];
    CNewGenParam& swing = *engine.params[Gp::GVDL_SWING];
    Member(Mbr::VDT_HSYNC) = 40;
    {
        CAutoCorrectRecord record("timing reason");
        // Saving with one member makes the row name it, "(Sync)", and show that member's own
        // values.
        record.SaveParam(&horizontal, Mbr::VDT_HSYNC);
        // Saved but never changed: its missing row is part of what the test checks.
        record.SaveParam(&swing, CAutoCorrectRecord::ALL_CHOICE_MEMBERS);
        Member(Mbr::VDT_HSYNC) = 44;
        // The second argument decides: false reports what changed, true puts everything back and
        // reports nothing.
        record.Conclude(engine, false);
    }
    EXPECT_EQ(report.RowTexts(), std::vector<std::string>{"Video Timing / Horizontal (Sync): 40 -> 44; timing reason"});

    report.rows.clear();
    std::vector<CNewGenParam*> params;
    for (int index = Gp::GCT_CAMERA_TYPE; index <= Gp::GVDL_SWING; ++index) params.push_back(engine.params[index].get());
    // Eleven is one more than a record reports, which makes the swing, the last in the list, the
    // one left out.
    ASSERT_EQ(params.size(), 11u);
    // Changes the first and the eleventh parameter: the scan type goes from frame to line and the
    // swing from positive to negative.
    auto changeAll = [&] {
        for (int member : {Mbr::CT_FS, Mbr::VDL_POS_SWG}) Member(member) = 0;
        Member(Mbr::CT_LS) = 1;
        Member(Mbr::VDL_NEG_SWG) = 1;
    };
    {
        CAutoCorrectRecord record("many");
        record.SaveParams(params);
        changeAll();
        record.Conclude(engine, false);
    }
    EXPECT_EQ(report.RowTexts(), std::vector<std::string>{"Camera / Camera Type: frame scan -> line scan; many"})
        << "the camera type is reported, the eleventh parameter is not";

    // The reporting run left its changes in place, so the members go back to their defaults before
    // the same changes are saved and undone.
    engine.ResetMembers();
    report.rows.clear();
    {
        CAutoCorrectRecord record("undone");
        record.SaveParams(params);
        changeAll();
        record.Conclude(engine, true);
    }
    EXPECT_TRUE(report.rows.empty());
    EXPECT_EQ(Member(Mbr::CT_FS), 1u);
    // The swing is the eleventh parameter, so the limit applies to the rows only and not to what
    // the record saves.
    EXPECT_EQ(Member(Mbr::VDL_POS_SWG), 1u);
    EXPECT_EQ(Member(Mbr::VDL_NEG_SWG), 0u);
    EXPECT_EQ(swing.value, 1u);
}

}  // namespace
