#pragma once
// The interpreter with its windows, for the main window to hand to the
// system manager (CSystemManager::SetInterpreter). The manager starts it
// (never in batch mode), runs its commands (Command Window 32776, the
// command buttons 32777 to 32779, their setup 32775, the paths' setup 32774)
// and stops it at shutdown.
#include <memory>

#include "interp/front/InterpreterHost.h"
#include "interp/ui/QtInterAppUi.h"

class CSystemManager;

std::unique_ptr<IInterpreterHost> CreateQtInterpreter(CSystemManager& manager, QtInterpreterWindows windows,
                                                      CInterpreterHost::Options options = {});
