/*
 * Turns a widget's context-menu event into a target's message: the child is found in widget
 * coordinates, while the point sent is global.
 */
#include "platform/qt/WindowTarget.h"

#include <QContextMenuEvent>
#include <QWidget>

#include "platform/WindowIds.h"

namespace quillon {

void SendContextMenuMessage(MessageTarget& target, QWidget* widget, const QContextMenuEvent& event)
{
    QWidget* window = widget->childAt(event.pos());
    SendMessage(target, WM_CONTEXTMENU, WindowParam(window ? window : widget),
                PackPoint(event.globalPos().x(), event.globalPos().y()));
}

}  // namespace quillon
