// What the pixel view and the pixel readout cost: one screen of pixel text
// (the visible rectangle read into the document's cache, each row's text
// built from the hexadecimal table), and one pixel read under the cursor.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/BatchSystemUi.h"
#include "app/core/ImageDoc.h"
#include "app/core/ImageViewModel.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "platform/NoCase.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "tests/app/main/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// A program folder without plug-ins: the image lives on the VGA system.
struct ImageRun {
    explicit ImageRun(int32_t bands)
    {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (quillon::MatchesPatternNoCase("OVA*.so", entry.path().filename().string())) fs::remove(entry.path());
        }
        quillon::SetProgramFileOverride(folder.Program());
        quillon::ResetApplicationProfileForTests();
        manager = std::make_unique<CSystemManager>(ui);
        manager->LoadDrivers(false);
        manager->ChooseDefaultSystem();
        ImageFormat format;
        format.sizeX = 640;
        format.sizeY = 480;
        format.bands = bands;
        format.bits = 8;
        format.attribute = Q_PROC;
        manager->SetDefaultImageFormat(format);
        ImageDocumentContext context;
        context.manager = manager.get();
        document = std::make_unique<CImageDoc>(context);
        made = document->OnNewDocument();
    }
    ~ImageRun()
    {
        if (made) document->OnCloseDocument();
        document.reset();
        manager->FreeDrivers();
        manager.reset();
        quillon::SetProgramFileOverride({});
    }

    programtest::ProgramFolder folder{BENCH_PROGRAM_DIR, BENCH_TMP_DIR};
    CBatchSystemUi ui;
    std::unique_ptr<CSystemManager> manager;
    std::unique_ptr<CImageDoc> document;
    bool made = false;
};

// A screen of 100 x 50 cells, as the pixel view paints it.
void BM_PixelViewScreen(benchmark::State& state)
{
    ImageRun run(static_cast<int32_t>(state.range(0)));
    if (!run.made) return state.SkipWithError("no image");
    for (auto _ : state) {
        run.document->LoadPixelCache(100, 200, 150, 300);
        for (int32_t row = 100; row < 150; ++row) benchmark::DoNotOptimize(PixelRowText(*run.document, row, 200, 300));
        run.document->FreePixelCache();
    }
}
BENCHMARK(BM_PixelViewScreen)->Arg(1)->Arg(3);

// The readout under the cursor of a three-band image.
void BM_PixelReadout(benchmark::State& state)
{
    ImageRun run(3);
    if (!run.made) return state.SkipWithError("no image");
    for (auto _ : state) benchmark::DoNotOptimize(PixelReadoutText(*run.document, 320, 240));
}
BENCHMARK(BM_PixelReadout);

}  // namespace
