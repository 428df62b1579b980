#pragma once
// The console's screen and key queue without a window: a ring of 25 rows of
// 80 characters with a cursor, and a queue of up to 30 key codes. The
// interpreter thread writes and takes keys; the window (GUI thread) queues
// keys, reads rows to paint and is told through IInterConsoleView what to
// repaint and where to place its caret.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "interp/InterConsole.h"

// The window side of the console. Calls come from the thread that writes.
class IInterConsoleView {
public:
    virtual ~IInterConsoleView() = default;
    // Rows (screen rows, 0 at the top) whose cells changed; all rows after a scroll.
    virtual void Invalidate(int firstRow, int lastRow) = 0;
    // The "place caret" notice: the cursor moved to this cell.
    virtual void PlaceCaret(int column, int row) = 0;
    virtual void SetCaretHeight(int pixels) = 0;
    virtual void Beep() = 0;
    // The Command Window command (the `quit` command).
    virtual void CommandWindow() = 0;
};

class CInterConsoleModel : public IInterConsole {
public:
    static constexpr size_t kKeyQueueSize = 30;

    explicit CInterConsoleModel(IInterConsoleView* view = nullptr) : m_view(view) {}

    // IInterConsole (interpreter side).
    bool Exists() const override { return true; }
    void Write(std::string_view text) override;
    int GetKey() override;
    bool KeyHit() override;
    bool WaitKeyAvailable(uint32_t timeoutMs) override;
    void GotoXY(int column, int row) override;
    void WhereXY(int& column, int& row) override;
    void SetCursorHeight(int pixels) override;
    void Clear() override;
    void Quit() override;
    bool HasFocus() override;

    // Window side.
    // Queues a key; false (and a beep) when 30 keys wait.
    bool PutKey(int code);
    // A key-down that queues nothing still signals that keys may come.
    void SignalKeyAvailable();
    // Wakes a thread waiting for a key (break, focus change).
    void PulseKeyAvailable();
    void SetFocus(bool focused);
    // Screen row (0 at the top) as 80 characters.
    std::string Row(int row) const;
    int CaretHeight() const;

private:
    void PutChar(char c, int& firstRow, int& lastRow, bool& scrolled);
    void NewLine(bool& scrolled);
    std::string& Cell(int row);
    void Notify(int firstRow, int lastRow, bool scrolled);

    IInterConsoleView* m_view;

    mutable std::mutex m_screenMutex;
    std::array<std::string, kInterConsoleRows> m_rows{};
    int m_top = 0;
    int m_column = 0;
    int m_row = 0;
    int m_caretHeight = 3;
    bool m_initialized = false;

    std::mutex m_keyMutex;
    std::condition_variable m_keyChanged;
    std::deque<int> m_keys;
    bool m_keySignal = false;
    uint64_t m_pulses = 0;
    bool m_focus = false;
};
