#pragma once
// The lists and choices of the digitizer-control pages that depend only on
// what the digitizer reports (colour mode, board type, camera format,
// channel count): which reference page a sheet shows, the entries of the
// channel, scaling, trigger and gain lists, and the exposure source
// buttons. The pages fill their controls from these.

#include <cstdint>
#include <string>
#include <vector>

struct ChoiceEntry {
    std::string text;
    int32_t value = 0;
    bool operator==(const ChoiceEntry& other) const { return text == other.text && value == other.value; }
};
using ChoiceList = std::vector<ChoiceEntry>;

// The reference pages a sheet chooses from.
enum class RefChoice { None, BlackWhite, ContrastBrightness, HueSaturation, Rgb, BlackWhiteTarselRgb };

// Fennix, Zelmar and Dravio sheets: by Q_COLOR_MODE.
RefChoice ReferenceForColorMode(int32_t colorMode);
// Tarsel sheet: by the camera format name (a "+Q_VCR" suffix ignored, letter
// case ignored).
RefChoice ReferenceForFormat(std::string formatName);

// The Tarsel sheet's channel page by board type.
enum class TarselChannelPage { None, Standard, Tv, Rgb };
TarselChannelPage TarselChannelPageFor(int32_t boardType);
// Whether a Tarsel board shows the sound page: a TV board (21, 24) on the
// tuner channel.
bool TarselShowsSound(int32_t boardType, int32_t channel);
// Whether a Fennix board has the exposure pages.
bool FennixHasExposurePages(int32_t boardType);
// Whether a Halvik board has a reference page at the first build.
bool HalvikHasFirstReference(int32_t boardType);

// The 24 numbered channels Q_CH0 ... in the order the lists number them.
const std::vector<int32_t>& NumberedChannelTable();

// Channel lists.
ChoiceList BaseInputChannels();
ChoiceList BaseSyncChannels();
// "Default", then "0", "1", ... for the first channelCount numbered channels (at most 24).
ChoiceList NumberedInputChannels(int32_t channelCount);
ChoiceList FennixInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount);
ChoiceList DravioInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount);
ChoiceList ZelmarInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount);
ChoiceList FennixSyncChannels(int32_t boardType);
ChoiceList ZelmarSyncChannels(int32_t colorMode, int32_t channel);
ChoiceList TarselInputChannels(int32_t colorMode);
ChoiceList TarselRgbInputChannels(int32_t colorMode, bool viaRgbFormat);
ChoiceList TarselTvInputChannels(int32_t colorMode, const std::string& formatName);

// Scaling factors of the control pages (both axes share one list).
struct ScaleEntry {
    std::string text;
    double factor = 1.0;
};
std::vector<ScaleEntry> ScaleChoices(bool universal = false);

// Trigger lists.
enum class TriggerPageKind { Brinto, Fennix, Dravio, Zelmar, Ieee1394 };
ChoiceList TriggerModes(TriggerPageKind page);
ChoiceList TriggerSources(TriggerPageKind page, int32_t boardType);

// Gain lists.
enum class GainPageKind { Halvik, Fennix, Zelmar, Brinto };
ChoiceList GainSteps(GainPageKind page, int32_t boardType);

// Exposure pages: the source buttons (index = position in the group).
enum class ExposurePageKind { Halvik, Fennix, Brinto };
struct ExposureSource {
    int32_t controlId;
    std::string text;
    int32_t value;
};
// The buttons of the page of a timer (1 or 2); the button of the other timer
// is last (control 1000).
std::vector<ExposureSource> ExposureSources(ExposurePageKind page, int32_t timer);
// The button index that shows a source value read from the digitizer.
int32_t ExposureSourceIndex(ExposurePageKind page, int32_t sourceValue);
