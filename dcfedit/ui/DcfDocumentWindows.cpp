/*
 * Creates each window on request, using the two callbacks stored at construction. The main window
 * callback is called anew for each window made, so the parent is whatever it returns at that
 * moment, or null when none was set.
 */
#include "dcfedit/ui/DcfDocumentWindows.h"

#include "platform/qt/QorHeader.h"

#include "dcfedit/ui/AutoCorrectReportWnd.h"
#include "dcfedit/ui/ErrorReportWnd.h"
#include "dcfedit/ui/RegisterEditorSheet.h"
#include "engine/GenParamHandler.h"

CDcfDocumentWindows::CDcfDocumentWindows(MainWindow mainWindow, ContextMenu contextMenu)
    : m_mainWindow(std::move(mainWindow)), m_contextMenu(std::move(contextMenu))
{
}

CDcfDocumentWindows::~CDcfDocumentWindows() = default;

std::unique_ptr<IDcfErrorReportWindow> CDcfDocumentWindows::CreateErrorReport(CDcfDoc& document)
{
    // With an engine the report window gets a pointer into the engine's own error list, not a
    // copy; without one it gets null.
    CGenParamHandler* engine = document.GetHandler();
    return std::make_unique<CErrorReportWnd>(engine ? &engine->data.errorList : nullptr, GetMainWindow());
}

std::unique_ptr<IDcfAutoCorrectWindow> CDcfDocumentWindows::CreateAutoCorrectReport(CDcfDoc& document)
{
    return std::make_unique<CAutoCorrectReportWnd>(document.GetPlainTitle(), GetMainWindow());
}

bool CDcfDocumentWindows::TrackContextMenu(CDcfDoc& document, int x, int y)
{
    // Testing first matters: calling an empty std::function throws.
    return m_contextMenu && m_contextMenu(document, x, y);
}

bool CDcfDocumentWindows::RunRegisterEditor(CGenParamHandler& copy, CGenParamHandler& engine, CDcfDoc& document,
                                            bool liveApply)
{
    CRegisterEditorSheet sheet(copy, engine, document, liveApply, GetMainWindow());
    return sheet.DoModal() == IDOK;
}
