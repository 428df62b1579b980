/*
 * Runs the thread that builds parameter engines ahead of need and the calls by which its owner
 * asks for, drops and takes them. Both sides meet in Shared: the owner stores a request under the
 * mutex with a new serial and then sets an event, and WatchRun wakes, builds and publishes an
 * offer with that serial. A result whose serial is no longer the latest is thrown away, so a late
 * build cannot replace a newer wish. Taking an engine clears the request but leaves the serial,
 * which is why the folder check must also see whether an offer still waits.
 */
#include "app/core/InfofileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <exception>
#include <new>
#include <mutex>
#include <system_error>
#include <utility>

#include "app/core/EngineLoader.h"
#include "engine/GenParamHandler.h"
#include "platform/LogSink.h"
#include "platform/ProgramDir.h"

namespace fs = std::filesystem;
using quillon::Event;

namespace {

constexpr const char* kCommonInfofile = "OVALIS.INF";
// Moves and creations count as well as writes, since a file may be replaced by renaming another
// one over it.
constexpr uint32_t kWatchMask =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

// A file of the program folder, its name matched without case.
fs::path ProgramFolderFile(const fs::path& dir, const std::string& name)
{
    if (name.empty()) return {};
    fs::path found = quillon::FindFileNoCase(dir, name);
    // A missing file keeps its plain path, so one created there later shows up as a change of
    // time.
    return found.empty() ? dir / name : found;
}

std::optional<fs::file_time_type> LastWriteTime(const fs::path& file)
{
    // No time stands for a missing or unnamed file. Two such results compare equal, while a file
    // that appears or vanishes compares as changed.
    if (file.empty()) return std::nullopt;
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    return time;
}

}  // namespace

struct CInfofileWatch::Shared {
    Shared(fs::path dir, std::shared_ptr<IEngineLoader> engineLoader)
        : programDir(std::move(dir)), loader(std::move(engineLoader))
    {
    }

    // An engine built for one request (null when the build failed).
    struct Offer {
        uint64_t serial;
        std::unique_ptr<CGenParamHandler> engine;
    };
    struct Wanted {
        uint64_t serial;
        ParseRequest request;
    };

    // Takes the mutex itself, so it must not be called with the mutex held.
    bool IsLatest(uint64_t serial) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return serial == latest && !stopping;
    }

    const fs::path programDir;
    const std::shared_ptr<IEngineLoader> loader;
    Event stop{Event::AutoReset};
    Event drop{Event::AutoReset};
    Event parse{Event::AutoReset};
    // Manual reset, since it mirrors a state: it stays set until the offer is taken, withdrawn or
    // outdated, however many waits see it.
    Event done{Event::ManualReset};

    mutable std::mutex mutex;      // guards what follows and the thread's priority
    uint64_t latest = 0;           // serial of the latest request or drop
    std::optional<Wanted> wanted;  // the latest request until its engine is taken
    std::optional<Offer> offer;    // done is set exactly while it answers the latest request
    bool stopping = false;
    uint32_t offered = 0;
};

namespace {

// The watch thread's own state: the folder watch and what the waiting
// engine was built from.
class WatchRun {
public:
    using Shared = CInfofileWatch::Shared;

    explicit WatchRun(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    ~WatchRun() { CloseNotification(); }

    int Run()
    {
        quillon::SetCurrentThreadPriority(quillon::ThreadPriority::Idle);
        OpenNotification();
        for (;;) {
            switch (Wait()) {
            case 0: return 0;
            case 1: DropStale(); break;
            case 2: ParseWanted(); break;
            case 3: OnFolderChanged(); break;
            default: break;
            }
        }
    }

private:
    struct Built {
        uint64_t serial = 0;
        ParseRequest request;
        fs::path common;
        fs::path board;
        std::optional<fs::file_time_type> commonTime;
        std::optional<fs::file_time_type> boardTime;
    };

    void OpenNotification()
    {
        // Non-blocking, because OnFolderChanged reads until nothing is left. Without a descriptor
        // the thread still serves requests but notices no file changes.
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && inotify_add_watch(m_fd, m_shared->programDir.c_str(), kWatchMask) < 0) CloseNotification();
    }

    void CloseNotification()
    {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

    // The index of what ended the wait: 0 stop, 1 drop, 2 parse, 3 change.
    int Wait()
    {
        Shared& s = *m_shared;
        // The order of the sources is the order of the cases in Run; both must change together.
        int ready = m_fd >= 0 ? quillon::WaitForAny({s.stop, s.drop, s.parse, quillon::WaitSource::Fd(m_fd)})
                              : quillon::WaitForAny({s.stop, s.drop, s.parse});
        if (ready != quillon::kWaitFailed) return ready;
        if (m_fd >= 0) {
            CloseNotification();  // go on with the events alone
            return -1;
        }
        // The short wait keeps a lasting failure from spinning the loop, and still lets a stop
        // through.
        return s.stop.Wait(100) ? 0 : -1;
    }

    // Deletes an engine offered for an earlier request (after a drop or a
    // new request).
    void DropStale()
    {
        // Declared before the lock, so it is destroyed after the lock is released: deleting an
        // engine does not hold up the GUI thread.
        std::optional<Shared::Offer> old;
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->offer && m_shared->offer->serial != m_shared->latest) old = std::exchange(m_shared->offer, std::nullopt);
    }

    // Withdraws the engine offered for the latest request, to rebuild it;
    // false when none is offered (it was taken meanwhile).
    bool WithdrawLatest()
    {
        std::optional<Shared::Offer> old;
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (!m_shared->offer || m_shared->offer->serial != m_shared->latest) return false;
        old = std::exchange(m_shared->offer, std::nullopt);
        // Otherwise a waiting document would wake to an offer that is gone.
        m_shared->done.Reset();
        return true;
    }

    void ParseWanted()
    {
        std::optional<Shared::Wanted> wanted;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            // Copied, not moved: the request must stay in place until its engine is taken, as it
            // tells TryTake and CanWait that one is still wanted.
            wanted = m_shared->wanted;
        }
        // A drop or a take may have cleared the request after its event was set.
        if (!wanted) return;
        Built built;
        built.serial = wanted->serial;
        built.request = std::move(wanted->request);
        Parse(std::move(built));
    }

    void OnFolderChanged()
    {
        char buffer[4096];
        // Empties the queue, as unread events would end the next wait at once. Their contents
        // don't matter; the file times below decide.
        while (read(m_fd, buffer, sizeof buffer) > 0) {
        }
        if (!m_last || !m_shared->IsLatest(m_last->serial)) return;
        if (LastWriteTime(m_last->common) == m_last->commonTime && LastWriteTime(m_last->board) == m_last->boardTime)
            return;
        if (!WithdrawLatest()) return;  // taken meanwhile
        // The copy keeps the serial, so the rebuilt engine answers the same request, and leaves
        // m_last whole if this parse is abandoned.
        Built again = *m_last;
        Parse(std::move(again));
    }

    void Parse(Built built)
    {
        DropStale();
        built.common = ProgramFolderFile(m_shared->programDir, kCommonInfofile);
        built.board = ProgramFolderFile(m_shared->programDir, built.request.boardInfofile);
        // Read before the files are loaded: a write during the load then leaves a time that
        // differs, and the next folder event rebuilds the engine. Read afterwards, the new time
        // would hide the old contents.
        built.commonTime = LastWriteTime(built.common);
        built.boardTime = LastWriteTime(built.board);
        // Kept apart because built is moved into m_last before Publish needs the serial.
        const uint64_t serial = built.serial;
        std::unique_ptr<CGenParamHandler> engine;
        try {
            engine = Build(built);
            if (!engine) return;  // abandoned for a newer request or a stop
            Report(*engine);
        } catch (const std::exception& error) {
            // Offered as no engine: the document that takes it says so.
            LogPrintf("\nThe infofiles could not be loaded: %s\n", error.what());
        }
        m_last = std::move(built);
        Publish(serial, std::move(engine));
    }

    // Null when the parse was abandoned between its steps.
    std::unique_ptr<CGenParamHandler> Build(const Built& built)
    {
        IEngineLoader& loader = *m_shared->loader;
        if (!m_shared->IsLatest(built.serial)) return nullptr;
        std::unique_ptr<CGenParamHandler> engine = loader.Create(built.request.timerCount);
        // Thrown rather than returned, since null means abandoned to Parse, which would then offer
        // nothing and leave a waiting document without an answer.
        if (!engine) throw std::bad_alloc();
        if (!m_shared->IsLatest(built.serial)) return nullptr;
        loader.Load(*engine, built.common, built.board, built.request.optionSection);
        if (!m_shared->IsLatest(built.serial)) return nullptr;
        loader.ParseEquations(*engine);
        if (!m_shared->IsLatest(built.serial)) return nullptr;
        return engine;
    }

    static void Report(const CGenParamHandler& engine)
    {
        // A failed load is only logged here; the engine is still offered, with loadFailed set.
        if (engine.loadFailed)
            LogPrintf("%s", engine.GetLoadError());
        else
            LogPrintf("%s", "\nInfofile successfully updated.\n");
    }

    // Offers the engine when it still answers the latest request; else it
    // is deleted on return.
    void Publish(uint64_t serial, std::unique_ptr<CGenParamHandler> engine)
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (serial != m_shared->latest || m_shared->stopping) return;
        m_shared->offer = Shared::Offer{serial, std::move(engine)};
        ++m_shared->offered;
        // Set under the lock, so that the event and the offer change together for anyone holding
        // it.
        m_shared->done.Set();
    }

    std::shared_ptr<Shared> m_shared;
    std::optional<Built> m_last;  // what the latest engine was built from
    int m_fd = -1;
};

}  // namespace

CInfofileWatch::CInfofileWatch(fs::path programDir, std::shared_ptr<IEngineLoader> loader)
    : m_shared(std::make_shared<Shared>(std::move(programDir), std::move(loader)))
{
}

CInfofileWatch::~CInfofileWatch()
{
    if (m_thread.IsAttached()) Stop(5000);
}

bool CInfofileWatch::Start()
{
    // The thread holds its own reference and never this object, so it may outlive the object after
    // a stop that timed out.
    std::shared_ptr<Shared> shared = m_shared;
    return m_thread.Start("InfofileWatch", [shared] { return WatchRun(shared).Run(); });
}

bool CInfofileWatch::Stop(uint32_t timeoutMs)
{
    std::optional<Shared::Offer> waiting;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopping = true;
        // Makes a parse in progress outdated, so it gives up at its next check. Nothing sets
        // stopping back, so later requests are ignored.
        ++m_shared->latest;
        m_shared->wanted.reset();
        waiting = std::move(m_shared->offer);
        // Moving from an optional leaves it engaged with an emptied offer, so it has to be reset
        // as well.
        m_shared->offer.reset();
        m_shared->done.Reset();
    }
    m_shared->stop.Set();
    return m_thread.Join(timeoutMs);
}

bool CInfofileWatch::IsRunning() const { return m_thread.IsRunning(); }

void CInfofileWatch::RequestParse(ParseRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->stopping) return;
        // Replaces a request not yet parsed, so several quick ones may cost a single build.
        m_shared->wanted = Shared::Wanted{++m_shared->latest, std::move(request)};
        m_shared->done.Reset();
    }
    // Set after the request is stored; the other way round, the thread could wake, find nothing
    // and sleep on.
    m_shared->parse.Set();
}

void CInfofileWatch::Drop()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // The offer itself stays for DropStale to delete, but its serial no longer matches, so
        // TryTake refuses it.
        ++m_shared->latest;
        m_shared->wanted.reset();
        m_shared->done.Reset();
    }
    m_shared->drop.Set();
}

bool CInfofileWatch::HasOutstandingRequest() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->wanted.has_value();
}

bool CInfofileWatch::TryTake(std::unique_ptr<CGenParamHandler>& engine)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    auto& offer = m_shared->offer;
    if (!offer || !m_shared->wanted || offer->serial != m_shared->latest) return false;
    // May be null when the build threw; the result is still true, so Take stops waiting and hands
    // the null on.
    engine = std::move(offer->engine);
    offer.reset();
    m_shared->wanted.reset();
    m_shared->done.Reset();
    return true;
}

// Checked on each turn of the loop in Take, so a request withdrawn or a thread ended meanwhile
// does not leave it waiting.
bool CInfofileWatch::CanWait() const { return HasOutstandingRequest() && m_thread.IsRunning(); }

void CInfofileWatch::SetPriority(quillon::ThreadPriority priority)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_thread.SetPriority(priority);
}

Event& CInfofileWatch::DoneEvent() { return m_shared->done; }

uint32_t CInfofileWatch::OfferedCount() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // Rebuilds after a file change count again, and so do offers without an engine.
    return m_shared->offered;
}
