/*
 * Builds the interpreter host and gives it sole ownership of its Qt window layer, made from the
 * windows passed in.
 */
#include "interp/ui/QtInterpreter.h"

std::unique_ptr<IInterpreterHost> CreateQtInterpreter(CSystemManager& manager, QtInterpreterWindows windows,
                                                      CInterpreterHost::Options options)
{
    return std::make_unique<CInterpreterHost>(manager, std::make_unique<CQtInterAppUi>(std::move(windows)),
                                              std::move(options));
}
