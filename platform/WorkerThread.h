#pragma once
// A worker thread with a bounded join. No thread is ever killed: when a
// thread has not ended within the time-out it is detached, left to finish on
// its own, and the fact is logged. The thread's own bookkeeping is shared
// with it, so a detached thread never touches the WorkerThread object; what
// its body uses must outlive it or be shared the same way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/Event.h"

namespace quillon {

enum class ThreadPriority { Idle, Normal };

// Changes the calling thread's priority; false when the system refused.
bool SetCurrentThreadPriority(ThreadPriority priority);

class WorkerThread {
public:
    WorkerThread() = default;
    // Waits for a thread that was started and not yet joined or detached:
    // its owner asks it to end before letting it go.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the body on a new thread (the name also names the thread for
    // debuggers, cut to 15 characters). False when a thread is already
    // attached or none could be made.
    bool Start(std::string name, std::function<int()> body);

    // True from Start until the body has returned.
    bool IsRunning() const;
    bool IsAttached() const { return m_thread.joinable(); }

    // Waits at most timeoutMs for the body to return. True when it did (the
    // thread is joined and its exit code kept); false when it did not: the
    // thread is detached and the fact logged. False also without a thread.
    bool Join(uint32_t timeoutMs);

    // The body's result once it has returned; -1 before.
    int ExitCode() const;

    bool SetPriority(ThreadPriority priority);

    const std::string& Name() const { return m_name; }

private:
    struct Shared {
        Event finished{Event::ManualReset};
        int exitCode = -1;
    };

    std::string m_name;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

}  // namespace quillon
