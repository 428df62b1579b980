/*
 * Pins down how events are signalled, consumed and waited for, alone and in groups, and how a
 * worker thread is joined or given up. A table of scripted steps covers the rules on a single
 * thread with zero timeouts, so its results do not depend on timing. The tests after it add real
 * threads, then the descriptor through which an event can be polled, then waits that mix events
 * with a pipe. The two worker tests at the end cover a thread that ends in time and one that
 * outlives its helper, using events to hold that thread back and to see it finish.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/LogSink.h"
#include "platform/ProgramDir.h"
#include "platform/WorkerThread.h"
#include "TempDir.h"

namespace {

using quillon::Event;
using quillon::kWaitTimeout;
using quillon::WaitForAny;

// One step of a script on a few events. Waits name the events they wait on,
// in priority order, and what they must answer (a 0/1 for a single wait,
// the winning index or -1 for a multiple wait).
struct Step {
    // Any uses the whole event list; the other four act on its first entry. Set and Reset do not
    // look at expect.
    enum Op { Set, Reset, Wait, Any, IsSet } op;
    std::vector<int> events;
    int expect = 0;
};

// modes and initial run in parallel and need the same length: entry i describes event i, the
// number the steps use.
struct EventCase {
    const char* name;
    std::vector<Event::ResetMode> modes;
    std::vector<bool> initial;
    std::vector<Step> steps;
};

constexpr auto A = Event::AutoReset;
constexpr auto M = Event::ManualReset;

TEST(Event, SemanticsTable)
{
    // For Any the expected number is a position in the step's list and not the event's own number:
    // with {2, 0, 1} an answer of 0 means that event 2 won. In the row with several signalled,
    // events 2 and 1 are set in that order, yet the waits answer 1, then 2, then -1, because list
    // order beats signal order and each wait consumes its winner.
    const EventCase cases[] = {
        {"auto-reset is consumed by the wait that sees it", {A}, {false},
         {{Step::Set, {0}}, {Step::Wait, {0}, 1}, {Step::Wait, {0}, 0}, {Step::IsSet, {0}, 0}}},
        {"manual-reset stays set until reset", {M}, {false},
         {{Step::Set, {0}}, {Step::Wait, {0}, 1}, {Step::Wait, {0}, 1}, {Step::Reset, {0}}, {Step::Wait, {0}, 0}}},
        {"initially set auto-reset serves one wait", {A}, {true}, {{Step::Wait, {0}, 1}, {Step::Wait, {0}, 0}}},
        {"setting twice does not count", {A}, {false},
         {{Step::Set, {0}}, {Step::Set, {0}}, {Step::Wait, {0}, 1}, {Step::Wait, {0}, 0}}},
        {"reset before the wait takes the signal back", {A}, {false},
         {{Step::Set, {0}}, {Step::Reset, {0}}, {Step::Wait, {0}, 0}}},
        {"several signalled: the earliest in the caller's order wins, one at a time", {A, A, A}, {false, false, false},
         {{Step::Set, {2}}, {Step::Set, {1}}, {Step::Any, {0, 1, 2}, 1}, {Step::Any, {0, 1, 2}, 2},
          {Step::Any, {0, 1, 2}, -1}}},
        {"the caller's order, not the creation order, decides", {A, A, A}, {true, true, true},
         {{Step::Any, {2, 0, 1}, 0}, {Step::Any, {2, 0, 1}, 1}, {Step::Any, {2, 0, 1}, 2}}},
        {"only the winner is consumed", {A, A}, {true, true},
         {{Step::Any, {0, 1}, 0}, {Step::IsSet, {1}, 1}, {Step::Any, {1, 0}, 0}}},
        {"a set manual-reset event keeps winning over later ones", {M, A}, {true, true},
         {{Step::Any, {0, 1}, 0}, {Step::Any, {0, 1}, 0}, {Step::Reset, {0}}, {Step::Any, {0, 1}, 1}}},
        {"nothing signalled times out", {A, M}, {false, false}, {{Step::Any, {0, 1}, -1}, {Step::Wait, {1}, 0}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New events for each case, so no signal carries over from one row to the next.
        std::vector<std::unique_ptr<Event>> events;
        for (size_t i = 0; i < c.modes.size(); ++i) events.push_back(std::make_unique<Event>(c.modes[i], c.initial[i]));
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s));
            // Read for each kind of step, so a step has to name at least one event.
            Event& first = *events[step.events[0]];
            switch (step.op) {
            case Step::Set: first.Set(); break;
            case Step::Reset: first.Reset(); break;
            // A timeout of 0 tests the event without blocking, but still consumes an auto-reset
            // signal; IsSet below looks without consuming.
            case Step::Wait: EXPECT_EQ(first.Wait(0), step.expect == 1); break;
            case Step::IsSet: EXPECT_EQ(first.IsSet(), step.expect == 1); break;
            case Step::Any: {
                std::vector<quillon::WaitSource> sources;
                for (int e : step.events) sources.emplace_back(*events[e]);
                int got = WaitForAny(sources, 0);
                // The table writes -1 for "none"; it is translated to the constant here.
                EXPECT_EQ(got, step.expect == -1 ? kWaitTimeout : step.expect);
                break;
            }
            }
        }
    }
}

TEST(Event, TimeOutsLastAtLeastTheirLength)
{
    Event single(Event::AutoReset), other(Event::ManualReset);
    for (uint32_t ms : {1u, 30u}) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(single.Wait(ms));
        EXPECT_EQ(WaitForAny({single, other}, ms), kWaitTimeout);
        // The two waits run one after the other, so 30 ms each makes at least 60 ms. There is no
        // upper limit, since a busy machine may wake the thread late.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * ms));
    }
}

TEST(Event, SetFromAnotherThreadEndsAnEndlessWait)
{
    // first is not set at all, so the group wait has to answer 1, the position of second. Neither
    // wait has a timeout, and both must work whether Set comes before or during the wait.
    Event single(Event::AutoReset), first(Event::AutoReset), second(Event::AutoReset);
    std::thread setter([&] {
        single.Set();
        second.Set();
    });
    EXPECT_TRUE(single.Wait());
    EXPECT_EQ(WaitForAny({first, second}), 1);
    setter.join();
}

TEST(Event, OneAutoResetSignalReleasesExactlyOneWaiter)
{
    Event e(Event::AutoReset);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) waiters.emplace_back([&, i] {
        // One waiter uses the single wait and the other the group wait, so both ways of consuming
        // compete for one signal. The loser gives up after 300 ms.
        bool got = i == 0 ? e.Wait(300) : WaitForAny({e}, 300) == 0;
        if (got) ++released;
    });
    e.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released, 1);
}

TEST(Event, ManualResetReleasesEveryWaiter)
{
    Event e(Event::ManualReset);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    // The 5000 ms is just a limit for a slow machine; the waits end at the signal. Since no wait
    // consumes a manual-reset event, a thread that starts late still finds it set.
    for (int i = 0; i < 3; ++i) waiters.emplace_back([&] { released += e.Wait(5000) ? 1 : 0; });
    e.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released, 3);
}

bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    // With a timeout of 0 poll answers at once: 1 if the descriptor has something to report, 0 if
    // not.
    return poll(&p, 1, 0) == 1;
}

TEST(Event, PollFdIsReadableExactlyWhileSignalled)
{
    Event autoEvent(Event::AutoReset, true), manual(Event::ManualReset);
    int a = autoEvent.PollFd(), m = manual.PollFd();
    ASSERT_GE(a, 0);
    ASSERT_GE(m, 0);
    EXPECT_TRUE(Readable(a));  // made after the event was set
    EXPECT_FALSE(Readable(m));
    EXPECT_TRUE(autoEvent.Wait(0));
    EXPECT_FALSE(Readable(a));
    manual.Set();
    // Set twice on purpose. One Reset must be enough to make the descriptor unreadable again, so
    // signals may not add up in it.
    manual.Set();
    EXPECT_TRUE(Readable(m));
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(Readable(m));
    manual.Reset();
    EXPECT_FALSE(Readable(m));
}

TEST(Event, WaitMixesEventsAndDescriptorsInPriorityOrder)
{
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Event stop(Event::AutoReset), parse(Event::AutoReset);
    auto change = quillon::WaitSource::Fd(pipeFds[0]);

    EXPECT_EQ(WaitForAny({stop, parse, change}, 0), kWaitTimeout);
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
    // The pipe already holds a byte, so positions 1 and 2 are both ready. parse wins by its place
    // in the list and is consumed, which lets the next wait get to the pipe.
    parse.Set();
    EXPECT_EQ(WaitForAny({stop, parse, change}, 0), 1);
    EXPECT_EQ(WaitForAny({stop, parse, change}, 0), 2);
    EXPECT_EQ(WaitForAny({stop, parse, change}, 0), 2);  // stays readable until the owner reads it
    char byte;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);

    std::thread setter([&] { stop.Set(); });
    // The byte has been read, so the pipe is quiet and stop alone can end this wait, which has no
    // timeout.
    EXPECT_EQ(WaitForAny({stop, parse, change}), 0);
    setter.join();
    // A bad descriptor is reported as a failure of its own and not as a timeout.
    EXPECT_EQ(WaitForAny({quillon::WaitSource::Fd(-1)}, 0), quillon::kWaitFailed);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

TEST(WorkerThread, JoinsAThreadThatEndsInTime)
{
    quillon::WorkerThread worker;
    ASSERT_TRUE(worker.Start("quick", [] { return 7; }));
    // A second Start is refused until the first thread has been joined, even if that one has
    // already ended. The exit code 7 below confirms that the first function was the one that ran.
    EXPECT_FALSE(worker.Start("again", [] { return 0; }));
    EXPECT_TRUE(worker.Join(5000));
    EXPECT_EQ(worker.ExitCode(), 7);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.IsAttached());
}

TEST(WorkerThread, DetachesAndLogsAThreadThatDoesNotEnd)
{
    quillon::test::TempDir dir;
    quillon::ResetLogSinkForTests();
    quillon::SetProgramFileOverride(dir / "Ovalis");
    quillon::SetLogSwitches({true, false, false});

    // Shared ownership, copied into the thread: it goes on after Join has given up and after
    // worker is gone, so it must not refer to locals of this test.
    auto release = std::make_shared<Event>(Event::ManualReset);
    auto ended = std::make_shared<Event>(Event::ManualReset);
    {
        quillon::WorkerThread worker;
        ASSERT_TRUE(worker.Start("stuck", [release, ended] {
            release->Wait();
            ended->Set();
            return 0;
        }));
        // The thread waits for release, which is not set yet, so 20 ms must run out. Join then
        // detaches it; it still counts as running and has no exit code, hence -1.
        EXPECT_FALSE(worker.Join(20));
        EXPECT_FALSE(worker.IsAttached());
        EXPECT_TRUE(worker.IsRunning());
        EXPECT_EQ(worker.ExitCode(), -1);
    }  // destroying the helper leaves the detached thread alone
    EXPECT_EQ(quillon::test::ReadFile(dir / "Ovalis.LOG"),
              "Thread \"stuck\" did not end within 20 ms; it is left to finish on its own.\n");
    release->Set();
    // Waits for the thread's last action before the override and the folder go away.
    EXPECT_TRUE(ended->Wait(5000));
    quillon::SetProgramFileOverride({});
}

}  // namespace
