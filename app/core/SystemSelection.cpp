/*
 * Carries out the actions of the System Selection tree: showing, allocating, adding, freeing,
 * deleting and activating systems. Each action works on the selected row's system, runs the
 * driver's dialog where values are needed, and changes the system through its driver or the
 * manager. Actions that change the active system then call MarkActiveRow, which brings the tree's
 * images and selection in line with the manager. Open must come first, as it fills the tree.
 */
#include "app/core/SystemSelection.h"

#include "app/AppStrings.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"

namespace {

constexpr uint32_t kNotRespondingId = 61473;
constexpr uint32_t kCannotFreeId = 32818;
constexpr uint32_t kCloseImagesId = 1112;
constexpr uint32_t kCloseDcfsId = 1113;
constexpr uint32_t kNoHelp = 0xFFFFFFFFu;

}  // namespace

void CSystemSelection::Open()
{
    // Cleared before refilling, because MarkActiveRow writes through m_activeRow whenever it is
    // set and rows of an earlier opening may be gone.
    m_selected = m_activeRow = nullptr;
    m_manager.FillSystemTree(m_tree);
    MarkActiveRow();
}

// The parameter engine is matched to the active system once, at closing, rather than at each
// change made in the tree.
void CSystemSelection::Close() { m_manager.OnActiveSystemChanged(); }

SystemSelectionButtons CSystemSelection::GetButtons() const
{
    const CSystem* system = SelectedSystem();
    if (!system) return {};
    SystemSelectionButtons buttons;
    buttons.info = true;
    buttons.allocate = system->IsCompensation() || (!system->IsVirtual() && !system->IsAllocated());
    buttons.add = system->IsVirtual();
    buttons.free = system->IsAllocated() && !system->IsCompensation();
    buttons.remove = system->IsAllocated();
    // Images are grouped by tree level, so an image number of at least one group's size means a
    // row below the top level.
    buttons.makeActive = m_selected->image >= kTreeImagesPerLevel && !system->IsCompensation();
    return buttons;
}

// The image of a row that is not active: the first of its level's group, moved on by
// kTreeImageAllocated for an allocated or virtual system. A compensation system keeps the plain
// image.
int32_t CSystemSelection::PlainImage(const SystemTreeRow& row)
{
    int32_t image = CSystemTreeModel::Level(&row) * kTreeImagesPerLevel;
    const CSystem* system = row.system;
    if (system && (system->IsAllocated() || system->IsVirtual()) && !system->IsCompensation())
        image += kTreeImageAllocated;
    return image;
}

void CSystemSelection::SetImage(SystemTreeRow& row, int32_t image)
{
    row.image = image;
    row.selectedImage = image + 1;
}

// The old row is restored first, so that one row at most looks active. Without an active system in
// the tree, no row is marked and the selection stays as it was.
void CSystemSelection::MarkActiveRow()
{
    if (m_activeRow) SetImage(*m_activeRow, PlainImage(*m_activeRow));
    m_activeRow = nullptr;
    CSystem* active = m_manager.GetActiveSystem();
    SystemTreeRow* row = active ? m_tree.FindSystemRow(active) : nullptr;
    if (!row) return;
    m_selected = m_activeRow = row;
    SetImage(*row, CSystemTreeModel::Level(row) * kTreeImagesPerLevel + kTreeImageActive);
}

// The record goes to the driver by reference and comes back with the user's answer. A new system
// starts from the caller's proposal, other modes from the selected system's present values.
// Callers close the dialog afterwards with CloseDialog.
SystemDialogRecord CSystemSelection::RunSystemDialog(int32_t mode, const SystemDialogRecord& callerValues)
{
    CSystem* system = SelectedSystem();
    if (!system) return {};
    SystemDialogRecord record;
    if (mode == UISYSTEM_DIALOG_ALLOCATE_NEW) {
        record = callerValues;
    } else {
        record.module = system->GetBoardModule();
        record.systemId = system->GetSystemId();
        record.device = system->GetDeviceNumber();
        record.digitizerId = system->GetDigitizerId();
        record.digitizerDevice = system->GetDigitizerDevice();
    }
    record.parent = nullptr;
    record.placement = {};
    record.key = system->GetRegistry().IsOpen() ? &system->GetRegistry() : nullptr;
    // The earlier setting is put back rather than plain true, so a caller that had already turned
    // boxes off keeps them off.
    const bool boxes = m_manager.AreLibraryErrorBoxesEnabled();
    m_manager.EnableLibraryErrorBoxes(false);
    system->GetDriver()->SystemDialog(record, mode);
    m_manager.EnableLibraryErrorBoxes(boxes);
    return record;
}

void CSystemSelection::OnInfo()
{
    CSystem* system = SelectedSystem();
    if (!system) return;
    RunSystemDialog(UISYSTEM_DIALOG_INFORMATION);
    system->GetDriver()->CloseDialog(false);
}

// Needs a selected system, since it dereferences the selection untested. False means the dialog
// was not confirmed or the allocation failed; the active system is then left alone.
bool CSystemSelection::AllocateListed()
{
    CSystem& system = *SelectedSystem();
    const SystemDialogRecord given = RunSystemDialog(UISYSTEM_DIALOG_ALLOCATE_LISTED);
    system.GetDriver()->CloseDialog(false);
    if (given.systemId != kAllocateListedSystem) return false;
    if (IShellCommands* shell = m_manager.GetShell()) shell->UpdateMainWindow();
    ISystemUi& ui = m_manager.Ui();
    ui.SetWaitCursor(true);
    ui.PumpPaintMessages();
    const QID id = system.AllocSystem(0, given.device, given.module);
    ui.SetWaitCursor(false);
    if (id == 0) return false;
    m_manager.FillSystemCombo();
    m_manager.SetActiveSystem(&system);
    MarkActiveRow();
    return true;
}

void CSystemSelection::OnAllocate()
{
    CSystem* system = SelectedSystem();
    if (!system) return;
    // A compensation system is not allocated itself; the command adds a new system to its driver
    // instead.
    if (system->IsCompensation()) return OnAdd();
    AllocateListed();
}

void CSystemSelection::OnAdd()
{
    CSystem* system = SelectedSystem();
    if (!system) return;
    CUIDriver& driver = *system->GetDriver();
    SystemDialogRecord proposal;
    proposal.device = driver.NextFreeDevice();
    const SystemDialogRecord given = RunSystemDialog(UISYSTEM_DIALOG_ALLOCATE_NEW, proposal);
    driver.CloseDialog(false);
    // A system identifier of 0 means the dialog gave no new system.
    if (given.systemId == 0) return;
    // New systems go below their driver's row, beside the others.
    SystemTreeRow* driverRow = m_selected->parent ? m_selected->parent : m_selected;
    CSystem* added = driver.AddSystem(given.module, given.systemId, given.digitizerDevice);
    if (!added) return;
    // One level below the driver: with the driver's row on level 0, the new row is on level 1.
    added->AddToTree(CSystemTreeModel::Level(driverRow) + 1, driverRow, m_tree);
    m_manager.SetActiveSystem(added);
    MarkActiveRow();
}

// Images are asked about first; if that is refused, the DCF question is not put and the caller
// gives up.
bool CSystemSelection::CloseDocuments(CSystem& system)
{
    return system.CloseDocumentsPrompt(true, kCloseImagesId) && system.CloseDocumentsPrompt(false, kCloseDcfsId);
}

void CSystemSelection::OnFree()
{
    CSystem* system = SelectedSystem();
    if (!system) return;
    // Tested before the prompts, so that nobody closes documents for a system that cannot be freed
    // anyway.
    if (system->IsNotResponding()) {
        m_manager.ShowBox(AppString(kNotRespondingId), quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK,
                          kNoHelp);
        return;
    }
    if (!CloseDocuments(*system)) return;
    // Built-in drivers' systems leave the list when freed, except compensation systems; others
    // stay listed as unallocated.
    if (system->GetDriver()->IsBuiltIn() && !system->IsCompensation()) return DeleteSelected();
    if (!system->FreeSystem()) {
        m_manager.ShowBox(AppString(kCannotFreeId), quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK, kNoHelp);
        return;
    }
    SetImage(*m_selected, CSystemTreeModel::Level(m_selected) * kTreeImagesPerLevel);
    m_manager.FillSystemCombo();
    // GetActiveSystem now finds the first system still usable, which may differ from the one just
    // freed.
    m_manager.SetActiveSystem(m_manager.GetActiveSystem());
    MarkActiveRow();
}

void CSystemSelection::OnDelete()
{
    CSystem* system = SelectedSystem();
    if (!system || !CloseDocuments(*system)) return;
    DeleteSelected();
}

void CSystemSelection::DeleteSelected()
{
    CSystem* system = SelectedSystem();
    // Forgotten before the row is deleted, or MarkActiveRow would write to a row that no longer
    // exists. The system pointer was fetched earlier because the selection is cleared too.
    if (m_selected == m_activeRow) m_activeRow = nullptr;
    m_tree.DeleteRow(m_selected);
    m_selected = nullptr;
    system->GetDriver()->DeleteSystem(system);
    m_manager.SetActiveSystem(m_manager.GetActiveSystem());
    MarkActiveRow();
}

void CSystemSelection::OnMakeActive()
{
    CSystem* system = SelectedSystem();
    if (!system) return;
    // A listed but unallocated system has to be allocated first; if that fails or is cancelled,
    // the active system does not change.
    if (!system->IsVirtual() && !system->IsAllocated() && !AllocateListed()) return;
    m_manager.SetActiveSystem(system);
    MarkActiveRow();
}

void CSystemSelection::OnDoubleClick()
{
    // Activation wins when both are possible: an unallocated real system below its driver goes to
    // OnMakeActive, which allocates it on the way.
    const SystemSelectionButtons buttons = GetButtons();
    if (buttons.makeActive)
        OnMakeActive();
    else if (buttons.allocate)
        OnAllocate();
}
