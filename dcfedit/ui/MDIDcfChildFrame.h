#pragma once
// CMDIDcfChildFrame: the window of a DCF document. Below its view a status
// bar names the document's system and shows the DCF state as lamps; a
// double click on the bar shows the Error Report window. The frame is not
// resized by its border nor maximised: the editor view sizes it to its
// sheet.

#include <QSize>
#include <cstdint>

#include "app/ui/MDIChildFrame.h"
#include "dcfedit/ui/DcfStateFrame.h"

class CDcfStatusBar;

class CMDIDcfChildFrame : public CMDIChildFrame, public IDcfStateFrame {
    Q_OBJECT

public:
    CMDIDcfChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate);
    ~CMDIDcfChildFrame() override;

    CDcfStatusBar* GetStatusBar() const { return m_pStatusBar; }

    void SetDCFState(int32_t state) override;
    // The frame's size for a view client area of that size and the bar.
    void FitToView(const QSize& clientSize) override;
    // The title, then "On <system>" in the left pane.
    void OnUpdateFrameTitle() override;

    // A double click on the status bar.
    void OnStatusBarDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDcfStatusBar* m_pStatusBar;
};
