/*
 * Keeps an ordered list of drivers whose front entry decides which system is active, and ties that
 * choice to the combo, the infofile parser and the interpreter. Loading puts each driver at the
 * front, and selecting a system moves its driver there, so there is no separate active pointer to
 * keep in step. A change of system goes through SetActiveSystem and then OnActiveSystemChanged,
 * which discards the old parse and asks for a new one that TakeParsedHandler later collects.
 * Library objects live inside the application allocated by the constructor, so the destructor
 * frees the drivers before it.
 */
#include "app/core/SystemManager.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/AppStrings.h"
#include "app/core/DefaultEngineLoader.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemDocument.h"
#include "app/core/SystemTreeModel.h"
#include "app/core/SystemUi.h"
#include "app/core/UIDriver.h"
#include "engine/GenParamHandler.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kNoApplicationId = 1101;
constexpr uint32_t kInterOptionsId = 1151;
constexpr uint32_t kInterpreterUsageId = 1200;
constexpr uint32_t kInterpreterCommandLineId = 1201;
constexpr uint32_t kTakeSliceMs = 200;
constexpr uint32_t kPlugInPatternId = 1411;
constexpr const char* kVgaLibrary = "qorvga.so";
// File name used inside the manager's own temporary folder, so two managers do not share the file.
constexpr const char* kTemporaryDcfName = "DCF.$$$";

// Raised before use, so the first manager gets 1 and no manager gets 0; atomic, so managers made
// on different threads still get different numbers.
std::atomic<uint64_t> g_generations{0};

std::filesystem::path ProgramDirOr(const std::filesystem::path& dir) { return dir.empty() ? GetProgramDir() : dir; }

std::shared_ptr<IEngineLoader> LoaderOr(std::shared_ptr<IEngineLoader> loader)
{
    return loader ? std::move(loader) : std::make_shared<CDefaultEngineLoader>();
}

}  // namespace

CSystemManager::CSystemManager(ISystemUi& ui) : CSystemManager(ui, Options()) {}

// The interpreter starts as a CNoInterpreter object, so methods that run before SetInterpreter can
// call through the pointer without a null check.
CSystemManager::CSystemManager(ISystemUi& ui, Options options)
    : m_ui(ui),
      m_generation(++g_generations),
      m_interpreter(std::make_unique<CNoInterpreter>()),
      m_alive(std::make_shared<std::atomic<CSystemManager*>>(this)),
      m_watchStopTimeoutMs(options.watchStopTimeoutMs),
      m_grabStopTimeoutMs(options.grabStopTimeoutMs),
      m_watch(ProgramDirOr(options.programDir), LoaderOr(std::move(options.engineLoader)))
{
    // A failed allocation is reported but does not stop construction: m_appId stays 0, the hooks
    // are not installed, and the watch and settings still start. Later code tests m_appId for this
    // state.
    m_appId = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
    if (m_appId == 0) {
        Box(AppString(kNoApplicationId), BoxIcon::Warning, kNoApplicationId);
    } else {
        InstallErrorHook(true);
        InstallTraceHooks(true);
        // With the error hook in place, the library's own error printing is turned off; the
        // destructor turns it back on.
        QappControl(Q_ERROR, Q_PRINT_DISABLE);
    }
    m_watch.Start();
    m_settings.Read(m_ui.UsesSystemPalette());
}

CSystemManager::~CSystemManager()
{
    // Cleared first, so holders of the shared token see null before any member is taken down.
    m_alive->store(nullptr);
    if (!m_drivers.empty()) FreeDrivers();  // their systems free library objects
    if (m_appId != 0) {
        // Hooks and print mode are undone in the reverse order of the setup's intent, while the
        // application still exists; QappFree must come last in this block.
        InstallTraceHooks(false);
        InstallErrorHook(false);
        QappControl(Q_ERROR, Q_PRINT_ENABLE);
        QappFree(m_appId);
        m_appId = 0;
    }
    // FreeDrivers has already stopped the thread when there were drivers, but it is skipped for an
    // empty list, so the stop is repeated here. It must therefore tolerate a second call.
    StopInfofileThread();
    if (!m_temporaryFolder.empty()) {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing a filesystem error out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_temporaryFolder, ignored);
    }
    m_settings.WriteAtExit(m_ui.UsesSystemPalette());
    // Written only if StartInterpreter has read the setting; otherwise the member does not reflect
    // the profile and would overwrite the user's choice.
    if (m_interpreterUsageRead)
        WriteProfileInt(AppString(kInterOptionsId), AppString(kInterpreterUsageId), m_interpreterUsed ? 1 : 0);
}

void CSystemManager::SetInterpreter(std::unique_ptr<IInterpreterHost> interpreter)
{
    // Null is replaced by a CNoInterpreter, which keeps m_interpreter non-null for the commands
    // that dereference it unchecked.
    m_interpreter = interpreter ? std::move(interpreter) : std::make_unique<CNoInterpreter>();
}

// Boxes -------------------------------------------------------------------

int32_t CSystemManager::Box(const std::string& text, BoxIcon icon, uint32_t helpId)
{
    return ShowBox(text, BoxButtons::Ok, icon, IDOK, helpId);
}

// The other box helpers end up here. The error state is saved before the box opens and put back
// after it closes, so work done while the user is answering does not change what the caller sees.
int32_t CSystemManager::ShowBox(const std::string& text, BoxButtons buttons, BoxIcon icon, int32_t defaultButton,
                                uint32_t helpId, std::string_view caption)
{
    SaveErrorState();
    int32_t answer = m_ui.MessageBox(text, caption, buttons, icon, defaultButton, helpId);
    RestoreErrorState();
    return answer;
}

void CSystemManager::SetStatusText(const std::string& text)
{
    // The pointer is loaded once, so the test and the send use the same target even if another
    // thread changes it. The message carries a pointer into the caller's string, not a copy, so it
    // is valid only as long as that string.
    if (quillon::MessageTarget* statusBar = m_statusBar.load())
        quillon::SendMessage(*statusBar, WM_SETSTATUSTEXT, 0, reinterpret_cast<quillon::LParam>(text.c_str()));
}

void CSystemManager::FlashStatusText(const std::string& text, int32_t colour)
{
    if (quillon::MessageTarget* statusBar = m_statusBar.load())
        quillon::SendMessage(*statusBar, WM_FLASHSTATUSTEXT, static_cast<quillon::WParam>(colour),
                             reinterpret_cast<quillon::LParam>(text.c_str()));
}

// Returns the condition unchanged, so a caller can report and branch in one expression. An id of 0
// suppresses the box but not the result. The string id doubles as the help id.
bool CSystemManager::MessageIf(bool condition, uint32_t stringId)
{
    if (condition && stringId != 0) Box(AppString(stringId), BoxIcon::Warning, stringId);
    return condition;
}

// Differs from MessageIf only in passing 0 as the help id.
bool CSystemManager::WarningIf(bool condition, uint32_t stringId)
{
    if (condition && stringId != 0) Box(AppString(stringId), BoxIcon::Warning, 0);
    return condition;
}

bool CSystemManager::TextBoxIf(bool condition, const std::string& text)
{
    if (condition && !text.empty()) Box(text, BoxIcon::Warning, 0);
    return condition;
}

// Appends the non-empty parts of the last library error to the string, one per line: a message "A"
// with sub-messages "", "B", "" gives the string, then A, then B. Unlike MessageIf, it shows the
// box for an id of 0 too.
bool CSystemManager::ErrorBox(bool condition, uint32_t stringId)
{
    if (!condition) return condition;
    const QorErrorRecord& error = GetLastError();
    std::string text = AppString(stringId);
    for (const std::string* part : {&error.message, &error.subMessages[0], &error.subMessages[1], &error.subMessages[2]}) {
        if (!part->empty()) text.append("\n").append(*part);
    }
    Box(text, BoxIcon::Warning, stringId);
    return condition;
}

// Drivers and systems ------------------------------------------------------

void CSystemManager::AddDriver(std::unique_ptr<CUIDriver> driver)
{
    if (driver) m_drivers.insert(m_drivers.begin(), std::move(driver));
}

// Only records the choice; it takes effect when SelectPendingActiveSystem runs at the end of
// LoadDrivers.
void CSystemManager::SetPendingActiveSystem(CSystem* system, bool found)
{
    m_pendingActive = system;
    m_pendingActiveFound = found;
}

// Since AddDriver inserts at the front, loading host, VGA, P1 and P2 gives the order P2, P1, VGA,
// host. ChooseDefaultSystem searches in that order, so plug-ins are tried before the built-in
// drivers. Without the host setting, m_hostDriver stays as it was and no host driver is added.
void CSystemManager::LoadDrivers(bool embedded)
{
    if (GetSetting(Setting::UseHostAutoDriver) != 0) {
        auto host = std::make_unique<CUIDriver>(*this, "QOR", Q_SYSTEM_HOST_TYPE, DriverEntry::None);
        // The raw pointer is taken before ownership moves into the list. Each driver joins the
        // list before its systems are restored, so ContainsSystem can find them during the
        // restore.
        m_hostDriver = host.get();
        AddDriver(std::move(host));
        m_hostDriver->RestoreSystems(false);
        m_hostDriver->SetAllowedBufferAttributes(Q_IMAGE + Q_PROC);
    }
    std::filesystem::path vgaFile = quillon::FindProgramFile(kVgaLibrary);
    // When the search finds nothing, the path in the program folder is used, so the VGA driver
    // object is created in either case.
    if (vgaFile.empty()) vgaFile = GetProgramDir() / kVgaLibrary;
    auto vga = std::make_unique<CUIDriver>(*this, vgaFile, Q_SYSTEM_VGA_TYPE, DriverEntry::SystemEntry);
    m_vgaDriver = vga.get();
    AddDriver(std::move(vga));
    m_vgaDriver->RestoreSystems(false);
    for (const std::filesystem::path& file : quillon::FindProgramFiles(AppString(kPlugInPatternId))) {
        auto plugIn = std::make_unique<CUIDriver>(*this, file, 0, DriverEntry::PlugIn);
        CUIDriver* added = plugIn.get();
        AddDriver(std::move(plugIn));
        added->RestoreSystems(embedded);
    }
    SelectPendingActiveSystem();
}

void CSystemManager::SelectPendingActiveSystem()
{
    // The combo is filled even when no system is pending, and before the selection, so that the
    // row to select can exist.
    FillSystemCombo();
    if (!m_pendingActive) return;
    SetActiveSystem(m_pendingActive);
    OnActiveSystemChanged();
}

// Frees from the back, so the active driver at the front goes last. The watch thread is stopped
// before any system is freed, and the raw driver pointers are cleared afterwards because their
// owners are gone.
void CSystemManager::FreeDrivers()
{
    StopInfofileThread();
    // Remembered before anything is freed: as systems disappear, GetActiveSystem could start to
    // name another one, so IsActiveSystem compares with this pointer while the flag is set.
    m_exitActive = GetActiveSystem();
    m_freeingDrivers = true;
    if (m_combo) m_combo->Clear();
    while (!m_drivers.empty()) {
        // The systems are freed while their driver is still in the list, so lookups made during
        // the freeing can still reach it.
        m_drivers.back()->FreeSystems();
        m_drivers.pop_back();
    }
    m_freeingDrivers = false;
    m_exitActive = nullptr;
    m_hostDriver = nullptr;
    m_vgaDriver = nullptr;
    m_pendingActive = nullptr;
}

bool CSystemManager::IsActiveSystem(const CSystem* system) const
{
    return system && (m_freeingDrivers ? system == m_exitActive : system == GetActiveSystem());
}

bool CSystemManager::ContainsSystem(const CSystem* system) const
{
    return system && std::any_of(m_drivers.begin(), m_drivers.end(),
                                 [system](const auto& driver) { return driver->HasSystem(system); });
}

// Selects the current active system again, or clears the combo selection if there is none. Either
// way the old parse is dropped. Does nothing during FreeDrivers, where each removal would
// otherwise start a new selection.
void CSystemManager::ReselectActiveSystem()
{
    if (m_freeingDrivers) return;
    if (CSystem* active = GetActiveSystem())
        SetActiveSystem(active);
    else if (m_combo)
        m_combo->Select(nullptr);
    OnActiveSystemChanged();
}

void CSystemManager::ForgetSystem(const CSystem* system)
{
    // Removes the pending pointer so that a later SelectPendingActiveSystem cannot use a system
    // that is gone. The combo is left alone during FreeDrivers, which has already cleared it.
    if (m_pendingActive == system) SetPendingActiveSystem(nullptr, false);
    if (m_combo && !m_freeingDrivers) m_combo->RemoveRow(const_cast<CSystem*>(system));
}

void CSystemManager::FillSystemTree(CSystemTreeModel& tree) const
{
    tree.Clear();
    for (const auto& driver : m_drivers) driver->AddToTree(0, nullptr, tree);
}

// Takes the first driver with the document's board kind. If two share a kind, the one nearer the
// front wins, so the answer can change with the active system. Returns null if none matches.
CUIDriver* CSystemManager::FindDriverForDocument(const ISystemDocument& document) const
{
    const int32_t kind = document.GetOwnerSystem().boardKind;
    for (const auto& driver : m_drivers) {
        if (driver->GetBoardKind() == kind) return driver.get();
    }
    return nullptr;
}

void CSystemManager::GetDigitizerFormats(std::vector<std::string>& list) const
{
    if (CSystem* active = GetActiveSystem()) active->GetDigitizerFormats(list);
}

// Creates the folder on first use and keeps it until the destructor removes it. If creation fails,
// the result is an empty path and the next call tries again.
std::filesystem::path CSystemManager::GetTemporaryDcfPath()
{
    if (m_temporaryFolder.empty()) {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in
        // this buffer, so the string holds the real folder name afterwards.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/Quillon-XXXXXX";
        if (mkdtemp(pattern.data())) m_temporaryFolder = pattern;
    }
    return m_temporaryFolder.empty() ? std::filesystem::path() : m_temporaryFolder / kTemporaryDcfName;
}

// Looks only in the front driver, for its first system that is virtual or allocated. An allocated
// system in another driver does not count, so the result can be null although such a system
// exists.
CSystem* CSystemManager::GetActiveSystem() const
{
    if (m_drivers.empty()) return nullptr;
    for (const auto& system : m_drivers.front()->Systems()) {
        if (system->IsVirtual() || system->IsAllocated()) return system.get();
    }
    return nullptr;
}

void CSystemManager::SetActiveSystem(CSystem* system)
{
    // Null and systems in no driver of the list are ignored, which also guards the GetDriver call
    // below.
    if (!ContainsSystem(system)) return;
    CUIDriver* driver = system->GetDriver();
    driver->SetActiveSystem(system);
    auto it = std::find_if(m_drivers.begin(), m_drivers.end(), [driver](const auto& d) { return d.get() == driver; });
    // Moves one driver to the front and keeps the order of the rest: with A, B, C, choosing C
    // gives C, A, B. A plain swap would also displace A.
    if (it != m_drivers.end()) std::rotate(m_drivers.begin(), it, it + 1);
    if (m_combo) m_combo->Select(system);
}

void CSystemManager::OnActiveSystemChanged()
{
    // The drop comes before the request, so the new request is not discarded with the old one. It
    // also happens when the new system cannot be parsed, which keeps the former system's result
    // from being taken for it.
    m_watch.Drop();
    RequestParseForActiveSystem();
}

// Returns false, with no request made, when there is no active system or its board mode is 0.
bool CSystemManager::RequestParseForActiveSystem()
{
    CSystem* active = GetActiveSystem();
    if (!active || active->GetBoardMode() == 0) return false;
    m_watch.RequestParse({active->GetInfofileName(), active->GetOptionSection(), active->GetExposureTimerCount()});
    return true;
}

void CSystemManager::FillSystemCombo()
{
    if (!m_combo) return;
    m_combo->Clear();
    for (const auto& driver : m_drivers) {
        if (!driver->IsBuiltIn()) driver->FillCombo(*m_combo);
    }
}

int CSystemManager::CountSystems(bool countVirtual, bool countCompensation) const
{
    int count = 0;
    for (const auto& driver : m_drivers) count += driver->CountSystems(countVirtual, countCompensation);
    return count;
}

// Prefers the first system that is not a compensation system and is either real or already
// allocated, then falls back to the VGA driver's virtual system. The chosen one is allocated if
// needed before it is made active. Returns null only if no candidate is found; the result of
// AllocSystem is not examined.
CSystem* CSystemManager::ChooseDefaultSystem()
{
    CSystem* chosen = nullptr;
    for (const auto& driver : m_drivers) {
        for (const auto& system : driver->Systems()) {
            if (!system->IsCompensation() && (!system->IsVirtual() || system->IsAllocated())) {
                chosen = system.get();
                break;
            }
        }
        if (chosen) break;
    }
    if (!chosen && m_vgaDriver) chosen = m_vgaDriver->GetVirtualSystem();
    if (!chosen) return nullptr;
    if (!chosen->IsAllocated()) chosen->AllocSystem(0, chosen->GetDeviceNumber(), chosen->GetBoardModule());
    SetActiveSystem(chosen);
    OnActiveSystemChanged();
    return chosen;
}

namespace {

CSystem* FirstCompensationSystem(const CUIDriver* driver)
{
    if (!driver) return nullptr;
    for (const auto& system : driver->Systems()) {
        if (system->IsCompensation()) return system.get();
    }
    return nullptr;
}

}  // namespace

CSystem* CSystemManager::GetVgaCompensationSystem() const { return FirstCompensationSystem(m_vgaDriver); }

CSystem* CSystemManager::GetHostCompensationSystem() const { return FirstCompensationSystem(m_hostDriver); }

int32_t CSystemManager::GetAllowedBufferAttributes() const
{
    return m_drivers.empty() ? 0 : m_drivers.front()->GetAllowedBufferAttributes();
}

bool CSystemManager::HaltAllGrabs()
{
    bool anyRunning = false;
    // The call stands left of the || on purpose: with anyRunning first, the first running grab
    // would short-circuit the rest and leave their grabs going.
    for (const auto& driver : m_drivers) anyRunning = driver->HaltAllGrabs() || anyRunning;
    return anyRunning;
}

bool CSystemManager::IsAnyDeviceNotResponding() const
{
    return std::any_of(m_drivers.begin(), m_drivers.end(),
                       [](const auto& driver) { return driver->IsAnySystemNotResponding(); });
}

// The active system answers if there is one; otherwise the format comes from the settings,
// useCurrent is ignored and the result is 0. SetDefaultImageFormat splits the same way, so a
// format set without a system is read back from the settings.
int CSystemManager::GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const
{
    if (CSystem* active = GetActiveSystem()) return active->GetDefaultImageFormat(useCurrent, format);
    format = {GetSetting(Setting::DefaultSizeX),    GetSetting(Setting::DefaultSizeY),
              GetSetting(Setting::DefaultSizeBand), GetSetting(Setting::DefaultSizeBits),
              GetSetting(Setting::DefaultType),     GetSetting(Setting::DefaultAttribute)};
    return 0;
}

void CSystemManager::SetDefaultImageFormat(const ImageFormat& format)
{
    if (CSystem* active = GetActiveSystem()) return active->SetDefaultImageFormat(format);
    SetSetting(Setting::DefaultSizeX, format.sizeX);
    SetSetting(Setting::DefaultSizeY, format.sizeY);
    SetSetting(Setting::DefaultSizeBand, format.bands);
    SetSetting(Setting::DefaultSizeBits, format.bits);
    SetSetting(Setting::DefaultType, format.type);
    SetSetting(Setting::DefaultAttribute, format.attribute);
}

ImageFormat CSystemManager::GetFactoryImageFormat() { return ImageFormat(); }

// Interpreter ---------------------------------------------------------------

void CSystemManager::StartInterpreter()
{
    const std::string& section = AppString(kInterOptionsId);
    int32_t usage = GetProfileInt(section, AppString(kInterpreterUsageId), 1);
    // Writing the value straight back puts the default of 1 into the profile when the key was
    // absent.
    WriteProfileInt(section, AppString(kInterpreterUsageId), usage);
    m_interpreterUsageRead = true;
    // Only 1 means used. A stored 2 leaves the interpreter unstarted, and the destructor would
    // then write 0 in its place.
    m_interpreterUsed = usage == 1;
    if (!m_interpreterUsed) return;
    m_ui.SetWaitCursor(true);
    m_interpreter->Start();
    m_ui.SetWaitCursor(false);
}

void CSystemManager::StopInterpreter()
{
    if (!m_interpreter->Exists()) return;
    m_ui.SetWaitCursor(true);
    const std::string& section = AppString(kInterOptionsId);
    for (int button = 0; button < 3; ++button) {
        // The keys end in a space and the button number, from 0 to 2. The command lines are read
        // out before Shutdown, while the interpreter is still running.
        std::string key = AppString(kInterpreterCommandLineId) + " " + std::to_string(button);
        WriteProfileString(section, key, m_interpreter->GetCommandLine(button));
    }
    m_interpreter->Shutdown();
    m_ui.SetWaitCursor(false);
}

// Infofile watch thread -------------------------------------------------------

std::unique_ptr<CGenParamHandler> CSystemManager::TakeParsedHandler()
{
    // Asks for a parse only if none is outstanding, so work already begun ahead of time is used.
    // The thread runs at normal priority while the caller waits, and returns to idle afterwards.
    if (!m_watch.HasOutstandingRequest()) RequestParseForActiveSystem();
    SetWatchPriority(quillon::ThreadPriority::Normal);
    std::unique_ptr<CGenParamHandler> engine =
        m_watch.Take([this](quillon::Event& done) { m_ui.PumpedWait(done, kTakeSliceMs); });
    SetWatchPriority(quillon::ThreadPriority::Idle);
    // Starts the next parse ahead, so that a later call may find it done; batch mode skips this,
    // and each call there makes its own request when needed.
    if (!m_ui.IsBatchMode()) RequestParseForActiveSystem();
    return engine;
}

void CSystemManager::SetWatchPriority(quillon::ThreadPriority priority) { m_watch.SetPriority(priority); }

void CSystemManager::StopInfofileThread() { m_watch.Stop(m_watchStopTimeoutMs); }

// Commands ----------------------------------------------------------------

bool CSystemManager::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using M = CSystemManager;
    // Static, so the table is built once and shared by later calls. The button entries give a last
    // id and so cover ID_COMMAND_BUTTON_0 to ID_COMMAND_BUTTON_2 with one handler, which receives
    // the id to tell them apart.
    static const CommandEntry<M> kCommands[] = {
        OnCommand(ID_SYSTEM_SELECTION, &M::OnSystemSelection),
        OnUpdate(ID_SYSTEM_SELECTION, &M::OnUpdateAlwaysEnabled),
        OnCommand(ID_COMMAND_WINDOW, &M::OnCommandWindow),
        OnUpdate(ID_COMMAND_WINDOW, &M::OnUpdateCommandWindow),
        OnCommand(ID_COMMAND_BUTTON_0, &M::OnCommandButton, CN_COMMAND, ID_COMMAND_BUTTON_2),
        OnUpdate(ID_COMMAND_BUTTON_0, &M::OnUpdateCommandButton, ID_COMMAND_BUTTON_2),
        OnCommand(IDC_COMMAND_BOX, &M::OnCommandBoxEnter, CMDBOX_ENTER),
        OnUpdate(IDC_COMMAND_BOX, &M::OnUpdateCommandButton),
        OnCommand(ID_COMMAND_BUTTON_SETUP, &M::OnButtonSetup),
        OnUpdate(ID_COMMAND_BUTTON_SETUP, &M::OnUpdateInterpreterExists),
        OnCommand(ID_INTERPRETER_SETUP, &M::OnInterpreterSetup),
        OnUpdate(ID_INTERPRETER_SETUP, &M::OnUpdateInterpreterExists),
        OnCommand(ID_FOCUS_COMMAND_BOX, &M::OnFocusCommandBox),
        OnCommand(ID_CHILD_AREA, &M::OnChildArea),
        OnUpdate(ID_CHILD_AREA, &M::OnUpdateChildArea),
        OnCommand(ID_INTERPRETER_PREFERENCES, &M::OnInterpreterPreferences),
        OnCommand(IDC_ACTIVE_SYSTEM_COMBO, &M::OnActiveSystemSelected, CBN_SELENDOK),
    };
    return DispatchCommandMap(*this, kCommands, id, code, ui, info);
}

void CSystemManager::OnSystemSelection(uint32_t)
{
    if (m_shell) m_shell->ShowSystemSelection();
}

void CSystemManager::OnUpdateAlwaysEnabled(CCmdUI& ui) { ui.Enable(true); }

void CSystemManager::OnCommandWindow(uint32_t) { m_interpreter->ShowConsole(!m_interpreter->IsConsoleVisible()); }

void CSystemManager::OnUpdateCommandWindow(CCmdUI& ui)
{
    ui.Enable(m_interpreterUsed && m_interpreter->Exists());
    ui.SetCheck(m_interpreter->IsConsoleVisible() ? 1 : 0);
}

void CSystemManager::OnCommandButton(uint32_t id) { m_interpreter->OnCommandButton(id); }

void CSystemManager::OnCommandBoxEnter(uint32_t)
{
    // Without a shell the line is empty, and an empty line is not run.
    std::string line = m_shell ? m_shell->GetCommandBoxText() : std::string();
    if (!line.empty()) m_interpreter->RunCommandLine(line);
}

void CSystemManager::OnUpdateCommandButton(CCmdUI& ui)
{
    // Serves both the buttons and the command box. They are disabled without a library application
    // or an interpreter, and while a line started from the GUI is running, so a second one cannot
    // be started from there.
    ui.Enable(m_appId != 0 && m_interpreter->Exists() && !m_interpreter->IsRunningGuiLine());
}

void CSystemManager::OnButtonSetup(uint32_t) { m_interpreter->ShowButtonSetup(); }

void CSystemManager::OnInterpreterSetup(uint32_t) { m_interpreter->ShowSetup(); }

void CSystemManager::OnUpdateInterpreterExists(CCmdUI& ui) { ui.Enable(m_interpreter->Exists()); }

void CSystemManager::OnFocusCommandBox(uint32_t)
{
    if (m_shell) m_shell->FocusCommandBox();
}

void CSystemManager::OnChildArea(uint32_t)
{
    // Any non-zero setting counts as on and becomes 0; 0 becomes 1. The documents are refreshed
    // after the change, so they read the new value.
    SetSetting(Setting::ViewArea, GetSetting(Setting::ViewArea) ? 0 : 1);
    if (m_shell) m_shell->RefreshImageDocuments();
}

void CSystemManager::OnUpdateChildArea(CCmdUI& ui) { ui.SetCheck(GetSetting(Setting::ViewArea) ? 1 : 0); }

void CSystemManager::OnInterpreterPreferences(uint32_t)
{
    if (m_shell) m_shell->ShowPreferences(16);
}

void CSystemManager::OnActiveSystemSelected(uint32_t)
{
    // With no combo or no selected row, the active system and its parse stay as they are.
    CSystem* system = m_combo ? m_combo->GetSelected() : nullptr;
    if (!system) return;
    SetActiveSystem(system);
    OnActiveSystemChanged();
}
