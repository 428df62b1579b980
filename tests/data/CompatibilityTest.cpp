// The old member names of our earlier infofile revisions, and of the Halvik
// for a Brinto DCF: a DCF that holds them reads into today's members.

#include "tests/data/DcfSession.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using quillon::test::EditedDcf;
using quillon::test::FindFamily;

using quillon::test::Members;

struct OldNames {
    const char* plugin;
    const char* section;
    const char* revision;  // where the names come from
    Members old;
    Members now;
};

const OldNames kOldNames[] = {
    {"OVADRAVIO", "[OPTION]", "OVALIS.INF 2",
     {{"VDL_GAIN_INDEX", 2}, {"VDC_IN_CH_CHROMA", 0}, {"EXP_CLK_SOURCE", 1}},
     {{"VDL_GAIN_IND", 2}, {"VDC_IN_CH_C", 0}, {"EXP_SYN_CLK", 0}, {"EXP_ASY_CLK", 1}}},
    {"OVAHAL", "[OPTION1]", "HALVIK.INF 3",
     {{"HAL_UBIT0", 1}, {"HAL_UBIT1", 0}, {"HAL_TRG_INPUT", 2}},
     {{"USR_OUT_BIT0", 1}, {"USR_OUT_BIT1", 0}, {"GRB_HWTRG_OTH0", 0}, {"GRB_HWTRG_OTH1", 0}, {"GRB_HWTRG_OTH2", 1}}},
    {"OVAFEN2", "[OPTION_II]", "FENNIX.INF 1", {{"FEN_AUX_OUT", 5}}, {{"EXP_USE_OUT", 1}}},
    {"OVAZELMAR", "[OPTION_NIMBET_II_RGB]", "ZELMAR.INF 4", {{"ZEL_FORCE_RGB", 1}, {"ZEL_TRG_INPUT", 2}},
     {{"GRB_RGB_PATH", 1}, {"GRB_HWTRG_OTH0", 0}, {"GRB_HWTRG_OTH1", 1}}},
    {"OVABRI", "[OPTION1]", "BRINTO.INF 2", {{"BRI_USER_BITS", 0x2A}},
     {{"USR_BIT1", 1}, {"USR_BIT2", 0}, {"USR_BIT3", 1}, {"USR_BIT4", 0}, {"USR_BIT5", 1}}},
    // Dropped: the comb filter is always on for composite video now.
    {"OVADRAVIOPLUS", "[OPTION]", "DRAVIOPLUS.INF 1.2", {{"DRV_COMB_FILTER", 1}}, {}},
};

TEST(Compatibility, OldNamesOfEarlierRevisionsReadIntoTodaysMembers)
{
    for (const OldNames& row : kOldNames) {
        SCOPED_TRACE(std::string(row.plugin) + " " + row.revision);
        EditedDcf dcf(FindFamily(row.plugin), row.section, "Q_RS170", {}, row.old);
        ASSERT_EQ(dcf.status, 0u) << dcf.session.engine.data.errorList.text;
        for (const auto& [name, value] : row.now) EXPECT_EQ(dcf.session.Member(name.c_str()), value) << name;
    }
}

TEST(Compatibility, WithoutItsEntryAnOldNameFailsTheRead)
{
    // The same DCF read by the family that never had the name.
    EditedDcf dcf(FindFamily("OVADRAVIO"), "[OPTION]", "Q_RS170", {}, {{"HAL_UBIT0", 1}});
    EXPECT_EQ(dcf.status & 0x111u, 0x111u);  // an unknown member
    EXPECT_EQ(dcf.session.engine.data.errorList.text.rfind("HAL_UBIT0", 0), 0u);
}

TEST(Compatibility, AHalvikTimerXorBecomesTheBrintosWhenConverted)
{
    for (const auto& [combination, xorOfTimers] : {std::pair{3u, 1u}, std::pair{2u, 0u}}) {
        SCOPED_TRACE(combination);
        // The Halvik DCF, read by the Brinto.
        quillon::test::DcfSession halvik(FindFamily("OVAHAL"), "[OPTION]");
        halvik.engine.ApplyStandardFormat("Q_RS170");
        halvik.SetMember("EXP_COMBINE_2", combination);
        quillon::test::TempDir dir;
        quillon::test::WriteFile(dir / "halvik.dcf", halvik.DcfText());
        quillon::test::DcfSession brinto(FindFamily("OVABRI"), "[OPTION]");
        ASSERT_EQ(brinto.engine.LoadDcf((dir / "halvik.dcf").string()), 0u);
        EXPECT_EQ(brinto.Member("EXP_XOR_2"), xorOfTimers);
    }
}

}  // namespace
