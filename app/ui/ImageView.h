#pragma once
// CImageView: what the two views of an image document share. It scrolls
// the image (keys as in the table of the Image menu's help), draws the child
// area and lets the mouse move, stretch or draw it anew (double click), shows
// the pixel under the cursor and, during a grab, the frame rate in its
// frame's status panes, refreshes the displays of a grabbed buffer every
// 100 ms while asked to, opens the document's context menu and publishes
// its macros when it gets the focus.
//
// Subclasses give the mapping between image pixels and their own logical
// coordinates (ImageToLogical, ClientToImage), draw the picture (OnDraw) and
// own what they show it with (ReleaseDisplay).

#include "platform/qt/QorHeader.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <string>

#include "app/core/Document.h"
#include "app/core/ImageDoc.h"
#include "app/core/ImageViewModel.h"

class QPainter;

// The status panes of an image frame.
inline constexpr uint32_t ID_PANE_CHILD_AREA = 32790;
inline constexpr uint32_t ID_PANE_PIXEL = 32789;

// The frame of an image view, as the view writes its panes.
class IImageFrameStatus {
public:
    virtual void SetPaneText(uint32_t pane, const std::string& text) = 0;

protected:
    ~IImageFrameStatus() = default;
};

class CImageView : public QAbstractScrollArea, public CView, public IImageDocView {
    Q_OBJECT

public:
    explicit CImageView(QWidget* parent);

    CImageDoc* GetImageDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;
    void OnEndSession() override { ReleaseDisplay(); }

    // Image pixels and the view's own (scrolled) coordinates.
    virtual void ClientToImage(QPoint& point) const = 0;
    virtual void ImageToLogical(QPoint& point) const = 0;
    // The frame size that shows the whole image; unchanged when the view
    // has no opinion.
    virtual void GetIdealFrameRect(QRect& rect) const {}

    // IImageDocView
    void SetGrabbing(bool grabbing) override { m_grabbing = grabbing; }
    void SetLiveRefresh(bool on) override;
    void ReleaseDisplay() override {}
    bool IsPixelTextView() const override { return false; }

    // The whole scrollable area, in logical coordinates.
    QSize GetTotalSize() const { return m_totalSize; }
    QPoint GetScrollPosition() const;
    bool IsGrabbing() const { return m_grabbing; }
    bool IsLiveRefreshOn() const { return m_liveTimer.isActive(); }
    // The child area the tracker shows, in logical coordinates.
    QRect GetTrackerRect() const { return m_tracker; }

protected:
    // The total size in logical coordinates, the page and line steps.
    void SetScrollSizes(QSize total, QSize page, QSize line);
    // The picture; the child area is drawn over it.
    virtual void OnDraw(QPainter& painter) = 0;
    // Timer 1 (every 500 ms) and timer 2 (100 ms, live refresh).
    virtual void OnTimer(int timer);
    void SetPaneText(uint32_t pane, const std::string& text) const;
    bool IsSystemResponding() const;
    CSystemManager& Manager() const { return GetImageDocument()->GetSystemManager(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void UpdateScrollBars();
    void DrawChildArea(QPainter& painter) const;
    void ShowChildAreaText() const;
    void ShowPixel(QPoint client) const;
    void StartTracking(TrackerHit hit, QPoint logical, const QRect& start);
    void FinishTracking();
    ImageRect ToImageRect(const QRect& logical) const;

    bool m_grabbing = false;
    QTimer m_frameTimer;
    QTimer m_liveTimer;
    QSize m_totalSize;
    QSize m_pageSize;
    QSize m_lineSize;
    QRect m_tracker;
    // A drag of the tracker: what was hit, where, the rectangle it began with.
    bool m_tracking = false;
    TrackerHit m_dragHit = TrackerHit::None;
    QPoint m_dragFrom;
    QRect m_dragStart;
};
