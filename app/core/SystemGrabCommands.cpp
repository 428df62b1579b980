// CSystem: the grab commands (Single Grab, Continuous Grab, Halt Grab) and
// the Control command that shows the digitizer-control window. They reach
// the system through command routing from any window; the "active
// document" they look at is the document of the main window's active frame.
#include "app/AppStrings.h"
#include "app/core/DigitizerControl.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kControlNotRespondingId = 61474;
constexpr uint32_t kControlFailedId = 1119;
constexpr uint32_t kNoHelp = 0xFFFFFFFF;

}  // namespace

ISystemDocument* CSystem::ActiveDocument() const
{
    IShellCommands* shell = GetManager().GetShell();
    return shell ? shell->GetActiveDocument() : nullptr;
}

bool CSystem::IsToolWindowActive() const
{
    if (GetManager().Interpreter().IsConsoleActive()) return true;
    std::shared_ptr<IDigitizerControl> control = m_control.lock();
    return control && control->IsActiveChild();
}

void CSystem::OnSingleGrab(uint32_t) { StartGrab(GRAB_MODE_SINGLE, nullptr, nullptr); }

void CSystem::OnContinuousGrab(uint32_t) { StartGrab(GRAB_MODE_CONTINUOUS, nullptr, nullptr); }

void CSystem::OnHaltGrab(uint32_t)
{
    ISystemDocument* active = ActiveDocument();
    if (m_grabState != GRAB_IDLE || !IsGrabDocument(active, true))
        HaltGrab();
    else
        DropPendingGrab(active);
}

void CSystem::OnUpdateSingleGrab(CCmdUI& ui)
{
    ui.Enable(m_grabState == GRAB_IDLE && !IsToolWindowActive());
    ui.SetCheck(m_grabState == GRAB_SINGLE && IsGrabDocument(ActiveDocument(), false) ? 1 : 0);
}

void CSystem::OnUpdateContinuousGrab(CCmdUI& ui)
{
    bool enabled = false;
    bool checked = false;
    if (!IsToolWindowActive()) {
        ISystemDocument* active = ActiveDocument();
        if (m_grabState == GRAB_IDLE) {
            // A grab paused on the active document shows checked.
            checked = IsGrabDocument(active, true);
            enabled = !checked;
        } else if (m_grabState == GRAB_CONTINUOUS) {
            checked = IsGrabDocument(active, false);
        }
    }
    ui.Enable(enabled);
    ui.SetCheck(checked ? 1 : 0);
}

void CSystem::OnUpdateHaltGrab(CCmdUI& ui)
{
    // A running continuous grab, or one paused, on the active document: a
    // paused grab is dropped by the command, so it must be reachable.
    const bool ours = IsGrabDocument(ActiveDocument(), true);
    ui.Enable(ours && (m_grabState == GRAB_CONTINUOUS || m_grabState == GRAB_IDLE));
}

void CSystem::OnDigitizerControl(uint32_t)
{
    CSystemManager& manager = GetManager();
    if (IsNotResponding()) {
        manager.ShowBox(AppString(kControlNotRespondingId), BoxButtons::Ok, BoxIcon::Warning, IDOK, kNoHelp);
        return;
    }
    ISystemDocument* dcf = GetFirstDcfDoc();
    IShellCommands* shell = manager.GetShell();
    if (!dcf && shell) dcf = shell->NewDcfDocument();
    if (!dcf) return;
    AllocDigitizer(dcf);
    std::shared_ptr<IDigitizerControl> control = m_control.lock();
    if (control) {
        control->ShowWindow(!control->IsWindowVisible());
        return;
    }
    if (m_systemId == 0 || m_digitizerId == 0) return;
    IDigitizerControlFactory* factory = manager.GetDigitizerControlFactory();
    control = factory ? factory->CreateDigitizerControl(m_systemId, m_digitizerId) : nullptr;
    if (!control) {
        manager.MessageIf(true, kControlFailedId);
        return;
    }
    control->SetWindowText(control->GetWindowText() + " - " + GetLabel(true));
    control->ShowWindow(true);
    m_control = control;
}

void CSystem::OnUpdateDigitizerControl(CCmdUI& ui)
{
    std::shared_ptr<IDigitizerControl> control = m_control.lock();
    if (control && IsNotResponding()) control->ShowWindow(false);
    ui.Enable(m_grabState != GRAB_NO_DIGITIZER);
    ui.SetCheck(control && control->IsWindowVisible() ? 1 : 0);
}
