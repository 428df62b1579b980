#pragma once
// The MDI child frame that holds a digitizer-control sheet inside the
// program's main window. Closing it only hides it; when it becomes the
// active child its sheet's page reloads itself. It passes the sheet's
// messages on, but not WM_KNOBSET_QUERY.

#include <QMdiSubWindow>

#include "platform/MessageTarget.h"

class CKnobset;
class QMdiArea;

class CMDIKnobsetWnd : public QMdiSubWindow, public quillon::MessageTarget {
    Q_OBJECT

public:
    CMDIKnobsetWnd();
    // Puts the sheet into the frame, in the area; the frame, shown.
    QWidget* CreateForSheet(CKnobset* sheet, QMdiArea* area);
    CKnobset* GetSheet() const { return m_sheet; }

    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnStateChanged(Qt::WindowStates before, Qt::WindowStates now);

    CKnobset* m_sheet = nullptr;
};
