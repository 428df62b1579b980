#pragma once
// What the system manager and the parts built on it show or need of the
// GUI thread, without a toolkit: message boxes, the thread check, calls
// queued to the GUI thread, and the GUI thread's waits that keep serving
// its queue. The program implements it over the Qt bridge; batch mode uses
// CBatchSystemUi; tests use a recording fake.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Event.h"
#include "platform/WindowIds.h"

class IUIDriverWindows;

// How a wait that the user may give up ended.
enum class WaitEnd { Signalled, Escaped, FocusLost };

struct CancellableWaitOptions {
    uint32_t sliceMs = 200;
    // Called once after the first slice that ran out (a status text and the
    // wait cursor are shown), and at the end when it was called.
    std::function<void()> onSlow;
    std::function<void()> onEnd;
};

class ISystemUi {
public:
    virtual ~ISystemUi() = default;

    // A message box (GUI thread only). An empty caption shows the product's
    // name; the help id is by convention the text's string id (0: none).
    // Answers the id of the button chosen (IDOK, IDCANCEL, ...).
    virtual int32_t MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                               quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId) = 0;

    virtual bool IsGuiThread() const = 0;
    // Queues the function to the GUI thread, from any thread; false when the
    // GUI thread takes no more calls (it is then dropped without running).
    virtual bool PostToGui(std::function<void()> function) = 0;
    // On the GUI thread: waits for the event in slices of sliceMs, running
    // the calls other threads queue to the GUI thread meanwhile; no user
    // input is taken and the wait cannot be given up.
    virtual void PumpedWait(quillon::Event& event, uint32_t sliceMs) = 0;
    // The same, but after every slice that ran out the user may give the
    // wait up: an Esc key press, or the application losing the keyboard
    // focus, ends it. Other input is not taken.
    virtual WaitEnd CancellableWait(quillon::Event& event, const CancellableWaitOptions& options) = 0;
    // Pending paint requests are served now.
    virtual void PumpPaintMessages() {}

    // Batch mode (`generate`): nothing is shown and no work is prepared ahead.
    virtual bool IsBatchMode() const = 0;
    // Whether the screen uses a system palette (it picks the keying-colour
    // setting); no screen here does.
    virtual bool UsesSystemPalette() const { return false; }
    virtual void SetWaitCursor(bool on) {}
    // The windows the board plug-ins show through the program (their
    // settings sheets and dialogs); none without windows, and a plug-in's
    // sheet or dialog then closes at once without a choice.
    virtual IUIDriverWindows* PlugInWindows() { return nullptr; }
};
