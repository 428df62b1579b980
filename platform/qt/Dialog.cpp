/*
 * Takes a dialog from its first showing to its answer. Showing it loads the fields into the
 * controls once; OK reads them back and ends the dialog only if no check set the failed flag,
 * while Cancel ends it without reading.
 */
#include "platform/qt/Dialog.h"

#include <QShortcut>

#include "platform/qt/Help.h"

namespace quillon {

Dialog::Dialog(int32_t templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId)
{
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { SendMessage(*this, WM_HELP); });
}

int32_t Dialog::DoModal()
{
    return exec();
}

void Dialog::EndDialog(int32_t result)
{
    // Goes to done because accept and reject are overridden to call OnOK and OnCancel, which lead
    // back here.
    QDialog::done(result);
}

bool Dialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx{this, saveAndValidate};
    DoDataExchange(dx);
    return !dx.failed;
}

bool Dialog::OnCommand(int32_t id, uint32_t code, QWidget*)
{
    if (code != BN_CLICKED) return false;
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
    else return false;
    return true;
}

LResult Dialog::OnMessage(uint32_t msg, WParam, LParam)
{
    return msg == WM_HELP || msg == WM_COMMANDHELP ? OnCommandHelp() : 0;
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::OnOK()
{
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LResult Dialog::OnCommandHelp()
{
    // Template id 100, for example, gives topic 0x20000 + 0x64 = 0x20064.
    OpenProgramHelp(HID_BASE_RESOURCE + static_cast<uint32_t>(m_templateId));
    return 1;
}

void Dialog::EnsureInitialised()
{
    if (m_initialised) return;
    // Set before the call, so an OnInitDialog that shows the dialog does not start itself again.
    m_initialised = true;
    OnInitDialog();
}

void Dialog::showEvent(QShowEvent* event)
{
    EnsureInitialised();
    QDialog::showEvent(event);
}

void Dialog::contextMenuEvent(QContextMenuEvent* event)
{
    SendContextMenuMessage(*this, this, *event);
}

}  // namespace quillon
