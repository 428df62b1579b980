// Digitizers: allocation from format names, DCF files and memory DCFs, the
// items they answer, controls, channels and references, format updates, and
// the IEEE-1394 camera.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;

// Allocates digitizers from format names, DCF files and DCF text, then reads them back item by
// item, so that the numbers put in can be compared with what the library made of them. The small
// inquiry helpers check no errors; a test that expects a refusal reads QappGetError right after
// the call. Settings go in through QdivIdedizi, QdigChannel and QdigReference and come back
// through the same inquiries. A device takes one digitizer at a time, so tests that need several
// on it free each before allocating the next.
int32_t Item(QID dig, int32_t type) { return QdigInquire(dig, type, nullptr); }

double RealItem(QID dig, int32_t type)
{
    // Stays -1 if the inquiry writes nothing, which tells a refusal from a real 0.
    double v = -1;
    QdigInquire(dig, type, &v);
    return v;
}

std::string FormatOf(QID dig)
{
    // A digitizer made from a file answers with the whole path, so the buffer must have room for
    // one.
    char text[384] = {};
    QdigInquire(dig, Q_FORMAT, text);
    return text;
}

class Digitizers : public QorTest {
protected:
    void SetUp() override
    {
        QorTest::SetUp();
        hal = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
        // Fatal, because with a system id of 0 each later allocation would fail for an unrelated
        // reason.
        ASSERT_NE(hal, 0u);
    }
    // The format is a name, the path of a DCF file or, with Q_MEMORY_DCF as the flag, the DCF text
    // itself.
    QID Alloc(const char* format, int32_t flag = Q_DEFAULT) { return QdigAlloc(hal, Q_DEFAULT, format, flag, nullptr); }

    QID hal = 0;
};

struct NamedCase {
    const char* name;
    int32_t sizeX, sizeY, bands, colorMode;
    bool vcr;
};

TEST_F(Digitizers, FormatNamesGiveTheirGeometryAndColour)
{
    // Names are matched without regard to case, yet Q_FORMAT answers them as they were given, so
    // q_ccir comes back in small letters. Q_VCR is added to a name as a modifier and leaves the
    // geometry as it is.
    const NamedCase cases[] = {
        {"Q_DEFAULT", 640, 480, 1, Q_MONOCHROME, false},
        {"Q_RS170", 640, 480, 1, Q_MONOCHROME, false},
        {"q_ccir", 768, 576, 1, Q_MONOCHROME, false},
        {"Q_RS170_VIA_RGB", 640, 480, 1, Q_MONO8_VIA_RGB, false},
        {"Q_NTSC", 640, 480, 3, Q_COMPOSITE, false},
        {"Q_NTSC_YC", 640, 480, 3, Q_EXTERNAL_CHROMINANCE, false},
        {"Q_PAL_RGB", 768, 576, 3, Q_RGB, false},
        {"Q_NTSC+Q_VCR", 640, 480, 3, Q_COMPOSITE, true},
    };
    for (const NamedCase& c : cases) {
        QID dig = Alloc(c.name);
        ASSERT_NE(dig, 0u) << c.name;
        EXPECT_EQ(Item(dig, Q_SIZE_X), c.sizeX) << c.name;
        EXPECT_EQ(Item(dig, Q_SIZE_Y), c.sizeY) << c.name;
        EXPECT_EQ(Item(dig, Q_SIZE_BAND), c.bands) << c.name;
        EXPECT_EQ(Item(dig, Q_SIZE_BIT), 8) << c.name;
        EXPECT_EQ(Item(dig, Q_COLOR_MODE), c.colorMode) << c.name;
        EXPECT_EQ(Item(dig, Q_INPUT_MODE), Q_ANALOG) << c.name;
        EXPECT_EQ(Item(dig, Q_VCR_INPUT_TYPE), c.vcr ? Q_ENABLE : Q_DISABLE) << c.name;
        EXPECT_EQ(FormatOf(dig), c.name);
        // Needed inside the loop: while the device is taken, the next row would fail with
        // QERR_DEVICE_IN_USE.
        QdigFree(dig);
    }
}

TEST_F(Digitizers, AllocationsAreRefusedWithAReason)
{
    struct Refusal {
        const char* what;
        QID system;
        int32_t device;
        const char* format;
        int32_t flag;
        int32_t error;
    };
    // The errors tell the kinds of bad format apart: an unknown name is an invalid parameter, a
    // path that cannot be read is a file error, and text that makes no usable DCF is QERR_DIG_DCF.
    // Q_640X480_Y8 is a real format, listed by the IEEE-1394 camera, but this board does not take
    // it.
    const Refusal cases[] = {
        {"a host digitizer", host, 0, "Q_RS170", Q_DEFAULT, QERR_DEVICE_NOT_PRESENT},
        {"digitizer 1 of a board", hal, 1, "Q_RS170", Q_DEFAULT, QERR_DEVICE_NOT_PRESENT},
        {"an unknown format", hal, 0, "Q_HDTV", Q_DEFAULT, QERR_INVALID_PARAMETER},
        {"a camera mode on a board", hal, 0, "Q_640X480_Y8", Q_DEFAULT, QERR_INVALID_PARAMETER},
        {"a missing DCF file", hal, 0, "/nonexistent/cam.dcf", Q_DEFAULT, QERR_FILE_OPEN},
        {"a memory DCF without [REG_DIGIT]", hal, 0, "DIG_HACTIVE 0x10\n", Q_MEMORY_DCF, QERR_DIG_DCF},
        {"a register without a number", hal, 0, "[REG_DIGIT]\nDIG_HACTIVE  wide\n[EOF]\n", Q_MEMORY_DCF,
         QERR_DIG_DCF},
        {"three bands of zero width", hal, 0, "[REG_DIGIT]\nDIG_HACTIVE  0\n", Q_MEMORY_DCF, QERR_DIG_DCF},
        {"two bands", hal, 0, "[REG_DIGIT]\nDIG_BANDS  2\n", Q_MEMORY_DCF, QERR_DIG_DCF},
        {"a clock that gives no frame rate", hal, 0, "[REG_DIGIT]\nDIG_PCLK 0\nDIG_HTOTAL 1\nDIG_VTOTAL 1\n",
         Q_MEMORY_DCF, QERR_DIG_DCF},
        {"an unknown system", 0x0FFFFFF0, 0, "Q_RS170", Q_DEFAULT, QERR_INVALID_ID},
    };
    for (const Refusal& c : cases) {
        // Not 0, to show that a refusal clears the caller's variable.
        QID out = 5;
        EXPECT_EQ(QdigAlloc(c.system, c.device, c.format, c.flag, &out), 0u) << c.what;
        EXPECT_EQ(out, 0u) << c.what;
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), c.error) << c.what;
    }
    // Coming after the refusals, this also shows that none of them left device 0 taken.
    QID first = Alloc("Q_RS170");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(Alloc("Q_CCIR"), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DEVICE_IN_USE);
    QdigFree(first);
    EXPECT_NE(Alloc("Q_CCIR"), 0u) << "a freed digitizer's device can be allocated again";
}

TEST_F(Digitizers, ADcfFileGivesTheDigitizerItsMembersAndRegisters)
{
    qortest::TempDir dir;
    const std::string path = dir.File("cam.dcf");
    // The members in [GENERAL_PARAMETERS] come first, then the registers in [REG_DIGIT]. The text
    // has CR LF line ends, a comment line starting with a slash and no line end after [EOF].
    // [REG_MODIF_STATE] names DIG_VACTIVE again with a word as its value, which must not be read
    // as a register.
    std::ofstream(path) << "/ a test camera\r\n[CAMERA_NAME]\r\nTest\r\n[CONFIG_FILE]\r\n50CF\r\nhalvik.inf\r\n"
                           "Sun Dec 20 15:14:02 2026\r\n[GENERAL_PARAMETERS]\r\n"
                           "VDC_DIG                                        0x1\r\n"
                           "VDC_MONO                                       0x1\r\n"
                           "VDC_WD16                                       0x1\r\n"
                           "VDT_HACTIVE                                    0x400\r\n"
                           "VDT_VACTIVE                                    0x300\r\n"
                           "VDT_NINTRL                                     0x1\r\n"
                           "GRB_MD_SW_TRG                                  0x1\r\n"
                           "[REG_DIGIT]\r\nDIG_VACTIVE  0x200\r\nCTRL_A  017\r\n"
                           "[REG_MODIF_STATE]\r\nDIG_VACTIVE  not_modified\r\n[EOF]";
    QID dig = Alloc(path.c_str());
    ASSERT_NE(dig, 0u) << qortest::ErrorText(Q_CURRENT_SUB_1);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 1024);
    // VDT_VACTIVE says 0x300 = 768 and DIG_VACTIVE 0x200 = 512. The width has no register here, so
    // it stays at the member's 0x400 = 1024.
    EXPECT_EQ(Item(dig, Q_SIZE_Y), 512) << "the register wins over the member";
    EXPECT_EQ(Item(dig, Q_SIZE_BIT), 16);
    EXPECT_EQ(Item(dig, Q_INPUT_MODE), Q_DIGITAL);
    EXPECT_EQ(Item(dig, Q_SCAN_MODE), Q_PROGRESSIVE);
    EXPECT_EQ(Item(dig, Q_GRAB_FIELD_NUM), 1);
    // The one member GRB_MD_SW_TRG gives both the software source and the enabled trigger.
    EXPECT_EQ(Item(dig, Q_GRAB_TRIGGER_SOURCE), Q_SOFTWARE);
    EXPECT_EQ(Item(dig, Q_GRAB_TRIGGER), Q_ENABLE);
    EXPECT_EQ(FormatOf(dig), path);
}

TEST_F(Digitizers, ABareDcfNameIsLookedUpInTheStartupFolder)
{
    const std::string startup = std::string(QOR_TEST_BIN_DIR) + "/STARTUP";
    std::filesystem::create_directories(startup);
    // The process id keeps test runs at the same time from sharing one file.
    const std::string name = "QorTestCam" + std::to_string(getpid());
    const std::string file = startup + "/" + name + ".DCF";
    std::ofstream(file) << "[REG_DIGIT]\nDIG_HACTIVE 0x50\nDIG_VACTIVE 0x3C\n[EOF]\n";
    // Asked for with a small .dcf and no folder, while the file ends in .DCF, so the lookup must
    // find it in spite of the case of the ending.
    QID dig = Alloc((name + ".dcf").c_str());
    // Removed before the assertion, which would leave the function and the file behind if it
    // failed. The digitizer has read the file by now.
    std::filesystem::remove(file);
    ASSERT_NE(dig, 0u) << qortest::ErrorText(Q_CURRENT_SUB_1);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 80);
    EXPECT_EQ(Item(dig, Q_SIZE_Y), 60);
}

TEST_F(Digitizers, AMemoryDcfGivesSizeBandsDepthSignAndInput)
{
    // The registers are hexadecimal: 0x140 is 320, 0xF0 is 240 and 0xA is 10 bits. OTHER_REG means
    // nothing to these items and does not stop the allocation.
    QID dig = Alloc("[REG_DIGIT]\nDIG_HACTIVE  0x140\nDIG_VACTIVE  0xF0\nDIG_BANDS  0x3\nDIG_BITS  0xA\n"
                    "DIG_SIGNED  0x1\nDIG_INPUT  0x0\nOTHER_REG  0x5\n[EOF]\n",
                    Q_MEMORY_DCF);
    ASSERT_NE(dig, 0u) << qortest::ErrorText(Q_CURRENT_SUB_1);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 320);
    EXPECT_EQ(Item(dig, Q_SIZE_Y), 240);
    EXPECT_EQ(Item(dig, Q_SIZE_BAND), 3);
    EXPECT_EQ(Item(dig, Q_SIZE_BIT), 10);
    EXPECT_EQ(Item(dig, Q_SIGN), Q_SIGNED);
    // The type joins the depth and the sign flag in one number.
    EXPECT_EQ(Item(dig, Q_TYPE), 10 | Q_SIGNED);
    EXPECT_EQ(Item(dig, Q_INPUT_MODE), Q_DIGITAL);
    EXPECT_EQ(Item(dig, Q_INIT_FLAG), Q_MEMORY_DCF);
    // A DCF handed over as text has no name to answer with.
    EXPECT_EQ(FormatOf(dig), "");
    EXPECT_EQ(Item(dig, Q_OWNER_SYSTEM), static_cast<int32_t>(hal));
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + dig, nullptr), Q_DIGITIZER);
}

// These two live outside the test because the hook's user pointer is already taken by the
// digitizer's id.
int32_t tReallocs = 0;
int32_t tWidthInHook = 0;
// Runs inside the QdivIdedizi call that changes the format and calls back into the same digitizer,
// first to read and then to set. It relies on the new format being in place when it is called.
int32_t CountRealloc(int32_t type, QHOOKEVENT, void* user)
{
    ++tReallocs;
    tWidthInHook = QdigInquire(*static_cast<QID*>(user), Q_SIZE_X, nullptr);
    // The journal of a digitizer-control window replays its settings from this hook.
    QdivIdedizi(*static_cast<QID*>(user), Q_GRAB_INPUT_GAIN, 200);
    return 0;
}

TEST_F(Digitizers, AFormatUpdateChangesTheSizeInPlaceAndRunsTheReallocationHook)
{
    QID dig = Alloc("Q_RS170");
    ASSERT_NE(dig, 0u);
    tReallocs = 0;
    // The hook gets the address of dig, so the variable has to live as long as the hook can run.
    QdigHookFunction(dig, Q_DCF_REALLOC, CountRealloc, &dig);
    // This and the channel are moved off their defaults so that the update can be seen to reset
    // them.
    QdivIdedizi(dig, Q_GRAB_TRIGGER_SOURCE, Q_SOFTWARE);
    QdigChannel(dig, Q_CH1);
    // A control takes a number, so the text is stored first and passed on as a token. Its
    // registers give 0x320 = 800 by 0x258 = 600.
    const uint32_t token = QorMemoryDcfAdd("[REG_DIGIT]\nDIG_HACTIVE  0x320\nDIG_VACTIVE  0x258\n[EOF]\n");
    QdivIdedizi(dig, Q_DIG_FORMAT_UPDATE, token);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << qortest::ErrorText(Q_CURRENT_SUB_1);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 800);
    EXPECT_EQ(Item(dig, Q_SIZE_Y), 600);
    EXPECT_EQ(Item(dig, Q_SOURCE_SIZE_X), 800) << "the source window follows the new size";
    EXPECT_EQ(tReallocs, 1);
    EXPECT_EQ(tWidthInHook, 800) << "the hook sees the new format";
    EXPECT_EQ(Item(dig, Q_GRAB_TRIGGER_SOURCE), 0) << "controls are back at the DCF's defaults";
    EXPECT_EQ(Item(dig, Q_CHANNEL), Q_DEFAULT);
    // The controls are reset before the hook runs; the other way round this value would be lost.
    EXPECT_EQ(Item(dig, Q_GRAB_INPUT_GAIN), 200) << "what the hook set stays";

    QdivIdedizi(dig, Q_DIG_FORMAT_UPDATE, token);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE) << "a token is used up";
    // 0x40 asks for 64 bits. The text is refused as a whole, so the size stays and the hook does
    // not run again.
    QdivIdedizi(dig, Q_DIG_FORMAT_UPDATE, QorMemoryDcfAdd("[REG_DIGIT]\nDIG_BITS  0x40\n"));
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DIG_DCF);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 800) << "a refused update changes nothing";
    EXPECT_EQ(tReallocs, 1);
}

// The answer is kept apart from the value because some values are answered in another form, such
// as Q_DEFAULT by the setting it leads to.
struct ControlCase {
    int32_t type;
    double value;
    int32_t error;    // 0: taken
    int32_t inquired; // what QdigInquire answers afterwards (when taken)
};

TEST_F(Digitizers, ControlsTakeTheirValuesAndRefuseOthers)
{
    QID dig = Alloc("Q_NTSC");
    ASSERT_NE(dig, 0u);
    // The rows run in order on one digitizer, so Q_DEFAULT for the trigger is tried after it was
    // enabled. Pairs of rows mark the limits: 32 and 33 fields, gain 255 and 256, offset 639 and
    // 640 for 640 columns. The time-out 4294967294 is 2^32 - 2, which reads as -2 in a signed
    // 32-bit answer.
    const ControlCase cases[] = {
        {Q_GRAB_START_MODE, Q_FIELD_START_ODD, 0, Q_FIELD_START_ODD},
        {Q_GRAB_START_MODE, 13, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_MODE, Q_ASYNCHRONOUS, 0, Q_ASYNCHRONOUS},
        {Q_GRAB_FIELD_NUM, 32, 0, 32},
        {Q_GRAB_FIELD_NUM, 33, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_FIELD_NUM, 1.5, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_TRIGGER, Q_ENABLE, 0, Q_ENABLE},
        {Q_GRAB_TRIGGER, Q_DEFAULT, 0, Q_DISABLE},
        {Q_GRAB_TRIGGER_SOURCE, 21, 0, 21},
        {Q_GRAB_TRIGGER_SOURCE, 19, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_TIMEOUT, 4294967294.0, 0, -2},
        {Q_GRAB_TIMEOUT, 0, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_TIMEOUT, Q_DEFAULT, 0, 2000},
        {Q_GRAB_EXPOSURE + 2, Q_ENABLE, 0, Q_ENABLE},
        {Q_GRAB_EXPOSURE + 2, Q_ACTIVATE, 0, Q_ENABLE},
        {Q_GRAB_EXPOSURE + 3, Q_ENABLE, QERR_INVALID_CONTROL_TYPE, 0},
        {Q_GRAB_EXPOSURE_MODE + 1, Q_START_EXPOSURE, 0, Q_LEVEL_HIGH},
        {Q_GRAB_EXPOSURE_MODE + 1, Q_LEVEL_LOW, 0, Q_LEVEL_LOW},
        {Q_GRAB_INPUT_GAIN, 255, 0, 255},
        {Q_GRAB_INPUT_GAIN, 256, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_USER_BIT + 10, 1, 0, 1},
        {Q_USER_BIT + 11, 1, QERR_INVALID_CONTROL_TYPE, 0},
        {Q_USER_BIT, Q_DEFAULT, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_GRAB_DIRECTION_Y, Q_REVERSE, 0, Q_REVERSE},
        {Q_SOURCE_OFFSET_X, 639, 0, 639},
        {Q_SOURCE_OFFSET_X, 640, QERR_INVALID_CONTROL_VALUE, 0},
        {Q_SOURCE_SIZE_Y, 480, 0, 480},
        {Q_SCAN_MODE, Q_PROGRESSIVE, QERR_INVALID_CONTROL_TYPE, 0},
        {Q_BLACK_REF, 10, QERR_INVALID_CONTROL_TYPE, 0},
        {Q_FEATURE_BRIGHTNESS, 10, QERR_INVALID_CONTROL_TYPE, 0},
        {12345, 1, QERR_INVALID_CONTROL_TYPE, 0},
    };
    for (const ControlCase& c : cases) {
        // The value travels as a double, which is how 1.5 can be offered to a whole-number control
        // and be refused.
        QdivIdedizi(dig, c.type, c.value);
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), c.error) << c.type << " " << c.value;
        // Refused rows carry no answer to compare, and some of their types cannot be inquired
        // here.
        if (c.error == 0) {
            EXPECT_EQ(Item(dig, c.type), c.inquired) << c.type << " " << c.value;
        }
    }
    EXPECT_EQ(Item(dig, Q_GRAB_START_MODE), Q_FIELD_START_ODD) << "refused values leave the last taken";
}

TEST_F(Digitizers, RealControlsAreReadAsDoublesAndRounded)
{
    QID dig = Alloc("Q_RS170");
    // Sets both axes at once; each is read back by itself.
    QdivIdedizi(dig, Q_GRAB_SCALE, 0.25);
    EXPECT_EQ(RealItem(dig, Q_GRAB_SCALE_X), 0.25);
    EXPECT_EQ(RealItem(dig, Q_GRAB_SCALE_Y), 0.25);
    // Not every fraction is a scale: 0.25 is taken and 0.3 is refused.
    QdivIdedizi(dig, Q_GRAB_SCALE_Y, 0.3);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
    QdivIdedizi(dig, Q_GRAB_SCALE_X, Q_FILL_DESTINATION);
    EXPECT_EQ(RealItem(dig, Q_GRAB_SCALE), Q_FILL_DESTINATION);
    QdivIdedizi(dig, Q_GRAB_EXPOSURE_TIME + 1, 1234);
    // 1234 / 25 is 49.36, and 49 steps of 25 make 1225.
    EXPECT_EQ(RealItem(dig, Q_GRAB_EXPOSURE_TIME + 1), 1225) << "rounded to the 25 ns exposure clock";
    QdivIdedizi(dig, Q_GRAB_EXPOSURE_TIME_DELAY + 2, 2e12);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
}

TEST_F(Digitizers, ChannelsAndReferences)
{
    QID mono = Alloc("Q_RS170");
    EXPECT_EQ(Item(mono, Q_CHANNEL), Q_DEFAULT);
    EXPECT_EQ(Item(mono, Q_CHANNEL_NUM), 4);
    // Channels are flags, so several can be chosen in one call.
    QdigChannel(mono, Q_CH0 | Q_CH2);
    EXPECT_EQ(Item(mono, Q_CHANNEL), Q_CH0 | Q_CH2);
    QdigChannel(mono, Q_CH1 | Q_SYNC);
    EXPECT_EQ(Item(mono, Q_CHANNEL), Q_CH0 | Q_CH2) << "the sync channel is its own";
    EXPECT_EQ(Item(mono, Q_CHANNEL + Q_SYNC), Q_CH1);
    QdigChannel(mono, Q_CH4);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE) << "four channels only";
    // One argument carries both the kind and the number: the channel becomes the tuner, and the 12
    // is asked for under Q_TUNER_CHANNEL.
    QdigChannel(mono, Q_TUNER_CHANNEL + 12);
    EXPECT_EQ(Item(mono, Q_CHANNEL), Q_TUNER_CHANNEL);
    EXPECT_EQ(Item(mono, Q_TUNER_CHANNEL), 12);
    QdigChannel(mono, Q_TUNER_BAND + Q_CABLE);
    EXPECT_EQ(Item(mono, Q_TUNER_BAND), Q_CABLE);

    QdigReference(mono, Q_WHITE_REF, 200);
    // A channel flag added to the reference picks the band that is set.
    QdigReference(mono, Q_CH1 + Q_BLACK_REF, 7);
    EXPECT_EQ(Item(mono, Q_WHITE_REF), 200);
    EXPECT_EQ(Item(mono, Q_CH1 + Q_BLACK_REF), 7);
    EXPECT_EQ(Item(mono, Q_CH2 + Q_BLACK_REF), 0) << "each band has its own";
    QdigReference(mono, Q_WHITE_REF, Q_DEFAULT);
    EXPECT_EQ(Item(mono, Q_WHITE_REF), 255);
    // One past the largest 8-bit value.
    QdigReference(mono, Q_CONTRAST_REF, 256);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
    // Called just for the error it leaves; the answer is not used.
    Item(mono, Q_HUE_REF);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_INQUIRE_TYPE) << "no hue in monochrome";
    // Frees the board's device for the colour digitizer below.
    QdigFree(mono);

    QID colour = Alloc("Q_PAL");
    // The same item that was refused above is answered here, with the middle of the range as its
    // default.
    EXPECT_EQ(Item(colour, Q_HUE_REF), 128);
    QdigReference(colour, Q_SATURATION_REF, 40);
    EXPECT_EQ(Item(colour, Q_SATURATION_REF), 40);
}

TEST_F(Digitizers, AnIeee1394CameraListsItsFormatsAndFeatures)
{
    QID sys = QsysAlloc(SystemEntry("qor1394.so"), 0, Q_DEFAULT, nullptr);
    QID dig = QdigAlloc(sys, QsysInquire(sys, Q_NUMBER, nullptr), "Q_DEFAULT", Q_DEFAULT, nullptr);
    ASSERT_NE(dig, 0u);
    EXPECT_EQ(Item(dig, Q_INPUT_MODE), Q_DIGITAL);
    const int32_t count = Item(dig, Q_FORMAT_LIST_COUNT), slot = Item(dig, Q_FORMAT_LIST_SLOT_SIZE);
    ASSERT_GT(count, 0);
    // Names lie in slots of equal length, so name i starts at i * slot. The stars show afterwards
    // which bytes the library has not touched.
    std::vector<char> names(size_t(count) * slot, '*');
    QdigInquire(dig, Q_FORMAT_LIST, names.data());
    EXPECT_STREQ(names.data(), "Q_640X480_Y8");
    EXPECT_STREQ(names.data() + slot, "Q_640X480_YUV422");
    EXPECT_EQ(names[size_t(slot) - 1], '*') << "only the name is written into its slot";

    EXPECT_EQ(Item(dig, Q_FEATURE_SHUTTER + Q_FEATURE_MAX), 4095);
    EXPECT_EQ(Item(dig, Q_FEATURE_SHUTTER + Q_FEATURE_MIN), 1);
    // Inside the limits of 1 and 4095 just read, while the next value, 4096, is one past them.
    QdivIdedizi(dig, Q_FEATURE_SHUTTER, 4000);
    EXPECT_EQ(Item(dig, Q_FEATURE_SHUTTER), 4000);
    QdivIdedizi(dig, Q_FEATURE_SHUTTER, 4096);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
    Item(dig, Q_FEATURE_ZOOM);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_INQUIRE_TYPE) << "the camera has no zoom";
    Item(dig, Q_GRAB_EXPOSURE + 1);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_INQUIRE_TYPE) << "nor exposure timers";
    EXPECT_EQ(Item(dig, Q_TRIGGER_SUPPORTED), 1);
    QdigFree(dig);

    dig = QdigAlloc(sys, 0, "Q_1024X768_YUV422", Q_DEFAULT, nullptr);
    EXPECT_EQ(Item(dig, Q_SIZE_X), 1024);
    // YUV 4:2:2 data counts as three bands, like the other colour formats.
    EXPECT_EQ(Item(dig, Q_SIZE_BAND), 3);
    QdigFree(dig);
    dig = QdigAlloc(sys, 0, "Q_ASYNC_ONLY", 0, nullptr);
    ASSERT_NE(dig, 0u);
    EXPECT_EQ(Item(dig, Q_GRAB_MODE), Q_ASYNCHRONOUS);
    // This format starts in asynchronous mode and cannot be switched out of it.
    QdivIdedizi(dig, Q_GRAB_MODE, Q_SYNCHRONOUS);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
}

TEST_F(Digitizers, AnIeee1394DeviceWithoutACameraHasNoDigitizer)
{
    setenv("QOR_SIM_DEVICES_1394", "2", 1);
    // One entry per device: the first has a camera, the second has none. It is set before the
    // systems are allocated.
    setenv("QOR_SIM_SIGNAL_1394", "1,0", 1);
    const void* entry = SystemEntry("qor1394.so");
    QID first = QsysAlloc(entry, 0, Q_DEFAULT, nullptr), second = QsysAlloc(entry, 1, Q_DEFAULT, nullptr);
    EXPECT_NE(QdigAlloc(first, 0, "Q_ASYNC_ONLY", 0, nullptr), 0u);
    EXPECT_EQ(QdigAlloc(second, 1, "Q_ASYNC_ONLY", 0, nullptr), 0u);
    // An invalid system would have given QERR_INVALID_ID, so the second system exists and just its
    // camera is missing.
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DEVICE_NOT_PRESENT);
    // The environment belongs to the whole process and would reach later tests. The checks above
    // do not leave the function on failure, so these lines are reached.
    unsetenv("QOR_SIM_SIGNAL_1394");
    unsetenv("QOR_SIM_DEVICES_1394");
}

TEST_F(Digitizers, FreeingTheSystemFreesItsDigitizer)
{
    QID dig = Alloc("Q_RS170");
    QsysFree(hal);
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + dig, nullptr), 0);
    // The inquiry of the kind raises no error for an object that is gone, so a digitizer inquiry
    // is made to see the id refused.
    Item(dig, Q_SIZE_X);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
}

}  // namespace
