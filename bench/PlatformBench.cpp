// Costs of the platform services that run on hot paths: the diagnostics
// writers (every traced library call), profile writes (each setting is
// written through at once) and event waits.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Event.h"
#include "platform/LogSink.h"
#include "platform/ProfileStore.h"
#include "platform/ProgramDir.h"

namespace {

namespace fs = std::filesystem;

// A private folder standing in for the program folder and the runtime folder.
struct Sandbox {
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        quillon::SetProgramFileOverride(dir / "Ovalis");
        quillon::ResetLogSinkForTests();
    }
    ~Sandbox()
    {
        quillon::ResetLogSinkForTests();
        quillon::SetProgramFileOverride({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

const std::string kTrace = "QOR -- QdigGrab(1 [1], 2 [2])";

void PipeTrace() { WritePipeText(kTrace); }
void FileTrace() { WriteLogFile(kTrace); }
void LogLine() { LogPrintf("Creating DCF: %s\n", "cam.dcf"); }

// One diagnostics text; nobody listens on the socket and `log` is off.
template <void (*Write)()>
void BM_Diagnostics(benchmark::State& state)
{
    Sandbox box;
    for (auto _ : state) Write();
}
BENCHMARK_TEMPLATE(BM_Diagnostics, PipeTrace)->Name("PipeTextWithoutListener");
BENCHMARK_TEMPLATE(BM_Diagnostics, FileTrace)->Name("LogFileLine");
BENCHMARK_TEMPLATE(BM_Diagnostics, LogLine)->Name("LogPrintfSwitchedOff");

void BM_PipeTextToReadingListener(benchmark::State& state)
{
    Sandbox box;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = quillon::GetPipePath();
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        char buffer[quillon::kPipeMessageSize];
        while (!stop) recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    });
    for (auto _ : state) WritePipeText(kTrace);
    stop = true;
    reader.join();
    close(fd);
}
BENCHMARK(BM_PipeTextToReadingListener);

// One "Settings" write through the file, with `keys` other settings in it.
void BM_ProfileWriteThroughFile(benchmark::State& state)
{
    Sandbox box;
    quillon::ProfileStore store(box.dir / "Quillon.conf");
    for (int i = 0; i < state.range(0); ++i) store.WriteInt("Settings", "Value " + std::to_string(i), i);
    int32_t n = 0;
    for (auto _ : state) store.WriteInt("Settings", "Splash Time", ++n);
}
BENCHMARK(BM_ProfileWriteThroughFile)->Arg(40)->Arg(400);

// Writing back the value just read, as the start-up does for every setting.
void BM_ProfileWriteBackUnchanged(benchmark::State& state)
{
    Sandbox box;
    quillon::ProfileStore store(box.dir / "Quillon.conf");
    for (int i = 0; i < 40; ++i) store.WriteInt("Settings", "Value " + std::to_string(i), i);
    for (auto _ : state) store.WriteInt("Settings", "Value 7", 7);
}
BENCHMARK(BM_ProfileWriteBackUnchanged);

void BM_ProfileRead(benchmark::State& state)
{
    quillon::ProfileStore store;
    for (int i = 0; i < 40; ++i) store.WriteInt("Settings", "Value " + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("SETTINGS", "value 39"));
}
BENCHMARK(BM_ProfileRead);

void BM_EventSetAndWait(benchmark::State& state)
{
    quillon::Event e(quillon::Event::AutoReset);
    for (auto _ : state) {
        e.Set();
        benchmark::DoNotOptimize(e.Wait(0));
    }
}
BENCHMARK(BM_EventSetAndWait);

void BM_WaitForAnyOfFour(benchmark::State& state)
{
    quillon::Event stop(quillon::Event::AutoReset), drop(quillon::Event::AutoReset), parse(quillon::Event::AutoReset),
        done(quillon::Event::ManualReset);
    for (auto _ : state) {
        parse.Set();
        benchmark::DoNotOptimize(quillon::WaitForAny({stop, drop, parse, done}, 0));
    }
}
BENCHMARK(BM_WaitForAnyOfFour);

}  // namespace
