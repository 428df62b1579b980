#pragma once
// The console as the engine meets it: it forwards to the console screen while
// the console window exists and otherwise answers as a missing console does
// (no output, no keys, every wait ends at once). The screen's notices
// (repaint, caret, beep, the Command Window command) reach the window the
// same way, and nowhere once it is gone.
//
// The front end attaches the window on the GUI thread when it is made and
// detaches it before it goes; a notice already on its way then is finished
// first, so the window never gets one after Detach returns.
#include <atomic>
#include <mutex>

#include "interp/InterConsoleModel.h"

class CInterConsoleBridge : public IInterConsole, private IInterConsoleView {
public:
    CInterConsoleBridge() : m_screen(this) {}
    CInterConsoleBridge(const CInterConsoleBridge&) = delete;
    CInterConsoleBridge& operator=(const CInterConsoleBridge&) = delete;

    CInterConsoleModel& Screen() { return m_screen; }
    void Attach(IInterConsoleView* window);
    // Forgets the window and wakes a thread waiting for a key, which then
    // finds no console.
    void Detach();

    // IInterConsole (the engine's side).
    bool Exists() const override { return m_attached.load(); }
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

private:
    // IInterConsoleView (the screen's notices).
    void Invalidate(int firstRow, int lastRow) override;
    void PlaceCaret(int column, int row) override;
    void SetCaretHeight(int pixels) override;
    void Beep() override;
    void CommandWindow() override;

    CInterConsoleModel m_screen;
    std::atomic<bool> m_attached{false};
    std::mutex m_windowMutex;
    IInterConsoleView* m_window = nullptr;
};
