#pragma once
// Controls of dialogs and pages carry the numeric ids of their layouts, so
// that code finds and binds them by id, and they report to the nearest
// enclosing command target (their dialog or page) with the old platform's
// notification codes (platform/WindowIds.h).

#include <cstdint>

#include "platform/WindowIds.h"

class QWidget;

namespace quillon {

// A dialog or page that receives its controls' notifications.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the notification was handled.
    virtual bool OnCommand(int32_t id, uint32_t code, QWidget* control) = 0;
};

void SetControlId(QWidget* control, int32_t id);
// The control's id; 0 when it has none.
int32_t GetControlId(const QWidget* control);
// The first control below the window with that id, or nullptr.
QWidget* GetDlgItem(const QWidget* window, int32_t id);

// Hands the notification to the control's nearest enclosing command target;
// false when there is none or it did not handle it.
bool NotifyParent(QWidget* control, uint32_t code);
// Buttons report BN_CLICKED when clicked and combo boxes CBN_SELCHANGE when
// the user picks an entry.
void ConnectNotifications(QWidget* control);

// Button states as the old platform read and set them: 0 unchecked,
// 1 checked, 2 indeterminate (a three-state check box). Reading a window
// that is no button gives 0; setting it does nothing. Setting a radio button
// ignores its exclusive group, so that a group can show none checked.
inline constexpr int32_t BST_UNCHECKED = 0;
inline constexpr int32_t BST_CHECKED = 1;
inline constexpr int32_t BST_INDETERMINATE = 2;
int32_t GetCheck(const QWidget* button);
void SetCheck(QWidget* button, int32_t state);

// Gives the control its id and connects its notifications.
template <class Control>
Control* BindControl(Control* control, int32_t id)
{
    SetControlId(control, id);
    ConnectNotifications(control);
    return control;
}

}  // namespace quillon
