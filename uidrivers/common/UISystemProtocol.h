#pragma once
// The protocol between the program and a board UI-driver plug-in.
//
// A plug-in (OVA*.so in the program folder) exports one function by name,
// CreateSystemWindow, which answers its system object. From then on the
// program talks to the plug-in only through that object's SendMessage, with
// the thirteen requests below, always on the GUI thread. Records travel by
// pointer in wParam; they belong to the program, which fills them on its
// stack: a plug-in writes only their output fields and copies texts into the
// program's strings and lists. Texts the plug-in answers (information
// indexes 4, 5, 8, 9, 10, 13) are its own static texts and stay valid while
// it is loaded. A page answered to WM_UISYSTEM_GETPAGE belongs to the caller,
// which deletes it while the plug-in is still loaded (its code is the
// plug-in's).
//
// Every id, count and number is 32 bits; module handles and pointers are
// kept as pointers. Ids always travel whole (never cut to 16 bits).
//
// This header is shared by the program's driver host and the plug-ins'
// frame; it needs nothing of either side.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageTarget.h"

class CPageEditor;
class IUIDriverWindows;

// Requests, sent to the system object (wParam, lParam and result below).
inline constexpr uint32_t WM_UISYSTEM_INFO = WM_USER + 1;              // index, argument -> answer
inline constexpr uint32_t WM_UISYSTEM_ALLOCSYSTEM = WM_USER + 2;       // UISYSTEM_ALLOCSYSTEM*, key -> system id
inline constexpr uint32_t WM_UISYSTEM_FREESYSTEM = WM_USER + 3;        // UISYSTEM_FREESYSTEM*, key -> TRUE when freed
inline constexpr uint32_t WM_UISYSTEM_ALLOCDIGITIZER = WM_USER + 4;    // UISYSTEM_ALLOCDIGITIZER*, key -> digitizer id
inline constexpr uint32_t WM_UISYSTEM_FREEDIGITIZER = WM_USER + 5;     // digitizer id, key -> 0
inline constexpr uint32_t WM_UISYSTEM_SHOWDIALOG = WM_USER + 6;        // UISYSTEM_SHOWDIALOG*, mode -> 0
inline constexpr uint32_t WM_UISYSTEM_CLOSEDIALOG = WM_USER + 7;       // destroy the sheet's window first -> 0
inline constexpr uint32_t WM_UISYSTEM_GETFORMATS = WM_USER + 8;        // const UISYSTEM_GETFORMATS*, UISystemFormatList* -> 0
inline constexpr uint32_t WM_UISYSTEM_GETOPTIONSECTION = WM_USER + 9;  // system id, std::string* -> 0
inline constexpr uint32_t WM_UISYSTEM_GETFORMATINFO = WM_USER + 10;    // UISYSTEM_FORMATINFO* (name filled) -> 0
inline constexpr uint32_t WM_UISYSTEM_GETDEPTH = WM_USER + 11;         // UISYSTEM_FORMATINFO*, int32_t* depth -> 0
inline constexpr uint32_t WM_UISYSTEM_GETPAGE = WM_USER + 12;          // page category 0..9, index -> CPageEditor*
inline constexpr uint32_t WM_UISYSTEM_GETDISPLAYMODE = WM_USER + 13;   // system id, int32_t* in/out -> 0

// Information indexes of WM_UISYSTEM_INFO (wParam); any other answers 0.
inline constexpr int32_t UISYSTEM_INFO_NAME = 4;         // const char*
inline constexpr int32_t UISYSTEM_INFO_DESCRIPTION = 5;  // const char*
inline constexpr int32_t UISYSTEM_INFO_SYSTEMTYPE = 6;   // number
inline constexpr int32_t UISYSTEM_INFO_BOARDMODE = 7;    // number: 0, 1 or 2
inline constexpr int32_t UISYSTEM_INFO_DEFAULTDCF = 8;   // const char*
inline constexpr int32_t UISYSTEM_INFO_BITMAP = 9;       // const char*
inline constexpr int32_t UISYSTEM_INFO_INFOFILE = 10;    // const char*, null for a board without one
inline constexpr int32_t UISYSTEM_INFO_PAGECOUNT = 11;   // number of pages of the category in lParam
inline constexpr int32_t UISYSTEM_INFO_TIMERCOUNT = 12;  // number
inline constexpr int32_t UISYSTEM_INFO_HELPFILE = 13;    // const char*

// Dialog modes of WM_UISYSTEM_SHOWDIALOG (lParam).
inline constexpr int32_t UISYSTEM_DIALOG_INFORMATION = 1;
inline constexpr int32_t UISYSTEM_DIALOG_ALLOCATE_NEW = 2;
inline constexpr int32_t UISYSTEM_DIALOG_ALLOCATE_LISTED = 3;

// The system's key under "Systems List", as the program hands it to a
// plug-in in lParam of the allocation requests and in UISYSTEM_SHOWDIALOG
// (0: no key). The plug-in keeps its own string values there ("System
// InitFlag", "Digitizer InitFlag"). Valid during the request only.
class IUISystemKey {
public:
    // False when the value is missing or not a text.
    virtual bool GetString(const char* name, std::string& out) const = 0;
    // False when it could not be written.
    virtual bool WriteString(const char* name, const std::string& text) const = 0;
    // False when the value is missing or not a number.
    virtual bool GetInt(const char* name, int32_t& out) const = 0;
    virtual bool WriteInt(const char* name, int32_t value) const = 0;

protected:
    ~IUISystemKey() = default;
};

struct UISYSTEM_ALLOCSYSTEM {
    void** driverOut;  // receives the handle of the board driver library the plug-in loaded
    int32_t device;
    int32_t quiet;  // no message boxes
};

struct UISYSTEM_FREESYSTEM {
    void* driver;  // the board driver library's handle (freed after a successful free)
    uint32_t systemId;
};

struct UISYSTEM_ALLOCDIGITIZER {
    uint32_t systemId;
    int32_t device;
    const char* format;  // DCF file name, memory-DCF text or format name
    int32_t initFlag;    // requested init flag
    int32_t quiet;
};

struct UISystemRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct UISYSTEM_SHOWDIALOG {
    void* parent;                 // null: a modal sheet
    const UISystemRect* placement;  // of a child sheet
    void** driverOut;
    uint32_t* systemId;
    int32_t* systemDevice;
    uint32_t* digitizerId;
    int32_t* digitizerDevice;  // -1: no digitizer page
    const IUISystemKey* key;   // null: none
};

// WM_UISYSTEM_GETFORMATS: the system and digitizer whose formats are asked
// (0: none allocated).
struct UISYSTEM_GETFORMATS {
    uint32_t systemId;
    uint32_t digitizerId;
};

// WM_UISYSTEM_GETFORMATINFO and WM_UISYSTEM_GETDEPTH.
struct UISYSTEM_FORMATINFO {
    std::string name;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t bits = 0;  // per band
    int32_t bands = 0;
    int32_t flag = 0;  // depth query: TRUE for a digital input
};

// The list WM_UISYSTEM_GETFORMATS appends the board's format names to.
using UISystemFormatList = std::vector<std::string>;

// The plug-in's system object, the way in to the plug-in.
class IUISystemWindow {
public:
    // One request; answers as the table above says.
    virtual quillon::LResult SendMessage(uint32_t message, quillon::WParam wParam, quillon::LParam lParam) = 0;
    // Destroys the hidden window; the object itself lives as long as the plug-in.
    virtual void DestroyWindow() = 0;

protected:
    ~IUISystemWindow() = default;
};

// What the program offers a plug-in: its boxes, whether it runs in batch
// mode, and its settings. Handed to CreateSystemWindow; valid until the
// program destroys the plug-in's window.
class IUIDriverHost {
public:
    // A box with the warning icon and an OK button. In batch mode nothing is
    // shown: "caption: text" goes to stderr and the log.
    virtual void ShowWarningBox(const std::string& text, const std::string& caption) = 0;
    // In batch mode a plug-in opens no window.
    virtual bool IsBatchMode() const = 0;
    // The program's "Settings" key, created when missing, for values a
    // plug-in keeps for the whole program; null when it cannot be opened.
    // Valid until the next call.
    virtual const IUISystemKey* SettingsKey() = 0;
    // The windows the program shows for a plug-in (its settings sheet, a
    // board's dialog; uidrivers/common/UIDriverUi.h); null when it shows
    // none (batch mode, no windows). A child sheet's parent is one of the
    // program's windows.
    virtual IUIDriverWindows* PlugInWindows() = 0;

protected:
    ~IUIDriverHost() = default;
};

// The export: CreateSystemWindow(host) answers the system object, or null
// when its window could not be made. The program calls it once per load.
inline constexpr const char* UISYSTEM_CREATE_WINDOW_NAME = "CreateSystemWindow";
extern "C" {
typedef IUISystemWindow* (*UISystemCreateWindowProc)(IUIDriverHost* host);
}
