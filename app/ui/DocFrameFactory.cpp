/*
 * Makes MDI child frames and their views through makers looked up by template resource id and by
 * view kind, with plain classes where no maker is registered. CreateNewFrame makes the frame, adds
 * it to the MDI area and then has it create its client; a maker that gives null or a client that
 * fails ends in null. SetMdiArea has to come first, since without an area no frame is made.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/DocFrameFactory.h"

#include <QMdiArea>
#include <utility>

#include "app/core/DocTemplate.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/ui/ImagingMDIFrameWnd.h"
#include "app/ui/MDIChildFrame.h"

void CDocFrameFactory::RegisterFrame(uint32_t templateResourceId, FrameMaker maker)
{
    // Registering the same id again replaces the earlier maker.
    m_frames[templateResourceId] = std::move(maker);
}

void CDocFrameFactory::RegisterView(const std::string& viewKind, ViewMaker maker)
{
    m_views[viewKind] = std::move(maker);
}

IDocFrame* CDocFrameFactory::CreateNewFrame(CDocTemplate& docTemplate, CDocument& document)
{
    if (!m_area) return nullptr;
    auto found = m_frames.find(docTemplate.GetResourceId());
    CMDIChildFrame* frame =
        found != m_frames.end() ? found->second(*this, docTemplate) : new CMDIChildFrame(*this, &docTemplate);
    if (!frame) return nullptr;
    m_area->addSubWindow(frame);
    auto* dynamic = dynamic_cast<CDynViewDocTemplate*>(&docTemplate);
    const char* kind = dynamic ? dynamic->GetFirstViewKind() : "";
    if (!frame->CreateClient(document, kind)) {
        // The frame is already in the MDI area here, so it has to be taken down, not just
        // forgotten.
        frame->DestroyFrame();
        return nullptr;
    }
    return frame;
}

IDocFrame* CDocFrameFactory::GetActiveFrame() const { return GetActiveChildFrame(); }

CMDIChildFrame* CDocFrameFactory::GetActiveChildFrame() const
{
    auto* frame = m_area ? dynamic_cast<CMDIChildFrame*>(m_area->currentSubWindow()) : nullptr;
    // A frame on its way out can still be the current subwindow.
    return frame && !frame->IsDestroying() ? frame : nullptr;
}

CView* CDocFrameFactory::CreateView(const std::string& viewKind, CMDIChildFrame& frame, CDocument& document) const
{
    auto found = m_views.find(viewKind);
    if (found != m_views.end()) return found->second(frame, document);
    return new CPlainView(viewKind, &frame);
}

CPlainView::CPlainView(const std::string& viewKind, QWidget* parent) : QLabel(parent), m_kind(viewKind)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(320, 200);
}

void CPlainView::OnUpdate(CView*, intptr_t, CUpdateHint*)
{
    CDocument* document = GetDocument();
    setText(document ? QString::fromStdString(document->GetTitle()) : QString());
}
