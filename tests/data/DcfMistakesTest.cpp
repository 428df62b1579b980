// Deliberate mistakes in a DCF of each board: a DCF of a standard format,
// first made into a valid set-up where the row needs one, then changed as a
// user might change it by hand, read back and validated. Each row gives the
// packets the board's options and infofile equations raise, in order, the
// DCF state, and the members that the validation puts right by itself.

#include "tests/data/DcfSession.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using quillon::test::FindFamily;

using quillon::test::Members;

// Takes the first list by value, so the shared constants such as kDigitalCamera stay as they are
// and only the copy grows. A name may stand in both lists: nothing is merged, and since
// WithMembers goes through the list in order and rewrites the same DCF line each time, the entry
// of the second list wins.
Members Join(Members first, const Members& second)
{
    // Appending at the end is what gives the second list its precedence. For the Camera Link clock
    // row the joined list holds PCK_FREQ 40000000 and later 90000000, so the line first becomes
    // 0x2625a00 and then 0x55d4a80, the value that is read back.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A progressive 1024 x 1024 monochrome camera on the digital inputs, which
// brings its pixel clock and its hsync and vsync.
const Members kDigitalCamera = {
    {"VDC_DIG", 1},        {"VDC_ANA", 0},        {"VDT_STD_170", 0},    {"VDT_INTERL", 0},   {"VDT_NINTRL", 1},
    {"VDT_HSYNC", 16},     {"VDT_HBPORCH", 16},   {"VDT_HACTIVE", 1024}, {"VDT_HFPORCH", 8},  {"VDT_HTOTAL", 1064},
    {"VDT_VSYNC", 2},      {"VDT_VBPORCH", 4},    {"VDT_VACTIVE", 1024}, {"VDT_VFPORCH", 2},  {"VDT_VTOTAL", 1032},
    {"PCK_CAM_GEN", 1},    {"PCK_CAM_XCHG", 1},   {"PCK_IPOS", 1},       {"SYC_DIG", 1},      {"SYC_ANA", 0},
    {"SYC_MD_CSYN", 0},    {"SYC_MD_HVSY", 1},    {"SYC_H_IN", 1},       {"SYC_V_IN", 1},     {"SYC_H_IPOS", 1},
    {"SYC_V_IPOS", 1}};
// The same camera on Camera Link (LVDS, RS-422 for the rules), channel 0.
const Members kCameraLink =
    Join(kDigitalCamera, {{"VDC_422", 1}, {"PCK_FREQ", 40000000}, {"PCK_I422", 1}, {"SYC_H_I422", 1},
                          {"SYC_V_I422", 1}, {"CL_ACTIVE_CH0", 1}});
// The same camera on the Halvik's digital module, in TTL.
const Members kDigitalModule =
    Join(kDigitalCamera, {{"VDC_TTL", 1}, {"PCK_FREQ", 30000000}, {"PCK_ITTL", 1}});
// A non-interlaced composite camera of one 262-line field.
const Members kCompositeField = {{"VDC_MONO", 0},      {"VDC_C_COLOR", 1}, {"VDT_STD_170", 0},
                                 {"VDT_INTERL", 0},    {"VDT_NINTRL", 1},  {"VDT_VSYNC", 3},
                                 {"VDT_VBPORCH", 15},  {"VDT_VACTIVE", 240}, {"VDT_VFPORCH", 4},
                                 {"VDT_VTOTAL", 262}};
// A periodic exposure on timer 1's oscillator, with a TTL output.
const Members kPeriodicTimer = {{"EXP_MD_PERD", 1}, {"EXP_ASY_CLK", 1}, {"EXP_OUT_TTL", 1}, {"EXP_OUT_POS", 1},
                                {"EXP_OUT_T0", 1000}, {"EXP_OUT_T1", 1000}};
// Camera-generated digital hsync and vsync in TTL, beside an analog video.
const Members kDigitalSyncIn = {{"SYC_DIG", 1},    {"SYC_ANA", 0},    {"SYC_MD_CSYN", 0}, {"SYC_MD_HVSY", 1},
                                {"SYC_H_IN", 1},   {"SYC_V_IN", 1},   {"SYC_H_ITTL", 1},  {"SYC_V_ITTL", 1},
                                {"SYC_H_IPOS", 1}, {"SYC_V_IPOS", 1}};

// One row of the table, filled by position, so a field added or moved here shifts the meaning of
// every row. Member names in the lists must be spelled as the DCF writes them, because WithMembers
// passes over a name that has no line in the text.
struct Mistake {
    // Looked up by FindFamily, which gives the first family of the table, OVATAR2CL, for a name it
    // does not know. A misspelt plug-in therefore tests the wrong board instead of stopping.
    const char* plugin;
    const char* section;
    // The standard format applied to a fresh engine before anything is changed. Setup and mistake
    // give only the differences from it, so the same lists can mean another camera under another
    // format.
    const char* format;
    // Used only in the trace of a failure, never compared.
    const char* what;
    // Left empty when the standard format alone is the starting point; the test then skips the
    // check that the start is valid.
    Members setup;    // a valid DCF the mistake starts from
    // Applied after the setup and able to override it. It may be empty as well: the row of
    // [OPTION_II_DIG] changes nothing, because there the unchanged analog format is itself the
    // mistake.
    Members mistake;  // what is changed in its [GENERAL_PARAMETERS]
    // Compared as a whole, so the texts must match to the letter, spelling and spaces included. An
    // empty list says that the DCF is still valid after the validation, as in the rows where a
    // member is silently put right.
    std::vector<std::string> packets;
    // The default lets the many rows without corrections leave this field out. A row that expects
    // no packets needs it, or nothing would show that the validation had changed the member.
    Members after = {};  // members as the validation leaves them
};

// Timing values are changed together so that the sums still hold and the packet comes from the
// limit alone. Under Q_RS170 the total stays 140 above the active width: 8192 and 8332, 4096 and
// 4236, 644 and 784. The composite field goes from 3 + 15 + 240 + 4 = 262 lines to 3 + 15 + 240 +
// 42 = 300. Limits are passed narrowly where possible: 8192 is one more than 0x1fff, and two
// exposure counts of 0x80000 each fit 20 bits but add up to 0x100000, one more than 0xfffff.
const Mistake kMistakes[] = {
    // Tarsel-II/CL: Camera Link and a colour decoder.
    {"OVATAR2CL", "[OPTION6]", "Q_RS170", "an active width over the 13-bit counters", {},
     {{"VDT_HACTIVE", 8192}, {"VDT_HTOTAL", 8332}},
     {"Horizontal value is higher than the maximum supported of 0x1fff."}},
    {"OVATAR2CL", "[OPTION6]", "Q_RS170", "a Camera Link pixel clock over the limit", kCameraLink,
     {{"PCK_FREQ", 90000000}}, {"PCLK frequency is higher than the maximum supported of 85000000 Hz."}},
    {"OVATAR2CL", "[OPTION6]", "Q_RS170", "a digital csync, which Camera Link does not carry", kCameraLink,
     {{"SYC_MD_HVSY", 0}, {"SYC_MD_CSYN", 1}, {"SYC_H_IN", 0}, {"SYC_V_IN", 0}, {"SYC_C_IN", 1}, {"SYC_H_I422", 0},
      {"SYC_V_I422", 0}, {"SYC_H_IPOS", 0}, {"SYC_V_IPOS", 0}, {"SYC_C_I422", 1}, {"SYC_C_IPOS", 1}},
     {"The selected I/O signal is not supported by digitizer.",
      "An input csync signal in RS-422 format, not supported by digitizer."}},
    {"OVATAR2CL", "[OPTION6]", "Q_RS170", "a medium mode in the base configuration", kCameraLink,
     {{"CL_MODE_CH0", 6}}, {"The channel 0 mode does not belong to the Camera Link configuration."}},
    {"OVATAR2CL", "[OPTION6]", "Q_RS170", "no Camera Link channel enabled", kCameraLink, {{"CL_ACTIVE_CH0", 0}},
     {"No Camera Link channel is enabled."}},
    // Halvik.
    {"OVAHAL", "[OPTION]", "Q_RS170", "an active width over the 12-bit maximum", {},
     {{"VDT_HACTIVE", 4096}, {"VDT_HTOTAL", 4236}}, {"Horizontal value is higher than the maximum supported of 0xfff."}},
    {"OVAHAL", "[OPTION]", "Q_CCIR", "a pixel clock over the limit", {}, {{"PCK_FREQ", 45000000}},
     {"PCLK frequency is higher than the maximum supported of 40000000 Hz."}},
    {"OVAHAL", "[OPTION]", "Q_RS170", "the opto trigger input of the digital module",
     {{"GRB_MD_CONT", 0}, {"GRB_MD_HW_TRG", 1}, {"GRB_TRG_TTL", 1}, {"GRB_TRG_POS", 1}, {"GRB_HWTRG_OTH0", 1}},
     {{"GRB_HWTRG_OTH0", 0}, {"GRB_HWTRG_OTH2", 1}},
     {"The opto-isolated trigger input, not supported by digitizer."}},
    {"OVAHAL", "[OPTION]", "Q_RS170", "10 bits of analog video", {}, {{"VDC_WD8", 0}, {"VDC_D_WD10", 1}},
     {"10 and 12 bits video signals exist only for digital video."}},
    {"OVAHAL", "[OPTION1]", "Q_RS170", "a digital camera with the analog composite sync", kDigitalModule,
     {{"SYC_DIG", 0}, {"SYC_ANA", 1}, {"SYC_MD_HVSY", 0}, {"SYC_MD_CSYN", 1}, {"SYC_H_IN", 0}, {"SYC_V_IN", 0},
      {"SYC_H_IPOS", 0}, {"SYC_V_IPOS", 0}},
     {"Analog sync with current video type signal, not supported by digitizer.",
      "Analog sync composite with digital video signal, not supported."}},
    {"OVAHAL", "[OPTION2]", "Q_RS170", "a field total the colour decoder does not take", kCompositeField,
     {{"VDT_VFPORCH", 42}, {"VDT_VTOTAL", 300}}, {"For current video signal, Vtotal value not supported by digitizer."}},
    // Fennix-II.
    {"OVAFEN2", "[OPTION_II]", "Q_RS170", "a high-speed grab of an active width that is no multiple of 8",
     {{"PCK_FREQ", 60000000}, {"VDC_ALT_GRAB", 1}}, {{"VDT_HACTIVE", 644}, {"VDT_HTOTAL", 784}},
     {"Horizontal active value must be a multiple of 8."}},
    {"OVAFEN2", "[OPTION_II]", "Q_RS170", "a pixel clock over the high-speed limit", {},
     {{"PCK_FREQ", 90000000}, {"VDC_ALT_GRAB", 1}},
     {"PCLK frequency is higher than the maximum high speed supported of 80000000 Hz.",
      "Hbporch timing required for clamping is lower than minimum of 0x48."}},
    {"OVAFEN2", "[OPTION_II]", "Q_RS170", "a digital sync in the high-speed mode",
     {{"PCK_FREQ", 60000000}, {"VDC_ALT_GRAB", 1}}, kDigitalSyncIn,
     {"Digital sync with current video type signal, not supported by digitizer."}},
    {"OVAFEN2", "[OPTION_II]", "Q_CCIR", "a timer output sent out while both timers are off", {}, {{"EXP_USE_OUT", 1}},
     {"A timer output is sent to an external device, but both timers are disabled."}},
    {"OVAFEN2", "[OPTION_II_DIG]", "Q_RS170", "an analog camera on the digital-only product", {}, {},
     {"Analog video signal, not supported by digitizer.", "Monochrome video signal, not supported by digitizer.",
      "8 bits digital video signal, not supported by digitizer.",
      "The selected video standard is invalid because the digitizer does not support the standard's video signal."}},
    // Dravio Plus.
    {"OVADRAVIOPLUS", "[OPTION]", "Q_RS170", "an active width over the 10-bit maximum", {},
     {{"VDT_HACTIVE", 1024}, {"VDT_HTOTAL", 1164}}, {"Horizontal value is higher than the maximum supported of 0x3ff."}},
    {"OVADRAVIOPLUS", "[OPTION]", "Q_PAL", "a line the decoder does not sample", {},
     {{"VDT_HFPORCH", 30}, {"VDT_HTOTAL", 954}}, {"The decoder samples 780 (525 lines) or 944 (625 lines) pixels a line."}},
    {"OVADRAVIOPLUS", "[OPTION]", "Q_NTSC", "a separate sync with composite video", {},
     {{"SYC_COMP", 0}, {"SYC_SEP", 1}, {"SYC_IN_CH", 1}},
     {"Analog seperate sync with current video signal, not supported by digitizer."}},
    {"OVADRAVIOPLUS", "[OPTION]", "Q_NTSC", "a pixel clock over the decoder's limit", {}, {{"PCK_FREQ", 17000000}},
     {"PCLK frequency is higher than the maximum supported of 16000000 Hz."}},
    {"OVADRAVIOPLUS", "[OPTION]", "Q_NTSC", "a field total that is no broadcast one", kCompositeField,
     {{"VDT_VFPORCH", 42}, {"VDT_VTOTAL", 300}}, {"For current video signal, Vtotal value not supported by digitizer."}},
    // Dravio.
    {"OVADRAVIO", "[OPTION]", "Q_NTSC", "RGB video on the Dravio", {},
     {{"VDC_C_COLOR", 0}, {"VDC_RGB_COL", 1}, {"VDC_IN_CH1", 1}, {"VDC_IN_CH2", 1}},
     {"RGB color video signal, not supported by digitizer.",
      "The selected video standard is invalid because the digitizer does not support the standard's video signal."}},
    {"OVADRAVIO", "[OPTION]", "Q_RS170", "syncs generated by a board without sync outputs", {},
     {{"SYC_CAM_GEN", 0}, {"SYC_DIG", 1}, {"SYC_ANA", 0}, {"SYC_MD_CSYN", 0}, {"SYC_MD_HVSY", 1}, {"SYC_H_OUT", 1},
      {"SYC_V_OUT", 1}, {"SYC_H_OTTL", 1}, {"SYC_V_OTTL", 1}, {"SYC_H_OPOS", 1}, {"SYC_V_OPOS", 1}},
     {"The selected I/O signal is not supported by digitizer.",
      "An output hsync signal in TTL format, not supported by digitizer.",
      "An output vsync signal in TTL format, not supported by digitizer."}},
    {"OVADRAVIO", "[OPTION]", "Q_PAL", "Y/C video on one input", {}, {{"VDC_C_COLOR", 0}, {"VDC_SVID", 1}},
     {"The number of enabled channels must match the product of the number of cameras and the number of taps per "
      "camera."}},
    // Zelmar and the Nimbet-II.
    {"OVAZELMAR", "[OPTION]", "Q_RS170", "a forced RGB path on the Zelmar, which has none", {}, {{"GRB_RGB_PATH", 1}},
     {}, {{"GRB_RGB_PATH", 0}}},
    {"OVAZELMAR", "[OPTION]", "Q_CCIR", "two cameras on the single-camera Zelmar", {},
     {{"CT_CAMERA", 1}, {"VDC_IN_CH2", 1}}, {"Invalid number of cameras, digitizer supports a maximum of 1."}},
    {"OVAZELMAR", "[OPTION]", "Q_RS170", "a pixel clock over the limit", {}, {{"PCK_FREQ", 31000000}},
     {"PCLK frequency is higher than the maximum supported of 30000000 Hz."}},
    {"OVAZELMAR", "[OPTION_NIMBET_II_DUAL]", "Q_CCIR", "two cameras on one input", {}, {{"CT_CAMERA", 1}},
     {"The number of enabled channels must match the product of the number of cameras and the number of taps per "
      "camera.",
      "The selected video standard is invalid because the digitizer does not support the standard's video signal."}},
    {"OVAZELMAR", "[OPTION_NIMBET_II_RGB]", "Q_PAL", "Y/C video through the RGB path", {},
     {{"VDC_C_COLOR", 0}, {"VDC_SVID", 1}, {"VDC_IN_CH1", 1}, {"VDT_STD_PAL", 0}, {"GRB_RGB_PATH", 1}},
     {"S-Video signal type, not supported by digitizer.", "The RGB path cannot take S-Video."}},
    // Brinto.
    {"OVABRI", "[OPTION]", "Q_RS170", "an active width over the 12-bit maximum", {},
     {{"VDT_HACTIVE", 4096}, {"VDT_HTOTAL", 4236}}, {"Horizontal value is higher than the maximum supported of 0xfff."}},
    {"OVABRI", "[OPTION]", "Q_RS170", "a separate sync on an input the board lacks", {},
     {{"SYC_COMP", 0}, {"SYC_SEP", 1}, {"SYC_IN_CH", 2}},
     {"Sync channel selection on channel 2 , not supported by digitizer."}},
    {"OVABRI", "[OPTION]", "Q_CCIR", "a pixel clock over the limit", {}, {{"PCK_FREQ", 31000000}},
     {"PCLK frequency is higher than the maximum supported of 30000000 Hz."}},
    {"OVABRI", "[OPTION]", "Q_RS170", "a user bit of the digital module the board lacks", {}, {{"USR_BIT3", 1}}, {},
     {{"USR_BIT3", 0}}},
    {"OVABRI", "[OPTION]", "Q_CCIR", "the timer outputs combined while timer 2 is off", kPeriodicTimer,
     {{"EXP_XOR_2", 1}}, {"The exclusive or of the timer outputs needs both timers enabled."}},
    {"OVABRI", "[OPTION]", "Q_CCIR", "exposure counts over the 20-bit timer", kPeriodicTimer,
     {{"EXP_OUT_T0", 0x80000}, {"EXP_OUT_T1", 0x80000}},
     {"Exposure timer value is higher than the maximum supported of 0xfffff."}},
};

// The DCF read back and validated whole.
struct ValidatedDcf : quillon::test::EditedDcf {
    // The changes come as their own argument, not from row.mistake, so that the same type serves
    // the setup alone and the setup with the mistake. The base class is built first, which writes
    // the DCF and loads it into the session; only then can the initializer of count validate that
    // session. The status is that of the load and says nothing of the validation.
    ValidatedDcf(const Mistake& row, const Members& changes)
        : EditedDcf(FindFamily(row.plugin), row.section, row.format, changes), count(session.engine.ValidateAll(true))
    {
    }
    // What ValidateAll returned; the test holds it against the number of packets in the session's
    // error list.
    int count;
};

// Each row is run through the whole path of a hand-edited file: a DCF is written from one engine,
// its text changed, and the result loaded and validated in another. A failed ASSERT leaves the
// whole test, so the rows after it are not run, while a failed EXPECT lets the table go on.
TEST(DcfMistakes, EachBoardRefusesWhatItCannotDo)
{
    for (const Mistake& row : kMistakes) {
        // All rows share the same assertion lines, so without this trace a failure would not tell
        // which row it belongs to.
        SCOPED_TRACE(std::string(row.plugin) + " " + row.section + ": " + row.what);
        // Proves that the setup raises no packets of its own, so that those found later come from
        // the mistake. The check cannot be made for every row: with an empty setup the
        // digital-only Fennix-II already refuses the plain standard format with four packets.
        if (!row.setup.empty()) {
            ValidatedDcf valid(row, row.setup);
            // Checked before the count, since a DCF that was not read in full would make the
            // validation's result meaningless. An unknown member name, for one, gives a status
            // other than 0.
            ASSERT_EQ(valid.status, 0u);
            ASSERT_EQ(valid.count, 0) << valid.session.PacketTexts();
        }
        // Built anew from the standard format instead of changing the valid one above, so neither
        // packets nor members corrected by that first validation can carry over.
        ValidatedDcf edited(row, Join(row.setup, row.mistake));
        // The mistakes are ones of meaning, not of syntax: the file must still load cleanly, and
        // only the validation may object.
        ASSERT_EQ(edited.status, 0u);
        // Order and number count as well as the texts, so a side effect has to be listed too.
        // Raising the Fennix-II clock to 90000000 Hz, for example, also brings the packet on the
        // Hbporch needed for clamping.
        EXPECT_EQ(edited.session.Packets(), row.packets);
        // Guards the return value separately from the list, since callers may rely on the number
        // alone.
        EXPECT_EQ(edited.count, static_cast<int>(row.packets.size()));
        // Every packet of a whole validation names the page that corrects it.
        EXPECT_EQ(edited.session.engine.data.errorList.GetState(),
                  row.packets.empty() ? DCF_STATE_VALID : DCF_STATE_OTHER_PAGE);
        // Reads the engine's members after the validation, not the file: USR_BIT3 is written as 1
        // in the DCF and must be 0 here. Rows without corrections pass through the loop with
        // nothing to compare.
        for (const auto& [name, value] : row.after) EXPECT_EQ(edited.session.Member(name.c_str()), value) << name;
    }
}

}  // namespace
