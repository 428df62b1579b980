#include "app/main/GuiRoad.h"

#include <QApplication>

#include "app/ui/QtAppUi.h"
#include "platform/qt/GuiBridge.h"

namespace {

// The window modules of the program register their frames, views and
// windows here, before the application starts.
void RegisterWindowModules(CQtAppUi& ui) {}

}  // namespace

int RunGuiRoad(int argc, char** argv, const RunApplication& run)
{
    QApplication application(argc, argv);
    quillon::GuiBridge bridge;
    quillon::SetBatchMode(false);
    CQtAppUi ui;
    RegisterWindowModules(ui);
    return run(ui, ui.GetDcfDocumentUi());
}
