// The choices the pages make from what the digitizer reports: reference
// pages, channel, trigger and gain lists, exposure sources, families.
#include <gtest/gtest.h>

#include "knobset/core/KnobsetFamily.h"
#include "knobset/core/PageChoices.h"
#include "qor/qor.h"

namespace {

// Keeps the labels and drops the values, so the tables below can list plain strings. Values are
// compared separately where they matter.
std::vector<std::string> Texts(const ChoiceList& list)
{
    std::vector<std::string> texts;
    for (const ChoiceEntry& e : list) texts.push_back(e.text);
    return texts;
}

using Texts_ = std::vector<std::string>;

TEST(KnobsetFamily, SystemTypesChooseTheFamilyItsHelpAndTabs)
{
    struct Case {
        int32_t systemType;
        KnobsetFamily family;
        std::string help;
        bool stacked;
    };
    // Several system types lead to one family: 17, 32 and 35 all give Halvik. Types with no family
    // of their own, such as 9 and 0, end at Base, which does not stack its tabs.
    const Case cases[] = {
        {15, KnobsetFamily::Tarsel, "TARSEL.HLP", false}, {16, KnobsetFamily::Brinto, "BRINTO.HLP", true},
        {17, KnobsetFamily::Halvik, "HALVIK.HLP", true},  {32, KnobsetFamily::Halvik, "HALVIK.HLP", true},
        {35, KnobsetFamily::Halvik, "HALVIK.HLP", true},  {20, KnobsetFamily::Fennix, "", true},
        {30, KnobsetFamily::Fennix, "", true},            {22, KnobsetFamily::Ieee1394, "1394.HLP", true},
        {25, KnobsetFamily::Zelmar, "", true},            {38, KnobsetFamily::Dravio, "", true},
        {9, KnobsetFamily::Base, "", false},              {0, KnobsetFamily::Base, "", false},
    };
    for (const Case& c : cases) {
        // The help file and the tab style are derived from the family, not from the system type,
        // so a wrong family usually shows up in more than one expectation of the same row.
        KnobsetFamily family = FamilyOfSystemType(c.systemType);
        EXPECT_EQ(family, c.family) << c.systemType;
        EXPECT_EQ(FamilyHelpFile(family), c.help) << c.systemType;
        EXPECT_EQ(FamilyStacksTabs(family), c.stacked) << c.systemType;
    }
}

// Two routes lead to a reference page, one from the colour mode and one from the format name. They
// can differ: monochrome through RGB gives BlackWhite by colour mode, while a CCIR_VIA_RGB format
// name gives BlackWhiteTarselRgb.
TEST(PageChoices, ReferencePagesFollowTheColourModeOrTheFormat)
{
    EXPECT_EQ(ReferenceForColorMode(Q_MONOCHROME), RefChoice::ContrastBrightness);
    EXPECT_EQ(ReferenceForColorMode(Q_COMPOSITE), RefChoice::HueSaturation);
    EXPECT_EQ(ReferenceForColorMode(Q_EXTERNAL_CHROMINANCE), RefChoice::HueSaturation);
    EXPECT_EQ(ReferenceForColorMode(Q_RGB), RefChoice::Rgb);
    EXPECT_EQ(ReferenceForColorMode(Q_MONO8_VIA_RGB), RefChoice::BlackWhite);
    EXPECT_EQ(ReferenceForColorMode(-1), RefChoice::None);

    // Text after the standard's name, here "+Q_VCR", does not prevent the match.
    EXPECT_EQ(ReferenceForFormat("Q_NTSC+Q_VCR"), RefChoice::HueSaturation);
    // Letter case is ignored, and the "_low" ending still counts as RS-170.
    EXPECT_EQ(ReferenceForFormat("q_rs170_low"), RefChoice::ContrastBrightness);
    EXPECT_EQ(ReferenceForFormat("Q_CCIR_VIA_RGB"), RefChoice::BlackWhiteTarselRgb);
    // The RGB ending outweighs the colour standard in front of it, which would otherwise suggest
    // hue and saturation.
    EXPECT_EQ(ReferenceForFormat("Q_SECAM_RGB"), RefChoice::Rgb);
    EXPECT_EQ(ReferenceForFormat("Q_640X480_Y8"), RefChoice::None);
    // A path to a DCF says nothing about the signal, so no page is chosen from it.
    EXPECT_EQ(ReferenceForFormat("/home/me/camera.dcf"), RefChoice::None);
}

TEST(PageChoices, BoardTypesDecideTheTarselFennixAndHalvikPages)
{
    EXPECT_EQ(TarselChannelPageFor(23), TarselChannelPage::Standard);
    EXPECT_EQ(TarselChannelPageFor(21), TarselChannelPage::Tv);
    EXPECT_EQ(TarselChannelPageFor(25), TarselChannelPage::Rgb);
    EXPECT_EQ(TarselChannelPageFor(26), TarselChannelPage::None);
    // Sound needs both a board type that has it and a tuner channel. Values above Q_TUNER_CHANNEL
    // count as tuner channels too, here by 5, while Q_CH0 on the same board or a tuner channel on
    // board type 20 gives no sound.
    EXPECT_TRUE(TarselShowsSound(24, Q_TUNER_CHANNEL + 5));
    EXPECT_FALSE(TarselShowsSound(24, Q_CH0));
    EXPECT_FALSE(TarselShowsSound(20, Q_TUNER_CHANNEL));
    for (int32_t type : {21, 27, 539}) EXPECT_FALSE(FennixHasExposurePages(type)) << type;
    EXPECT_TRUE(FennixHasExposurePages(25));
    EXPECT_FALSE(HalvikHasFirstReference(33));
    EXPECT_TRUE(HalvikHasFirstReference(1050));
}

TEST(PageChoices, ChannelListsByColourModeAndBoardType)
{
    // The text in what names the row in a failure message, and for one row it also selects a
    // different check in the loop.
    struct Case {
        const char* what;
        ChoiceList list;
        Texts_ texts;
    };
    // Numbered lists open with "Default" and then count from 0, so 4 channels give five entries.
    // Colour modes and board types replace that list with fixed ones, and a combination without
    // inputs gives an empty list, as Dravio Y/C does on board type 61.
    const Case cases[] = {
        {"numbered, 4 channels", FennixInputChannels(Q_MONOCHROME, 25, 4), {"Default", "0", "1", "2", "3"}},
        {"numbered, at most 24", NumberedInputChannels(30), {}},
        {"Fennix mono8 via RGB", FennixInputChannels(Q_MONO8_VIA_RGB, 24, 4), {"Default", "0", "1", "2", "4", "5", "6"}},
        {"Fennix RGB", FennixInputChannels(Q_RGB, 25, 4), {"0"}},
        {"Fennix RGB 536", FennixInputChannels(Q_RGB, 536, 4), {"0", "1", "RGB"}},
        {"Fennix Y/C 27", FennixInputChannels(Q_EXTERNAL_CHROMINANCE, 27, 4),
         {"Default", "Y/C 1", "Y/C 2", "Y/C 3", "Y/C 4", "Y/C 5", "Y/C 6"}},
        {"Fennix negative", FennixInputChannels(-1, 25, 4), {}},
        {"Dravio Y/C 60", DravioInputChannels(Q_EXTERNAL_CHROMINANCE, 60, 4),
         {"Default", "Y/C 0", "Y/C 1", "Y/C 2", "Y/C 3"}},
        {"Dravio Y/C 70", DravioInputChannels(Q_EXTERNAL_CHROMINANCE, 70, 4), {"Y/C 0"}},
        {"Dravio Y/C other", DravioInputChannels(Q_EXTERNAL_CHROMINANCE, 61, 4), {}},
        {"Dravio RGB", DravioInputChannels(Q_RGB, 60, 4), {}},
        {"Zelmar RGB", ZelmarInputChannels(Q_RGB, 40, 4), {"0", "1", "RGB"}},
        {"Zelmar RGB 41", ZelmarInputChannels(Q_RGB, 41, 4), {}},
        {"Zelmar mono8 41", ZelmarInputChannels(Q_MONO8_VIA_RGB, 41, 4), {"Default"}},
        {"Zelmar Y/C 40", ZelmarInputChannels(Q_EXTERNAL_CHROMINANCE, 40, 4),
         {"Default", "Y/C 1", "Y/C 2", "Y/C 3", "Y/C 4"}},
        {"Fennix sync 24", FennixSyncChannels(24), {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"Zelmar sync mono8 on 1", ZelmarSyncChannels(Q_MONO8_VIA_RGB, Q_CH1), {"0", "1", "2", "3"}},
        {"Zelmar sync RGB signal", ZelmarSyncChannels(Q_RGB, Q_CH0 | Q_SIGNAL), {"0", "1", "2", "3"}},
        {"Zelmar sync RGB", ZelmarSyncChannels(Q_RGB, Q_CH0), {"4", "5", "6", "7"}},
        {"Tarsel Y/C", TarselInputChannels(Q_EXTERNAL_CHROMINANCE), {"YC"}},
        {"Tarsel", TarselInputChannels(Q_MONOCHROME), {"0 or RCA", "1", "2", "3"}},
        {"Tarsel RGB via RGB", TarselRgbInputChannels(Q_RGB, true), {"0", "1", "2"}},
        {"Tarsel RGB", TarselRgbInputChannels(Q_RGB, false), {"RGB"}},
        {"Tarsel TV composite", TarselTvInputChannels(Q_COMPOSITE, "Q_NTSC"), {"RCA", "TV"}},
        {"Tarsel TV RS-170", TarselTvInputChannels(Q_MONOCHROME, "Q_RS170_LOW"), {"RCA", "TV"}},
        {"Tarsel TV CCIR", TarselTvInputChannels(Q_MONOCHROME, "Q_CCIR"), {"RCA"}},
    };
    for (const Case& c : cases) {
        // This row's texts are left empty as a placeholder, because 30 channels are cut to 24 and
        // only the size and the end are checked: "Default" plus 0 to 23 makes 25 entries. Renaming
        // the row here or in the table alone would send it to the plain comparison, which would
        // fail.
        if (std::string(c.what) == "numbered, at most 24") {
            ASSERT_EQ(c.list.size(), 25u);
            EXPECT_EQ(c.list.back(), (ChoiceEntry{"23", 0x80}));
            continue;
        }
        EXPECT_EQ(Texts(c.list), c.texts) << c.what;
    }
    // The labels run Default, 0, 1, 2, 4, so position 4 holds channel 4. The value must follow the
    // label and not the position, since channel 3 is left out.
    EXPECT_EQ(FennixInputChannels(Q_MONO8_VIA_RGB, 24, 4)[4], (ChoiceEntry{"4", Q_CH4}));
    EXPECT_EQ(TarselTvInputChannels(Q_COMPOSITE, "")[1].value, Q_TUNER_CHANNEL);
}

TEST(PageChoices, TriggerSourcesByPageAndBoardType)
{
    // Board type decides how many hardware ports and exposure timers are offered. Type 27 has one
    // port and no exposure source, type 24 has three ports and two exposures, and type 276 has
    // three ports and one exposure.
    EXPECT_EQ(Texts(TriggerSources(TriggerPageKind::Fennix, 27)),
              (Texts_{"Null", "Software", "Hardware Port 0", "DCF state"}));
    EXPECT_EQ(Texts(TriggerSources(TriggerPageKind::Fennix, 24)),
              (Texts_{"Null", "Software", "Hardware Port 0", "Hardware Port 1", "Hardware Port 2", "Exposure 1",
                      "Exposure 2", "DCF state"}));
    EXPECT_EQ(Texts(TriggerSources(TriggerPageKind::Fennix, 276)),
              (Texts_{"Null", "Software", "Hardware Port 0", "Hardware Port 1", "Hardware Port 2", "Exposure 1",
                      "DCF state"}));
    for (TriggerPageKind page : {TriggerPageKind::Brinto, TriggerPageKind::Fennix, TriggerPageKind::Dravio,
                                 TriggerPageKind::Zelmar}) {
        // On these four pages "Software" is the second source and "DCF state" the last mode,
        // whatever else stands between them.
        EXPECT_EQ(TriggerSources(page, 25)[1], (ChoiceEntry{"Software", Q_SOFTWARE}));
        EXPECT_EQ(TriggerModes(page).back(), (ChoiceEntry{"DCF state", Q_DEFAULT}));
    }
    EXPECT_EQ(TriggerModes(TriggerPageKind::Ieee1394), (ChoiceList{{"Default", Q_DEFAULT}}));
}

TEST(PageChoices, GainStepsByPageAndBoardType)
{
    // The same Q_GAIN4 opens the Fennix list on board type 24 and closes the Brinto list, with a
    // different label. A position in one list therefore can't be used as a gain in another.
    EXPECT_EQ(GainSteps(GainPageKind::Fennix, 24).front(), (ChoiceEntry{"Q_GAIN4 (2.0-2.9Vpp)", Q_GAIN4}));
    EXPECT_EQ(GainSteps(GainPageKind::Fennix, 25).size(), 4u);
    EXPECT_EQ(GainSteps(GainPageKind::Zelmar, 0), GainSteps(GainPageKind::Halvik, 0));
    EXPECT_EQ(GainSteps(GainPageKind::Brinto, 20).back(), (ChoiceEntry{"1.40", Q_GAIN4}));
}

TEST(PageChoices, ExposureSourcesShowTheButtonOfTheValueRead)
{
    struct Case {
        int32_t value;
        // The expected button for each page. A value that matches no button gives 0, as Q_SOFTWARE
        // does on all three pages.
        int32_t halvik, fennix, brinto;
    };
    // Different values can share a button: 16 and 21 both select button 1. Brinto folds 17 into
    // button 1 as well, so its later buttons stand one lower than on the other pages, with Q_HSYNC
    // at 4 instead of 5.
    const Case cases[] = {
        {Q_TIMER1, 6, 6, 5}, {Q_TIMER2, 6, 6, 0}, {16, 1, 1, 1}, {21, 1, 1, 1},        {17, 2, 2, 1},
        {Q_HSYNC, 5, 5, 4},  {Q_VSYNC, 4, 4, 3},  {24, 0, 7, 0}, {Q_CONTINUOUS, 3, 3, 2}, {18, 0, 0, 0},
        {Q_SOFTWARE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExposureSourceIndex(ExposurePageKind::Halvik, c.value), c.halvik) << c.value;
        EXPECT_EQ(ExposureSourceIndex(ExposurePageKind::Fennix, c.value), c.fennix) << c.value;
        EXPECT_EQ(ExposureSourceIndex(ExposurePageKind::Brinto, c.value), c.brinto) << c.value;
    }
    auto halvik1 = ExposureSources(ExposurePageKind::Halvik, 1);
    // Stops the test before entry 6 is read from a list that is too short.
    ASSERT_EQ(halvik1.size(), 7u);
    EXPECT_EQ(halvik1[6].controlId, 1000);
    EXPECT_EQ(halvik1[6].value, Q_TIMER2);
    EXPECT_EQ(halvik1[6].text, "Exposure2");
    // The last Halvik button names the other exposure's timer: page 1 offers Q_TIMER2 and page 2
    // offers Q_TIMER1. That is why both timers map to button 6 above.
    EXPECT_EQ(ExposureSources(ExposurePageKind::Halvik, 2)[6].value, Q_TIMER1);
    auto fennix = ExposureSources(ExposurePageKind::Fennix, 1);
    ASSERT_EQ(fennix.size(), 8u);
    EXPECT_EQ(fennix[7].value, Q_HARDWARE_PORT2);
    // Six sources make positions 0 to 5, which agrees with 5 being the highest Brinto index in the
    // table.
    EXPECT_EQ(ExposureSources(ExposurePageKind::Brinto, 2).size(), 6u);
}

}  // namespace
