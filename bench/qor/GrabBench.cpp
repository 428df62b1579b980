// Frames per second of the simulated boards with the frame-rate limit
// lifted: a grab into a buffer (pattern and frame number written by the
// digitizer's thread, the caller waiting for each), and a buffer rendered
// into a display's image (as a window shows it), for 640 x 480 x 8,
// 1024 x 1024 x 8 and 2048 x 2048 x 16.
#include <dlfcn.h>

#include <string>

#include <benchmark/benchmark.h>

#include "qor/qor.h"

namespace {

class Board {
public:
    Board()
    {
        app_ = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
        void* driver = dlopen((std::string(QOR_BENCH_BIN_DIR) + "/qorhal.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        system_ = QsysAlloc(driver ? dlsym(driver, QOR_SYSTEM_ENTRY_NAME) : nullptr, 0, Q_DEFAULT, nullptr);
        QorSimControl(0, QOR_SIM_FRAME_RATE_LIMIT, 0);
    }
    ~Board() { QappFree(app_); }
    QID System() const { return system_; }

private:
    QID app_ = 0, system_ = 0;
};

Board& TheBoard()
{
    static Board board;
    return board;
}

std::string Camera(int64_t sizeX, int64_t sizeY, int64_t bits)
{
    return "[REG_DIGIT]\nDIG_HACTIVE  " + std::to_string(sizeX) + "\nDIG_VACTIVE  " + std::to_string(sizeY) +
           "\nDIG_BITS  " + std::to_string(bits) + "\n[EOF]\n";
}

void GrabToBuffer(benchmark::State& state)
{
    const int32_t sizeX = int32_t(state.range(0)), sizeY = int32_t(state.range(1)), bits = int32_t(state.range(2));
    const QID system = TheBoard().System();
    QID dig = QdigAlloc(system, Q_DEFAULT, Camera(sizeX, sizeY, bits).c_str(), Q_MEMORY_DCF, nullptr);
    QID buf = QbufAllocColor(system, 1, sizeX, sizeY, bits, Q_IMAGE + Q_GRAB + Q_PROC, nullptr);
    if (!dig || !buf)
        state.SkipWithError("no digitizer or buffer");
    for (auto _ : state)
        QdigGrab(dig, buf);
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    QbufFree(buf);
    QdigFree(dig);
}

void BufferToDisplayImage(benchmark::State& state)
{
    const int32_t sizeX = int32_t(state.range(0)), sizeY = int32_t(state.range(1)), bits = int32_t(state.range(2));
    const QID system = TheBoard().System();
    QID buf = QbufAllocColor(system, 1, sizeX, sizeY, bits, Q_IMAGE + Q_DISP + Q_PROC, nullptr);
    QID disp = QdispAlloc(system, 0, "Q_WINDOWED", Q_WINDOWED_DISPLAY, nullptr);
    QdispSelect(disp, buf);
    if (!buf || !disp)
        state.SkipWithError("no buffer or display");
    for (auto _ : state)
        QbufControl(buf, Q_MODIFIED, Q_DEFAULT);  // every display of the buffer renders it again
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    QdispFree(disp);
    QbufFree(buf);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({640, 480, 8})->Args({1024, 1024, 8})->Args({2048, 2048, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(GrabToBuffer)->Apply(Sizes);
BENCHMARK(BufferToDisplayImage)->Apply(Sizes);

}  // namespace
