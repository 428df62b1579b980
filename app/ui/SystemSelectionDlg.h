#pragma once
// CSystemSelectionDlg: the "System Selection" dialog (103). It shows every
// UI driver with its systems in a tree and lets the user look at a system,
// allocate or free it, add a new device of a driver and make a system the
// active one; CSystemSelection does the work, the dialog shows its tree
// again after each button. Closing it asks for an engine for the active
// system.
//
// RunSystemSelectionDialog is what the System Selection command runs.

#include <QTreeWidget>

#include "app/core/SystemSelection.h"
#include "app/ui/BaseDialog.h"

class CSystemManager;

// Controls of dialog 103.
inline constexpr int32_t IDC_SYSTEM_TREE = 1500;
inline constexpr int32_t IDC_AVAILABLE_SYSTEMS = 1502;
inline constexpr int32_t IDC_SYSTEM_INFO = 1503;
inline constexpr int32_t IDC_SYSTEM_ALLOCATE = 2008;
inline constexpr int32_t IDC_SYSTEM_ADD = 1505;
inline constexpr int32_t IDC_SYSTEM_FREE = 2007;
inline constexpr int32_t IDC_SYSTEM_DELETE = 1506;
inline constexpr int32_t IDC_SYSTEM_MAKE_ACTIVE = 1507;

class CSystemSelectionDlg : public CBaseDialog {
    Q_OBJECT

public:
    CSystemSelectionDlg(CSystemManager& manager, QWidget* parent = nullptr);

    const CSystemSelection& Selection() const { return m_selection; }
    QTreeWidget* Tree() const { return m_tree; }
    // The tree row a tree item shows.
    static SystemTreeRow* RowOf(const QTreeWidgetItem* item);

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    // Shows the model's rows, every row expanded, the selected row current.
    void ShowTree();
    void AddItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<SystemTreeRow>>& rows);
    void SetButtons();
    void OnSelectionChanged();
    void OnDoubleClicked();

    CSystemSelection m_selection;
    QTreeWidget* m_tree;
    bool m_showing = false;
};

void RunSystemSelectionDialog(QWidget* parent, CSystemManager& manager);
