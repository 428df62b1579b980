#pragma once
// CDcfView: the editor view of a DCF document, a form whose whole client
// area is one property sheet with a tab per page category. It builds the
// program's category pages, asks the system's board plug-in for its pages
// of each category, puts several pages of one category under one tab
// (CPPMultiTab), passes the pages' 0xCAFEFADE notice on to the document,
// refreshes its shown page on the document's hints, and prints the DCF
// report. The view owns every page it placed and deletes them when it goes.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/core/Document.h"
#include "app/ui/MenuResources.h"
#include "dcfedit/ui/DcfViewPages.h"
#include "platform/qt/WindowTarget.h"

class CChildPropertySheet;
class CDcfDoc;
class CGenParamHandler;
class CPageEditor;
class QPrinter;

namespace quillon {
class PropertyPage;
}

// The dialog of the editor view's empty form.
inline constexpr int32_t IDD_DCF_VIEW = 2507;

class CDcfView : public QWidget, public CView, public quillon::WindowTarget {
    Q_OBJECT

public:
    explicit CDcfView(const DcfViewPages& pages = DefaultDcfViewPages());
    ~CDcfView() override;

    static constexpr const char* kViewKind = "CDcfView";
    const char* GetViewKind() const override { return kViewKind; }

    // Builds the pages and the sheet and joins the document; false when a
    // page or the sheet cannot be made (the view then has no document).
    bool Create(CDcfDoc& document, QWidget* parent);

    CDcfDoc* GetDcfDocument() const;
    // The document's engine; null for a document without DCF.
    CGenParamHandler* GetHandler() const { return m_pHandler; }
    CChildPropertySheet* GetSheet() const { return m_pSheet; }
    // Every page placed in the sheet (multi-tab pages and the pages they hold).
    const std::vector<quillon::PropertyPage*>& GetAllPages() const { return m_allPages; }
    // The sheet's shown page, or the shown page of its shown multi-tab.
    CPageEditor* GetActiveEditorPage() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;
    // The frame became (or stopped being) the active one.
    void OnActivateView(bool activate);
    // The 0xCAFEFADE notice (WM_USER) and the context menu.
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;
    // The report, one page after another; false without a DCF.
    bool PrintReport(QPrinter& printer);

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool BuildDcfPages();
    bool BuildPagesWithoutDcf();
    CPageEditor* MakeBuiltin(int32_t category);
    void AddCategoryPages(CPageEditor* builtIn, const std::vector<CPageEditor*>& pages, int32_t category,
                          uint32_t captionId);
    int32_t PluginPageCount(int32_t category) const;
    CPageEditor* TakePluginPage(int32_t category, int32_t index);
    void AddToSheet(quillon::PropertyPage* page);
    void OnFilePrint(uint32_t);
    void OnFilePrintPreview(uint32_t);
    void Print(bool preview);
    void OnApplyDCF();

    const DcfViewPages& m_pages;
    CDcfDoc* m_pCreationDocument = nullptr;
    CGenParamHandler* m_pHandler = nullptr;
    CChildPropertySheet* m_pSheet = nullptr;
    std::vector<CPageEditor*> m_exposurePages;
    std::vector<quillon::PropertyPage*> m_allPages;  // owned
    std::vector<quillon::PropertyPage*> m_tabPages;  // the sheet's own, in tab order
    // What keeps the plug-ins of the pages loaded; dropped after the pages are deleted.
    std::vector<std::shared_ptr<void>> m_plugInModules;
};
