// The interpreter's front end: start-up with the profile settings, the
// engine start and its banner, the paths, the default command lists,
// shutdown, and the macro interface through which the program publishes
// its library ids.
#include <signal.h>

#include <atomic>
#include <system_error>

#include "interp/InterApp.h"
#include "interp/InterAppShared.h"
#include "platform/Format.h"
#include "platform/Profile.h"

#ifndef QUILLON_VERSION
#define QUILLON_VERSION "1.0.0"
#endif

namespace {

// The engine that Ctrl+C in the program's terminal breaks.
std::atomic<CInterEngine*> g_breakEngine{nullptr};
// The SIGINT action found by InstallBreakSignal, kept so that ReleaseBreakSignal can put it back.
struct sigaction g_previousInterrupt;

void OnInterrupt(int)
{
    if (CInterEngine* engine = g_breakEngine.load())
        engine->Break();
}

std::string WithSeparator(std::string folder)
{
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        folder += '/';
    return folder;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

std::string CInterApp::Text(uint32_t id) const
{
    return m_resources.loadString ? m_resources.loadString(id) : std::string();
}

// Profile -----------------------------------------------------------------

void CInterApp::ReadProfile()
{
    const std::string section = Text(m_resources.profileSectionId);
    // Each value is written back as read, so a key that was missing is in the profile afterwards
    // with its default. SetDefaultPaths must have run by then to supply the fallbacks.
    auto read = [&](uint32_t keyId, const std::string& fallback) {
        std::string value = GetProfileString(section, Text(keyId), fallback);
        WriteProfileString(section, Text(keyId), value);
        return value;
    };
    m_paths.startupFile = read(m_resources.startupKeyId, m_defaults.startupFile);
    m_paths.helpFolder = read(m_resources.helpPathKeyId, m_defaults.helpFolder);
    m_paths.imageFolder = read(m_resources.imagePathKeyId, m_defaults.imageFolder);
    int32_t newAlloc = GetProfileInt(section, Text(m_resources.newQappAllocKeyId), 0);
    WriteProfileInt(section, Text(m_resources.newQappAllocKeyId), newAlloc);
    m_loadDefaultLists = newAlloc != 0;
}

// The New QappAlloc value is left out: nothing changes it after ReadProfile, which has already
// written it back.
void CInterApp::WriteProfile() const
{
    const std::string section = Text(m_resources.profileSectionId);
    WriteProfileString(section, Text(m_resources.startupKeyId), m_paths.startupFile);
    WriteProfileString(section, Text(m_resources.helpPathKeyId), m_paths.helpFolder);
    WriteProfileString(section, Text(m_resources.imagePathKeyId), m_paths.imageFolder);
}

// Start ---------------------------------------------------------------------

int32_t CInterApp::Startup()
{
    ReadProfile();
    m_consoleView = m_ui.CreateConsole(*this);
    if (!m_consoleView)
        return static_cast<int32_t>(m_resources.noConsoleId);
    m_shared->console.Attach(m_consoleView);
    m_consoleCreated = true;

    // The startup file runs on the GUI thread, which therefore counts as an interpreter thread
    // until Startup returns.
    InterpreterThreadScope scope;
    m_shared->mode = kBusy;
    std::error_code ec;
    // The current folder belongs to the whole process, so the move to the startup file's folder is
    // undone below. For /qor/start.cl the engine gets start.cl; if the move fails, it gets the
    // full path.
    const std::filesystem::path remembered = std::filesystem::current_path(ec);
    std::string name;
    const bool ran = StartEngine(ChangeToFileDir(m_paths.startupFile, name) ? name : m_paths.startupFile);
    m_shared->mode = kIdle;
    // StartEngine also gives true when Init failed, so its result cannot tell whether command
    // lists can be loaded.
    if (IsEngineStarted() && m_loadDefaultLists)
        LoadDefaultCommandLists();
    if (!remembered.empty())
        std::filesystem::current_path(remembered, ec);
    if (ran)
        return kStarted;
    m_ui.PostCommand(m_resources.commandWindowId);
    return static_cast<int32_t>(m_resources.startupFailedId);
}

bool CInterApp::StartEngine(const std::string& startupFile)
{
    CInterEngine& engine = m_shared->engine;
    if (!engine.Init({"QORINTER.EXE", startupFile, "-qor_ocr_functions_enable"})) {
        // The engine counts as not started: no line runs from now on.
        PrintBanner();
        m_shared->console.Write(quillon::Format("-- %s (%d) --\n", InterErrorMessage(IS_INIT_MEMORY), IS_INIT_MEMORY));
        return true;
    }
    // A raw pointer, because the engine is part of Shared: a shared_ptr held by the engine's own
    // hooks would keep Shared alive for good.
    Shared* shared = m_shared.get();
    bool hooks;
    {
        // The lock ends before the startup file runs, as RunHook takes the same mutex. The engine
        // is hooked only if both hooks are set by now; later ones can replace them through Shared,
        // but hooks first set after this are not called.
        std::lock_guard<std::mutex> lock(shared->hookMutex);
        hooks = shared->beforeLine && shared->afterLine;
    }
    if (hooks)
        engine.SetLineHooks([shared] { shared->RunHook(true); }, [shared] { shared->RunHook(false); });
    // Cleared here so that the status read below is the startup file's, and again afterwards so
    // that its failure does not carry over into the lines that follow.
    engine.SetStatus(IS_OK);
    InstallBreakSignal();
    engine.ExecuteLine(engine.ConsoleFrame(), "execcl " + Quoted(startupFile));
    const bool ran = engine.Status() == IS_OK;
    engine.SetStatus(IS_OK);
    PrintBanner();
    SendPaths();
    return ran;
}

void CInterApp::PrintBanner()
{
    m_shared->console.Write(std::string("\nQORINTER  Version ") + QUILLON_VERSION + "\n");
    m_shared->console.Write(quillon::Format(Text(m_resources.imageMacroNoticeId), Text(m_resources.activeImageMacroId)));
    m_shared->console.Write(quillon::Format(Text(m_resources.childMacroNoticeId), Text(m_resources.activeChildMacroId)));
}

void CInterApp::InstallBreakSignal()
{
    // The first engine to start keeps the signal; another one in the same process leaves the
    // handler and the saved action alone.
    CInterEngine* expected = nullptr;
    if (!g_breakEngine.compare_exchange_strong(expected, &m_shared->engine))
        return;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previousInterrupt);
}

void CInterApp::ReleaseBreakSignal()
{
    CInterEngine* mine = &m_shared->engine;
    // Only the owner restores, so the destructor's call after Shutdown does nothing. The old
    // action returns before the pointer is cleared, since OnInterrupt would swallow a Ctrl+C that
    // came in between.
    if (g_breakEngine.load() != mine)
        return;
    sigaction(SIGINT, &g_previousInterrupt, nullptr);
    g_breakEngine.compare_exchange_strong(mine, nullptr);
}

void CInterApp::SendPaths()
{
    CInterEngine& engine = m_shared->engine;
    engine.PostFrontEndLine("helppath " + Quoted(WithSeparator(m_paths.helpFolder)));
    // Not through the macro interface: a '-' in the folder is kept.
    engine.PostFrontEndLine("macro " + Text(m_resources.imagePathMacroId) + " " + Quoted(m_paths.imageFolder));
}

void CInterApp::LoadDefaultCommandLists()
{
    CInterEngine& engine = m_shared->engine;
    const std::string folder = WithSeparator(m_interpreterFolder);
    // Earlier lists of these names are deleted first, so the loads define them anew.
    engine.RunFrontEndLine("delcl qappallocdefault");
    engine.RunFrontEndLine("delcl qappfreedefault");
    engine.RunFrontEndLine("loadcl qappallocdefault " + Quoted(folder + "qallocd.cl"));
    engine.RunFrontEndLine("loadcl qappfreedefault " + Quoted(folder + "qfreed.cl"));
}

// Stop ----------------------------------------------------------------------

void CInterApp::Shutdown()
{
    WriteProfile();
    CloseConsole();
    {
        // Once this block is passed no hook runs any more, and what the hooks captured can go
        // away; a worker that is still running finds them null.
        std::lock_guard<std::mutex> lock(m_shared->hookMutex);
        m_shared->beforeLine = nullptr;
        m_shared->afterLine = nullptr;
    }
    // Set before the join, because the thread waits for this after its loop and cannot end without
    // it.
    m_shared->mayExit.Set();
    const bool workersEnded = WaitForWorkers();
    // A thread that CloseConsole gave up on already had its time-out, so Join with 0 only looks
    // whether it has ended meanwhile.
    const bool threadEnded = !m_thread.IsAttached() || m_thread.Join(m_threadLeft ? 0 : m_config.stopTimeoutMs);
    ReleaseEngine(workersEnded && threadEnded);
}

void CInterApp::ReleaseEngine(bool threadsEnded)
{
    CInterEngine& engine = m_shared->engine;
    engine.PostFrontEndLine("delmacro " + Text(m_resources.imagePathMacroId));
    ReleaseBreakSignal();
    // Modules a thread that was left running may still use stay loaded.
    if (m_consoleCreated && threadsEnded)
        engine.ReleaseModules();
}

// Macro interface -------------------------------------------------------------

std::string CInterApp::MacroPart(uint32_t id) const
{
    // The image suffix counts as empty, so image names are the bare prefix: with prefix OBJ the
    // image id gives OBJ, and the child id, whose text is CH, gives OBJCH.
    return id == m_resources.imageMacroId ? std::string() : Text(id);
}

// Until the console was created and the engine started, definitions and deletions are dropped, not
// queued.
bool CInterApp::CanPublish() const
{
    return m_consoleCreated && IsEngineStarted();
}

void CInterApp::DefineMacro(std::string_view name, std::string_view value)
{
    if (CanPublish())
        m_shared->engine.PublishMacro(name, value);
}

void CInterApp::DefineMacroFromId(uint32_t nameId, std::string_view value)
{
    DefineMacro(MacroPart(nameId), value);
}

void CInterApp::DefineMacroFromIdInt(uint32_t nameId, int32_t value)
{
    DefineMacro(MacroPart(nameId), std::to_string(value));
}

// The value is the name of another macro: ACTCH with prefix OBJ and the child suffix gets the
// value OBJCH.
void CInterApp::DefineMacroRef(uint32_t nameId, uint32_t suffixId, std::string_view prefix)
{
    DefineMacro(Text(nameId), std::string(prefix) + MacroPart(suffixId));
}

// The value is built like the name in DefineNumberedMacro, such as OBJCH_3 for number 3, so the
// reference matches that macro.
void CInterApp::DefineMacroRefNumbered(uint32_t nameId, uint32_t suffixId, int32_t number, std::string_view prefix)
{
    DefineMacro(Text(nameId), std::string(prefix) + MacroPart(suffixId) + "_" + std::to_string(number));
}

void CInterApp::DefineObjectMacro(uint32_t suffixId, std::string_view prefix, std::string_view value)
{
    DefineMacro(std::string(prefix) + MacroPart(suffixId), value);
}

void CInterApp::DefineObjectMacroInt(uint32_t suffixId, std::string_view prefix, int32_t value)
{
    DefineObjectMacro(suffixId, prefix, std::to_string(value));
}

void CInterApp::DefineNumberedMacro(uint32_t suffixId, std::string_view prefix, int32_t number, std::string_view value)
{
    DefineMacro(std::string(prefix) + MacroPart(suffixId) + "_" + std::to_string(number), value);
}

void CInterApp::DefineNumberedMacroInt(uint32_t suffixId, std::string_view prefix, int32_t number, int32_t value)
{
    DefineNumberedMacro(suffixId, prefix, number, std::to_string(value));
}

void CInterApp::DeleteMacro(std::string_view name)
{
    if (CanPublish())
        m_shared->engine.UnpublishMacro(name);
}

void CInterApp::DeleteMacroFromId(uint32_t nameId)
{
    DeleteMacro(MacroPart(nameId));
}

// Prefix and suffix must be those of the definition, since the name is built again from them here.
void CInterApp::DeleteObjectMacro(uint32_t suffixId, std::string_view prefix)
{
    DeleteMacro(std::string(prefix) + MacroPart(suffixId));
}

void CInterApp::DeleteNumberedMacro(uint32_t suffixId, std::string_view prefix, int32_t number)
{
    DeleteMacro(std::string(prefix) + MacroPart(suffixId) + "_" + std::to_string(number));
}

void CInterApp::ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName)
{
    if (!ConsoleExists())
        return;
    // Repeats are dropped by comparing all three values, so a new kind or macro name reports again
    // even when the printed name stays the same.
    if (kindId == m_lastReport.kind && macroName == m_lastReport.macroName && shownName == m_lastReport.shownName)
        return;
    m_lastReport = {kindId, macroName, shownName};
    const std::string& name = shownName.empty() ? macroName : shownName;
    m_shared->engine.PostPrintOverPrompt(
        quillon::Format(Text(m_resources.imageNowForId), Text(m_resources.activeImageMacroId), name) +
        quillon::Format(Text(m_resources.childNowForId), Text(m_resources.activeChildMacroId), name));
}

std::string CInterApp::GetDocMacroName(std::string_view title)
{
    // The title cells.tif gives cells and a.b.tif gives a; without a dot find returns npos and
    // substr keeps the whole title.
    return std::string(title.substr(0, title.find('.')));
}
