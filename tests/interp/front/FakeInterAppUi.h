/*
 * Test doubles for the interpreter's console view and its user interface, with helpers that poll a
 * condition, read the screen and type keys. The UI hands out its own view member as the console,
 * so a test inspects both through one object. A test sets the answers before the call, such as
 * canCreate, chosenFile, answerOk or newPaths, and afterwards reads what was recorded. The view
 * uses atomic counters and a locked caret, so it can be called from a thread other than the
 * test's.
 */
#pragma once
// The interpreter's windows without windows: a console view that counts its
// notices, and a UI that records what the front end asked and answers from
// the test's settings. The test's thread is the GUI thread.
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interp/InterApp.h"

namespace interp_front_test {

class RecordingConsoleView : public IInterConsoleView {
public:
    void Invalidate(int, int) override { ++invalidations; }
    void PlaceCaret(int column, int row) override
    {
        // Column and row change together under the lock, so Caret() cannot return a column from
        // one call and a row from another.
        std::lock_guard<std::mutex> lock(mutex);
        caret = {column, row};
    }
    void SetCaretHeight(int pixels) override { caretHeight = pixels; }
    void Beep() override { ++beeps; }
    void CommandWindow() override { ++commandWindow; }

    std::pair<int, int> Caret()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return caret;
    }

    std::mutex mutex;
    std::pair<int, int> caret{-1, -1};
    std::atomic<int> invalidations{0}, caretHeight{0}, beeps{0}, commandWindow{0};
};

struct BrowseRequest {
    std::string pattern, description, title;
};

class FakeInterAppUi : public IInterAppUi {
public:
    IInterConsoleView* CreateConsole(CInterApp&) override
    {
        ++created;
        // The attempt is counted even when it fails. The view stays owned by this object, which
        // must outlive its user.
        return canCreate ? &view : nullptr;
    }
    void DestroyConsole() override
    {
        ++destroyed;
        visible = false;
    }
    void ShowConsole(bool show) override { visible = show; }
    bool IsConsoleVisible() const override { return visible; }
    void PostCommand(uint32_t id) override { posted.push_back(id); }
    bool IsCtrlHeld() const override { return ctrl; }
    std::string BrowseFile(const std::string& pattern, const std::string& description,
                           const std::string& title) override
    {
        browsed.push_back({pattern, description, title});
        return chosenFile;
    }
    void SetWaitCursor(bool on) override { waitCursor += on ? 1 : 0; }
    // A plain wait that serves no GUI events, so the event must be set by another thread.
    void WaitServingGui(quillon::Event& event) override { event.Wait(); }
    bool EditCommandButtons(std::array<std::string, 3>& lines) override
    {
        // Copied before the answer overwrites the lines, so shownLines holds what the caller
        // passed in.
        shownLines = lines;
        ++buttonDialogs;
        if (answerOk)
            lines = newLines;
        return answerOk;
    }
    bool EditPaths(InterPaths& paths, bool startupMessage) override
    {
        pathDialogs.push_back(startupMessage);
        shownPaths = paths;
        if (answerOk)
            paths = newPaths;
        return answerOk;
    }

    RecordingConsoleView view;
    bool canCreate = true;
    int created = 0, destroyed = 0, waitCursor = 0;
    bool visible = false;
    bool ctrl = false;
    std::vector<uint32_t> posted;
    std::string chosenFile;
    std::vector<BrowseRequest> browsed;
    bool answerOk = true;
    int buttonDialogs = 0;
    std::array<std::string, 3> shownLines, newLines;
    std::vector<bool> pathDialogs;
    InterPaths shownPaths, newPaths;
};

// Polls the condition for up to five seconds.
template <class F>
bool WaitFor(F condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The condition is evaluated once more after the loop, so it runs at least twice and must be
    // repeatable.
    return condition();
}

// The console's rows, without trailing blanks, one per line.
inline std::string ScreenText(CInterConsoleModel& screen)
{
    std::string text;
    for (int row = 0; row < kInterConsoleRows; ++row) {
        std::string line = screen.Row(row);
        // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

inline void Type(CInterConsoleModel& screen, const std::string& keys)
{
    for (char c : keys)
        screen.PutKey(static_cast<unsigned char>(c));
}

}  // namespace interp_front_test
