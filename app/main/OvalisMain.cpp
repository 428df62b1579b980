// Ovalis: the program. It keeps the command line for the switch getters,
// then takes the batch road (`generate`: no Qt, no window, no display) or
// the road with windows.

#include "app/main/OvalisMain.h"

#include <string>
#include <utility>
#include <vector>

#include "app/core/BatchAppUi.h"
#include "app/core/ImageDocTemplate.h"
#include "app/core/QuillonApp.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/main/GuiRoad.h"
#include "dcfedit/core/DcfDocTemplate.h"

namespace {

int RunQuillon(IAppUi& ui, IDcfDocumentUi* dcfUi)
{
    CQuillonApp::Parts parts;
    parts.makeDcfTemplate = [dcfUi](CQuillonApp& app, uint32_t resourceId) {
        return MakeDcfTemplate(app, resourceId, dcfUi);
    };
    parts.makeImageTemplate = [](CQuillonApp& app) { return MakeImageTemplate(app); };
    int exitCode = BATCH_EXIT_NOT_OPENED;
    CQuillonApp app(ui, std::move(parts));
    if (app.InitInstance()) exitCode = app.Run();
    app.Shutdown();
    return exitCode;
}

}  // namespace

int OvalisMain(int argc, char** argv)
{
    SetCommandLineArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!IsGenerateSwitch()) return RunGuiRoad(argc, argv, RunQuillon);
    CBatchAppUi ui;
    return RunQuillon(ui, nullptr);
}
