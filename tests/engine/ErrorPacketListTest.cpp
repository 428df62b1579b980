// The error list: packets, the DCF state they give, the report window's rows,
// rechecking, page packets and the messages, silent in batch mode.

#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "engine/NewGenParam.h"
#include "tests/engine/FakeGenParamCalls.h"
#include "tests/engine/RecordingEngineUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for one engine, its own error list and recorders in place of the user interface, the
// report window and the parameters' code. A test changes the list, then compares the packets left,
// the state they give and the calls the recorders noted.
class ErrorPacketListTest : public ::testing::Test {
public:
    // Both parameters are built with index 1, but packets carry the position AddGenParam returns.
    // The engine starts with 78 built-in parameters, so camera is 78 and timing is 79.
    void SetUp() override
    {
        engine.SetUi(&ui);
        list.reportWindow = &window;
        camera = engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, "GCT_CAMERA", 0));
        timing = engine.AddGenParam(std::make_unique<CNewGenParam>(&engine, 1, "GVDT_TIMING", 0));
        // The fake's GetPage looks these up by identifier; the caption ends up in the correction
        // text of a marked packet.
        calls.pages["GCT_CAMERA"] = {2514, "Camera"};
        calls.pages["GVDT_TIMING"] = {2511, "Video Timing"};
    }
    // The window calls since the last look.
    std::vector<std::string> WindowCalls() { return std::exchange(window.calls, {}); }
    // Shows a packet by its member number, so one comparison checks both which packets are left
    // and their order.
    std::vector<int> Members() const
    {
        std::vector<int> members;
        for (const CErrorPacket& packet : list.Packets()) members.push_back(packet.member);
        return members;
    }

    // Must stay the first field: list refers into it and calls is built from it. Fields are
    // destroyed in reverse order, so the fake can still put back the engine's old paramCalls
    // pointer.
    CGenParamHandler engine;
    CErrorPacketList& list = engine.data.errorList;
    RecordingEngineUi ui;
    RecordingErrorReportWindow window;
    FakeGenParamCalls calls{engine};
    int camera = 0, timing = 0;
};

// One action and what must hold right after it. The steps share one list, so each starts from the
// packets the step before it left.
struct StateStep {
    const char* what;
    std::function<void(ErrorPacketListTest&)> act;
    int state;
    std::vector<int> members;           // members of the packets left, in order
    std::vector<std::string> window;    // what the report window was told
};

// The table is one running story, so a step can't be moved or dropped without changing those after
// it. Members go from {10, 20} to {21, 20} when the repeated text overwrites packet 0, then one
// marked packet is enough to turn the whole state to DCF_STATE_OTHER_PAGE.
TEST_F(ErrorPacketListTest, TheStateFollowsThePackets)
{
    using T = ErrorPacketListTest;
    const StateStep steps[] = {
        {"a first error", [](T& t) { t.list.AddError(3001, "too high", t.camera, 10, 0); },
         DCF_STATE_ERRORS, {10}, {"add 0"}},
        {"a second error", [](T& t) { t.list.AddError(3002, "too low", t.timing, 20, 0); },
         DCF_STATE_ERRORS, {10, 20}, {"add 1"}},
        {"the first text again, for another member: merged, no new row",
         [](T& t) { t.list.AddError(3001, "too high", t.timing, 21, 0); },
         DCF_STATE_ERRORS, {21, 20}, {"refresh 0"}},
        {"the merged packet is current: 2693 marks it",
         [](T& t) { t.list.AddError(2693, "Select the Camera page to correct the error.", t.timing, 21, 0); },
         DCF_STATE_OTHER_PAGE, {21, 20}, {"refresh 0"}},
        {"removing the unmarked packet keeps 4096", [](T& t) { t.list.RemoveAt(1); },
         DCF_STATE_OTHER_PAGE, {21}, {"delete 1"}},
        {"one marked packet among others is enough", [](T& t) { t.list.AddError(3003, "third", t.camera, 11, 0); },
         DCF_STATE_OTHER_PAGE, {21, 11}, {"add 1"}},
        {"when the marked packet goes the state is -5", [](T& t) { t.list.RemoveAt(0); },
         DCF_STATE_ERRORS, {11}, {"delete 0"}},
        {"an index past the end does nothing", [](T& t) { EXPECT_TRUE(t.list.RemoveAt(5)); },
         DCF_STATE_ERRORS, {11}, {}},
        {"2692 marks the current packet", [](T& t) { t.list.AddError(2692, "The error must be corrected from another page.", 0, 0, 0); },
         DCF_STATE_OTHER_PAGE, {11}, {"refresh 0"}},
        {"while disabled nothing is added",
         [](T& t) {
             // Switched off for this one call and back on, since the next steps need a working
             // list. The refused error must not reach the window either.
             t.list.enabled = false;
             t.list.AddError(3004, "silent", t.camera, 12, 0);
             t.list.enabled = true;
         },
         DCF_STATE_OTHER_PAGE, {11}, {}},
        {"the last packet goes", [](T& t) { EXPECT_TRUE(t.list.RemoveParamPackets(11)); },
         DCF_STATE_VALID, {}, {"delete 0"}},
        {"marking without a packet changes nothing", [](T& t) { t.list.AddError(2693, "x", 0, 0, 0); },
         DCF_STATE_VALID, {}, {}},
    };
    // The state is compared after each action, not just at the end, so a wrong intermediate state
    // can't be hidden by a later step.
    for (const StateStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(list.GetState(), step.state);
        EXPECT_EQ(Members(), step.members);
        // WindowCalls empties the log as it reads it, so a step sees just its own calls. A second
        // read in the same step would come back empty.
        EXPECT_EQ(WindowCalls(), step.window);
        // The current index is negative exactly when there are no packets, also after the current
        // packet was removed.
        EXPECT_EQ(list.GetCurrent() < 0, list.Packets().empty());
    }
}

// Add returns true for a new packet and false for a merge. Either match is enough: the same text,
// or the same parameter and member together.
TEST_F(ErrorPacketListTest, AddMergesOnTextOrOnParameterAndMember)
{
    EXPECT_TRUE(list.Add("too high", camera, 10, 0));
    EXPECT_FALSE(list.Add("too high", timing, 20, 0));
    ASSERT_EQ(list.Packets().size(), 1u);
    EXPECT_EQ(list.Packets()[0].parameter, timing);
    EXPECT_EQ(list.Packets()[0].member, 20);
    // Matches by parameter and member, which packet 0 took over in the merge before. The text of
    // the first error stays; a merge by this route doesn't replace it.
    EXPECT_FALSE(list.Add("another text", timing, 20, 0));
    EXPECT_EQ(list.Packets()[0].text, "too high");
    // Member 21 differs from 20 and the text differs from "too high", so neither rule matches and
    // a second packet is made. It keeps the flag it was given and starts in the error state.
    EXPECT_TRUE(list.Add("another text", timing, 21, 3));
    EXPECT_EQ(list.Packets()[1].flag, 3);
    EXPECT_EQ(list.Packets()[1].state, DCF_STATE_ERRORS);
}

// Removal goes by the member number alone: member 11 has a packet under camera and another under
// timing, and both go in one call. The four texts differ so that no error merges with an earlier
// one.
TEST_F(ErrorPacketListTest, RemovingAMembersPacketsTakesThemAll)
{
    // With this option the window is hidden once the last packet is gone, which the end of the
    // test looks for.
    list.optionWord = DCF_OPT_REPORT_ONLY_ON_ERRORS;
    list.AddError(1, "a", camera, 10, 0);
    list.AddError(1, "b", camera, 11, 0);
    list.AddError(1, "c", timing, 11, 0);
    list.AddError(1, "d", timing, 12, 0);
    // Drops the four "add" calls, so the next comparison sees just the removals.
    WindowCalls();
    EXPECT_TRUE(list.RemoveParamPackets(11));
    EXPECT_EQ(Members(), (std::vector<int>{10, 12}));
    // The list is {10, 11, 11, 12}. Deleting row 1 moves the second 11 up into row 1, so the same
    // row is reported twice; the window must apply the deletions in this order.
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"delete 1", "delete 1"}));
    EXPECT_FALSE(list.RemoveParamPackets(11));
    list.RemoveParamPackets(10);
    list.RemoveParamPackets(12);
    // Row 0 both times, as member 12 moves up when 10 goes. "hide" comes once, after the deletion
    // that empties the list.
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"delete 0", "delete 0", "hide"}));
    EXPECT_EQ(list.GetState(), DCF_STATE_VALID);
}

// Passing true shows the window even with an empty list. Passing false shows it just when the
// option is set and there is a packet.
TEST_F(ErrorPacketListTest, TheReportWindowShowsAsTheOptionSays)
{
    list.ShowWindowIfNeeded(false);
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{});
    list.ShowWindowIfNeeded(true);
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{"show"});

    // The option alone isn't enough: the first call finds no packet and shows nothing, the second
    // comes after an error was added.
    list.optionWord = DCF_OPT_REPORT_ONLY_ON_ERRORS;
    list.ShowWindowIfNeeded(false);
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{});
    list.AddError(1, "a", camera, 10, 0);
    list.ShowWindowIfNeeded(false);
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"add 0", "show"}));
    list.RemoveAt(0);
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"delete 0", "hide"}));

    // Without the option, emptying the list deletes the row but leaves the window as it is.
    list.optionWord = 0;
    list.AddError(1, "a", camera, 10, 0);
    list.RemoveAt(0);
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"add 0", "delete 0"}));

    // The packets and the state must not depend on a window: adding an error and asking for the
    // window both have to work with a null pointer.
    list.reportWindow = nullptr;  // a document without the window
    list.AddError(1, "a", camera, 10, 0);
    list.ShowWindowIfNeeded(true);
    EXPECT_EQ(list.GetState(), DCF_STATE_ERRORS);
}

// A packet goes when ValidMember gives 0 for its member. The one with a flag and the one without a
// parameter are kept without being validated, so {10, 20, 12, 13, 21} becomes {20, 12, 13}.
TEST_F(ErrorPacketListTest, RecheckRemovesThePacketsThatNowPass)
{
    // The auto-correct bit is set here so that the test can see it taken away during validation
    // and given back afterwards.
    engine.data.optionWord = DCF_OPT_AUTO_CORRECT | DCF_OPT_SHOW_ALL_MESSAGES;
    list.AddError(1, "passes now", camera, 10, 0);
    list.AddError(1, "still wrong", timing, 20, 0);
    list.AddError(1, "flagged", camera, 12, 7);
    // The engine has 80 parameters, 78 built in and two from SetUp, so position 500 has none
    // behind it.
    list.AddError(1, "no such parameter", 500, 13, 0);
    list.AddError(1, "passes too", timing, 21, 0);
    // Any member without an entry passes, so this is the one validated member that fails.
    calls.validResults[20] = 0x3;
    list.Recheck(engine, nullptr);
    EXPECT_EQ(Members(), (std::vector<int>{20, 12, 13}));
    EXPECT_EQ(calls.validated, (std::vector<std::pair<std::string, int>>{
                                   {"GCT_CAMERA", 10}, {"GVDT_TIMING", 20}, {"GVDT_TIMING", 21}}));
    // Camera was validated too, but its member 10 passed; the one entry belongs to timing, whose
    // member 20 gave 0x3.
    EXPECT_EQ(calls.pageLinksCleared, std::vector<std::string>{"GVDT_TIMING"});
    // The fake noted the option word at each ValidMember call, and the three calls checked above
    // mean this loop isn't empty.
    for (uint32_t word : calls.optionWordsSeen) EXPECT_EQ(word, DCF_OPT_SHOW_ALL_MESSAGES);
    EXPECT_EQ(engine.data.optionWord, DCF_OPT_AUTO_CORRECT | DCF_OPT_SHOW_ALL_MESSAGES);
    EXPECT_EQ(list.GetState(), DCF_STATE_ERRORS);
}

// The list changes under the walk, so Recheck can't rely on positions or a count taken at the
// start. It begins with {10, 11, 12}, loses 11 and gains 30 while checking 10, then removes 10 and
// 12.
TEST_F(ErrorPacketListTest, RecheckCopesWithValidationChangingTheList)
{
    list.AddError(1, "first", camera, 10, 0);
    list.AddError(1, "second", camera, 11, 0);
    list.AddError(1, "third", camera, 12, 0);
    // Checking member 10 clears member 11's packet and adds another.
    calls.onValid = [this](int member) {
        // The callback runs for each validated member, so without this test the change would be
        // tried again when member 12 is checked.
        if (member != 10) return;
        list.RemoveParamPackets(11);
        list.AddError(1, "added while checking", timing, 30, 0);
    };
    // Makes member 30 fail if it were validated, so its staying in the list says nothing by
    // itself; the call count below shows that it was not asked.
    calls.validResults[30] = 1;
    list.Recheck(engine, nullptr);
    EXPECT_EQ(Members(), (std::vector<int>{30}));
    EXPECT_EQ(calls.validated.size(), 2u);  // 10 and 12; 11 had gone, 30 came after the start
}

TEST_F(ErrorPacketListTest, WithoutTheParametersCodeNothingIsRechecked)
{
    list.AddError(1, "a", camera, 10, 0);
    // The fixture's fake writes back the pointer it had replaced when it is destroyed, so the test
    // needs no undo.
    engine.paramCalls = nullptr;
    list.Recheck(engine, nullptr);
    // The result is false here and also where packets do get marked, so the unchanged state below
    // is what shows that nothing was done.
    EXPECT_TRUE(list.MarkPagePackets(engine, 2514, DCF_STATE_OTHER_PAGE) == false);
    EXPECT_EQ(Members(), std::vector<int>{10});
    EXPECT_EQ(list.GetState(), DCF_STATE_ERRORS);
}

// Packets 0 and 2 belong to camera, whose page is 2514, and packet 1 to timing on 2511. Marking
// changes the first two and refreshes their rows, and leaves the one between them alone.
TEST_F(ErrorPacketListTest, PagePacketsAreMarkedWhenTheirPageIsLeft)
{
    list.AddError(1, "camera error", camera, 10, 0);
    list.AddError(1, "timing error", timing, 20, 0);
    list.AddError(1, "another camera error", camera, 11, 0);
    WindowCalls();
    EXPECT_FALSE(list.MarkPagePackets(engine, 2514, DCF_STATE_OTHER_PAGE));
    EXPECT_EQ(list.GetState(), DCF_STATE_OTHER_PAGE);
    EXPECT_EQ(list.Packets()[0].correction, "Select the Camera page to correct the error.");
    EXPECT_EQ(list.Packets()[1].correction, "");
    EXPECT_EQ(list.Packets()[2].state, DCF_STATE_OTHER_PAGE);
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"refresh 0", "refresh 2"}));

    // Going back to the error state also clears the correction text, since the page it points to
    // is now open.
    list.MarkPagePackets(engine, 2514, DCF_STATE_ERRORS);  // the page is entered again
    EXPECT_EQ(list.GetState(), DCF_STATE_ERRORS);
    EXPECT_EQ(list.Packets()[0].correction, "");
    list.MarkPagePackets(engine, 0, DCF_STATE_OTHER_PAGE);  // no page of dialog 0
    EXPECT_EQ(list.GetState(), DCF_STATE_ERRORS);
}

// Input and expected result of one ShowText call; colour is compared just when flash is true.
struct ShowCase {
    uint32_t optionWord;
    uint32_t flags;
    bool box;
    bool flash;
    uint32_t colour;
};

// Something appears when the list shows all messages or the call has MSG_FORCE. MSG_IN_BOX then
// picks the box over the status bar but shows nothing by itself, and MSG_YELLOW replaces the red
// of the status text.
TEST_F(ErrorPacketListTest, ShowTextGoesToABoxOrTheStatusBar)
{
    const ShowCase cases[] = {
        {0, 0, false, false, 0},
        {0, MSG_IN_BOX, false, false, 0},
        {DCF_OPT_SHOW_ALL_MESSAGES, 0, false, true, STATUS_COLOUR_RED},
        {DCF_OPT_SHOW_ALL_MESSAGES, MSG_YELLOW, false, true, STATUS_COLOUR_YELLOW},
        {0, MSG_FORCE, false, true, STATUS_COLOUR_RED},
        {0, MSG_FORCE | MSG_IN_BOX, true, false, 0},
        {DCF_OPT_SHOW_ALL_MESSAGES, MSG_IN_BOX, true, false, 0},
    };
    for (const ShowCase& c : cases) {
        // The recorders keep adding, so both are emptied to count one case at a time.
        ui.boxes.clear();
        ui.flashes.clear();
        list.optionWord = c.optionWord;
        // The result is 1 even when nothing was shown, so a caller can't learn from it whether the
        // text appeared.
        EXPECT_EQ(list.ShowText("message", c.flags), 1);
        EXPECT_EQ(ui.boxes.size(), c.box ? 1u : 0u) << c.optionWord << " " << c.flags;
        ASSERT_EQ(ui.flashes.size(), c.flash ? 1u : 0u) << c.optionWord << " " << c.flags;
        if (c.flash) {
            EXPECT_EQ(ui.flashes[0].colour, c.colour);
        }
    }
}

// The second argument picks which of the context fields set here go into the text. The same status
// 0x111 is printed in hexadecimal as 111 by one message and in decimal as 273 by the other.
TEST_F(ErrorPacketListTest, MessagesAreFormattedWithTheFileContext)
{
    list.fileName = "cam.dcf";
    list.line = 42;
    list.text = "VDT_HSYNC 9x";
    list.loadStatus = 0x111;
    EXPECT_EQ(list.FormatMessage(2644, 0xF),
              "Error while loading the digitizer configuration file (cam.dcf) on line (42); reason: invalid "
              "argument (VDT_HSYNC 9x), status 111.");
    EXPECT_EQ(list.FormatMessage(2666, 0xA), "Computing register aborted.(line= 42, status = 273)\n");
    // Compared with 0xA, bit 0x2 is gone, and with it the bracketed line and status and the
    // newline.
    EXPECT_EQ(list.FormatMessage(2666, 0x8), "Computing register aborted.");

    list.ShowMessage(2670, MSG_IN_BOX);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The message number is passed on as the help id of the box.
    EXPECT_EQ(ui.boxes[0].helpId, 2670u);
    EXPECT_EQ(ui.boxes[0].kind, EngineBoxKind::Error);
    list.ShowMessageById(2669, 0);
    ASSERT_EQ(ui.flashes.size(), 1u);
    EXPECT_EQ(ui.flashes[0].text, "Register values computed.");
}

// With both low and high bits set, the format changes: 0x1 puts the code on the same line and
// 0x100001 puts it on a new one. The codes 1 and 21 appear as "1.0x15", the second in hexadecimal.
TEST_F(ErrorPacketListTest, ComputeResultsAreFormattedByTheirBits)
{
    hw_reg_clss reg;
    reg.name = "HSYNC_CTRL";
    hw_field_clss field;
    field.name = "WIDTH";
    list.registersComputedCode = 1;
    list.lastParamCode = 21;
    list.overflowRegister = &reg;
    list.overflowException = "XCPT_OVERFLOW";
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Register values computed."},
        {0x2001, "Computing register aborted."},
        {0x80000000, "Registers computed, but overflows occured.  (Reg | Fld : HSYNC_CTRL | n/a)"},
        {0x80100000,
         "Registers computed, but some errors occured.  Details below:\n  Register: HSYNC_CTRL\n  Field: n/a\n"
         "  Exception: XCPT_OVERFLOW\n"},
        {0x1, "Error occurred while computing register values. (code: 1.0x15)"},
        {0x100001, "Error occurred while computing register values.\n(code: 1.0x15)"},
    };
    for (const auto& [status, text] : cases) EXPECT_EQ(list.FormatComputeResult(status), text) << status;
    // Set after the table has run, because its texts expect "n/a" for the missing field.
    list.overflowField = &field;
    EXPECT_EQ(list.FormatComputeResult(0x80000000),
              "Registers computed, but overflows occured.  (Reg | Fld : HSYNC_CTRL | WIDTH)");

    // Together the two reports must give exactly one box and one status text, the latter with
    // colour 0.
    list.ReportComputeResult(0x100000);
    list.ReportComputeResult(0x80000000);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EngineBoxKind::Information);
    ASSERT_EQ(ui.flashes.size(), 1u);
    EXPECT_EQ(ui.flashes[0].colour, 0u);
}

// The first call comes before the option is set and shows nothing. The second puts the texts in
// list order into one box, each followed by a newline.
TEST_F(ErrorPacketListTest, ShowAllErrorsListsEveryPacketInOneBox)
{
    list.AddError(1, "first", camera, 10, 0);
    list.AddError(1, "second", camera, 11, 0);
    list.ShowAllErrors();
    EXPECT_TRUE(ui.boxes.empty());
    list.optionWord = DCF_OPT_SHOW_ALL_MESSAGES;
    list.ShowAllErrors();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "first\nsecond\n");
}

// The first pass is in batch mode, the second outside it with the list disabled, so each reason
// for silence is tested without the other.
TEST_F(ErrorPacketListTest, NothingIsShownInBatchModeOrWhileDisabled)
{
    for (bool batch : {true, false}) {
        ui.batch = batch;
        // In the batch pass the list starts disabled and refuses the error. In the other it is
        // enabled for AddError alone, so there is a packet to show when the calls after it run
        // disabled.
        list.enabled = !batch;
        list.optionWord = batch ? DCF_OPT_SHOW_ALL_MESSAGES | DCF_OPT_REPORT_ONLY_ON_ERRORS : 0;
        list.AddError(1, "an error", camera, 10, 0);
        list.enabled = false;
        list.ShowMessage(2670, MSG_IN_BOX | MSG_FORCE);
        list.ShowText("text", MSG_FORCE);
        list.ShowAllErrors();
        list.ReportComputeResult(0x100001);
        list.ReportComputeResult(0x1);
        list.ShowWindowIfNeeded(true);
        list.enabled = true;
        // Just the batch pass goes on, with the list enabled again: batch mode alone must now
        // silence even MSG_FORCE. Outside batch mode these calls would show something.
        if (!batch) continue;
        list.ShowMessage(2670, MSG_IN_BOX | MSG_FORCE);
        list.ShowAllErrors();
        list.ReportComputeResult(0x1);
        list.ShowWindowIfNeeded(true);
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.flashes.empty());
    // The log isn't compared with an empty one, because the error added in the second pass rightly
    // notes an "add".
    for (const std::string& call : window.calls) EXPECT_NE(call, "show");
}

}  // namespace
