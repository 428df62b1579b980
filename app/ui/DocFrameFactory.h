#pragma once
// CDocFrameFactory: the window code's side of the document framework. The
// templates' frames and the views of their view tables are made here, by
// registration: a window module registers the frame class of a template
// (by the template's resource id) and a maker for each view kind it
// provides. A template without a registered frame gets a plain
// CMDIChildFrame, a view kind without a maker a CPlainView, so that every
// document can be shown before its own windows exist.
//
//   factory.RegisterFrame(IDR_DCF_MENU, [](CDocFrameFactory& f, CDocTemplate& t) {
//       return new CMDIDcfChildFrame(f, &t);
//   });
//   factory.RegisterView("CDcfView", [](CMDIChildFrame& frame, CDocument& document) {
//       return new CDcfView(frame, document);   // a QWidget and a CView
//   });

#include <QLabel>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/core/Document.h"

class CMDIChildFrame;
class QMdiArea;

class CDocFrameFactory : public IDocFrameFactory {
public:
    using FrameMaker = std::function<CMDIChildFrame*(CDocFrameFactory& factory, CDocTemplate& docTemplate)>;
    // The view is a QWidget; the frame takes it into its client area and
    // the document gets it as a view.
    using ViewMaker = std::function<CView*(CMDIChildFrame& frame, CDocument& document)>;

    void RegisterFrame(uint32_t templateResourceId, FrameMaker maker);
    void RegisterView(const std::string& viewKind, ViewMaker maker);

    // The main window's MDI area, where frames go; none: no frame is made.
    void SetMdiArea(QMdiArea* area) { m_area = area; }
    QMdiArea* GetMdiArea() const { return m_area; }

    IDocFrame* CreateNewFrame(CDocTemplate& docTemplate, CDocument& document) override;
    // The MDI area's current frame (also while a dialog is the active
    // window); null when none or it is going.
    IDocFrame* GetActiveFrame() const override;
    CMDIChildFrame* GetActiveChildFrame() const;

    // A view of the kind over the document, made for the frame; null when
    // the maker made none.
    CView* CreateView(const std::string& viewKind, CMDIChildFrame& frame, CDocument& document) const;

private:
    QMdiArea* m_area = nullptr;
    std::map<uint32_t, FrameMaker> m_frames;
    std::map<std::string, ViewMaker> m_views;
};

// The view of a kind no window module makes: it names its document.
class CPlainView : public QLabel, public CView {
    Q_OBJECT

public:
    CPlainView(const std::string& viewKind, QWidget* parent);

    const char* GetViewKind() const override { return m_kind.c_str(); }
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;

private:
    std::string m_kind;
};
