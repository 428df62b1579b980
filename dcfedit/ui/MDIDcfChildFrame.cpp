/*
 * The child frame around a DCF view and its status bar. State changes go straight to the bar, and
 * title updates also refresh the system name in its left pane. Double clicks on the bar reach the
 * frame through an event filter and lead by way of the active document to its engine's error list.
 */
#include "dcfedit/ui/MDIDcfChildFrame.h"

#include "platform/qt/QorHeader.h"

#include <QEvent>
#include <QLabel>

#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/DcfStatusBar.h"
#include "engine/GenParamHandler.h"

CMDIDcfChildFrame::CMDIDcfChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate)
    : CMDIChildFrame(factory, docTemplate), m_pStatusBar(new CDcfStatusBar)
{
    // No sizing border and no maximise box.
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_pStatusBar->GetSystemPane()->clear();
    SetBottomBar(m_pStatusBar);
    m_pStatusBar->installEventFilter(this);
    // A click on a pane goes to the pane first, so the bar's own filter is not enough. Panes
    // created after this point are not watched.
    for (QWidget* pane : m_pStatusBar->findChildren<QWidget*>()) pane->installEventFilter(this);
}

CMDIDcfChildFrame::~CMDIDcfChildFrame() = default;

void CMDIDcfChildFrame::SetDCFState(int32_t state)
{
    m_pStatusBar->SetState(state);
}

// For example, a 410x330 frame around a 400x300 widget has 10x30 of decorations. A 600x400 view
// with a bar 20 high then gives a fixed 610x450. Without a widget the decorations count as zero,
// and negative differences are raised to zero.
void CMDIDcfChildFrame::FitToView(const QSize& clientSize)
{
    // The frame's decorations are what it has around its client.
    const QSize decorations = size() - (widget() ? widget()->size() : size());
    const QSize client(clientSize.width(), clientSize.height() + m_pStatusBar->sizeHint().height());
    setFixedSize(client + decorations.expandedTo(QSize(0, 0)));
}

void CMDIDcfChildFrame::OnUpdateFrameTitle()
{
    CMDIChildFrame::OnUpdateFrameTitle();
    ShowSystemInStatusBar(*m_pStatusBar->GetSystemPane());
}

void CMDIDcfChildFrame::OnStatusBarDoubleClick()
{
    auto* document = dynamic_cast<CDcfDoc*>(GetActiveDocument());
    CGenParamHandler* engine = document ? document->GetHandler() : nullptr;
    if (engine) engine->data.errorList.ShowWindowIfNeeded(false);
}

bool CMDIDcfChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) OnStatusBarDoubleClick();
    // The double click is not consumed; the base class decides whether it goes on.
    return CMDIChildFrame::eventFilter(watched, event);
}
