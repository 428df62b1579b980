/*
 * Shows the corrections in a five-column list and lets the Delete key remove a row. The
 * constructor sets up the columns, after which each correction is written at the top row. Keys
 * pressed in the list reach the window through the event filter installed there.
 */
#include "dcfedit/ui/AutoCorrectReportWnd.h"

#include <QKeyEvent>

#include "dcfedit/core/DcfStrings.h"

namespace {

constexpr uint32_t kTitleId = 2254;  // "Auto Correction Report"

}  // namespace

CAutoCorrectReportWnd::CAutoCorrectReportWnd(const std::string& documentTitle, QWidget* mainWindow)
    : CReportMiniFrame(mainWindow, 180, 60)
{
    CListCtrlEx& list = GetList();
    // The order of the titles must match the widths below and the columns that AddRow fills.
    const char* titles[] = {"Which Page", "Parameter Changed", "Old Value", "New Value", "Reason for Change"};
    for (int column = 0; column < 5; ++column) list.InsertColumnAuto(QString::fromLatin1(titles[column]), column);
    // The reason gets half of the space and the other columns share the rest: 600 gives 100, 100,
    // 50, 50 and 300.
    const int half = ColumnSpace() / 2;
    const int widths[] = {half / 3, half / 3, half / 6, half / 6, half};
    for (int column = 0; column < 5; ++column) list.SetColumnWidth(column, widths[column]);
    list.SetImageList(ReportImages(2525));
    SetDocTitle(documentTitle);
    // The list hands the Delete key to the window.
    list.installEventFilter(this);
}

CAutoCorrectReportWnd::~CAutoCorrectReportWnd() = default;

void CAutoCorrectReportWnd::AddRow(const std::string& page, const std::string& parameter, const std::string& oldValue,
                                   const std::string& newValue, const std::string& reason)
{
    CListCtrlEx& list = GetList();
    list.SetItemTextImage(0, 0, QString::fromStdString(page), 0);
    // The page already fills column 0, so column 1 takes texts[0], the parameter.
    const std::string* texts[] = {&parameter, &oldValue, &newValue, &reason};
    for (int column = 1; column < 5; ++column)
        list.SetItemTextImage(0, column, QString::fromStdString(*texts[column - 1]));
}

void CAutoCorrectReportWnd::SetDocTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(DcfString(kTitleId) + " (" + title + ")"));
}

void CAutoCorrectReportWnd::keyPressEvent(QKeyEvent* event)
{
    CListCtrlEx& list = GetList();
    // Other keys, and Delete on an empty list, go on to the base class so that its own key
    // handling still works.
    if (event->key() != Qt::Key_Delete || list.GetItemCount() == 0) {
        CReportMiniFrame::keyPressEvent(event);
        return;
    }
    list.DeleteItem(list.GetSelectedRow());
}
