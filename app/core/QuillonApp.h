#pragma once
// CQuillonApp: the application object. main builds the one instance, runs
// its start-up (InitInstance) and its loop (Run), and then its shutdown
// (Shutdown), explicitly, before it returns. It owns the document manager
// with the DCF and image templates and the system manager; routes the
// commands no window handled to the active system, then to the system
// manager, then to its own commands (New, About, Tip of the Day,
// Preferences, Close All, recent files); and runs the `generate` batch:
// open the DCF, validate it, compute its registers, save it, exit 0, 1 or 2,
// with no message loop and no window.
//
// Every step that needs windows goes through IAppUi (AppUi.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ImagingWinApp.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/ShellServices.h"
#include "app/core/SystemManager.h"
#include "platform/MessageTarget.h"

class CDocument;
class CDynViewDocTemplate;

// The batch's exit codes.
inline constexpr int BATCH_EXIT_OK = 0;
inline constexpr int BATCH_EXIT_NOT_OPENED = 1;
inline constexpr int BATCH_EXIT_ERRORS = 2;

// Commands of the application.
inline constexpr uint32_t ID_TIP_OF_THE_DAY = 124;
inline constexpr uint32_t ID_APP_ABOUT = 57664;
inline constexpr uint32_t ID_FILE_NEW = 57600;
inline constexpr uint32_t ID_FILE_OPEN = 57601;
inline constexpr uint32_t ID_NEW_DCF = 32796;
inline constexpr uint32_t ID_NEW_IMAGE = 32797;
inline constexpr uint32_t ID_PREFERENCES = 32811;
inline constexpr uint32_t ID_CLOSE_ALL = 32792;

// Resources of the DCF template: its menu without and with the register editor.
inline constexpr uint32_t IDR_DCF_TEMPLATE = 116;
inline constexpr uint32_t IDR_DCF_TEMPLATE_HWREG = 159;
inline constexpr uint32_t IDR_IMAGE_TEMPLATE = 117;

// Status-bar colours (0x00BBGGRR).
inline constexpr uint32_t FLASH_RED = 0x0000FF;
inline constexpr uint32_t FLASH_YELLOW = 0x00FFFF;

// The "Preferences"/"DCF Options" word when the profile has none.
inline constexpr int32_t DEFAULT_DCF_OPTIONS = 20;

class CQuillonApp : public CImagingWinApp, public IShellCommands {
public:
    // What the program is built of beyond the shell.
    struct Parts {
        // The DCF template from its resource (IDR_DCF_TEMPLATE or _HWREG).
        std::function<std::unique_ptr<CDynViewDocTemplate>(CQuillonApp&, uint32_t resourceId)> makeDcfTemplate;
        // The image template; without one, images are not opened.
        std::function<std::unique_ptr<CDynViewDocTemplate>(CQuillonApp&)> makeImageTemplate;
        CSystemManager::Options managerOptions;
        // The user's profile file is opened at start; tests keep the profile in memory.
        bool openProfileFile = true;
    };

    CQuillonApp(IAppUi& ui, Parts parts);
    // Shuts down when main did not.
    ~CQuillonApp() override;

    // The start-up steps in their order; false when the program cannot run.
    bool InitInstance();
    // The batch's exit code without a message loop; otherwise the loop's.
    int Run();
    // Writes the recent-file list; the exit code.
    int ExitInstance();
    // The documents close (without asking), the settings are written, the
    // drivers with their systems are freed, the interpreter stops and the
    // system manager goes. Once.
    void Shutdown();

    const CQuillonCommandLineInfo& GetCommandLineInfo() const { return m_commandLine; }
    CSystemManager* GetSystemManager() const { return m_manager.get(); }
    CDynViewDocTemplate* GetDcfTemplate() const { return m_dcfTemplate; }
    CDynViewDocTemplate* GetImageTemplate() const { return m_imageTemplate; }
    int GetExitCode() const { return m_exitCode; }
    int32_t GetOptionWord() const { return m_optionWord; }
    bool IsLargeToolbar() const { return m_largeToolbar != 0; }
    // The Preferences' choice, written at exit and used from the next start.
    void SetLargeToolbar(bool large) { m_largeToolbar = large ? 1 : 0; }
    int32_t GetSplashTime() const { return m_splashTime; }
    bool IsMainWindowVisible() const { return m_showMainWindow; }

    // The status bar registers itself (null: it is gone); library errors
    // and the documents' engines flash on it.
    void SetStatusBar(quillon::MessageTarget* statusBar);
    quillon::MessageTarget* GetStatusBar() const { return m_statusBar; }
    void SetStatusText(uint32_t stringId);
    void FlashMessage(uint32_t colour, uint32_t stringId);
    void FlashInfo(uint32_t stringId) { FlashMessage(FLASH_YELLOW, stringId); }
    void FlashError(uint32_t stringId) { FlashMessage(FLASH_RED, stringId); }

    // The file dialog of a string id (1403 ... 1430) with its template's
    // filter; an open document of the chosen path, or the file opened when
    // open is set; null otherwise. path receives the choice.
    CDocument* PromptForFile(uint32_t stringId, std::string& path, bool open);
    // An image document of the file, or a new one with an empty path.
    CDocument* NewImageDocument(const std::string& path, bool visible);
    // The Preferences sheet with the pages (0xFFFF all); its OK reaches
    // every DCF and image document and the profile.
    void ShowPreferences(uint32_t pages) override;
    bool IsOpenDocument(const CDocument* document) const;
    // The splash window closed: the start-up Tip of the Day, when the
    // splash was to be shown.
    void OnSplashClosed();

    // What the system manager's commands ask of the application (the
    // windows' part goes to the UI).
    void ShowSystemSelection() override;
    void RefreshImageDocuments() override;
    void FocusCommandBox() override;
    std::string GetCommandBoxText() override;
    ISystemDocument* NewDcfDocument() override;
    ISystemDocument* NewImageDocument() override;
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) override;
    void UpdateMainWindow() override;
    // The document of the main window's active frame (DCF or image).
    ISystemDocument* GetActiveDocument() override;

    // The active system, then the system manager, then the application.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    void CreateTemplates();
    bool CreateSystemManager();
    void StartInterpreterOrRemoveMenu();
    void ChooseSystemWhenNone(bool embedded);
    void RunBatch();
    int BatchFailure(int exitCode, const std::string& caption, const std::string& text);
    bool ProcessShellCommand();
    void RemoveInterpreterMenuWhenUnused();
    CDocument* NewDocument(CDynViewDocTemplate* preset);

    // Commands.
    void OnTipOfTheDay(uint32_t id);
    void OnAppAbout(uint32_t id);
    void OnFileNew(uint32_t id);
    void OnFileOpen(uint32_t id);
    void OnNewDcf(uint32_t id);
    void OnNewImage(uint32_t id);
    void OnUpdateNewDcf(CCmdUI& ui);
    void OnUpdateNewImage(CCmdUI& ui);
    void OnPreferences(uint32_t id);
    void OnCloseAll(uint32_t id);
    void OnRecentFile(uint32_t id);

    Parts m_parts;
    CQuillonCommandLineInfo m_commandLine;
    CDynViewDocTemplate* m_dcfTemplate = nullptr;
    CDynViewDocTemplate* m_imageTemplate = nullptr;
    std::unique_ptr<CSystemManager> m_manager;
    quillon::MessageTarget* m_statusBar = nullptr;
    int m_exitCode = 0;
    int32_t m_largeToolbar = 1;
    int32_t m_splashTime = 4000;
    int32_t m_optionWord = DEFAULT_DCF_OPTIONS;
    bool m_showMainWindow = true;
    bool m_shutDown = false;
};
