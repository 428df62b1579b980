/*
 * Carries the systems' calls to the library's windows by integer handle. The widget is looked up
 * anew for each call that needs it, so a control object may outlive its window: the queries then
 * answer false or an empty text and the setters do nothing. The factory holds a shared reference
 * per handle until the window's destroyed signal removes it.
 */
#include "app/ui/KnobsetControl.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "knobset/Knobset.h"

QWidget* CKnobsetControl::GetWindow() const { return KnobsetWindowFromHandle(m_handle); }

quillon::LResult CKnobsetControl::SendMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    return KnobsetSendMessage(m_handle, msg, wParam, lParam);
}

void CKnobsetControl::DestroyWindow() { KnobsetDestroyWindow(m_handle); }

bool CKnobsetControl::IsWindowVisible() const
{
    QWidget* window = GetWindow();
    return window && window->isVisible();
}

void CKnobsetControl::ShowWindow(bool show)
{
    QWidget* window = GetWindow();
    if (!window) return;
    window->setVisible(show);
    // Hiding ends here; raising and activating are for a window that is being shown.
    if (!show) return;
    window->raise();
    window->activateWindow();
}

std::string CKnobsetControl::GetWindowText() const
{
    QWidget* window = GetWindow();
    return window ? window->windowTitle().toStdString() : std::string();
}

void CKnobsetControl::SetWindowText(const std::string& text)
{
    if (QWidget* window = GetWindow()) window->setWindowTitle(QString::fromStdString(text));
}

bool CKnobsetControl::IsActiveChild() const
{
    QWidget* window = GetWindow();
    if (!window) return false;
    // A sheet inside an MDI area is active when it is that area's current child; a sheet with a
    // window of its own is compared with the application's active window.
    if (auto* child = qobject_cast<QMdiSubWindow*>(window))
        return child->mdiArea() && child->mdiArea()->activeSubWindow() == child;
    return QApplication::activeWindow() == window;
}

std::shared_ptr<IDigitizerControl> CKnobsetControlFactory::CreateDigitizerControl(uint32_t systemId,
                                                                                    uint32_t digitizerId)
{
    const int32_t handle = ::CreateDigitizerControl(static_cast<int32_t>(systemId), static_cast<int32_t>(digitizerId),
                                                    KNOBSET_ALL_PAGES, KNOBSET_MODE_MODELESS, nullptr);
    QWidget* window = handle != 0 ? KnobsetWindowFromHandle(handle) : nullptr;
    if (!window) return nullptr;
    auto control = std::make_shared<CKnobsetControl>(handle);
    m_controls[handle] = control;
    // The handle is captured instead of the widget, because the widget's own part is already gone
    // when destroyed is emitted. The erase drops the factory's reference, and weak references
    // lapse unless someone else holds the control.
    QObject::connect(window, &QObject::destroyed, &m_context, [this, handle] { m_controls.erase(handle); });
    return control;
}
