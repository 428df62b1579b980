#pragma once
// The grab worker of a system whose board takes memory DCFs: a thread that
// makes the library calls that start, stop or take a grab, or load a new
// digitizer format, because they can block for a long time or never come
// back when the board misbehaves. The GUI thread posts one command at a
// time and waits for it while still serving its queue and painting; the
// user may give up waiting (Esc, or switching to another application), and
// the worker is then not responding until the call finally returns.
//
// No thread is ever killed: a worker that does not end within its stop
// time-out is left to finish on its own (and the fact logged). What it
// touches from then on is its own shared state; it no longer reaches the
// system manager.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/WorkerThread.h"
#include "qor/qor.h"

class CSystemManager;

// Commands.
inline constexpr int32_t GRAB_COMMAND_CONTINUOUS = 1;
inline constexpr int32_t GRAB_COMMAND_HALT = 2;
inline constexpr int32_t GRAB_COMMAND_SINGLE = 3;
inline constexpr int32_t GRAB_COMMAND_QUIT = 4;
inline constexpr int32_t GRAB_COMMAND_FORMAT_UPDATE = 5;  // argument: a memory-DCF token

// The library call of a command (none for quit): the buffer id or the
// memory-DCF token is the argument.
void RunGrabCall(int32_t code, QID digitizer, double argument);

// Waits on the GUI thread for the event while serving its queue. With a
// status text id the text is shown once the wait is slow, and the wait can
// be given up (false); without one it only waits.
bool WaitWithMessagePump(CSystemManager& manager, quillon::Event& event, uint32_t statusId);

class CGrabWorker {
public:
    CGrabWorker(CSystemManager& manager, std::string name);
    // Stops the worker with the manager's time-out when it still runs.
    ~CGrabWorker();
    CGrabWorker(const CGrabWorker&) = delete;
    CGrabWorker& operator=(const CGrabWorker&) = delete;

    bool Start();
    // Posts quit and waits at most timeoutMs; true when the thread ended,
    // false when it was left to finish on its own.
    bool Stop(uint32_t timeoutMs);
    bool IsRunning() const { return m_thread.IsRunning(); }

    // Hands a command to the worker. When a command the GUI gave up on
    // still runs, its grab is aborted first and the worker given 500 ms;
    // if it still runs, message 61455 and false.
    bool PostCommand(int32_t code, QID digitizer, double argument);
    // Waits for the command (status text id as WaitWithMessagePump); false
    // when the wait was given up: the worker is then not responding. After
    // a finished command the GUI thread's library error record is the
    // command's.
    bool WaitCommand(uint32_t statusId);
    // True while a command the GUI gave up waiting for still runs.
    bool IsNotResponding() const;
    void SetNotResponding(bool on) { m_notResponding = on; }

private:
    struct Shared;
    static int Run(const std::shared_ptr<Shared>& shared);

    CSystemManager& m_manager;
    std::string m_name;
    std::shared_ptr<Shared> m_shared;
    quillon::WorkerThread m_thread;
    bool m_notResponding = false;
};
