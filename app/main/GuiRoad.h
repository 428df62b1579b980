#pragma once
// The program's road with windows: the Qt application, then the same
// start-up as the batch with the windows' UI. A build without Qt has no
// windows and says so.

#include <functional>

class IAppUi;
class IDcfDocumentUi;

// Runs the application over a UI and returns its exit code.
using RunApplication = std::function<int(IAppUi& ui, IDcfDocumentUi* dcfUi)>;

int RunGuiRoad(int argc, char** argv, const RunApplication& run);
