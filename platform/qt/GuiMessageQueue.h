#pragma once
// The GUI thread's message queues. A call handed to one from any thread is
// posted to a receiver object of the GUI thread and runs when the GUI thread
// processes events: in its event loop, in a modal loop, or in a pumped wait,
// which serves these calls as soon as they arrive (ServeGuiCalls).
//
// Each window that is a message target owns a queue of its own, so that the
// calls still waiting for it are destroyed unrun when it goes away, and their
// senders are released (SendMessage then answers 0).

#include <memory>
#include <mutex>
#include <thread>

#include "platform/Event.h"
#include "platform/MessageTarget.h"

class QObject;

namespace quillon {

class GuiMessageQueue : public MessageQueue {
public:
    // Made on the GUI thread, after the Qt application object.
    GuiMessageQueue();
    // Closes the queue.
    ~GuiMessageQueue() override;
    GuiMessageQueue(const GuiMessageQueue&) = delete;
    GuiMessageQueue& operator=(const GuiMessageQueue&) = delete;

    bool IsOwnerThread() const override;
    bool Enqueue(std::unique_ptr<QueuedCall> call) override;
    // Takes no more calls and destroys the waiting ones unrun.
    void Close();

private:
    std::mutex m_mutex;
    bool m_closed = false;
    const std::thread::id m_owner;
    std::unique_ptr<QObject> m_receiver;
};

// Set while calls wait in any GUI queue.
Event& GuiCallsWaiting();
// On the GUI thread: runs the calls waiting in every GUI queue.
void ServeGuiCalls();

}  // namespace quillon
