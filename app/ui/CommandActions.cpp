/*
 * Turns command ids into QActions and keeps their state in step with the command targets. Action
 * makes one shared action for each id, which the menus and the menu bar built here reuse, and
 * triggering it calls m_run. State is pulled: UpdateAction asks the targets through a CCmdUI
 * starting at m_root, and a popup does this for its items whenever it is about to show. TrackPopup
 * stands apart, with temporary actions and the chosen id as its result.
 */
#include "app/ui/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/AppStrings.h"
#include "app/core/CommandTarget.h"

namespace {

const char* const kCommandProperty = "quillonCommand";

}  // namespace

uint32_t CommandIdOf(const QAction* action)
{
    // An action without the property, such as a separator, also gives 0, which stands for no
    // command.
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

CCommandActions::CCommandActions(CCmdTarget& root, QWidget* owner, CommandFunction run, CommandFunction hover)
    : QObject(owner), m_root(root), m_owner(owner), m_run(std::move(run)), m_hover(std::move(hover))
{
}

CCommandActions::~CCommandActions() = default;

QAction* CCommandActions::Action(uint32_t id)
{
    if (QAction* found = FindAction(id)) return found;
    // Owned by m_owner and not by a menu, so clearing a menu leaves the shared action alive.
    auto* action = new QAction(m_owner);
    action->setProperty(kCommandProperty, id);
    const std::string& prompt = AppString(id);
    const std::string tooltip = CommandTooltip(prompt);
    if (!tooltip.empty()) action->setToolTip(QString::fromStdString(tooltip));
    connect(action, &QAction::triggered, this, [this, id] { m_run(id); });
    connect(action, &QAction::hovered, this, [this, id] { m_hover(id); });
    m_actions[id] = action;
    return action;
}

QAction* CCommandActions::FindAction(uint32_t id) const
{
    auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CCommandActions::Update(QAction* action) { UpdateAction(action, CommandIdOf(action)); }

void CCommandActions::UpdateAll()
{
    for (const auto& [id, action] : m_actions) UpdateAction(action, id);
}

void CCommandActions::UpdateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (const uint32_t id = CommandIdOf(action)) UpdateAction(action, id);
    }
}

void CCommandActions::UpdateAction(QAction* action, uint32_t id)
{
    if (!action || !id) return;
    CCmdUI ui(id);
    // Reset before the update and read after it, so that one action's removal does not carry over
    // to the next.
    m_removeBeingUpdated = false;
    ui.DoUpdate(m_root);
    action->setEnabled(ui.IsEnabled());
    // A command becomes checkable when it is first checked and stays so; others never get a check
    // mark.
    if (ui.GetCheck() != 0 || action->isCheckable()) {
        action->setCheckable(true);
        action->setChecked(ui.GetCheck() != 0);
    }
    if (ui.GetText()) action->setText(QString::fromStdString(*ui.GetText()));
    const bool shown = !m_removeBeingUpdated;
    m_removeBeingUpdated = false;
    if (action->isVisible() == shown) return;
    action->setVisible(shown);
    for (QObject* object : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu) continue;
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(action);
        // The separator just before the item hides and returns with it: in "Open, separator,
        // Recent", hiding Recent at index 2 hides index 1. The test also covers an item at index 0
        // or not found (-1).
        if (at > 0 && items[at - 1]->isSeparator()) items[at - 1]->setVisible(shown);
    }
}

void CCommandActions::AddItems(QMenu& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (item.IsPopup()) {
            menu.addMenu(BuildPopup(item, &menu));
        } else {
            QAction* action = Action(item.id);
            // The action is shared, so the text set last shows in every menu that holds this id.
            action->setText(QString::fromStdString(item.text));
            menu.addAction(action);
        }
    }
}

QMenu* CCommandActions::BuildPopup(const MenuItem& popup, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
    AddItems(*menu, popup.items);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    // Reports command 0 on closing, as no item is hovered any more.
    connect(menu, &QMenu::aboutToHide, this, [this] { m_hover(0); });
    return menu;
}

void CCommandActions::FillMenuBar(QMenuBar& bar, uint32_t resourceId)
{
    for (QAction* old : bar.actions()) {
        // Clearing the bar does not delete its popups, and afterwards they could no longer be
        // reached through its actions. Deletion is deferred because a command from one of these
        // menus may still be running.
        if (QMenu* menu = old->menu()) menu->deleteLater();
    }
    bar.clear();
    for (const MenuItem& item : GetMenuResource(resourceId)) {
        if (item.IsPopup()) {
            bar.addMenu(BuildPopup(item, &bar));
        } else if (!item.IsSeparator()) {
            QAction* action = Action(item.id);
            action->setText(QString::fromStdString(item.text));
            bar.addAction(action);
        }
    }
}

uint32_t CCommandActions::TrackPopup(const MenuItem& popup, QPoint screenPos, QWidget* owner)
{
    QMenu menu(owner);
    for (const MenuItem& item : popup.items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        // Made for this menu alone and not connected to m_run: the caller has to run the id
        // returned. The menu deletes the action when it goes out of scope.
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setProperty(kCommandProperty, item.id);
        UpdateAction(action, item.id);
    }
    // Dismissing the menu makes exec return null, which becomes 0.
    return CommandIdOf(menu.exec(screenPos));
}
