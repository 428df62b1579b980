/*
 * Delivers messages to a target on the thread that owns its queue, or by a direct call. The
 * sending functions use ForeignQueue to see whether the caller is on another thread; if so, they
 * queue a call object whose Run invokes OnMessage, and SendMessage also waits for the result
 * through a future. PostMessage queues even on the owner's thread. Queued calls hold the target by
 * reference, so it must outlive them. RegisterMessage stands apart and gives out message numbers
 * by name.
 */
#include "platform/MessageTarget.h"

#include <future>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/NoCase.h"

namespace quillon {
namespace {

// Handles the message and hands the result on; a call destroyed unrun
// hands nothing (its completion is not called).
class MessageCall : public QueuedCall {
public:
    MessageCall(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam,
                std::function<void(LResult)> completion)
        : m_target(target), m_msg(msg), m_wParam(wParam), m_lParam(lParam), m_completion(std::move(completion))
    {
    }
    void Run() override
    {
        LResult result = m_target.OnMessage(m_msg, m_wParam, m_lParam);
        if (m_completion) m_completion(result);
    }

private:
    MessageTarget& m_target;
    uint32_t m_msg;
    WParam m_wParam;
    LParam m_lParam;
    std::function<void(LResult)> m_completion;
};

// A blocking send: the sender waits on the promise, which a call destroyed
// unrun breaks.
class SendCall : public QueuedCall {
public:
    SendCall(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam)
        : m_target(target), m_msg(msg), m_wParam(wParam), m_lParam(lParam)
    {
    }
    // A promise gives its future once, so this is called once, before the call moves into the
    // queue.
    std::future<LResult> Result() { return m_promise.get_future(); }
    void Run() override { m_promise.set_value(m_target.OnMessage(m_msg, m_wParam, m_lParam)); }

private:
    MessageTarget& m_target;
    uint32_t m_msg;
    WParam m_wParam;
    LParam m_lParam;
    std::promise<LResult> m_promise;
};

// The queue to go through, or nullptr for a direct call.
MessageQueue* ForeignQueue(const MessageTarget& target)
{
    MessageQueue* queue = target.GetOwnerQueue();
    // On the owner's own thread a queued blocking send would wait for the very thread that has to
    // run it, so that case is a direct call.
    return queue && !queue->IsOwnerThread() ? queue : nullptr;
}

}  // namespace

LResult SendMessage(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam)
{
    MessageQueue* queue = ForeignQueue(target);
    if (!queue) return target.OnMessage(msg, wParam, lParam);
    auto call = std::make_unique<SendCall>(target, msg, wParam, lParam);
    std::future<LResult> result = call->Result();
    if (!queue->Enqueue(std::move(call))) return 0;
    try {
        // Blocks until the call has run or is destroyed. A destroyed call makes get throw, and the
        // 0 returned then looks the same as a handler's own 0.
        return result.get();
    } catch (const std::future_error&) {
        return 0;  // dropped by its queue
    }
}

// True means queued or, without a queue, already handled; the handler's result is dropped.
bool PostMessage(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam)
{
    MessageQueue* queue = target.GetOwnerQueue();
    if (!queue) {
        target.OnMessage(msg, wParam, lParam);
        return true;
    }
    return queue->Enqueue(std::make_unique<MessageCall>(target, msg, wParam, lParam, nullptr));
}

bool SendNotifyMessage(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam)
{
    return SendMessageCallback(target, msg, wParam, lParam, nullptr);
}

// The completion runs on the thread that runs the call; for a direct call that is the caller's,
// before this function returns.
bool SendMessageCallback(MessageTarget& target, uint32_t msg, WParam wParam, LParam lParam,
                         std::function<void(LResult)> completion)
{
    MessageQueue* queue = ForeignQueue(target);
    auto call = std::make_unique<MessageCall>(target, msg, wParam, lParam, std::move(completion));
    if (!queue) {
        call->Run();
        return true;
    }
    return queue->Enqueue(std::move(call));
}

uint32_t RegisterMessage(std::string_view name)
{
    constexpr uint32_t kFirst = 0xC000, kLast = 0xFFFF;
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> numbers;
    if (name.empty()) return 0;
    std::string key;
    for (char c : name) key += LowerAscii(c);
    std::lock_guard<std::mutex> lock(mutex);
    auto it = numbers.find(key);
    if (it != numbers.end()) return it->second;
    // Names are not removed, so the count gives the next free number: first 0xC000, then 0xC001.
    // After 16384 names the next would be 0x10000, so new names get 0 while known ones are still
    // found.
    uint32_t next = kFirst + static_cast<uint32_t>(numbers.size());
    if (next > kLast) return 0;
    numbers.emplace(std::move(key), next);
    return next;
}

}  // namespace quillon
