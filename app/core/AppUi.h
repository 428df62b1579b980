#pragma once
// What the application object asks of its windows at start-up, in its
// commands and at exit, without a toolkit. The program's window code
// implements it over Qt; the batch run (`generate`) uses CBatchAppUi, which
// makes no window and shows nothing; tests record the calls.

#include <cstdint>
#include <string>

#include "app/core/ShellServices.h"

class CDocTemplate;
class CDocument;
class CDynViewDocTemplate;
class CQuillonApp;
class IDocFrameFactory;
class IEngineUi;
class IFilePrompt;
class ISystemUi;

class IDigitizerControlFactory;
class IImageDocumentUi;

class IAppUi {
public:
    virtual ~IAppUi() = default;

    // Boxes, the GUI thread and its waits.
    virtual ISystemUi& SystemUi() = 0;
    // What the parameter engines of the documents show and ask.
    virtual IEngineUi& EngineUi() = 0;
    // The document frames and the file dialogs; null without windows.
    virtual IDocFrameFactory* Frames() = 0;
    virtual IFilePrompt* FilePrompt() = 0;

    // Start-up, in the order the application calls them.
    // The application's fixed-pitch font ("MonoFont Family" and "Size").
    virtual void CreateMonoFont(const std::string& face, int32_t size) = 0;
    // The automation server's start; false when it cannot start.
    virtual bool InitAutomation() = 0;
    virtual void EnableSplash(bool on) = 0;
    // DCF documents become automation objects (one server for all).
    virtual void RegisterAutomationServer(CDocTemplate& dcfTemplate) = 0;
    // The main window (hidden until ShowMainWindow); it registers its status
    // bar with the application (SetStatusBar). False when it cannot be made.
    virtual bool CreateMainFrame(CQuillonApp& app) = 0;
    // The "I&nterpreter" menu goes from the main window's menu (and from
    // the menus of frames made later).
    virtual void RemoveInterpreterMenu() = 0;
    // Posts a command to the main window (the System Selection at start).
    virtual void PostCommand(uint32_t id) = 0;
    // The document types become known to the desktop.
    virtual void RegisterShellFileTypes(CQuillonApp& app) = 0;
    virtual void ShowMainWindow(bool visible) = 0;
    // Runs until the main window closes; the exit code.
    virtual int RunMessageLoop() = 0;

    // The application's commands.
    // The New sheet (preset: the only template it offers, or null for every
    // template available); the document its OK made, or null.
    virtual CDocument* RunNewDocumentSheet(CDynViewDocTemplate* preset) = 0;
    virtual void ShowAboutBox() = 0;
    // The Tip of the Day; at start-up only when its own setting says so.
    virtual void ShowTipOfTheDay(bool atStartUp) = 0;
    // The Preferences sheet with the given pages over the DCF option word;
    // true for OK (the word then holds the choice).
    virtual bool RunPreferences(uint32_t pages, int32_t& optionWord) = 0;
    // What the system manager's commands open in the windows.
    virtual void ShowSystemSelection() = 0;
    virtual void FocusCommandBox() = 0;
    virtual std::string GetCommandBoxText() = 0;
    virtual BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) = 0;
    // The main window repaints now (before a long library call).
    virtual void UpdateMainWindow() = 0;

    // Exit: the main window's font and the automation server go.
    virtual void ReleaseResources() = 0;

    // The image documents' windows and the systems' digitizer-control
    // windows; none without windows.
    virtual IImageDocumentUi* ImageDocumentUi() { return nullptr; }
    virtual IDigitizerControlFactory* DigitizerControlFactory() { return nullptr; }
};
