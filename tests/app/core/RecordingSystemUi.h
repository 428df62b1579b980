#pragma once
// The system UI of the tests: the test's thread is the GUI thread (served
// by the queue of CQueueSystemUi); every box is recorded and answered from
// a script, else with its default button.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/BatchSystemUi.h"

struct RecordedBox {
    std::string text;
    std::string caption;
    quillon::BoxButtons buttons;
    quillon::BoxIcon icon;
    uint32_t helpId;
    std::thread::id thread;
};

class RecordingSystemUi : public CQueueSystemUi {
public:
    int32_t MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                       quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId) override
    {
        if (duringBox) duringBox();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.push_back({std::string(text), std::string(caption), buttons, icon, helpId, std::this_thread::get_id()});
        if (m_answers.empty()) return DefaultBoxAnswer(buttons, defaultButton);
        int32_t answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    bool IsBatchMode() const override { return batch; }
    void SetWaitCursor(bool on) override { waitCursorCalls += on ? 1 : 0; }
    IUIDriverWindows* PlugInWindows() override { return plugInWindows; }

    std::vector<RecordedBox> Boxes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_boxes;
    }
    void ClearBoxes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.clear();
    }
    void Answer(int32_t answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(answer);
    }

    bool batch = false;
    // The windows the plug-ins show; none by default.
    IUIDriverWindows* plugInWindows = nullptr;
    // Runs while a box is open (the library may be called meanwhile).
    std::function<void()> duringBox;
    int waitCursorCalls = 0;
    // What the user does after each slice of a cancellable wait that ran
    // out: nothing (Signalled), Esc, or switching to another application.
    WaitEnd giveUpWith = WaitEnd::Signalled;
    int slowSlices = 0;

protected:
    WaitEnd PollUserCancel() override
    {
        ++slowSlices;
        return giveUpWith;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedBox> m_boxes;
    std::deque<int32_t> m_answers;
};
