#pragma once
// The acquisition of one digitizer: a thread of its own that stands for the
// board, writes the camera's frames into the grab buffers at the camera's
// frame rate (or as fast as it can when the rate limit is off), waits for
// triggers and signal, and runs the digitizer's grab hooks. Single grabs are
// queued; a continuous grab runs until it is halted or aborted.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "qor/core/Errors.h"
#include "qor/digitizer/TestPattern.h"

namespace qor {

class Buffer;

// What one frame is made of, read from the digitizer before each frame.
struct FrameSetup {
    FrameGeometry geometry;
    double frameRate = 30;
    bool rateLimited = true;
    bool triggered = false;
    double timeoutMs = 2000;
    bool signal = true;
    bool liveGrab = false;  // continuous frames run no buffer-modified hooks
};

class GrabClient {
public:
    virtual ~GrabClient() = default;
    virtual FrameSetup Setup() const = 0;
    // After a frame was written: the frame-end hooks.
    virtual void FrameGrabbed(const std::shared_ptr<Buffer>& buffer, uint32_t frame) = 0;
    // After a single grab ended, however it ended: the grab-end hooks.
    virtual void GrabEnded(const std::shared_ptr<Buffer>& buffer) = 0;
};

class GrabEngine {
public:
    struct Outcome {
        int32_t code = 0;
        std::vector<SubError> subs;
    };

    GrabEngine() = default;
    ~GrabEngine();
    GrabEngine(const GrabEngine&) = delete;
    GrabEngine& operator=(const GrabEngine&) = delete;

    void Start(std::shared_ptr<GrabClient> client);
    // Ends the thread; grabs still waiting end with QERR_DIG_ABORT, without hooks.
    void Stop();
    // Queues a single grab; with wait, returns once it has ended, with its
    // outcome. False (outcome: why) when the grab is refused.
    bool Grab(const std::shared_ptr<Buffer>& buffer, bool wait, Outcome& outcome);
    bool GrabContinuous(const std::shared_ptr<Buffer>& buffer, Outcome& refusal);
    // Stops a continuous grab and waits for the frame being written.
    void Halt();
    // Ends every wait: waiting single grabs fail, a continuous grab stops.
    void Abort();
    // A trigger pulse for a grab waiting for one.
    void Trigger();
    // The camera starts its timing again (a new format).
    void Restart();
    // The settings changed: a waiting grab reads them again.
    void Wake();
    // Waits until no single grab is queued; the last failure since the previous wait.
    Outcome WaitIdle();
    bool OnEngineThread() const { return std::this_thread::get_id() == threadId_; }
    uint32_t Frames() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Single {
        std::shared_ptr<Buffer> buffer;
        bool aborted = false, done = false, started = false;
        Clock::time_point since;
        Outcome outcome;
    };
    enum class Wait { Ready, Interrupted, NoSignal, NoTrigger };

    void Run(GrabClient& client);
    Wait WaitFrame(std::unique_lock<std::mutex>& lock, const FrameSetup& setup, uint64_t mark,
                   Clock::time_point deadline);
    Clock::time_point NextFrame(const FrameSetup& setup) const;
    bool Write(GrabClient& client, const FrameSetup& setup, const std::shared_ptr<Buffer>& target, uint32_t frame,
               bool single);
    void Finish(std::unique_lock<std::mutex>& lock, GrabClient& client, Outcome outcome);

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_, idle_;
    std::thread thread_;
    std::thread::id threadId_;
    bool stop_ = false, writing_ = false;
    uint64_t changes_ = 0, aborts_ = 0, triggers_ = 0;
    uint32_t finishing_ = 0;  // ended singles whose grab-end hook still runs
    std::deque<std::shared_ptr<Single>> singles_;
    std::shared_ptr<Buffer> continuous_;
    Clock::time_point epoch_ = Clock::now();
    uint32_t frames_ = 0;
    Outcome lastFailure_;
    std::vector<uint8_t> scratch_;  // used by the engine thread only
};

}  // namespace qor
