#pragma once
// Waits of the GUI thread that keep the program alive: while it waits for an
// event, the GUI thread runs the calls other threads queue to it (so that a
// worker's SendMessage to a window cannot deadlock) and repaints, but takes
// no user input, so that no menu, click or key starts other work meanwhile.
//
// The wait goes in slices. Calls are served as soon as they arrive; at the
// end of every slice that ran out, posted and paint events are processed.
// A cancellable wait (the grab worker's) takes the input that came during the
// slice instead: an Esc key press gives the wait up, everything else is
// dropped; it is also given up when the application has lost the keyboard
// focus (no window of the program is active). A wait that is not cancellable
// leaves the input for later.

#include <cstdint>
#include <functional>

#include "platform/Event.h"

namespace quillon {

enum class PumpedWaitResult { Signalled, Escaped, FocusLost };

struct PumpedWaitOptions {
    uint32_t sliceMs = 200;
    bool cancellable = false;
    // Called once after the first slice that ran out (the caller shows a
    // status text); a cancellable wait also shows the wait cursor from then.
    std::function<void()> onSlow;
    // Called at the end when onSlow was called.
    std::function<void()> onEnd;
};

// Waits for the event (an auto-reset event is consumed) on the GUI thread.
PumpedWaitResult PumpedWait(Event& event, const PumpedWaitOptions& options = {});

// Dispatches the pending paint requests of every window now.
void PumpPaintEvents();

}  // namespace quillon
