#pragma once
// CDcfReportView: every general parameter of a DCF as a row of page,
// parameter and value. The values follow every change of the document.

#include <QWidget>
#include <cstdint>

#include "app/core/Document.h"

class CDcfDoc;
class CListCtrlEx;
class QPrinter;

class CDcfReportView : public QWidget, public CView {
    Q_OBJECT

public:
    static constexpr const char* kViewKind = "CDcfReportView";
    static constexpr int32_t kTemplateId = 6002;
    static constexpr int32_t kListId = 6189;

    CDcfReportView();
    ~CDcfReportView() override;

    const char* GetViewKind() const override { return kViewKind; }
    CDcfDoc* GetDcfDocument() const;
    CListCtrlEx& GetList() const { return *m_list; }

    // The columns, and a row for each report row of the document.
    void OnInitialUpdate() override;
    // The value column is filled again from the document's report.
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override;
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Print(bool preview);
    void OnFilePrint(uint32_t) { Print(false); }
    void OnFilePrintPreview(uint32_t) { Print(true); }

    CListCtrlEx* m_list;
};
