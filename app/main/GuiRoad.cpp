/*
 * Sets up the Qt side of the program and then calls the start-up function it was given. The window
 * modules first register themselves in one CQtAppUi, which is passed to that function together
 * with its DCF document UI. All of these objects live on the stack of RunGuiRoad, so they last
 * until the run returns.
 */
#include "app/main/GuiRoad.h"

#include <QApplication>

#include "app/core/InterpreterHost.h"
#include "app/core/QuillonApp.h"
#include "app/ui/ImageWindows.h"
#include "app/ui/MDIMainFrame.h"
#include "app/ui/QtAppUi.h"
#include "app/ui/QtEngineUi.h"
#include "dcfedit/ui/DcfWindowModule.h"
#include "interp/ui/QtInterpreter.h"
#include "platform/qt/GuiBridge.h"

namespace {

// The window modules of the program register their frames, views and
// windows here, before the application starts.
void RegisterWindowModules(CQtAppUi& ui)
{
    ui.SetEngineUi(std::make_unique<CQtEngineUi>(ui.SystemUi()));
    // The interpreter's console, in the main window's MDI area.
    ui.makeInterpreter = [&ui](CQuillonApp& app, CMDIMainFrame& frame) {
        QtInterpreterWindows windows;
        windows.mdiArea = frame.GetMdiClient();
        windows.owner = &frame;
        windows.monoFont = ui.GetMonoFont();
        windows.hasMonoFont = true;
        // Both commands capture the frame by reference, so it must outlive the interpreter that
        // holds them.
        windows.postCommand = [&frame](uint32_t id) { frame.PostCommand(id); };
        windows.runCommand = [&frame](uint32_t id) { frame.RunCommand(id); };
        return CreateQtInterpreter(*app.GetSystemManager(), windows);
    };
}

}  // namespace

int RunGuiRoad(int argc, char** argv, const RunApplication& run)
{
    // Qt requires the application object before any widget is created.
    QApplication application(argc, argv);
    quillon::GuiBridge bridge;
    quillon::SetBatchMode(false);
    CQtAppUi ui;
    RegisterWindowModules(ui);
    // Neither result is used again by name; the variables keep the modules alive during the run
    // and release them before ui.
    const std::unique_ptr<CImageWindows> imageWindows = RegisterImageWindows(ui);
    const std::unique_ptr<CDcfWindowModule> dcfWindows = RegisterDcfWindows(ui);
    return run(ui, ui.GetDcfDocumentUi());
}
