#pragma once
// A window that is a message target: its calls from other threads go
// through a GUI queue of its own, so that the calls still waiting when the
// window goes away are dropped and their senders released.

class QContextMenuEvent;
class QWidget;

#include "platform/MessageTarget.h"
#include "platform/qt/GuiMessageQueue.h"

namespace quillon {

class WindowTarget : public MessageTarget {
public:
    MessageQueue* GetOwnerQueue() const override { return &m_queue; }

private:
    mutable GuiMessageQueue m_queue;
};

// A window travels in a message word as its pointer (the old platform's
// window handle).
inline WParam WindowParam(QWidget* window)
{
    return reinterpret_cast<WParam>(window);
}
inline QWidget* WindowFromParam(WParam param)
{
    return reinterpret_cast<QWidget*>(param);
}

// Sends the target WM_CONTEXTMENU for a context-menu event of the widget:
// the child under the mouse (or the widget) and the screen point.
void SendContextMenuMessage(MessageTarget& target, QWidget* widget, const QContextMenuEvent& event);

}  // namespace quillon
