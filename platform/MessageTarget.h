#pragma once
// Messages between windows and threads, with the message numbers of the old
// platform (WM_USER + n, registered messages) and its wParam/lParam words.
//
// A target may belong to a thread: its owner queue. A message sent from the
// owner thread (or to a target without queue) is a direct call. From any
// other thread:
// - SendMessage queues the call to the owner thread and blocks until it has
//   been handled, returning the handler's result (0 when the queue dropped it);
// - PostMessage and SendNotifyMessage queue it and return at once;
// - SendMessageCallback queues it and runs the callback with the result on
//   the owner thread once the call has been handled.
// Records passed by pointer in wParam/lParam must stay valid until the call
// has been handled; a target must outlive the calls queued to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

inline constexpr uint32_t WM_USER = 0x0400;

namespace quillon {

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

class MessageQueue;

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LResult OnMessage(uint32_t msg, WParam wParam, LParam lParam) = 0;
    // The queue of the thread that owns the target; nullptr: every call is
    // made directly on the caller's thread.
    virtual MessageQueue* GetOwnerQueue() const { return nullptr; }
};

// A call handed to an owner thread. A call that is destroyed without having
// run (its queue closed) releases whoever waits for it.
class QueuedCall {
public:
    virtual ~QueuedCall() = default;
    virtual void Run() = 0;
};

// An owner thread's queue of calls; the GUI thread's is the toolkit's event
// loop, a worker's can be a ThreadMessageQueue.
class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    virtual bool IsOwnerThread() const = 0;
    // Hands the call to the owner thread; false when the queue takes no more
    // calls (the call is then destroyed without running).
    virtual bool Enqueue(std::unique_ptr<QueuedCall> call) = 0;
};

LResult SendMessage(MessageTarget& target, uint32_t msg, WParam wParam = 0, LParam lParam = 0);
bool PostMessage(MessageTarget& target, uint32_t msg, WParam wParam = 0, LParam lParam = 0);
bool SendNotifyMessage(MessageTarget& target, uint32_t msg, WParam wParam = 0, LParam lParam = 0);
bool SendMessageCallback(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam,
                         std::function<void(LResult)> completion);

// A process-wide message number for a name (compared without case): the
// same name always gives the same number, from 0xC000 up; 0 for an empty
// name or when the 0x4000 numbers are used up.
uint32_t RegisterMessage(std::string_view name);

}  // namespace quillon
