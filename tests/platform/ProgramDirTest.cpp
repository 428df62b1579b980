/*
 * Checks how the program's own folder and name are worked out, how wildcard patterns match without
 * case, and how files below the program folder are found whatever case is asked for. The fixture
 * fills a temporary folder and points the program file override into it, so lookups run against
 * known files instead of the test binary's folder. The override outlives a single call, so it has
 * to be cleared after use: the first test compares against the real executable.
 */
#include "platform/ProgramDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/NoCase.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using quillon::test::TempDir;
using quillon::test::WriteFile;

TEST(ProgramDir, ComesFromTheRunningProgramUnlessOverridden)
{
    char self[4096];
    // readlink adds no terminating zero, so the path is built from the returned length. A failure
    // gives -1, which the assertion stops before the cast to size_t.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    fs::path exe(std::string(self, static_cast<size_t>(n)));
    EXPECT_EQ(GetProgramDir(), exe.parent_path());
    EXPECT_EQ(quillon::GetProgramName(), exe.stem().string());

    // The dot in the folder "qu.illon" must not be taken for the extension: the name is cut to
    // "Ovalis" and the folder stays whole.
    quillon::SetProgramFileOverride("/opt/qu.illon/bin/Ovalis.bin");
    EXPECT_EQ(GetProgramDir(), "/opt/qu.illon/bin");
    EXPECT_EQ(quillon::GetProgramName(), "Ovalis");
    // An empty path removes the override, and the running executable counts again.
    quillon::SetProgramFileOverride({});
    EXPECT_EQ(GetProgramDir(), exe.parent_path());
}

TEST(ProgramDir, PatternsMatchWithoutCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A pattern has to cover the whole name: "ovahal.so.1" fails on the ".1" left over,
    // "libova.so" on its start. "*" may stand for nothing, as in "OVA.SO", while "?" needs one
    // character, so "a?c" rejects "ac".
    const Case cases[] = {
        {"OVA*.so", "ovahal.so", true},       {"OVA*.so", "OVA.SO", true},
        {"OVA*.so", "libova.so", false},      {"OVA*.so", "ovahal.so.1", false},
        {"*.inf", "OVALIS.INF", true},        {"a?c", "ABC", true},
        {"a?c", "ac", false},                 {"*a*b*", "xxAyyBzz", true},
        {"*a*b", "xxAyyBzzc", false},         {"", "", true},
        {"*", "", true},                      {"OVALIS.INF", "ovalis.inf", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quillon::MatchesPatternNoCase(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* f : {"Ovalis", "ovalis.inf", "halvik.INF", "OVAHAL.so", "ovabri.so", "OVATAR2CL.SO",
                              "Inter/QorInter.ini", "STARTUP/default.dcf"})
            WriteFile(dir / f, "x");
        fs::create_directories(dir / "OVADIR.so");  // a folder is no plug-in
        quillon::SetProgramFileOverride(dir / "Ovalis");
    }
    void TearDown() override { quillon::SetProgramFileOverride({}); }

    TempDir dir;
};

TEST_F(ProgramFolder, FilesAreFoundInAnyCase)
{
    EXPECT_EQ(quillon::FindProgramFile("OVALIS.INF"), dir / "ovalis.inf");
    EXPECT_EQ(quillon::FindProgramFile("Halvik.inf"), dir / "halvik.INF");
    // Backslash and slash both separate folders, and folder names are matched without case as
    // well.
    EXPECT_EQ(quillon::FindProgramFile("INTER\\QORINTER.INI"), dir / "Inter/QorInter.ini");
    EXPECT_EQ(quillon::FindProgramFile("startup/DEFAULT.DCF"), dir / "STARTUP/default.dcf");
    EXPECT_EQ(quillon::FindProgramFile("fennix.inf"), fs::path());
    EXPECT_EQ(quillon::FindProgramFile("STARTUP\\missing.dcf"), fs::path());
}

TEST_F(ProgramFolder, TheExactSpellingWinsOverOtherCases)
{
    // This needs a file system that tells case apart; elsewhere the write would replace
    // "ovalis.inf" instead of adding a second file.
    WriteFile(dir / "OVALIS.INF", "exact");
    EXPECT_EQ(quillon::FindProgramFile("OVALIS.INF"), dir / "OVALIS.INF");
    EXPECT_EQ(quillon::FindProgramFile("ovalis.inf"), dir / "ovalis.inf");
}

TEST_F(ProgramFolder, PlugInsAreListedInSortedOrderWithoutRegardToCase)
{
    // Ignoring case, the fourth letters b, h, t give the order. A plain byte comparison would put
    // "ovabri.so" last, since capitals sort before small letters.
    std::vector<fs::path> expected = {dir / "ovabri.so", dir / "OVAHAL.so", dir / "OVATAR2CL.SO"};
    EXPECT_EQ(quillon::FindProgramFiles("OVA*.so"), expected);
    EXPECT_TRUE(quillon::FindProgramFiles("*.dll").empty());
}

}  // namespace
