#pragma once
// The infofile watch thread: it keeps one parameter engine built ahead of
// need for the active system's board, so that a new DCF document takes it
// at once, and rebuilds the waiting engine when the common infofile
// (OVALIS.INF) or the board's infofile changes on disk.
//
// The GUI thread asks for a parse with everything the parse needs (board
// infofile name, option section, timer count), captured when it asks; the
// watch thread never calls into the GUI thread and never reads the system
// lists. Every request, and every drop of the waiting engine, gets a new
// serial number; an engine is offered only while it answers the latest
// request, so a document never gets an engine built for another board. The
// engine is handed over under the lock and deleted only once it is no
// longer offered.
//
// The thread waits on its stop, drop and parse events and on an inotify
// watch of the program folder, earliest first. A change of the folder
// matters only while an engine waits: when either infofile's last-write
// time differs from what the waiting engine was built from, it is rebuilt.
// A parse in progress stops between its steps when a newer request or a
// stop comes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/WorkerThread.h"

class CGenParamHandler;
class IEngineLoader;

// What one parse needs, captured on the GUI thread.
struct ParseRequest {
    std::string boardInfofile;  // name in the program folder; empty: the board has none
    std::string optionSection;
    int32_t timerCount = 0;
};

class CInfofileWatch {
public:
    CInfofileWatch(std::filesystem::path programDir, std::shared_ptr<IEngineLoader> loader);
    // Stops the thread (with the stop time-out) when it still runs.
    ~CInfofileWatch();
    CInfofileWatch(const CInfofileWatch&) = delete;
    CInfofileWatch& operator=(const CInfofileWatch&) = delete;

    // Starts the thread; false when it could not be made.
    bool Start();
    // Asks the thread to end and waits at most timeoutMs; a thread that has
    // not ended by then is left to finish on its own (it owns what it
    // uses). A waiting engine is deleted. True when the thread ended.
    bool Stop(uint32_t timeoutMs);
    bool IsRunning() const;

    // GUI thread: a new engine is wanted for this request; an engine built
    // for an earlier one is no longer offered.
    void RequestParse(ParseRequest request);
    // GUI thread: the waiting engine is no longer wanted (the active system
    // changed); it is deleted on the watch thread.
    void Drop();
    // True while a request is made that no engine has been taken for.
    bool HasOutstandingRequest() const;

    // GUI thread: waits, through wait (a pumped wait on the done event),
    // until the engine for the latest request is ready and takes it; null
    // when it could not be built. Nothing to wait for (no request
    // outstanding, no thread): null at once.
    template <class PumpedWait>
    std::unique_ptr<CGenParamHandler> Take(PumpedWait&& wait);

    // The thread's priority: idle normally, normal while a document waits.
    void SetPriority(quillon::ThreadPriority priority);

    // The done event: set while an engine for the latest request waits.
    quillon::Event& DoneEvent();

    // How many parses have ended with an engine offered (for tests and
    // diagnostics).
    uint32_t OfferedCount() const;

    // What the thread shares with its owner; it outlives a thread left to
    // finish on its own.
    struct Shared;

private:
    // Takes the engine offered for the latest request (null when its build
    // failed); false when none is offered.
    bool TryTake(std::unique_ptr<CGenParamHandler>& engine);
    bool CanWait() const;

    std::shared_ptr<Shared> m_shared;
    quillon::WorkerThread m_thread;
};

template <class PumpedWait>
std::unique_ptr<CGenParamHandler> CInfofileWatch::Take(PumpedWait&& wait)
{
    std::unique_ptr<CGenParamHandler> engine;
    while (!TryTake(engine)) {
        if (!CanWait()) return nullptr;
        wait(DoneEvent());
    }
    return engine;
}
