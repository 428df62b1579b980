/*
 * Checks on which thread and in what order a target's messages are handled, and what their senders
 * get back. A Recorder logs each message with its handling thread. An OwnerThread serves a queue
 * in the background, while other tests own the queue themselves and drain it with ProcessPending
 * or leave it unserved. A send blocks until it is answered, so one queued behind posts also tells
 * the test that those posts are done.
 */
#include "platform/MessageTarget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/ThreadMessageQueue.h"

namespace {

using quillon::Event;
using quillon::LParam;
using quillon::LResult;
using quillon::ThreadMessageQueue;
using quillon::WParam;

// Records every message with the thread that handled it; answers
// wParam + lParam. A message WM_USER + 99 waits for the gate first.
class Recorder : public quillon::MessageTarget {
public:
    explicit Recorder(quillon::MessageQueue* queue = nullptr) : m_queue(queue) {}

    struct Entry {
        uint32_t msg;
        WParam wParam;
        std::thread::id thread;
    };

    LResult OnMessage(uint32_t msg, WParam wParam, LParam lParam) override
    {
        // The wait comes before the lock: Entries() takes the same mutex, so a handler held at the
        // gate with the lock would block the test before it could open the gate.
        if (msg == WM_USER + 99) gate.Wait();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back({msg, wParam, std::this_thread::get_id()});
        return static_cast<LResult>(wParam) + lParam;
    }
    quillon::MessageQueue* GetOwnerQueue() const override { return m_queue; }

    // Gives a copy made under the lock, since the owner thread may still append while the test
    // looks at the result.
    std::vector<Entry> Entries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

    Event gate{Event::ManualReset};

private:
    quillon::MessageQueue* m_queue;
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

// An owner thread serving its queue, like a window's thread.
class OwnerThread {
public:
    // Returns only once the thread has bound the queue and stored its id, so a test may read id
    // and send at once.
    OwnerThread()
    {
        m_thread = std::thread([this] {
            // Binding comes first because a queue belongs to the thread that created it until
            // then, and a send from that thread would be a direct call.
            queue.BindToCurrentThread();
            id = std::this_thread::get_id();
            ready.Set();
            queue.Run();
        });
        ready.Wait();
    }
    // Quit makes Run return so that the join can end. Destroying a thread that is still joinable
    // would terminate the program.
    ~OwnerThread()
    {
        queue.Quit();
        m_thread.join();
    }

    ThreadMessageQueue queue;
    Event ready{Event::ManualReset};
    std::thread::id id;

private:
    std::thread m_thread;
};

TEST(MessageTarget, ASendFromAnotherThreadIsHandledOnTheOwnerThreadAndAnswered)
{
    OwnerThread owner;
    Recorder target(&owner.queue);
    EXPECT_EQ(quillon::SendMessage(target, WM_USER + 1, 40, 2), 42);
    auto entries = target.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].msg, WM_USER + 1);
    EXPECT_EQ(entries[0].thread, owner.id);
}

TEST(MessageTarget, APostReturnsAtOnceAndPostsAreHandledInOrder)
{
    OwnerThread owner;
    Recorder target(&owner.queue);
    ASSERT_TRUE(quillon::PostMessage(target, WM_USER + 99, 0));  // held at the gate
    ASSERT_TRUE(quillon::PostMessage(target, WM_USER + 2, 1));
    ASSERT_TRUE(quillon::SendNotifyMessage(target, WM_USER + 3, 2));
    EXPECT_TRUE(target.Entries().empty());  // nothing ran yet: the posts did not wait
    target.gate.Set();
    EXPECT_EQ(quillon::SendMessage(target, WM_USER + 4, 3), 3);  // queued behind the posts
    auto entries = target.Entries();
    ASSERT_EQ(entries.size(), 4u);
    // The wParams were handed out as 0, 1, 2, 3 in sending order, so an index equal to its wParam
    // proves the order.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].wParam, i);
        EXPECT_EQ(entries[i].thread, owner.id);
    }
}

TEST(MessageTarget, OnTheOwnerThreadASendIsADirectCall)
{
    ThreadMessageQueue queue;  // owned by this thread and never served
    Recorder target(&queue);
    // Nobody serves this queue, so a queued send would block for good; getting 5 + 5 = 10 back
    // shows that the handler ran inside the call.
    EXPECT_EQ(quillon::SendMessage(target, WM_USER + 1, 5, 5), 10);
    EXPECT_TRUE(quillon::SendNotifyMessage(target, WM_USER + 2, 1));
    EXPECT_EQ(target.Entries().size(), 2u);
    ASSERT_TRUE(quillon::PostMessage(target, WM_USER + 3, 1));  // a post still queues
    EXPECT_EQ(target.Entries().size(), 2u);
    EXPECT_EQ(queue.ProcessPending(), 1u);
    EXPECT_EQ(target.Entries().size(), 3u);

    Recorder unowned;  // no owner: always direct
    EXPECT_EQ(quillon::SendMessage(unowned, WM_USER, 1, 1), 2);
    EXPECT_TRUE(quillon::PostMessage(unowned, WM_USER, 1));
    EXPECT_EQ(unowned.Entries().size(), 2u);
}

TEST(MessageTarget, TheCallbackGetsTheResultOnTheOwnerThread)
{
    OwnerThread owner;
    Recorder target(&owner.queue);
    Event done(Event::ManualReset);
    LResult result = 0;
    std::thread::id where;
    ASSERT_TRUE(quillon::SendMessageCallback(target, WM_USER + 2, 6, 1, [&](LResult r) {
        result = r;
        where = std::this_thread::get_id();
        done.Set();
    }));
    // The event is set after result and where are written, so both can be read once the wait
    // succeeds. The limit turns a lost callback into a failure instead of a hang.
    ASSERT_TRUE(done.Wait(5000));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(where, owner.id);
}

TEST(MessageTarget, ClosingTheQueueReleasesABlockedSender)
{
    ThreadMessageQueue queue;  // its owner (this thread) does not serve it
    Recorder target(&queue);
    // Starts at -1 so that the 0 checked below must come from the send itself. A handled message
    // would have answered 1 + 1 = 2.
    std::atomic<LResult> answer{-1};
    std::thread sender([&] { answer = quillon::SendMessage(target, WM_USER + 1, 1, 1); });
    ASSERT_TRUE(queue.WakeEvent().Wait(5000));  // the send is waiting in the queue
    queue.Close();
    sender.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(target.Entries().empty());
    EXPECT_FALSE(quillon::PostMessage(target, WM_USER + 2));  // a closed queue takes nothing
}

TEST(MessageTarget, AnOwnerWaitingForAnEventStillServesSends)
{
    // A worker asks the owner something while the owner waits for the
    // worker to finish: the owner serves its queue during the wait.
    ThreadMessageQueue queue;
    Recorder target(&queue);
    Event done(Event::ManualReset);
    LResult asked = 0;
    std::thread worker([&] {
        asked = quillon::SendMessage(target, WM_USER + 5, 20, 1);
        done.Set();
    });
    for (;;) {
        // Index 0 is done, 1 the queue's event, and a negative result ends the test. Waiting for
        // done alone would never finish, because the worker sets it only after its send is
        // answered.
        int which = quillon::WaitForAny({done, queue.WakeEvent()}, 5000);
        ASSERT_GE(which, 0);
        if (which == 0) break;
        queue.ProcessPending();
    }
    worker.join();
    EXPECT_EQ(asked, 21);
}

TEST(MessageTarget, RegisteredMessagesKeepTheirNumber)
{
    // Registered numbers lie from 0xC000 to 0xFFFF. The same name in other letter case gives the
    // same number, and an empty name gives 0.
    uint32_t modified = quillon::RegisterMessage("WM_MODIFIEDDOCUMENT_FOR_KORVANE_QUILLON");
    uint32_t caret = quillon::RegisterMessage("WM_PLACECARETINWINDOW_FOR_KORVANE_INTER");
    EXPECT_GE(modified, 0xC000u);
    EXPECT_LE(modified, 0xFFFFu);
    EXPECT_NE(modified, caret);
    EXPECT_EQ(quillon::RegisterMessage("wm_modifieddocument_for_korvane_quillon"), modified);
    EXPECT_EQ(quillon::RegisterMessage(""), 0u);
}

}  // namespace
