// The 78 built-in general parameters: their names and flags
// (BuiltinParams.def), their category classes and their choices.

#include "engine/BuiltinParams.h"

#include "engine/BuiltinChoiceTexts.h"
#include "engine/CexpExposure.h"
#include "engine/CgctCameraType.h"
#include "engine/CgrbGrabber.h"
#include "engine/CpckPixelClock.h"
#include "engine/CsycSynchro.h"
#include "engine/CvdcVideoCharac.h"
#include "engine/CvdlVideoAnalog.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/GenParamHandler.h"

#include <memory>

namespace {

// One row of the parameter table, filled from one QUILLON_GEN_PARAM line of BuiltinParams.def. A
// parameter's index is its position in the table, so the row carries no index of its own, and
// moving a line in the .def moves the row as well.
struct BuiltinParamEntry {
    // Made with #id, so it is the id of the .def line spelled letter for letter. Renaming an id
    // there changes this text too, and a comparison with the old spelling stops matching.
    const char* identifier;
    // Taken from the .def line as written and separate from the identifier, so the wording can
    // change without touching the id.
    const char* displayName;
    // Handed to AddChoices while the parameters are built, which adds them to the flags the object
    // already has.
    uint32_t flags;
};

// The rows stand in the order of the .def lines. The Gp indexes in the choice table have to follow
// that same order, because BuildBuiltinParams compares a row's Gp value with the position of a
// parameter here.
const BuiltinParamEntry kBuiltinParams[] = {
#define QUILLON_GEN_PARAM(id, name, flags) {#id, name, flags},
#include "engine/BuiltinParams.def"
#undef QUILLON_GEN_PARAM
};
// The lookups below test an index against BUILTIN_PARAM_COUNT, not against the real size of the
// table. A .def with fewer lines would let them read past the end, and one with more would leave
// its last parameters unbuilt, so a mismatch stops the build. The test counts rows; it does not
// notice two lines that changed places.
static_assert(sizeof(kBuiltinParams) / sizeof(kBuiltinParams[0]) == BUILTIN_PARAM_COUNT,
              "the parameter table must hold every built-in parameter");

// One built-in choice: its parameter, member, board option and text.
struct BuiltinChoice {
    // The Gp index of the parameter the row belongs to. Rows of one parameter must stand together
    // and the groups must rise with the index, because BuildBuiltinParams goes through the table
    // once and never turns back. The prefix of a name does not tell its place: the two
    // GVDT_DIG_CSYNC parameters come after the GSYC rows and before the GGRB rows.
    int param;
    // The engine member behind the choice, or NONE. Two styles occur. In GVDC_VID_SIGNAL_TYPE each
    // choice has its own member, VDC_DIG or VDC_ANA. In GCT_CAMERA_TAPS the three choices share
    // CT_TAPS, so the member does not tell which choice is meant; just the position and the text
    // set them apart. Inserting or moving such a row therefore shifts the positions of the choices
    // after it.
    int member;
    // The board option tied to the choice, or NONE. In GEXP_CLK_DIV the division by 1 has NONE,
    // while the divisions by 2 to 128 share EXP_CLK_DVED_AV. GEXP_TRG_FORMAT lists TTL and RS-422
    // twice with the same members and texts; the rows differ in their DEL or NDEL option, so they
    // are not duplicates that could be merged.
    int option;
    // A text code, not a string; one code may serve several parameters, as Txt::TTL does. The
    // order of texts matters to a reader of positions: GVDL_PEDESTAL lists YES before NO, while
    // the other yes/no pairs list NO first, so a position cannot be read as 0 or 1 without looking
    // at the rows.
    uint32_t text;
};

// Serves both the member and the option column; indexes start at 0, so -1 cannot be mistaken for
// one. The disabled choice of GEXP_GEN_MODE, for example, has no member of its own. The number is
// also that of CAutoCorrectRecord::ALL_CHOICE_MEMBERS, so a choice's NONE handed to SaveParam as
// the member asks for all the choice members of the parameter, not for nothing.
constexpr int NONE = -1;
// Marks a choice without a fixed wording. GPCK_FREQUENCY has a single such row, whose PCK_FREQ
// member holds a number that DecideAlternateGrab compares with the board's limit; GVDC_ANA_VID_CH
// has four, with a member each.
constexpr uint32_t NO_TEXT = CHOICE_TEXT_NONE;

// The choices of every built-in parameter, in parameter order and, within a
// parameter, in the order they are offered.
const BuiltinChoice kBuiltinChoices[] = {
    {Gp::GCT_CAMERA_TYPE, Mbr::CT_LS, Bopt::CT_LINE_SCAN_AVAIL, Txt::LINE_SCAN},
    {Gp::GCT_CAMERA_TYPE, Mbr::CT_FS, Bopt::CT_FRAM_SCAN_AVAIL, Txt::FRAME_SCAN},
    {Gp::GCT_CAMERA_CONVENTION, Mbr::CT_CONV_INVERTED, NONE, Txt::NO},
    {Gp::GCT_CAMERA_CONVENTION, Mbr::CT_CONV_INVERTED, NONE, Txt::YES},
    {Gp::GCT_CAMERA_TAPS, Mbr::CT_TAPS, NONE, Txt::TAPS_1},
    {Gp::GCT_CAMERA_TAPS, Mbr::CT_TAPS, NONE, Txt::TAPS_2},
    {Gp::GCT_CAMERA_TAPS, Mbr::CT_TAPS, NONE, Txt::TAPS_4},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_1},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_2},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_3},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_4},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_5},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_6},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_7},
    {Gp::GCT_CAMERA_NUMBER, Mbr::CT_CAMERA, NONE, Txt::DIGIT_8},

    {Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_DIG, Bopt::DIG_VID_AVAIL, Txt::DIGITAL_SIGNAL},
    {Gp::GVDC_VID_SIGNAL_TYPE, Mbr::VDC_ANA, Bopt::ANA_VID_AVAIL, Txt::ANALOG_SIGNAL},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_MONO, Bopt::MONO_VID_AVAIL, Txt::MONOCHROME},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_C_COLOR, Bopt::C_COL_VID_AVAIL, Txt::COMPOSITE_COLOR},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_COL, Bopt::RGB_COL_VID_AVAIL, Txt::RGB_COLOR},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_PACK, Bopt::RGB_PACK_VID_AVAIL, Txt::RGB_PACKED},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_RGB_ALPHA, Bopt::RGB_ALPHA_VID_AVAIL, Txt::RGB_ALPHA},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_SVID, Bopt::SVID_AVAIL, Txt::SVHS},
    {Gp::GVDC_VID_SIGNAL_STD, Mbr::VDC_YUVVID, Bopt::YUVVID_AVAIL, Txt::YUV_VIDEO},
    {Gp::GVDC_VID_WIDTH, Mbr::VDC_WD8, Bopt::VID_8BITS, Txt::BITS_8},
    {Gp::GVDC_VID_WIDTH, Mbr::VDC_WD16, Bopt::VID_16BITS, Txt::BITS_16},
    {Gp::GVDC_VID_WIDTH, Mbr::VDC_WD24, Bopt::VID_24BITS, Txt::BITS_24},
    {Gp::GVDC_VID_WIDTH, Mbr::VDC_WD32, Bopt::VID_32BITS, Txt::BITS_32},
    {Gp::GVDC_VID_WIDTH, Mbr::VDC_WD64, Bopt::VID_64BITS, Txt::BITS_64},
    {Gp::GVDC_DIG_VID_FORMAT, Mbr::VDC_TTL, Bopt::DIG_VID_TTL, Txt::TTL},
    {Gp::GVDC_DIG_VID_FORMAT, Mbr::VDC_422, Bopt::DIG_VID_422, Txt::RS_422},
    {Gp::GVDC_ANA_VID_CH, Mbr::VDC_IN_CH0, NONE, NO_TEXT},
    {Gp::GVDC_ANA_VID_CH, Mbr::VDC_IN_CH1, NONE, NO_TEXT},
    {Gp::GVDC_ANA_VID_CH, Mbr::VDC_IN_CH2, NONE, NO_TEXT},
    {Gp::GVDC_ANA_VID_CH, Mbr::VDC_IN_CH3, NONE, NO_TEXT},
    {Gp::GVDC_ANA_VID_C_CH, Mbr::VDC_IN_CH_C, NONE, Txt::C_INPUT},

    {Gp::GVDL_SWING, Mbr::VDL_POS_SWG, NONE, Txt::POSITIVE},
    {Gp::GVDL_SWING, Mbr::VDL_NEG_SWG, NONE, Txt::NEGATIVE},
    {Gp::GVDL_SWING, Mbr::VDL_BTH_SWG, NONE, Txt::BOTH_SWING},
    {Gp::GVDL_AMPLITUDE, Mbr::VDL_AMPL, NONE, NO_TEXT},
    {Gp::GVDL_PEDESTAL, Mbr::VDL_PEDEST, NONE, Txt::YES},
    {Gp::GVDL_PEDESTAL, Mbr::VDL_PEDEST, NONE, Txt::NO},
    {Gp::GVDL_PEDESTAL, Mbr::VDL_PED_AMP, NONE, NO_TEXT},
    {Gp::GVDL_BRIGHTNESS, Mbr::VDL_BRGHT, Bopt::COLOR_BRGHT_ADJ_AV, NO_TEXT},
    {Gp::GVDL_CONTRAST, Mbr::VDL_CONTR, Bopt::COLOR_CONTR_ADJ_AV, NO_TEXT},
    {Gp::GVDL_SATURATION, Mbr::VDL_SATUR, Bopt::COLOR_SATUR_ADJ_AV, NO_TEXT},
    {Gp::GVDL_HUE, Mbr::VDL_HUE, Bopt::COLOR_HUE_ADJ_AV, NO_TEXT},
    {Gp::GVDL_USE_DEFAULT, Mbr::VDL_USE_DEFVAL, NONE, Txt::NO},
    {Gp::GVDL_USE_DEFAULT, Mbr::VDL_USE_DEFVAL, NONE, Txt::YES},

    {Gp::GVDT_CLAMPING, Mbr::VDT_CLP_BPO, Bopt::CLAMP_BPORCH_AVAIL, Txt::BACK_PORCH},
    {Gp::GVDT_CLAMPING, Mbr::VDT_CLP_FPO, Bopt::CLAMP_FPORCH_AVAIL, Txt::FRONT_PORCH},
    {Gp::GVDT_CLAMPING, Mbr::VDT_CLP_SYN, Bopt::CLAMP_SYNC_AVAIL, Txt::SYNC_PULSE},
    {Gp::GVDT_STANDARD, NONE, NONE, Txt::NON_STANDARD},
    {Gp::GVDT_STANDARD, Mbr::VDT_STD_170, NONE, Txt::RS170A_COMPATIBLE},
    {Gp::GVDT_STANDARD, Mbr::VDT_STD_330, Bopt::RS_330_SUPPORTED, Txt::RS330_COMPATIBLE},
    {Gp::GVDT_STANDARD, Mbr::VDT_STD_CCIR, NONE, Txt::CCIR_COMPATIBLE},
    {Gp::GVDT_STANDARD, Mbr::VDT_STD_NTSC, NONE, Txt::NTSC_COMPATIBLE},
    {Gp::GVDT_STANDARD, Mbr::VDT_STD_PAL, NONE, Txt::PAL_COMPATIBLE},
    {Gp::GVDT_TYPE, Mbr::VDT_NOVERT, NONE, Txt::NO_VERTICAL},
    {Gp::GVDT_TYPE, Mbr::VDT_INTERL, NONE, Txt::INTERLACED},
    {Gp::GVDT_TYPE, Mbr::VDT_NINTRL, NONE, Txt::NON_INTERLACED},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HSYNC, NONE, Txt::TIMING_SYNC},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HBPORCH, NONE, Txt::TIMING_BACK_PORCH},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HACTIVE, NONE, Txt::TIMING_ACTIVE},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HFPORCH, NONE, Txt::TIMING_FRONT_PORCH},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HTOTAL, NONE, Txt::TIMING_TOTAL},
    {Gp::GVDT_HORIZONTAL, Mbr::VDT_HSYNC_FREQ, NONE, Txt::TIMING_FREQUENCY},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VSYNC, NONE, Txt::TIMING_SYNC},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VBPORCH, NONE, Txt::TIMING_BACK_PORCH},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VACTIVE, NONE, Txt::TIMING_ACTIVE},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VFPORCH, NONE, Txt::TIMING_FRONT_PORCH},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VTOTAL, NONE, Txt::TIMING_TOTAL},
    {Gp::GVDT_VERTICAL, Mbr::VDT_VSYNC_FREQ, NONE, Txt::TIMING_FREQUENCY},

    {Gp::GPCK_EXT_SIGNAL, NONE, NONE, Txt::NO_CLOCK_EXCHANGE},
    {Gp::GPCK_EXT_SIGNAL, Mbr::PCK_CAM_GEN, NONE, Txt::CLOCK_BY_CAMERA},
    {Gp::GPCK_EXT_SIGNAL, Mbr::PCK_CAM_REC, NONE, Txt::CLOCK_BY_DIGITIZER},
    {Gp::GPCK_EXT_SIGNAL, Mbr::PCK_CAM_R_G, NONE, Txt::CLOCK_RETURNED},
    {Gp::GPCK_EXT_OUT, Mbr::PCK_OTH_REC, NONE, Txt::NO},
    {Gp::GPCK_EXT_OUT, Mbr::PCK_OTH_REC, NONE, Txt::YES},
    {Gp::GPCK_FREQUENCY, Mbr::PCK_FREQ, NONE, NO_TEXT},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_1_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_2_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_4_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_8_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_16_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_32_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_64_PIXEL_CLOCK},
    {Gp::GPCK_IN_FREQ, Mbr::PCK_INTDIVF, NONE, Txt::TIMES_128_PIXEL_CLOCK},
    {Gp::GPCK_IN_FORMAT, Mbr::PCK_ITTL, Bopt::PCLK_IN_TTL_AV, Txt::TTL},
    {Gp::GPCK_IN_FORMAT, Mbr::PCK_I422, Bopt::PCLK_IN_RS422_AV, Txt::RS_422},
    {Gp::GPCK_IN_POL, Mbr::PCK_IPOS, Bopt::PCLK_IN_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GPCK_IN_POL, Mbr::PCK_INEG, Bopt::PCLK_IN_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_1_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_2_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_4_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_8_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_16_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_32_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_64_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::TIMES_128_PIXEL_CLOCK},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_2},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_4},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_8},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_16},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_32},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_64},
    {Gp::GPCK_OUT_FREQ, Mbr::PCK_ODIVF, NONE, Txt::PIXEL_CLOCK_DIV_128},
    {Gp::GPCK_OUT_FORMAT, Mbr::PCK_OTTL, Bopt::PCLK_OUT_TTL_AV, Txt::TTL},
    {Gp::GPCK_OUT_FORMAT, Mbr::PCK_O422, Bopt::PCLK_OUT_RS422_AV, Txt::RS_422},
    {Gp::GPCK_OUT_POL, Mbr::PCK_OPOS, Bopt::PCLK_OUT_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GPCK_OUT_POL, Mbr::PCK_ONEG, Bopt::PCLK_OUT_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GPCK_IN_DELAY, Mbr::PCK_IDELAY, Bopt::PCK_IN_DELAY_AV, NO_TEXT},

    {Gp::GSYC_SOURCE, Mbr::SYC_CAM_GEN, NONE, Txt::DIGITIZER},
    {Gp::GSYC_SOURCE, Mbr::SYC_CAM_GEN, NONE, Txt::CAMERA},
    {Gp::GSYC_FORMAT, Mbr::SYC_DIG, NONE, Txt::DIGITAL_SYNC},
    {Gp::GSYC_FORMAT, Mbr::SYC_ANA, NONE, Txt::ANALOG_SYNC},
    {Gp::GSYC_LATENCY, Mbr::SYC_CAM_LATENCY, NONE, NO_TEXT},
    {Gp::GSYC_TYPE, Mbr::SYC_MD_CSYN, NONE, Txt::CSYNC},
    {Gp::GSYC_TYPE, Mbr::SYC_MD_HSYN, NONE, Txt::HSYNC_ONLY},
    {Gp::GSYC_TYPE, Mbr::SYC_MD_VSYN, NONE, Txt::VSYNC_ONLY},
    {Gp::GSYC_TYPE, Mbr::SYC_MD_HVSY, NONE, Txt::HSYNC_AND_VSYNC},
    {Gp::GSYC_BLOC_SYNC, Mbr::SYC_BLK, NONE, Txt::NO},
    {Gp::GSYC_BLOC_SYNC, Mbr::SYC_BLK, NONE, Txt::YES},
    {Gp::GSYC_EXT_VSYNC, Mbr::SYC_EXT_VSY, NONE, Txt::NO},
    {Gp::GSYC_EXT_VSYNC, Mbr::SYC_EXT_VSY, NONE, Txt::YES},
    {Gp::GSYC_ANA_TYPE, Mbr::SYC_COMP, NONE, Txt::COMPOSITE},
    {Gp::GSYC_ANA_TYPE, Mbr::SYC_SEP, NONE, Txt::SEPARATE},
    {Gp::GSYC_ANA_CHANNEL, Mbr::SYC_IN_CH, NONE, Txt::DIGIT_0},
    {Gp::GSYC_ANA_CHANNEL, Mbr::SYC_IN_CH, NONE, Txt::DIGIT_1},
    {Gp::GSYC_ANA_CHANNEL, Mbr::SYC_IN_CH, NONE, Txt::DIGIT_2},
    {Gp::GSYC_ANA_CHANNEL, Mbr::SYC_IN_CH, NONE, Txt::DIGIT_3},
    {Gp::GSYC_DIG_H_IN, Mbr::SYC_H_IN, NONE, Txt::NO},
    {Gp::GSYC_DIG_H_IN, Mbr::SYC_H_IN, NONE, Txt::YES},
    {Gp::GSYC_DIG_H_IN_FOR, Mbr::SYC_H_ITTL, Bopt::HSYN_IN_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_H_IN_FOR, Mbr::SYC_H_I422, Bopt::HSYN_IN_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_H_IN_POL, Mbr::SYC_H_IPOS, Bopt::HSYN_IN_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_H_IN_POL, Mbr::SYC_H_INEG, Bopt::HSYN_IN_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GSYC_DIG_H_OUT, Mbr::SYC_H_OUT, NONE, Txt::NO},
    {Gp::GSYC_DIG_H_OUT, Mbr::SYC_H_OUT, NONE, Txt::YES},
    {Gp::GSYC_DIG_H_OUT_FOR, Mbr::SYC_H_OTTL, Bopt::HSYN_OUT_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_H_OUT_FOR, Mbr::SYC_H_O422, Bopt::HSYN_OUT_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_H_OUT_POL, Mbr::SYC_H_OPOS, Bopt::HSYN_OUT_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_H_OUT_POL, Mbr::SYC_H_ONEG, Bopt::HSYN_OUT_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GSYC_DIG_V_IN, Mbr::SYC_V_IN, NONE, Txt::NO},
    {Gp::GSYC_DIG_V_IN, Mbr::SYC_V_IN, NONE, Txt::YES},
    {Gp::GSYC_DIG_V_IN_FOR, Mbr::SYC_V_ITTL, Bopt::VSYN_IN_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_V_IN_FOR, Mbr::SYC_V_I422, Bopt::VSYN_IN_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_V_IN_POL, Mbr::SYC_V_IPOS, Bopt::VSYN_IN_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_V_IN_POL, Mbr::SYC_V_INEG, Bopt::VSYN_IN_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GSYC_DIG_V_OUT, Mbr::SYC_V_OUT, NONE, Txt::NO},
    {Gp::GSYC_DIG_V_OUT, Mbr::SYC_V_OUT, NONE, Txt::YES},
    {Gp::GSYC_DIG_V_OUT_FOR, Mbr::SYC_V_OTTL, Bopt::VSYN_OUT_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_V_OUT_FOR, Mbr::SYC_V_O422, Bopt::VSYN_OUT_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_V_OUT_POL, Mbr::SYC_V_OPOS, Bopt::VSYN_OUT_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_V_OUT_POL, Mbr::SYC_V_ONEG, Bopt::VSYN_OUT_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GSYC_DIG_C_IN, Mbr::SYC_C_IN, NONE, Txt::NO},
    {Gp::GSYC_DIG_C_IN, Mbr::SYC_C_IN, NONE, Txt::YES},
    {Gp::GSYC_DIG_C_IN_FOR, Mbr::SYC_C_ITTL, Bopt::CSYN_IN_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_C_IN_FOR, Mbr::SYC_C_I422, Bopt::CSYN_IN_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_C_IN_POL, Mbr::SYC_C_IPOS, Bopt::CSYN_IN_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_C_IN_POL, Mbr::SYC_C_INEG, Bopt::CSYN_IN_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GSYC_DIG_C_OUT, Mbr::SYC_C_OUT, NONE, Txt::NO},
    {Gp::GSYC_DIG_C_OUT, Mbr::SYC_C_OUT, NONE, Txt::YES},
    {Gp::GSYC_DIG_C_OUT_FOR, Mbr::SYC_C_OTTL, Bopt::CSYN_OUT_TTL_AV, Txt::TTL},
    {Gp::GSYC_DIG_C_OUT_FOR, Mbr::SYC_C_O422, Bopt::CSYN_OUT_RS422_AV, Txt::RS_422},
    {Gp::GSYC_DIG_C_OUT_POL, Mbr::SYC_C_OPOS, Bopt::CSYN_OUT_POS_POL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GSYC_DIG_C_OUT_POL, Mbr::SYC_C_ONEG, Bopt::CSYN_OUT_NEG_POL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GVDT_DIG_CSYNC_SER, Mbr::VDT_SER, NONE, Txt::NO},
    {Gp::GVDT_DIG_CSYNC_SER, Mbr::VDT_SER, NONE, Txt::YES},
    {Gp::GVDT_DIG_CSYNC_EQU, Mbr::VDT_EQU, NONE, Txt::NO},
    {Gp::GVDT_DIG_CSYNC_EQU, Mbr::VDT_EQU, NONE, Txt::YES},

    {Gp::GGRB_MODE, Mbr::GRB_MD_CONT, NONE, Txt::CONTINUOUS},
    {Gp::GGRB_MODE, Mbr::GRB_MD_SW_TRG, Bopt::GRAB_ON_SW_TRG_AV, Txt::SOFTWARE_TRIGGER},
    {Gp::GGRB_MODE, Mbr::GRB_MD_HW_TRG, Bopt::GRAB_ON_HW_TRG_AV, Txt::HARDWARE_TRIGGER},
    {Gp::GGRB_STARTON, Mbr::GRB_START_ODD, Bopt::GRAB_START_ODD_AV, Txt::ODD_FIELD},
    {Gp::GGRB_STARTON, Mbr::GRB_START_EVEN, Bopt::GRAB_START_EVEN_AV, Txt::EVEN_FIELD},
    {Gp::GGRB_STARTON, Mbr::GRB_START_ANY, Bopt::GRAB_START_ANY_AV, Txt::ANY_FIELD},
    {Gp::GGRB_ACTIVATION, Mbr::GRB_ACT_NXT_FRM, Bopt::GRAB_ACT_NXT_FRM_AV, Txt::NEXT_VALID_FRAME},
    {Gp::GGRB_ACTIVATION, Mbr::GRB_ACT_IMMEDIATE, Bopt::GRAB_ACT_IMM_AV, Txt::ASYNCHRONOUS_RESET},
    {Gp::GGRB_ACTIVATION, Mbr::GRB_ACT_IMM_SKP_NFR, Bopt::GRAB_ACT_IMM_SKNF_AV, Txt::ASYNCHRONOUS_RESET_DELAYED},
    {Gp::GGRB_TRG_FORMAT, Mbr::GRB_TRG_TTL, Bopt::GRAB_HW_TRG_TTL_AV, Txt::TTL},
    {Gp::GGRB_TRG_FORMAT, Mbr::GRB_TRG_422, Bopt::GRAB_HW_TRG_422_AV, Txt::RS_422},
    {Gp::GGRB_TRG_POL, Mbr::GRB_TRG_POS, Bopt::GRAB_HW_TRG_POS_AV, Txt::POS_EDGE_TRIG},
    {Gp::GGRB_TRG_POL, Mbr::GRB_TRG_NEG, Bopt::GRAB_HW_TRG_NEG_AV, Txt::NEG_EDGE_TRIG},

    {Gp::GEXP_CLOCK, Mbr::EXP_SYN_CLK, NONE, Txt::SYNCHRONOUS_CLOCK},
    {Gp::GEXP_CLOCK, Mbr::EXP_ASY_CLK, Bopt::EXP_ASY_CLK_AV, Txt::ASYNCHRONOUS_CLOCK},
    {Gp::GEXP_FREQUENCY, Mbr::EXP_CLK_FREQ, NONE, NO_TEXT},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, NONE, Txt::BASE_CLOCK_DIV_1},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_2},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_4},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_8},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_16},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_32},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_64},
    {Gp::GEXP_CLK_DIV, Mbr::EXP_CLK_DIVF, Bopt::EXP_CLK_DVED_AV, Txt::BASE_CLOCK_DIV_128},
    {Gp::GEXP_GEN_MODE, NONE, NONE, Txt::DISABLED},
    {Gp::GEXP_GEN_MODE, Mbr::EXP_MD_PERD, Bopt::EXP_MD_PERD_AV, Txt::PERIODIC},
    {Gp::GEXP_GEN_MODE, Mbr::EXP_MD_W_TRG, Bopt::EXP_MD_WITH_TRG_AV, Txt::ON_TRIGGER_EVENT},
    {Gp::GEXP_TRG_SIGNAL, Mbr::EXP_MD_EXT, Bopt::EXP_TRG_ON_EXT_AV, Txt::EXTERNAL_SIGNAL},
    {Gp::GEXP_TRG_SIGNAL, Mbr::EXP_MD_HSY, Bopt::EXP_TRG_ON_HSY_AV, Txt::HSYNC},
    {Gp::GEXP_TRG_SIGNAL, Mbr::EXP_MD_VSY, Bopt::EXP_TRG_ON_VSY_AV, Txt::VSYNC},
    {Gp::GEXP_TRG_SIGNAL, Mbr::EXP_MD_SW, Bopt::EXP_TRG_ON_SW_AV, Txt::SOFTWARE},
    {Gp::GEXP_TRG_FORMAT, Mbr::EXP_TRG_TTL, Bopt::EXP_DEL_TRG_TTL_AV, Txt::TTL},
    {Gp::GEXP_TRG_FORMAT, Mbr::EXP_TRG_422, Bopt::EXP_DEL_TRG_422_AV, Txt::RS_422},
    {Gp::GEXP_TRG_FORMAT, Mbr::EXP_TRG_TTL, Bopt::EXP_NDEL_TRG_TTL_AV, Txt::TTL},
    {Gp::GEXP_TRG_FORMAT, Mbr::EXP_TRG_422, Bopt::EXP_NDEL_TRG_422_AV, Txt::RS_422},
    {Gp::GEXP_TRG_POL, Mbr::EXP_TRG_POS, Bopt::EXP_DEL_TRG_PPOL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GEXP_TRG_POL, Mbr::EXP_TRG_NEG, Bopt::EXP_DEL_TRG_NPOL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GEXP_TRG_POL, Mbr::EXP_TRG_POS, Bopt::EXP_NDEL_TRG_PPOL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GEXP_TRG_POL, Mbr::EXP_TRG_NEG, Bopt::EXP_NDEL_TRG_NPOL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GEXP_OUT_TIM_0, Mbr::EXP_OUT_T0, NONE, NO_TEXT},
    {Gp::GEXP_OUT_TIM_1, Mbr::EXP_OUT_T1, NONE, NO_TEXT},
    {Gp::GEXP_OUT_FORMAT, Mbr::EXP_OUT_TTL, Bopt::EXP_DEL_OUT_TTL_AV, Txt::TTL},
    {Gp::GEXP_OUT_FORMAT, Mbr::EXP_OUT_422, Bopt::EXP_DEL_OUT_422_AV, Txt::RS_422},
    {Gp::GEXP_OUT_FORMAT, Mbr::EXP_OUT_TTL, Bopt::EXP_NDEL_OUT_TTL_AV, Txt::TTL},
    {Gp::GEXP_OUT_FORMAT, Mbr::EXP_OUT_422, Bopt::EXP_NDEL_OUT_422_AV, Txt::RS_422},
    {Gp::GEXP_OUT_POL, Mbr::EXP_OUT_POS, Bopt::EXP_DEL_OUT_PPOL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GEXP_OUT_POL, Mbr::EXP_OUT_NEG, Bopt::EXP_DEL_OUT_NPOL_AV, Txt::NEG_EDGE_TRIG},
    {Gp::GEXP_OUT_POL, Mbr::EXP_OUT_POS, Bopt::EXP_NDEL_OUT_PPOL_AV, Txt::POS_EDGE_TRIG},
    {Gp::GEXP_OUT_POL, Mbr::EXP_OUT_NEG, Bopt::EXP_NDEL_OUT_NPOL_AV, Txt::NEG_EDGE_TRIG},
};

// The object of built-in parameter index, in its category class.
std::unique_ptr<CNewGenParam> MakeBuiltinParam(CGenParamHandler* engine, int index)
{
    // The tests go from the lowest range to the highest, and each later one relies on the earlier
    // ones having failed. An index that passes here would pass the following tests as well, so
    // moving a later line up would give these parameters the wrong category class. Each bound is
    // the last index of its range, hence <= and not <.
    if (index <= LAST_CAMERA_TYPE_PARAM) return std::make_unique<CgctCameraType>(engine, index);
    if (index <= LAST_VIDEO_CHARAC_PARAM) return std::make_unique<CvdcVideoCharac>(engine, index);
    if (index <= LAST_VIDEO_ANALOG_PARAM) return std::make_unique<CvdlVideoAnalog>(engine, index);
    // The class follows from the index, not from the prefix of the identifier. A parameter
    // inserted into BuiltinParams.def shifts the ones after it, so these bounds must still fall on
    // the last parameter of each category afterwards.
    if (index <= LAST_VIDEO_TIMING_PARAM) return std::make_unique<CvdtVideoTimings>(engine, index);
    if (index <= LAST_PIXEL_CLOCK_PARAM) return std::make_unique<CpckPixelClock>(engine, index);
    if (index <= LAST_SYNCHRO_PARAM) return std::make_unique<CsycSynchro>(engine, index);
    if (index <= LAST_GRABBER_PARAM) return std::make_unique<CgrbGrabber>(engine, index);
    // Whatever lies above LAST_GRABBER_PARAM becomes an exposure parameter, with no upper check.
    // BuildBuiltinParams passes indexes below BUILTIN_PARAM_COUNT, which keeps this right. The
    // constructor also takes a third argument that the other classes are not given.
    return std::make_unique<CexpExposure>(engine, index, 1);
}

}  // namespace

// Reads the static table, not the parameter objects, so it does not depend on BuildBuiltinParams
// having run. The text lives as long as the program and is not the caller's to free.
const char* BuiltinParamIdentifier(int index)
{
    // Both -1 and BUILTIN_PARAM_COUNT itself are outside the table and give the empty string, so a
    // caller can print the result without a null test.
    if (index < 0 || index >= BUILTIN_PARAM_COUNT) return "";
    return kBuiltinParams[index].identifier;
}

// Follows the same index rules as BuiltinParamIdentifier. Both texts of one index come from one
// .def line, so they stay together when lines are moved.
const char* BuiltinParamDisplayName(int index)
{
    if (index < 0 || index >= BUILTIN_PARAM_COUNT) return "";
    return kBuiltinParams[index].displayName;
}

uint32_t BuiltinParamFlags(int index)
{
    // The 0 for an index outside the table is also what a parameter without flags would give, so a
    // caller that must tell the two apart has to check the index itself.
    if (index < 0 || index >= BUILTIN_PARAM_COUNT) return 0;
    return kBuiltinParams[index].flags;
}

// Makes the built-in parameter objects in their category classes and gives them their choices and
// flags, in one pass over both tables. The objects are made in index order, which is also the
// order of the choice table, so one cursor is enough and no search is needed. A second call would
// replace the objects, and a CNewGenParam pointer kept from before it could no longer be relied
// on.
int CGenParamHandler::BuildBuiltinParams()
{
    // Declared outside the loop because it carries over: each parameter starts reading where the
    // one before it stopped.
    const BuiltinChoice* next = std::begin(kBuiltinChoices);
    for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) {
        // The object has to be in its slot before AddChoices runs, which reaches it through
        // params[index]. On a first call the parameters with higher indexes are not made yet at
        // this point.
        params[index] = MakeBuiltinParam(this, index);
        // A fresh list for each parameter, so that no choice carries over to the next. A parameter
        // without rows passes on an empty list and still gets its flags.
        std::vector<CMemberAlias> choices;
        // Takes the run of rows for this index and leaves the cursor on the first row of another
        // parameter. GCT_CAMERA_TYPE takes two rows, CT_LS and CT_FS, and stops at the first
        // GCT_CAMERA_CONVENTION row, which waits for its own index. The end test comes first
        // because next may not be read there. A row placed after one with a higher index would
        // never match: the cursor would stay on it, and the rows behind it would be left out too,
        // without an error.
        for (; next != std::end(kBuiltinChoices) && next->param == index; ++next)
            choices.emplace_back(next->member, next->option, next->text);
        AddChoices(index, BuiltinParamFlags(index), choices);
    }
    // No path returns another number; a failed allocation leaves as an exception and not as a 0
    // here.
    return 1;
}

// Appends one choice, so the order of the calls is the order of the list. Numbering is left to the
// caller: AddChoices does it once, after its last choice.
void CGenParamHandler::AddChoice(int index, int member, int option, uint32_t text)
{
    // The object is used without a test, so index must be in range and params[index] must already
    // hold a parameter.
    params[index]->choices.emplace_back(member, option, text);
}

// Adds to what the parameter has and clears nothing: calling it twice with the same list would
// leave each choice in twice, while the flags would stay as they were after the first call.
void CGenParamHandler::AddChoices(int index, uint32_t flags, const std::vector<CMemberAlias>& choices)
{
    // Each alias is built anew from its member, option and text; anything else a CMemberAlias in
    // the list might hold is not carried over.
    for (const CMemberAlias& choice : choices) AddChoice(index, choice.member, choice.option, choice.text);
    // The OR keeps flags the object had before, which an assignment would drop. It also means that
    // a flag cannot be cleared through this call.
    params[index]->flags |= flags;
    // Comes after the loop so that it sees the complete list; placed before it, the new choices
    // would be missed. It also runs when choices is empty.
    params[index]->NumberChoices();
}
