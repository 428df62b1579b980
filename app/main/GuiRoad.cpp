#include "app/main/GuiRoad.h"

#include <QApplication>

#include <cstdio>

#include "platform/qt/GuiBridge.h"

int RunGuiRoad(int argc, char** argv, const RunApplication&)
{
    QApplication application(argc, argv);
    quillon::GuiBridge bridge;
    quillon::SetBatchMode(false);
    // The main window comes with its own work; until then the road ends here.
    std::fputs("Ovalis: the main window is not built yet; only the batch runs: Ovalis -generate <file.dcf>\n", stderr);
    return 1;
}
