/*
 * Collects calls under a mutex until the serving thread takes them out in one batch and runs them
 * in order. The wake event is set on each enqueue and reset when the deque is emptied, both under
 * that mutex, so it cannot miss a call. Closing drops what waits and makes later enqueues fail.
 */
#include "platform/ThreadMessageQueue.h"

namespace quillon {

ThreadMessageQueue::ThreadMessageQueue() : m_owner(std::this_thread::get_id()) {}

ThreadMessageQueue::~ThreadMessageQueue()
{
    Close();
}

void ThreadMessageQueue::BindToCurrentThread()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_owner = std::this_thread::get_id();
}

bool ThreadMessageQueue::IsOwnerThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_owner == std::this_thread::get_id();
}

bool ThreadMessageQueue::Enqueue(std::unique_ptr<QueuedCall> call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed) return false;  // the call is destroyed unrun on return
    m_calls.push_back(std::move(call));
    m_wake.Set();
    return true;
}

size_t ThreadMessageQueue::ProcessPending()
{
    std::deque<std::unique_ptr<QueuedCall>> calls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        calls.swap(m_calls);
        m_wake.Reset();
    }
    // Run without the lock, so a call may itself use this queue. What it enqueues is left for the
    // next round and is not counted here.
    for (auto& call : calls) call->Run();
    return calls.size();
}

bool ThreadMessageQueue::ProcessNext(uint32_t timeoutMs)
{
    return m_wake.Wait(timeoutMs) && ProcessPending() > 0;
}

void ThreadMessageQueue::Run()
{
    while (WaitForAny({m_quit, m_wake}) == 1) ProcessPending();
}

void ThreadMessageQueue::Quit()
{
    m_quit.Set();
}

void ThreadMessageQueue::Close()
{
    std::deque<std::unique_ptr<QueuedCall>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    dropped.swap(m_calls);
    m_wake.Reset();
    // `dropped` goes after the lock: a dropped call may release a sender
    // that enqueues again at once.
}

}  // namespace quillon
