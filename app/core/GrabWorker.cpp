/*
 * A worker thread makes the blocking grab calls for the GUI thread, one command at a time.
 * PostCommand writes the command into the Shared block and sets its command event; Run copies it
 * out, makes the call through RunGrabCall, stores the error record and sets done, for which
 * WaitCommand waits while messages are pumped. The mutex guards the command and error fields but
 * is not held during the library call. Start has to come before the first command, and WaitCommand
 * after a post decides whether the worker counts as not responding.
 */
#include "app/core/GrabWorker.h"

#include <mutex>

#include "app/AppStrings.h"
#include "app/core/QorErrorRecord.h"
#include "app/core/ShellServices.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"

namespace {

constexpr uint32_t kSliceMs = 200;
constexpr uint32_t kAbortWaitMs = 500;
constexpr uint32_t kNotRespondingId = 61455;
constexpr uint32_t kIdleStatusId = 57345;
constexpr uint32_t kNoHelp = 0xFFFFFFFFu;

}  // namespace

// What the worker thread shares with the system; it outlives a system that
// gave the thread up.
struct CGrabWorker::Shared {
    quillon::Event command{quillon::Event::AutoReset};
    quillon::Event done{quillon::Event::ManualReset};
    std::mutex mutex;
    CSystemManager* manager = nullptr;  // null once the thread was given up
    int32_t code = 0;
    QID digitizer = 0;
    double argument = 0;
    QorErrorRecord error;  // of the last command, from the worker's thread
};

// One double carries either kind of argument: it is cast to a buffer id for the two grab commands
// and passed on unchanged as the token of a format update. Quit falls to the default and makes no
// call.
void RunGrabCall(int32_t code, QID digitizer, double argument)
{
    const QID buffer = static_cast<QID>(argument);
    switch (code) {
    case GRAB_COMMAND_CONTINUOUS: QdigGrabContinuous(digitizer, buffer); break;
    case GRAB_COMMAND_HALT: QdigHalt(digitizer); break;
    case GRAB_COMMAND_SINGLE: QdigGrab(digitizer, buffer); break;
    case GRAB_COMMAND_FORMAT_UPDATE: QdivIdedizi(digitizer, Q_DIG_FORMAT_UPDATE, argument); break;
    default: break;
    }
}

bool WaitWithMessagePump(CSystemManager& manager, quillon::Event& event, uint32_t statusId)
{
    ISystemUi& ui = manager.Ui();
    if (statusId == 0) {
        ui.PumpedWait(event, kSliceMs);
        return true;
    }
    CancellableWaitOptions options;
    options.sliceMs = kSliceMs;
    options.onSlow = [&manager, &ui, statusId] {
        manager.SetStatusText(AppString(statusId));
        if (IShellCommands* shell = manager.GetShell()) shell->UpdateMainWindow();
        ui.SetWaitCursor(true);
    };
    options.onEnd = [&manager, &ui] {
        manager.SetStatusText(AppString(kIdleStatusId));
        ui.SetWaitCursor(false);
    };
    return ui.CancellableWait(event, options) == WaitEnd::Signalled;
}

CGrabWorker::CGrabWorker(CSystemManager& manager, std::string name)
    : m_manager(manager), m_name(std::move(name)), m_shared(std::make_shared<Shared>())
{
    m_shared->manager = &manager;
}

CGrabWorker::~CGrabWorker()
{
    if (m_thread.IsAttached()) Stop(m_manager.GetGrabStopTimeoutMs());
}

bool CGrabWorker::Start()
{
    // The thread's function holds its own reference to the block and none to this object, so the
    // block lives on when Stop gives the thread up and the worker object is destroyed.
    std::shared_ptr<Shared> shared = m_shared;
    return m_thread.Start(m_name, [shared] { return Run(shared); });
}

int CGrabWorker::Run(const std::shared_ptr<Shared>& shared)
{
    for (;;) {
        shared->command.Wait();
        int32_t code;
        QID digitizer;
        double argument;
        {
            // The fields are copied and the lock released before the call, so Stop can still write
            // quit while a library call blocks.
            std::lock_guard<std::mutex> lock(shared->mutex);
            code = shared->code;
            digitizer = shared->digitizer;
            argument = shared->argument;
            // The call is timed under `bench` and its errors only recorded.
            if (shared->manager && code != GRAB_COMMAND_QUIT) {
                shared->manager->SetBenchNextCall(true);
                shared->manager->SuppressBoxesForNextCall();
            }
        }
        RunGrabCall(code, digitizer, argument);
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->manager) shared->error = shared->manager->GetLastError();
        }
        shared->done.Set();
        if (code == GRAB_COMMAND_QUIT) return 0;
    }
}

bool CGrabWorker::Stop(uint32_t timeoutMs)
{
    if (!m_thread.IsAttached()) return true;
    {
        // Quit goes in even while an abandoned command runs: the worker
        // takes it once that command returns.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->code = GRAB_COMMAND_QUIT;
    }
    m_shared->command.Set();
    if (m_thread.Join(timeoutMs)) return true;
    // Run uses the manager only under this lock, so once it is cleared here the thread has either
    // finished with it or sees null.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->manager = nullptr;
    return false;
}

bool CGrabWorker::PostCommand(int32_t code, QID digitizer, double argument)
{
    if (IsNotResponding()) {
        m_manager.SuppressBoxesForNextCall();
        QdivIdedizi(digitizer, Q_GRAB_ABORT, Q_DEFAULT);
        if (!m_shared->done.Wait(kAbortWaitMs)) {
            m_manager.ShowBox(AppString(kNotRespondingId), quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK,
                              kNoHelp);
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->code = code;
        m_shared->digitizer = digitizer;
        m_shared->argument = argument;
        m_shared->error.Clear();
    }
    m_manager.SetLastError(QorErrorRecord());
    // Done stays set after the last command, so it is reset before the new command is signalled;
    // the other way round, the signal of a quick command could be wiped out.
    m_shared->done.Reset();
    m_shared->command.Set();
    return true;
}

bool CGrabWorker::WaitCommand(uint32_t statusId)
{
    const bool finished = WaitWithMessagePump(m_manager, m_shared->done, statusId);
    m_notResponding = !finished;
    if (finished) {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_manager.SetLastError(m_shared->error);
    }
    return finished;
}

// The flag alone says that a wait was given up; done is set when the late call returns, which ends
// the state without any further step.
bool CGrabWorker::IsNotResponding() const { return m_notResponding && !m_shared->done.IsSet(); }
