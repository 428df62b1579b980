/*
 * Carries the traffic between a page's controls and the digitizer. User actions enter through
 * OnCommand, go to the derived page's OnControl and leave through a setter to the sheet's
 * ApplySetting; values come back through the inquiries when Refresh runs. Two flags keep these
 * directions apart: m_suppressed silences the setters of one page during a quiet refresh, and
 * s_editGuard, shared by all pages, drops the change notices of edits that code writes itself.
 */
#include "knobset/ui/DigPP.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "knobset/core/DigInquiry.h"
#include "knobset/core/EditClamp.h"
#include "knobset/ui/Knobset.h"
#include "platform/ProgramDir.h"
#include "platform/qt/Help.h"
#include "platform/qt/QorHeader.h"

namespace {

// Set while a page writes an edit itself (a clamp rewriting it, the page
// showing its values): the edit's change notice is not handled then.
bool s_editGuard = false;
// Clear while a help topic is being opened.
bool s_helpAllowed = true;

// Sets a flag for the length of a scope and then puts back the value it found, not a fixed one.
// That makes nesting work: RunRecorded inside RefreshQuiet turns m_suppressed from true to false,
// and afterwards it is true again for the rest of the refresh.
class ScopedSet {
public:
    explicit ScopedSet(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~ScopedSet() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

void RewriteEdit(QLineEdit* edit, const QString& text)
{
    CDigPP::SetEditText(edit, text);
    // With the text selected, the next key typed replaces the corrected number.
    edit->selectAll();
}

}  // namespace

CDigPP::CDigPP(int32_t templateId, const QString& caption) : quillon::PropertyPage(templateId, caption) {}

CDigPP::~CDigPP() = default;

void CDigPP::RefreshQuiet()
{
    if (!HasWindow()) return;
    ScopedSet quiet(m_suppressed, true);
    Refresh();
}

bool CDigPP::OnSetActive()
{
    // m_hasWindow starts true, so OnInitDialog is called from here only after OnRemovedFromSheet
    // cleared it. The flag is set before RefreshQuiet, which would otherwise return at HasWindow.
    if (!m_hasWindow) {
        m_hasWindow = true;
        OnInitDialog();
    }
    RefreshQuiet();
    return quillon::PropertyPage::OnSetActive();
}

bool CDigPP::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // setText emits its change signal before it returns, so the notice arrives while the guard is
    // still set. It is reported as handled and never reaches the page.
    if (code == EN_CHANGE && s_editGuard) return true;
    return OnControl(id, code, control);
}

int32_t CDigPP::Inquire(int32_t type) const
{
    return DigInquire(m_digitizer, type);
}

// The result must point to storage of the type the inquiry writes, such as a double for an
// exposure time.
int32_t CDigPP::InquireInto(int32_t type, void* result) const
{
    return QdigInquire(static_cast<QID>(m_digitizer), type, result);
}

double CDigPP::InquireDouble(int32_t type) const
{
    return DigInquireDouble(m_digitizer, type);
}

int32_t CDigPP::GetBoardType() const
{
    return DigOwnerSystemInquire(m_digitizer, Q_BOARD_TYPE);
}

int32_t CDigPP::GetSystemType() const
{
    return DigOwnerSystemInquire(m_digitizer, Q_SYSTEM_TYPE);
}

bool CDigPP::IsNotRgbMode() const
{
    const int32_t mode = Inquire(Q_COLOR_MODE);
    return mode != Q_RGB && mode != Q_MONO8_VIA_RGB;
}

bool CDigPP::IsViaRgbFormat() const
{
    return FormatName().find("VIA_RGB") != std::string::npos;
}

std::string CDigPP::FormatName() const
{
    return DigFormatName(m_digitizer);
}

void CDigPP::SetControl(int32_t type, double value)
{
    if (m_suppressed || !m_pSheet) return;
    m_pSheet->ApplySetting(DIGSETTING_CONTROL, type, value);
}

void CDigPP::SetChannel(int32_t channel)
{
    if (m_suppressed || !m_pSheet) return;
    // A channel has no setting type, so 0 takes that place.
    m_pSheet->ApplySetting(DIGSETTING_CHANNEL, 0, static_cast<double>(channel));
}

void CDigPP::SetReference(int32_t type, int32_t value)
{
    if (m_suppressed || !m_pSheet) return;
    m_pSheet->ApplySetting(DIGSETTING_REFERENCE, type, static_cast<double>(value));
}

uint32_t CDigPP::ClampIntEdit(QLineEdit* edit, uint32_t minimum, uint32_t maximum, const uint32_t* fallback)
{
    if (s_editGuard || !edit) return 0;
    ClampedInt clamped = ClampIntText(edit->text().toStdString(), minimum, maximum, fallback);
    // This may run on each keystroke, so the edit is rewritten just when the clamp asks for it;
    // rewriting it every time would select the text while the user is still typing.
    // ClampDoubleEdit below does always rewrite, which suits an edit read when it loses the focus.
    if (clamped.rewrite) RewriteEdit(edit, QString::fromStdString(IntEditText(clamped.value)));
    return clamped.value;
}

double CDigPP::ClampDoubleEdit(QLineEdit* edit, double minimum, double maximum)
{
    if (s_editGuard || !edit) return 0;
    double value = ClampDoubleText(edit->text().left(250).toStdString(), minimum, maximum);
    RewriteEdit(edit, QString::fromStdString(DoubleEditText(value)));
    return value;
}

// An index outside the list, including the -1 of a list with no selection, gives Q_DEFAULT.
int32_t CDigPP::ValueAt(const std::vector<int32_t>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : Q_DEFAULT;
}

// Returns the first match when a value occurs twice, and -1 when there is none; a combo box given
// -1 shows no selection.
int CDigPP::IndexOf(const std::vector<int32_t>& values, int32_t value)
{
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

double CDigPP::DoubleAt(const std::vector<double>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 1.0;
}

// Compares exactly, without a tolerance: a reported 0.33 does not find an entry of 1.0 / 3 and
// gives -1.
int CDigPP::IndexOfDouble(const std::vector<double>& values, double value)
{
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

quillon::LResult CDigPP::OnCommandHelp()
{
    // A help request that arrives while a topic is still being opened ends here. The topic number
    // is the template id added to HID_BASE_RESOURCE, so the Control page, built with 234, opens
    // HID_BASE_RESOURCE + 234.
    if (!s_helpAllowed) return 1;
    ScopedSet busy(s_helpAllowed, false);
    const std::string file = m_pSheet ? m_pSheet->GetHelpFile() : quillon::GetProgramFileWithExtension(".HLP").string();
    quillon::OpenHelp(file, HID_BASE_RESOURCE + static_cast<uint32_t>(GetTemplateId()));
    return 1;
}

void CDigPP::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pSheet) m_pSheet->Controller().WriteKnobcode();
    quillon::PropertyPage::mouseDoubleClickEvent(event);
}

// The sheet's window became active again: the shown page reloads itself.
void CDigPP::changeEvent(QEvent* event)
{
    quillon::PropertyPage::changeEvent(event);
    // Qt sends this event when the window loses activation as well as when it gains it, and hidden
    // pages receive it too, hence the tests for the active window and the active page.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_pSheet &&
        m_pSheet->GetActivePage() == this)
        RefreshQuiet();
}

void CDigPP::SetEditText(QLineEdit* edit, const QString& text)
{
    if (!edit) return;
    ScopedSet guard(s_editGuard, true);
    edit->setText(text);
}

void CDigPP::RunRecorded(const std::function<void()>& action)
{
    ScopedSet recording(m_suppressed, false);
    action();
}

// Index 1 checks the second id and clears the others; an index outside the group, such as -1, asks
// for all of them to be cleared.
void CDigPP::CheckRadio(std::initializer_list<int32_t> ids, int index)
{
    int i = 0;
    for (int32_t id : ids) SetChecked(id, i++ == index);
}

void CDigPP::EnableControl(int32_t id, bool enable)
{
    // An id the page did not build is passed over, so shared code may name controls that some
    // pages lack.
    if (QWidget* control = GetDlgItem(id)) control->setEnabled(enable);
}

void CDigPP::ShowControl(int32_t id, bool show)
{
    if (QWidget* control = GetDlgItem(id)) control->setVisible(show);
}

bool CDigPP::IsChecked(int32_t id) const
{
    return quillon::GetCheck(GetDlgItem(id)) == quillon::BST_CHECKED;
}

void CDigPP::SetChecked(int32_t id, bool checked)
{
    quillon::SetCheck(GetDlgItem(id), checked ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
}
