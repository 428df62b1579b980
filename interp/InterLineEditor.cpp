/*
 * Edits a line by keeping the text, the caret index m_pos and the screen cell where the line
 * starts in step. Edit pulls keys from the caller's source and passes those that do not end
 * editing to Key, which changes the text and m_pos and then repaints through Draw or only moves
 * the cursor through Place. Begin has to run first for each new line, as every screen position is
 * computed from the start cell it records.
 */
#include "interp/InterLineEditor.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ';
}

}  // namespace

void CInterLineEditor::Begin(IInterConsole& console)
{
    console.WhereXY(m_startColumn, m_startRow);
    m_pos = 0;
    m_insert = false;
    console.SetCursorHeight(4);
}

void CInterLineEditor::SetStart(int column, int row)
{
    m_startColumn = column;
    m_startRow = row;
}

void CInterLineEditor::Start(int& column, int& row) const
{
    column = m_startColumn;
    row = m_startRow;
}

void CInterLineEditor::Place(IInterConsole& console, size_t index)
{
    // Counts cells from column 0 of the start row, so wrapping is a plain division. With 80
    // columns and start column 2, index 85 is cell 87: column 7, one row down.
    size_t cell = static_cast<size_t>(m_startColumn) + index;
    console.GotoXY(static_cast<int>(cell % kInterConsoleColumns),
                   m_startRow + static_cast<int>(cell / kInterConsoleColumns));
}

void CInterLineEditor::Draw(IInterConsole& console, const std::string& text, size_t index, size_t blanks)
{
    Place(console, index);
    std::string shown = index < text.size() ? text.substr(index) : std::string();
    shown.append(blanks, ' ');
    console.Write(shown);
    // Text that runs past the last row scrolls the screen: the line's start
    // moves up with it.
    size_t end = static_cast<size_t>(m_startColumn) + index + shown.size();
    // end is the cell after the last one printed, so text that exactly fills the bottom row
    // already counts as one row of scroll.
    int endRow = m_startRow + static_cast<int>(end / kInterConsoleColumns);
    if (endRow > kInterConsoleRows - 1)
        m_startRow -= endRow - (kInterConsoleRows - 1);
    // The cursor goes to m_pos, not to the end of what was printed, so callers update m_pos before
    // drawing.
    Place(console, m_pos);
}

void CInterLineEditor::Erase(IInterConsole& console, std::string& text)
{
    // The old length says how many cells to blank, so the text passed in must still be the one on
    // screen.
    size_t length = text.size();
    text.clear();
    m_pos = 0;
    Draw(console, text, 0, length);
}

int CInterLineEditor::Edit(IInterConsole& console, std::string& text, size_t limit, const std::function<int()>& nextKey)
{
    // The text may come from the caller, such as a recalled line, so it is cut to the limit before
    // the caret goes to its end.
    if (text.size() > limit)
        text.resize(limit);
    m_pos = text.size();
    Draw(console, text, 0, 0);
    for (;;) {
        int key = nextKey();
        switch (key) {
        case 0:
            return 0;
        case kInterKeyEnter:
            m_pos = text.size();
            Place(console, m_pos);
            console.Write("\n");
            return key;
        case kInterKeyTab:
        case kInterKeyUp:
        case kInterKeyDown:
        case kInterKeyCtrlPageUp:
            return key;
        default:
            Key(console, text, limit, key);
        }
    }
}

void CInterLineEditor::Key(IInterConsole& console, std::string& text, size_t limit, int key)
{
    if (key >= 32 && key <= 126) {
        char c = static_cast<char>(key);
        // Overwriting does not lengthen the text, so it works even at the limit. Inserting, or
        // typing at the end, needs room; otherwise the key is ignored.
        if (!m_insert && m_pos < text.size()) {
            text[m_pos++] = c;
            Draw(console, text, m_pos - 1, 0);
        } else if (text.size() < limit) {
            text.insert(m_pos++, 1, c);
            Draw(console, text, m_pos - 1, 0);
        }
        return;
    }
    switch (key) {
    case kInterKeyBackspace:
        if (m_pos > 0) {
            text.erase(--m_pos, 1);
            // The tail has moved one cell left, and the single blank covers its former last
            // character.
            Draw(console, text, m_pos, 1);
        }
        return;
    case kInterKeyDelete:
        if (m_pos < text.size()) {
            text.erase(m_pos, 1);
            Draw(console, text, m_pos, 1);
        }
        return;
    case kInterKeyCtrlEnd: {
        size_t removed = text.size() - m_pos;
        text.erase(m_pos);
        Draw(console, text, m_pos, removed);
        return;
    }
    case kInterKeyEsc:
        Erase(console, text);
        return;
    case kInterKeyHome:
        m_pos = 0;
        break;
    case kInterKeyEnd:
        m_pos = text.size();
        break;
    case kInterKeyLeft:
        if (m_pos > 0)
            --m_pos;
        break;
    case kInterKeyRight:
        if (m_pos < text.size())
            ++m_pos;
        break;
    case kInterKeyCtrlLeft:
        // Skips blanks first, then the word before them: in "ab cd" followed by two blanks, the
        // caret goes from 7 to 5 and then to 3.
        while (m_pos > 0 && IsBlank(text[m_pos - 1]))
            --m_pos;
        while (m_pos > 0 && !IsBlank(text[m_pos - 1]))
            --m_pos;
        break;
    case kInterKeyCtrlRight:
        while (m_pos < text.size() && !IsBlank(text[m_pos]))
            ++m_pos;
        while (m_pos < text.size() && IsBlank(text[m_pos]))
            ++m_pos;
        break;
    case kInterKeyInsert:
        m_insert = !m_insert;
        console.SetCursorHeight(m_insert ? 8 : 4);
        return;
    default:
        return;
    }
    Place(console, m_pos);
}
