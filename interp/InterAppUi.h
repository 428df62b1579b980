#pragma once
// What the interpreter's front end needs of the windows: the console window
// (an MDI child of the main window), the main window's command road, the
// file dialog, the keyboard's Ctrl state, the wait cursor, a GUI-thread wait
// that keeps serving the calls other threads queue to the GUI thread, and
// the dialogs of the command buttons and the paths. The program implements
// it with Qt; tests use a recording fake.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Event.h"

class CInterApp;
class IInterConsoleView;

// The three texts of the setup dialogs.
struct InterPaths {
    std::string startupFile;
    std::string helpFolder;
    std::string imageFolder;
};

class IInterAppUi {
public:
    virtual ~IInterAppUi() = default;

    // Creates the console window, titled "QOR Interpreter" and not shown,
    // painting app.Screen() and feeding it keys; the window, or null when it
    // could not be made. DestroyConsole destroys it (the app has detached it).
    virtual IInterConsoleView* CreateConsole(CInterApp& app) = 0;
    virtual void DestroyConsole() = 0;
    // Shows the window as it last was and activates it, or hides it and
    // activates the next MDI child.
    virtual void ShowConsole(bool show) = 0;
    virtual bool IsConsoleVisible() const = 0;
    // Whether the console is the main window's active child window.
    virtual bool IsConsoleActive() const { return false; }

    // Posts a command to the main window (the Command Window command).
    virtual void PostCommand(uint32_t id) = 0;
    virtual bool IsCtrlHeld() const = 0;
    // An open-file dialog for an existing file; the full path, empty on Cancel.
    virtual std::string BrowseFile(const std::string& pattern, const std::string& description,
                                   const std::string& title) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Waits on the GUI thread until the event is set, running the calls
    // queued to the GUI thread meanwhile (no user input is taken).
    virtual void WaitServingGui(quillon::Event& event) = 0;

    // The command-button dialog with the three lines; true on OK.
    virtual bool EditCommandButtons(std::array<std::string, 3>& lines) = 0;
    // The setup dialog; with startupMessage the start-up form that says the
    // startup file or one of its parts was not found. True on OK.
    virtual bool EditPaths(InterPaths& paths, bool startupMessage) = 0;
};
