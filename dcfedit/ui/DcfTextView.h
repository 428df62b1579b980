#pragma once
// CDcfTextView: a DCF as scrolling text, section by section in the layout
// of the DCF file (dcfedit/core/DcfListing.h), hand-edited registers in
// red. It prints the listing in two columns a page.

#include <QAbstractScrollArea>
#include <cstdint>
#include <vector>

#include "app/core/Document.h"
#include "dcfedit/core/DcfListing.h"
#include "platform/qt/WindowTarget.h"

class CDcfDoc;
class QPainter;
class QPrinter;

class CDcfTextView : public QAbstractScrollArea, public CView, public quillon::WindowTarget {
    Q_OBJECT

public:
    static constexpr const char* kViewKind = "CDcfTextView";

    CDcfTextView();
    ~CDcfTextView() override;

    const char* GetViewKind() const override { return kViewKind; }
    CDcfDoc* GetDcfDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

    // The sections as drawn now (empty without an engine).
    std::vector<DcfListingSection> GetListing() const;
    // Measured while painting on screen; 0 before the first paint.
    int GetLineHeight() const { return m_nLineHeight; }
    // The registers are computed first; false (after box 2668) when they
    // cannot be, or when the printer cannot be painted on.
    bool PrintListing(QPrinter& printer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UpdateScrollSizes(int totalHeight);
    void OnFilePrint(uint32_t);
    void OnFilePrintPreview(uint32_t);
    // Height of one printed line in 0.1 mm.
    int PrintLineHeight() const;

    bool m_bDevMode;
    int m_nLineHeight = 0;
    int m_nTotalHeight = 0;
};
