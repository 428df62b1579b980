/*
 * Runs a function on its own thread and lets the owner wait for it with a time limit. Start gives
 * the thread a reference to a shared block, where it leaves its exit code and then sets the
 * finished event; the owner's queries read that block. After a timed-out Join the object has no
 * thread attached and can start another.
 */
#include "platform/WorkerThread.h"

#include <pthread.h>
#include <sched.h>

#include <system_error>

#include "platform/LogSink.h"

namespace quillon {
namespace {

bool SetPriorityOf(pthread_t thread, ThreadPriority priority)
{
    sched_param param{};
    // Linux accepts only priority 0 for SCHED_IDLE and SCHED_OTHER, so the policy alone tells the
    // two levels apart.
    param.sched_priority = 0;
    int policy = priority == ThreadPriority::Idle ? SCHED_IDLE : SCHED_OTHER;
    return pthread_setschedparam(thread, policy, &param) == 0;
}

}  // namespace

bool SetCurrentThreadPriority(ThreadPriority priority)
{
    return SetPriorityOf(pthread_self(), priority);
}

WorkerThread::~WorkerThread()
{
    if (m_thread.joinable()) Join(kInfinite);
}

bool WorkerThread::Start(std::string name, std::function<int()> body)
{
    if (m_thread.joinable()) return false;
    m_name = std::move(name);
    auto shared = std::make_shared<Shared>();
    // Linux thread names hold 16 bytes including the final null; pthread_setname_np refuses longer
    // ones.
    std::string threadName = m_name.substr(0, 15);
    try {
        m_thread = std::thread([shared, threadName, body = std::move(body)] {
            pthread_setname_np(pthread_self(), threadName.c_str());
            // Stored before the event is set, so a reader that sees the event also sees the final
            // code.
            shared->exitCode = body();
            shared->finished.Set();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_shared = std::move(shared);
    return true;
}

bool WorkerThread::IsRunning() const
{
    return m_shared && !m_shared->finished.IsSet();
}

bool WorkerThread::Join(uint32_t timeoutMs)
{
    if (!m_thread.joinable()) return false;
    if (m_shared->finished.Wait(timeoutMs)) {
        m_thread.join();
        return true;
    }
    m_thread.detach();
    LogPrintf("Thread \"%s\" did not end within %u ms; it is left to finish on its own.\n", m_name.c_str(),
              timeoutMs);
    return false;
}

int WorkerThread::ExitCode() const
{
    return m_shared && m_shared->finished.IsSet() ? m_shared->exitCode : -1;
}

bool WorkerThread::SetPriority(ThreadPriority priority)
{
    return m_thread.joinable() && SetPriorityOf(m_thread.native_handle(), priority);
}

}  // namespace quillon
