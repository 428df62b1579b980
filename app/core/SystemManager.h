#pragma once
// CSystemManager: the one object that owns everything that talks to the
// imaging library: the library application and the hooks through which the
// library reports its errors and calls, the UI drivers with their systems
// and the active system, the interpreter, the infofile watch thread that
// keeps a parameter engine ready, and the "Settings" values. The
// application creates it at start and deletes it at exit; commands that no
// window handled reach it after the active system.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/CommandTarget.h"
#include "app/core/InfofileWatch.h"
#include "app/core/QorErrorRecord.h"
#include "app/core/SystemSettings.h"
#include "platform/MessageTarget.h"
#include "platform/WindowIds.h"
#include "qor/qor.h"

class CGenParamHandler;
class CSystem;
class CSystemTreeModel;
class ISystemDocument;
class CUIDriver;
class IEngineLoader;
class IInterpreterHost;
class IShellCommands;
class ISystemCombo;
class ISystemUi;
class IUndoCopyHost;
class IDigitizerControlFactory;
struct ImageFormat;

// Commands of the manager.
inline constexpr uint32_t ID_SYSTEM_SELECTION = 32786;
inline constexpr uint32_t ID_COMMAND_WINDOW = 32776;
inline constexpr uint32_t ID_COMMAND_BUTTON_0 = 32777;
inline constexpr uint32_t ID_COMMAND_BUTTON_2 = 32779;
inline constexpr uint32_t ID_COMMAND_BUTTON_SETUP = 32775;
inline constexpr uint32_t ID_INTERPRETER_SETUP = 32774;
inline constexpr uint32_t ID_FOCUS_COMMAND_BOX = 32793;
inline constexpr uint32_t ID_CHILD_AREA = 32791;
inline constexpr uint32_t ID_INTERPRETER_PREFERENCES = 32813;
inline constexpr uint32_t IDC_COMMAND_BOX = 2053;
inline constexpr uint32_t IDC_ACTIVE_SYSTEM_COMBO = 2055;
// The command box's notification when Enter is pressed in it.
inline constexpr int32_t CMDBOX_ENTER = 0x1000;

// Status-bar messages, from any thread: pane 0 text, a flashing text
// (wParam the colour, 0 red; lParam the text), pane 1 text.
inline constexpr uint32_t WM_SETSTATUSTEXT = WM_USER + 1;
inline constexpr uint32_t WM_FLASHSTATUSTEXT = WM_USER + 2;
inline constexpr uint32_t WM_SETSTATUSTEXT2 = WM_USER + 3;

class CSystemManager : public CCmdTarget {
public:
    struct Options {
        // Builds the engines of the watch thread; the parameter engine's own
        // loader when not given.
        std::shared_ptr<IEngineLoader> engineLoader;
        // Where the infofiles are; the program folder when empty.
        std::filesystem::path programDir;
        // How long stopping waits for the watch thread.
        uint32_t watchStopTimeoutMs = 5000;
        // How long stopping waits for a grab worker.
        uint32_t grabStopTimeoutMs = 5000;
    };

    // Allocates the library application, installs the hooks, starts the
    // watch thread and reads the "Settings" values. ui outlives the manager.
    explicit CSystemManager(ISystemUi& ui);
    CSystemManager(ISystemUi& ui, Options options);
    // Removes the hooks, frees the library application, stops the watch
    // thread and writes the "Settings" values. Drivers and interpreter have
    // been released before (FreeDrivers, StopInterpreter); drivers still
    // held are freed first.
    ~CSystemManager() override;
    CSystemManager(const CSystemManager&) = delete;
    CSystemManager& operator=(const CSystemManager&) = delete;

    ISystemUi& Ui() const { return m_ui; }
    // The library application; 0 when it could not be allocated.
    QID GetApplicationId() const { return m_appId; }

    // What the application provides once it exists (not owned; null: none).
    void SetShell(IShellCommands* shell) { m_shell = shell; }
    IShellCommands* GetShell() const { return m_shell; }
    void SetSystemCombo(ISystemCombo* combo) { m_combo = combo; }
    ISystemCombo* GetSystemCombo() const { return m_combo; }
    void SetUndoCopyHost(IUndoCopyHost* host) { m_undoHost.store(host); }
    // What makes the systems' digitizer-control windows (null: none).
    void SetDigitizerControlFactory(IDigitizerControlFactory* factory) { m_controlFactory = factory; }
    IDigitizerControlFactory* GetDigitizerControlFactory() const { return m_controlFactory; }
    // The status bar that library errors flash on; any thread reads it.
    void SetStatusBar(quillon::MessageTarget* statusBar) { m_statusBar.store(statusBar); }
    quillon::MessageTarget* GetStatusBar() const { return m_statusBar.load(); }
    // The interpreter (owned); CNoInterpreter until one is given. Set it
    // before other threads call the library: the error hook asks it.
    void SetInterpreter(std::unique_ptr<IInterpreterHost> interpreter);
    IInterpreterHost& Interpreter() const { return *m_interpreter; }

    // "Settings".
    int32_t GetSetting(Setting setting) const { return m_settings.Get(setting); }
    void SetSetting(Setting setting, int32_t value) { m_settings.Set(setting, value); }

    // The library error record of the calling thread (see QorErrorRecord.h).
    const QorErrorRecord& GetLastError() const;
    int32_t GetLastErrorCode() const { return GetLastError().errorCode; }
    // Makes the record the calling thread's (the error of a call another
    // thread made on its behalf).
    void SetLastError(const QorErrorRecord& record);
    void SaveErrorState();
    void RestoreErrorState();
    // The calling thread's next library call reports its own errors: its
    // error hook only records them.
    void SuppressBoxesForNextCall();
    bool AreBoxesAllowed() const;
    // The switch that lets library errors open boxes at all (off around
    // plug-in allocation requests).
    void EnableLibraryErrorBoxes(bool on) { m_libraryErrorBoxes.store(on); }
    bool AreLibraryErrorBoxesEnabled() const { return m_libraryErrorBoxes.load(); }
    // Times the calling thread's next library call under `bench`.
    void SetBenchNextCall(bool on);
    bool IsBenchNextCall() const;
    // Whether a library error flashes its second sub-message on the status
    // bar instead of a box.
    static bool IsStatusBarError(int32_t functionCode, int32_t errorCode, int32_t secondSubCode);

    // Message boxes that keep the library's error record as it was. Each
    // answers condition.
    bool MessageIf(bool condition, uint32_t stringId);
    bool WarningIf(bool condition, uint32_t stringId);
    bool TextBoxIf(bool condition, const std::string& text);
    // The string followed by the last error's message and sub-messages.
    bool ErrorBox(bool condition, uint32_t stringId);
    // Any box (an empty caption: the product's name); answers the button chosen.
    int32_t ShowBox(const std::string& text, quillon::BoxButtons buttons, quillon::BoxIcon icon, int32_t defaultButton,
                    uint32_t helpId, std::string_view caption = {});

    // The status bar's pane text, and a flashing text in a colour
    // (0x00BBGGRR; 0 red). GUI thread.
    void SetStatusText(const std::string& text);
    void FlashStatusText(const std::string& text, int32_t colour);

    // Drivers and systems. The head driver is the active system's.
    void AddDriver(std::unique_ptr<CUIDriver> driver);
    const std::vector<std::unique_ptr<CUIDriver>>& GetDrivers() const { return m_drivers; }
    void SetHostDriver(CUIDriver* driver) { m_hostDriver = driver; }
    void SetVgaDriver(CUIDriver* driver) { m_vgaDriver = driver; }
    CUIDriver* GetHostDriver() const { return m_hostDriver; }
    CUIDriver* GetVgaDriver() const { return m_vgaDriver; }
    // Set by the drivers while they restore their systems; found: it was
    // saved as the active system.
    void SetPendingActiveSystem(CSystem* system, bool found);
    CSystem* GetPendingActiveSystem() const { return m_pendingActive; }
    bool IsPendingActiveSystemFound() const { return m_pendingActiveFound; }
    // Loads the built-in drivers (the host system when "Use HOST AutoDriver"
    // is set, the VGA system) and one driver per OVA*.so plug-in of the
    // program folder in sorted order, each restoring its saved systems
    // (plug-ins probe too, unless embedded); then SelectPendingActiveSystem.
    void LoadDrivers(bool embedded);
    // Fills the combo and makes the pending system active.
    void SelectPendingActiveSystem();
    // Stops the watch thread, then deletes every driver with its systems,
    // from the tail.
    void FreeDrivers();

    // The head driver's first virtual or allocated system; null when none.
    CSystem* GetActiveSystem() const;
    // Nothing happens for a system that is not listed.
    void SetActiveSystem(CSystem* system);
    // Whether the system is the active one (at exit: was, when the drivers
    // began to be freed).
    bool IsActiveSystem(const CSystem* system) const;
    bool ContainsSystem(const CSystem* system) const;
    // After the active system was freed or deleted: the next one is made
    // active and its engine asked for.
    void ReselectActiveSystem();
    // A system goes: it is neither pending nor in the combo any more.
    void ForgetSystem(const CSystem* system);
    // Every driver with its systems as rows of the System Selection tree.
    void FillSystemTree(CSystemTreeModel& tree) const;
    // The first driver of the document's board kind; null when none.
    CUIDriver* FindDriverForDocument(const ISystemDocument& document) const;
    // The active system's digitizer formats.
    void GetDigitizerFormats(std::vector<std::string>& list) const;
    // The engine being prepared is dropped and, when the active system takes
    // DCFs, one for its board is asked for.
    void OnActiveSystemChanged();
    void FillSystemCombo();
    int CountSystems(bool countVirtual, bool countCompensation) const;
    // Allocates the first listed real device (else the VGA driver's virtual
    // system), makes it active and asks for its engine; the system, or null.
    CSystem* ChooseDefaultSystem();
    CSystem* GetVgaCompensationSystem() const;
    CSystem* GetHostCompensationSystem() const;
    int32_t GetAllowedBufferAttributes() const;
    // True when at least one grab was running.
    bool HaltAllGrabs();
    bool IsAnyDeviceNotResponding() const;

    // The format of new images: the active system's, else the manager's
    // (returns what the system answered, 0 without one).
    int GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const;
    void SetDefaultImageFormat(const ImageFormat& format);
    static ImageFormat GetFactoryImageFormat();

    // The interpreter road.
    void StartInterpreter();
    void StopInterpreter();
    bool IsInterpreterUsed() const { return m_interpreterUsed; }
    // The Preferences' choice, written at exit and used from the next start.
    void SetInterpreterUsed(bool used)
    {
        m_interpreterUsed = used;
        m_interpreterUsageRead = true;
    }

    uint32_t GetGrabStopTimeoutMs() const { return m_grabStopTimeoutMs; }
    // The temporary DCF file "DCF.$$$" that boards taking DCF files are
    // given, in a folder of this run's own (mode 0700) under $TMPDIR or
    // /tmp, removed with the manager; empty when none could be made.
    std::filesystem::path GetTemporaryDcfPath();

    // Infofile watch thread. The engine for the active system's board,
    // waited for with a pumped wait (GUI thread); the next one is asked for
    // unless in batch mode. Null when none can be had.
    std::unique_ptr<CGenParamHandler> TakeParsedHandler();
    void SetWatchPriority(quillon::ThreadPriority priority);
    void StopInfofileThread();
    CInfofileWatch& InfofileWatch() { return m_watch; }

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    struct CallState;
    CallState& ThreadCallState() const;

    void InstallErrorHook(bool on);
    void InstallTraceHooks(bool on);
    static int32_t ErrorHook(int32_t hookType, QHOOKEVENT event, void* manager);
    static int32_t TraceHook(int32_t hookType, QHOOKEVENT event, void* manager);
    void OnLibraryError(QHOOKEVENT event);
    void OnCallStart(QHOOKEVENT event);
    void OnCallEnd(QHOOKEVENT event);
    void FlashLibraryError(const std::string& text);
    void ShowLibraryErrorBox(const std::string& text, bool fromInterpreter);
    void SaveUndoCopy(QHOOKEVENT event, int32_t functionCode);
    int32_t Box(const std::string& text, quillon::BoxIcon icon, uint32_t helpId);
    bool RequestParseForActiveSystem();

    // Commands.
    void OnSystemSelection(uint32_t id);
    void OnCommandWindow(uint32_t id);
    void OnUpdateCommandWindow(CCmdUI& ui);
    void OnCommandButton(uint32_t id);
    void OnCommandBoxEnter(uint32_t id);
    void OnUpdateCommandButton(CCmdUI& ui);
    void OnButtonSetup(uint32_t id);
    void OnInterpreterSetup(uint32_t id);
    void OnUpdateInterpreterExists(CCmdUI& ui);
    void OnFocusCommandBox(uint32_t id);
    void OnChildArea(uint32_t id);
    void OnUpdateChildArea(CCmdUI& ui);
    void OnInterpreterPreferences(uint32_t id);
    void OnActiveSystemSelected(uint32_t id);
    void OnUpdateAlwaysEnabled(CCmdUI& ui);

    ISystemUi& m_ui;
    const uint64_t m_generation;  // tells this manager's per-thread records from an earlier one's
    std::vector<std::unique_ptr<CUIDriver>> m_drivers;
    CUIDriver* m_hostDriver = nullptr;
    CUIDriver* m_vgaDriver = nullptr;
    CSystem* m_pendingActive = nullptr;
    bool m_pendingActiveFound = false;
    bool m_freeingDrivers = false;
    const CSystem* m_exitActive = nullptr;
    std::filesystem::path m_temporaryFolder;
    QID m_appId = 0;
    CSystemSettings m_settings;
    std::atomic<bool> m_libraryErrorBoxes{true};
    std::unique_ptr<IInterpreterHost> m_interpreter;
    bool m_interpreterUsed = false;
    bool m_interpreterUsageRead = false;
    IShellCommands* m_shell = nullptr;
    ISystemCombo* m_combo = nullptr;
    IDigitizerControlFactory* m_controlFactory = nullptr;
    std::atomic<IUndoCopyHost*> m_undoHost{nullptr};
    std::atomic<quillon::MessageTarget*> m_statusBar{nullptr};
    // Cleared when the manager goes, so that boxes queued to the GUI thread
    // by other threads no longer reach it.
    std::shared_ptr<std::atomic<CSystemManager*>> m_alive;
    const uint32_t m_watchStopTimeoutMs;
    const uint32_t m_grabStopTimeoutMs;
    CInfofileWatch m_watch;
};
