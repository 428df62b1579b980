/*
 * Reads, writes and range-checks whole numbers in dialog controls, and reaches buttons and spin
 * boxes by control id. DDX_Int and DDV_MinMaxInt belong together in one exchange, the read before
 * the check, and share its failed flag: the first refusal sets it and later calls to either return
 * at once, so one bad entry gives one message.
 */
#include "app/ui/DialogControls.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <string>

#include "app/AppStrings.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/MessageBox.h"

namespace {

constexpr uint32_t kEnterIntegerId = 61712;
constexpr uint32_t kEnterIntegerInRangeId = 61714;

void Refuse(quillon::DataExchange& dx, int32_t id, const std::string& text, uint32_t helpId)
{
    quillon::MessageBox(text, {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK, helpId);
    if (QWidget* control = quillon::GetDlgItem(dx.dialog, id)) control->setFocus();
    dx.failed = true;
}

}  // namespace

void DDX_Int(quillon::DataExchange& dx, int32_t id, int32_t& value)
{
    if (dx.failed) return;
    std::string text = std::to_string(value);
    quillon::DDX_Text(dx, id, text);
    if (!dx.saveAndValidate) return;
    int32_t read = 0;
    if (quillon::ParseInt32(text, read, quillon::IntBase::Decimal) != quillon::NumberStatus::Ok)
        return Refuse(dx, id, AppString(kEnterIntegerId), kEnterIntegerId);
    // Stored only after the text has parsed, so refused text leaves the caller's value as it was.
    value = read;
}

void DDV_MinMaxInt(quillon::DataExchange& dx, int32_t id, int32_t value, int32_t lowest, int32_t highest)
{
    if (dx.failed || !dx.saveAndValidate || (value >= lowest && value <= highest)) return;
    std::string text = AppString(kEnterIntegerInRangeId);
    const std::string low = std::to_string(lowest), high = std::to_string(highest);
    // The string must hold both %1 and %2, since replace throws when find gives npos.
    text.replace(text.find("%1"), 2, low);
    text.replace(text.find("%2"), 2, high);
    Refuse(dx, id, text, kEnterIntegerInRangeId);
}

bool IsDlgButtonChecked(const QWidget* window, int32_t id)
{
    return quillon::GetCheck(quillon::GetDlgItem(window, id)) == quillon::BST_CHECKED;
}

void CheckDlgButton(QWidget* window, int32_t id, bool checked)
{
    quillon::SetCheck(quillon::GetDlgItem(window, id), checked ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
}

QSpinBox* MakeUpDownEdit(QWidget* parent, int32_t editId, int32_t upDownId, int32_t lowest, int32_t highest)
{
    auto* upDown = quillon::BindControl(new QSpinBox(parent), upDownId);
    upDown->setRange(lowest, highest);
    upDown->setGroupSeparatorShown(false);
    auto* edit = upDown->findChild<QLineEdit*>();
    // Only the inner edit is read-only: a read-only spin box would also stop its arrows from
    // stepping.
    edit->setReadOnly(true);
    quillon::SetControlId(edit, editId);
    return upDown;
}

void SetUpDownValue(QSpinBox* upDown, int32_t value)
{
    // setValue clamps to the range, so the range has to grow first: 12 in a range of 1 to 10 makes
    // it 1 to 12.
    upDown->setRange(std::min(upDown->minimum(), value), std::max(upDown->maximum(), value));
    upDown->setValue(value);
}
