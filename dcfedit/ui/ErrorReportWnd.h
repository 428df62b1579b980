#pragma once
// CErrorReportWnd: the Error Report window of a DCF document. It lists the
// error packets of the document's engine, one row a packet with its text
// and the correction it needs; the error list tells it which row changed.

#include <string>

#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/ReportMiniFrame.h"

class CErrorPacketList;

class CErrorReportWnd : public CReportMiniFrame, public IDcfErrorReportWindow {
    Q_OBJECT

public:
    static constexpr int32_t kHelpId = 6081;
    // Images of a row: to be corrected on another page, on this one.
    static constexpr int kImageOtherPage = 0;
    static constexpr int kImageThisPage = 1;

    enum class RowOperation { Add, Delete, DeleteAll, Refresh };

    CErrorReportWnd(CErrorPacketList* errorList, QWidget* mainWindow);
    ~CErrorReportWnd() override;

    // Row i of packet i; nothing without an error list or for -1.
    void UpdateRow(int packet, RowOperation operation);

    void ShowWithoutActivating() override;
    void Hide() override { hide(); }
    void AddRow(int packet) override { UpdateRow(packet, RowOperation::Add); }
    void DeleteRow(int packet) override { UpdateRow(packet, RowOperation::Delete); }
    void RefreshRow(int packet) override { UpdateRow(packet, RowOperation::Refresh); }
    // "Error Report (<title>)".
    void SetDocTitle(const std::string& title) override;

private:
    // The image and the correction text of a packet.
    void ShowPacketState(int packet);

    CErrorPacketList* m_errorList;
};
