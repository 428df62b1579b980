#pragma once
// What the interpreter engine uses beside its console: the imaging library
// (its functions by name and its constants), the library's modules loaded
// by file name, and the operating system's processes. Each has a real form
// and a recording fake in the tests.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interp/InterTypes.h"

struct InterIdentifier {
    std::string name;
    int32_t value;
};

// The core imaging library, linked with the program.
class IInterLibrary {
public:
    virtual ~IInterLibrary() = default;
    // The entry point of that name, or null.
    virtual InterFunction FindFunction(std::string_view name) = 0;
    // The library's constants, in the order of its header.
    virtual std::vector<InterIdentifier> Identifiers() = 0;
};

// Libraries loaded by file name from the program folder: the optional
// modules ("QORIM.DLL", ...) and the system libraries ("QORVGA.DLL", ...).
// A name is looked up as its base name with the platform's extension,
// matched without regard to case.
class IInterModules {
public:
    using Handle = void*;
    virtual ~IInterModules() = default;
    // Null when the module is missing or does not load.
    virtual Handle Open(std::string_view fileName) = 0;
    virtual void* Symbol(Handle module, std::string_view name) = 0;
    virtual void Close(Handle module) = 0;
};

// Processes the built-ins start: the user's shell commands and the editor.
class IInterProcesses {
public:
    virtual ~IInterProcesses() = default;
    // Runs the command with the command processor, passing its output on as
    // it comes, until it ends or `stop` answers true (then it is ended).
    // False when it could not be started.
    virtual bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& output,
                            const std::function<bool()>& stop) = 0;
    // Starts an interactive command processor in a window of its own.
    virtual bool StartInteractive() = 0;
    // Opens the file in the user's text editor and waits until it ends or
    // `stop` answers true. False when no editor could be started.
    virtual bool EditFile(const std::string& path, const std::function<bool()>& stop) = 0;
};
