#pragma once
// CSystemSelection: what the System Selection dialog does, without a
// toolkit. It keeps the tree of drivers and their systems (the manager
// fills it), the selected row and the row shown as the active system, says
// which buttons are on for the selected row, and carries out the buttons:
// information, allocation of a listed device, adding a new device, freeing,
// deleting and making a system the active one. The drivers' own dialogs ask
// the settings; boxes go through the manager. The window shows the rows and
// calls these operations; after each one it shows the tree again.

#include <cstdint>

#include "app/core/SystemTreeModel.h"
#include "app/core/UIDriver.h"

class CSystem;
class CSystemManager;

// Which of the dialog's buttons are on.
struct SystemSelectionButtons {
    bool info = false;
    bool allocate = false;
    bool add = false;
    bool free = false;
    bool remove = false;  // "&Delete"
    bool makeActive = false;

    bool operator==(const SystemSelectionButtons& other) const
    {
        return info == other.info && allocate == other.allocate && add == other.add && free == other.free &&
               remove == other.remove && makeActive == other.makeActive;
    }
};

// Images of the manager's image list: six per level.
inline constexpr int32_t kTreeImagesPerLevel = 6;
inline constexpr int32_t kTreeImageAllocated = 2;
inline constexpr int32_t kTreeImageActive = 4;

class CSystemSelection {
public:
    explicit CSystemSelection(CSystemManager& manager) : m_manager(manager) {}

    // Fills the tree and marks the active system's row (it becomes the
    // selected row).
    void Open();
    // The dialog goes: the watch thread is asked for an engine for the
    // (possibly new) active system.
    void Close();

    const CSystemTreeModel& Tree() const { return m_tree; }
    SystemTreeRow* GetSelectedRow() const { return m_selected; }
    void Select(SystemTreeRow* row) { m_selected = row; }
    SystemTreeRow* GetActiveRow() const { return m_activeRow; }
    // The buttons for the selected row.
    SystemSelectionButtons GetButtons() const;

    void OnInfo();
    void OnAllocate();
    void OnAdd();
    void OnFree();
    void OnDelete();
    void OnMakeActive();
    // Make Active when that button is on, else Allocate when that one is.
    void OnDoubleClick();

    // The driver's dialog for the selected row in a mode; for mode 2 the
    // record carries the caller's values, otherwise the selected system's.
    // Library error boxes are off while it runs. Returns what it gave back.
    SystemDialogRecord RunSystemDialog(int32_t mode, const SystemDialogRecord& callerValues = {});

private:
    CSystem* SelectedSystem() const { return m_selected ? m_selected->system : nullptr; }
    // The row shown as active so far gets its plain image back; the active
    // system's row is selected, remembered and shown as active.
    void MarkActiveRow();
    static int32_t PlainImage(const SystemTreeRow& row);
    static void SetImage(SystemTreeRow& row, int32_t image);
    // Allocates the selected listed device through its driver's dialog;
    // true when it is allocated.
    bool AllocateListed();
    // Closes the system's image and then its DCF documents, each after its
    // prompt; true when none is left.
    bool CloseDocuments(CSystem& system);
    void DeleteSelected();

    CSystemManager& m_manager;
    CSystemTreeModel m_tree;
    SystemTreeRow* m_selected = nullptr;
    SystemTreeRow* m_activeRow = nullptr;
};
