/*
 * Lets a thread wait for an event while it still runs the calls other threads post to it. Both
 * public waits are loops over WaitSlice, which watches the event and the queue's wake event
 * together; the cancellable one also polls for the user's answer between slices. Message boxes are
 * written out and answered at once.
 */
#include "app/core/BatchSystemUi.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/LogSink.h"
#include "platform/Product.h"

namespace {

class FunctionCall : public quillon::QueuedCall {
public:
    explicit FunctionCall(std::function<void()> function) : m_function(std::move(function)) {}
    void Run() override { m_function(); }

private:
    std::function<void()> m_function;
};

}  // namespace

// The queue belongs to the thread that runs this constructor, so the object must be made on the
// GUI thread.
CQueueSystemUi::CQueueSystemUi() { m_queue.BindToCurrentThread(); }

bool CQueueSystemUi::PostToGui(std::function<void()> function)
{
    return m_queue.Enqueue(std::make_unique<FunctionCall>(std::move(function)));
}

bool CQueueSystemUi::WaitSlice(quillon::Event& event, uint32_t sliceMs)
{
    using Clock = std::chrono::steady_clock;
    // The end is fixed once, so served calls do not lengthen the slice: after 20 ms of calls in a
    // 50 ms slice, 30 ms are left.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(sliceMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // A call may overrun the end; the negative rest becomes 0, since the cast would otherwise
        // make it a huge timeout.
        const uint32_t timeout = left > 0 ? static_cast<uint32_t>(left) : 0;
        int ready = quillon::WaitForAny({event, m_queue.WakeEvent()}, timeout);
        if (ready == 0) return true;
        // If the joint wait fails, the rest of the slice waits for the event alone and posted
        // calls stay queued.
        if (ready == quillon::kWaitFailed) return event.Wait(timeout);
        if (ready == quillon::kWaitTimeout) return false;
        m_queue.ProcessPending();
    }
}

void CQueueSystemUi::PumpedWait(quillon::Event& event, uint32_t sliceMs)
{
    while (!WaitSlice(event, sliceMs)) {
    }
}

WaitEnd CQueueSystemUi::CancellableWait(quillon::Event& event, const CancellableWaitOptions& options)
{
    bool slow = false;
    WaitEnd end = WaitEnd::Signalled;
    while (!WaitSlice(event, options.sliceMs)) {
        // onSlow runs once, after the first slice that ran out, and onEnd only if a slice ran out.
        // With 100 ms slices and an event at 250 ms, onSlow comes at 100, polls at 100 and 200,
        // and onEnd at 250.
        if (!slow && options.onSlow) options.onSlow();
        slow = true;
        // The slice ends before the wait does: the user's answer is taken
        // after it, as the keys that came during it would be.
        end = PollUserCancel();
        // Signalled from the poll means that the user has not given up, so the wait goes on.
        if (end != WaitEnd::Signalled) break;
    }
    if (slow && options.onEnd) options.onEnd();
    return end;
}

int32_t DefaultBoxAnswer(quillon::BoxButtons buttons, int32_t defaultButton)
{
    using quillon::BoxButtons;
    auto among = [defaultButton](std::initializer_list<int32_t> answers) {
        for (int32_t answer : answers) {
            if (answer == defaultButton) return answer;
        }
        // YesNo with IDCANCEL as default finds no match and answers IDYES.
        return *answers.begin();
    };
    switch (buttons) {
    case BoxButtons::OkCancel: return among({IDOK, IDCANCEL});
    case BoxButtons::AbortRetryIgnore: return among({IDABORT, IDRETRY, IDIGNORE});
    case BoxButtons::YesNoCancel: return among({IDYES, IDNO, IDCANCEL});
    case BoxButtons::YesNo: return among({IDYES, IDNO});
    case BoxButtons::RetryCancel: return among({IDRETRY, IDCANCEL});
    case BoxButtons::Ok: break;
    }
    return IDOK;
}

int32_t CBatchSystemUi::MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                                   quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId)
{
    std::string line(caption.empty() ? std::string_view(quillon::kProductName) : caption);
    line.append(": ").append(text);
    if (line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
    LogPrintf("%s", line);
    return DefaultBoxAnswer(buttons, defaultButton);
}
