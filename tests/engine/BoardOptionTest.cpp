// The built-in board options with their type words and default values, type
// words, and the board option lookups and additions of the engine.

#include "engine/GenParamHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Ties a position in the engine's boardOptions to the exact spelling of its name. Both directions
// are tested: from index to name and from name to index.
struct OptionRow {
    int index;
    const char* name;
};

// The built-in options grouped by their default type word.
struct OptionGroup {
    // Needs an entry in kTypeResults, where ShapeOf() looks it up once for each group.
    uint32_t typeWord;
    std::vector<OptionRow> options;
};

// What a type word makes of an option.
struct Shape {
    // Array words leave 1 here whatever their low bits hold, while a plain number is taken over as
    // it is: 16 gives 16.
    uint32_t value;
    uint32_t arrayCount;  // 0: no array block
    // What remains of the type word without the bit that chose the array: 0x80000001 gives six
    // elements of 1, and 0x80000000 six elements of 0.
    uint32_t arrayValue;  // every element of the array
};

struct TypeResult {
    uint32_t typeWord;
    Shape shape;
};

// Results are written out and not computed from the bits, so the table does not repeat the logic
// it is meant to check. It holds exactly the ten type words that kGroups uses.
const TypeResult kTypeResults[] = {
    {0, {0, 0, 0}},
    {1, {1, 0, 0}},
    {0x10000000u, {1, 2, 0}},
    {0x10000001u, {1, 2, 1}},
    {0x40000000u, {1, 4, 0}},
    {0x80000000u, {1, 6, 0}},
    {0x80000001u, {1, 6, 1}},
    {16, {16, 0, 0}},
    {12271800u, {12271800u, 0, 0}},
    {14800000u, {14800000u, 0, 0}},
};

// Rows are sorted by type word, so indexes are scattered over the groups. Together they must cover
// 0 to 243 without a gap or a repeat. A new built-in option needs a row here, and a type word not
// used before also needs its result in kTypeResults.
const OptionGroup kGroups[] = {
    {0u, {
        {0, "CT_CONV_INVERT_AV"}, {1, "CT_LINE_SCAN_AVAIL"}, {2, "CT_FRAM_SCAN_AVAIL"},
        {4, "DIG_VID_AVAIL"}, {5, "ANA_VID_AVAIL"}, {13, "DIG_VID_TTL"}, {14, "DIG_VID_422"},
        {20, "HIGH_SPEED_GRAB"}, {21, "VIDEO_FROM_VCR"}, {22, "MONO_INPUT_AVAIL"},
        {23, "CCOL_INPUT_AVAIL"}, {24, "RGB_INPUT_AVAIL"}, {25, "SVID_INPUT_AVAIL"},
        {26, "YUV_INPUT_AVAIL"}, {27, "CHROMI_IN_AVAIL"}, {28, "VACTIVE_INTERL_EVEN"},
        {29, "VDT_HORIZ_MAX_VAL"}, {30, "VDT_VERT_MAX_VAL"}, {37, "SYC_BLK_IN_AV"},
        {38, "SYC_BLK_OUT_AV"}, {45, "RS_330_SUPPORTED"}, {46, "VDT_INTERL"},
        {47, "VDT_SERRATION_AVAIL"}, {48, "VDT_EQUALIZAT_AVAIL"}, {49, "CLAMP_SYNC_AVAIL"},
        {50, "CLAMP_BPORCH_AVAIL"}, {51, "CLAMP_FPORCH_AVAIL"}, {54, "SYC_ANAL_O_DIGVID_AV"},
        {61, "PCLK_IN_TTL_AV"}, {62, "PCLK_IN_RS422_AV"}, {66, "PCK_OUTPUT_DIVD_AV"},
        {67, "PCK_OMAX_DIV_FACT"}, {68, "PCK_INTMAX_DIV_FACT"}, {69, "PCK_CAM_RG_INDIV_AV"},
        {70, "PCK_CAM_RG_IMAX_DIVF"}, {71, "PCK_CAM_RG_OUTDIV_AV"}, {72, "PCK_CAM_RG_OMAX_DIVF"},
        {73, "PCLK_OUT_TTL_AV"}, {74, "PCLK_OUT_RS422_AV"}, {77, "VDT_HSY_CNT_MIN"},
        {78, "VDT_HBP_CNT_MIN"}, {79, "VDT_HACT_CNT_MIN"}, {80, "VDT_HFP_CNT_MIN"},
        {81, "VDT_HSY+HBP_CNT_MIN"}, {82, "VDT_VSY_CNT_MIN"}, {83, "VDT_VBP_CNT_MIN"},
        {84, "VDT_VACT_CNT_MIN"}, {85, "VDT_VFP_CNT_MIN"}, {86, "VDT_VSY+VBP_CNT_MIN"},
        {87, "CLAMP_TIMING_MIN"}, {88, "SYC_REC&GEN_BY_CAM"}, {89, "SYC_CAM_LATENCY_AV"},
        {90, "SYC_CAM_LATMAX_HTF"}, {91, "SYC_HS&VS_MUST_SDIR"}, {92, "SYC_HS&CS_MUST_SDIR"},
        {93, "SYC_VS&CS_MUST_SDIR"}, {94, "SYC_HSY_MAY_I&O"}, {95, "SYC_VSY_MAY_I&O"},
        {96, "SYC_CSY_MAY_I&O"}, {97, "SYC_HVC_SAME_FORMAT"}, {100, "HSYN_IN_TTL_AV"},
        {101, "HSYN_IN_RS422_AV"}, {104, "HSYN_OUT_TTL_AV"}, {105, "HSYN_OUT_RS422_AV"},
        {110, "VSYN_IN_TTL_AV"}, {111, "VSYN_IN_RS422_AV"}, {114, "VSYN_OUT_TTL_AV"},
        {115, "VSYN_OUT_RS422_AV"}, {120, "CSYN_IN_TTL_AV"}, {121, "CSYN_IN_RS422_AV"},
        {124, "CSYN_OUT_TTL_AV"}, {125, "CSYN_OUT_RS422_AV"}, {128, "EXP_ASY_CLK_AV"},
        {129, "EXP_ASY_CLK_FREQ"}, {130, "EXP_SYN_CLK_MAX_FREQ"}, {131, "EXP_CLK_DVED_AV"},
        {132, "EXP_PERD_CLKDVED_AV"}, {133, "EXP_DEL_CLKDVED_AV"}, {134, "EXP_NDEL_CLKDVED_AV"},
        {135, "EXP_CLK_MAXDIV_FACT"}, {146, "EXP_NDEL_TRG_TTL_AV"}, {147, "EXP_NDEL_TRG_422_AV"},
        {150, "EXP_DEL_TRG_TTL_AV"}, {151, "EXP_DEL_TRG_422_AV"}, {154, "EXP_DELYED_FR_TRG_AV"},
        {155, "EXP_TIMER_MAX_VALUE"}, {156, "EXP_TIMER_MIN_VALUE"}, {157, "EXP_CHK_MAXSUM_PERD"},
        {158, "EXP_CHK_MAXSUM_DEL"}, {159, "EXP_CHK_MAXSUM_NDEL"}, {160, "EXP_NDEL_OUT_TTL_AV"},
        {161, "EXP_NDEL_OUT_422_AV"}, {164, "EXP_DEL_OUT_TTL_AV"}, {165, "EXP_DEL_OUT_422_AV"},
        {170, "GRAB_ON_HW_TRG_AV"}, {171, "GRAB_START_ODD_AV"}, {172, "GRAB_START_EVEN_AV"},
        {175, "GRAB_ACT_IMM_AV"}, {176, "GRAB_ACT_IMM_SKNF_AV"}, {183, "GRAB_HW_TRG_TTL_AV"},
        {184, "GRAB_HW_TRG_422_AV"}, {187, "VTOT_ARR_ON_MONO"}, {188, "VTOT_ARR_ON_CCOL"},
        {189, "VTOT_ARR_ON_RGB"}, {190, "VTOT_ARR_ON_SVID"}, {191, "VTOT_ARR_ON_YUV"},
        {192, "VTOT_ARR_ON_MONOHI"}, {193, "ANA_VID_AMPL_LIMIT"}, {194, "ANA_VID_GAIN_AVAIL"},
        {195, "COLOR_BRGHT_ADJ_AV"}, {196, "COLOR_CONTR_ADJ_AV"}, {197, "COLOR_SATUR_ADJ_AV"},
        {198, "COLOR_HUE_ADJ_AV"}, {213, "PCLK_OUT_AV_O_DIG"}, {220, "PCLK_OUT_HFREQ_AV"},
        {222, "PCLK_OUT_HF_MAXVAL"}, {223, "MONO_DIG_INPUT_AVAIL"}, {224, "RGB_DIG_INPUT_AVAIL"},
        {225, "YUV_DIG_INPUT_AVAIL"}, {226, "INTERNAL: SIGNAL DIG NOT AVAL"}, {227, "PCK_IN_DELAY_AV"},
        {228, "PCK_IN_DELAY_MINVAL"}, {229, "PCK_IN_DELAY_MAXVAL"}, {230, "PCK_IN_DELAY_STEP"},
        {233, "SYC_DIG_ON_RGB_PACK_AV"}, {234, "SYC_DIG_ON_RGB_ALPHA_AV"},
    }},
    {1u, {
        {63, "PCLK_IN_POS_POL_AV"}, {64, "PCLK_IN_NEG_POL_AV"}, {65, "PCK_INT_DIVD_AV"},
        {75, "PCLK_OUT_POS_POL_AV"}, {76, "PCLK_OUT_NEG_POL_AV"}, {98, "SYC_DIG_H_IN_AV"},
        {99, "SYC_DIG_H_OUT_AV"}, {102, "HSYN_IN_POS_POL_AV"}, {103, "HSYN_IN_NEG_POL_AV"},
        {106, "HSYN_OUT_POS_POL_AV"}, {107, "HSYN_OUT_NEG_POL_AV"}, {108, "SYC_DIG_V_IN_AV"},
        {109, "SYC_DIG_V_OUT_AV"}, {112, "VSYN_IN_POS_POL_AV"}, {113, "VSYN_IN_NEG_POL_AV"},
        {116, "VSYN_OUT_POS_POL_AV"}, {117, "VSYN_OUT_NEG_POL_AV"}, {118, "SYC_DIG_C_IN_AV"},
        {119, "SYC_DIG_C_OUT_AV"}, {122, "CSYN_IN_POS_POL_AV"}, {123, "CSYN_IN_NEG_POL_AV"},
        {126, "CSYN_OUT_POS_POL_AV"}, {127, "CSYN_OUT_NEG_POL_AV"}, {136, "EXP_MD_PERD_AV"},
        {137, "EXP_MD_WITH_TRG_AV"}, {138, "EXP_TRG_ON_EXT_AV"}, {139, "EXP_TRG_ON_HSY_AV"},
        {140, "EXP_TRG_ON_VSY_AV"}, {141, "EXP_TRG_ON_SW_AV"}, {142, "EXP_TEX_CLKDVED_AV"},
        {143, "EXP_THSY_CLKDVED_AV"}, {144, "EXP_TVSY_CLKDVED_AV"}, {145, "EXP_TSW_CLKDVED_AV"},
        {148, "EXP_NDEL_TRG_PPOL_AV"}, {149, "EXP_NDEL_TRG_NPOL_AV"}, {152, "EXP_DEL_TRG_PPOL_AV"},
        {153, "EXP_DEL_TRG_NPOL_AV"}, {162, "EXP_NDEL_OUT_PPOL_AV"}, {163, "EXP_NDEL_OUT_NPOL_AV"},
        {166, "EXP_DEL_OUT_PPOL_AV"}, {167, "EXP_DEL_OUT_NPOL_AV"}, {168, "GRAB_ON_TRG_EVNT"},
        {169, "GRAB_ON_SW_TRG_AV"}, {173, "GRAB_START_ANY_AV"}, {174, "GRAB_ACT_NXT_FRM_AV"},
        {177, "GRAB_NXT_EXPCKDV_AV"}, {178, "GRAB_IMM_EXPCKDV_AV"}, {179, "GRAB_ISK_EXPCKDV_AV"},
        {180, "GRAB_NXT_EXPPERD_AV"}, {181, "GRAB_IMM_EXPPERD_AV"}, {182, "GRAB_ISK_EXPPERD_AV"},
        {185, "GRAB_HW_TRG_POS_AV"}, {186, "GRAB_HW_TRG_NEG_AV"}, {199, "VACT_MULTV_ON_DIG"},
        {206, "HACT_MULTV_ON_DIG"},
    }},
    {0x10000000u, {
        {6, "MONO_VID_AVAIL"}, {7, "C_COL_VID_AVAIL"}, {8, "RGB_COL_VID_AVAIL"},
        {9, "RGB_PACK_VID_AVAIL"}, {10, "RGB_ALPHA_VID_AVAIL"}, {11, "SVID_AVAIL"},
        {12, "YUVVID_AVAIL"}, {15, "VID_8BITS"}, {16, "VID_16BITS"}, {17, "VID_24BITS"},
        {18, "VID_32BITS"}, {19, "VID_64BITS"}, {53, "PLL_FREQ_LIMIT"}, {214, "PCLK_OUT_AV_O_MONO"},
        {215, "PCLK_OUT_AV_O_CCOL"}, {217, "PCLK_OUT_AV_O_SVID"}, {218, "PCLK_OUT_AV_O_YUV"},
        {219, "PCLK_OUT_AV_O_MONOHI"},
    }},
    {0x10000001u, {
        {31, "SYC_DIG_ON_MONO_AV"}, {32, "SYC_DIG_ON_CCOL_AV"}, {34, "SYC_DIG_ON_SVID_AV"},
        {35, "SYC_DIG_ON_YUV_AV"}, {36, "SYC_DIG_ON_MONOHI_AV"}, {55, "SYC_ASEP_O_MONO_AV"},
        {56, "SYC_ASEP_O_CCOL_AV"}, {58, "SYC_ASEP_O_SVID_AV"}, {59, "SYC_ASEP_O_YUV_AV"},
        {60, "SYC_ASEP_O_MONOHI_AV"}, {200, "VACT_MULTV_ON_MONO"}, {201, "VACT_MULTV_ON_CCOL"},
        {203, "VACT_MULTV_ON_SVID"}, {204, "VACT_MULTV_ON_YUV"}, {205, "VACT_MULTV_ON_MONOHI"},
        {207, "HACT_MULTV_ON_MONO"}, {208, "HACT_MULTV_ON_CCOL"}, {210, "HACT_MULTV_ON_SVID"},
        {211, "HACT_MULTV_ON_YUV"}, {212, "HACT_MULTV_ON_MONOHI"}, {237, "CT_MAX_CONNECTORS"},
    }},
    {0x40000000u, {
        {39, "PCK_FRQ_LM_SP_MONO"}, {40, "PCK_FRQ_LM_SP_CCOL"}, {41, "PCK_FRQ_LM_SP_RGB"},
        {42, "PCK_FRQ_LM_SP_SVID"}, {43, "PCK_FRQ_LM_SP_YUV"}, {44, "PCK_FRQ_LM_SP_DIG"},
        {52, "PCLK_FREQ_LIMIT"}, {231, "PCK_FRQLIM_ON_RGB_PACK"}, {232, "PCK_FRQLIM_ON_RGB_ALPHA"},
        {236, "SYC_ANA_IN_CH_AV"}, {238, "VID_STD_RS170_HORZ"}, {239, "VID_STD_RS170_VERT"},
        {241, "VID_STD_CCIR_HORZ"}, {242, "VID_STD_CCIR_VERT"},
    }},
    {0x80000000u, {
        {216, "PCLK_OUT_AV_O_RGB"},
    }},
    {0x80000001u, {
        {3, "CT_MAX_TAPS"}, {33, "SYC_DIG_ON_RGB_AV"}, {57, "SYC_ASEP_O_RGB_AV"},
        {202, "VACT_MULTV_ON_RGB"}, {209, "HACT_MULTV_ON_RGB"}, {235, "CT_MAX_CAMERA"},
    }},
    {16u, {
        {221, "PCLK_OUT_HF_MAX_MULF"},
    }},
    {12271800u, {
        {240, "VID_STD_RS170_PCLK"},
    }},
    {14800000u, {
        {243, "VID_STD_CCIR_PCLK"},
    }},
};

// A word without an entry is reported as a test failure, and an all-zero shape is returned so that
// the remaining groups are still checked.
Shape ShapeOf(uint32_t typeWord)
{
    for (const TypeResult& result : kTypeResults)
        if (result.typeWord == typeWord) return result.shape;
    ADD_FAILURE() << "no expected shape for type word " << typeWord;
    return {};
}

// Shared by the tests that check defaults, type words and resets. The failure messages carry the
// option's name, because one test may call this for hundreds of options.
void ExpectShape(const brd_opt_clss& option, const Shape& expected)
{
    EXPECT_EQ(option.value, expected.value) << option.name;
    if (expected.arrayCount == 0) {
        EXPECT_FALSE(option.IsArrayOption()) << option.name;
        return;
    }
    // ASSERT leaves only this helper, not the calling test. That is enough to keep the lines below
    // from following a missing array, and the caller goes on with its next option.
    ASSERT_TRUE(option.IsArrayOption()) << option.name;
    EXPECT_EQ(option.array->count, expected.arrayCount) << option.name;
    for (uint32_t i = 0; i < expected.arrayCount; ++i)
        EXPECT_EQ(option.array->values[i], expected.arrayValue) << option.name << " value " << i;
}

TEST(BuiltinBoardOptions, TheGroupsCoverEveryIndexOnce)
{
    std::set<int> seen;
    // insert() reports false in second for an index already seen, so a repeated row is named in
    // the failure.
    for (const OptionGroup& group : kGroups)
        for (const OptionRow& row : group.options) EXPECT_TRUE(seen.insert(row.index).second) << row.index;
    // With no repeats, 244 indexes of which the largest is 243 leave no room for a gap from 0
    // upwards. The size alone would also accept a table that skips one index and runs one too far.
    EXPECT_EQ(seen.size(), static_cast<size_t>(BUILTIN_BOARD_OPTION_COUNT));
    EXPECT_EQ(*seen.rbegin(), BUILTIN_BOARD_OPTION_COUNT - 1);
}

TEST(BuiltinBoardOptions, NamesIndexesTypesAndDefaults)
{
    // Nothing is loaded or initialised afterwards, so the constructor itself has to provide the
    // built-in options.
    CGenParamHandler engine;
    // Stops the test before a wrong table size could make the indexing below run out of range.
    ASSERT_EQ(engine.boardOptions.size(), static_cast<size_t>(BUILTIN_BOARD_OPTION_COUNT));
    for (const OptionGroup& group : kGroups) {
        const Shape expected = ShapeOf(group.typeWord);
        for (const OptionRow& row : group.options) {
            const brd_opt_clss& option = engine.boardOptions[row.index];
            EXPECT_STREQ(option.GetName(), row.name);
            EXPECT_EQ(option.typeWord, group.typeWord) << row.name;
            // The default type word is also available without an engine and must agree with the
            // one stored in the option.
            EXPECT_EQ(BuiltinBoardOptionType(row.index), group.typeWord) << row.name;
            EXPECT_FALSE(option.equation) << row.name;
            ExpectShape(option, expected);
            // Starts at -1, which is no valid index, so a lookup that forgets to set it cannot
            // pass. The returned pointer has to be the element itself, not an equal copy.
            int found = -1;
            EXPECT_EQ(engine.FindBoardOption(row.name, &found), &option) << row.name;
            EXPECT_EQ(found, row.index) << row.name;
        }
    }
}

// Seven points spread over the range, from 0 to the last index 243. A named constant out of step
// with the table at one of them stops the build, before a test could read the wrong option.
static_assert(Bopt::CT_CONV_INVERT_AV == 0 && Bopt::PLL_FREQ_LIMIT == 53 && Bopt::VDT_HSY_HBP_CNT_MIN == 81 &&
              Bopt::EXP_ASY_CLK_AV == 128 && Bopt::EXP_DEL_OUT_NPOL_AV == 167 &&
              Bopt::INTERNAL_SIGNAL_DIG_NOT_AVAL == 226 && Bopt::VID_STD_CCIR_PCLK == BUILTIN_BOARD_OPTION_COUNT - 1,
              "the named option indexes follow the table");

TEST(BoardOptionType, TypeWords)
{
    struct Case {
        uint32_t typeWord;
        Shape expected;
    };
    // The low bits fill the array: 0x10000005 gives two elements of 5, while the option's own
    // value stays 1. 0x0FFFFFFF has no array bit, so the entire word becomes the value.
    const Case cases[] = {
        {0x10000001u, {1, 2, 1}},
        {0x10000005u, {1, 2, 5}},
        {0x40000003u, {1, 4, 3}},
        {0x80000000u, {1, 6, 0}},
        {0x0FFFFFFFu, {0x0FFFFFFFu, 0, 0}},
        {1, {1, 0, 0}},
        // The array bits are tested two, four, six: the first one set wins
        // and the others stay in the values.
        {0x50000001u, {1, 2, 0x40000001u}},
        {0xC0000002u, {1, 4, 0x80000002u}},
    };
    for (const Case& c : cases) {
        // A new option for each case is needed: a plain number does not release an array, so the
        // 0x0FFFFFFF case would otherwise still find the array of the case before it.
        brd_opt_clss option;
        // Only used in the failure messages of ExpectShape().
        option.name = "T";
        EXPECT_TRUE(option.SetType(c.typeWord));
        ExpectShape(option, c.expected);
    }
}

TEST(BoardOptionType, EquationWordReleasesTheArrayAndANumberKeepsIt)
{
    brd_opt_clss option;
    // The low bits 7 are the trace to follow: after the plain number on the next line the four
    // elements must still hold 7, so both the block and its contents survive.
    ASSERT_TRUE(option.SetType(brd_opt_clss::TYPE_ARRAY_FOUR | 7));
    ASSERT_TRUE(option.SetType(1));  // "yes" after an array: equations still see the array
    EXPECT_EQ(option.value, 1u);
    ASSERT_TRUE(option.IsArrayOption());
    EXPECT_EQ(option.array->count, 4u);
    EXPECT_EQ(option.array->values[3], 7u);

    // Unlike a number, the equation word gives up the array and sets the value to the fixed
    // EQUATION_VALUE.
    ASSERT_TRUE(option.SetType(brd_opt_clss::TYPE_EQUATION));
    EXPECT_TRUE(option.IsEquationOption());
    EXPECT_EQ(option.value, brd_opt_clss::EQUATION_VALUE);
    EXPECT_FALSE(option.IsArrayOption());
    EXPECT_FALSE(option.equation) << "no equation until one is parsed";

    // The way back: an array word ends the equation state and builds a new block, here with two
    // elements.
    ASSERT_TRUE(option.SetType(brd_opt_clss::TYPE_ARRAY_TWO | 2));
    EXPECT_FALSE(option.IsEquationOption());
    EXPECT_EQ(option.array->count, 2u);
}

TEST(BoardOptionLookup, AddBoardOption)
{
    // One engine serves all rows, so their order matters. The built-ins fill 0 to 243; the first
    // new name gets 244 and the next 245. Repeating a name returns its old index, 244.
    CGenParamHandler engine;
    struct Case {
        const char* name;
        uint32_t typeWord;
        int expected;
    };
    // A null name, an empty one and NO_BOPTION return -1 and add nothing, since the first real
    // addition still gets 244. The lower-case pll_freq_limit counts as a new name because case
    // matters, and so receives 246.
    const Case cases[] = {
        {nullptr, 1, -1},
        {"", 1, -1},
        {"NO_BOPTION", 1, -1},
        {"PLL_FREQ_LIMIT", 1, Bopt::PLL_FREQ_LIMIT},  // found: its type stays
        {"VDC_VID_WIDTH_OTH0_AV", 1, 244},
        {"TIMER_ARRAY", brd_opt_clss::TYPE_ARRAY_SIX | 3, 245},
        {"VDC_VID_WIDTH_OTH0_AV", 0, 244},
        {"pll_freq_limit", 0, 246},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.AddBoardOption(c.name, c.typeWord), c.expected) << (c.name ? c.name : "(null)");

    // 244 built-ins plus the three new names. Had a repeated or refused name added an option, the
    // size would be larger.
    ASSERT_EQ(engine.boardOptions.size(), 247u);
    // The option was requested with type word 1 but keeps its built-in 0x10000000, an array of two
    // zeros.
    ExpectShape(engine.boardOptions[Bopt::PLL_FREQ_LIMIT], {1, 2, 0});
    EXPECT_EQ(engine.boardOptions[Bopt::PLL_FREQ_LIMIT].typeWord, 0x10000000u);

    // This name was added with 1 and requested again with 0. The second word must have had no
    // effect, just as for a built-in option.
    const brd_opt_clss& yes = engine.boardOptions[244];
    EXPECT_STREQ(yes.GetName(), "VDC_VID_WIDTH_OTH0_AV");
    EXPECT_EQ(yes.typeWord, 1u);
    ExpectShape(yes, {1, 0, 0});

    const brd_opt_clss& array = engine.boardOptions[245];
    EXPECT_EQ(array.typeWord, brd_opt_clss::TYPE_ARRAY_SIX | 3);
    ExpectShape(array, {1, 6, 3});
}

TEST(BoardOptionLookup, ComparesNamesExactly)
{
    CGenParamHandler engine;
    EXPECT_EQ(engine.FindBoardOption("pll_freq_limit"), nullptr);
    // A trailing blank is enough to miss: names are not trimmed before they are compared.
    EXPECT_EQ(engine.FindBoardOption("PLL_FREQ_LIMIT "), nullptr);
    // A null name simply finds nothing.
    EXPECT_EQ(engine.FindBoardOption(nullptr), nullptr);
    // Names with blanks, a colon or an ampersand are compared as whole strings, so these
    // characters do not end or split them.
    EXPECT_NE(engine.FindBoardOption("INTERNAL: SIGNAL DIG NOT AVAL"), nullptr);
    EXPECT_NE(engine.FindBoardOption("SYC_REC&GEN_BY_CAM"), nullptr);
}

TEST(BoardOptionLookup, InitBoardOptionsRestoresTheBuiltInsAndKeepsTheOthers)
{
    CGenParamHandler engine;
    // The pointer and the reference are held across the addition and the reset below, so this test
    // requires that neither moves the existing options.
    brd_opt_clss* taps = &engine.boardOptions[Bopt::CT_MAX_TAPS];
    brd_opt_clss& scan = engine.boardOptions[Bopt::CT_LINE_SCAN_AVAIL];
    // Only the first of six elements and the value are spoiled. The reset has to bring back both:
    // value 1 and six elements of 1.
    taps->array->values[0] = 4;
    taps->value = 0;
    // The built-in word of this option is 0, a plain number. Resetting sets the value to 0 but
    // does not take away the array block given here.
    scan.SetType(brd_opt_clss::TYPE_ARRAY_TWO | 1);  // an infofile made it an array
    // Gets index 244, right behind the built-ins. Its value is changed from 1 to 0 on the next
    // line, so a reset that ran past the built-ins would show as a 1.
    engine.AddBoardOption("BOARD_SPECIFIC_AV", 1);
    engine.boardOptions[244].value = 0;

    ASSERT_TRUE(engine.InitBoardOptions());

    EXPECT_EQ(&engine.boardOptions[Bopt::CT_MAX_TAPS], taps) << "options stay in place";
    ExpectShape(*taps, ShapeOf(0x80000001u));
    EXPECT_EQ(scan.value, 0u);
    EXPECT_TRUE(scan.IsArrayOption()) << "a number keeps the array block";
    // The 244 built-ins and the one added option: the reset neither drops the addition nor appends
    // the built-ins a second time.
    ASSERT_EQ(engine.boardOptions.size(), 245u);
    EXPECT_EQ(engine.boardOptions[244].value, 0u) << "options added by choices are not reset";
}

}  // namespace
