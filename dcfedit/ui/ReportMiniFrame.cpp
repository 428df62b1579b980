/*
 * Holds a report list in a tool window placed by its distance from the main window's lower edge.
 */
#include "dcfedit/ui/ReportMiniFrame.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/qt/ControlId.h"

CReportMiniFrame::CReportMiniFrame(QWidget* mainWindow, int top, int bottom)
    : QWidget(mainWindow, Qt::Tool), m_list(new CListCtrlEx(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    quillon::BindControl(m_list, kListId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Both distances count upwards, so top is the larger: 200 and 50 give a window about 150 high.
    // Without a main window only the size is set.
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        setGeometry(QRect(QPoint(main.left() + 20, main.bottom() - top), QPoint(main.right() - 20, main.bottom() - bottom)));
    } else {
        resize(600, top - bottom);
    }
}

CReportMiniFrame::~CReportMiniFrame() = default;

int CReportMiniFrame::ColumnSpace() const
{
    // The window's client area lies inside its borders already.
    return width();
}

// Closing only hides the window, so the list and its rows remain for the next show.
void CReportMiniFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
