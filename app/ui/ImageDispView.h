#pragma once
// CImageDispView ("As Image"): the image buffer shown through a windowed
// display of the imaging library (or, in dual-screen mode, through its
// system's own display on the other screen). It paints the display's
// rendered image at the scroll position, keeps the display's keying colour
// and 16-to-8 settings to the program's, and during a grab watches the
// frame rate for a camera that lost its synchronisation.

#include "app/ui/ImageView.h"

class CImageDispView : public CImageView {
    Q_OBJECT

public:
    explicit CImageDispView(QWidget* parent);
    ~CImageDispView() override;

    const char* GetViewKind() const override { return "CImageDispView"; }
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;

    void ClientToImage(QPoint& point) const override;
    void ImageToLogical(QPoint& point) const override;
    void GetIdealFrameRect(QRect& rect) const override;
    void SetGrabbing(bool grabbing) override;
    void ReleaseDisplay() override;

    // Print and Print Preview of the active buffer (refused while the
    // system does not respond).
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;
    void OnFilePrint(uint32_t id);
    void OnFilePrintPreview(uint32_t id);

    virtual QID GetDisplay() const { return m_display; }
    bool IsDisplayable() const { return m_displayable; }
    bool IsDualScreen() const { return m_dualScreen; }
    bool IsSynchronized() const { return m_sync.IsSynchronized(); }
    // The window move and resize of the display follow the synchronisation.
    void SetSyncState(bool synchronized);

protected:
    void OnDraw(QPainter& painter) override;
    void OnTimer(int timer) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetupScrolling();
    void AttachDisplay(CSystem& system, QID buffer);
    void Pan();
    int32_t WidthFactor() const;
    static void DisplayChanged(QID display, void* window, void* view);

    QID m_display = 0;
    bool m_displayable = false;
    bool m_firstUpdate = true;
    bool m_dualScreen = false;
    int m_marginX = 2;
    int m_marginY = 2;
    CSyncWatch m_sync;
    bool m_published = false;
};
