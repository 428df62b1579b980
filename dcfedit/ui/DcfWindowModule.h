#pragma once
// The DCF editor's windows in the program: the DCF template's child frame
// and its three views are registered with the frame factory, the
// documents get their report windows, register editor and context menu,
// and the DCF documents are served for automation on the session bus.
// The application keeps what this returns for its whole run.

#include <memory>

#include "dcfedit/ui/DcfAutomationServer.h"
#include "dcfedit/ui/DcfDocumentWindows.h"

class CQtAppUi;

struct CDcfWindowModule {
    std::unique_ptr<CDcfDocumentWindows> windows;
    // Made when the application registers the DCF template; null when no
    // session bus is there (the program then runs without automation).
    std::unique_ptr<CDcfAutomationServer> automation;
};

std::unique_ptr<CDcfWindowModule> RegisterDcfWindows(CQtAppUi& ui);
