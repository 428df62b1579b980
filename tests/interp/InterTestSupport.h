#pragma once
// The interpreter engine on a console model with scripted keys, a recording
// process starter, the real imaging library and its program folder.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interp/InterConsoleModel.h"
#include "interp/InterEngine.h"
#include "interp/InterProgramModules.h"
#include "interp/InterQorLibrary.h"
#include "tests/platform/TempDir.h"

namespace interp_test {

// A console whose output is also kept as a transcript. When the engine
// waits for a key that the test did not queue, `onStarve` runs (the tests
// break the engine there, as a user would) instead of waiting forever.
class TestConsole : public CInterConsoleModel {
public:
    void Write(std::string_view text) override
    {
        transcript.append(text);
        CInterConsoleModel::Write(text);
    }
    bool WaitKeyAvailable(uint32_t timeoutMs) override
    {
        if (KeyHit())
            return true;
        ++starved;
        if (onStarve)
            onStarve();
        return CInterConsoleModel::WaitKeyAvailable(std::min<uint32_t>(timeoutMs, 5));
    }
    bool HasFocus() override { return true; }
    void Keys(const std::string& text)
    {
        for (char c : text)
            PutKey(static_cast<unsigned char>(c));
    }

    std::string transcript;
    int starved = 0;
    std::function<void()> onStarve;
};

class FakeProcesses : public IInterProcesses {
public:
    bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& output,
                    const std::function<bool()>&) override
    {
        commands.push_back(command);
        if (!startOk)
            return false;
        output(commandOutput);
        return true;
    }
    bool StartInteractive() override
    {
        ++interactive;
        return startOk;
    }
    bool EditFile(const std::string& path, const std::function<bool()>&) override
    {
        edited.push_back(path);
        if (!startOk)
            return false;
        if (onEdit)
            onEdit(path);
        return true;
    }

    bool startOk = true;
    std::string commandOutput;
    std::vector<std::string> commands;
    std::vector<std::string> edited;
    int interactive = 0;
    std::function<void(const std::string&)> onEdit;
};

class InterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InterEngineServices services;
        services.console = &console;
        services.library = &library;
        services.modules = &modules;
        services.processes = &processes;
        engine = std::make_unique<CInterEngine>(services);
        ASSERT_TRUE(engine->Init());
        console.onStarve = [this] { engine->Break(); };
    }

    // Executes a line as the console's reading loop would and gives what it printed.
    std::string Run(const std::string& line)
    {
        console.transcript.clear();
        engine->SetStatus(IS_OK);
        engine->ExecuteLine(engine->ConsoleFrame(), line);
        status = engine->Status();
        return console.transcript;
    }

    // Runs the line and expects the status.
    std::string Expect(const std::string& line, int16_t expected)
    {
        std::string out = Run(line);
        EXPECT_EQ(status, expected) << line << "\n" << out;
        return out;
    }

    int32_t Number(const std::string& name)
    {
        auto v = engine->HostNumber(name);
        return v ? *v : -12345;
    }

    TestConsole console;
    FakeProcesses processes;
    CInterQorLibrary library;
    CInterProgramModules modules{QOR_BIN_DIR};
    std::unique_ptr<CInterEngine> engine;
    int16_t status = IS_OK;
    quillon::test::TempDir dir;
};

}  // namespace interp_test
