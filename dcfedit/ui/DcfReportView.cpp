/*
 * Shows the document's report as a list of three columns. OnInitialUpdate makes the columns and
 * rows, and OnUpdate later rewrites only the values, matching them to the items by position; this
 * relies on BuildReport giving its rows in the same order each time. Printing takes nothing from
 * the list but hands the document to PrintDcfReport.
 */
#include "dcfedit/ui/DcfReportView.h"

#include "platform/qt/QorHeader.h"

#include <QVBoxLayout>

#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/DcfPrinting.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/ListCtrlEx.h"
#include "platform/qt/ControlId.h"

CDcfReportView::CDcfReportView() : m_list(new CListCtrlEx(this))
{
    quillon::BindControl(m_list, kListId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

CDcfReportView::~CDcfReportView() = default;

CDcfDoc* CDcfReportView::GetDcfDocument() const
{
    // Null when there is no document or it is of another class, which the callers here test for.
    return dynamic_cast<CDcfDoc*>(GetDocument());
}

void CDcfReportView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_list->InsertColumnAuto(QStringLiteral("Page"), 0);
    m_list->InsertColumnAuto(QStringLiteral("Parameter"), 1);
    m_list->InsertColumnAuto(QStringLiteral("Value"), 2);
    m_list->SetImageList(ReportImages(2527));
    CDcfDoc* document = GetDcfDocument();
    if (!document) return;
    // Repainting is held off while the rows go in, so the list is not redrawn for each cell.
    m_list->setUpdatesEnabled(false);
    int item = 0;
    for (const GenParamReportRow& row : document->BuildReport()) {
        m_list->SetItemTextImage(item, 0, QString::fromStdString(row.page), 0);
        m_list->SetItemTextImage(item, 1, QString::fromStdString(row.parameter));
        m_list->SetItemTextImage(item, 2, QString::fromStdString(row.value));
        ++item;
    }
    m_list->setUpdatesEnabled(true);
}

// Sender and hint are ignored: each update builds the whole report again and rewrites the values.
void CDcfReportView::OnUpdate(CView*, intptr_t, CUpdateHint*)
{
    CDcfDoc* document = GetDcfDocument();
    if (!document) return;
    m_list->setUpdatesEnabled(false);
    // More rows than items: the rest is not shown.
    int item = 0;
    for (const GenParamReportRow& row : document->BuildReport()) {
        if (item >= m_list->GetItemCount()) break;
        const QString value = QString::fromStdString(row.value);
        // Item n takes the value of report row n; the page and parameter texts beside it stay as
        // first filled.
        m_list->SetItemEx(item++, 2, &value);
    }
    m_list->setUpdatesEnabled(true);
}

void CDcfReportView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Integer division can leave a few pixels over: a view 500 wide gives three columns of 166 and
    // 2 pixels spare.
    for (int column = 0; column < m_list->columnCount(); ++column) m_list->SetColumnWidth(column, width() / 3);
}

void CDcfReportView::Print(bool preview)
{
    CDcfDoc* document = GetDcfDocument();
    if (!document) return;
    RunPrintCommand(this, preview, [document](QPrinter& printer) { PrintDcfReport(*document, printer); });
}

bool CDcfReportView::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using V = CDcfReportView;
    static const CommandEntry<V> kCommands[] = {
        OnCommand(ID_FILE_PRINT, &V::OnFilePrint),
        OnCommand(ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview),
    };
    // The two print commands are answered here; other commands go on to CView.
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CView::OnCmdMsg(id, code, ui, info);
}
