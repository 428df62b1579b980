#pragma once
// CMDIChildFrame: the base of the program's MDI child frames (DCF, image
// and interpreter windows): a sub-window of the main window's MDI area that
// holds the views of one document (none for the interpreter's console). It
// is the document framework's IDocFrame: it makes its views through the
// frame factory (by the view kinds the template's view table names),
// switches its view in place, keeps its title to the document's, and
// closes with the document's save prompt. When it becomes active its
// document moves to the front of its system's documents and the main
// window shows the menu of its template.
//
// Commands reach its active view (then the document, its template and its
// system) first, then the frame's own commands.
//
// A subclass may put a bar below the views (SetBottomBar) and show the
// document's system in one of its panes (ShowSystemInStatusBar).

#include <QMdiSubWindow>
#include <cstdint>
#include <vector>

#include "app/core/CommandTarget.h"
#include "app/core/Document.h"

class CDocFrameFactory;
class CDocTemplate;
class QLabel;
class QVBoxLayout;

class CMDIChildFrame : public QMdiSubWindow, public IDocFrame, public CCmdTarget {
    Q_OBJECT

public:
    // A frame of the template's documents; a frame without template (the
    // console) holds no document.
    CMDIChildFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate);
    ~CMDIChildFrame() override;

    // Makes the frame's first view, of that kind, over the document; false
    // when none could be made.
    virtual bool CreateClient(CDocument& document, const char* viewKind);

    CDocFrameFactory& GetFactory() const { return m_factory; }
    CDocTemplate* GetDocTemplate() const { return m_template; }
    CDocument* GetActiveDocument() const;
    const std::vector<CView*>& GetViews() const { return m_views; }
    bool IsDestroying() const { return m_destroying; }
    // The menu the main window shows while the frame is active: its
    // template's, or the main frame's.
    virtual uint32_t GetMenuResourceId() const;

    // IDocFrame
    CView* GetActiveView() const override { return m_activeView; }
    void InitialUpdateFrame(CDocument& document, bool visible) override;
    void ActivateFrame() override;
    void DestroyFrame() override;
    void OnUpdateFrameTitle() override;
    bool ReplaceActiveView(const char* viewKind) override;

    // Activation by the MDI area: an active frame's document moves to the
    // front of its system's documents.
    virtual void OnMDIActivate(bool active);
    // "On " and the label of the active document's system in the pane,
    // when the document is one of the program's.
    void ShowSystemInStatusBar(QLabel& pane) const;

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

protected:
    // Below the views (a frame's own status bar); the frame owns it.
    void SetBottomBar(QWidget* bar);
    // The title's number when several frames show the document ("cam.dcf:2").
    int FrameNumber() const;

    // The close box: the document's save prompt when this is its last frame.
    void closeEvent(QCloseEvent* event) override;

private:
    void AddView(CView& view, CDocument& document);

    CDocFrameFactory& m_factory;
    CDocTemplate* m_template;
    QWidget* m_client;
    QVBoxLayout* m_layout;
    std::vector<CView*> m_views;
    CView* m_activeView = nullptr;
    bool m_destroying = false;
};

// The widget of a view made by the window code (every such view is one).
QWidget* ViewWidget(CView* view);
