/*
 * Holds what the image views share: scroll bars, the child area rectangle, mouse handling and two
 * timers. Derived classes supply the drawing and the conversions between client, logical and image
 * coordinates. The rectangle is kept in logical pixels, which are positions in the scroll area, so
 * mouse points have the scroll position added before they are compared with it. A drag changes
 * only this view's copy; on release it is converted to image pixels and given to the document, and
 * OnUpdate reads it back.
 */
#include "app/ui/ImageView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "platform/qt/Colors.h"

namespace {

constexpr int kFrameTimerMs = 500;
constexpr int kLiveRefreshMs = 100;
// In logical pixels and for each side: a drag of 7 by 100 is dropped.
constexpr int kMinimumTrack = 8;

// The keys that scroll, each as the scroll bar actions it takes.
struct ScrollKey {
    int key;
    QAbstractSlider::SliderAction vertical;
    QAbstractSlider::SliderAction horizontal;
};
// Home and End move both bars, so they go to a corner of the image.
constexpr ScrollKey kScrollKeys[] = {
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderNoAction},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderNoAction},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderToMaximum},
    {Qt::Key_Left, QAbstractSlider::SliderNoAction, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Right, QAbstractSlider::SliderNoAction, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderNoAction},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderNoAction},
};

Qt::CursorShape TrackerCursor(TrackerHit hit)
{
    switch (hit) {
    case TrackerHit::TopLeft:
    case TrackerHit::BottomRight: return Qt::SizeFDiagCursor;
    case TrackerHit::TopRight:
    case TrackerHit::BottomLeft: return Qt::SizeBDiagCursor;
    case TrackerHit::Left:
    case TrackerHit::Right: return Qt::SizeHorCursor;
    case TrackerHit::Top:
    case TrackerHit::Bottom: return Qt::SizeVerCursor;
    case TrackerHit::Inside: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// QRect's right and bottom are the last pixel inside, while ImageRect's are one past it: a QRect
// at 10 with width 5 has right 14 and becomes edge 15.
ImageRect FromQRect(const QRect& rect) { return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }
// The reverse step; equal edges give a QRect of width 0.
QRect ToQRect(const ImageRect& rect) { return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)); }

}  // namespace

CImageView::CImageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the cursor shape and pixel
    // readout would not follow the mouse.
    viewport()->setMouseTracking(true);
    m_frameTimer.setInterval(kFrameTimerMs);
    m_liveTimer.setInterval(kLiveRefreshMs);
    // The number passed tells OnTimer which timer fired. The frame timer is started by
    // OnInitialUpdate, the live one by SetLiveRefresh.
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { OnTimer(1); });
    connect(&m_liveTimer, &QTimer::timeout, this, [this] { OnTimer(2); });
}

// Null without a document and also for a document of another kind, so callers test the result.
CImageDoc* CImageView::GetImageDocument() const { return dynamic_cast<CImageDoc*>(GetDocument()); }

void CImageView::OnInitialUpdate()
{
    // Picks up a grab that was already running when the view opened.
    if (CImageDoc* document = GetImageDocument()) m_grabbing = document->IsGrabbing();
    m_frameTimer.start();
    CView::OnInitialUpdate();
}

void CImageView::OnUpdate(CView*, intptr_t, CUpdateHint*)
{
    CImageDoc* document = GetImageDocument();
    if (!document) return;
    const ImageRect child = document->GetChildRect();
    QPoint topLeft(child.left, child.top);
    QPoint bottomRight(child.right, child.bottom);
    ImageToLogical(topLeft);
    ImageToLogical(bottomRight);
    // The edges are converted while still one past the end, so a display with a width factor of 2
    // turns columns 10 to 20 into exactly 20 to 40.
    const QRect logical = ToQRect({topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()});
    // The status text is rewritten only when the rectangle changed. FinishTracking empties
    // m_tracker to bring about such a change.
    if (logical != m_tracker) {
        m_tracker = logical;
        ShowChildAreaText();
    }
    viewport()->update();
}

void CImageView::SetLiveRefresh(bool on)
{
    if (!on) {
        m_liveTimer.stop();
    } else if (!m_liveTimer.isActive()) {
        m_liveTimer.start();
    }
}

void CImageView::OnTimer(int timer)
{
    CImageDoc* document = GetImageDocument();
    if (!document) return;
    if (timer == 2) {
        // Every display of the buffer shows what the grab wrote.
        if (document->GetImageBuffer()) QbufControl(document->GetImageBuffer(), Q_MODIFIED, Q_DEFAULT);
        return;
    }
    // The frame rate shares its pane with the pixel readout, which is why ShowPixel writes nothing
    // during a grab.
    if (m_grabbing) SetPaneText(ID_PANE_PIXEL, FrameRateText(*document));
}

void CImageView::SetPaneText(uint32_t pane, const std::string& text) const
{
    // The text is dropped when the parent frame has no status panes to offer.
    if (auto* status = dynamic_cast<IImageFrameStatus*>(GetParentFrame())) status->SetPaneText(pane, text);
}

bool CImageView::IsSystemResponding() const
{
    CImageDoc* document = GetImageDocument();
    CSystem* system = document ? document->GetAttachedSystem() : nullptr;
    // With no document or system there is nothing to wait for, so that counts as responding.
    return !system || !system->IsNotResponding();
}

// Scrolling ---------------------------------------------------------------------------

QPoint CImageView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CImageView::SetScrollSizes(QSize total, QSize page, QSize line)
{
    m_totalSize = total;
    m_pageSize = page;
    m_lineSize = line;
    UpdateScrollBars();
}

void CImageView::UpdateScrollBars()
{
    const QSize shown = viewport()->size();
    // The range ends where the image's last pixel meets the viewport's edge: 1000 pixels in a
    // viewport of 400 give 0 to 600. An image that fits gives 0 and cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, m_totalSize.width() - shown.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_totalSize.height() - shown.height()));
    // A page size with either side below 1 counts as not given, and the visible size takes its
    // place.
    const QSize page = m_pageSize.isEmpty() ? shown : m_pageSize;
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, m_lineSize.width()));
    verticalScrollBar()->setSingleStep(std::max(1, m_lineSize.height()));
}

void CImageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size, so they are worked out again on every resize.
    UpdateScrollBars();
}

void CImageView::keyPressEvent(QKeyEvent* event)
{
    for (const ScrollKey& key : kScrollKeys) {
        if (key.key != event->key()) continue;
        if (key.vertical != QAbstractSlider::SliderNoAction) verticalScrollBar()->triggerAction(key.vertical);
        if (key.horizontal != QAbstractSlider::SliderNoAction) horizontalScrollBar()->triggerAction(key.horizontal);
        // A key from the table is used up here even when the bar is already at its end; other keys
        // go to the base class.
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Drawing --------------------------------------------------------------------------------

void CImageView::paintEvent(QPaintEvent*)
{
    // The paint events of a scroll area are meant for its viewport, so the painter must open
    // there.
    QPainter painter(viewport());
    OnDraw(painter);
    CImageDoc* document = GetImageDocument();
    // Drawn after OnDraw so that the rectangle lies over the image.
    if (document && document->HasChildArea()) DrawChildArea(painter);
}

void CImageView::DrawChildArea(QPainter& painter) const
{
    CSystemManager& manager = Manager();
    const QColor colour = quillon::ToQColor(static_cast<uint32_t>(manager.GetSetting(Setting::AreaColor)));
    // The hit tests use the same setting, so the handles respond where they are drawn.
    const int radius = manager.GetSetting(Setting::AreaPointWidth);
    // From logical to client coordinates: an edge at 120 with the view scrolled by 100 is painted
    // at 20.
    const QRect rect = m_tracker.translated(-GetScrollPosition());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, manager.GetSetting(Setting::AreaWidth)));
    painter.drawRect(rect);
    // The handles keep a thin outline whatever width is set for the rectangle.
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::black);
    const int midX = (rect.left() + rect.right()) / 2;
    const int midY = (rect.top() + rect.bottom()) / 2;
    // The four corners and the middles of the four sides, the places where the area can be
    // resized.
    for (const QPoint& centre : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight(), QPoint(midX, rect.top()),
                                 QPoint(midX, rect.bottom()), QPoint(rect.left(), midY), QPoint(rect.right(), midY)})
        painter.drawEllipse(centre, radius, radius);
}

void CImageView::ShowChildAreaText() const
{
    if (CImageDoc* document = GetImageDocument()) SetPaneText(ID_PANE_CHILD_AREA, ChildAreaText(*document));
}

// The mouse --------------------------------------------------------------------------------

void CImageView::ShowPixel(QPoint client) const
{
    CImageDoc* document = GetImageDocument();
    if (!document || m_grabbing || !IsSystemResponding()) return;
    ClientToImage(client);
    const std::string text = PixelReadoutText(*document, client.x(), client.y());
    // An empty text leaves the previous readout in the pane.
    if (!text.empty()) SetPaneText(ID_PANE_PIXEL, text);
}

void CImageView::mousePressEvent(QMouseEvent* event)
{
    CImageDoc* document = GetImageDocument();
    // A press can only move or resize an existing area; a new one starts with a double click.
    if (event->button() != Qt::LeftButton || !document || !document->HasChildArea()) return;
    const QPoint logical = event->position().toPoint() + GetScrollPosition();
    const TrackerHit hit =
        HitTestTracker(FromQRect(m_tracker), logical.x(), logical.y(), Manager().GetSetting(Setting::AreaPointWidth));
    if (hit != TrackerHit::None) StartTracking(hit, logical, m_tracker);
}

void CImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CImageDoc* document = GetImageDocument();
    if (event->button() != Qt::LeftButton || !document || !IsSystemResponding()) return;
    const QPoint logical = event->position().toPoint() + GetScrollPosition();
    // A stale rectangle is not tested when there is no child area. A new area is drawn as if the
    // bottom right corner of an empty rectangle had been grabbed, so it shares the whole path of a
    // resize, up to the release of the second click.
    const bool hit = document->HasChildArea() &&
                     HitTestTracker(FromQRect(m_tracker), logical.x(), logical.y(),
                                    Manager().GetSetting(Setting::AreaPointWidth)) != TrackerHit::None;
    // A double click inside the child area does nothing; outside, a new
    // rectangle is drawn from the point.
    if (!hit) StartTracking(TrackerHit::BottomRight, logical, QRect(logical, QSize(0, 0)));
}

void CImageView::StartTracking(TrackerHit hit, QPoint logical, const QRect& start)
{
    m_tracking = true;
    m_dragHit = hit;
    // The start point and start rectangle stay fixed during the drag. Each move is computed from
    // them, not from the previous move, so no error adds up.
    m_dragFrom = logical;
    m_dragStart = start;
    viewport()->setCursor(Qt::CrossCursor);
}

void CImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    const QPoint logical = client + GetScrollPosition();
    if (m_tracking) {
        // Both points are logical, so scrolling during the drag counts as movement too.
        const QPoint delta = logical - m_dragFrom;
        // Left plus width gives the edge one past the end that ImageRect expects; right() would
        // lose a pixel.
        const ImageRect start{m_dragStart.left(), m_dragStart.top(), m_dragStart.left() + m_dragStart.width(),
                              m_dragStart.top() + m_dragStart.height()};
        // A side dragged across the opposite one gives reversed edges, which are put back in order
        // before they become a QRect.
        const ImageRect dragged = NormalizeRect(DragTracker(start, m_dragHit, delta.x(), delta.y()));
        m_tracker = QRect(QPoint(dragged.left, dragged.top), QSize(dragged.Width(), dragged.Height()));
        viewport()->update();
        // While dragging, the cursor and the pixel readout are left as they are.
        return;
    }
    CImageDoc* document = GetImageDocument();
    TrackerHit hit = TrackerHit::None;
    if (document && document->HasChildArea())
        hit = HitTestTracker(FromQRect(m_tracker), logical.x(), logical.y(), Manager().GetSetting(Setting::AreaPointWidth));
    viewport()->setCursor(TrackerCursor(hit));
    ShowPixel(client);
}

void CImageView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the drag.
    if (event->button() != Qt::LeftButton || !m_tracking) return;
    FinishTracking();
}

ImageRect CImageView::ToImageRect(const QRect& logical) const
{
    // ClientToImage adds the scroll position, so it is taken off first.
    QPoint topLeft = logical.topLeft() - GetScrollPosition();
    // Built from the size to stay one past the end: logical left 20 and width 40 with a width
    // factor of 2 become columns 10 to 30.
    QPoint bottomRight = topLeft + QPoint(logical.width(), logical.height());
    ClientToImage(topLeft);
    ClientToImage(bottomRight);
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

void CImageView::FinishTracking()
{
    m_tracking = false;
    viewport()->unsetCursor();
    CImageDoc* document = GetImageDocument();
    // A copy, since m_tracker is emptied on both ways out.
    const QRect drawn = m_tracker;
    if (!document || drawn.width() < kMinimumTrack || drawn.height() < kMinimumTrack) {
        // Too small to be meant: the child area stays.
        m_tracker = QRect();
        // The emptied rectangle differs from the document's area, so this restores the old one
        // along with its status text.
        OnUpdate(nullptr, 0, nullptr);
        return;
    }
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    document->GetImageSize(sizeX, sizeY);
    // The drag may have gone past the image's border, so the rectangle is clipped before the
    // document gets it.
    document->SetChildArea(ClipToImage(ToImageRect(drawn), sizeX, sizeY));
    m_tracker = QRect();  // shown again from the document's area
    // No sender is named, because this view needs the update as well to get its rectangle back.
    document->UpdateAllViews(nullptr);
}

void CImageView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens at a position on the screen, hence the global coordinates.
    if (CImageDoc* document = GetImageDocument()) document->ShowContextMenu(event->globalPos().x(), event->globalPos().y());
}

void CImageView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Published again on each gain of focus, not just when the view opens.
    if (CImageDoc* document = GetImageDocument()) document->PublishMacros();
}
