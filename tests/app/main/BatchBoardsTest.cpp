// The batch over the program folder's data: the board families' infofiles
// and STARTUP/rs170.dcf, each board standing as the test plug-in described
// as that family's plug-in describes itself. Run as its own process
// without any display.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "tests/data/DcfSession.h"

namespace {

namespace fs = std::filesystem;
using programtest::ReadAll;
using programtest::RunResult;
using quillon::test::BoardFamily;
using quillon::test::BoardFamilies;
using quillon::test::DcfSession;

// The board driver library of each family's plug-in.
std::string BoardDriver(const BoardFamily& family)
{
    // A family missing from this table makes at() throw, so a new board family needs its row here.
    static const std::map<std::string, std::string> drivers = {
        {"OVATAR2CL", "qortar2cl.so"}, {"OVAHAL", "qorhal.so"},       {"OVAFEN2", "qorfen2.so"},
        {"OVADRAVIOPLUS", "qordravioplus.so"}, {"OVADRAVIO", "qordravio.so"}, {"OVAZELMAR", "qorzelmar.so"},
        {"OVABRI", "qorbri.so"}};
    return drivers.at(family.plugin);
}

std::vector<std::string> PlugInConfig(const BoardFamily& family, const std::string& section)
{
    // The keys are those the test plug-in reads from its description; those not given here, such
    // as type or pages, take its fallbacks.
    return {std::string("name=") + family.name, "mode=" + std::to_string(family.boardMode),
            std::string("infofile=") + family.infofile, "section=" + section,
            "timers=" + std::to_string(family.timers), "driver=" + BoardDriver(family)};
}

// The DCF text with every register 0 and no longer matching its registers.
std::string WithoutRegisters(const std::string& text, const std::map<std::string, std::pair<uint32_t, bool>>& registers)
{
    // GEN_MATCH_HW is cleared together with the registers, so the text does not claim to match the
    // zeros put into it.
    quillon::test::Members zeros = {{"GEN_MATCH_HW", 0}};
    for (const auto& entry : registers) zeros.push_back({entry.first, 0});
    return quillon::test::WithMembers(text, zeros);
}

// Each test makes its DCF with the engine in this process, runs the program on the file, and then
// judges the exit code and what the file holds.
class BatchBoards : public ::testing::Test {
protected:
    // The RS-170 DCF of a section as a new document makes it, validated
    // and computed; its registers in expected.
    bool MakeDcf(const BoardFamily& family, const std::string& section, const fs::path& path,
                 std::map<std::string, std::pair<uint32_t, bool>>& expected)
    {
        DcfSession session(family, section);
        // False means that the section does not apply, not that something failed. It is returned
        // before a file is written, so callers can simply go on to the next one.
        if (!session.Loaded() || !session.TakesAnalogVideo()) return false;
        EXPECT_TRUE(session.engine.ApplyStandardFormat("Q_RS170"));
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(session.engine.ValidateAll(true), 0) << session.PacketTexts();
        EXPECT_EQ(session.engine.compute_hw_register(0, false), 0u);
        EXPECT_EQ(session.engine.SaveDcf(path), 0u);
        // Taken after the computation, so these are the values the program has to arrive at on its
        // own.
        expected = session.Registers();
        return true;
    }

    std::map<std::string, std::pair<uint32_t, bool>> RegistersRead(const BoardFamily& family,
                                                                    const std::string& section, const fs::path& path)
    {
        // A new session, so that the registers can only come from the file and not from the
        // session that computed them.
        DcfSession reread(family, section);
        EXPECT_EQ(reread.engine.LoadDcf(path.string()), 0u) << reread.engine.data.errorList.text;
        return reread.Registers();
    }

    programtest::BatchFolder folder{OVALIS_PROGRAM_DIR, TEST_TMP_DIR, APPCORE_TEST_PLUGIN};
};

TEST_F(BatchBoards, AValidDcfOfEachBoardEndsWithZeroAndHasItsRegistersComputed)
{
    int boards = 0;
    for (const BoardFamily& family : BoardFamilies()) {
        for (const std::string& section : family.sections) {
            SCOPED_TRACE(std::string(family.plugin) + " " + section);
            const fs::path path = folder.Path() / "cam.dcf";
            std::map<std::string, std::pair<uint32_t, bool>> expected;
            if (!MakeDcf(family, section, path, expected)) continue;
            folder.Folder().Replace("cam.dcf", WithoutRegisters(ReadAll(path), expected));
            // Without this check the comparison after the run would also hold for a program that
            // never computed anything.
            ASSERT_NE(RegistersRead(family, section, path), expected) << "the registers were taken out";

            // Describes the board anew for each section, before the run that is to find it.
            folder.Board(PlugInConfig(family, section));
            RunResult run = folder.Generate({path.string()});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(RegistersRead(family, section, path), expected);
            ++boards;
        }
    }
    // Sections can be skipped silently above, so the count makes sure that the loop really tested
    // the boards.
    EXPECT_EQ(boards, 14) << "every section that takes analog video (all but the Fennix-II Dig)";
}

TEST_F(BatchBoards, TheDefaultDcfByItsBareNameOnTheHalvik)
{
    const BoardFamily& halvik = quillon::test::FindFamily("OVAHAL");
    folder.Board(PlugInConfig(halvik, "[OPTION]"));
    const fs::path startup = folder.Path() / "STARTUP" / "rs170.dcf";
    const std::string before = ReadAll(startup);
    ASSERT_FALSE(before.empty());
    RunResult run = folder.Generate({"rs170.dcf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string after = ReadAll(startup);
    EXPECT_NE(after, before) << "rewritten, with today's date";
    // Compares from this section on, which leaves out the changed date ahead of it.
    EXPECT_EQ(after.substr(after.find("[INFO_FILE_REV]")), before.substr(before.find("[INFO_FILE_REV]")))
        << "the same DCF and registers";
    EXPECT_EQ(ReadAll(fs::path(OVALIS_PROGRAM_DIR) / "STARTUP" / "rs170.dcf"), before) << "the build's file stays";
}

TEST_F(BatchBoards, ADcfWithErrorsOfEachBoardEndsWithTwoAndIsLeftUnchanged)
{
    for (const BoardFamily& family : BoardFamilies()) {
        // The first section stands for the family here; the others are not tried.
        const std::string& section = family.sections.front();
        SCOPED_TRACE(family.plugin);
        const fs::path path = folder.Path() / "wide.dcf";
        std::map<std::string, std::pair<uint32_t, bool>> expected;
        if (!MakeDcf(family, section, path, expected)) continue;
        // The active width becomes 65536, and the total is raised with it to stay 0x100 above.
        const std::string text = quillon::test::WithMembers(ReadAll(path), {{"VDT_HACTIVE", 0x10000}, {"VDT_HTOTAL", 0x10100}});
        folder.Folder().Replace("wide.dcf", text);
        folder.Board(PlugInConfig(family, section));
        RunResult run = folder.Generate({path.string()});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(path.string() + ": "), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(path), text);
    }
}

// Makes a folder unwritable for the time of a test, also for root (the
// immutable flag); false when this machine allows neither.
class UnwritableFolder {
public:
    // Permission bits do not hold back root, so the immutable flag is tried first and the bits are
    // changed only when it cannot be set. The descriptor stays open because the destructor needs
    // it to put the flags back.
    explicit UnwritableFolder(const fs::path& folder) : m_folder(folder)
    {
        m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd >= 0 && ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Adds to the flags the folder has already; the old ones are kept and restored as they
            // were.
            const int immutable = flags | FS_IMMUTABLE_FL;
            m_immutable = ioctl(m_fd, FS_IOC_SETFLAGS, &immutable) == 0;
            m_flags = flags;
        }
        // Read and execute remain, so the files inside can still be reached and read, but no entry
        // can be added or removed.
        if (!m_immutable) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    ~UnwritableFolder()
    {
        // Must come before the permissions below, which cannot be changed while the folder is
        // immutable.
        if (m_immutable) ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0) close(m_fd);
        fs::permissions(m_folder, fs::perms::owner_all);
    }
    // Whether a file can no longer be made in it.
    bool Works() const
    {
        // Tries it for real, as changed permission bits alone do not tell whether this user is
        // held back. A probe that could be made is removed again.
        const fs::path probe = m_folder / "probe";
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    fs::path m_folder;
    int m_fd = -1;
    int m_flags = 0;
    bool m_immutable = false;
};

TEST_F(BatchBoards, AFailedSaveEndsWithTwoAndKeepsTheFile)
{
    const BoardFamily& brinto = quillon::test::FindFamily("OVABRI");
    const fs::path dcfFolder = folder.Path() / "readonly";
    fs::create_directories(dcfFolder);
    const fs::path path = dcfFolder / "cam.dcf";
    std::map<std::string, std::pair<uint32_t, bool>> expected;
    ASSERT_TRUE(MakeDcf(brinto, "[OPTION]", path, expected));
    const std::string text = WithoutRegisters(ReadAll(path), expected);
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << text;
    folder.Board(PlugInConfig(brinto, "[OPTION]"));

    // Locked only after the DCF has been written into it, and unlocked on each way out of the
    // test, including the skip, before the fixture's folder goes. The lock covers the folder's
    // entries, not the content of cam.dcf, so the expected failure rests on the save making a new
    // entry beside the file.
    UnwritableFolder unwritable(dcfFolder);
    if (!unwritable.Works()) GTEST_SKIP() << "no folder can be made unwritable here";
    RunResult run = folder.Generate({path.string()});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("The DCF could not be written to " + path.string()), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(path), text);
}

}  // namespace
