/*
 * Connects the DCF editor to the application's user interface. Frame and view makers go to the
 * frame factory, which calls them with the frame and document at hand. The document windows and
 * the automation server live in the returned module, while the interface holds only a plain
 * pointer and a callback into it. The caller must therefore keep the module as long as the
 * interface can use either.
 */
#include "dcfedit/ui/DcfWindowModule.h"

#include "platform/qt/QorHeader.h"

#include "app/ui/CommandActions.h"
#include "app/ui/DocFrameFactory.h"
#include "app/ui/MDIMainFrame.h"
#include "app/ui/MenuResources.h"
#include "app/ui/QtAppUi.h"
#include "dcfedit/ui/DcfDocumentWindows.h"
#include "platform/LogSink.h"
#include "dcfedit/ui/DcfReportView.h"
#include "dcfedit/ui/DcfTextView.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/MDIDcfChildFrame.h"

namespace {

// Answers null for a document of another class or when Create fails. The unfinished view is
// deleted here, since the caller gets no pointer to it.
CView* MakeEditorView(CMDIChildFrame& frame, CDocument& document)
{
    auto* dcf = dynamic_cast<CDcfDoc*>(&document);
    if (!dcf) return nullptr;
    auto* view = new CDcfView;
    if (view->Create(*dcf, &frame)) return view;
    delete view;
    return nullptr;
}

// The "&Dcf" menu of the frame's current menu at the point; its command
// runs as from the menu.
bool TrackDcfMenu(CQtAppUi& ui, int x, int y)
{
    CMDIMainFrame* frame = ui.GetMainFrame();
    const MenuItem* popup = frame ? FindPopup(frame->GetMenuResourceId(), "&Dcf") : nullptr;
    if (!popup) return false;
    const uint32_t command = frame->GetCommandActions().TrackPopup(*popup, QPoint(x, y), frame);
    // A zero command means nothing was chosen. The answer is still true, because the menu was
    // shown; false means that there was no frame or no such popup.
    if (command) frame->RunCommand(command);
    return true;
}

}  // namespace

std::unique_ptr<CDcfWindowModule> RegisterDcfWindows(CQtAppUi& ui)
{
    auto module = std::make_unique<CDcfWindowModule>();
    CDocFrameFactory& factory = ui.GetFrameFactory();
    for (uint32_t menu : {IDR_DCF_MENU, IDR_DCF_HWREG_MENU}) {
        factory.RegisterFrame(menu, [](CDocFrameFactory& frames, CDocTemplate& docTemplate) {
            return new CMDIDcfChildFrame(frames, &docTemplate);
        });
    }
    factory.RegisterView(CDcfView::kViewKind, MakeEditorView);
    factory.RegisterView(CDcfTextView::kViewKind, [](CMDIChildFrame&, CDocument&) { return new CDcfTextView; });
    factory.RegisterView(CDcfReportView::kViewKind, [](CMDIChildFrame&, CDocument&) { return new CDcfReportView; });
    module->windows = std::make_unique<CDcfDocumentWindows>(
        [&ui]() -> QWidget* { return ui.GetMainFrame(); },
        [&ui](CDcfDoc&, int x, int y) { return TrackDcfMenu(ui, x, y); });
    ui.SetDcfDocumentUi(module->windows.get());
    // The reference points into the module on the heap, so it stays good when the unique_ptr is
    // moved out to the caller.
    ui.registerAutomationServer = [&automation = module->automation](CDocTemplate& dcfTemplate) {
        auto server = std::make_unique<CDcfAutomationServer>(dcfTemplate, QDBusConnection::sessionBus());
        // Only a server that started is kept. Otherwise it is destroyed on return and automation
        // stays as it was.
        if (server->Start()) automation = std::move(server);
        else LogPrintf("Automation: the session bus does not serve %s\n", CDcfAutomationServer::kService);
    };
    return module;
}
