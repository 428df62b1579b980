// The built-in parameter set of a fresh engine, checked against the table
// of what each parameter is (identifier, display name, flags and choices),
// and the exposure timers 2..N made on the pattern of timer 1.

#include "engine/BuiltinParams.h"
#include "engine/CexpExposure.h"
#include "engine/CgctCameraType.h"
#include "engine/CgrbGrabber.h"
#include "engine/CpckPixelClock.h"
#include "engine/CsycSynchro.h"
#include "engine/CvdcVideoCharac.h"
#include "engine/CvdlVideoAnalog.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/FlagKeywords.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected parameter in readable text. Names stand in for indices and flag bits, and the test
// resolves them against a live engine, so a row stays valid if a member or option moves but its
// name does not change.
struct ParamRow {
    const char* identifier;
    const char* displayName;
    // Keywords joined by "|", turned into bits by ParseFlagKeywords before the comparison, so what
    // is compared is the resulting number and not this text.
    const char* flags;
    // Choices separated by "; ": member (or none), the board option in
    // brackets when there is one, then the quoted text or "no text".
    const char* choices;
};

// Row order is part of the check: row i is compared with engine.params[i], whose index must also
// be i. The page and class tests below use the same positions as plain numbers (GEXP_CLOCK is row
// 67, the last row is 77), so a row inserted in the middle shifts their ranges too. An empty
// choices string, as for GGRB_TRG_SIGNAL, means the parameter must have no choices.
const ParamRow kParamTable[] = {
    {"GCT_CAMERA_TYPE", "Camera Type", "ONE_VAL_PAR|BRD_OPT_ON",
     "CT_LS (CT_LINE_SCAN_AVAIL) \"line scan\"; CT_FS (CT_FRAM_SCAN_AVAIL) \"frame scan\""},
    {"GCT_CAMERA_CONVENTION", "Convention Inverted", "MULT_VAL_PAR|BRD_OPT_OFF",
     "CT_CONV_INVERTED \"no\"; CT_CONV_INVERTED \"yes\""},
    {"GCT_CAMERA_TAPS", "Camera Taps", "BRD_OPT_ON|MULT_VAL_PAR",
     "CT_TAPS \"1 tap\"; CT_TAPS \"2 taps\"; CT_TAPS \"4 taps\""},
    {"GCT_CAMERA_NUMBER", "Number of Cameras", "MULT_VAL_PAR",
     "CT_CAMERA \"1\"; CT_CAMERA \"2\"; CT_CAMERA \"3\"; CT_CAMERA \"4\"; CT_CAMERA \"5\"; CT_CAMERA \"6\"; CT_CAMERA \"7\"; CT_CAMERA \"8\""},
    {"GVDC_VID_SIGNAL_TYPE", "Video Signal Type", "ONE_VAL_PAR|BRD_OPT_ON",
     "VDC_DIG (DIG_VID_AVAIL) \"digital\"; VDC_ANA (ANA_VID_AVAIL) \"analog\""},
    {"GVDC_VID_SIGNAL_STD", "Video Signal Standard", "ONE_VAL_PAR|BRD_OPT_ON",
     "VDC_MONO (MONO_VID_AVAIL) \"monochrome\"; VDC_C_COLOR (C_COL_VID_AVAIL) \"composite color\"; VDC_RGB_COL (RGB_COL_VID_AVAIL) \"RGB color\"; VDC_RGB_PACK (RGB_PACK_VID_AVAIL) \"RGB packed\"; VDC_RGB_ALPHA (RGB_ALPHA_VID_AVAIL) \"RGB alpha\"; VDC_SVID (SVID_AVAIL) \"S-VHS (Y/C)\"; VDC_YUVVID (YUVVID_AVAIL) \"YUV-Video\""},
    {"GVDC_VID_WIDTH", "Video Signal Width", "ONE_VAL_PAR|BRD_OPT_ON",
     "VDC_WD8 (VID_8BITS) \" 8 bits\"; VDC_WD16 (VID_16BITS) \"16 bits\"; VDC_WD24 (VID_24BITS) \"24 bits\"; VDC_WD32 (VID_32BITS) \"32 bits\"; VDC_WD64 (VID_64BITS) \"64 bits\""},
    {"GVDC_DIG_VID_FORMAT", "Digital Video Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "VDC_TTL (DIG_VID_TTL) \"TTL\"; VDC_422 (DIG_VID_422) \"RS-422\""},
    {"GVDC_ANA_VID_CH", "Video Input Channel", "MULT_VAL_PAR|BRD_OPT_OFF",
     "VDC_IN_CH0 no text; VDC_IN_CH1 no text; VDC_IN_CH2 no text; VDC_IN_CH3 no text"},
    {"GVDC_ANA_VID_C_CH", "Video Chrominance Input", "MULT_VAL_PAR|BRD_OPT_OFF",
     "VDC_IN_CH_C \"C input\""},
    {"GVDL_SWING", "Voltage Swing Type", "ONE_VAL_PAR|BRD_OPT_OFF",
     "VDL_POS_SWG \"positive\"; VDL_NEG_SWG \"negative\"; VDL_BTH_SWG \"both swing\""},
    {"GVDL_AMPLITUDE", "Voltage Swing Amplitude", "IS_INTERACTIVE|NUM_PAR|ED_FLD_STRING",
     "VDL_AMPL no text"},
    {"GVDL_PEDESTAL", "Pedestal", "BRD_OPT_OFF|NUM_PAR",
     "VDL_PEDEST \"yes\"; VDL_PEDEST \"no\"; VDL_PED_AMP no text"},
    {"GVDL_BRIGHTNESS", "Brightness", "IS_INTERACTIVE|NUM_PAR|ED_FLD_STRING",
     "VDL_BRGHT (COLOR_BRGHT_ADJ_AV) no text"},
    {"GVDL_CONTRAST", "Contrast", "IS_INTERACTIVE|NUM_PAR|ED_FLD_STRING",
     "VDL_CONTR (COLOR_CONTR_ADJ_AV) no text"},
    {"GVDL_SATURATION", "Saturation", "IS_INTERACTIVE|NUM_PAR|ED_FLD_STRING",
     "VDL_SATUR (COLOR_SATUR_ADJ_AV) no text"},
    {"GVDL_HUE", "Hue", "IS_INTERACTIVE|NUM_PAR|ED_FLD_STRING",
     "VDL_HUE (COLOR_HUE_ADJ_AV) no text"},
    {"GVDL_USE_DEFAULT", "Default Voltages", "MULT_VAL_PAR|BRD_OPT_OFF",
     "VDL_USE_DEFVAL \"no\"; VDL_USE_DEFVAL \"yes\""},
    {"GVDT_CLAMPING", "Clamping", "ONE_VAL_PAR|BRD_OPT_ON",
     "VDT_CLP_BPO (CLAMP_BPORCH_AVAIL) \"back porch\"; VDT_CLP_FPO (CLAMP_FPORCH_AVAIL) \"front porch\"; VDT_CLP_SYN (CLAMP_SYNC_AVAIL) \"sync pulse\""},
    {"GVDT_STANDARD", "Standard Video Timings", "ONE_VAL_PAR|BRD_OPT_OFF",
     "none \"non-standard\"; VDT_STD_170 \"RS-170A compatible\"; VDT_STD_330 (RS_330_SUPPORTED) \"RS-330 compatible\"; VDT_STD_CCIR \"CCIR compatible\"; VDT_STD_NTSC \"NTSC compatible\"; VDT_STD_PAL \"PAL compatible\""},
    {"GVDT_TYPE", "Type", "ONE_VAL_PAR|BRD_OPT_OFF",
     "VDT_NOVERT \"no vertical\"; VDT_INTERL \"interlaced\"; VDT_NINTRL \"non-interlaced\""},
    {"GVDT_HORIZONTAL", "Horizontal", "IS_INTERACTIVE",
     "VDT_HSYNC \"Sync\"; VDT_HBPORCH \"Back Porch\"; VDT_HACTIVE \"Active\"; VDT_HFPORCH \"Front Porch\"; VDT_HTOTAL \"Total\"; VDT_HSYNC_FREQ \"Frequency\""},
    {"GVDT_VERTICAL", "Vertical", "IS_INTERACTIVE",
     "VDT_VSYNC \"Sync\"; VDT_VBPORCH \"Back Porch\"; VDT_VACTIVE \"Active\"; VDT_VFPORCH \"Front Porch\"; VDT_VTOTAL \"Total\"; VDT_VSYNC_FREQ \"Frequency\""},
    {"GPCK_EXT_SIGNAL", "External Clock Signal", "ONE_VAL_PAR|BRD_OPT_OFF",
     "none \"no clock exchange\"; PCK_CAM_GEN \"generated by camera\"; PCK_CAM_REC \"generated by digitizer\"; PCK_CAM_R&G \"generated by digitizer and returned by camera\""},
    {"GPCK_EXT_OUT", "Send to External Circuit", "MULT_VAL_PAR|BRD_OPT_OFF",
     "PCK_OTH_REC \"no\"; PCK_OTH_REC \"yes\""},
    {"GPCK_FREQUENCY", "Pixel Clock", "NUM_PAR|ED_FLD_STRING",
     "PCK_FREQ no text"},
    {"GPCK_IN_FREQ", "Input Frequency", "MULT_VAL_PAR|BRD_OPT_OFF",
     "PCK_INTDIVF \"1 * pixel clock\"; PCK_INTDIVF \"2 * pixel clock\"; PCK_INTDIVF \"4 * pixel clock\"; PCK_INTDIVF \"8 * pixel clock\"; PCK_INTDIVF \"16 * pixel clock\"; PCK_INTDIVF \"32 * pixel clock\"; PCK_INTDIVF \"64 * pixel clock\"; PCK_INTDIVF \"128 * pixel clock\""},
    {"GPCK_IN_FORMAT", "Input Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "PCK_ITTL (PCLK_IN_TTL_AV) \"TTL\"; PCK_I422 (PCLK_IN_RS422_AV) \"RS-422\""},
    {"GPCK_IN_POL", "Input Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "PCK_IPOS (PCLK_IN_POS_POL_AV) \"pos. edge trig\"; PCK_INEG (PCLK_IN_NEG_POL_AV) \"neg. edge trig\""},
    {"GPCK_OUT_FREQ", "Output Frequency", "MULT_VAL_PAR|BRD_OPT_OFF",
     "PCK_ODIVF \"1 * pixel clock\"; PCK_ODIVF \"2 * pixel clock\"; PCK_ODIVF \"4 * pixel clock\"; PCK_ODIVF \"8 * pixel clock\"; PCK_ODIVF \"16 * pixel clock\"; PCK_ODIVF \"32 * pixel clock\"; PCK_ODIVF \"64 * pixel clock\"; PCK_ODIVF \"128 * pixel clock\"; PCK_ODIVF \"pixel clock / 2\"; PCK_ODIVF \"pixel clock / 4\"; PCK_ODIVF \"pixel clock / 8\"; PCK_ODIVF \"pixel clock / 16\"; PCK_ODIVF \"pixel clock / 32\"; PCK_ODIVF \"pixel clock / 64\"; PCK_ODIVF \"pixel clock / 128\""},
    {"GPCK_OUT_FORMAT", "Output Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "PCK_OTTL (PCLK_OUT_TTL_AV) \"TTL\"; PCK_O422 (PCLK_OUT_RS422_AV) \"RS-422\""},
    {"GPCK_OUT_POL", "Output Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "PCK_OPOS (PCLK_OUT_POS_POL_AV) \"pos. edge trig\"; PCK_ONEG (PCLK_OUT_NEG_POL_AV) \"neg. edge trig\""},
    {"GPCK_IN_DELAY", "Input Delay", "NUM_PAR|ED_FLD_STRING",
     "PCK_IDELAY (PCK_IN_DELAY_AV) no text"},
    {"GSYC_SOURCE", "Synchronization Source", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_CAM_GEN \"digitizer\"; SYC_CAM_GEN \"camera\""},
    {"GSYC_FORMAT", "Synchronization Format", "ONE_VAL_PAR|BRD_OPT_OFF",
     "SYC_DIG \"digital\"; SYC_ANA \"analog\""},
    {"GSYC_LATENCY", "Camera Latency", "NUM_PAR|ED_FLD_STRING",
     "SYC_CAM_LATENCY no text"},
    {"GSYC_TYPE", "Synchronization Type", "ONE_VAL_PAR|BRD_OPT_OFF",
     "SYC_MD_CSYN \"csync\"; SYC_MD_HSYN \"hsync only\"; SYC_MD_VSYN \"vsync only\"; SYC_MD_HVSY \"hsync & vsync\""},
    {"GSYC_BLOC_SYNC", "Bloc Synchronization", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_BLK \"no\"; SYC_BLK \"yes\""},
    {"GSYC_EXT_VSYNC", "External VSYNC Signal", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_EXT_VSY \"no\"; SYC_EXT_VSY \"yes\""},
    {"GSYC_ANA_TYPE", "Analog Type", "ONE_VAL_PAR|BRD_OPT_OFF",
     "SYC_COMP \"composite\"; SYC_SEP \"separate\""},
    {"GSYC_ANA_CHANNEL", "Analog Channel", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_IN_CH \"0\"; SYC_IN_CH \"1\"; SYC_IN_CH \"2\"; SYC_IN_CH \"3\""},
    {"GSYC_DIG_H_IN", "HSync Input Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_H_IN \"no\"; SYC_H_IN \"yes\""},
    {"GSYC_DIG_H_IN_FOR", "HSync Input Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_H_ITTL (HSYN_IN_TTL_AV) \"TTL\"; SYC_H_I422 (HSYN_IN_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_H_IN_POL", "HSync Input Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_H_IPOS (HSYN_IN_POS_POL_AV) \"pos. edge trig\"; SYC_H_INEG (HSYN_IN_NEG_POL_AV) \"neg. edge trig\""},
    {"GSYC_DIG_H_OUT", "HSync Output Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_H_OUT \"no\"; SYC_H_OUT \"yes\""},
    {"GSYC_DIG_H_OUT_FOR", "HSync Output Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_H_OTTL (HSYN_OUT_TTL_AV) \"TTL\"; SYC_H_O422 (HSYN_OUT_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_H_OUT_POL", "HSync Output Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_H_OPOS (HSYN_OUT_POS_POL_AV) \"pos. edge trig\"; SYC_H_ONEG (HSYN_OUT_NEG_POL_AV) \"neg. edge trig\""},
    {"GSYC_DIG_V_IN", "VSync Input Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_V_IN \"no\"; SYC_V_IN \"yes\""},
    {"GSYC_DIG_V_IN_FOR", "VSync Input Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_V_ITTL (VSYN_IN_TTL_AV) \"TTL\"; SYC_V_I422 (VSYN_IN_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_V_IN_POL", "VSync Input Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_V_IPOS (VSYN_IN_POS_POL_AV) \"pos. edge trig\"; SYC_V_INEG (VSYN_IN_NEG_POL_AV) \"neg. edge trig\""},
    {"GSYC_DIG_V_OUT", "VSync Output Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_V_OUT \"no\"; SYC_V_OUT \"yes\""},
    {"GSYC_DIG_V_OUT_FOR", "VSync Output Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_V_OTTL (VSYN_OUT_TTL_AV) \"TTL\"; SYC_V_O422 (VSYN_OUT_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_V_OUT_POL", "VSync Output Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_V_OPOS (VSYN_OUT_POS_POL_AV) \"pos. edge trig\"; SYC_V_ONEG (VSYN_OUT_NEG_POL_AV) \"neg. edge trig\""},
    {"GSYC_DIG_C_IN", "CSync Input Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_C_IN \"no\"; SYC_C_IN \"yes\""},
    {"GSYC_DIG_C_IN_FOR", "CSync Input Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_C_ITTL (CSYN_IN_TTL_AV) \"TTL\"; SYC_C_I422 (CSYN_IN_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_C_IN_POL", "CSync Input Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_C_IPOS (CSYN_IN_POS_POL_AV) \"pos. edge trig\"; SYC_C_INEG (CSYN_IN_NEG_POL_AV) \"neg. edge trig\""},
    {"GSYC_DIG_C_OUT", "CSync Output Active", "MULT_VAL_PAR|BRD_OPT_OFF",
     "SYC_C_OUT \"no\"; SYC_C_OUT \"yes\""},
    {"GSYC_DIG_C_OUT_FOR", "CSync Output Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_C_OTTL (CSYN_OUT_TTL_AV) \"TTL\"; SYC_C_O422 (CSYN_OUT_RS422_AV) \"RS-422\""},
    {"GSYC_DIG_C_OUT_POL", "CSync Output Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "SYC_C_OPOS (CSYN_OUT_POS_POL_AV) \"pos. edge trig\"; SYC_C_ONEG (CSYN_OUT_NEG_POL_AV) \"neg. edge trig\""},
    {"GVDT_DIG_CSYNC_SER", "Serration Pulse", "MULT_VAL_PAR|BRD_OPT_OFF",
     "VDT_SER \"no\"; VDT_SER \"yes\""},
    {"GVDT_DIG_CSYNC_EQU", "Equalisation Pulse", "MULT_VAL_PAR|BRD_OPT_OFF",
     "VDT_EQU \"no\"; VDT_EQU \"yes\""},
    {"GGRB_MODE", "Grab Mode", "ONE_VAL_PAR|BRD_OPT_ON",
     "GRB_MD_CONT \"continuous\"; GRB_MD_SW_TRG (GRAB_ON_SW_TRG_AV) \"software trigger\"; GRB_MD_HW_TRG (GRAB_ON_HW_TRG_AV) \"hardware trigger\""},
    {"GGRB_STARTON", "Start Field", "ONE_VAL_PAR|BRD_OPT_ON",
     "GRB_START_ODD (GRAB_START_ODD_AV) \"odd field\"; GRB_START_EVEN (GRAB_START_EVEN_AV) \"even field\"; GRB_START_ANY (GRAB_START_ANY_AV) \"any field\""},
    {"GGRB_ACTIVATION", "Activation Mode", "ONE_VAL_PAR|BRD_OPT_ON",
     "GRB_ACT_NXT_FRM (GRAB_ACT_NXT_FRM_AV) \"next valid frame (or field)\"; GRB_ACT_IMMEDIATE (GRAB_ACT_IMM_AV) \"asynchronous reset\"; GRB_ACT_IMM_SKP_NFR (GRAB_ACT_IMM_SKNF_AV) \"asynchronous reset delayed 1 frame\""},
    {"GGRB_TRG_SIGNAL", "Trigger Signal", "ONE_VAL_PAR|BRD_OPT_ON",
     ""},
    {"GGRB_TRG_FORMAT", "Trigger Format", "ONE_VAL_PAR|BRD_OPT_ON",
     "GRB_TRG_TTL (GRAB_HW_TRG_TTL_AV) \"TTL\"; GRB_TRG_422 (GRAB_HW_TRG_422_AV) \"RS-422\""},
    {"GGRB_TRG_POL", "Trigger Polarity", "ONE_VAL_PAR|BRD_OPT_ON",
     "GRB_TRG_POS (GRAB_HW_TRG_POS_AV) \"pos. edge trig\"; GRB_TRG_NEG (GRAB_HW_TRG_NEG_AV) \"neg. edge trig\""},
    {"GEXP_CLOCK", "Clock Type 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_SYN_CLK \"synchronous to pixel clock\"; EXP_ASY_CLK (EXP_ASY_CLK_AV) \"asynchronous to pixel clock\""},
    {"GEXP_FREQUENCY", "Exposure Frequency 1", "NUM_PAR|ED_FLD_STRING",
     "EXP_CLK_FREQ no text"},
    {"GEXP_CLK_DIV", "Division Factor 1", "BRD_OPT_ON|MULT_VAL_PAR",
     "EXP_CLK_DIVF \"base clock / 1\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 2\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 4\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 8\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 16\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 32\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 64\"; EXP_CLK_DIVF (EXP_CLK_DVED_AV) \"base clock / 128\""},
    {"GEXP_GEN_MODE", "Generation Mode 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "none \"disabled\"; EXP_MD_PERD (EXP_MD_PERD_AV) \"periodic\"; EXP_MD_W_TRG (EXP_MD_WITH_TRG_AV) \"on trigger event\""},
    {"GEXP_TRG_SIGNAL", "Trigger Signal 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_MD_EXT (EXP_TRG_ON_EXT_AV) \"external signal\"; EXP_MD_HSY (EXP_TRG_ON_HSY_AV) \"hsync\"; EXP_MD_VSY (EXP_TRG_ON_VSY_AV) \"vsync\"; EXP_MD_SW (EXP_TRG_ON_SW_AV) \"software\""},
    {"GEXP_TRG_FORMAT", "Trigger Format 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_TRG_TTL (EXP_DEL_TRG_TTL_AV) \"TTL\"; EXP_TRG_422 (EXP_DEL_TRG_422_AV) \"RS-422\"; EXP_TRG_TTL (EXP_NDEL_TRG_TTL_AV) \"TTL\"; EXP_TRG_422 (EXP_NDEL_TRG_422_AV) \"RS-422\""},
    {"GEXP_TRG_POL", "Trigger Polarity 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_TRG_POS (EXP_DEL_TRG_PPOL_AV) \"pos. edge trig\"; EXP_TRG_NEG (EXP_DEL_TRG_NPOL_AV) \"neg. edge trig\"; EXP_TRG_POS (EXP_NDEL_TRG_PPOL_AV) \"pos. edge trig\"; EXP_TRG_NEG (EXP_NDEL_TRG_NPOL_AV) \"neg. edge trig\""},
    {"GEXP_OUT_TIM_0", "Inactive Time 1", "NUM_PAR|ED_FLD_STRING",
     "EXP_OUT_T0 no text"},
    {"GEXP_OUT_TIM_1", "Active Time 1", "NUM_PAR|ED_FLD_STRING",
     "EXP_OUT_T1 no text"},
    {"GEXP_OUT_FORMAT", "Exposure Signal Format 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_OUT_TTL (EXP_DEL_OUT_TTL_AV) \"TTL\"; EXP_OUT_422 (EXP_DEL_OUT_422_AV) \"RS-422\"; EXP_OUT_TTL (EXP_NDEL_OUT_TTL_AV) \"TTL\"; EXP_OUT_422 (EXP_NDEL_OUT_422_AV) \"RS-422\""},
    {"GEXP_OUT_POL", "Exposure Signal Polarity 1", "ONE_VAL_PAR|BRD_OPT_ON",
     "EXP_OUT_POS (EXP_DEL_OUT_PPOL_AV) \"pos. edge trig\"; EXP_OUT_NEG (EXP_DEL_OUT_NPOL_AV) \"neg. edge trig\"; EXP_OUT_POS (EXP_NDEL_OUT_PPOL_AV) \"pos. edge trig\"; EXP_OUT_NEG (EXP_NDEL_OUT_NPOL_AV) \"neg. edge trig\""},
};

// One parsed entry of a row's choices text. Member and option are still names here; MemberIndex
// and OptionIndex turn them into the numbers that CMemberAlias holds.
struct ExpectedChoice {
    std::string member;  // "none": no member
    std::string option;  // empty: no option
    std::string text;    // empty with noText
    // Kept apart from an empty text because the two cases are tested differently: HasText() must
    // be false here, while otherwise the referenced string is looked up and compared.
    bool noText = false;
};

// Cuts the list at "; " and then reads each item from left to right: member up to the first space,
// an optional bracketed option, then the quoted text or the bare words no text. It does no error
// checking, so it relies on the table being well formed; a display text containing "; " would be
// split in two. An empty list gives an empty vector.
std::vector<ExpectedChoice> ParseChoices(const std::string& list)
{
    std::vector<ExpectedChoice> choices;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find("; ", start);
        // The last item has no separator after it, so it runs to the end of the list.
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        // Steps over the two characters of "; ". After the last item this lands beyond
        // list.size(), which ends the loop.
        start = end + 2;
        ExpectedChoice choice;
        size_t space = item.find(' ');
        // Member names hold no spaces, so the first space ends the name. This also works for odd
        // names such as PCK_CAM_R&G and for the word none.
        choice.member = item.substr(0, space);
        std::string rest = item.substr(space + 1);
        // A display text starts with a quote, so a bracket in this position can only open an
        // option. Brackets inside a text, as in "S-VHS (Y/C)", do not reach this test because the
        // quote comes first.
        if (rest[0] == '(') {
            // The first closing bracket belongs to the option, even when the text behind it has
            // brackets of its own. For (DIG_VID_AVAIL) "digital" it is at position 14, so the
            // option is the 13 characters from position 1, and the text starts at 16, past the
            // bracket and the space.
            size_t close = rest.find(')');
            choice.option = rest.substr(1, close - 1);
            rest = rest.substr(close + 2);
        }
        // The comparison is with the unquoted words, so a choice whose real text was "no text"
        // would still count as having one, since its quotes are still present here.
        choice.noText = rest == "no text";
        // Drops the opening and closing quote and nothing else: the leading blank in " 8 bits" is
        // part of the expected text and must survive.
        if (!choice.noText) choice.text = rest.substr(1, rest.size() - 2);
        choices.push_back(choice);
    }
    return choices;
}

// Looks a member up by name in the engine and returns its index. For none it returns -1, which is
// also what a choice without a member holds, so the caller can compare both cases in the same way.
// An unknown name is reported as a failure with the name attached, but the test goes on.
int MemberIndex(const CGenParamHandler& engine, const std::string& name)
{
    int index = -1;
    if (name != "none") EXPECT_NE(engine.FindMember(name.c_str(), &index), nullptr) << name;
    return index;
}

// Counterpart of MemberIndex for board options. Here an empty string, left by ParseChoices when
// there were no brackets, stands for no option and gives -1.
int OptionIndex(const CGenParamHandler& engine, const std::string& name)
{
    int index = -1;
    if (!name.empty()) EXPECT_NE(engine.FindBoardOption(name.c_str(), &index), nullptr) << name;
    return index;
}

// Walks the table and the engine's parameters side by side. Names in the table are resolved
// through the same engine that is being checked, so a choice passes when it points at the entry
// carrying the expected name, whatever that entry's number is.
TEST(BuiltinParams, AFreshEngineHoldsTheBuiltInTable)
{
    CGenParamHandler engine;
    // Fatal on purpose: the loop below indexes engine.params by table row and would read past the
    // end if the engine held fewer parameters.
    ASSERT_EQ(engine.params.size(), std::size(kParamTable));
    for (size_t i = 0; i < std::size(kParamTable); ++i) {
        const ParamRow& row = kParamTable[i];
        // Puts the identifier into any failure message from this pass, since the checks below
        // would otherwise not tell which of the rows went wrong.
        SCOPED_TRACE(row.identifier);
        const CNewGenParam& param = *engine.params[i];
        EXPECT_EQ(param.identifier, row.identifier);
        EXPECT_EQ(param.displayName, row.displayName);
        EXPECT_EQ(param.index, static_cast<int>(i));
        // A std::string copy gives the parser a writable buffer through data(); the table itself
        // points at string literals, which must not be written to.
        std::string flagText = row.flags;
        uint32_t flags = 0;
        // Also a check on the table: a misspelt keyword should stop the test here instead of
        // showing up as a puzzling difference in the flag bits.
        ASSERT_TRUE(ParseFlagKeywords(kParamFlagKeywords, &flags, flagText.data()));
        EXPECT_EQ(param.flags, flags);

        const std::vector<ExpectedChoice> expected = ParseChoices(row.choices);
        // Must hold before the loop, which indexes param.choices by the position in the expected
        // list.
        ASSERT_EQ(param.choices.size(), expected.size());
        for (size_t c = 0; c < expected.size(); ++c) {
            SCOPED_TRACE(c);
            const CMemberAlias& choice = param.choices[c];
            EXPECT_EQ(choice.member, MemberIndex(engine, expected[c].member));
            EXPECT_EQ(choice.option, OptionIndex(engine, expected[c].option));
            if (expected[c].noText) {
                EXPECT_FALSE(choice.HasText());
            } else {
                // The choice stores a number, not a string, so the text is fetched through the
                // reference and then compared with the table.
                EXPECT_EQ(GetChoiceReferenceText(choice.text, &engine), expected[c].text);
                EXPECT_LT(choice.text, CHOICE_TEXT_HIDDEN) << "a plain string-table reference";
            }
            // The video width parameter is the exception to the numbering rule: its five choices
            // carry the bit width itself.
            const int widths[] = {8, 16, 24, 32, 64};
            // Elsewhere the value is the position counted from 1, not the number shown in the
            // text: the third choice of GCT_CAMERA_TAPS reads "4 taps" but has the value 3. The
            // conditional reads widths for the width row alone, so longer lists, such as the 15
            // choices of GPCK_OUT_FREQ, do not run past its five entries.
            EXPECT_EQ(choice.value, i == Gp::GVDC_VID_WIDTH ? widths[c] : static_cast<int>(c) + 1);
            // A new engine starts with neither state set on its built-in choices.
            EXPECT_FALSE(choice.hidden || choice.forced);
        }
    }
}

// The references that other parts of the program name by number.
TEST(BuiltinParams, ChoiceReferencesNamedElsewhereHaveTheirTexts)
{
    // The numbers are fixed references, so renumbering the strings breaks this list. Equal texts
    // can have different references: "digital" is both 4 and 82, and a lookup by text could not
    // tell them apart.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "area scan"}, {4, "digital"}, {5, "monochrome"}, {10, "unused"}, {11, "disabled"},
        {12, "yes"}, {13, "no"}, {14, "TTL"}, {15, "RS-422"}, {33, "0"}, {34, "1"}, {35, "2"}, {36, "3"},
        {51, "RS-170A compatible"}, {53, "NTSC compatible"}, {54, "CCIR compatible"}, {55, "PAL compatible"},
        {76, "continuous"}, {82, "digital"}, {83, "analog"},
    };
    // No engine is passed, which shows that these texts can be fetched without one. The first test
    // passes an engine for the same kind of lookup.
    for (const auto& [reference, text] : cases) EXPECT_EQ(GetChoiceReferenceText(reference, nullptr), text) << reference;
}

// Checks the dialog number and caption that a parameter reports for its page. The eight ranges
// follow on from one another and cover indices 0 to 77, which is the whole built-in set.
TEST(BuiltinParams, EachCategoryClassAnswersItsPage)
{
    struct PageCase {
        // Both ends belong to the range, hence the <= in the loop below.
        int first, last;
        int dialog;
        const char* caption;
    };
    // Pages do not follow the classes exactly. Parameter 18, GVDT_CLAMPING, is made as
    // CvdtVideoTimings but sits on the "Video Signal" page, and the CsycSynchro parameters 33 to
    // 60 are split over two pages at 41.
    const PageCase cases[] = {
        {0, 3, 2514, "Camera"},
        {4, 18, 2509, "Video Signal"},
        {19, 22, 2511, "Video Timing"},
        {23, 32, 2510, "Pixel Clock"},
        {33, 40, 2500, "Synchronization Signal"},
        {41, 60, 2503, "Digital Synchronization"},
        {61, 66, 2513, "Grab Mode"},
        {67, 77, 2512, "Exposure Signal"},
    };
    CGenParamHandler engine;
    for (const PageCase& c : cases) {
        for (int index = c.first; index <= c.last; ++index) {
            SCOPED_TRACE(index);
            int dialog = 0, caption = 0;
            engine.params[index]->GetPage(&dialog, &caption);
            EXPECT_EQ(dialog, c.dialog);
            EXPECT_EQ(engine.params[index]->GetPageCaption(), c.caption);
        }
    }
}

// Tests every class against every index, so a parameter must be of its own class and of none of
// the others. The identifier prefix does not settle the class: 59 and 60 start with GVDT but are
// made as CsycSynchro.
TEST(BuiltinParams, ParametersAreMadeInTheirCategoryClasses)
{
    CGenParamHandler engine;
    // The second argument carries nothing but a type. It is a null pointer that is never followed;
    // decltype(type) turns it into the target of the dynamic_cast, which gives null when the
    // object is of another class.
    auto is = [&](int index, auto* type) {
        return dynamic_cast<decltype(type)>(engine.params[index].get()) != nullptr;
    };
    for (int index = 0; index < BUILTIN_PARAM_COUNT; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(is(index, static_cast<CgctCameraType*>(nullptr)), index <= 3);
        EXPECT_EQ(is(index, static_cast<CvdcVideoCharac*>(nullptr)), index >= 4 && index <= 9);
        EXPECT_EQ(is(index, static_cast<CvdlVideoAnalog*>(nullptr)), index >= 10 && index <= 17);
        EXPECT_EQ(is(index, static_cast<CvdtVideoTimings*>(nullptr)), index >= 18 && index <= 22);
        EXPECT_EQ(is(index, static_cast<CpckPixelClock*>(nullptr)), index >= 23 && index <= 32);
        EXPECT_EQ(is(index, static_cast<CsycSynchro*>(nullptr)), index >= 33 && index <= 60);
        EXPECT_EQ(is(index, static_cast<CgrbGrabber*>(nullptr)), index >= 61 && index <= 66);
        // Kept as a pointer instead of going through the lambda because the exposure fields are
        // read below.
        auto* exposure = dynamic_cast<CexpExposure*>(engine.params[index].get());
        EXPECT_EQ(exposure != nullptr, index >= 67);
        // The built-in exposure parameters belong to timer 1, the pattern for the others, so their
        // distance from the pattern is 0 in all three lists.
        if (exposure) {
            EXPECT_EQ(exposure->timer, 1);
            EXPECT_EQ(exposure->paramOffset, 0);
            EXPECT_EQ(exposure->memberOffset, 0);
            EXPECT_EQ(exposure->optionOffset, 0);
        }
    }
}

// Timer 1 is part of the built-in set, so a count of 1 needs no additions, and 0 does not take
// timer 1 away. Both calls still return 1, and timerCount keeps the number asked for, 0 included.
TEST(ExposureTimers, OneTimerOrNoneAddsNothing)
{
    for (int count : {1, 0}) {
        // Made anew for each count, so that the second pass does not start from what the first one
        // left.
        CGenParamHandler engine;
        EXPECT_EQ(engine.SetTimerCount(count), 1);
        EXPECT_EQ(engine.timerCount, count);
        EXPECT_EQ(engine.params.size(), static_cast<size_t>(BUILTIN_PARAM_COUNT));
        EXPECT_EQ(engine.data.members.size(), static_cast<size_t>(BUILTIN_MEMBER_COUNT));
        EXPECT_EQ(engine.boardOptions.size(), static_cast<size_t>(BUILTIN_BOARD_OPTION_COUNT));
        EXPECT_TRUE(engine.timerNames.empty());
    }
}

// Gives each test below its own engine with timers 1 to 3, so timers 2 and 3 are the added ones.
// The helpers compute where an added timer's blocks must start, independently of GetTimerOffset,
// which lets the tests check one against the other.
class ThreeTimers : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests do not index into
    // blocks that were not added.
    void SetUp() override { ASSERT_EQ(engine.SetTimerCount(3), 1); }

    // Name rule for added members, options and parameter identifiers: EXP_SYN_CLK for timer 2
    // becomes EXP_SYN_CLK_2.
    static std::string Suffixed(const char* name, int timer) { return std::string(name) + "_" + std::to_string(timer); }
    // Added blocks lie behind the built-in entries in timer order, 11 parameters per timer. With
    // 78 built-in parameters, timer 2 starts at 78 and timer 3 at 78 + 11 * 1 = 89. Meant for
    // timers from 2 up; timer 1 would give a position before the end of the built-in set that has
    // no such meaning in general.
    static int FirstParam(int timer) { return BUILTIN_PARAM_COUNT + 11 * (timer - 2); }
    // Same layout with 22 members per timer.
    static int FirstMember(int timer) { return BUILTIN_MEMBER_COUNT + 22 * (timer - 2); }
    // Same layout with 40 board options per timer.
    static int FirstOption(int timer) { return BUILTIN_BOARD_OPTION_COUNT + 40 * (timer - 2); }

    CGenParamHandler engine;
};

// An offset is what must be added to a timer 1 index to reach the same entry of another timer. It
// is not the start of a block, which is what FirstParam and its companions give.
TEST_F(ThreeTimers, OffsetsLeadFromTimerOneToEachTimer)
{
    struct OffsetCase {
        int timer, kind, offset;
    };
    // Going from timer 2 to timer 3 adds one block: 11 + 11 = 22, 116 + 40 = 156, 61 + 22 = 83.
    // The step from timer 1 is larger for options and members because other built-in entries lie
    // behind timer 1's block; for members that is 61 - 22 = 39 entries. The last row holds an
    // unknown kind and timers outside 1 to 3, which all give 0, the same answer as for timer 1, so
    // 0 does not tell a caller that the timer exists.
    const OffsetCase cases[] = {
        {1, TIMER_OFFSET_PARAMS, 0}, {1, TIMER_OFFSET_OPTIONS, 0}, {1, TIMER_OFFSET_MEMBERS, 0},
        {2, TIMER_OFFSET_PARAMS, 11}, {2, TIMER_OFFSET_OPTIONS, 116}, {2, TIMER_OFFSET_MEMBERS, 61},
        {3, TIMER_OFFSET_PARAMS, 22}, {3, TIMER_OFFSET_OPTIONS, 156}, {3, TIMER_OFFSET_MEMBERS, 83},
        {2, 3, 0}, {4, TIMER_OFFSET_PARAMS, 0}, {0, TIMER_OFFSET_MEMBERS, 0}, {-5, TIMER_OFFSET_OPTIONS, 0},
    };
    for (const OffsetCase& c : cases)
        EXPECT_EQ(engine.GetTimerOffset(c.timer, c.kind), c.offset) << c.timer << " kind " << c.kind;
    // Ties the two ways of counting together: timer 1's first member plus the offset must be the
    // first entry behind the built-in members.
    EXPECT_EQ(engine.GetTimerOffset(2, TIMER_OFFSET_MEMBERS) + Mbr::EXP_SYN_CLK, FirstMember(2));
    EXPECT_EQ(engine.data.members[FirstMember(2)].name, "EXP_SYN_CLK_2");
}

// Goes through the blocks entry by entry and compares names, indices and flags with those of timer
// 1, collecting the names on the way for the check of timerNames at the end.
TEST_F(ThreeTimers, EachTimerHasItsBlocksOfMembersOptionsAndParameters)
{
    // Two added timers give 2 * 11 parameters, 2 * 22 members and 2 * 40 options. The checks are
    // fatal because the loops index straight into these lists.
    ASSERT_EQ(engine.params.size(), static_cast<size_t>(BUILTIN_PARAM_COUNT + 22));
    ASSERT_EQ(engine.data.members.size(), static_cast<size_t>(BUILTIN_MEMBER_COUNT + 44));
    ASSERT_EQ(engine.boardOptions.size(), static_cast<size_t>(BUILTIN_BOARD_OPTION_COUNT + 80));
    // Filled in the order the engine must keep: 22 member names and 40 option names for timer 2,
    // then the same for timer 3, 124 in all. Swapping the two inner loops below would make the
    // final comparison fail.
    std::vector<std::string> names;
    for (int timer : {2, 3}) {
        SCOPED_TRACE(timer);
        for (int j = 0; j < 22; ++j) {
            const gen_par_clss& member = engine.data.members[FirstMember(timer) + j];
            EXPECT_EQ(member.name, Suffixed(BuiltinMemberName(Mbr::EXP_SYN_CLK + j), timer));
            EXPECT_EQ(member.index, FirstMember(timer) + j);
            // Members made for a further timer are marked dynamic, but not volatile.
            EXPECT_TRUE(member.IsDynamic());
            EXPECT_FALSE(member.IsVolatile());
            names.push_back(member.name);
        }
        for (int j = 0; j < 40; ++j) {
            const brd_opt_clss& option = engine.boardOptions[FirstOption(timer) + j];
            EXPECT_EQ(option.name, Suffixed(BuiltinBoardOptionName(Bopt::EXP_ASY_CLK_AV + j), timer));
            names.push_back(option.name);
        }
        for (int k = 0; k < 11; ++k) {
            const auto* param = dynamic_cast<const CexpExposure*>(engine.params[FirstParam(timer) + k].get());
            ASSERT_NE(param, nullptr);
            const CNewGenParam& timerOne = *engine.params[Gp::GEXP_CLOCK + k];
            // Timer 1's display names end in the digit 1, so the expected name is made by
            // replacing the last character: "Clock Type 1" becomes "Clock Type 2". This suits
            // one-digit timers alone, which is enough for 2 and 3.
            std::string displayName = timerOne.displayName;
            displayName.back() = static_cast<char>('0' + timer);
            EXPECT_EQ(param->displayName, displayName);
            EXPECT_EQ(param->identifier, Suffixed(timerOne.GetIdentifier(), timer));
            EXPECT_EQ(param->index, FirstParam(timer) + k);
            // Flags are those of timer 1 plus DYNAMIC, which tells an added parameter from a
            // built-in one.
            EXPECT_EQ(param->flags, timerOne.flags | DYNAMIC);
            EXPECT_EQ(param->timer, timer);
            // The parameter stores its three offsets itself; they must agree with what the engine
            // reports for the same timer.
            EXPECT_EQ(param->paramOffset, engine.GetTimerOffset(timer, TIMER_OFFSET_PARAMS));
            EXPECT_EQ(param->memberOffset, engine.GetTimerOffset(timer, TIMER_OFFSET_MEMBERS));
            EXPECT_EQ(param->optionOffset, engine.GetTimerOffset(timer, TIMER_OFFSET_OPTIONS));
            int page = 0;
            // The caption pointer may be null when just the dialog number is wanted. The added
            // parameters share the "Exposure Signal" page, 2512, with timer 1.
            engine.params[FirstParam(timer) + k]->GetPage(&page, nullptr);
            EXPECT_EQ(page, 2512);
        }
    }
    EXPECT_EQ(engine.timerNames, names) << "member names, then option names, timer by timer";
    // Literal spot checks, so that a mistake in Suffixed or in the digit replacement above cannot
    // hide behind an equal mistake in the engine.
    EXPECT_EQ(engine.params[FirstParam(2)]->displayName, "Clock Type 2");
    EXPECT_EQ(engine.params[FirstParam(3) + 10]->identifier, "GEXP_OUT_POL_3");
}

// Timer N's choices are timer 1's with its own members and options; the
// paired parameters list the not-delayed pair first, and the trigger format
// has the delay flag as a fifth choice.
TEST_F(ThreeTimers, ChoicesFollowTimerOnesWithTheTimersOwnMembersAndOptions)
{
    for (int timer : {2, 3}) {
        const int memberOffset = engine.GetTimerOffset(timer, TIMER_OFFSET_MEMBERS);
        const int optionOffset = engine.GetTimerOffset(timer, TIMER_OFFSET_OPTIONS);
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE(std::to_string(timer) + "/" + std::to_string(k));
            const int timerOneIndex = Gp::GEXP_CLOCK + k;
            const std::vector<CMemberAlias>& own = engine.params[FirstParam(timer) + k]->choices;
            const std::vector<CMemberAlias>& pattern = engine.params[timerOneIndex]->choices;
            // These four have two pairs of choices in timer 1, the delayed pair first and the
            // not-delayed pair second, which is the order that gets turned round.
            const bool paired = timerOneIndex == Gp::GEXP_TRG_FORMAT || timerOneIndex == Gp::GEXP_TRG_POL ||
                                timerOneIndex == Gp::GEXP_OUT_FORMAT || timerOneIndex == Gp::GEXP_OUT_POL;
            std::vector<size_t> order;
            // For paired parameters (c + 2) % 4 gives 2, 3, 0, 1, so the new first choice comes
            // from timer 1's third. The formula counts on exactly four choices in the pattern.
            // Other parameters keep their order.
            for (size_t c = 0; c < pattern.size(); ++c) order.push_back(paired ? (c + 2) % 4 : c);
            const size_t extra = timerOneIndex == Gp::GEXP_TRG_FORMAT ? 1 : 0;
            // The trigger format alone is one longer than its pattern: 4 + 1 = 5 choices.
            ASSERT_EQ(own.size(), pattern.size() + extra);
            for (size_t c = 0; c < order.size(); ++c) {
                const CMemberAlias& from = pattern[order[c]];
                // A missing member stays -1 and must not be shifted: for the "disabled" choice of
                // the generation mode, -1 + 61 would be 60, which looks like a real index. The
                // option on the next line follows the same rule.
                EXPECT_EQ(own[c].member, from.HasMember() ? from.member + memberOffset : -1) << c;
                EXPECT_EQ(own[c].option, from.HasOption() ? from.option + optionOffset : -1) << c;
                // Texts are shared with timer 1 by reference; nothing in them names a timer.
                EXPECT_EQ(own[c].text, from.text) << c;
                // Values are numbered afresh by position and do not move with the choice. In a
                // paired parameter the first choice is a copy of timer 1's third, yet has the
                // value 1 and not 3.
                EXPECT_EQ(own[c].value, static_cast<int>(c) + 1) << c;
            }
            if (extra) {
                // The fifth choice links the delay member and its option to the parameter but has
                // no text, so GetChoiceTexts returns four entries for five choices. Positions in
                // that text list and in choices still agree here because the textless one is last.
                const CMemberAlias& delay = own.back();
                EXPECT_EQ(delay.member, Mbr::EXP_OUT_DLYD + memberOffset);
                EXPECT_EQ(delay.option, Bopt::EXP_DELYED_FR_TRG_AV + optionOffset);
                EXPECT_FALSE(delay.HasText());
                EXPECT_EQ(delay.value, 5);
                std::vector<std::string> texts;
                engine.params[FirstParam(timer) + k]->GetChoiceTexts(texts);
                EXPECT_EQ(texts, (std::vector<std::string>{"TTL", "RS-422", "TTL", "RS-422"})) << "never listed";
            }
        }
    }
}

// Options of an added timer are not copies of timer 1's: each gets a starting value of its own.
// The sample covers ones, zeros and larger numbers, and is read from timer 2.
TEST_F(ThreeTimers, FurtherTimerOptionsStartWithTheirOwnValues)
{
    // Keyed by timer 1's option number; the offset for timer 2 is added at the lookup.
    const std::pair<int, uint32_t> values[] = {
        {Bopt::EXP_ASY_CLK_AV, 1},        {Bopt::EXP_ASY_CLK_FREQ, 14318000}, {Bopt::EXP_SYN_CLK_MAX_FREQ, 45000000},
        {Bopt::EXP_CLK_DVED_AV, 1},       {Bopt::EXP_PERD_CLKDVED_AV, 0},     {Bopt::EXP_DEL_CLKDVED_AV, 1},
        {Bopt::EXP_NDEL_CLKDVED_AV, 1},   {Bopt::EXP_CLK_MAXDIV_FACT, 16},    {Bopt::EXP_MD_PERD_AV, 1},
        {Bopt::EXP_TEX_CLKDVED_AV, 1},    {Bopt::EXP_TSW_CLKDVED_AV, 1},      {Bopt::EXP_NDEL_TRG_TTL_AV, 1},
        {Bopt::EXP_DEL_TRG_422_AV, 1},    {Bopt::EXP_DELYED_FR_TRG_AV, 1},    {Bopt::EXP_TIMER_MAX_VALUE, 0xffff},
        {Bopt::EXP_TIMER_MIN_VALUE, 0},   {Bopt::EXP_CHK_MAXSUM_PERD, 1},     {Bopt::EXP_CHK_MAXSUM_NDEL, 1},
        {Bopt::EXP_NDEL_OUT_NPOL_AV, 1},  {Bopt::EXP_DEL_OUT_TTL_AV, 1},
    };
    const int offset = engine.GetTimerOffset(2, TIMER_OFFSET_OPTIONS);
    for (const auto& [option, value] : values)
        EXPECT_EQ(engine.boardOptions[option + offset].value, value) << engine.boardOptions[option + offset].name;
    // Timer 1's own keep the built-in defaults.
    EXPECT_EQ(engine.boardOptions[Bopt::EXP_ASY_CLK_FREQ].value, 0u);
}

// All eight choices set the same member, EXP_CLK_DIVF_2, and differ by value and text, so the
// member has to be the timer's own copy and not timer 1's EXP_CLK_DIVF.
TEST_F(ThreeTimers, DivisionFactorTwoOffersTheBaseClockDivisions)
{
    CNewGenParam& division = *engine.params[FirstParam(2) + 2];
    // Confirms that + 2 really is the division factor, the third of the eleven exposure
    // parameters, before its choices are judged.
    ASSERT_EQ(division.identifier, "GEXP_CLK_DIV_2");
    int member = -1;
    ASSERT_TRUE(engine.FindMember("EXP_CLK_DIVF_2", &member));
    for (const CMemberAlias& choice : division.choices) EXPECT_EQ(choice.member, member);
    std::vector<std::string> texts;
    division.GetChoiceTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"base clock / 1", "base clock / 2", "base clock / 4", "base clock / 8",
                                               "base clock / 16", "base clock / 32", "base clock / 64",
                                               "base clock / 128"}));
}

// The lists hold one index per added timer, in timer order, with no entry for timer 1. Their gaps
// are the block sizes: 89 - 78 = 11 parameters, 284 - 244 = 40 options and 203 - 181 = 22 members.
// The numbers are absolute, so a new built-in parameter, option or member changes them.
TEST_F(ThreeTimers, TheTimerListsHoldEachTimersClockType)
{
    EXPECT_EQ(engine.timerParams, (std::vector<uint32_t>{78, 89}));
    EXPECT_EQ(engine.timerOptions, (std::vector<uint32_t>{244, 284}));
    EXPECT_EQ(engine.timerMembers, (std::vector<uint32_t>{181, 203}));
}

}  // namespace
