#pragma once
// The interpreter thread and its front end. The system manager makes one
// CInterApp, configures it, runs Startup on the GUI thread (console window,
// engine, startup file), then Resume starts the thread, which runs the
// read-execute loop until the stop protocol ends it. Command lines from the
// GUI (command buttons, the toolbar's command box) run on short-lived
// worker threads; other parts of the program publish their library ids as
// macros through the macro interface.
//
// Threads. Everything here is called on the GUI thread except what says
// otherwise. The engine, the console and the events live in a state that
// the interpreter thread and the workers share, so a thread that does not
// end within the stop time-out is left to finish on its own (and logged)
// without touching anything freed; no thread is ever killed.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "interp/InterAppUi.h"
#include "interp/InterConsoleBridge.h"
#include "platform/WorkerThread.h"

class CInterEngine;

// The string ids the system manager hands over, with their texts' roles.
struct InterAppResources {
    uint32_t commandWindowId = 32776;
    uint32_t activeImageMacroId = 1300;  // "ACTIM"
    uint32_t activeChildMacroId = 1301;  // "ACTCH"
    uint32_t imageMacroId = 1307;        // "IM", an empty text in macro names
    uint32_t childMacroId = 1302;        // "CH"
    uint32_t imagePathMacroId = 1313;    // "IMAGEPATH"
    uint32_t startupFailedId = 1001;
    uint32_t noConsoleId = 1004;
    uint32_t profileSectionId = 1151;  // "Inter Options"
    uint32_t startupKeyId = 1205;      // "Startup Command"
    uint32_t helpPathKeyId = 1233;     // "Help Path"
    uint32_t imagePathKeyId = 1235;    // "Image Path"
    uint32_t newQappAllocKeyId = 1206; // "New QappAlloc"
    uint32_t filePatternId = 1431;     // "*.cl"
    uint32_t fileDescriptionId = 1432; // "Command list"
    uint32_t fileTitleId = 1433;       // "Select Command List to execute"
    uint32_t imageMacroNoticeId = 1434;
    uint32_t childMacroNoticeId = 1435;
    uint32_t imageNowForId = 1436;
    uint32_t childNowForId = 1437;
    // Looks a string id up.
    std::function<std::string(uint32_t)> loadString;
};

struct InterAppConfig {
    // Where the library's optional modules and system libraries are.
    std::filesystem::path programFolder;
    // How long the stop protocol waits for the loop, and shutdown for the
    // thread and the workers, before they are left to finish.
    uint32_t stopTimeoutMs = 5000;
};

class CInterApp {
public:
    // Start-up results.
    static constexpr int32_t kStarted = 0;
    static constexpr uint32_t kFirstButton = 32777;
    static constexpr int kButtonCount = 3;
    // Thread modes.
    enum Mode : int { kIdle = 0, kLoop = 1, kBusy = 2 };

    CInterApp(IInterAppUi& ui, InterAppResources resources, InterAppConfig config);
    ~CInterApp();
    CInterApp(const CInterApp&) = delete;
    CInterApp& operator=(const CInterApp&) = delete;

    // --- Configuration (before Startup) ---
    void SetDefaultPaths(const InterPaths& defaults, std::string interpreterFolder);
    // Called around every line of the loop and of GUI lines, on the thread
    // that runs it; both or none.
    void SetLineHooks(std::function<void()> before, std::function<void()> after);

    // --- Start and stop ---
    // Reads the "Inter Options" values, creates the console window and
    // starts the engine with the startup file. 0 when the startup file ran,
    // 1001 when it failed (the Command Window command is posted so that the
    // console shows the error), 1004 when the console could not be made.
    int32_t Startup();
    // Starts the thread (the suspended thread resumed).
    bool Resume();
    // Sends the help folder and defines IMAGEPATH (also after the setup dialog).
    void SendPaths();
    // Writes the paths to the profile, runs the stop protocol, lets the
    // thread end and releases the engine.
    void Shutdown();
    bool IsConsoleCreated() const { return m_consoleCreated; }
    bool IsEngineStarted() const;
    int Mode() const;

    // --- Console window ---
    bool ConsoleExists() const { return m_consoleView != nullptr; }
    void ShowConsole(bool show);
    bool IsConsoleVisible() const;
    // The stop protocol (GUI thread, while the window exists): breaks the
    // running line, ends the loop, waits for it (at most the stop time-out)
    // and destroys the window.
    void CloseConsole();
    // What the window uses: its screen, the closing flag, Ctrl+Break and
    // its own destruction.
    CInterConsoleModel& Screen();
    bool IsClosing() const { return m_closing; }
    void OnBreakKey();
    void ForgetConsole();

    // --- Paths ---
    const InterPaths& Paths() const { return m_paths; }
    void SetPaths(const InterPaths& paths) { m_paths = paths; }
    const std::string& InterpreterFolder() const { return m_interpreterFolder; }

    // --- Command lines ---
    bool SetCommandLine(uint32_t id, const std::string& text);
    bool GetCommandLine(uint32_t id, std::string& text) const;
    void RemoveCommandLine(uint32_t id);
    // A command button: its line, or (none, or Ctrl held) a command list
    // chosen in the file dialog, which with Ctrl also becomes the line.
    void OnCommandButton(uint32_t id);
    // The chosen command list's full path; empty when cancelled.
    std::string ChooseCommandList();
    // Runs a line from the GUI on a worker thread, echoed over the console
    // prompt. False when a GUI line still runs (nothing is started).
    bool RunCommandLine(std::string_view text);
    // Any thread: whether a GUI line runs.
    bool IsRunningGuiLine() const;
    // Any thread: whether the calling thread is one that runs interpreter
    // lines (the interpreter thread, a GUI-line worker, start-up).
    static bool IsInterpreterThread();

    // --- Macro interface (nothing happens until the console was created) ---
    void DefineMacro(std::string_view name, std::string_view value);
    void DefineMacroFromId(uint32_t nameId, std::string_view value);
    void DefineMacroFromIdInt(uint32_t nameId, int32_t value);
    void DefineMacroRef(uint32_t nameId, uint32_t suffixId, std::string_view prefix);
    void DefineMacroRefNumbered(uint32_t nameId, uint32_t suffixId, int32_t number, std::string_view prefix);
    void DefineObjectMacro(uint32_t suffixId, std::string_view prefix, std::string_view value);
    void DefineObjectMacroInt(uint32_t suffixId, std::string_view prefix, int32_t value);
    void DefineNumberedMacro(uint32_t suffixId, std::string_view prefix, int32_t number, std::string_view value);
    void DefineNumberedMacroInt(uint32_t suffixId, std::string_view prefix, int32_t number, int32_t value);
    void DeleteMacro(std::string_view name);
    void DeleteMacroFromId(uint32_t nameId);
    void DeleteObjectMacro(uint32_t suffixId, std::string_view prefix);
    void DeleteNumberedMacro(uint32_t suffixId, std::string_view prefix, int32_t number);
    // Tells on the console which image ACTIM and ACTCH now name, when the
    // report differs from the last one.
    void ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName);
    // An image document's macro name: its title up to the first '.'.
    static std::string GetDocMacroName(std::string_view title);

    // --- For tests and the window ---
    CInterEngine& Engine();
    // Any thread: whether the loop waits at the console prompt.
    bool IsPromptWaiting() const;
    // Whether the interpreter thread has ended (or never ran).
    bool IsThreadEnded() const;

    // The current folder followed by a separator.
    static std::string GetCurrentDir();
    // Makes the path's folder current and gives its bare file name (true),
    // or the path unchanged (false) when that fails.
    static bool ChangeToFileDir(const std::string& path, std::string& name);

private:
    struct Shared;
    // Marks the calling thread as one that runs interpreter lines.
    class InterpreterThreadScope {
    public:
        InterpreterThreadScope();
        ~InterpreterThreadScope();

    private:
        bool m_previous;
    };

    std::string Text(uint32_t id) const;
    std::string MacroPart(uint32_t id) const;
    void ReadProfile();
    void WriteProfile() const;
    bool StartEngine(const std::string& startupFile);
    void PrintBanner();
    void LoadDefaultCommandLists();
    void ReleaseEngine(bool threadsEnded);
    bool WaitForWorkers();
    // Waits on the GUI thread, serving its queue, until the event is set or
    // the stop time-out ran out (false), breaking running lines meanwhile.
    bool WaitBounded(quillon::Event& done);
    bool StartCommandThread(std::string line);
    void InstallBreakSignal();
    void ReleaseBreakSignal();
    bool CanPublish() const;

    IInterAppUi& m_ui;
    InterAppResources m_resources;
    InterAppConfig m_config;
    std::shared_ptr<Shared> m_shared;
    quillon::WorkerThread m_thread;

    IInterConsoleView* m_consoleView = nullptr;
    bool m_consoleCreated = false;
    bool m_closing = false;
    bool m_loadDefaultLists = false;
    bool m_threadLeft = false;

    InterPaths m_defaults;
    InterPaths m_paths;
    std::string m_interpreterFolder;
    std::map<uint32_t, std::string> m_commandLines;

    struct ActiveImageReport {
        uint32_t kind = 0;
        std::string macroName, shownName;
    } m_lastReport;
};
