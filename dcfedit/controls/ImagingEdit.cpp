#include "dcfedit/controls/ImagingEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/ControlId.h"

namespace {

// Shared by all controls: set while one handles its loss of focus.
bool s_killFocusGuard = false;

}  // namespace

CImagingEdit::CImagingEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CImagingEdit::OnChangeText);
}

CImagingEdit::~CImagingEdit() = default;

void CImagingEdit::SetWindowText(const QString& text)
{
    setText(text);
    m_bModified = false;
}

void CImagingEdit::OnKillFocus(QWidget*)
{
    if (s_killFocusGuard) return;
    s_killFocusGuard = true;
    quillon::NotifyParent(this, EN_KILLFOCUS);
    m_bModified = false;
    s_killFocusGuard = false;
}

void CImagingEdit::keyPressEvent(QKeyEvent* event)
{
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !parentWidget() || !TakesTabAndEnter()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Taken here, so that the dialog's default button does not see it.
    event->accept();
    if (m_bEnterValidates) {
        OnKillFocus(this);
        selectAll();
        deselect();
        return;
    }
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
}

void CImagingEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup menu or the menu bar takes the keyboard for a moment only;
    // the focus stays here.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
    OnKillFocus(QApplication::focusWidget());
}

// Only typing counts: a change made by code while the focus is elsewhere
// sets nothing.
void CImagingEdit::OnChangeText()
{
    if (hasFocus()) m_bModified = true;
}
