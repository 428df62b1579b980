/*
 * Moves values between a dialog's fields and its widgets, in the direction saveAndValidate gives:
 * true reads the control, false writes it. The DDX functions find the control by id and leave both
 * sides unchanged when there is none; the text helpers then test for the widget types they know.
 */
#include "platform/qt/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/ControlId.h"

namespace quillon {

QString GetWindowText(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return {};
}

// A combo box that is not editable only selects an entry equal to the text; without a match its
// selection stays.
void SetWindowText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentText(text);
}

void DDX_Check(DataExchange& dx, int32_t id, int32_t& value)
{
    QWidget* box = GetDlgItem(dx.dialog, id);
    if (!box) return;
    if (dx.saveAndValidate) value = GetCheck(box);
    else SetCheck(box, value);
}

void DDX_Text(DataExchange& dx, int32_t id, std::string& value)
{
    QWidget* control = GetDlgItem(dx.dialog, id);
    if (!control) return;
    if (dx.saveAndValidate) value = GetWindowText(control).toStdString();
    else SetWindowText(control, QString::fromStdString(value));
}

}  // namespace quillon
