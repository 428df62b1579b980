// The `generate` batch: the whole program run, from its start to its exit,
// and its parts in one process: the start-up up to an active system, the
// engine a DCF document takes, opening, validating, computing and saving
// the DCF, and the whole batch without a new process.
//
// The board is the Halvik's first section, the tests' plug-in described as
// its plug-in describes itself, over the program folder's infofiles; the
// DCF is the program folder's STARTUP/rs170.dcf.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "app/core/BatchAppUi.h"
#include "app/core/DocManager.h"
#include "app/core/QuillonApp.h"
#include "app/core/ShellEngineUi.h"
#include "app/core/SystemManager.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/core/DcfDocTemplate.h"
#include "engine/GenParamHandler.h"
#include "platform/NoCase.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "tests/app/main/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// A program folder whose one board is the test plug-in, and the DCF.
struct GenerateFolder {
    GenerateFolder()
    {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (quillon::MatchesPatternNoCase("OVA*.so", name)) fs::remove(entry.path());
        }
        fs::copy_file(BENCH_TEST_PLUGIN, folder.Path() / "OVATEST.so");
        folder.Replace("OVATEST.cfg",
                       "name=Halvik\nmode=2\ninfofile=halvik.inf\nsection=[OPTION]\ntimers=2\ndriver=qorhal.so\n");
        folder.Replace("cam.dcf", programtest::ReadAll(folder.Path() / "STARTUP" / "rs170.dcf"));
        fs::create_directories(folder.Path() / "config");
        quillon::SetProgramFileOverride(folder.Program());
    }
    ~GenerateFolder() { quillon::SetProgramFileOverride({}); }
    std::string Dcf() const { return (folder.Path() / "cam.dcf").string(); }

    programtest::ProgramFolder folder{BENCH_PROGRAM_DIR, BENCH_TMP_DIR};
};

// stderr goes nowhere while a benchmark runs (the batch's messages).
struct QuietStderr {
    QuietStderr() : saved(dup(2))
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr()
    {
        dup2(saved, 2);
        close(saved);
    }
    int saved;
};

void BM_GenerateProgram(benchmark::State& state)
{
    GenerateFolder setup;
    const std::map<std::string, std::string> environment = {
        {"XDG_CONFIG_HOME", (setup.folder.Path() / "config").string()}};
    for (auto _ : state) {
        const programtest::RunResult run = programtest::Run(setup.folder.Program(), {"-generate", setup.Dcf()}, environment);
        if (run.exitCode != BATCH_EXIT_OK) state.SkipWithError(("unexpected exit: " + run.err).c_str());
    }
}
BENCHMARK(BM_GenerateProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateInProcess(benchmark::State& state)
{
    GenerateFolder setup;
    QuietStderr quiet;
    SetCommandLineArguments({"-generate", setup.Dcf()});
    for (auto _ : state) {
        quillon::ResetApplicationProfileForTests();
        CBatchAppUi ui;
        CQuillonApp::Parts parts;
        parts.makeDcfTemplate = [](CQuillonApp& app, uint32_t id) { return MakeDcfTemplate(app, id, nullptr); };
        parts.openProfileFile = false;
        CQuillonApp app(ui, std::move(parts));
        app.InitInstance();
        benchmark::DoNotOptimize(app.Run());
        app.Shutdown();
    }
    ResetCommandLineForTests();
}
BENCHMARK(BM_GenerateInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The system manager, its drivers (built-in and the plug-in, with probing)
// and the first device allocated; then freed.
void BM_StartUpToActiveSystem(benchmark::State& state)
{
    GenerateFolder setup;
    for (auto _ : state) {
        quillon::ResetApplicationProfileForTests();
        CBatchSystemUi ui;
        CSystemManager manager(ui);
        manager.LoadDrivers(false);
        benchmark::DoNotOptimize(manager.ChooseDefaultSystem());
        manager.FreeDrivers();
    }
}
BENCHMARK(BM_StartUpToActiveSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

// A run of the parts on one manager with its active system.
struct DocumentRun {
    DocumentRun()
    {
        quillon::ResetApplicationProfileForTests();
        manager = std::make_unique<CSystemManager>(ui);
        manager->LoadDrivers(false);
        manager->ChooseDefaultSystem();
        documents.AddDocTemplate(std::make_unique<CDynViewDocTemplateDcf>(116, [this](CDocTemplate&) {
            DcfDocumentContext context;
            context.manager = manager.get();
            context.engineUi = &engineUi;
            context.optionWord = 20 | DCF_OPT_NO_CONTINUOUS_VALIDATION;  // validated by BM_ValidateDcf
            return std::make_unique<CDcfDoc>(context);
        }));
    }
    ~DocumentRun()
    {
        documents.CloseAllDocuments(false);
        manager->FreeDrivers();
    }
    CDcfDoc* Open(const std::string& path) { return dynamic_cast<CDcfDoc*>(documents.OpenDocumentFile(path)); }

    GenerateFolder setup;
    QuietStderr quiet;
    CBatchSystemUi ui;
    CShellEngineUi engineUi{ui};
    std::unique_ptr<CSystemManager> manager;
    CImagingDocManager documents;
};

// The engine a new DCF document takes: built for the board by the watch
// thread (infofiles read, equations parsed) and handed over.
void BM_DocumentEngine(benchmark::State& state)
{
    DocumentRun run;
    for (auto _ : state) benchmark::DoNotOptimize(run.manager->TakeParsedHandler());
}
BENCHMARK(BM_DocumentEngine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Open (engine taken, DCF read) and close.
void BM_OpenDcf(benchmark::State& state)
{
    DocumentRun run;
    for (auto _ : state) {
        CDcfDoc* document = run.Open(run.setup.Dcf());
        if (!document) state.SkipWithError("the DCF did not open");
        run.documents.CloseAllDocuments(false);
    }
}
BENCHMARK(BM_OpenDcf)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ValidateDcf(benchmark::State& state)
{
    DocumentRun run;
    CDcfDoc* document = run.Open(run.setup.Dcf());
    for (auto _ : state) benchmark::DoNotOptimize(document->ValidateAllForBatch());
}
BENCHMARK(BM_ValidateDcf)->Unit(benchmark::kMicrosecond);

void BM_ComputeDcfRegisters(benchmark::State& state)
{
    DocumentRun run;
    CDcfDoc* document = run.Open(run.setup.Dcf());
    std::string reason;
    for (auto _ : state) benchmark::DoNotOptimize(document->ComputeRegistersForBatch(reason));
}
BENCHMARK(BM_ComputeDcfRegisters)->Unit(benchmark::kMicrosecond);

void BM_SaveDcf(benchmark::State& state)
{
    DocumentRun run;
    CDcfDoc* document = run.Open(run.setup.Dcf());
    for (auto _ : state) benchmark::DoNotOptimize(document->OnSaveDocument(run.setup.Dcf()));
}
BENCHMARK(BM_SaveDcf)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
