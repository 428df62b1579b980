// STARTUP/rs170.dcf, the default DCF of the Tarsel-II/CL, the Halvik and
// the Brinto: it opens on every option section of those boards (the Brinto
// converts it, having another infofile) and validates there; it is the
// RS-170 format of its own family and writes back as it is.

#include "tests/data/DcfSession.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quillon::test::AllBoardSections;
using quillon::test::BoardFamily;
using quillon::test::BoardSection;
using quillon::test::DcfSession;
using quillon::test::FindFamily;
using quillon::test::ProgramDataDir;
using quillon::test::ReadFile;
using quillon::test::FixedTime;

const std::string kStartupDcf = (ProgramDataDir() / "STARTUP" / "rs170.dcf").string();

// The family and section the DCF was made with.
const BoardFamily& OwnFamily() { return FindFamily("OVAHAL"); }
constexpr const char* kOwnSection = "[OPTION]";

// The text without its date line (the line after the infofile name).
std::string WithoutDate(const std::string& text)
{
    const size_t date = text.find("\r\n", text.find("HALVIK.INF\r\n") + 10) + 2;
    return text.substr(0, date) + text.substr(text.find("\r\n", date) + 2);
}

TEST(StartupDcf, OpensAndValidatesOnEveryBoardThatStartsWithIt)
{
    int boards = 0;
    for (const BoardSection& board : AllBoardSections()) {
        if (board.family->defaultDcf != std::string("rs170.dcf")) continue;
        ++boards;
        SCOPED_TRACE(std::string(board.family->plugin) + " " + board.section);
        DcfSession session(*board.family, board.section);
        ASSERT_TRUE(session.Loaded()) << session.engine.GetLoadError();
        ASSERT_EQ(session.engine.LoadDcf(kStartupDcf), 0u) << session.engine.data.errorList.text;
        const bool converted = session.engine.data.infofileName != "HALVIK.INF";
        if (converted) {
            // Nothing to choose again: the Halvik's own members are listed as
            // discarded, and the registers wait to be computed.
            ASSERT_EQ(session.ui.boardValueRequests.size(), 1u);
            EXPECT_EQ(session.ui.boardValueRequests[0].defaultLine, -1);
            EXPECT_EQ(session.Member("GEN_MATCH_HW"), 0u);
        } else {
            EXPECT_TRUE(session.ui.boardValueRequests.empty());
        }
        EXPECT_EQ(session.engine.ValidateAll(true), 0) << session.PacketTexts();
        EXPECT_EQ(session.engine.data.errorList.GetState(), DCF_STATE_VALID);
        EXPECT_EQ(session.engine.compute_hw_register(0, false), 0u);
        EXPECT_EQ(session.Member("GEN_MATCH_HW"), 1u);
        EXPECT_EQ(session.Member("VDT_HACTIVE"), 640u);
        EXPECT_EQ(session.Member("VDT_STD_170"), 1u);
    }
    EXPECT_EQ(boards, 7);
}

TEST(StartupDcf, OnItsOwnFamilyItWritesBackAsItIsApartFromItsDate)
{
    DcfSession session(OwnFamily(), kOwnSection);
    ASSERT_EQ(session.engine.LoadDcf(kStartupDcf), 0u);
    ASSERT_EQ(session.engine.ValidateAll(true), 0);
    ASSERT_EQ(session.engine.compute_hw_register(0, false), 0u);
    session.engine.dcfClock = FixedTime;
    const std::string file = ReadFile(kStartupDcf);
    const std::string written = session.DcfText();
    EXPECT_NE(written, file);  // the date
    EXPECT_EQ(WithoutDate(written), WithoutDate(file));
}

TEST(StartupDcf, IsTheRs170FormatOfItsFamily)
{
    // A new RS-170 DCF of the family, shown once on its pages (every
    // parameter updated), validated and computed, is the file.
    DcfSession made(OwnFamily(), kOwnSection);
    ASSERT_TRUE(made.engine.ApplyStandardFormat("Q_RS170"));
    made.engine.UpdateParams(-1, -1);
    ASSERT_EQ(made.engine.ValidateAll(true), 0);
    ASSERT_EQ(made.engine.compute_hw_register(0, false), 0u);
    DcfSession read(OwnFamily(), kOwnSection);
    ASSERT_EQ(read.engine.LoadDcf(kStartupDcf), 0u);
    EXPECT_EQ(read.Members(), made.Members());
    EXPECT_EQ(read.Registers(), made.Registers());
    EXPECT_EQ(read.engine.data.cameraName, made.engine.data.cameraName);
    EXPECT_EQ(read.engine.data.comments, made.engine.data.comments);
}

}  // namespace
