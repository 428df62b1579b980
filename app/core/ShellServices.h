#pragma once
// What the system manager asks of the application and its main window,
// without a toolkit. The application sets them once they exist; until then
// (and in batch mode) the manager goes without.

#include <cstdint>
#include <string>

#include "qor/qor.h"

class CSystem;

// The application-wide actions behind the manager's commands (GUI thread).
class IShellCommands {
public:
    virtual ~IShellCommands() = default;
    virtual void ShowSystemSelection() = 0;
    // The Preferences sheet with the given pages (16: the interpreter page).
    virtual void ShowPreferences(uint32_t pages) = 0;
    // Every image document redraws (after "View Area" changed).
    virtual void RefreshImageDocuments() = 0;
    virtual void FocusCommandBox() = 0;
    virtual std::string GetCommandBoxText() = 0;
};

// The toolbar's active-system combo, as a list of rows (GUI thread).
class ISystemCombo {
public:
    virtual ~ISystemCombo() = default;
    virtual void Clear() = 0;
    virtual void AddRow(const std::string& label, CSystem* system) = 0;
    // Selects the row of the system; none for a system without row.
    virtual void Select(CSystem* system) = 0;
    // The system of the selected row; null when none is selected.
    virtual CSystem* GetSelected() const = 0;
};

// The image document whose image or child buffer is buffer makes its undo
// copy, before a library call writes into it. Called on the thread that
// makes the library call.
class IUndoCopyHost {
public:
    virtual ~IUndoCopyHost() = default;
    virtual void SaveUndoCopyForBuffer(QID buffer) = 0;
};
