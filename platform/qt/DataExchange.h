#pragma once
// Data exchange between a dialog's fields and its controls, found by id:
// loading shows the fields in the controls, saving reads them back.

#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace quillon {

struct DataExchange {
    QWidget* dialog;
    bool saveAndValidate;
    bool failed = false;  // set by a check that refused a field
};

// The text of a label, an edit, a button or a combo box (its current
// text); empty for another window.
QString GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

// A check box and an int: 1 checked, 0 not (2 partly checked, for a
// three-state box).
void DDX_Check(DataExchange& dx, int32_t id, int32_t& value);
// The text of a label, an edit, a button or a combo box.
void DDX_Text(DataExchange& dx, int32_t id, std::string& value);

}  // namespace quillon
