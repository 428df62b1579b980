#pragma once
// What the interpreter thread and the GUI lines' workers share with the
// CInterApp: the engine with its console and services, the thread's events
// and flags, the line hooks and the count of running workers. Each thread
// holds it, so it lives until the last of them has ended.
#include <atomic>
#include <functional>
#include <mutex>

#include "interp/InterApp.h"
#include "interp/InterEngine.h"
#include "interp/InterPosixProcesses.h"
#include "interp/InterProgramModules.h"
#include "interp/InterQorLibrary.h"

struct CInterApp::Shared {
    explicit Shared(const std::filesystem::path& programFolder);

    // The hook, unless it was taken away (the manager is going).
    void RunHook(bool before);
    void WorkerStarted();
    void WorkerEnded();

    CInterConsoleBridge console;
    CInterQorLibrary library;
    CInterProgramModules modules;
    CInterPosixProcesses processes;
    CInterEngine engine;

    quillon::Event loopEnded{quillon::Event::AutoReset};
    quillon::Event mayExit{quillon::Event::AutoReset};
    std::atomic<int> mode{kIdle};
    std::atomic<bool> busy{false};

    std::mutex hookMutex;
    std::function<void()> beforeLine, afterLine;

    std::mutex workerMutex;
    int workers = 0;
    quillon::Event workersIdle{quillon::Event::ManualReset, true};
};
