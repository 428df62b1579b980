#include "platform/qt/GuiMessageQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace quillon {
namespace {

// How many calls wait in all GUI queues; the waiting event mirrors count > 0.
class WaitingCalls {
public:
    void Add()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count++ == 0) m_event.Set();
    }
    void Remove()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_count == 0) m_event.Reset();
    }
    Event& WaitEvent() { return m_event; }

private:
    std::mutex m_mutex;
    size_t m_count = 0;
    Event m_event{Event::ManualReset};
};

// Never destroyed: a call may be dropped while the process ends.
WaitingCalls& Waiting()
{
    static WaitingCalls* waiting = new WaitingCalls;
    return *waiting;
}

QEvent::Type CallEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The posted form of a call. Qt destroys it after delivery, or unrun when its
// receiver goes or its posted events are removed; either way it is no longer
// waiting.
class CallEvent : public QEvent {
public:
    explicit CallEvent(std::unique_ptr<QueuedCall> call) : QEvent(CallEventType()), m_call(std::move(call))
    {
        Waiting().Add();
    }
    ~CallEvent() override { Waiting().Remove(); }

    void Run()
    {
        std::unique_ptr<QueuedCall> call = std::move(m_call);
        if (call) call->Run();
    }

private:
    std::unique_ptr<QueuedCall> m_call;
};

class CallReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != CallEventType()) return QObject::event(e);
        static_cast<CallEvent*>(e)->Run();
        return true;
    }
};

}  // namespace

GuiMessageQueue::GuiMessageQueue() : m_owner(std::this_thread::get_id()), m_receiver(std::make_unique<CallReceiver>())
{
}

GuiMessageQueue::~GuiMessageQueue()
{
    Close();
}

bool GuiMessageQueue::IsOwnerThread() const
{
    return std::this_thread::get_id() == m_owner;
}

bool GuiMessageQueue::Enqueue(std::unique_ptr<QueuedCall> call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed) return false;  // the call is destroyed unrun on return
    QCoreApplication::postEvent(m_receiver.get(), new CallEvent(std::move(call)));
    return true;
}

void GuiMessageQueue::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed) return;
        m_closed = true;
    }
    // Outside the lock: a dropped call releases a sender that may enqueue
    // again at once (and is refused).
    QCoreApplication::removePostedEvents(m_receiver.get(), CallEventType());
}

Event& GuiCallsWaiting()
{
    return Waiting().WaitEvent();
}

void ServeGuiCalls()
{
    QCoreApplication::sendPostedEvents(nullptr, CallEventType());
}

}  // namespace quillon
