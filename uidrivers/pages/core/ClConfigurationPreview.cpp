#include "uidrivers/pages/core/ClConfigurationPreview.h"

#include <iterator>

namespace {

constexpr uint32_t kConfigurationPictures[] = {200, 201, 205};
constexpr uint32_t kModeCount = 10;
// Modes 0 to 4 are base modes (configuration type 0), 5 to 9 medium ones (1).
constexpr uint32_t kFirstMediumMode = 5;
constexpr uint32_t kChannel0Pictures[kModeCount] = {174, 176, 175, 177, 155, 183, 184, 185, 186, 187};
constexpr uint32_t kChannel1Pictures[kModeCount] = {179, 181, 180, 182, 178, 183, 184, 185, 186, 187};
// The data buses two channels can make together, as channel-1 mode x 16 +
// channel-0 mode; the bus at position i has picture kFirstBusPicture + i.
constexpr uint32_t kDualBusKeys[] = {0, 32, 64, 17, 2, 34, 4};
constexpr uint32_t kFirstBusPicture = 188;

ClChannelPreview Channel(uint32_t mode, uint32_t configuration, bool checked, const uint32_t (&pictures)[kModeCount])
{
    ClChannelPreview channel;
    const uint32_t modeType = mode < kFirstMediumMode ? 0 : 1;
    channel.valid = mode < kModeCount && modeType == configuration;
    channel.picture = channel.valid ? pictures[mode] : IDB_CL_INVALID;
    channel.shown = true;
    channel.enabled = true;
    channel.on = checked;
    return channel;
}

// The bus of both channels: its picture, or 0 when they make none.
uint32_t DualBusPicture(const ClChannelPreview& channel0, uint32_t mode0, const ClChannelPreview& channel1,
                        uint32_t mode1)
{
    if (!channel0.valid || !channel1.valid) return 0;
    const uint32_t key = mode1 * 16 + mode0;
    for (size_t i = 0; i < std::size(kDualBusKeys); ++i) {
        if (kDualBusKeys[i] == key) return kFirstBusPicture + static_cast<uint32_t>(i);
    }
    return 0;
}

}  // namespace

ClConfigurationPreview ComputeClConfigurationPreview(const ClConfigurationInput& input)
{
    ClConfigurationPreview preview;
    const uint32_t configuration = input.configuration < std::size(kConfigurationPictures) ? input.configuration : 0;
    preview.configurationPicture = kConfigurationPictures[configuration];

    preview.channel0 = Channel(input.modeCh0, configuration, input.ch0Checked, kChannel0Pictures);
    if (input.modeBase != 0) {
        preview.channel1 = Channel(input.modeCh1, configuration, input.ch1Checked, kChannel1Pictures);
    } else {
        // A board without a second channel: hidden, disabled and off,
        // whatever its box holds.
        preview.channel1 = Channel(input.modeCh1, configuration, false, kChannel1Pictures);
        preview.channel1.shown = false;
        preview.channel1.enabled = false;
    }

    const ClChannelPreview& ch0 = preview.channel0;
    const ClChannelPreview& ch1 = preview.channel1;
    preview.busPicture = IDB_CL_INVALID;
    preview.busText = kClInvalidConfiguration;
    if (ch0.on && ch1.on) {
        if (const uint32_t picture = DualBusPicture(ch0, input.modeCh0, ch1, input.modeCh1)) {
            preview.busPicture = picture;
            preview.busText = kClSynchronousNote;
        }
    } else if (ch0.on && ch0.valid) {
        preview.busPicture = ch0.picture;
        preview.busText = "";
    } else if (ch1.on && ch1.valid) {
        preview.busPicture = ch1.picture;
        preview.busText = "";
    }
    return preview;
}
