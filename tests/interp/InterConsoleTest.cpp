// The console's screen and key queue, the line editor on it, and the
// history with its completion.
#include "tests/interp/InterTestSupport.h"

#include "interp/InterHistory.h"
#include "interp/InterLineEditor.h"

namespace interp_test {
namespace {

// Stands in for the window and keeps what the model tells it. The caret starts at -1,-1, which is
// no screen position, so a call that never came is noticed.
class RecordingView : public IInterConsoleView {
public:
    void Invalidate(int first, int last) override { invalidated.emplace_back(first, last); }
    void PlaceCaret(int column, int row) override { caret = {column, row}; }
    void SetCaretHeight(int pixels) override { height = pixels; }
    void Beep() override { ++beeps; }
    void CommandWindow() override { ++commandWindow; }
    std::vector<std::pair<int, int>> invalidated;
    std::pair<int, int> caret{-1, -1};
    int height = 0, beeps = 0, commandWindow = 0;
};

std::string Cursor(CInterConsoleModel& c)
{
    int col, row;
    c.WhereXY(col, row);
    return std::to_string(col) + "," + std::to_string(row);
}

TEST(InterConsoleModel, WritesWrapsAndScrolls)
{
    RecordingView view;
    CInterConsoleModel c(&view);
    // Eighty characters fill row 0, and the b moves on to column 0 of row 1.
    c.Write(std::string(80, 'a') + "b");
    EXPECT_EQ(c.Row(1).substr(0, 2), "b ");
    EXPECT_EQ(Cursor(c), "1,1");
    EXPECT_EQ(view.caret, std::make_pair(1, 1));
    c.GotoXY(0, 24);
    c.Write("last");
    c.GotoXY(78, 24);
    // x and y take columns 78 and 79 of the last row, so z forces a scroll: "last" moves up to row
    // 23 and the whole screen, rows 0 to 24, must be redrawn.
    c.Write("xyz");
    EXPECT_EQ(c.Row(23).substr(0, 4), "last");
    EXPECT_EQ(c.Row(24).substr(0, 1), "z");
    EXPECT_EQ(view.invalidated.back(), std::make_pair(0, 24));
    // Column 200 is off the screen. The column stays at 1, where z left it, while the valid row is
    // taken.
    c.GotoXY(200, 3);
    EXPECT_EQ(Cursor(c), "1,3");
}

TEST(InterConsoleModel, ControlCharacters)
{
    CInterConsoleModel c;
    c.GotoXY(0, 3);
    // A backspace at column 0 goes back to the end of the row above; at the top left corner it has
    // nowhere to go.
    c.Write("\b");
    EXPECT_EQ(Cursor(c), "79,2");
    c.GotoXY(0, 0);
    c.Write("\b");
    EXPECT_EQ(Cursor(c), "0,0");
    c.GotoXY(5, 4);
    // The tab goes from column 5 to 8, where X lands, and the return brings Y to column 0. The
    // last two characters neither print nor move the cursor, which is why the next write starts at
    // column 1.
    c.Write("\tX\rY\x01\xC3");
    EXPECT_EQ(c.Row(4).substr(0, 10), "Y       X ");
    // The backspace only steps back onto the b, and c then overwrites it.
    c.Write("ab\bc\nd");
    EXPECT_EQ(c.Row(4).substr(0, 3), "Yac");
    EXPECT_EQ(c.Row(5).substr(0, 1), "d");
    c.Clear();
    EXPECT_EQ(c.Row(4), std::string(80, ' '));
    EXPECT_EQ(Cursor(c), "0,0");
}

TEST(InterConsoleModel, KeyQueueHoldsThirtyKeys)
{
    RecordingView view;
    CInterConsoleModel c(&view);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(c.PutKey('a' + i % 26));
    // Key 31 is refused with a beep, and the keys already queued stay as they are: the first one
    // out is still the first one in.
    EXPECT_FALSE(c.PutKey('z'));
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(c.GetKey(), 'a');
    EXPECT_TRUE(c.WaitKeyAvailable(0));
    c.Quit();
    EXPECT_EQ(view.commandWindow, 1);
}

// Drives the editor with a key string; extended keys in the vector.
class EditorTest : public ::testing::Test {
protected:
    int Edit(std::vector<int> keys, std::string& text)
    {
        size_t i = 0;
        editor.Begin(console);
        // When the keys run out the callback returns 0, which ends the edit with result 0. A test
        // can therefore leave out the closing Enter.
        return editor.Edit(console, text, 511, [&] { return i < keys.size() ? keys[i++] : 0; });
    }
    static std::vector<int> Chars(const std::string& s)
    {
        return std::vector<int>(s.begin(), s.end());
    }
    CInterConsoleModel console;
    CInterLineEditor editor;
};

TEST_F(EditorTest, OverwriteInsertAndDeletion)
{
    std::string text;
    std::vector<int> keys = Chars("abcd");
    // Overwrite is the starting mode, so X replaces a: "Xbcd". After Insert, Y is pushed in:
    // "XYbcd". Backspace at the end removes d, and Left with Delete removes c, leaving "XYb". The
    // freed cells on the screen must be blanked too.
    keys.insert(keys.end(), {kInterKeyHome, 'X', kInterKeyInsert, 'Y', kInterKeyEnd, kInterKeyBackspace,
                             kInterKeyLeft, kInterKeyDelete, kInterKeyEnter});
    EXPECT_EQ(Edit(keys, text), kInterKeyEnter);
    EXPECT_EQ(text, "XYb");
    EXPECT_EQ(console.Row(0).substr(0, 5), "XYb  ");
    EXPECT_EQ(Cursor(console), "0,1");
    EXPECT_EQ(console.CaretHeight(), 8);
}

TEST_F(EditorTest, WordMovesAndCtrlEnd)
{
    std::string text;
    std::vector<int> keys = Chars("one two  three");
    // Two word moves back from the end reach column 4, the t of "two". Ctrl-End cuts from there to
    // leave "one ", and X follows. From Home one word move returns to column 4, where the
    // underscore is inserted.
    keys.insert(keys.end(), {kInterKeyCtrlLeft, kInterKeyCtrlLeft, kInterKeyCtrlEnd, 'X', kInterKeyHome,
                             kInterKeyCtrlRight, kInterKeyInsert, '_', kInterKeyEnter});
    Edit(keys, text);
    EXPECT_EQ(text, "one _X");
    keys = Chars("abc");
    // Esc empties the line but editing goes on. Tab ends the edit and is returned, so the caller
    // can act on it.
    keys.insert(keys.end(), {kInterKeyEsc, 'z', kInterKeyTab});
    text.clear();
    EXPECT_EQ(Edit(keys, text), kInterKeyTab);
    EXPECT_EQ(text, "z");
    EXPECT_EQ(Edit({}, text), 0);
}

TEST_F(EditorTest, LongLineWrapsAndScrollsFromTheLastRow)
{
    console.GotoXY(70, 24);
    std::string text;
    // Ten characters fit behind column 70 and ten wrap, which scrolls the screen by one row. The
    // stored start must move up with it to row 23, or Home would put the H in the wrong row.
    std::vector<int> keys = Chars(std::string(20, 'q'));
    keys.push_back(kInterKeyHome);
    keys.push_back('H');
    Edit(keys, text);
    int col, row;
    editor.Start(col, row);
    EXPECT_EQ(row, 23);
    EXPECT_EQ(console.Row(23).substr(70, 10), "Hqqqqqqqqq");
    EXPECT_EQ(console.Row(24).substr(0, 10), "qqqqqqqqqq");
}

TEST(InterHistory, AddStepAndComplete)
{
    CInterHistory h;
    std::string line;
    h.Add("first");
    h.Add("second");
    h.Add("");
    h.Step(-1, line);
    EXPECT_EQ(line, "second");
    h.Step(-1, line);
    EXPECT_EQ(line, "first");
    h.Add("first");  // recalled and run unchanged: not stored again
    EXPECT_EQ(h.Count(), 2);
    // After a recalled line has been run, the next step back gives that same line again, not the
    // newest one.
    h.Step(-1, line);
    EXPECT_EQ(line, "first");
    h.Add("third");
    h.Step(1, line);  // the first Down after a new line wraps to the oldest
    EXPECT_EQ(line, "first");
    std::string text = "se";
    EXPECT_TRUE(h.Complete(text));
    EXPECT_EQ(text, "second");
    text = "zz";
    // Without a match the text must stay as the user typed it.
    EXPECT_FALSE(h.Complete(text));
    EXPECT_EQ(text, "zz");
    h.Clear();
    text = "";
    EXPECT_FALSE(h.Complete(text));
}

TEST(InterHistory, RingKeepsFiftyLines)
{
    CInterHistory h;
    // Ten more lines than the ring holds: the count stops at 50 and the newest line is still the
    // first one recalled.
    for (int i = 0; i < 60; ++i)
        h.Add("line " + std::to_string(i));
    EXPECT_EQ(h.Count(), 50);
    std::string line;
    h.Step(-1, line);
    EXPECT_EQ(line, "line 59");
}

}  // namespace
}  // namespace interp_test
