#pragma once
// The preview of the Camera Link configuration page: which picture each of
// its four pictures shows, what the two channels' controls may do and the
// text under the data bus, from the configuration type, the two channel
// modes, the two "Enable this channel" boxes and the board option that
// says whether the board has a second channel.

#include <cstdint>

// Control ids of the page.
inline constexpr int32_t IDC_CL_CONFIG_TYPE = 1006;
inline constexpr int32_t IDC_CL_CONFIG_PICTURE = 1049;
inline constexpr int32_t IDC_CL_CH0_PICTURE = 1050;
inline constexpr int32_t IDC_CL_CH0_MODE = 1007;
inline constexpr int32_t IDC_CL_CH0_ENABLE = 1058;
inline constexpr int32_t IDC_CL_CH1_PICTURE = 1021;
inline constexpr int32_t IDC_CL_CH1_MODE = 1015;
inline constexpr int32_t IDC_CL_CH1_ENABLE = 1059;
inline constexpr int32_t IDC_CL_BUS_PICTURE = 1051;
inline constexpr int32_t IDC_CL_BUS_TEXT = 1056;

// The picture of a channel mode that does not belong to the configuration,
// and of a data bus that cannot be grabbed.
inline constexpr uint32_t IDB_CL_INVALID = 196;

inline constexpr const char* kClSynchronousNote = "NOTE: Cameras must be synchronous to grab correctly.";
inline constexpr const char* kClInvalidConfiguration = "Invalid configuration";

struct ClConfigurationInput {
    uint32_t configuration = 0;  // GCL_CONFIG_MODE
    uint32_t modeCh0 = 0;        // GCL_MODE_CH0
    uint32_t modeCh1 = 0;        // GCL_MODE_CH1
    bool ch0Checked = false;     // "Enable this channel" of channel 0
    bool ch1Checked = false;     // of channel 1
    uint32_t modeBase = 0;       // board option CLC_MODE_BASE, element 0: the board has channel 1
};

struct ClChannelPreview {
    uint32_t picture = 0;
    bool valid = false;    // the mode belongs to the configuration
    bool shown = false;    // the picture is shown
    bool enabled = false;  // the mode combo box and the enable box may be used
    bool on = false;       // the channel takes part in the data bus
};

struct ClConfigurationPreview {
    uint32_t configurationPicture = 0;
    ClChannelPreview channel0;
    ClChannelPreview channel1;
    uint32_t busPicture = 0;
    const char* busText = "";
};

ClConfigurationPreview ComputeClConfigurationPreview(const ClConfigurationInput& input);
