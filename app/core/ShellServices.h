#pragma once
// What the system manager asks of the application and its main window,
// without a toolkit. The application sets them once they exist; until then
// (and in batch mode) the manager goes without.

#include <cstdint>
#include <string>

#include "qor/qor.h"

class CRegistry;
class CSystem;
class CUIDriver;
class ISystemDocument;

// The host's own system sheet of a built-in driver (one system page): what
// it is opened with and what the user chose.
struct BuiltInSheetRequest {
    int32_t mode = 1;  // 1 information, 2 allocate a new system, 3 allocate a listed one
    uint32_t systemId = 0;
    int32_t device = 0;
    CUIDriver* driver = nullptr;
    CRegistry* key = nullptr;  // the system's key; null: none
    std::string caption;
};
struct BuiltInSheetResult {
    bool ok = false;  // closed with OK
    int32_t device = 0;
    std::string initFlagName = "Q_DEFAULT";
};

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

    // The New sheet for a DCF document; null when cancelled or none was made.
    virtual ISystemDocument* NewDcfDocument() { return nullptr; }
    // A new visible image document on the active system; null when none.
    virtual ISystemDocument* NewImageDocument() { return nullptr; }
    // Runs the built-in drivers' system sheet modally.
    virtual BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) { return {}; }
    // The main window repaints now (before a long library call).
    virtual void UpdateMainWindow() {}
    // The document of the main window's active child frame; null when none.
    virtual ISystemDocument* GetActiveDocument() { return nullptr; }
};

// The toolbar's active-system combo, as a list of rows (GUI thread).
class ISystemCombo {
public:
    virtual ~ISystemCombo() = default;
    virtual void Clear() = 0;
    virtual void AddRow(const std::string& label, CSystem* system) = 0;
    // Whether a row has exactly this text.
    virtual bool HasRow(const std::string& label) const = 0;
    // Removes the row of the system, when it has one.
    virtual void RemoveRow(CSystem* system) = 0;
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
