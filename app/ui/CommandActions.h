#pragma once
// The main window's commands as Qt actions: one QAction per command id,
// shared by the menus and the toolbars, its status prompt and tooltip from
// the shell's string of the id. Triggering an action runs its command;
// pointing at it shows its prompt. Its enabled, checked and text state
// comes from the update-UI chain that starts at the root target: asked for
// the actions of a menu when it opens, and for all of them on idle.

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>

#include "app/ui/MenuResources.h"

class CCmdTarget;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class CCommandActions : public QObject {
    Q_OBJECT

public:
    using CommandFunction = std::function<void(uint32_t id)>;

    // run: executes a command; hover: shows a command's prompt (0: the
    // idle prompt).
    CCommandActions(CCmdTarget& root, QWidget* owner, CommandFunction run, CommandFunction hover);
    ~CCommandActions() override;

    // The action of a command, made on first use.
    QAction* Action(uint32_t id);
    // The action of a command when made; null otherwise.
    QAction* FindAction(uint32_t id) const;

    // The action's state from the update-UI chain.
    void Update(QAction* action);
    void UpdateAll();
    void UpdateMenu(QMenu* menu);
    // Called by an update handler while its command is being updated: the
    // item and the separator just before it go from the menus that show it.
    void RemoveItemBeingUpdated() { m_removeBeingUpdated = true; }

    // A popup of the menu resource, over the shared actions (whose texts
    // become this menu's); its actions are updated when it opens.
    QMenu* BuildPopup(const MenuItem& popup, QWidget* parent);
    // Replaces the menu bar's menus by those of the resource.
    void FillMenuBar(QMenuBar& bar, uint32_t resourceId);
    // Runs a popup of its own (texts of its own, state from the chain) at
    // the screen point; the command chosen, 0 for none.
    uint32_t TrackPopup(const MenuItem& popup, QPoint screenPos, QWidget* owner);

private:
    void AddItems(QMenu& menu, const std::vector<MenuItem>& items);
    void UpdateAction(QAction* action, uint32_t id);

    CCmdTarget& m_root;
    QWidget* m_owner;
    CommandFunction m_run;
    CommandFunction m_hover;
    std::map<uint32_t, QAction*> m_actions;
    bool m_removeBeingUpdated = false;
};

// The command id an action stands for; 0 for none.
uint32_t CommandIdOf(const QAction* action);
