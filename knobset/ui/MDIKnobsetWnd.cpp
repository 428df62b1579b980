/*
 * Hosts one sheet in a fixed-size MDI child window, forwards a short list of messages to it and
 * refreshes its active page on activation. The message and activation handlers do nothing until
 * CreateForSheet has stored the sheet.
 */
#include "knobset/ui/MDIKnobsetWnd.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "knobset/KnobsetMessages.h"
#include "knobset/ui/Knobset.h"
#include "platform/WindowIds.h"

CMDIKnobsetWnd::CMDIKnobsetWnd()
{
    setWindowTitle("Digitizer Control");
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(this, &QMdiSubWindow::windowStateChanged, this, &CMDIKnobsetWnd::OnStateChanged);
}

QWidget* CMDIKnobsetWnd::CreateForSheet(CKnobset* sheet, QMdiArea* area)
{
    m_sheet = sheet;
    sheet->SetModeless(true);
    setWidget(sheet);
    area->addSubWindow(this);
    sheet->show();
    adjustSize();
    // The size hint is read once the sheet is inside the frame, so the frame is locked to the
    // sheet's size.
    setFixedSize(sizeHint());
    show();
    return this;
}

quillon::LResult CMDIKnobsetWnd::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    const bool passed = msg == WM_KNOBSET_SETDIGITIZER || msg == WM_KNOBSET_ENUMSETTINGS ||
                        msg == WM_KNOBSET_REALLOC || msg == WM_COMMANDHELP;
    return passed && m_sheet ? quillon::SendMessage(*m_sheet, msg, wParam, lParam) : 0;
}

void CMDIKnobsetWnd::closeEvent(QCloseEvent* event)
{
    hide();
    // Without this Qt would go on to close the window after the hide.
    event->ignore();
}

void CMDIKnobsetWnd::OnStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    // Only the step from inactive to active counts; other state changes of an already active
    // window do not reload the page.
    if (m_sheet && (now & Qt::WindowActive) && !(before & Qt::WindowActive)) m_sheet->RefreshActivePage();
}
