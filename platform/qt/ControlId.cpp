/*
 * Keeps a numeric id on each widget as a dynamic Qt property, by which controls are found and
 * identify themselves. A click or a pick goes from the connected signal to NotifyParent, which
 * climbs the parent chain and hands the id to a command target. The check functions translate
 * between Qt's button states and the numeric ones.
 */
#include "platform/qt/ControlId.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace quillon {
namespace {

constexpr char kIdProperty[] = "quillonControlId";

}  // namespace

void SetControlId(QWidget* control, int32_t id)
{
    control->setProperty(kIdProperty, id);
}

int32_t GetControlId(const QWidget* control)
{
    // Without the property the variant is invalid and converts to 0, which is why GetDlgItem
    // refuses to search for 0.
    return control ? control->property(kIdProperty).toInt() : 0;
}

QWidget* GetDlgItem(const QWidget* window, int32_t id)
{
    if (!window || id == 0) return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (GetControlId(child) == id) return child;
    }
    return nullptr;
}

bool NotifyParent(QWidget* control, uint32_t code)
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // The climb ends at the first target, even if it returns false; targets further out are
        // not asked.
        if (auto* target = dynamic_cast<CommandTarget*>(w)) return target->OnCommand(GetControlId(control), code, control);
    }
    return false;
}

int32_t GetCheck(const QWidget* button)
{
    if (auto* check = qobject_cast<const QCheckBox*>(button)) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    auto* other = qobject_cast<const QAbstractButton*>(button);
    return other && other->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(QWidget* button, int32_t state)
{
    if (auto* check = qobject_cast<QCheckBox*>(button)) {
        check->setCheckState(state == BST_INDETERMINATE ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
        return;
    }
    auto* other = qobject_cast<QAbstractButton*>(button);
    if (!other || !other->isCheckable()) return;
    QButtonGroup* group = other->group();
    bool groupExclusive = group && group->exclusive();
    bool autoExclusive = other->autoExclusive();
    // Qt will not uncheck the checked button of an exclusive group, so both kinds of exclusivity
    // are lifted for the change and then restored.
    if (group) group->setExclusive(false);
    other->setAutoExclusive(false);
    other->setChecked(state != BST_UNCHECKED);
    other->setAutoExclusive(autoExclusive);
    if (group) group->setExclusive(groupExclusive);
}

void ConnectNotifications(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // setChecked and setCurrentText emit neither clicked nor activated, so loading values into
        // controls sends no notifications.
        QObject::connect(button, &QAbstractButton::clicked, button, [button] { NotifyParent(button, BN_CLICKED); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QObject::connect(combo, &QComboBox::activated, combo, [combo] { NotifyParent(combo, CBN_SELCHANGE); });
    }
}

}  // namespace quillon
