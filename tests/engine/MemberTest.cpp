// The built-in members: names, indexes, flags and defaults, and the member
// lookups and additions of the engine.

#include "engine/GenParamHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct MemberRow {
    int index;
    const char* name;
};

// Every built-in member: index and name.
const MemberRow kMembers[] = {
    {0, "GEN_MATCH_HW"}, {1, "GEN_SAVED_W_ERR"}, {2, "CT_LS"}, {3, "CT_FS"}, {4, "CT_CONV_INVERTED"},
    {5, "CT_TAPS"}, {6, "CT_CAMERA"}, {7, "VDC_DIG"}, {8, "VDC_ANA"}, {9, "VDC_MONO"},
    {10, "VDC_C_COLOR"}, {11, "VDC_RGB_COL"}, {12, "VDC_RGB_PACK"}, {13, "VDC_RGB_ALPHA"},
    {14, "VDC_SVID"}, {15, "VDC_YUVVID"}, {16, "VDC_TTL"}, {17, "VDC_422"}, {18, "VDC_WD8"},
    {19, "VDC_WD16"}, {20, "VDC_WD24"}, {21, "VDC_WD32"}, {22, "VDC_WD64"}, {23, "VDC_ALT_GRAB"},
    {24, "VDC_FROM_VCR"}, {25, "VDC_IN_CH0"}, {26, "VDC_IN_CH1"}, {27, "VDC_IN_CH2"},
    {28, "VDC_IN_CH3"}, {29, "VDC_IN_CH_C"}, {30, "VDT_STD_170"}, {31, "VDT_STD_330"},
    {32, "VDT_STD_CCIR"}, {33, "VDT_STD_NTSC"}, {34, "VDT_STD_PAL"}, {35, "VDT_NOVERT"},
    {36, "VDT_HSYNC"}, {37, "VDT_HBPORCH"}, {38, "VDT_HFPORCH"}, {39, "VDT_HACTIVE"},
    {40, "VDT_HTOTAL"}, {41, "VDT_HSYNC_FREQ"}, {42, "VDT_VSYNC"}, {43, "VDT_VBPORCH"},
    {44, "VDT_VFPORCH"}, {45, "VDT_VACTIVE"}, {46, "VDT_VTOTAL"}, {47, "VDT_VSYNC_FREQ"},
    {48, "VDT_INTERL"}, {49, "VDT_NINTRL"}, {50, "VDT_SER"}, {51, "VDT_EQU"}, {52, "VDT_CLP_SYN"},
    {53, "VDT_CLP_BPO"}, {54, "VDT_CLP_FPO"}, {55, "PCK_CAM_GEN"}, {56, "PCK_CAM_REC"},
    {57, "PCK_CAM_R&G"}, {58, "PCK_OTH_REC"}, {59, "PCK_USE_OUT"}, {60, "PCK_CAM_XCHG"},
    {61, "PCK_ITTL"}, {62, "PCK_I422"}, {63, "PCK_IPOS"}, {64, "PCK_INEG"}, {65, "PCK_FREQ"},
    {66, "PCK_INTDVED"}, {67, "PCK_INTDIVF"}, {68, "PCK_ODVED"}, {69, "PCK_ODIVF"}, {70, "PCK_OFREQDV"},
    {71, "PCK_OTTL"}, {72, "PCK_O422"}, {73, "PCK_OPOS"}, {74, "PCK_ONEG"}, {75, "PCK_IDELAY"},
    {76, "SYC_DIG"}, {77, "SYC_ANA"}, {78, "SYC_CAM_GEN"}, {79, "SYC_CAM_R&G"}, {80, "SYC_CAM_LATENCY"},
    {81, "SYC_MD_CSYN"}, {82, "SYC_MD_HVSY"}, {83, "SYC_MD_VSYN"}, {84, "SYC_MD_HSYN"},
    {85, "SYC_EXT_VSY"}, {86, "SYC_H_IN"}, {87, "SYC_H_OUT"}, {88, "SYC_H_ITTL"}, {89, "SYC_H_I422"},
    {90, "SYC_H_IPOS"}, {91, "SYC_H_INEG"}, {92, "SYC_H_OTTL"}, {93, "SYC_H_O422"}, {94, "SYC_H_OPOS"},
    {95, "SYC_H_ONEG"}, {96, "SYC_V_IN"}, {97, "SYC_V_OUT"}, {98, "SYC_V_ITTL"}, {99, "SYC_V_I422"},
    {100, "SYC_V_IPOS"}, {101, "SYC_V_INEG"}, {102, "SYC_V_OTTL"}, {103, "SYC_V_O422"},
    {104, "SYC_V_OPOS"}, {105, "SYC_V_ONEG"}, {106, "SYC_C_IN"}, {107, "SYC_C_OUT"},
    {108, "SYC_C_ITTL"}, {109, "SYC_C_I422"}, {110, "SYC_C_IPOS"}, {111, "SYC_C_INEG"},
    {112, "SYC_C_OTTL"}, {113, "SYC_C_O422"}, {114, "SYC_C_OPOS"}, {115, "SYC_C_ONEG"},
    {116, "SYC_BLK"}, {117, "SYC_COMP"}, {118, "SYC_SEP"}, {119, "SYC_IN_CH"}, {120, "EXP_SYN_CLK"},
    {121, "EXP_ASY_CLK"}, {122, "EXP_CLK_FREQ"}, {123, "EXP_CLK_DVED"}, {124, "EXP_CLK_DIVF"},
    {125, "EXP_MD_PERD"}, {126, "EXP_MD_W_TRG"}, {127, "EXP_MD_EXT"}, {128, "EXP_MD_HSY"},
    {129, "EXP_MD_VSY"}, {130, "EXP_MD_SW"}, {131, "EXP_TRG_TTL"}, {132, "EXP_TRG_422"},
    {133, "EXP_TRG_POS"}, {134, "EXP_TRG_NEG"}, {135, "EXP_OUT_DLYD"}, {136, "EXP_OUT_T0"},
    {137, "EXP_OUT_T1"}, {138, "EXP_OUT_TTL"}, {139, "EXP_OUT_422"}, {140, "EXP_OUT_POS"},
    {141, "EXP_OUT_NEG"}, {142, "GRB_MD_CONT"}, {143, "GRB_MD_SW_TRG"}, {144, "GRB_MD_HW_TRG"},
    {145, "GRB_START_ODD"}, {146, "GRB_START_EVEN"}, {147, "GRB_START_ANY"}, {148, "GRB_ACT_NXT_FRM"},
    {149, "GRB_ACT_IMMEDIATE"}, {150, "GRB_ACT_IMM_SKP_NFR"}, {151, "GRB_TRG_TTL"},
    {152, "GRB_TRG_422"}, {153, "GRB_TRG_POS"}, {154, "GRB_TRG_NEG"}, {155, "VDL_USE_DEFVAL"},
    {156, "VDL_POS_SWG"}, {157, "VDL_NEG_SWG"}, {158, "VDL_BTH_SWG"}, {159, "VDL_AMPL"},
    {160, "VDL_PEDEST"}, {161, "VDL_PED_AMP"}, {162, "VDL_GAIN_IND"}, {163, "VDL_GAIN"},
    {164, "VDL_BRGHT"}, {165, "VDL_CONTR"}, {166, "VDL_SATUR"}, {167, "VDL_HUE"},
    {168, "DAT_INFOFILE_REV_MAJOR"}, {169, "DAT_INFOFILE_REV_MINOR"}, {170, "DAT_INFOFILE_REV_BUILD"},
    {171, "DAT_ERROR"}, {172, "DAT_ENABLED"}, {173, "DAT_IS_INIT"}, {174, "DAT_VALUE_READ"},
    {175, "DAT_BOARD_TYPE"}, {176, "DAT_INTERNAL_HINT"}, {177, "DAT_INTERNAL_UNDO"},
    {178, "DAT_INTERNAL_CURRENT"}, {179, "DAT_INTERNAL_ARG"}, {180, "DAT_CHECK"},
};

// ResetMembers' defaults; every other member is 0.
const std::map<std::string, uint32_t> kDefaults = {
    {"CT_FS", 1}, {"VDC_ANA", 1}, {"VDC_MONO", 1}, {"VDC_WD8", 1}, {"VDC_IN_CH0", 1}, {"VDT_INTERL", 1},
    {"VDT_CLP_BPO", 1}, {"SYC_ANA", 1}, {"SYC_CAM_GEN", 1}, {"SYC_MD_CSYN", 1}, {"SYC_COMP", 1},
    {"GRB_MD_CONT", 1}, {"GRB_START_ANY", 1}, {"GRB_ACT_NXT_FRM", 1}, {"VDL_USE_DEFVAL", 1},
    {"VDL_POS_SWG", 1}, {"VDL_AMPL", 700}, {"VDL_PED_AMP", 50}, {"VDL_BRGHT", 50}, {"VDL_CONTR", 50},
    {"VDL_SATUR", 50}, {"VDL_HUE", 50},
};

TEST(BuiltinMembers, EveryNameSitsAtItsIndex)
{
    CGenParamHandler engine;
    ASSERT_EQ(engine.data.members.size(), std::size(kMembers));
    for (const MemberRow& row : kMembers) {
        const gen_par_clss& member = engine.data.members[row.index];
        EXPECT_STREQ(member.GetName(), row.name);
        EXPECT_EQ(member.index, row.index) << row.name;
        EXPECT_STREQ(BuiltinMemberName(row.index), row.name);
        int found = -1;
        EXPECT_EQ(engine.FindMember(row.name, &found), &member) << row.name;
        EXPECT_EQ(found, row.index) << row.name;
    }
}

static_assert(Mbr::GEN_MATCH_HW == 0 && Mbr::PCK_CAM_R_G == 57 && Mbr::SYC_CAM_R_G == 79 &&
              Mbr::VDL_AMPL == 159 && Mbr::DAT_INFOFILE_REV_MAJOR == 168 &&
              Mbr::DAT_CHECK == BUILTIN_MEMBER_COUNT - 1,
              "the named member indexes follow the table");

TEST(BuiltinMembers, OnlyTheDataMembersAreVolatileAndNoneIsDynamic)
{
    CGenParamHandler engine;
    for (const MemberRow& row : kMembers) {
        const gen_par_clss& member = engine.data.members[row.index];
        const bool isData = row.index >= 168 && row.index <= 180;
        EXPECT_EQ(member.IsVolatile(), isData) << row.name;
        EXPECT_FALSE(member.IsDynamic()) << row.name;
        EXPECT_FALSE(member.equation) << row.name;
    }
}

TEST(BuiltinMembers, ResetGivesDefaultsAndMarksEveryMemberSet)
{
    CGenParamHandler engine;
    gen_par_clss dynamic;
    dynamic.flags = MEMBER_DYNAMIC;
    dynamic.value = 77;
    const int added = engine.FindOrAddMember("DEF_SCALE", dynamic);
    for (gen_par_clss& member : engine.data.members) {
        member.value = 12345;
        member.flags &= ~MEMBER_SET;
    }

    engine.ResetMembers();

    for (const gen_par_clss& member : engine.data.members) {
        auto def = kDefaults.find(member.name);
        EXPECT_EQ(member.value, def == kDefaults.end() ? 0u : def->second) << member.name;
        EXPECT_TRUE(member.IsSet()) << member.name;
    }
    EXPECT_EQ(engine.data.members[Mbr::VDL_AMPL].value, 700u);
    EXPECT_EQ(engine.data.members[Mbr::GEN_MATCH_HW].value, 0u);
    EXPECT_EQ(engine.data.members[added].value, 0u);
    EXPECT_TRUE(engine.data.members[added].IsDynamic());
}

TEST(MemberLookup, ComparesNamesExactly)
{
    CGenParamHandler engine;
    const char* misses[] = {"gen_match_hw", "GEN_MATCH_HW ", " GEN_MATCH_HW", "GEN_MATCH", "", nullptr};
    for (const char* name : misses) {
        int index = -7;
        EXPECT_EQ(engine.FindMember(name, &index), nullptr) << (name ? name : "(null)");
        EXPECT_EQ(index, -7) << "index is written only for a hit";
    }
    EXPECT_NE(engine.FindMember("PCK_CAM_R&G"), nullptr);
    EXPECT_EQ(engine.FindMember("PCK_CAM_R_G"), nullptr);
}

TEST(MemberLookup, FindOrAddMember)
{
    CGenParamHandler engine;
    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC | MEMBER_VOLATILE;
    prototype.value = 9;

    struct Case {
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {nullptr, -1},
        {"", -1},
        {"VDL_AMPL", Mbr::VDL_AMPL},          // a built-in member is found, not added
        {"DEF_FIRST", 181},                   // appended after the built-ins
        {"DEF_SECOND", 182},
        {"DEF_FIRST", 181},                   // added once only
        {"def_first", 183},                   // another name: case matters
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.FindOrAddMember(c.name, prototype), c.expected) << (c.name ? c.name : "(null)");

    ASSERT_EQ(engine.data.members.size(), 184u);
    const gen_par_clss& added = engine.data.members[182];
    EXPECT_STREQ(added.GetName(), "DEF_SECOND");
    EXPECT_EQ(added.index, 182);
    EXPECT_EQ(added.value, 9u);
    EXPECT_EQ(added.flags, MEMBER_DYNAMIC | MEMBER_VOLATILE);
    EXPECT_STREQ(prototype.GetName(), "def_first") << "the prototype takes the name of the last member added";
    EXPECT_EQ(engine.data.members[Mbr::VDL_AMPL].value, 700u) << "a found member is left as it was";
}

TEST(MemberLookup, CellsStayInPlaceWhileMembersAreAdded)
{
    CGenParamHandler engine;
    const uint32_t* ampl = &engine.data.members[Mbr::VDL_AMPL].value;
    gen_par_clss prototype;
    prototype.flags = MEMBER_DYNAMIC;
    for (int i = 0; i < 2000; ++i) engine.FindOrAddMember(("DEF_" + std::to_string(i)).c_str(), prototype);
    EXPECT_EQ(ampl, &engine.data.members[Mbr::VDL_AMPL].value);
    EXPECT_EQ(*ampl, 700u);
    EXPECT_EQ(engine.FindMember("DEF_1999")->index, 181 + 1999);
}

}  // namespace
