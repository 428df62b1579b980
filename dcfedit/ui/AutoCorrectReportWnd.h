#pragma once
// CAutoCorrectReportWnd: the Auto Correction Report window of a DCF
// document: every automatic correction of the validation, newest first,
// with page, parameter, old and new value and reason. The Delete key
// removes the selected row.

#include <string>

#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/ReportMiniFrame.h"

class CAutoCorrectReportWnd : public CReportMiniFrame, public IDcfAutoCorrectWindow {
    Q_OBJECT

public:
    CAutoCorrectReportWnd(const std::string& documentTitle, QWidget* mainWindow);
    ~CAutoCorrectReportWnd() override;

    void AddRow(const std::string& page, const std::string& parameter, const std::string& oldValue,
                const std::string& newValue, const std::string& reason) override;
    // "Auto Correction Report (<title>)".
    void SetDocTitle(const std::string& title) override;
    void Show() override { show(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
