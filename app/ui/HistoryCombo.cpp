/*
 * Gives a combo box a history edit or a plain list, and tells its parent when the user enters or
 * picks something.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/HistoryCombo.h"

#include <QKeyEvent>

#include "app/core/CommandTarget.h"
#include "app/core/SystemManager.h"
#include "platform/qt/ControlId.h"

CHistoryEdit::CHistoryEdit(QComboBox* combo) : QLineEdit(combo), m_combo(combo) {}

void CHistoryEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QLineEdit::keyPressEvent(event);
    // Added before the notification, so the owner finds the new text in row 0. Empty and repeated
    // texts are added too.
    m_combo->insertItem(0, text());
    quillon::NotifyParent(m_combo, CMDBOX_ENTER);
}

CHistoryCombo::CHistoryCombo(int32_t id, bool withEdit, QWidget* parent) : QComboBox(parent)
{
    quillon::SetControlId(this, id);
    setFocusPolicy(withEdit ? Qt::StrongFocus : Qt::TabFocus);
    if (withEdit) {
        setEditable(true);
        // Keeps the combo from inserting entries itself; CHistoryEdit does that.
        setInsertPolicy(QComboBox::NoInsert);
        m_edit = new CHistoryEdit(this);
        setLineEdit(m_edit);
    }
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_edit) quillon::NotifyParent(this, CBN_SELENDOK);
    });
}
