#pragma once
// CReportMiniFrame: the small floating window of a DCF document's reports
// (Error Report, Auto Correction Report): a tool window over the bottom of
// the main window holding one report list. Closing it only hides it.

#include <QWidget>
#include <cstdint>

#include "dcfedit/ui/ListCtrlEx.h"

class CReportMiniFrame : public QWidget {
    Q_OBJECT

public:
    // The list control's id in both windows.
    static constexpr int32_t kListId = 6081;

    // Placed 20 pixels inside the main window's sides, from top to bottom
    // pixels above its bottom edge; hidden.
    CReportMiniFrame(QWidget* mainWindow, int top, int bottom);
    ~CReportMiniFrame() override;

    CListCtrlEx& GetList() { return *m_list; }
    // The width the columns share: the frame's less its borders.
    int ColumnSpace() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CListCtrlEx* m_list;
};
