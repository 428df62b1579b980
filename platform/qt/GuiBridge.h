#pragma once
// The program's link to Qt: made by main right after the Qt application
// object (and by the window tests), it owns the GUI thread's default queue
// and puts LC_NUMERIC back to "C", which Qt's start-up set from the
// environment. Destroying it closes the queue: calls still waiting are
// dropped and their senders released.

#include <functional>
#include <memory>

namespace quillon {

class GuiMessageQueue;

class GuiBridge {
public:
    GuiBridge();
    ~GuiBridge();
    GuiBridge(const GuiBridge&) = delete;
    GuiBridge& operator=(const GuiBridge&) = delete;

private:
    std::unique_ptr<GuiMessageQueue> m_queue;
};

// The GUI thread's default queue; nullptr while no bridge exists.
GuiMessageQueue* GetGuiQueue();
// True on the thread that made the bridge (without a bridge: on the Qt
// application's thread).
bool IsGuiThread();

// Queues the function to the GUI thread (also when called there); false when
// there is no bridge or its queue is closed.
bool PostToGui(std::function<void()> function);
// Runs the function on the GUI thread and waits until it has run; directly
// when called there. False when the GUI queue dropped it (then it did not run).
bool RunOnGuiThread(const std::function<void()>& function);

// Batch mode (`generate`): no dialog opens; message boxes answer their
// default and write their text to stderr and the log.
void SetBatchMode(bool batch);
bool IsBatchMode();

// Sets LC_NUMERIC to "C" and leaves the other categories as they are.
void RestoreNumericLocale();

}  // namespace quillon
