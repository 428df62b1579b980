/*
 * Builds the sheet that fits the system's type, shows it as a modal dialog, MDI window, child or
 * free dialog, and gives callers a number in place of a pointer. The later calls turn that number
 * back into a window through s_windows, which a mutex guards. The map holds QPointers, which
 * become null when their window is deleted, so an old handle finds nothing instead of a dangling
 * pointer.
 */
#include "knobset/ui/DigitizerControl.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QThread>
#include <map>
#include <mutex>

#include "knobset/Knobset.h"
#include "knobset/ui/FamilySheets.h"
#include "knobset/ui/MDIKnobsetWnd.h"
#include "platform/qt/QorHeader.h"

namespace knobset {
namespace {

// The windows handed out, by handle; a handle is never reused.
std::mutex s_windowsMutex;
std::map<int32_t, QPointer<QWidget>> s_windows;
// Counting starts at 1, which leaves 0 free to mean that there is no window.
int32_t s_nextHandle = 1;

int32_t Register(QWidget* window)
{
    std::lock_guard<std::mutex> lock(s_windowsMutex);
    const int32_t handle = s_nextHandle++;
    s_windows[handle] = window;
    return handle;
}

// The application's main window: the active one, else the first there is.
QWidget* MainWindow()
{
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow())) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window)) return window;
    }
    return nullptr;
}

// Gives null for no window, for one that is not a main window and for a central widget of another
// kind; CreateControl then falls back to a dialog.
QMdiArea* MdiAreaOf(QWidget* window)
{
    auto* frame = qobject_cast<QMainWindow*>(window);
    return frame ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
}

QWidget* ShowAsChild(CKnobset* sheet, QWidget* parent)
{
    sheet->setParent(parent, Qt::Widget);
    sheet->move(0, 0);
    sheet->resize(parent->size());
    // setParent hides a widget, so it has to be shown again even if it was visible before.
    sheet->show();
    sheet->raise();
    return sheet;
}

}  // namespace

int32_t CreateControl(int32_t systemId, int32_t digitizerId, int32_t pageFlags, int32_t mode, QWidget* parent)
{
    CKnobset* sheet = CreateKnobsetForSystemType(QsysInquire(static_cast<QID>(systemId), Q_SYSTEM_TYPE, nullptr));
    sheet->SetSystem(systemId);
    sheet->SetDigitizer(digitizerId);
    sheet->BuildPages(pageFlags);
    if (mode == KNOBSET_MODE_MODAL) {
        sheet->setParent(parent ? parent : MainWindow(), Qt::Dialog);
        sheet->SetModeless(false);
        // The sheet is deleted once the dialog has ended, so there is nothing to register and the
        // handle is 0.
        sheet->DoModal();
        delete sheet;
        return 0;
    }
    QWidget* owner = parent ? parent : MainWindow();
    QWidget* window = sheet;
    // MDI mode without an MDI area, and child mode without an owner, both end in the modeless
    // dialog of the last branch. In MDI mode the handle stands for the frame window made around
    // the sheet, not for the sheet.
    if (QMdiArea* area = mode == KNOBSET_MODE_MDI ? MdiAreaOf(owner) : nullptr) {
        window = (new CMDIKnobsetWnd)->CreateForSheet(sheet, area);
    } else if (mode == KNOBSET_MODE_CHILD && owner) {
        ShowAsChild(sheet, owner);
    } else {
        sheet->setParent(owner, Qt::Dialog);
        sheet->show();
    }
    return Register(window);
}

QWidget* WindowFromHandle(int32_t handle)
{
    std::lock_guard<std::mutex> lock(s_windowsMutex);
    auto found = s_windows.find(handle);
    return found == s_windows.end() ? nullptr : found->second.data();
}

quillon::LResult SendToWindow(int32_t handle, uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    QWidget* window = WindowFromHandle(handle);
    auto* target = dynamic_cast<quillon::MessageTarget*>(window);
    if (!target) return 0;
    // A blocking queued call to the caller's own thread would deadlock, so that case is sent
    // directly. From another thread the caller waits, which keeps the captured locals alive; the
    // guard gives 0 if the window was deleted before the call ran.
    if (window->thread() == QThread::currentThread()) return quillon::SendMessage(*target, msg, wParam, lParam);
    quillon::LResult result = 0;
    QPointer<QWidget> guard(window);
    QMetaObject::invokeMethod(
        window, [&] { result = guard ? quillon::SendMessage(*target, msg, wParam, lParam) : 0; },
        Qt::BlockingQueuedConnection);
    return result;
}

void DestroyWindow(int32_t handle)
{
    QWidget* window = WindowFromHandle(handle);
    {
        // The lock ends before the delete, so code run by the window's destructor can look up
        // handles without blocking on this mutex. An unknown handle erases nothing and deletes
        // null, which does nothing.
        std::lock_guard<std::mutex> lock(s_windowsMutex);
        s_windows.erase(handle);
    }
    delete window;
}

}  // namespace knobset
