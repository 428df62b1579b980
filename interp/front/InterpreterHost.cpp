/*
 * Connects the program to the interpreter application object, m_app, which exists only between
 * Start() and Shutdown(). Start() builds it, gives it the default paths and button lines, runs the
 * startup and then defines the program's macros; Shutdown() removes the macros and lines before it
 * destroys the object. The other calls mostly pass straight through, and without m_app they do
 * nothing or return an empty or false result. Paths and button lines are edited in local copies,
 * which are handed over only when the dialog is confirmed.
 */
#include "interp/front/InterpreterHost.h"

#include <algorithm>

#include "app/AppStrings.h"
#include "app/core/SystemManager.h"
#include "interp/InterProgramModules.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"

namespace {

constexpr uint32_t kInterOptionsId = 1151;
constexpr uint32_t kCommandLineKeyId = 1201;
constexpr uint32_t kStartupFailedId = 1001;
constexpr uint32_t kApplicationMacroId = 1303;  // "OvalisAPP"
constexpr uint32_t kActiveAppMacroId = 1311;    // "ACTAPP"
// Both arrays are indexed by button number in ReadCommandLines(), so each needs an entry for every
// button up to CInterApp::kButtonCount.
constexpr uint32_t kFullButtonLines[] = {1250, 1251, 1257};
constexpr uint32_t kReducedButtonLines[] = {1255, 1256, 1257};

// A program-folder path from a string whose parts are separated by '\'.
std::string ProgramPath(const std::filesystem::path& folder, uint32_t stringId)
{
    // The copy is changed, not the string table; '\' has to become '/' to count as a separator on
    // this system.
    std::string relative = AppString(stringId);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return (folder / relative).lexically_normal().string();
}

InterPaths ToInterPaths(const InterpreterPaths& paths)
{
    return {paths.startupFile, paths.helpFolder, paths.imageFolder};
}

}  // namespace

CInterpreterHost::CInterpreterHost(CSystemManager& manager, std::unique_ptr<IInterAppUi> ui, Options options)
    : m_manager(manager), m_ui(std::move(ui)), m_options(std::move(options))
{
    // An empty folder means the program's own; it is settled here because the default paths and
    // the module search both use it.
    if (m_options.programFolder.empty())
        m_options.programFolder = GetProgramDir();
}

CInterpreterHost::CInterpreterHost(CSystemManager& manager, std::unique_ptr<IInterAppUi> ui)
    : CInterpreterHost(manager, std::move(ui), Options())
{
}

CInterpreterHost::~CInterpreterHost() = default;

bool CInterpreterHost::Start()
{
    // A second call changes nothing and still reports success.
    if (m_app)
        return true;
    InterAppResources resources;
    resources.loadString = [](uint32_t id) { return AppString(id); };
    m_app = std::make_unique<CInterApp>(*m_ui, std::move(resources),
                                        InterAppConfig{m_options.programFolder, m_options.stopTimeoutMs});
    CSystemManager& manager = m_manager;
    // The hooks hold a reference to the manager, which therefore has to outlive m_app. They switch
    // its bench flag on and off around a line.
    m_app->SetLineHooks([&manager] { manager.SetBenchNextCall(true); },
                        [&manager] { manager.SetBenchNextCall(false); });
    const std::filesystem::path& folder = m_options.programFolder;
    m_app->SetDefaultPaths({ProgramPath(folder, 1438), ProgramPath(folder, 1440), ProgramPath(folder, 1444)},
                           ProgramPath(folder, 1439));
    const bool full = HasBlobModule();
    ReadCommandLines(full);

    // Must come before SendPaths(): the start-up dialog may change the paths, and
    // OnStartupFailed() only stores them.
    if (m_app->Startup() == static_cast<int32_t>(kStartupFailedId))
        OnStartupFailed();
    m_app->Resume();
    m_app->SendPaths();
    m_app->DefineMacroFromIdInt(kApplicationMacroId, static_cast<int32_t>(m_manager.GetApplicationId()));
    // Refers to the application macro by its id, so it follows that macro's definition; Shutdown()
    // deletes the two in the opposite order.
    m_app->DefineMacroRef(kActiveAppMacroId, kApplicationMacroId, "");
    // Defined only when the blob module is missing; with the module the name is left alone here.
    if (!full)
        m_app->DefineMacro("QOR_FULL_ENABLED", "0");
    return true;
}

// The optional blob module decides which default button lines there are.
bool CInterpreterHost::HasBlobModule() const
{
    CInterProgramModules modules(m_options.programFolder);
    IInterModules::Handle blob = modules.Open("QORBLOB.DLL");
    // Opened only to learn whether it loads, so the handle is given back at once.
    if (blob)
        modules.Close(blob);
    return blob != nullptr;
}

void CInterpreterHost::ReadCommandLines(bool full)
{
    const std::string& section = AppString(kInterOptionsId);
    for (int n = 0; n < CInterApp::kButtonCount; ++n) {
        const std::string key = AppString(kCommandLineKeyId) + " " + std::to_string(n);
        const uint32_t fallback = full ? kFullButtonLines[n] : kReducedButtonLines[n];
        // The stored line wins, and the default is used when the profile has none. Writing the
        // result back puts the default into the profile, so a later start with or without the blob
        // module finds that line and keeps it.
        std::string line = GetProfileString(section, key, AppString(fallback));
        WriteProfileString(section, key, line);
        m_app->SetCommandLine(CInterApp::kFirstButton + n, line);
    }
}

// The startup file or one of its parts is missing: a warning, the start-up
// dialog or nothing, by "Show InterStartup When None".
void CInterpreterHost::OnStartupFailed()
{
    // 0 stays silent and 1 warns; any other value opens the dialog.
    const int32_t show = m_manager.GetSetting(Setting::ShowInterStartupWhenNone);
    if (show == 0)
        return;
    if (show == 1) {
        m_manager.WarningIf(true, kStartupFailedId);
        return;
    }
    InterPaths paths = m_app->Paths();
    if (m_ui->EditPaths(paths, true))
        m_app->SetPaths(paths);
}

void CInterpreterHost::Shutdown()
{
    if (!m_app)
        return;
    // Macros and button lines are taken out while m_app still works; after the reset the public
    // calls fall back to their empty answers.
    m_app->DeleteMacroFromId(kActiveAppMacroId);
    m_app->DeleteMacroFromId(kApplicationMacroId);
    for (int n = 0; n < CInterApp::kButtonCount; ++n)
        m_app->RemoveCommandLine(CInterApp::kFirstButton + n);
    m_app->Shutdown();
    m_app.reset();
}

bool CInterpreterHost::IsExecutingLine() const
{
    // Asks which thread is calling, not whether m_app exists, so the answer depends on the caller.
    return CInterApp::IsInterpreterThread();
}

bool CInterpreterHost::IsRunningGuiLine() const
{
    return m_app && m_app->IsRunningGuiLine();
}

bool CInterpreterHost::IsConsoleVisible() const
{
    return m_app && m_app->IsConsoleVisible();
}

bool CInterpreterHost::IsConsoleActive() const
{
    // The user interface is asked only while m_app exists, though m_ui itself lives as long as the
    // host.
    return m_app && m_ui->IsConsoleActive();
}

void CInterpreterHost::ShowConsole(bool show)
{
    if (m_app)
        m_app->ShowConsole(show);
}

std::string CInterpreterHost::GetCommandLine(int button) const
{
    std::string line;
    // The button number counts from 0 and is shifted to the application's command ids by
    // kFirstButton; the line stays empty without m_app.
    if (m_app)
        m_app->GetCommandLine(CInterApp::kFirstButton + button, line);
    return line;
}

void CInterpreterHost::SetCommandLine(int button, const std::string& line)
{
    if (m_app)
        m_app->SetCommandLine(CInterApp::kFirstButton + button, line);
}

void CInterpreterHost::OnCommandButton(uint32_t id)
{
    if (m_app)
        m_app->OnCommandButton(id);
}

void CInterpreterHost::RunCommandLine(const std::string& line)
{
    if (m_app)
        m_app->RunCommandLine(line);
}

void CInterpreterHost::ShowButtonSetup()
{
    if (!m_app)
        return;
    // The dialog works on copies of the current lines, so cancelling leaves every button as it
    // was.
    std::array<std::string, CInterApp::kButtonCount> lines;
    for (int n = 0; n < CInterApp::kButtonCount; ++n)
        lines[n] = GetCommandLine(n);
    if (!m_ui->EditCommandButtons(lines))
        return;
    for (int n = 0; n < CInterApp::kButtonCount; ++n)
        SetCommandLine(n, lines[n]);
}

void CInterpreterHost::ShowSetup()
{
    if (!m_app)
        return;
    InterPaths paths = m_app->Paths();
    if (!m_ui->EditPaths(paths, false))
        return;
    m_app->SetPaths(paths);
    // SetPaths() alone does not send the paths on, so each change made while running is followed
    // by SendPaths().
    m_app->SendPaths();
}

InterpreterPaths CInterpreterHost::GetPaths() const
{
    if (!m_app)
        return {};
    // The fields are copied into the result, so the caller keeps no reference into m_app.
    const InterPaths& paths = m_app->Paths();
    return {paths.startupFile, paths.helpFolder, paths.imageFolder};
}

void CInterpreterHost::SetPaths(const InterpreterPaths& paths)
{
    if (!m_app)
        return;
    m_app->SetPaths(ToInterPaths(paths));
    m_app->SendPaths();
}

void CInterpreterHost::DefineMacro(const std::string& name, const std::string& value)
{
    if (m_app)
        m_app->DefineMacro(name, value);
}

void CInterpreterHost::DeleteMacro(const std::string& name)
{
    if (m_app)
        m_app->DeleteMacro(name);
}

void CInterpreterHost::ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName)
{
    if (m_app)
        m_app->ReportActiveImage(kindId, macroName, shownName);
}
