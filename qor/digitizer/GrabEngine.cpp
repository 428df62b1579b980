/*
 * Runs one digitizer's grabs on a thread of its own. Callers queue single grabs or set a
 * continuous buffer under mutex_. Run then takes the next grab, reads the client's setup, waits
 * for the frame's time, writes the frame and ends a single grab through Finish. wake_ rouses the
 * engine thread, done_ the callers waiting for single grabs, and idle_ a Halt waiting for a write.
 * Client calls and pixel writes are made with mutex_ released, so state may change meanwhile; the
 * changes_ counter tells Run that what it read is stale.
 */
#include "qor/digitizer/GrabEngine.h"

#include <cmath>

#include "qor/buffer/Buffer.h"
#include "qor/core/Library.h"

namespace qor {

namespace {

// Puts the main reason first as sub-error 0, then the details in their order. A timeout without a
// trigger thus gives entry 0 "No frame came..." followed by entry 2 "No trigger came.".
GrabEngine::Outcome Failure(int32_t code, std::string why, std::vector<SubError> more = {})
{
    GrabEngine::Outcome o;
    o.code = code;
    o.subs.push_back({0, std::move(why)});
    for (auto& s : more)
        o.subs.push_back(std::move(s));
    return o;
}

// Drops the fraction: 2000.7 gives "2000". The value must not be negative, as it is cast to an
// unsigned integer.
std::string Milliseconds(double ms) { return std::to_string(static_cast<uint64_t>(ms)); }

}  // namespace

// A std::thread destroyed while joinable ends the process, so Stop has to run first. After an
// earlier Stop this call returns at once.
GrabEngine::~GrabEngine() { Stop(); }

void GrabEngine::Start(std::shared_ptr<GrabClient> client)
{
    // Run begins by taking this mutex, so the new thread can run no hook before threadId_ is set
    // for OnEngineThread.
    std::lock_guard<std::mutex> lock(mutex_);
    epoch_ = Clock::now();
    // The lambda holds its own shared pointer, which keeps the client alive for as long as Run
    // uses it.
    thread_ = std::thread([this, client] { Run(*client); });
    threadId_ = thread_.get_id();
}

void GrabEngine::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable())
            return;
        stop_ = true;
        // A changed count ends a wait in WaitFrame, and idle_ releases a Halt that waits for a
        // write.
        ++changes_;
        wake_.notify_all();
        idle_.notify_all();
    }
    if (OnEngineThread())
        thread_.detach();  // freed from one of its own hooks: the thread ends after the hook
    else
        thread_.join();
    // Grabs the thread did not reach get their outcome here, since a caller blocked in Grab waits
    // for done and would otherwise not return.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& single : singles_) {
        single->outcome = Failure(QERR_DIG_ABORT, "The digitizer was freed.");
        single->done = true;
    }
    singles_.clear();
    continuous_.reset();
    done_.notify_all();
}

// The return value tells whether the grab was accepted, not whether it succeeded: a grab that
// timed out returns true with the code in outcome. Without wait, outcome is left untouched on
// acceptance and a later failure is reported by WaitIdle.
bool GrabEngine::Grab(const std::shared_ptr<Buffer>& buffer, bool wait, Outcome& outcome)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (continuous_) {
        outcome = Failure(QERR_DIG_GRAB, "A continuous grab is running.");
        return false;
    }
    // The engine thread would be waiting for a frame that it has to write itself.
    if (wait && OnEngineThread()) {
        outcome = Failure(QERR_DIG_GRAB, "A synchronous grab cannot be made from the digitizer's own hook.");
        return false;
    }
    // Queue and waiter share the entry, so the outcome can still be read after Finish has taken it
    // off the queue.
    auto single = std::make_shared<Single>();
    single->buffer = buffer;
    singles_.push_back(single);
    wake_.notify_all();
    if (wait) {
        done_.wait(lock, [&] { return single->done; });
        outcome = single->outcome;
    }
    return true;
}

bool GrabEngine::GrabContinuous(const std::shared_ptr<Buffer>& buffer, Outcome& refusal)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!singles_.empty()) {
        refusal = Failure(QERR_DIG_GRAB, "A single grab is still waiting.");
        return false;
    }
    // A continuous grab already running is not refused: the new buffer takes its place, and the
    // raised count makes Run start its wait again with it.
    continuous_ = buffer;
    ++changes_;
    wake_.notify_all();
    return true;
}

void GrabEngine::Halt()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!continuous_)
        return;
    continuous_.reset();
    ++changes_;
    wake_.notify_all();
    if (OnEngineThread())
        return;  // halted from a frame hook: the frame in progress is this one
    // Comparing with this count lets an Abort release the waiter even while the frame is still
    // being written.
    const uint64_t aborts = aborts_;
    idle_.wait(lock, [&] { return !writing_ || stop_ || aborts_ != aborts; });
}

void GrabEngine::Abort()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Singles are marked, not removed: Run ends them one by one through Finish, so their grab-end
    // hooks still run on the engine thread.
    for (auto& single : singles_)
        single->aborted = true;
    continuous_.reset();
    ++changes_;
    ++aborts_;
    wake_.notify_all();
    idle_.notify_all();
}

void GrabEngine::Trigger()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Pulses are counted while a grab is pending, so two pulses can serve two frames; a pulse with
    // no grab pending is dropped.
    if (continuous_ || !singles_.empty())
        ++triggers_;
    wake_.notify_all();
}

void GrabEngine::Restart()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // NextFrame counts frame times from epoch_, so the new timing starts here, and pulses meant
    // for the old one are discarded.
    epoch_ = Clock::now();
    triggers_ = 0;
    ++changes_;
    wake_.notify_all();
}

void GrabEngine::Wake()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++changes_;
    wake_.notify_all();
}

GrabEngine::Outcome GrabEngine::WaitIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A hook on the engine thread does not wait, as its own grab could not finish before it
    // returns. finishing_ is checked too because Finish empties the queue before the hook has run.
    if (!OnEngineThread())
        done_.wait(lock, [&] { return (singles_.empty() && finishing_ == 0) || stop_; });
    Outcome last = std::move(lastFailure_);
    // Moving leaves the numeric code in place, so this reset is what keeps a failure from being
    // reported twice.
    lastFailure_ = {};
    return last;
}

uint32_t GrabEngine::Frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

GrabEngine::Clock::time_point GrabEngine::NextFrame(const FrameSetup& setup) const
{
    const Clock::time_point now = Clock::now();
    if (!setup.rateLimited)
        return now;
    const std::chrono::duration<double> period(1.0 / setup.frameRate);
    const double elapsed = std::chrono::duration<double>(now - epoch_).count();
    // Frame times lie on a fixed grid from epoch_, so time spent writing does not add up as drift.
    // At 25 frames a second and 0.09 s elapsed, 0.09 / 0.04 is 2.25, so the next frame is number
    // 3, at 0.12 s.
    const double next = (std::floor(elapsed / period.count()) + 1) * period.count();
    return epoch_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next));
}

// Releases the lock while waiting and holds it again on return. The deadline covers waiting for a
// signal or a trigger, not the final wait for the frame time.
GrabEngine::Wait GrabEngine::WaitFrame(std::unique_lock<std::mutex>& lock, const FrameSetup& setup, uint64_t mark,
                                       Clock::time_point deadline)
{
    const auto interrupted = [&] { return stop_ || changes_ != mark; };
    const auto waitUntil = [&](Clock::time_point t, auto pred) {
        // The largest time stands for no deadline, as in a continuous grab; the plain wait returns
        // once the condition holds, hence true.
        if (t == Clock::time_point::max()) {
            wake_.wait(lock, pred);
            return true;
        }
        return wake_.wait_until(lock, t, pred);
    };
    if (!setup.signal)
        return waitUntil(deadline, interrupted) ? Wait::Interrupted : Wait::NoSignal;
    Clock::time_point frameTime;
    if (setup.triggered) {
        if (!waitUntil(deadline, [&] { return interrupted() || triggers_ > 0; }))
            return Wait::NoTrigger;
        if (interrupted())
            return Wait::Interrupted;
        --triggers_;
        // A triggered frame is ready one frame period after its pulse, about 33 ms at 30 frames a
        // second, or at once without the rate limit.
        const std::chrono::duration<double> exposure(setup.rateLimited ? 1.0 / setup.frameRate : 0.0);
        frameTime = Clock::now() + std::chrono::duration_cast<Clock::duration>(exposure);
    } else {
        // Pulses that came during untriggered running are dropped, so they cannot start frames
        // once triggering is switched on.
        triggers_ = 0;
        frameTime = NextFrame(setup);
    }
    return wake_.wait_until(lock, frameTime, interrupted) ? Wait::Interrupted : Wait::Ready;
}

bool GrabEngine::Write(GrabClient& client, const FrameSetup& setup, const std::shared_ptr<Buffer>& target,
                       uint32_t frame, bool single)
{
    // The shared pointer keeps the memory alive, but a buffer no longer registered under its ID
    // counts as freed and is not written.
    if (Library::Instance().Objects().Find(target->Id()) != target)
        return false;
    int32_t w = 0, h = 0;
    {
        // The scope ends the pixel lock before the notification and the frame hooks run.
        PixelLock lock(*target);
        WriteTestFrame(setup.geometry, frame, target->View(), scratch_, w, h);
    }
    target->NotifyModified(0, 0, w, h, single || !setup.liveGrab);
    client.FrameGrabbed(target, frame);
    return true;
}

// Needs the lock held and a single at the front of the queue; returns with the lock held again.
void GrabEngine::Finish(std::unique_lock<std::mutex>& lock, GrabClient& client, Outcome outcome)
{
    auto single = singles_.front();
    singles_.pop_front();
    if (outcome.code)
        lastFailure_ = outcome;
    // A waiter sees the grab ended only once its hook has run and its failure
    // is recorded.
    ++finishing_;
    // The hook runs unlocked, so it may call back into the engine, for example to queue the next
    // grab.
    lock.unlock();
    client.GrabEnded(single->buffer);
    lock.lock();
    --finishing_;
    single->outcome = std::move(outcome);
    single->done = true;
    done_.notify_all();
}

void GrabEngine::Run(GrabClient& client)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (!singles_.empty() && singles_.front()->aborted) {
            Finish(lock, client, Failure(QERR_DIG_ABORT, "The grab was aborted."));
            continue;
        }
        if (singles_.empty() && !continuous_) {
            // No condition is needed here, since the loop checks everything again after each
            // wakeup.
            wake_.wait(lock);
            continue;
        }
        // Taken before unlocking, so a change made while Setup runs is noticed and the settings
        // are read again.
        const uint64_t mark = changes_;
        lock.unlock();
        const FrameSetup setup = client.Setup();
        lock.lock();
        if (stop_ || changes_ != mark)
            continue;
        std::shared_ptr<Single> single = singles_.empty() ? nullptr : singles_.front();
        Clock::time_point deadline = Clock::time_point::max();
        if (single) {
            // The timeout starts when the grab first gets its turn, not when it was queued, and an
            // interrupted wait does not restart it.
            if (!single->started)
                single->started = true, single->since = Clock::now();
            deadline = single->since + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double, std::milli>(setup.timeoutMs));
        }
        const Wait wait = WaitFrame(lock, setup, mark, deadline);
        if (wait == Wait::Interrupted)
            continue;
        // Only a single grab has a deadline, so Finish finds that grab at the front.
        if (wait != Wait::Ready) {
            const bool signal = wait == Wait::NoTrigger;
            Finish(lock, client,
                   Failure(QERR_DIG_TIMEOUT, "No frame came within " + Milliseconds(setup.timeoutMs) + " ms.",
                           {{signal ? 2 : 1, signal ? "No trigger came." : "No video signal."}}));
            continue;
        }
        const std::shared_ptr<Buffer> target = single ? single->buffer : continuous_;
        const uint32_t frame = ++frames_;
        writing_ = true;
        lock.unlock();
        const bool written = Write(client, setup, target, frame, single != nullptr);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
        // A hook or another thread may have set a new buffer during the write, so the grab is
        // dropped only if it still uses the freed one.
        if (!written && !single && continuous_ == target)
            continuous_.reset();
        if (single)
            Finish(lock, client, written ? Outcome{} : Failure(QERR_DIG_GRAB, "The grab buffer was freed."));
    }
}

}  // namespace qor
