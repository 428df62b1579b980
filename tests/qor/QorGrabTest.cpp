// Grabs: the test pattern, single and continuous grabs at the DCF's frame
// rate, halts, triggers and time-outs, the grab hooks, aborts from another
// thread and hangs.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;
using Clock = std::chrono::steady_clock;

// 64 x 48 pixels; 1 MHz / (100 x 200) = 50 frames a second, or 200 with 50 lines.
constexpr const char* kCamera50 = "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\nDIG_PCLK  1000000\n"
                                  "DIG_HTOTAL  100\nDIG_VTOTAL  200\n[EOF]\n";
// The fixture's default camera: a frame lasts 5 ms, which keeps the tests short.
constexpr const char* kCamera200 = "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\nDIG_PCLK  1000000\n"
                                   "DIG_HTOTAL  100\nDIG_VTOTAL  50\n[EOF]\n";

// The grey value expected at a pixel of a given frame, counted from 1 for a new digitizer. Each
// frame adds 4 and each band 85, wrapping at 256: (40, 40) is 84 in frame 1 and 88 in frame 2, and
// 169 in band 1 of frame 1.
uint32_t Pattern(int32_t x, int32_t y, int32_t band, uint32_t frame) { return (x + y + 4 * frame + 85 * band) & 0xFF; }

// Counts the hooks of one type and when they came.
struct HookLog {
    // Guards the two fields below, which the hook writes on the digitizer's thread while the test
    // thread polls.
    std::mutex mutex;
    std::vector<Clock::time_point> times;
    std::thread::id thread;

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return times.size();
    }
};

// The hook function behind each HookLog. `user` must point to a log that lives for as long as the
// hook is installed.
int32_t Record(int32_t, QHOOKEVENT, void* user)
{
    auto* log = static_cast<HookLog*>(user);
    std::lock_guard<std::mutex> lock(log->mutex);
    log->times.push_back(Clock::now());
    log->thread = std::this_thread::get_id();
    return 0;
}

// Waits (up to five seconds) until the predicate holds.
template <class P>
bool Eventually(P pred)
{
    // The steady clock is immune to changes of the system time, so the limit holds.
    const auto end = Clock::now() + std::chrono::seconds(5);
    // The predicate is tested before the clock, so a condition that already holds succeeds without
    // a sleep.
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class Grabs : public QorTest {
protected:
    void SetUp() override
    {
        QorTest::SetUp();
        hal = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
        dig = QdigAlloc(hal, Q_DEFAULT, kCamera200, Q_MEMORY_DCF, nullptr);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
        // digitizer.
        ASSERT_NE(dig, 0u);
        buf = Buffer(1, 8);
    }
    // The size equals the camera's, 0x40 x 0x30, so an unscaled frame fills the buffer exactly.
    // The default attribute includes Q_GRAB, without which a grab is refused.
    QID Buffer(int32_t bands, int32_t bits, int32_t attribute = Q_IMAGE + Q_GRAB + Q_PROC)
    {
        return QbufAllocColor(hal, bands, 64, 48, bits, attribute, nullptr);
    }
    uint32_t Pixel(QID b, int32_t x, int32_t y, int32_t band = 0)
    {
        // Room for one pixel of three 16-bit bands. The samples of a pixel arrive one after the
        // other, so band 2 starts at byte 2 in an 8-bit buffer and at byte 4 in a 16-bit one.
        uint16_t v[3] = {};
        QbufGet2d(b, x, y, 1, 1, v);
        const int32_t bytes = QbufInquire(b, Q_SIZE_BIT, nullptr) > 8 ? 2 : 1;
        // Starts at zero because an 8-bit sample overwrites just the low byte (on a little-endian
        // host).
        uint16_t out = 0;
        std::memcpy(&out, reinterpret_cast<uint8_t*>(v) + band * bytes, bytes);
        return out;
    }
    void Hook(int32_t type, HookLog& log) { QdigHookFunction(dig, type, Record, &log); }

    QID hal = 0, dig = 0, buf = 0;
};

TEST_F(Grabs, AGrabWritesTheMovingPatternAndTheFrameNumber)
{
    QdigGrab(dig, buf);
    ASSERT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << qortest::ErrorText(Q_CURRENT_SUB_1);
    EXPECT_EQ(Pixel(buf, 40, 40), Pattern(40, 40, 0, 1));
    EXPECT_EQ(Pixel(buf, 63, 47), Pattern(63, 47, 0, 1));
    // "000001" at (8, 8) twice the font's size: a '0' starts with a blank column and three lit ones.
    EXPECT_EQ(Pixel(buf, 8, 8), 0u);
    // Doubling makes each font column two pixels wide: x = 8 and 9 are the blank column, and 10 to
    // 15 are the three lit ones. The pattern is checked at rows 40 and 47, well below the digits.
    EXPECT_EQ(Pixel(buf, 10, 8), 255u);
    EXPECT_EQ(Pixel(buf, 14, 9), 255u);
    QdigGrab(dig, buf);
    EXPECT_EQ(Pixel(buf, 40, 40), Pattern(40, 40, 0, 2)) << "the next frame has moved";
}

TEST_F(Grabs, AFrameIsConvertedToTheBuffersDepthAndBands)
{
    QID deep = Buffer(3, 16);
    QdigGrab(dig, deep);
    // The 8-bit pattern value moves to the high byte of the 16-bit sample: band 0 holds 84, stored
    // as 84 x 256 = 21504.
    for (int32_t band = 0; band < 3; ++band)
        EXPECT_EQ(Pixel(deep, 50, 30, band), Pattern(50, 30, 0, 1) << 8) << band;
    QID small = QbufAllocColor(hal, 1, 16, 8, 8, Q_IMAGE + Q_GRAB, nullptr);
    QdigGrab(dig, small);
    // Frame 2, because the counter belongs to the digitizer and the grab into `deep` took frame 1.
    // The frame is cut to 16 x 8 from its top left corner, not shrunk.
    EXPECT_EQ(Pixel(small, 15, 7), Pattern(15, 7, 0, 2)) << "the part that fits";
}

TEST_F(Grabs, TheSourceWindowScaleAndDirectionsShapeTheFrame)
{
    // A known fill value makes pixels that the grab leaves alone recognisable.
    QbufClear(buf, 7);
    QdivIdedizi(dig, Q_SOURCE_OFFSET_X, 30);
    QdivIdedizi(dig, Q_SOURCE_SIZE_X, 20);
    // The vertical size is not set, so the window runs from row 20 to the last row: 48 - 20 = 28
    // rows.
    QdivIdedizi(dig, Q_SOURCE_OFFSET_Y, 20);
    QdivIdedizi(dig, Q_GRAB_SCALE, 0.5);
    QdivIdedizi(dig, Q_GRAB_DIRECTION_X, Q_REVERSE);
    QdigGrab(dig, buf);
    // 20 x 28 camera pixels at half size: 10 x 14, the columns right to left.
    EXPECT_EQ(Pixel(buf, 7, 13), Pattern(30 + 19 - 14, 20 + 26, 0, 1));
    // Buffer column c shows camera column 30 + 19 - 2c, as the window is mirrored and every second
    // pixel is taken; c = 9 gives 31.
    EXPECT_EQ(Pixel(buf, 9, 0), Pattern(30 + 1, 20, 0, 1));
    EXPECT_EQ(Pixel(buf, 10, 0), 7u) << "nothing beyond the scaled window";
    EXPECT_EQ(Pixel(buf, 0, 14), 7u);
    QdivIdedizi(dig, Q_GRAB_SCALE, Q_FILL_DESTINATION);
    QdigGrab(dig, buf);
    // The mirroring is still on, so the last buffer column shows the window's first camera column,
    // 30. The last row shows camera row 47.
    EXPECT_EQ(Pixel(buf, 63, 47), Pattern(30, 20 + 27, 0, 2)) << "the window stretched over the buffer";
}

TEST_F(Grabs, TheGrabEndHookFiresOncePerGrabHoweverItEnds)
{
    HookLog ends;
    Hook(Q_GRAB_END, ends);
    QdigGrab(dig, buf);
    EXPECT_EQ(ends.Count(), 1u) << "a synchronous grab";
    EXPECT_NE(ends.thread, std::this_thread::get_id()) << "on the digitizer's thread";

    QdivIdedizi(dig, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    QdigGrab(dig, buf);
    QdigGrab(dig, buf);
    // Asynchronous grabs return before their frames are in, so the count can be checked only after
    // this wait.
    QdigGrabWait(dig, Q_GRAB_END);
    EXPECT_EQ(ends.Count(), 3u) << "two asynchronous grabs";

    // With the trigger enabled and not fired, the next grab has nothing to end it but its 30 ms
    // limit.
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ENABLE);
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 30);
    QdigGrab(dig, buf);
    QdigGrabWait(dig, Q_GRAB_END);
    // The grab itself was asynchronous, so its failure shows up after the wait.
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_TIMEOUT);
    EXPECT_EQ(ends.Count(), 4u) << "a grab that timed out";

    // A minute is far longer than the test runs, which leaves the abort as the one thing that can
    // end this grab.
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 60000);
    QdigGrab(dig, buf);
    QdivIdedizi(dig, Q_GRAB_ABORT, Q_DEFAULT);
    QdigGrabWait(dig, Q_GRAB_END);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_ABORT);
    EXPECT_EQ(ends.Count(), 5u) << "an aborted grab";

    // Removing a hook takes the same function and user pointer that installed it, with Q_UNHOOK
    // added to the type.
    QdigHookFunction(dig, Q_GRAB_END + Q_UNHOOK, Record, &ends);
    // With the trigger off the grab completes by itself, so an unchanged count proves the removal.
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_DISABLE);
    QdigGrab(dig, buf);
    QdigGrabWait(dig, Q_GRAB_END);
    EXPECT_EQ(ends.Count(), 5u) << "removed";
}

TEST_F(Grabs, ATriggerReleasesAWaitingGrab)
{
    QdivIdedizi(dig, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ENABLE);
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 60000);
    // If the grab wrote nothing, the pixel checked at the end would still be 7 and not the 84 of
    // frame 1.
    QbufClear(buf, 7);
    HookLog ends;
    Hook(Q_GRAB_END, ends);
    QdigGrab(dig, buf);
    EXPECT_EQ(ends.Count(), 0u) << "waiting for its trigger";
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ACTIVATE);
    QdigGrabWait(dig, Q_GRAB_END);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    EXPECT_EQ(ends.Count(), 1u);
    // This is still frame 1: waiting for the trigger used up no frame numbers.
    EXPECT_EQ(Pixel(buf, 40, 40), Pattern(40, 40, 0, 1));
    EXPECT_EQ(QdigInquire(dig, Q_GRAB_TRIGGER, nullptr), Q_ENABLE) << "a pulse leaves the trigger enabled";
}

TEST_F(Grabs, TimeOutsTellNoTriggerFromNoSignal)
{
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 20);
    // Takes the simulated video signal away. The limit of 20 ms is four frame times, so a working
    // camera would deliver in time.
    QorSimControl(dig, QOR_SIM_SIGNAL, 0);
    QdigGrab(dig, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_TIMEOUT);
    // Both failures report QERR_DIG_TIMEOUT; the second sub-code tells them apart, 1 for a missing
    // signal and 2 for a missing trigger.
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_2, nullptr), 1);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_SUB_2), "No video signal.");
    QorSimControl(dig, QOR_SIM_SIGNAL, 1);
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, 16);
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ENABLE);
    QdigGrab(dig, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_TIMEOUT);
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_2, nullptr), 2);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_SUB_1), "No frame came within 20 ms.");
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_DISABLE);
    QdigGrab(dig, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << "frames come again";
}

// The frame rate of a continuous grab over 40 frames, and how long its halt took.
bool MeasureContinuous(QID dig, QID buf, double& rate, double& haltMs, size_t& afterHalt)
{
    HookLog frames;
    QdigHookFunction(dig, Q_GRAB_FRAME_END, Record, &frames);
    QdigGrabContinuous(dig, buf);
    // 41 frame ends enclose 40 frame intervals, the number the rate is computed from.
    const bool enough = Eventually([&] { return frames.Count() >= 41; });
    const auto start = Clock::now();
    QdigHalt(dig);
    haltMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Counted after the halt has returned, so a frame that ended during the halt is not held
    // against it.
    const size_t atHalt = frames.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // five frame times
    afterHalt = frames.Count() - atHalt;
    // The log is a local variable, so the hook must go before either return below.
    QdigHookFunction(dig, Q_GRAB_FRAME_END + Q_UNHOOK, Record, &frames);
    // With fewer than 41 entries, times[40] would lie outside the vector.
    if (!enough)
        return false;
    std::lock_guard<std::mutex> lock(frames.mutex);
    // 40 intervals divided by the seconds between the first and last of them: 0.8 s gives 50
    // frames a second.
    rate = 40 / std::chrono::duration<double>(frames.times[40] - frames.times[0]).count();
    return true;
}

TEST_F(Grabs, AContinuousGrabRunsAtTheDcfFrameRateAndStopsOnHalt)
{
    // Replaces the fixture's 200-frame digitizer and keeps its member up to date, since later code
    // uses `dig`.
    QdigFree(dig);
    dig = QdigAlloc(hal, Q_DEFAULT, kCamera50, Q_MEMORY_DCF, nullptr);
    ASSERT_NE(dig, 0u);
    double rate = 0, haltMs = 0;
    size_t afterHalt = 0;
    // A loaded machine may delay one run; a second run must then hold.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(MeasureContinuous(dig, buf, rate, haltMs, afterHalt));
        // Only the timings earn a second run. A frame after the halt is not a matter of machine
        // load, so it does not cause a retry; the checks below judge the last run made.
        if (rate > 45 && rate < 55 && haltMs < 100)
            break;
    }
    EXPECT_NEAR(rate, 50, 5);
    EXPECT_LT(haltMs, 100);
    EXPECT_EQ(afterHalt, 0u) << "no frame after the halt returned";
}

TEST_F(Grabs, AContinuousGrabRefusesSingleGrabsAndTakesANewFormat)
{
    HookLog frames, reallocs;
    Hook(Q_GRAB_FRAME_END, frames);
    Hook(Q_DCF_REALLOC, reallocs);
    QdigGrabContinuous(dig, buf);
    // The continuous grab owns the digitizer, so this call must fail at once without disturbing
    // the frames, which the wait below confirms.
    QdigGrab(dig, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_GRAB);
    ASSERT_TRUE(Eventually([&] { return frames.Count() >= 2; }));
    QbufClear(buf, 7);
    QdivIdedizi(dig, Q_DIG_FORMAT_UPDATE,
                QorMemoryDcfAdd("[REG_DIGIT]\nDIG_HACTIVE  0x20\nDIG_VACTIVE  0x10\n[EOF]\n"));
    // The count is checked without waiting: the hook must have run by the time the format update
    // returns.
    EXPECT_EQ(reallocs.Count(), 1u);
    // Two more frame ends after this point guarantee at least one frame grabbed wholly in the new
    // format.
    const size_t before = frames.Count();
    ASSERT_TRUE(Eventually([&] { return frames.Count() >= before + 2; })) << "the grab goes on";
    QdigHalt(dig);
    EXPECT_EQ(Pixel(buf, 40, 40), 7u) << "the new frames are 32 x 16";
    // The pattern here is 20 + 12 + 4 x frame, a multiple of 4, and the frame number's digits are
    // drawn with 0 and 255, so a written pixel cannot be 7 by chance.
    EXPECT_NE(Pixel(buf, 20, 12), 7u);
}

TEST_F(Grabs, LiveGrabFramesRunNoBufferHooks)
{
    // Static so that the lambda needs no capture; only a captureless lambda converts to a plain
    // hook function pointer. It is reset below because it outlives a repeated run of the test.
    static std::atomic<int> modified;
    modified = 0;
    QHOOKFCTPTR count = [](int32_t, QHOOKEVENT, void*) -> int32_t {
        ++modified;
        return 0;
    };
    QbufHookFunction(buf, Q_MODIFIED, count, nullptr);
    HookLog frames;
    Hook(Q_GRAB_FRAME_END, frames);
    QsysControl(hal, Q_LIVE_GRAB, Q_ENABLE);
    QdigGrabContinuous(dig, buf);
    ASSERT_TRUE(Eventually([&] { return frames.Count() >= 3; }));
    QdigHalt(dig);
    EXPECT_EQ(modified.load(), 0);
    QdigGrab(dig, buf);
    EXPECT_EQ(modified.load(), 1) << "a single grab runs them";
    QsysControl(hal, Q_LIVE_GRAB, Q_DISABLE);
    QdigGrabContinuous(dig, buf);
    // The single grab already counted one, so this waits for at least two frames of the continuous
    // grab.
    ASSERT_TRUE(Eventually([&] { return modified.load() >= 3; }));
    QdigHalt(dig);
}

TEST_F(Grabs, GrabsNeedAGrabBuffer)
{
    // The same buffer as the fixture's but without Q_GRAB, so the attribute is the sole reason for
    // the refusal.
    QID proc = Buffer(1, 8, Q_IMAGE + Q_PROC);
    QdigGrab(dig, proc);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_BUFFER_ATTRIBUTE);
    QdigGrabContinuous(dig, proc);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_BUFFER_ATTRIBUTE);
    QdigGrab(dig, 0x0FFFFFF0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
}

// Pairs the function name that a fault matches with the call that MakeCall makes to run into it.
struct HungCall {
    const char* function;
    int32_t callCode;  // which call the thread makes
};

// The calls that can hang: the grab worker's grab, halt and format update.
void MakeCall(QID dig, QID buf, int32_t which)
{
    if (which == 0)
        QdigGrab(dig, buf);
    else if (which == 1)
        QdigHalt(dig);
    else
        QdivIdedizi(dig, Q_DIG_FORMAT_UPDATE, QorMemoryDcfAdd(kCamera50));
}

TEST_F(Grabs, AnAbortFromAnotherThreadUnblocksAHungCall)
{
    // The third name carries a suffix that narrows the fault. The abort below is a QdivIdedizi
    // call as well and must not be caught by it.
    const HungCall cases[] = {{"QdigGrab", 0}, {"QdigHalt", 1}, {"QdivIdedizi:4401", 2}};
    for (const HungCall& c : cases) {
        QFAULT f{};
        f.function = c.function;
        f.board = "HAL";
        f.device = Q_DEFAULT;
        f.hangMs = QOR_HANG_FOREVER;
        f.hangFlags = QOR_HANG_ABORTABLE;
        const uint32_t fault = QorFaultAdd(&f);
        // -1 means the call has not returned yet; 0 could not serve, as it is the code for
        // success.
        std::atomic<int32_t> error{-1};
        std::thread caller([&] {
            MakeCall(dig, buf, c.callCode);
            // Read on the thread that made the call, because errors are kept per thread: the main
            // thread sees 0 for its abort while this one sees QERR_DIG_ABORT.
            error = QappGetError(Q_CURRENT, nullptr);
        });
        // Waits until the call is really inside the hang; an abort sent earlier could miss it.
        ASSERT_TRUE(Eventually([&] { return QorFaultHits(fault) == 1; })) << c.function;
        EXPECT_EQ(error.load(), -1) << c.function << " hangs";
        QdivIdedizi(dig, Q_GRAB_ABORT, Q_DEFAULT);
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << "the abort itself does not hang";
        caller.join();
        EXPECT_EQ(error.load(), QERR_DIG_ABORT) << c.function;
        // The fault must go before the next case, and before the closing grab that shows the
        // digitizer still works.
        QorFaultRemove(fault);
    }
    QdigGrab(dig, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << "the digitizer works afterwards";
}

TEST_F(Grabs, AnAbortReleasesAGrabWaitingForItsTrigger)
{
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ENABLE);
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 60000);
    std::atomic<int32_t> error{-1};
    std::thread caller([&] {
        QdigGrab(dig, buf);
        error = QappGetError(Q_CURRENT, nullptr);
    });
    // The grab may not be queued yet when the first abort comes.
    EXPECT_TRUE(Eventually([&] {
        // Repeating the abort on each poll, about once a millisecond, covers the time until the
        // grab is queued. The loop ends when the other thread has stored its error.
        QdivIdedizi(dig, Q_GRAB_ABORT, Q_DEFAULT);
        return error.load() != -1;
    }));
    caller.join();
    EXPECT_EQ(error.load(), QERR_DIG_ABORT);
}

TEST_F(Grabs, AHangForEverOutlivesAnAbortUntilItsFaultIsRemoved)
{
    QFAULT f{};
    f.function = "QdigHalt";
    f.board = "HAL";
    f.device = Q_DEFAULT;
    // hangFlags stays zero from the initialiser, so unlike in the abort test above this hang does
    // not react to an abort.
    f.hangMs = QOR_HANG_FOREVER;
    const uint32_t fault = QorFaultAdd(&f);
    std::atomic<bool> done{false};
    std::atomic<int32_t> error{-1};
    std::thread caller([&] {
        QdigHalt(dig);
        error = QappGetError(Q_CURRENT, nullptr);
        done = true;
    });
    ASSERT_TRUE(Eventually([&] { return QorFaultHits(fault) == 1; }));
    QdivIdedizi(dig, Q_GRAB_ABORT, Q_DEFAULT);
    // Gives the abort time to take effect, if it wrongly did, before `done` is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load()) << "the abort did not end it";
    // Removing the fault is what releases the hung thread, so it must come before the join.
    QorFaultRemove(fault);
    caller.join();
    EXPECT_EQ(error.load(), 0) << "then the halt went on normally";
}

TEST_F(Grabs, FreeingADigitizerEndsItsWaitingGrab)
{
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    QdivIdedizi(dig, Q_GRAB_TRIGGER, Q_ENABLE);
    QdivIdedizi(dig, Q_GRAB_TIMEOUT, 60000);
    QdivIdedizi(dig, Q_GRAB_MODE, Q_ASYNCHRONOUS);
    QdigGrab(dig, buf);
    // The free has to end the queued grab itself: no trigger comes, and the time-out is a minute
    // away.
    QdigFree(dig);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    // An object type of 0 means that the identifier no longer names an object.
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + dig, nullptr), 0);
}

TEST_F(Grabs, AFrameHookMayHaltOrFreeItsOwnDigitizer)
{
    // Static because the two hooks are captureless lambdas and cannot reach the fixture's members.
    static QID target;
    target = dig;
    static std::atomic<int> calls;
    calls = 0;
    QHOOKFCTPTR halt = [](int32_t, QHOOKEVENT, void*) -> int32_t {
        ++calls;
        // The halt is called from within a frame hook, so it must not wait for that same hook to
        // return; otherwise the thread would wait for itself.
        QdigHalt(target);
        return 0;
    };
    QdigHookFunction(dig, Q_GRAB_FRAME_END, halt, nullptr);
    QdigGrabContinuous(dig, buf);
    ASSERT_TRUE(Eventually([&] { return calls.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // six frame times
    EXPECT_EQ(calls.load(), 1) << "halted by its own hook";
    // The halting hook is removed first so that the next grab runs only the one that frees the
    // digitizer.
    QdigHookFunction(dig, Q_GRAB_FRAME_END + Q_UNHOOK, halt, nullptr);

    QHOOKFCTPTR release = [](int32_t, QHOOKEVENT, void*) -> int32_t {
        ++calls;
        QdigFree(target);
        return 0;
    };
    QdigHookFunction(dig, Q_GRAB_FRAME_END, release, nullptr);
    QdigGrabContinuous(dig, buf);
    // The free happens on another thread at some frame end, so the test polls until the identifier
    // has gone.
    ASSERT_TRUE(Eventually([&] { return QappInquire(Q_OBJECT_TYPE + dig, nullptr) == 0; }));
    // One call from each hook; a third would mean a frame was delivered after the free.
    EXPECT_EQ(calls.load(), 2);
}

}  // namespace
