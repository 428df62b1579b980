#pragma once
// CDcfDocumentWindows: the windows a DCF document makes for itself (its
// Error Report and Auto Correction Report windows, the register editor)
// and the way to its context menu. The application makes one and hands it
// to the DCF template (MakeDcfTemplate).

#include <QWidget>
#include <functional>

#include "dcfedit/core/DcfDoc.h"

class CDcfDocumentWindows : public IDcfDocumentUi {
public:
    // The "&Dcf" menu at a screen point; the main frame's.
    using ContextMenu = std::function<bool(CDcfDoc& document, int x, int y)>;

    // The report windows stand over the bottom of the main window, which
    // may come later than this.
    using MainWindow = std::function<QWidget*()>;

    explicit CDcfDocumentWindows(MainWindow mainWindow = nullptr, ContextMenu contextMenu = nullptr);
    ~CDcfDocumentWindows() override;

    std::unique_ptr<IDcfErrorReportWindow> CreateErrorReport(CDcfDoc& document) override;
    std::unique_ptr<IDcfAutoCorrectWindow> CreateAutoCorrectReport(CDcfDoc& document) override;
    bool TrackContextMenu(CDcfDoc& document, int x, int y) override;
    bool RunRegisterEditor(CGenParamHandler& copy, CGenParamHandler& engine, CDcfDoc& document,
                           bool liveApply) override;

private:
    QWidget* GetMainWindow() const { return m_mainWindow ? m_mainWindow() : nullptr; }

    MainWindow m_mainWindow;
    ContextMenu m_contextMenu;
};
