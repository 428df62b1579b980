#pragma once
// The built-in general parameters: their INDEXes by identifier
// (Gp::GVDC_VID_WIDTH is 6) and the parts of the built-in table that the
// parameter classes read.

#include <cstdint>

namespace Gp {
enum : int {
#define QUILLON_GEN_PARAM(id, name, flags) id,
#include "engine/BuiltinParams.def"
#undef QUILLON_GEN_PARAM
};
}  // namespace Gp

// The first and last INDEX of each category class.
constexpr int FIRST_CAMERA_TYPE_PARAM = Gp::GCT_CAMERA_TYPE;
constexpr int LAST_CAMERA_TYPE_PARAM = Gp::GCT_CAMERA_NUMBER;
constexpr int FIRST_VIDEO_CHARAC_PARAM = Gp::GVDC_VID_SIGNAL_TYPE;
constexpr int LAST_VIDEO_CHARAC_PARAM = Gp::GVDC_ANA_VID_C_CH;
constexpr int FIRST_VIDEO_ANALOG_PARAM = Gp::GVDL_SWING;
constexpr int LAST_VIDEO_ANALOG_PARAM = Gp::GVDL_USE_DEFAULT;
constexpr int FIRST_VIDEO_TIMING_PARAM = Gp::GVDT_CLAMPING;
constexpr int LAST_VIDEO_TIMING_PARAM = Gp::GVDT_VERTICAL;
constexpr int FIRST_PIXEL_CLOCK_PARAM = Gp::GPCK_EXT_SIGNAL;
constexpr int LAST_PIXEL_CLOCK_PARAM = Gp::GPCK_IN_DELAY;
constexpr int FIRST_SYNCHRO_PARAM = Gp::GSYC_SOURCE;
constexpr int LAST_SYNCHRO_PARAM = Gp::GVDT_DIG_CSYNC_EQU;
constexpr int FIRST_GRABBER_PARAM = Gp::GGRB_MODE;
constexpr int LAST_GRABBER_PARAM = Gp::GGRB_TRG_POL;
constexpr int FIRST_EXPOSURE_PARAM = Gp::GEXP_CLOCK;
constexpr int LAST_EXPOSURE_PARAM = Gp::GEXP_OUT_POL;

// Identifier, display name and flags of built-in parameter index
// (0 .. BUILTIN_PARAM_COUNT - 1); empty texts and 0 outside.
const char* BuiltinParamIdentifier(int index);
const char* BuiltinParamDisplayName(int index);
uint32_t BuiltinParamFlags(int index);
