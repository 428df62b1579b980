/*
 * Provides events that threads can wait for singly, or together with file descriptors. The flag
 * m_signalled, guarded by m_mutex, is what counts; the condition variable wakes threads in Wait,
 * and an eventfd, made on demand by PollFd, lets WaitForAny sleep in poll. Since poll can only
 * hint that an event was set, WaitForAny claims it with TryConsume and sleeps again when another
 * thread was faster.
 */
#include "platform/Event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, rounded up so that a poll never
// returns before it; -1 without a deadline.
int RemainingMs(bool infinite, Clock::time_point deadline)
{
    if (infinite) return -1;
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    // With 1.2 ms left the result is 2. A longer wait than an int can hold is capped, and the loop
    // in WaitForAny polls again for the rest.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

}  // namespace

Event::Event(ResetMode mode, bool initiallySet) : m_manual(mode == ManualReset), m_signalled(initiallySet) {}

Event::~Event()
{
    if (m_fd >= 0) close(m_fd);
}

// Call with m_mutex held, so that the descriptor and the flag change together.
void Event::SetFdLocked(bool signalled)
{
    if (m_fd < 0) return;
    if (signalled) {
        uint64_t one = 1;
        (void)!write(m_fd, &one, sizeof one);
    } else {
        uint64_t count;
        (void)!read(m_fd, &count, sizeof count);  // non-blocking: drains the counter
    }
}

void Event::Set()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Setting an event that is already set adds nothing: the eventfd count stays at 1 and nobody
    // is woken twice.
    if (m_signalled) return;
    m_signalled = true;
    SetFdLocked(true);
    if (m_manual)
        m_cond.notify_all();
    else
        m_cond.notify_one();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_signalled) return;
    m_signalled = false;
    SetFdLocked(false);
}

bool Event::IsSet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_signalled;
}

bool Event::TryConsume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_signalled) return false;
    if (!m_manual) {
        m_signalled = false;
        SetFdLocked(false);
    }
    return true;
}

bool Event::Wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto signalled = [this] { return m_signalled; };
    if (timeoutMs == kInfinite)
        m_cond.wait(lock, signalled);
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled))
        return false;
    if (!m_manual) {
        m_signalled = false;
        SetFdLocked(false);
    }
    return true;
}

int Event::PollFd()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The starting count copies the current state, so an event set before the first call is
    // readable at once. The event owns the descriptor and closes it in its destructor.
    if (m_fd < 0) m_fd = eventfd(m_signalled ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
    return m_fd;
}

int WaitForAny(const std::vector<WaitSource>& sources, uint32_t timeoutMs)
{
    std::vector<pollfd> fds;
    fds.reserve(sources.size());
    for (const WaitSource& s : sources) {
        int fd = s.event ? s.event->PollFd() : s.fd;
        if (fd < 0) return kWaitFailed;
        fds.push_back({fd, POLLIN, 0});
    }
    const bool infinite = timeoutMs == kInfinite;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : timeoutMs);
    for (;;) {
        // An interrupted poll may not fill revents, so old results are cleared first.
        for (pollfd& p : fds) p.revents = 0;
        int n = poll(fds.data(), fds.size(), RemainingMs(infinite, deadline));
        if (n < 0 && errno != EINTR) return kWaitFailed;
        // The events' own state decides, in the caller's order: a descriptor
        // may have turned readable for a signal another thread took since.
        for (size_t i = 0; i < sources.size(); ++i) {
            if (sources[i].event) {
                if (sources[i].event->TryConsume()) return static_cast<int>(i);
            } else if (fds[i].revents & POLLNVAL) {
                return kWaitFailed;
            } else if (fds[i].revents & (POLLIN | POLLPRI | POLLERR | POLLHUP)) {
                return static_cast<int>(i);
            }
        }
        // With timeoutMs 0 the sources are still tested once. A positive n without a claimed
        // source means that another thread took the signal, and poll runs again.
        if (n <= 0 && RemainingMs(infinite, deadline) == 0) return kWaitTimeout;
    }
}

int WaitForAny(std::initializer_list<WaitSource> sources, uint32_t timeoutMs)
{
    return WaitForAny(std::vector<WaitSource>(sources), timeoutMs);
}

}  // namespace quillon
