#pragma once
// The console line editor: edits one line in place on the console (80
// columns, wrapping like printed text) with overwrite and insert modes,
// word moves and deletion keys. Tab, Up, Down and Ctrl+PgUp end editing and
// are left to the caller (history and completion).
#include <functional>
#include <string>

#include "interp/InterConsole.h"

class CInterLineEditor {
public:
    // A new line begins at the console's cursor; insert mode goes off.
    void Begin(IInterConsole& console);
    // Shows the text from the line's start and edits it until Enter, Tab,
    // Up, Down or Ctrl+PgUp, which is returned; 0 when the key source gives
    // 0 (a break or no console). Enter moves to the end and prints a newline.
    int Edit(IInterConsole& console, std::string& text, size_t limit, const std::function<int()>& nextKey);
    // Blanks the shown text and empties it.
    void Erase(IInterConsole& console, std::string& text);
    // The line now begins at this cell (output was printed over the prompt).
    void SetStart(int column, int row);
    // Shows the text from the line's start, the caret at the edit position.
    void Show(IInterConsole& console, const std::string& text) { Draw(console, text, 0, 0); }
    void Start(int& column, int& row) const;
    size_t Position() const { return m_pos; }
    bool InsertMode() const { return m_insert; }

private:
    void Place(IInterConsole& console, size_t index);
    // Prints text from index on, then blanks, and follows a scroll.
    void Draw(IInterConsole& console, const std::string& text, size_t index, size_t blanks);
    void Key(IInterConsole& console, std::string& text, size_t limit, int key);

    int m_startColumn = 0;
    int m_startRow = 0;
    size_t m_pos = 0;
    bool m_insert = false;
};
