/*
 * Surrounds an image view with three status panes, a coloured background and a size limit that
 * follows the view. The overrides wrap the base frame's steps: creation, the first update and a
 * view replacement run the base part first and then add the image part, while destruction releases
 * the displays before the base frame takes the window down. The first update and a replacement
 * both end by fitting the frame to the view's sizes. RegisterImageFrames enters the frame and its
 * views in the factory, which makes them on demand.
 */
#include "app/ui/MDIImageChildFrame.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QStatusBar>

#include "app/AppStrings.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/QuillonApp.h"
#include "app/core/SystemManager.h"
#include "app/ui/DocFrameFactory.h"
#include "app/ui/ImageDispView.h"
#include "app/ui/ImageTextView.h"
#include "platform/qt/Colors.h"
#include "platform/qt/ControlId.h"

namespace {

constexpr uint32_t kAsId = 1401;
// These two texts are only measured, never shown: their width in the label's font reserves room
// for the longest expected reading.
constexpr const char* kChildAreaIndicator = "XXXX,XXXX XXXXxXXXX (X*XX Bits)";
constexpr const char* kPixelIndicator = "XXXX,XXXX=XXXXXX";

QLabel* MakePane(QStatusBar& bar, const char* indicator, int32_t id)
{
    auto* pane = quillon::BindControl(new QLabel(&bar), id);
    // A minimum, not a fixed width, so a longer text can still widen the pane. Without an
    // indicator the label keeps no minimum of its own.
    if (indicator) pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(indicator));
    return pane;
}

CImageView* ImageViewOf(CView* view) { return dynamic_cast<CImageView*>(view); }

}  // namespace

CMDIImageChildFrame::CMDIImageChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate)
    : CMDIChildFrame(factory, docTemplate), m_statusBar(new QStatusBar)
{
    quillon::SetControlId(m_statusBar, IDC_STATUS_BAR);
    m_statusBar->setSizeGripEnabled(false);
    m_systemPane = MakePane(*m_statusBar, nullptr, 0);
    m_childAreaPane = MakePane(*m_statusBar, kChildAreaIndicator, ID_PANE_CHILD_AREA);
    m_pixelPane = MakePane(*m_statusBar, kPixelIndicator, ID_PANE_PIXEL);
    // Stretch 1 gives the system pane the width that the two permanent panes at the right leave
    // over.
    m_statusBar->addWidget(m_systemPane, 1);
    m_statusBar->addPermanentWidget(m_childAreaPane);
    m_statusBar->addPermanentWidget(m_pixelPane);
    SetBottomBar(m_statusBar);
}

QLabel* CMDIImageChildFrame::Pane(uint32_t pane) const
{
    switch (pane) {
    case ID_PANE_CHILD_AREA: return m_childAreaPane;
    case ID_PANE_PIXEL: return m_pixelPane;
    // Pane 0 and unknown ids end here, so callers get a label for whatever number they pass.
    default: return m_systemPane;
    }
}

void CMDIImageChildFrame::SetPaneText(uint32_t pane, const std::string& text)
{
    Pane(pane)->setText(QString::fromStdString(text));
}

QString CMDIImageChildFrame::GetPaneText(uint32_t pane) const { return Pane(pane)->text(); }

bool CMDIImageChildFrame::CreateClient(CDocument& document, const char* viewKind)
{
    if (!CMDIChildFrame::CreateClient(document, viewKind)) return false;
    // Around a centred view the frame colour shows.
    if (auto* base = dynamic_cast<CBaseDoc*>(&document)) {
        QPalette palette = widget()->palette();
        palette.setColor(QPalette::Window,
                         quillon::ToQColor(static_cast<uint32_t>(base->GetSystemManager().GetSetting(Setting::FrameColour))));
        widget()->setPalette(palette);
        // Without this Qt would leave the widget's background to its parent, and the palette
        // colour set above would not show.
        widget()->setAutoFillBackground(true);
    }
    return true;
}

void CMDIImageChildFrame::InitialUpdateFrame(CDocument& document, bool visible)
{
    CMDIChildFrame::InitialUpdateFrame(document, visible);
    FitToView();
}

bool CMDIImageChildFrame::ReplaceActiveView(const char* viewKind)
{
    // The view that goes gives back its display while it has its document.
    CImageView* old = ImageViewOf(GetActiveView());
    if (!CMDIChildFrame::ReplaceActiveView(viewKind)) return false;
    if (old) old->ReleaseDisplay();
    // The new view is initialised before the fit below reads its sizes; the title comes last
    // because it depends on which view is now active.
    if (CView* view = GetActiveView()) view->OnInitialUpdate();
    FitToView();
    OnUpdateFrameTitle();
    return true;
}

void CMDIImageChildFrame::DestroyFrame()
{
    // The views give back their displays while they have their document.
    for (CView* view : GetViews()) {
        if (CImageView* image = ImageViewOf(view)) image->ReleaseDisplay();
    }
    CMDIChildFrame::DestroyFrame();
}

void CMDIImageChildFrame::FitToView()
{
    CImageView* view = ImageViewOf(GetActiveView());
    if (!view) return;
    // A view smaller than the client area is centred in it.
    const QSize total = view->GetTotalSize();
    // An empty total size lifts the limit. Otherwise a 640x480 view in an 800x600 client stays
    // 640x480, and the alignment below centres it.
    view->setMaximumSize(total.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : total);
    if (QLayout* layout = widget()->layout()) layout->setAlignment(view, Qt::AlignCenter);
    QRect ideal;
    view->GetIdealFrameRect(ideal);
    // Without an ideal size the frame may grow freely and keeps its present size.
    if (ideal.isEmpty()) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // The frame's decoration and status bar around the ideal client.
    const QSize decoration = size() - widget()->size();
    // With a 420x340 frame around a 400x300 widget the decoration is 20x40; an ideal of 640x480
    // and a 22 pixel status bar then give 660x542.
    const QSize largest = ideal.size() + decoration + QSize(0, m_statusBar->sizeHint().height());
    setMaximumSize(largest);
    QSize fitted = largest;
    // Only the size set now is cut to the MDI area; the maximum stays at the full image, so the
    // frame can still be enlarged later.
    if (QMdiArea* area = mdiArea()) fitted = fitted.boundedTo(area->viewport()->size());
    resize(fitted.boundedTo(size().expandedTo(fitted)));
}

void CMDIImageChildFrame::OnUpdateFrameTitle()
{
    // The suffix below is appended to the title this call leaves, so the base must run first.
    CMDIChildFrame::OnUpdateFrameTitle();
    auto* base = dynamic_cast<CBaseDoc*>(GetActiveDocument());
    auto* docTemplate = dynamic_cast<CDynViewDocTemplate*>(GetDocTemplate());
    CView* view = GetActiveView();
    if (!base || !docTemplate || !view) return;
    const ViewEntry* entry = docTemplate->FindViewEntry(*view);
    // A zero setting or an unnamed entry leaves the title alone, but the system pane is still
    // refreshed.
    if (entry && !entry->name.empty() && base->GetSystemManager().GetSetting(Setting::UseViewTypeName) != 0)
        setWindowTitle(windowTitle() + " " + QString::fromStdString(AppString(kAsId) + " " + entry->name));
    ShowSystemInStatusBar(*m_systemPane);
}

void RegisterImageFrames(CDocFrameFactory& factory)
{
    factory.RegisterFrame(IDR_IMAGE_TEMPLATE, [](CDocFrameFactory& owner, CDocTemplate& docTemplate) {
        return new CMDIImageChildFrame(owner, &docTemplate);
    });
    // The text is the view kind that CreateClient and ReplaceActiveView pass on, so it has to
    // agree with the template's view table.
    factory.RegisterView("CImageDispView",
                         [](CMDIChildFrame& frame, CDocument&) -> CView* { return new CImageDispView(&frame); });
    factory.RegisterView("CImageTextView",
                         [](CMDIChildFrame& frame, CDocument&) -> CView* { return new CImageTextView(&frame); });
}
