#pragma once
// The command interpreter as the system manager meets it: started and shut
// down by the manager, asked by its commands and by the library error hook.
// CNoInterpreter stands in while the program has no interpreter: nothing
// exists and nothing happens.

#include <cstdint>
#include <string>

// The interpreter's startup file and folders (the Preferences and setup
// dialogs edit them).
struct InterpreterPaths {
    std::string startupFile;
    std::string helpFolder;
    std::string imageFolder;
};

class IInterpreterHost {
public:
    virtual ~IInterpreterHost() = default;

    // Creates and starts the interpreter thread; false when there is none.
    virtual bool Start() = 0;
    // Ends the interpreter; its command lines have been read back before.
    virtual void Shutdown() = 0;
    virtual bool Exists() const = 0;

    // Any thread: true while the interpreter executes a command line.
    virtual bool IsExecutingLine() const = 0;
    // True while a line submitted from the GUI runs.
    virtual bool IsRunningGuiLine() const = 0;

    virtual bool IsConsoleVisible() const = 0;
    virtual void ShowConsole(bool show) = 0;
    // The line of command button 32777 + n.
    virtual std::string GetCommandLine(int button) const = 0;
    virtual void OnCommandButton(uint32_t id) = 0;
    virtual void RunCommandLine(const std::string& line) = 0;
    virtual void ShowButtonSetup() = 0;
    virtual void ShowSetup() = 0;

    // Macros other parts publish their library ids through (GUI thread;
    // nothing happens until the console exists). Every '-' in the name and
    // the value becomes '_'.
    virtual void DefineMacro(const std::string& name, const std::string& value) {}
    virtual void DeleteMacro(const std::string& name) {}
    // The active image changed (kind: string id 1300): the console tells
    // which image ACTIM and ACTCH name, when that differs from the last time.
    virtual void ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName) {}
    // Whether the console is the main window's active child window (the
    // grab commands are off then).
    virtual bool IsConsoleActive() const { return false; }

    // The Preferences interpreter page. SetPaths sends the help folder and
    // the image folder to the interpreter at once; the startup file counts
    // at the next start. SetCommandLine sets the line of button 32777 + n.
    virtual InterpreterPaths GetPaths() const { return {}; }
    virtual void SetPaths(const InterpreterPaths& paths) {}
    virtual void SetCommandLine(int button, const std::string& line) {}
};

class CNoInterpreter : public IInterpreterHost {
public:
    bool Start() override { return false; }
    void Shutdown() override {}
    bool Exists() const override { return false; }
    bool IsExecutingLine() const override { return false; }
    bool IsRunningGuiLine() const override { return false; }
    bool IsConsoleVisible() const override { return false; }
    void ShowConsole(bool show) override {}
    std::string GetCommandLine(int button) const override { return {}; }
    void OnCommandButton(uint32_t id) override {}
    void RunCommandLine(const std::string& line) override {}
    void ShowButtonSetup() override {}
    void ShowSetup() override {}
};
