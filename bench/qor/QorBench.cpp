// Throughput of the imaging library: buffer copies and image-file export and
// import of a 2048 x 2048 picture, 8 and 16 bits.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "qor/qor.h"

namespace {

// Side in pixels of every picture; the copy, export and import benchmarks all take their byte
// counts from it.
constexpr int32_t kSide = 2048;

// The application is allocated first and freed last, because the system and the benchmarks'
// buffers are used while it exists.
class Library {
public:
    Library()
    {
        app_ = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
        host_ = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
        // mkdtemp replaces the six X's in place, so the template is a writable string and
        // afterwards holds the directory's real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "qorbench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : "/tmp";
    }
    ~Library()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        QappFree(app_);
    }
    QID Host() const { return host_; }
    std::string File(const char* name) const { return dir_ + "/" + name; }

    // A picture with varied samples (so that codecs do real work).
    QID Picture(int32_t bands, int32_t bits) const
    {
        // The caller owns the returned buffer and frees it with QbufFree. Samples are made as
        // 16-bit values and reach a buffer of another depth through QbufCopy.
        QID buf = QbufAllocColor(host_, bands, kSide, kSide, bits, Q_IMAGE + Q_PROC, nullptr);
        std::vector<uint16_t> data(size_t(kSide) * kSide * bands);
        // With i = 2049, column 1 of row 1, the sample is 13 + 7 = 20. For one band the largest is
        // 2047 * 13 + 2047 * 7 = 40940, which fits 16 bits.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint16_t((i % kSide) * 13 + (i / kSide) * 7);
        QID wide = QbufAllocColor(host_, bands, kSide, kSide, 16, Q_IMAGE, nullptr);
        QbufPut(wide, data.data());
        QbufCopy(wide, buf);
        QbufFree(wide);
        return buf;
    }

private:
    QID app_ = 0, host_ = 0;
    std::string dir_;
};

Library& Lib()
{
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
    // not measured.
    static Library library;
    return library;
}

void SetBytes(benchmark::State& state, int32_t bands, int32_t bits)
{
    // The cast comes first so that the product is formed in 64 bits. One band at 16 bits counts
    // 2048 * 2048 * 2 = 8388608 bytes per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * bands * (bits / 8));
}

// Copy of the same depth (row copies) and between depths (conversion).
void BM_BufferCopy(benchmark::State& state)
{
    const int32_t srcBits = int32_t(state.range(0)), dstBits = int32_t(state.range(1));
    QID src = Lib().Picture(1, srcBits);
    QID dst = QbufAllocColor(Lib().Host(), 1, kSide, kSide, dstBits, Q_IMAGE, nullptr);
    for (auto _ : state)
        QbufCopy(src, dst);
    // The rate counts source bytes, so a 16 to 8 bit copy is credited with twice the bytes of an 8
    // to 16 bit one.
    SetBytes(state, 1, srcBits);
    QbufFree(src);
    QbufFree(dst);
}
BENCHMARK(BM_BufferCopy)->Args({8, 8})->Args({16, 16})->Args({16, 8})->Args({8, 16})->Unit(benchmark::kMillisecond);

struct FormatCase {
    int32_t format;
    const char* name;
};

// FileArgs picks entries by index, so the order matters: the first three also run at 16 bits, and
// a new entry needs the loop bounds there changed.
const FormatCase kFormats[] = {{Q_QIM, "x.qim"}, {Q_TIFF, "x.tif"}, {Q_RAW, "x.raw"}, {Q_BMP, "x.bmp"},
                               {Q_JPEG_LOSSY, "x.jpg"}};

void BM_Export(benchmark::State& state)
{
    const FormatCase& f = kFormats[state.range(0)];
    const int32_t bits = int32_t(state.range(1));
    QID buf = Lib().Picture(1, bits);
    const std::string path = Lib().File(f.name);
    for (auto _ : state)
        QbufExport(path.c_str(), f.format, buf);
    // Asked once after the loop, so the check adds nothing to the timing.
    if (QappGetError(Q_CURRENT, nullptr))
        state.SkipWithError("export failed");
    SetBytes(state, 1, bits);
    state.SetLabel(f.name);
    QbufFree(buf);
}

void BM_Import(benchmark::State& state)
{
    const FormatCase& f = kFormats[state.range(0)];
    const int32_t bits = int32_t(state.range(1));
    QID buf = Lib().Picture(1, bits);
    const std::string path = Lib().File(f.name);
    // Written here, untimed, so that the import does not depend on BM_Export having run first.
    QbufExport(path.c_str(), f.format, buf);
    for (auto _ : state)
        QbufImport(path.c_str(), f.format, Q_LOAD, 0, &buf);
    if (QappGetError(Q_CURRENT, nullptr))
        state.SkipWithError("import failed");
    SetBytes(state, 1, bits);
    state.SetLabel(f.name);
    QbufFree(buf);
}

// Every format at 8 bits; those that keep 16 bits (QIM, TIFF, RAW) at 16 too.
void FileArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t f = 0; f < 5; ++f)
        b->Args({f, 8});
    for (int64_t f = 0; f < 3; ++f)
        b->Args({f, 16});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Export)->Apply(FileArgs);
BENCHMARK(BM_Import)->Apply(FileArgs);

}  // namespace
