#pragma once
// The toolkit-free forms of the system UI. CQueueSystemUi makes the
// constructing thread the GUI thread and serves it with a message queue of
// its own (ThreadMessageQueue): calls posted from other threads wait there
// until the GUI thread runs them, and pumped waits serve them while they
// wait. CBatchSystemUi adds batch mode's boxes: nothing is shown, each box
// answers its default button and leaves its text on stderr and, with the
// `log` switch, in the log.

#include <functional>

#include "app/core/SystemUi.h"
#include "platform/ThreadMessageQueue.h"

class CQueueSystemUi : public ISystemUi {
public:
    CQueueSystemUi();

    bool IsGuiThread() const override { return m_queue.IsOwnerThread(); }
    bool PostToGui(std::function<void()> function) override;
    void PumpedWait(quillon::Event& event, uint32_t sliceMs) override;
    WaitEnd CancellableWait(quillon::Event& event, const CancellableWaitOptions& options) override;

    // The GUI thread's queue: a loop without waits runs ProcessPending.
    quillon::ThreadMessageQueue& Queue() { return m_queue; }

protected:
    // Asked after every slice of a cancellable wait that ran out: whether
    // the user gave it up. A queue has no keyboard: never.
    virtual WaitEnd PollUserCancel() { return WaitEnd::Signalled; }

private:
    // Waits one slice while serving the queue; true when the event came.
    bool WaitSlice(quillon::Event& event, uint32_t sliceMs);

    quillon::ThreadMessageQueue m_queue;
};

class CBatchSystemUi : public CQueueSystemUi {
public:
    int32_t MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                       quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId) override;
    bool IsBatchMode() const override { return true; }
};

// The answer a box gives without asking: the default button when it is one
// of the box's buttons, else its first button.
int32_t DefaultBoxAnswer(quillon::BoxButtons buttons, int32_t defaultButton);
