/*
 * Turns what a digitizer reports into the contents of the pages' controls: plain functions take
 * colour mode, board type, format name or channel count and return a page choice or a list of
 * texts with values. The tables are constant and no call changes any state. Many lists grow by
 * board, so an entry's position can shift and its value, not its index, identifies it. The
 * exposure functions differ: ExposureSourceIndex depends on the button order that ExposureSources
 * builds.
 */
#include "knobset/core/PageChoices.h"

#include <strings.h>

#include <algorithm>

#include "qor/qor.h"

namespace {

bool IsOneOf(int32_t value, std::initializer_list<int32_t> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool SameNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// The texts paired with the values, in order.
ChoiceList Named(std::initializer_list<const char*> texts, std::initializer_list<int32_t> values)
{
    // Only texts bounds the loop, so values needs at least as many entries; a shorter one would be
    // read past its end.
    ChoiceList list;
    auto value = values.begin();
    for (const char* text : texts) list.push_back({text, *value++});
    return list;
}

void Append(ChoiceList& list, const ChoiceList& more)
{
    list.insert(list.end(), more.begin(), more.end());
}

ChoiceList FourChannels(const char* first)
{
    return Named({first, "1", "2", "3"}, {Q_CH0, Q_CH1, Q_CH2, Q_CH3});
}

}  // namespace

RefChoice ReferenceForColorMode(int32_t colorMode)
{
    switch (colorMode) {
    case Q_MONOCHROME: return RefChoice::ContrastBrightness;
    case Q_COMPOSITE:
    case Q_EXTERNAL_CHROMINANCE: return RefChoice::HueSaturation;
    case Q_RGB: return RefChoice::Rgb;
    case Q_MONO8_VIA_RGB: return RefChoice::BlackWhite;
    default: return RefChoice::None;
    }
}

RefChoice ReferenceForFormat(std::string formatName)
{
    // The suffix is six characters long and is cut from the end: Q_NTSC+Q_VCR goes from 12
    // characters to Q_NTSC, which then matches the HueSaturation row.
    if (formatName.find("+Q_VCR") != std::string::npos) formatName.resize(formatName.size() - 6);
    struct Row {
        std::initializer_list<const char*> names;
        RefChoice page;
    };
    static const Row rows[] = {
        {{"Q_DEFAULT", "Q_RS170", "Q_RS170_LOW", "Q_CCIR"}, RefChoice::ContrastBrightness},
        {{"Q_RS170_VIA_RGB", "Q_CCIR_VIA_RGB"}, RefChoice::BlackWhiteTarselRgb},
        {{"Q_NTSC", "Q_NTSC_YC", "Q_NTSC_LOW", "Q_NTSC_YC_LOW", "Q_PAL", "Q_PAL_YC", "Q_SECAM"},
         RefChoice::HueSaturation},
        {{"Q_NTSC_RGB", "Q_PAL_RGB", "Q_SECAM_RGB"}, RefChoice::Rgb},
    };
    for (const Row& row : rows) {
        for (const char* name : row.names) {
            if (SameNoCase(formatName, name)) return row.page;
        }
    }
    return RefChoice::None;
}

TarselChannelPage TarselChannelPageFor(int32_t boardType)
{
    if (IsOneOf(boardType, {20, 23})) return TarselChannelPage::Standard;
    if (IsOneOf(boardType, {21, 24})) return TarselChannelPage::Tv;
    if (IsOneOf(boardType, {22, 25})) return TarselChannelPage::Rgb;
    return TarselChannelPage::None;
}

bool TarselShowsSound(int32_t boardType, int32_t channel)
{
    return IsOneOf(boardType, {21, 24}) && (channel & Q_TUNER_CHANNEL);
}

bool FennixHasExposurePages(int32_t boardType)
{
    return !IsOneOf(boardType, {27, 539, 21});
}

bool HalvikHasFirstReference(int32_t boardType)
{
    return !IsOneOf(boardType, {33, 35});
}

const std::vector<int32_t>& NumberedChannelTable()
{
    // A position is the number shown in the lists and the value is the channel code. The codes do
    // not rise with the numbers past 7: number 8 is 0x10000, 12 is 0x1000, 16 is 0x100 and 20 is
    // 0x10. Reordering the table would relabel the channels.
    static const std::vector<int32_t> table = {
        Q_CH0,   Q_CH1,   Q_CH2,   Q_CH3,   Q_CH4,  Q_CH5,  Q_CH6,  Q_CH7,  0x10000, 0x20000, 0x40000, 0x80000,
        0x1000,  0x2000,  0x4000,  0x8000,  0x100,  0x200,  0x400,  0x800,  0x10,    0x20,    0x40,    0x80};
    return table;
}

ChoiceList BaseInputChannels()
{
    return Named({"Default", "0", "1", "2", "3"}, {Q_DEFAULT, Q_CH0, Q_CH1, Q_CH2, Q_CH3});
}

ChoiceList BaseSyncChannels()
{
    return FourChannels("0");
}

ChoiceList NumberedInputChannels(int32_t channelCount)
{
    // Default takes list position 0, so number i sits at i + 1. A count of 2 gives Default, 0, 1;
    // zero or less gives Default alone; 30 stops at number 23, the end of the table.
    ChoiceList list = {{"Default", Q_DEFAULT}};
    const std::vector<int32_t>& table = NumberedChannelTable();
    for (int32_t i = 0; i < channelCount && i < static_cast<int32_t>(table.size()); ++i)
        list.push_back({std::to_string(i), table[static_cast<size_t>(i)]});
    return list;
}

// Monochrome and composite number the channels up to channelCount; the other modes ignore the
// count and use fixed lists by board. An unlisted colour mode gives an empty list.
ChoiceList FennixInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount)
{
    const bool big = IsOneOf(boardType, {24, 536});
    switch (colorMode) {
    case Q_MONOCHROME:
    case Q_COMPOSITE: return NumberedInputChannels(channelCount);
    case Q_RGB: {
        ChoiceList list = {{"0", Q_CH0}};
        if (big) Append(list, Named({"1", "RGB"}, {Q_CH1, Q_RGB}));
        return list;
    }
    case Q_MONO8_VIA_RGB: {
        ChoiceList list = Named({"Default", "0", "1", "2"}, {Q_DEFAULT, Q_CH0, Q_CH1, Q_CH2});
        // Number 3 is left out, so after the gap a label equals its list position: 4 is at 4,
        // while 2 is at 3.
        if (big) Append(list, Named({"4", "5", "6"}, {Q_CH4, Q_CH5, Q_CH6}));
        return list;
    }
    case Q_EXTERNAL_CHROMINANCE: {
        // Y/C labels count from 1 but channels from 0, so Y/C 2 selects Q_CH1 and Y/C 6 selects
        // Q_CH5.
        ChoiceList list = Named({"Default", "Y/C 1"}, {Q_DEFAULT, Q_CH0});
        if (boardType == 27)
            Append(list, Named({"Y/C 2", "Y/C 3", "Y/C 4", "Y/C 5", "Y/C 6"}, {Q_CH1, Q_CH2, Q_CH3, Q_CH4, Q_CH5}));
        return list;
    }
    default: return {};
    }
}

ChoiceList DravioInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount)
{
    switch (colorMode) {
    case Q_MONOCHROME:
    case Q_COMPOSITE: return NumberedInputChannels(channelCount);
    case Q_EXTERNAL_CHROMINANCE:
        // Unlike on Fennix and Zelmar, the Y/C label here is the channel number itself: Y/C 0 is
        // Q_CH0. Boards other than 60 and 70 get an empty list.
        if (boardType == 60)
            return Named({"Default", "Y/C 0", "Y/C 1", "Y/C 2", "Y/C 3"}, {Q_DEFAULT, Q_CH0, Q_CH1, Q_CH2, Q_CH3});
        if (boardType == 70) return {{"Y/C 0", Q_CH0}};
        return {};
    default: return {};
    }
}

ChoiceList ZelmarInputChannels(int32_t colorMode, int32_t boardType, int32_t channelCount)
{
    switch (colorMode) {
    case Q_MONOCHROME:
    case Q_COMPOSITE: return NumberedInputChannels(channelCount);
    case Q_RGB:
        // Board 41 has no entries in this mode, and only Default in Q_MONO8_VIA_RGB below.
        if (boardType == 41) return {};
        return Named({"0", "1", "RGB"}, {Q_CH0, Q_CH1, Q_RGB});
    case Q_MONO8_VIA_RGB: {
        ChoiceList list = {{"Default", Q_DEFAULT}};
        if (boardType != 41)
            Append(list, Named({"0", "1", "2", "4", "5", "6"}, {Q_CH0, Q_CH1, Q_CH2, Q_CH4, Q_CH5, Q_CH6}));
        return list;
    }
    case Q_EXTERNAL_CHROMINANCE: {
        ChoiceList list =
            Named({"Default", "Y/C 1", "Y/C 2", "Y/C 3", "Y/C 4"}, {Q_DEFAULT, Q_CH0, Q_CH1, Q_CH2, Q_CH3});
        if (boardType != 40) Append(list, Named({"Y/C 5", "Y/C 6"}, {Q_CH4, Q_CH5}));
        return list;
    }
    default: return {};
    }
}

ChoiceList FennixSyncChannels(int32_t boardType)
{
    ChoiceList list = FourChannels("0");
    if (IsOneOf(boardType, {24, 536})) Append(list, Named({"4", "5", "6", "7"}, {Q_CH4, Q_CH5, Q_CH6, Q_CH7}));
    return list;
}

ChoiceList ZelmarSyncChannels(int32_t colorMode, int32_t channel)
{
    // Sync channels 0 to 3 are offered only when the input is exactly one of these values;
    // everything else, including the modes without RGB, gets 4 to 7. Q_MONO8_VIA_RGB on Q_CH1
    // gives the low set, on Q_CH4 the high set.
    const bool low = (colorMode == Q_MONO8_VIA_RGB && IsOneOf(channel, {Q_CH0, Q_CH1, Q_CH2})) ||
                     (colorMode == Q_RGB && channel == (Q_CH0 | Q_SIGNAL));
    if (low) return FourChannels("0");
    return Named({"4", "5", "6", "7"}, {Q_CH4, Q_CH5, Q_CH6, Q_CH7});
}

ChoiceList TarselInputChannels(int32_t colorMode)
{
    if (colorMode == Q_EXTERNAL_CHROMINANCE) return {{"YC", Q_YC}};
    return FourChannels("0 or RCA");
}

ChoiceList TarselRgbInputChannels(int32_t colorMode, bool viaRgbFormat)
{
    if (colorMode != Q_RGB) return FourChannels("0 or RCA");
    if (viaRgbFormat) return Named({"0", "1", "2"}, {Q_CH0, Q_CH1, Q_CH2});
    return {{"RGB", Q_RGB}};
}

ChoiceList TarselTvInputChannels(int32_t colorMode, const std::string& formatName)
{
    if (colorMode == Q_EXTERNAL_CHROMINANCE) return {{"YC", Q_YC}};
    // RCA is plain Q_CH0. The TV entry holds only the tuner flag; the TV page adds the channel
    // number before it sets the channel.
    ChoiceList list = {{"RCA", Q_CH0}};
    if (colorMode == Q_COMPOSITE || formatName == "Q_RS170" || formatName == "Q_RS170_LOW")
        list.push_back({"TV", Q_TUNER_CHANNEL});
    return list;
}

std::vector<ScaleEntry> ScaleChoices(bool universal)
{
    std::vector<ScaleEntry> list = {{"1", 1.0}, {"1/2", 0.5}, {"1/4", 0.25}};
    if (!universal) {
        // These two carry library codes in the factor field, so a caller must not multiply by them
        // as it can by 1, 0.5 or 0.25.
        list.push_back({"Fill destination", Q_FILL_DESTINATION});
        list.push_back({"Fill display", Q_FILL_DISPLAY});
    }
    return list;
}

ChoiceList TriggerModes(TriggerPageKind page)
{
    if (page == TriggerPageKind::Ieee1394) return {{"Default", Q_DEFAULT}};
    return Named({"Edge rising", "Edge falling", "Level low", "Level high", "DCF state"},
                 {Q_EDGE_RISING, Q_EDGE_FALLING, Q_LEVEL_LOW, Q_LEVEL_HIGH, Q_DEFAULT});
}

ChoiceList TriggerSources(TriggerPageKind page, int32_t boardType)
{
    switch (page) {
    case TriggerPageKind::Brinto:
        return Named({"Null", "Software", "Analog connector", "Digital connector", "Camera connector",
                      "Horizontal Sync", "Vertical Sync", ".dcf state", "User defined"},
                     {0, Q_SOFTWARE, 16, 17, 18, Q_HSYNC, Q_VSYNC, Q_DEFAULT, 21});
    case TriggerPageKind::Fennix: {
        ChoiceList list = Named({"Null", "Software", "Hardware Port 0"}, {0, Q_SOFTWARE, 16});
        // Lengths differ by board: 27 gets four entries, 276 seven and 24 eight, so DCF state,
        // added last, is at index 3, 6 or 7 on these boards.
        if (boardType != 27) {
            list.push_back({"Hardware Port 1", 17});
            if (IsOneOf(boardType, {276, 24})) list.push_back({"Hardware Port 2", 24});
            list.push_back({"Exposure 1", Q_TIMER1});
            if (boardType == 24) list.push_back({"Exposure 2", Q_TIMER2});
        }
        list.push_back({"DCF state", Q_DEFAULT});
        return list;
    }
    case TriggerPageKind::Dravio:
        return Named({"Null", "Software", "Hardware Port 0", "Hardware Port Cam", "DCF state"},
                     {0, Q_SOFTWARE, 16, 18, Q_DEFAULT});
    case TriggerPageKind::Zelmar:
        return Named({"Null", "Software", "Hardware Port 0", "Hardware Port 1"}, {0, Q_SOFTWARE, 16, 17});
    case TriggerPageKind::Ieee1394: return Named({"Null", "Hardware port 0"}, {0, 16});
    }
    return {};
}

ChoiceList GainSteps(GainPageKind page, int32_t boardType)
{
    switch (page) {
    case GainPageKind::Halvik:
    case GainPageKind::Zelmar:
        return Named({"Q_GAIN0 (49%)", "Q_GAIN1 (61%)", "Q_GAIN2 (74%)", "Q_GAIN3 (100%)"},
                     {Q_GAIN0, Q_GAIN1, Q_GAIN2, Q_GAIN3});
    case GainPageKind::Fennix: {
        ChoiceList list;
        // Steps run from the highest voltage range to the lowest, so Q_GAIN4 goes first on board
        // 24 and Q_GAIN0 moves from index 0 to 1.
        if (boardType == 24) list.push_back({"Q_GAIN4 (2.0-2.9Vpp)", Q_GAIN4});
        Append(list, Named({"Q_GAIN0 (1.4-2.0Vpp)", "Q_GAIN1 (1.0-1.4Vpp)", "Q_GAIN2 (0.7-1.0Vpp)",
                            "Q_GAIN3 (0.0-0.7Vpp)"},
                           {Q_GAIN0, Q_GAIN1, Q_GAIN2, Q_GAIN3}));
        return list;
    }
    case GainPageKind::Brinto:
        return Named({"0.35", "0.47", "0.70", "0.98", "1.40"}, {Q_GAIN0, Q_GAIN1, Q_GAIN2, Q_GAIN3, Q_GAIN4});
    }
    return {};
}

std::vector<ExposureSource> ExposureSources(ExposurePageKind page, int32_t timer)
{
    // A page offers the other timer as a source: timer 1 lists Exposure2, any other number lists
    // Exposure1. The Brinto page does not use this and lists Exposure1 for either timer.
    const int32_t otherTimer = timer == 1 ? Q_TIMER2 : Q_TIMER1;
    if (page == ExposurePageKind::Brinto) {
        return {{1201, "Software", Q_SOFTWARE}, {1202, "Hardware", Q_HARDWARE_PORT_CAMERA},
                {1204, "Continuous", Q_CONTINUOUS}, {1205, "VSync", Q_VSYNC},
                {1206, "HSync", Q_HSYNC},           {1000, "Exposure1", Q_TIMER1}};
    }
    std::vector<ExposureSource> list = {
        {1201, "Software", Q_SOFTWARE},     {1202, "H/W Port 0", Q_HARDWARE_PORT_CAMERA},
        {1203, "H/W Port 1", Q_HARDWARE_PORT1}, {1204, "Continuous", Q_CONTINUOUS},
        {1205, "VSync", Q_VSYNC},           {1206, "HSync", Q_HSYNC},
        {1000, timer == 1 ? "Exposure2" : "Exposure1", otherTimer}};
    // Added after the other timer so that positions 0 to 6 are the same on the Halvik and Fennix
    // pages, as the table in ExposureSourceIndex expects.
    if (page == ExposurePageKind::Fennix) list.push_back({1207, "H/W Port 2", Q_HARDWARE_PORT2});
    return list;
}

int32_t ExposureSourceIndex(ExposurePageKind page, int32_t sourceValue)
{
    // Picks the table column. Each number in a column is a position in the ExposureSources list:
    // source 23 selects VSync, which is at 4 on Halvik and Fennix but at 3 on Brinto, where the
    // H/W Port 1 button is absent.
    const int index = page == ExposurePageKind::Halvik ? 0 : page == ExposurePageKind::Fennix ? 1 : 2;
    struct Row {
        int32_t value;
        int32_t indexes[3];  // Halvik, Fennix, Brinto
    };
    static const Row rows[] = {
        {Q_TIMER1, {6, 6, 5}}, {Q_TIMER2, {6, 6, 0}}, {16, {1, 1, 1}}, {21, {1, 1, 1}},
        {17, {2, 2, 1}},       {22, {5, 5, 4}},       {23, {4, 4, 3}}, {24, {0, 7, 0}},
        {Q_CONTINUOUS, {3, 3, 2}},
    };
    for (const Row& row : rows) {
        if (row.value == sourceValue) return row.indexes[index];
    }
    // A value without a row shows button 0, Software. The table uses the same 0 for 24 on Halvik,
    // which has no H/W Port 2 button.
    return 0;
}
