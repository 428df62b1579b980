#pragma once
// CMDIImageChildFrame: the frame of an image document. Below its view it has
// a status bar of its own: the document's system, the child area and the
// pixel under the cursor (or the frame rate during a grab). Its title can
// name the view ("As Bitmap"). A view smaller than the frame is centred on
// the "Frame Colour", and the frame is never made larger than what shows
// the whole image.

#include "platform/qt/QorHeader.h"

#include <cstdint>

#include "app/ui/ImageView.h"
#include "app/ui/MDIChildFrame.h"

class QLabel;
class QStatusBar;

class CMDIImageChildFrame : public CMDIChildFrame, public IImageFrameStatus {
    Q_OBJECT

public:
    static constexpr int32_t IDC_STATUS_BAR = 59393;

    CMDIImageChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate);

    bool CreateClient(CDocument& document, const char* viewKind) override;
    void InitialUpdateFrame(CDocument& document, bool visible) override;
    void OnUpdateFrameTitle() override;
    bool ReplaceActiveView(const char* viewKind) override;
    void DestroyFrame() override;

    // IImageFrameStatus: pane 0 (the system), ID_PANE_CHILD_AREA, ID_PANE_PIXEL.
    void SetPaneText(uint32_t pane, const std::string& text) override;
    QString GetPaneText(uint32_t pane) const;
    QStatusBar* GetStatusBar() const { return m_statusBar; }

private:
    QLabel* Pane(uint32_t pane) const;
    // The view at most its whole image's size, centred; the frame no larger
    // than what shows it.
    void FitToView();

    QStatusBar* m_statusBar;
    QLabel* m_systemPane;
    QLabel* m_childAreaPane;
    QLabel* m_pixelPane;
};

class CDocFrameFactory;
// Registers the image template's frame and its two views.
void RegisterImageFrames(CDocFrameFactory& factory);
