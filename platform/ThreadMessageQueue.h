#pragma once
// A message queue served by a thread of our own, without a toolkit: worker
// threads, toolkit-free cores and their tests. The owner thread runs the
// queued calls with Run, ProcessPending or ProcessNext; while calls wait
// the wake event is set, so that the owner can wait on its queue and on
// other events at once (WaitForAny).

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Event.h"
#include "platform/MessageTarget.h"

namespace quillon {

class ThreadMessageQueue : public MessageQueue {
public:
    // Owned by the constructing thread until BindToCurrentThread.
    ThreadMessageQueue();
    // Closes the queue: waiting calls are dropped and their senders released.
    ~ThreadMessageQueue() override;

    void BindToCurrentThread();
    bool IsOwnerThread() const override;
    bool Enqueue(std::unique_ptr<QueuedCall> call) override;

    // On the owner thread: runs the calls waiting now; how many ran.
    size_t ProcessPending();
    // Waits at most timeoutMs for calls, then runs them; false when none came.
    bool ProcessNext(uint32_t timeoutMs);
    // Serves calls until Quit is called (from any thread).
    void Run();
    void Quit();
    // Takes no more calls and drops the waiting ones.
    void Close();

    Event& WakeEvent() { return m_wake; }

private:
    mutable std::mutex m_mutex;
    std::thread::id m_owner;
    std::deque<std::unique_ptr<QueuedCall>> m_calls;
    bool m_closed = false;
    Event m_wake{Event::ManualReset};
    Event m_quit{Event::AutoReset};
};

}  // namespace quillon
