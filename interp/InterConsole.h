#pragma once
// What the interpreter engine needs of its console: output at a cursor on a
// screen of 80 columns and 25 rows, and keys from a queue. The console window
// implements it; without a window the engine runs on the NullInterConsole,
// whose answers are the neutral values of a missing console.
//
// Key codes: characters by their code, extended keys 256 plus the scan code
// (the kInterKey* values).
#include <cstdint>
#include <string_view>

enum InterKey : int {
    kInterKeyBackspace = 8,
    kInterKeyTab = 9,
    kInterKeyEnter = 13,
    kInterKeyEsc = 27,
    kInterKeyHome = 327,
    kInterKeyUp = 328,
    kInterKeyPageUp = 329,
    kInterKeyLeft = 331,
    kInterKeyRight = 333,
    kInterKeyEnd = 335,
    kInterKeyDown = 336,
    kInterKeyPageDown = 337,
    kInterKeyInsert = 338,
    kInterKeyDelete = 339,
    kInterKeyCtrlLeft = 371,
    kInterKeyCtrlRight = 372,
    kInterKeyCtrlEnd = 373,
    kInterKeyCtrlPageDown = 374,
    kInterKeyCtrlHome = 375,
    kInterKeyCtrlPageUp = 388,
};

constexpr int kInterConsoleColumns = 80;
constexpr int kInterConsoleRows = 25;

class IInterConsole {
public:
    virtual ~IInterConsole() = default;

    // False when there is no console window: the other calls then answer
    // neutrally and the read-execute loop does not run.
    virtual bool Exists() const = 0;
    // Writes text at the cursor (control characters as a console does).
    virtual void Write(std::string_view text) = 0;
    // Waits for a key and takes it from the queue.
    virtual int GetKey() = 0;
    // Whether a key is queued, without waiting.
    virtual bool KeyHit() = 0;
    // Waits until a key is queued, the key-available signal is pulsed (break,
    // focus change) or the time is up; tells whether a key is queued.
    virtual bool WaitKeyAvailable(uint32_t timeoutMs) = 0;
    // Moves the cursor (0-based); a coordinate outside the screen stays.
    virtual void GotoXY(int column, int row) = 0;
    virtual void WhereXY(int& column, int& row) = 0;
    // The caret height in pixels (4 overwrite, 8 insert).
    virtual void SetCursorHeight(int pixels) = 0;
    // Blanks the screen, cursor to the top left.
    virtual void Clear() = 0;
    // Sends the Command Window command (show or hide the console).
    virtual void Quit() = 0;
    // Whether the console window has the keyboard focus (the focus-back
    // flag that `system` and `editcl` wait on).
    virtual bool HasFocus() = 0;
};

// No console: nothing is shown, no key ever comes.
class NullInterConsole : public IInterConsole {
public:
    bool Exists() const override { return false; }
    void Write(std::string_view) override {}
    int GetKey() override { return 0; }
    bool KeyHit() override { return true; }
    bool WaitKeyAvailable(uint32_t) override { return true; }
    void GotoXY(int, int) override {}
    void WhereXY(int& column, int& row) override { column = row = 0; }
    void SetCursorHeight(int) override {}
    void Clear() override {}
    void Quit() override {}
    bool HasFocus() override { return true; }
};
