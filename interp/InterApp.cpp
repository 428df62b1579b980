// The interpreter thread: its shared state, the read-execute loop, the stop
// protocol, the console window's visibility, the command-button lines and
// the GUI lines' workers.
#include "interp/InterApp.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "interp/InterAppShared.h"
#include "platform/LogSink.h"

namespace {

thread_local bool t_interpreterThread = false;

// How often a bounded wait breaks the lines that still run.
constexpr uint32_t kBreakSliceMs = 50;

}  // namespace

CInterApp::Shared::Shared(const std::filesystem::path& programFolder)
    : modules(programFolder), engine(InterEngineServices{&console, &library, &modules, &processes})
{
}

// The mutex stays held while the hook runs, so a hook of the loop and one of a GUI line never
// overlap, and replacing the hooks waits until a running one has returned. A hook must not call
// SetLineHooks itself: it would lock the same mutex twice.
void CInterApp::Shared::RunHook(bool before)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    const std::function<void()>& hook = before ? beforeLine : afterLine;
    if (hook)
        hook();
}

// The count and the event change under one mutex, so workersIdle cannot be set while a worker is
// still counted.
void CInterApp::Shared::WorkerStarted()
{
    std::lock_guard<std::mutex> lock(workerMutex);
    ++workers;
    workersIdle.Reset();
}

void CInterApp::Shared::WorkerEnded()
{
    std::lock_guard<std::mutex> lock(workerMutex);
    if (--workers == 0)
        workersIdle.Set();
}

CInterApp::InterpreterThreadScope::InterpreterThreadScope() : m_previous(t_interpreterThread)
{
    t_interpreterThread = true;
}

CInterApp::InterpreterThreadScope::~InterpreterThreadScope()
{
    // Restoring the earlier value instead of false lets scopes nest: an inner one that ends leaves
    // the outer one's mark in place.
    t_interpreterThread = m_previous;
}

bool CInterApp::IsInterpreterThread()
{
    return t_interpreterThread;
}

CInterApp::CInterApp(IInterAppUi& ui, InterAppResources resources, InterAppConfig config)
    : m_ui(ui),
      m_resources(std::move(resources)),
      m_config(std::move(config)),
      m_shared(std::make_shared<Shared>(m_config.programFolder))
{
}

CInterApp::~CInterApp()
{
    // Normally Shutdown ran; otherwise the thread is asked to end and given
    // the stop time-out, like at shutdown.
    m_shared->console.Detach();
    if (m_consoleView)
        m_ui.DestroyConsole();
    // Stop asks the loop to end and mayExit releases the thread from its wait after the loop; Join
    // depends on both.
    m_shared->engine.Stop();
    m_shared->mayExit.Set();
    if (m_thread.IsAttached())
        m_thread.Join(m_config.stopTimeoutMs);
    ReleaseBreakSignal();
}

void CInterApp::SetDefaultPaths(const InterPaths& defaults, std::string interpreterFolder)
{
    m_defaults = defaults;
    m_paths = defaults;
    m_interpreterFolder = std::move(interpreterFolder);
}

void CInterApp::SetLineHooks(std::function<void()> before, std::function<void()> after)
{
    std::lock_guard<std::mutex> lock(m_shared->hookMutex);
    m_shared->beforeLine = std::move(before);
    m_shared->afterLine = std::move(after);
}

CInterEngine& CInterApp::Engine()
{
    return m_shared->engine;
}

CInterConsoleModel& CInterApp::Screen()
{
    return m_shared->console.Screen();
}

bool CInterApp::IsEngineStarted() const
{
    return m_shared->engine.IsStarted();
}

int CInterApp::Mode() const
{
    return m_shared->mode.load();
}

bool CInterApp::IsPromptWaiting() const
{
    return m_shared->engine.IsPromptWaiting();
}

bool CInterApp::IsThreadEnded() const
{
    return !m_thread.IsRunning();
}

// The thread --------------------------------------------------------------

bool CInterApp::Resume()
{
    // The thread captures its own reference to the shared state and not this, so a thread left
    // behind can go on after CInterApp is destroyed.
    std::shared_ptr<Shared> shared = m_shared;
    return m_thread.Start("QOR Interpreter", [shared] {
        InterpreterThreadScope scope;
        CInterEngine& engine = shared->engine;
        engine.SetStatus(IS_OK);
        shared->mode = kLoop;
        while (engine.ReadExecuteStep()) {
        }
        shared->mode = kIdle;
        // CloseConsole waits for loopEnded; the thread then stays parked until Shutdown or the
        // destructor sets mayExit, and only then returns the engine's status.
        shared->loopEnded.Set();
        shared->mayExit.Wait();
        return static_cast<int>(engine.Status());
    });
}

// A helper thread polls the event while the GUI thread serves its queue. With 5000 ms it waits in
// slices of 50 ms, about 100 at most, and breaks the engine after each slice that brought no
// signal, so a line started in between is broken too. A time-out of 0 skips the loop and gives
// false even for an event already set.
bool CInterApp::WaitBounded(quillon::Event& done)
{
    quillon::Event finished(quillon::Event::ManualReset);
    bool signalled = false;
    CInterEngine& engine = m_shared->engine;
    const uint32_t timeoutMs = m_config.stopTimeoutMs;
    std::thread timer([&] {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!signalled && std::chrono::steady_clock::now() < end) {
            signalled = done.Wait(std::min(timeoutMs, kBreakSliceMs));
            if (!signalled)
                engine.Break();
        }
        finished.Set();
    });
    m_ui.WaitServingGui(finished);
    // The helper uses these locals by reference, so it must be joined before they go; the join
    // also orders its last write to signalled before the read below.
    timer.join();
    return signalled;
}

void CInterApp::CloseConsole()
{
    if (!ConsoleExists())
        return;
    Shared& shared = *m_shared;
    shared.engine.Stop();
    shared.console.Screen().PulseKeyAvailable();
    // A thread that was never started would not set loopEnded, so there is no wait for it.
    // m_threadLeft later spares Shutdown a second full wait.
    if (m_thread.IsAttached() && !WaitBounded(shared.loopEnded)) {
        m_threadLeft = true;
        LogPrintf("The interpreter's loop did not end within %u ms; its thread is left to finish on its own.\n",
                  m_config.stopTimeoutMs);
    }
    // From here on RunCommandLine starts nothing. The console lets go of the view before the
    // window is destroyed, and the null view makes a later CloseConsole return at once.
    m_closing = true;
    shared.console.Detach();
    m_ui.DestroyConsole();
    m_consoleView = nullptr;
}

void CInterApp::ForgetConsole()
{
    m_shared->console.Detach();
    m_consoleView = nullptr;
}

void CInterApp::OnBreakKey()
{
    m_shared->engine.Break();
    Screen().PulseKeyAvailable();
}

bool CInterApp::WaitForWorkers()
{
    if (m_shared->workersIdle.IsSet())
        return true;
    m_shared->engine.Break();
    if (WaitBounded(m_shared->workersIdle))
        return true;
    LogPrintf("A command line of the GUI did not end within %u ms; it is left to finish on its own.\n",
              m_config.stopTimeoutMs);
    return false;
}

// The console window ----------------------------------------------------------

void CInterApp::ShowConsole(bool show)
{
    if (m_consoleCreated && ConsoleExists())
        m_ui.ShowConsole(show);
}

bool CInterApp::IsConsoleVisible() const
{
    return ConsoleExists() && m_ui.IsConsoleVisible();
}

// Command-button lines ---------------------------------------------------------

bool CInterApp::SetCommandLine(uint32_t id, const std::string& text)
{
    m_commandLines[id] = text;
    return true;
}

bool CInterApp::GetCommandLine(uint32_t id, std::string& text) const
{
    auto it = m_commandLines.find(id);
    // The text is overwritten in either case; a stored empty line still counts as found, which is
    // why OnCommandButton tests for empty too.
    text = it == m_commandLines.end() ? std::string() : it->second;
    return it != m_commandLines.end();
}

void CInterApp::RemoveCommandLine(uint32_t id)
{
    m_commandLines.erase(id);
}

void CInterApp::OnCommandButton(uint32_t id)
{
    std::string line;
    // Read once before the dialog, so letting go of Ctrl while choosing does not change whether
    // the line is stored.
    const bool ctrl = m_ui.IsCtrlHeld();
    if (GetCommandLine(id, line) && !line.empty() && !ctrl) {
        RunCommandLine(line);
        return;
    }
    std::string list = ChooseCommandList();
    if (list.empty())
        return;
    line = "execcl \"" + list + "\"";
    RunCommandLine(line);
    if (ctrl)
        SetCommandLine(id, line);
}

std::string CInterApp::ChooseCommandList()
{
    return m_ui.BrowseFile(Text(m_resources.filePatternId), Text(m_resources.fileDescriptionId),
                           Text(m_resources.fileTitleId));
}

// GUI lines ---------------------------------------------------------------

bool CInterApp::IsRunningGuiLine() const
{
    return m_shared->busy.load();
}

bool CInterApp::RunCommandLine(std::string_view text)
{
    Shared& shared = *m_shared;
    // The exchange tests and claims the flag in one step, so two callers cannot both start a line.
    // The claim is given back here only when nothing started; otherwise the worker clears it.
    if (shared.busy.exchange(true))
        return false;
    bool started = false;
    if (m_consoleCreated && !m_closing) {
        m_ui.SetWaitCursor(true);
        started = StartCommandThread(std::string(text));
        m_ui.SetWaitCursor(false);
    }
    if (!started)
        shared.busy = false;
    return started;
}

bool CInterApp::StartCommandThread(std::string line)
{
    std::shared_ptr<Shared> shared = m_shared;
    // Counted before the thread exists, so WaitForWorkers cannot find the workers idle while one
    // is being started; the catch takes the count back.
    shared->WorkerStarted();
    try {
        std::thread([shared, line = std::move(line)] {
            InterpreterThreadScope scope;
            InterCallFrame frame;
            shared->engine.ExecuteEchoed(frame, line);
            shared->busy = false;
            shared->WorkerEnded();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        shared->WorkerEnded();
        return false;
    }
}

// Folders -----------------------------------------------------------------

std::string CInterApp::GetCurrentDir()
{
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    return (ec ? std::string(".") : current.string()) + "/";
}

bool CInterApp::ChangeToFileDir(const std::string& path, std::string& name)
{
    std::filesystem::path file(path);
    std::error_code ec;
    // With /cl/start.cl the folder /cl becomes current and the name is start.cl; a bare start.cl
    // has no parent, so ec stays clear and the folder is kept.
    if (file.has_parent_path())
        std::filesystem::current_path(file.parent_path(), ec);
    if (ec || file.filename().empty()) {
        name = path;
        return false;
    }
    name = file.filename().string();
    return true;
}
