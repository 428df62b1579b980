#pragma once
// Shared pieces of the shell core's tests: a clean profile, log sink and
// library per test, a temporary folder, a status bar that records what it
// is sent, an engine loader that can be held inside a step.

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/EngineLoader.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "engine/GenParamHandler.h"
#include "platform/LogSink.h"
#include "platform/MessageTarget.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "qor/qor.h"

namespace apptest {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "appcore-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_path / name, std::ios::binary) << text;
    }
    // Moves the file's last-write time on by a second, as a save would.
    void Touch(const std::string& name) const
    {
        auto file = m_path / name;
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_path;
};

// The common infofile and two board infofiles (their content is the fake
// loader's business).
inline void WriteInfofiles(const TempDir& dir)
{
    for (const char* name : {"OVALIS.INF", "halvik.inf", "fennix.inf"}) dir.Write(name, "[EOF]\n");
}

// A status bar owned by the GUI thread's queue; records each message.
class RecordingStatusBar : public quillon::MessageTarget {
public:
    explicit RecordingStatusBar(quillon::MessageQueue& queue) : m_queue(queue) {}

    struct Message {
        uint32_t msg;
        quillon::WParam wParam;
        std::string text;
    };

    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override
    {
        messages.push_back({msg, wParam, lParam ? reinterpret_cast<const char*>(lParam) : ""});
        return 1;
    }
    quillon::MessageQueue* GetOwnerQueue() const override { return &m_queue; }

    std::vector<Message> messages;

private:
    quillon::MessageQueue& m_queue;
};

// Builds real (empty) engines and names in their product what they were
// built from: "<board file name>|<option section>|<timer count>". Load can
// be held until released, to catch the thread inside a parse.
class FakeEngineLoader : public IEngineLoader {
public:
    std::unique_ptr<CGenParamHandler> Create(int32_t timerCount) override
    {
        auto engine = std::make_unique<CGenParamHandler>();
        engine->timerCount = timerCount;
        ++creates;
        return engine;
    }
    void Load(CGenParamHandler& engine, const std::filesystem::path& common, const std::filesystem::path& board,
              const std::string& section) override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_loadsEntered;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_held; });
        }
        if (throwOnLoad) throw std::runtime_error("loader failed");
        engine.data.product = board.filename().string() + "|" + section + "|" + std::to_string(engine.timerCount);
        engine.loadFailed = !std::filesystem::exists(common);
        if (engine.loadFailed) engine.loadMessage = "no common infofile";
        ++loads;
    }
    void ParseEquations(CGenParamHandler&) override { ++parses; }

    // While held, every Load waits inside.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
    }
    // Waits until count loads have begun.
    bool WaitForLoadsEntered(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_loadsEntered >= count; });
    }

    std::atomic<bool> throwOnLoad{false};
    std::atomic<int> creates{0};
    std::atomic<int> loads{0};
    std::atomic<int> parses{0};

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    int m_loadsEntered = 0;
};

// What an engine was built from (see FakeEngineLoader).
inline std::string BuiltFrom(const std::unique_ptr<CGenParamHandler>& engine)
{
    return engine ? engine->data.product : std::string("(none)");
}

inline UIDriverInfo DriverInfo(const std::string& name, int32_t boardMode = 1, const std::string& infofile = {})
{
    UIDriverInfo info;
    info.name = name;
    info.boardMode = boardMode;
    info.infofile = infofile;
    return info;
}

// Each test starts with an empty profile, the log sink off and no faults.
class CleanState : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

private:
    static void Reset()
    {
        quillon::ResetApplicationProfileForTests();
        quillon::ResetLogSinkForTests();
        quillon::SetProgramFileOverride({});
        QorFaultClear();
    }
};

}  // namespace apptest
