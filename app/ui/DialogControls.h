#pragma once
// Numbers in dialog controls, as the framework's data exchange has them: an
// int shown as "%d" in a control (an edit, or the edit of a spin box), read
// back as a whole integer; a range check that refuses a value outside it.
// A refusal shows the framework's message, puts the focus on the control
// and marks the exchange failed.
//
// The check state of a button by id, as a flag. And the read-only edit with its up-down control: a spin box whose edit
// cannot be typed in; the up-down control has one id, its edit the other.

#include <cstdint>

#include "platform/qt/DataExchange.h"

class QSpinBox;
class QWidget;

void DDX_Int(quillon::DataExchange& dx, int32_t id, int32_t& value);
void DDV_MinMaxInt(quillon::DataExchange& dx, int32_t id, int32_t value, int32_t lowest, int32_t highest);

bool IsDlgButtonChecked(const QWidget* window, int32_t id);
void CheckDlgButton(QWidget* window, int32_t id, bool checked);

QSpinBox* MakeUpDownEdit(QWidget* parent, int32_t editId, int32_t upDownId, int32_t lowest, int32_t highest);
// Shows the value; the range is widened to take it.
void SetUpDownValue(QSpinBox* upDown, int32_t value);
