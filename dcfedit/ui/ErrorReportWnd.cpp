/*
 * Shows the engine's error packets as rows of a two-column list, with the row number equal to the
 * packet's index. The interface calls AddRow, DeleteRow and RefreshRow all end in UpdateRow, which
 * reads the packet from the error list and changes the matching row. The window keeps no copy of
 * the packets, so rows must be added and deleted in step with the list.
 */
#include "dcfedit/ui/ErrorReportWnd.h"

#include "dcfedit/core/DcfStrings.h"
#include "engine/EngineConstants.h"
#include "engine/ErrorPacketList.h"

namespace {

constexpr uint32_t kOnThisPageId = 2688;  // "One or more controls must be modified in the current page."

}  // namespace

CErrorReportWnd::CErrorReportWnd(CErrorPacketList* errorList, QWidget* mainWindow)
    : CReportMiniFrame(mainWindow, 160, 40), m_errorList(errorList)
{
    CListCtrlEx& list = GetList();
    list.InsertColumnAuto(QStringLiteral("Description"), 0);
    list.InsertColumnAuto(QStringLiteral("Corrections Needed"), 1);
    const int half = ColumnSpace() / 2;
    list.SetColumnWidth(0, half);
    list.SetColumnWidth(1, half);
    // The picture's order must match the constants: index 0 for another page, 1 for this page.
    list.SetImageList(ReportImages(130));
}

CErrorReportWnd::~CErrorReportWnd() = default;

void CErrorReportWnd::ShowWithoutActivating()
{
    show();
}

void CErrorReportWnd::SetDocTitle(const std::string& title)
{
    setWindowTitle(QStringLiteral("Error Report (%1)").arg(QString::fromStdString(title)));
}

void CErrorReportWnd::UpdateRow(int packet, RowOperation operation)
{
    if (!m_errorList || packet == -1) return;
    CListCtrlEx& list = GetList();
    const auto& packets = m_errorList->Packets();
    switch (operation) {
    case RowOperation::Add:
        // The packet must already be in the error list. Delete has no such check, as it needs only
        // the row number.
        if (packet < 0 || static_cast<size_t>(packet) >= packets.size()) return;
        // Writing column 0 is what inserts the row, so it has to come before column 1. A new row
        // starts as one to correct on this page until a refresh reads its state.
        list.SetItemTextImage(packet, 0, QString::fromStdString(packets[static_cast<size_t>(packet)].text),
                              kImageThisPage);
        list.SetItemTextImage(packet, 1, QString::fromStdString(DcfString(kOnThisPageId)));
        break;
    case RowOperation::Delete: list.DeleteItem(packet); break;
    case RowOperation::DeleteAll: list.DeleteAllItems(); break;
    case RowOperation::Refresh: ShowPacketState(packet); break;
    }
}

// Relies on UpdateRow having checked m_errorList. The description in column 0 stays as it was
// added.
void CErrorReportWnd::ShowPacketState(int packet)
{
    const auto& packets = m_errorList->Packets();
    if (packet < 0 || static_cast<size_t>(packet) >= packets.size()) return;
    const CErrorPacket& entry = packets[static_cast<size_t>(packet)];
    const bool otherPage = entry.state == DCF_STATE_OTHER_PAGE;
    const QString correction = QString::fromStdString(otherPage ? entry.correction : DcfString(kOnThisPageId));
    GetList().SetItemEx(packet, 1, &correction, otherPage ? kImageOtherPage : kImageThisPage);
}
