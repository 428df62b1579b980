#pragma once
// Waitable events: auto-reset (a successful wait consumes the signal) and
// manual-reset (signalled until Reset). A single-event wait uses the event's
// condition variable; a wait over several events, possibly mixed with other
// file descriptors (inotify, sockets), polls each event's eventfd, which
// mirrors the event's state and is created on first use.

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace quillon {

// Time-out value that never ends.
inline constexpr uint32_t kInfinite = 0xFFFFFFFFu;
// Results of WaitForAny besides the index of the source that ended the wait.
inline constexpr int kWaitTimeout = -1;
inline constexpr int kWaitFailed = -2;

class Event {
public:
    enum ResetMode { AutoReset, ManualReset };

    explicit Event(ResetMode mode, bool initiallySet = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    bool IsManualReset() const { return m_manual; }

    // Waits until the event is signalled; an auto-reset event is reset by the
    // wait that sees it. False when the time-out (milliseconds) ran out.
    bool Wait(uint32_t timeoutMs = kInfinite);

    // Takes the signal when there is one, without waiting (what a wait that
    // ends on this event does).
    bool TryConsume();

    // A descriptor that polls readable exactly while the event is signalled;
    // -1 when none can be had. Reading it is the event's business: call
    // TryConsume after the poll.
    int PollFd();

private:
    void SetFdLocked(bool signalled);

    const bool m_manual;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_signalled;
    int m_fd = -1;
};

// One thing a multiple wait can end on: an event or a readable descriptor.
struct WaitSource {
    WaitSource(Event& e) : event(&e) {}  // NOLINT: events convert implicitly
    static WaitSource Fd(int fd) { return WaitSource(fd); }

    Event* event = nullptr;
    int fd = -1;

private:
    explicit WaitSource(int descriptor) : fd(descriptor) {}
};

// Waits until one of the sources is signalled (an event) or readable (a
// descriptor; also on error or hang-up) and returns its index. When several
// are ready the earliest in the caller's order wins; only that one is
// consumed. kWaitTimeout when the time-out ran out, kWaitFailed when an
// event has no descriptor or a descriptor is invalid.
int WaitForAny(const std::vector<WaitSource>& sources, uint32_t timeoutMs = kInfinite);
int WaitForAny(std::initializer_list<WaitSource> sources, uint32_t timeoutMs = kInfinite);

}  // namespace quillon
