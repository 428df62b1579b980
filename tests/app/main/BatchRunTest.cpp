// The batch (`Ovalis -generate <dcf>`) run as its own process, on a machine
// without a display: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using programtest::ReadAll;
using programtest::RunResult;

// The test plug-in's board over the engine tests' infofile pair.
class Batch : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts from its own program folder, a
    // board in mode 1 and intact infofiles; a test is free to damage any of them.
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        Board(1);
        for (const char* name : {"OVALIS.INF", "testboard.inf"})
            folder.Folder().Replace(name, ReadAll(fs::path(APPCORE_ENGINE_TEST_DATA) / name));
    }

    // The test board with a board mode, or no board at all (-1).
    void Board(int mode) const
    {
        // Taking the board away removes only the plug-in; its .cfg and the infofiles stay, so a
        // later call with a mode brings it back.
        if (mode < 0) {
            folder.Board({});
        } else {
            // The .cfg is rewritten on each call, so a test can change mode between two runs:
            // Board(2) gives the lines name=TEST, mode=2, infofile=testboard.inf and the section.
            folder.Board({"name=TEST", "mode=" + std::to_string(mode), "infofile=testboard.inf",
                          "section=[OPTION_TB100]"});
        }
    }

    // Puts a fresh copy of the fixture under the given name, overwriting what an earlier run left,
    // and returns its path. A subfolder in the name must exist already, as Replace creates none.
    std::string Dcf(const std::string& name) const
    {
        folder.Folder().Replace(name, ReadAll(fs::path(APPCORE_ENGINE_TEST_DATA) / "fixture.dcf"));
        return (folder.Path() / name).string();
    }

    RunResult Generate(const std::vector<std::string>& arguments) const { return folder.Generate(arguments); }

    // Built before SetUp runs; its destructor deletes the whole folder, with home, logs and DCFs.
    programtest::BatchFolder folder{OVALIS_PROGRAM_DIR, TEST_TMP_DIR, APPCORE_TEST_PLUGIN};
};

TEST_F(Batch, AFileThatCannotBeReadEndsWithOne)
{
    const std::string missing = (folder.Path() / "missing.dcf").string();
    RunResult run = Generate({missing});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Error while loading the digitizer configuration file (" + missing + ")"), std::string::npos)
        << run.err;

    // A folder with a DCF's name exists on disk but has no text to read, unlike the missing file
    // above.
    fs::create_directories(folder.Path() / "folder.dcf");
    run = Generate({(folder.Path() / "folder.dcf").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;

    folder.Folder().Replace("noise.dcf", "this is not a DCF\n");
    run = Generate({(folder.Path() / "noise.dcf").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("noise.dcf"), std::string::npos) << run.err;

    // With no argument the command line is just -generate; the complaint must go to stderr and
    // leave stdout empty.
    run = Generate({});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("No DCF is named"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST_F(Batch, ADcfThatGetsNoEngineEndsWithOneAndSaysWhy)
{
    const std::string dcf = Dcf("cam.dcf");
    Board(-1);
    RunResult run = Generate({dcf});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("does not support loading DCF files"), std::string::npos) << run.err;

    // The plug-in is back but in mode 0, and the run must end just as it does with no board.
    Board(0);
    run = Generate({dcf});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("does not support loading DCF files"), std::string::npos) << run.err;

    Board(2);
    // Replaced after SetUp wrote the good one, so this time the failure comes from the infofile
    // and the message must name it.
    folder.Folder().Replace("testboard.inf", "[BOARD]\nthis is no infofile\n");
    run = Generate({dcf});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("An error occured while loading the info-file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("testboard.inf"), std::string::npos) << run.err;
    // One copy of the DCF served all three runs, so this covers each of them.
    EXPECT_EQ(ReadAll(dcf), ReadAll(fs::path(APPCORE_ENGINE_TEST_DATA) / "fixture.dcf"));
}

TEST_F(Batch, ADcfWithErrorsEndsWithTwoAndIsLeftUnchanged)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Board(mode);
        // Copied anew in each pass, so mode 2 doesn't start from what mode 1 left.
        const std::string dcf = Dcf("cam.dcf");
        const std::string before = ReadAll(dcf);
        RunResult run = Generate({"-log", dcf});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // Each error named, then what became of the DCF.
        EXPECT_NE(run.err.find(dcf + ": Monochrome video signal, not supported by digitizer."), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("error(s) found: the DCF is left as it was."), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(dcf), before);
        // home/tmp is the run's TMPDIR and XDG_RUNTIME_DIR; the distance to the end iterator
        // counts its entries.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "home" / "tmp"), {}), 0)
            << "the private temporary folder is gone";
    }
}

TEST_F(Batch, ABareNameIsAFileOfTheProgramFoldersStartup)
{
    // Needed before Dcf can write into it; does nothing if the copied program folder already has
    // one.
    fs::create_directories(folder.Path() / "STARTUP");
    const std::string dcf = Dcf("STARTUP/Mine.dcf");
    RunResult run = Generate({"mine.DCF"});
    // Code 2 rather than 1 shows that the file was found and loaded, and failed only on its
    // contents.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(dcf + ": "), std::string::npos) << "the STARTUP file, found whatever its case\n" << run.err;
}

TEST_F(Batch, TheLogHoldsTheRunsLines)
{
    const std::string dcf = Dcf("cam.dcf");
    RunResult run = Generate({dcf, "/LOG"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    // ProgramFolder copies no .LOG file, so this text comes from the run above.
    const std::string log = ReadAll(folder.Path() / "Ovalis.LOG");
    const std::string stars(72, '*');
    const std::vector<std::string> lines = {
        stars + "\nQuillon started on ",
        "Infofile successfully updated.",
        "Loading DCF: " + dcf + "\n",
        "Newly loaded DCF was not validated.\n",
        dcf + ": Monochrome video signal, not supported by digitizer.\n",
        "Closing DCF: cam.dcf\n",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        // Searching from the end of the previous match enforces the order: a line of 30 characters
        // found at 100 makes the next search start at 130. A missing line leaves the position
        // alone, so the later ones are still checked.
        const size_t found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
        if (found != std::string::npos) at = found + line.size();
    }
    // Without the switch nothing is logged.
    fs::remove(folder.Path() / "Ovalis.LOG");
    // The log was removed first, so a file found afterwards could only be this run's; the exit
    // code must not depend on the switch.
    EXPECT_EQ(Generate({dcf}).exitCode, 2);
    EXPECT_FALSE(fs::exists(folder.Path() / "Ovalis.LOG"));
}

}  // namespace
