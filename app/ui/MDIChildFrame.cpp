/*
 * Ties views, their document and an MDI sub-window together and takes them apart again.
 * CreateClient has the factory make a view, AddView places it and joins it to the document, and
 * InitialUpdateFrame then updates the views before the frame is shown. Titles, commands and the
 * system pane all follow m_activeView. Closing runs through closeEvent, which either closes the
 * whole document or calls DestroyFrame for this frame alone.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/MDIChildFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/BaseDoc.h"
#include "app/core/DocTemplate.h"
#include "app/ui/DocFrameFactory.h"
#include "app/ui/ImagingMDIFrameWnd.h"
#include "app/ui/MenuResources.h"

// A cross-cast between unrelated bases: null for a null view and for a view that isn't a widget,
// which callers use as their test.
QWidget* ViewWidget(CView* view) { return dynamic_cast<QWidget*>(view); }

CMDIChildFrame::CMDIChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate)
    : m_factory(factory), m_template(docTemplate), m_client(new QWidget), m_layout(new QVBoxLayout(m_client))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_client);
}

CMDIChildFrame::~CMDIChildFrame()
{
    // Views still held leave their documents (without closing them).
    for (CView* view : m_views) {
        if (CDocument* document = view->GetDocument()) {
            // With autoDelete off, the document doesn't go away when its last view leaves, so the
            // flag can be put back afterwards. After DestroyFrame the list is empty and this loop
            // does nothing.
            const bool deletes = document->autoDelete;
            document->autoDelete = false;
            document->RemoveView(*view);
            document->autoDelete = deletes;
        }
        view->SetParentFrame(nullptr);
    }
}

bool CMDIChildFrame::CreateClient(CDocument& document, const char* viewKind)
{
    CView* view = m_factory.CreateView(viewKind ? viewKind : "", *this, document);
    if (!view || !ViewWidget(view)) return false;
    AddView(*view, document);
    // Set after AddView, so a failed creation leaves the active view as it was.
    m_activeView = view;
    return true;
}

void CMDIChildFrame::AddView(CView& view, CDocument& document)
{
    QWidget* widget = ViewWidget(&view);
    widget->setParent(m_client);
    // Index 0 keeps the view above a bottom bar added earlier, and stretch 1 gives it the spare
    // height.
    m_layout->insertWidget(0, widget, 1);
    widget->show();
    // The view knows its frame before it joins the document, so FrameNumber can count this frame
    // from then on.
    view.SetParentFrame(this);
    m_views.push_back(&view);
    document.AddView(view);
}

CDocument* CMDIChildFrame::GetActiveDocument() const { return m_activeView ? m_activeView->GetDocument() : nullptr; }

uint32_t CMDIChildFrame::GetMenuResourceId() const { return m_template ? m_template->GetResourceId() : IDR_MAINFRAME; }

void CMDIChildFrame::InitialUpdateFrame(CDocument& document, bool visible)
{
    // Works on a copy, because a view's first update may change m_views, as ReplaceActiveView
    // does, and that would break the iteration.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) view->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (visible) ActivateFrame();
}

void CMDIChildFrame::ActivateFrame()
{
    show();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
    // Focus comes last, once the frame is shown and current, so that keys go to the view.
    if (QWidget* view = ViewWidget(m_activeView)) view->setFocus();
}

void CMDIChildFrame::DestroyFrame()
{
    // The last view's leaving may close the document, and that may lead back here; the second call
    // must not start over.
    if (m_destroying) return;
    m_destroying = true;
    m_activeView = nullptr;
    // The views leave their document at once (the last one may close it);
    // the windows go with the frame.
    const std::vector<CView*> views = std::exchange(m_views, {});
    for (CView* view : views) {
        view->SetParentFrame(nullptr);
        if (CDocument* document = view->GetDocument()) document->RemoveView(*view);
    }
    CImagingMDIFrameWnd::DestroyMdiChild(this);
}

// Counts frames, not views, in the order of the document's views. With views in frames A, A and B
// the list is A, B, so B gets 2 and its title ends in ":2". A document in a single frame gives 0,
// which means no suffix.
int CMDIChildFrame::FrameNumber() const
{
    CDocument* document = GetActiveDocument();
    if (!document) return 0;
    std::vector<IDocFrame*> frames;
    for (CView* view : document->GetViews()) {
        IDocFrame* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    if (frames.size() < 2) return 0;
    return static_cast<int>(std::find(frames.begin(), frames.end(), this) - frames.begin()) + 1;
}

void CMDIChildFrame::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    if (!document) return;
    QString title = QString::fromStdString(document->GetTitle());
    if (const int number = FrameNumber()) title += QStringLiteral(":%1").arg(number);
    setWindowTitle(title);
}

bool CMDIChildFrame::ReplaceActiveView(const char* viewKind)
{
    CView* old = m_activeView;
    CDocument* document = GetActiveDocument();
    // A null kind is refused here, whereas CreateClient passes it to the factory as an empty
    // string.
    if (!old || !document || !viewKind) return false;
    CView* view = m_factory.CreateView(viewKind, *this, *document);
    if (!view || !ViewWidget(view)) return false;
    // The new view joins the document before the old one leaves it, so the
    // document never stands without a view.
    AddView(*view, *document);
    m_activeView = view;
    m_views.erase(std::remove(m_views.begin(), m_views.end(), old), m_views.end());
    // Once out of m_views and without a parent frame, the old view no longer counts for this frame
    // while the document lets it go.
    old->SetParentFrame(nullptr);
    document->RemoveView(*old);
    QWidget* oldWidget = ViewWidget(old);
    oldWidget->hide();
    // Deferred, since the replacement may have been asked for by the old view's own handler.
    oldWidget->deleteLater();
    return true;
}

void CMDIChildFrame::OnMDIActivate(bool active)
{
    if (!active) return;
    if (auto* base = dynamic_cast<CBaseDoc*>(GetActiveDocument())) base->MoveToFrontOfSystem();
}

void CMDIChildFrame::ShowSystemInStatusBar(QLabel& pane) const
{
    auto* base = dynamic_cast<CBaseDoc*>(GetActiveDocument());
    // For a document of another type the pane keeps its present text.
    if (base) pane.setText(QString::fromStdString(base->GetSystemPaneText()));
}

bool CMDIChildFrame::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The frame handles no command itself; false tells the caller that the active view didn't take
    // it or that there is none.
    return m_activeView && m_activeView->OnCmdMsg(id, code, ui, info);
}

void CMDIChildFrame::SetBottomBar(QWidget* bar)
{
    bar->setParent(m_client);
    // Stretch 0 holds the bar to its own height below the views.
    m_layout->addWidget(bar, 0);
}

void CMDIChildFrame::closeEvent(QCloseEvent* event)
{
    // The frame goes by DestroyFrame, never by the sub-window's own close.
    event->ignore();
    CDocument* document = GetActiveDocument();
    if (!document) {
        DestroyFrame();
        return;
    }
    // A refusal needs no undoing, as the event is already ignored and nothing has been taken
    // apart.
    if (!document->CanCloseFrame(*this)) return;
    // Two views of the document both in this frame still make it the only frame, and the document
    // closes. If one of them sits in another frame, just this frame goes and the document stays
    // open there.
    const bool onlyFrame = std::all_of(document->GetViews().begin(), document->GetViews().end(),
                                       [this](CView* view) { return view->GetParentFrame() == this; });
    if (onlyFrame && document->autoDelete) {
        document->OnCloseDocument();
    } else {
        DestroyFrame();
    }
}
