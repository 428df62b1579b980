/*
 * Carries functions from other threads to the GUI thread. The bridge publishes its queue in
 * g_queue while it lives; posting wraps a function in a queued call and returns, while
 * RunOnGuiThread also waits on a future that the call fulfils by running or breaks by being
 * destroyed unrun.
 */
#include "platform/qt/GuiBridge.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <clocale>
#include <future>
#include <mutex>
#include <thread>

#include "platform/qt/GuiMessageQueue.h"

namespace quillon {
namespace {

// The default queue, used under its mutex so that no thread enqueues while
// the bridge goes away.
std::mutex g_queueMutex;
GuiMessageQueue* g_queue = nullptr;
// A default id matches no running thread and here means that no bridge exists.
std::atomic<std::thread::id> g_guiThread{};
std::atomic<bool> g_batch{false};

class FunctionCall : public QueuedCall {
public:
    explicit FunctionCall(std::function<void()> function) : m_function(std::move(function)) {}
    void Run() override { m_function(); }

private:
    std::function<void()> m_function;
};

// Runs the function and fulfils the promise; destroyed unrun, it breaks it.
class WaitedCall : public QueuedCall {
public:
    explicit WaitedCall(const std::function<void()>& function) : m_function(function) {}
    std::future<void> Done() { return m_done.get_future(); }
    void Run() override
    {
        m_function();
        m_done.set_value();
    }

private:
    // A reference is enough, since the sender stays blocked in RunOnGuiThread while the call can
    // still run.
    const std::function<void()>& m_function;
    std::promise<void> m_done;
};

bool EnqueueToGui(std::unique_ptr<QueuedCall> call)
{
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return g_queue && g_queue->Enqueue(std::move(call));
}

}  // namespace

GuiBridge::GuiBridge() : m_queue(std::make_unique<GuiMessageQueue>())
{
    RestoreNumericLocale();
    g_guiThread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue = m_queue.get();
}

GuiBridge::~GuiBridge()
{
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        // Withdrawn before closing, so EnqueueToGui can no longer reach the queue while it is
        // closed and destroyed.
        g_queue = nullptr;
    }
    m_queue->Close();
    g_guiThread = std::thread::id();
}

GuiMessageQueue* GetGuiQueue()
{
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return g_queue;
}

bool IsGuiThread()
{
    if (g_guiThread.load() != std::thread::id()) return g_guiThread.load() == std::this_thread::get_id();
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool PostToGui(std::function<void()> function)
{
    return EnqueueToGui(std::make_unique<FunctionCall>(std::move(function)));
}

bool RunOnGuiThread(const std::function<void()>& function)
{
    // Waiting for a queued call here would block the very thread that has to run it.
    if (IsGuiThread()) {
        function();
        return true;
    }
    auto call = std::make_unique<WaitedCall>(function);
    // Taken before the call is moved away, as the GUI thread may run and destroy it at once.
    std::future<void> done = call->Done();
    if (!EnqueueToGui(std::move(call))) return false;
    try {
        done.get();
        return true;
    } catch (const std::future_error&) {
        return false;  // dropped unrun
    }
}

void SetBatchMode(bool batch)
{
    g_batch = batch;
}

bool IsBatchMode()
{
    return g_batch;
}

// Under a locale with a decimal comma, C functions such as strtod would stop at the point in "1.5"
// and give 1.
void RestoreNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace quillon
