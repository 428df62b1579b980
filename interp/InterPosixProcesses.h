#pragma once
// The processes of the built-ins on this system: a user's command runs as
// /bin/sh -c with the text as one argument, its output passed on to the
// console; the editor is $VISUAL or $EDITOR, started with an argument list;
// an interactive shell opens in $TERMINAL or x-terminal-emulator.
#include "interp/InterServices.h"

class CInterPosixProcesses : public IInterProcesses {
public:
    bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& output,
                    const std::function<bool()>& stop) override;
    bool StartInteractive() override;
    bool EditFile(const std::string& path, const std::function<bool()>& stop) override;
};
