// New DCFs from the standard formats each plug-in offers, on every option
// section that takes analog video: they validate without an error packet,
// compute their registers, save, and read back to the same members and
// registers.

#include "engine/HwRegister.h"
#include "engine/Member.h"
#include "tests/data/BoardTable.h"
#include "tests/data/DcfSession.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quillon::test::AllBoardSections;
using quillon::test::BoardSection;
using quillon::test::DcfSession;
using quillon::test::TempDir;

TEST(StandardFormats, ANewDcfOfEachFormatValidatesComputesSavesAndReadsBack)
{
    TempDir dir;
    for (const BoardSection& board : AllBoardSections()) {
        for (const std::string& format : board.family->formats) {
            SCOPED_TRACE(std::string(board.family->plugin) + " " + board.section + " " + format);
            DcfSession session(*board.family, board.section);
            ASSERT_TRUE(session.Loaded()) << session.engine.GetLoadError();
            if (!session.TakesAnalogVideo()) continue;
            ASSERT_TRUE(session.engine.ApplyStandardFormat(format));
            EXPECT_EQ(session.engine.ValidateAll(true), 0) << session.PacketTexts();
            EXPECT_EQ(session.engine.data.errorList.GetState(), DCF_STATE_VALID);
            ASSERT_EQ(session.engine.compute_hw_register(0, false), 0u);

            const auto path = dir.Path() / (format + ".dcf");
            ASSERT_EQ(session.engine.SaveDcf(path), 0u);
            DcfSession reread(*board.family, board.section);
            ASSERT_EQ(reread.engine.LoadDcf(path.string()), 0u) << reread.engine.data.errorList.text;
            EXPECT_EQ(reread.Members(), session.Members());
            EXPECT_EQ(reread.Registers(), session.Registers());
        }
    }
}

}  // namespace
