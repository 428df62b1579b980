// The boards that take memory DCFs (Tarsel-II/CL, Halvik, Brinto): the
// imaging library allocates their digitizer from the memory DCF of a valid
// DCF and takes its image format from the DIG_ registers of the register map.

#include "tests/data/DcfSession.h"
#include "tests/qor/QorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using quillon::test::DcfSession;
using quillon::test::EditedDcf;
using quillon::test::FindFamily;

using quillon::test::Members;

struct MemoryDcfBoard {
    const char* plugin;
    const char* section;
    const char* library;  // the library's board driver
};

const MemoryDcfBoard kBoards[] = {
    {"OVATAR2CL", "[OPTION6]", "qortar2cl.so"},
    {"OVAHAL", "[OPTION2]", "qorhal.so"},
    {"OVABRI", "[OPTION1]", "qorbri.so"},
};

struct ImageFormat {
    int32_t sizeX, sizeY, bands, bits, input, colour;
};

class MemoryDcf : public qortest::QorTest {
protected:
    // The format of a digitizer allocated from the session's memory DCF.
    ImageFormat Allocated(const MemoryDcfBoard& board, DcfSession& session)
    {
        EXPECT_EQ(session.engine.data.errorList.loadStatus, 0u);
        EXPECT_EQ(session.engine.ValidateAll(true), 0) << session.PacketTexts();
        EXPECT_EQ(session.engine.compute_hw_register(0, false), 0u);
        std::string text;
        session.engine.save_conf_file(text);
        const QID system = QsysAlloc(qortest::SystemEntry(board.library), 0, Q_DEFAULT, nullptr);
        EXPECT_NE(system, 0u);
        const QID dig = QdigAlloc(system, Q_DEFAULT, text.c_str(), Q_MEMORY_DCF, nullptr);
        EXPECT_NE(dig, 0u) << qortest::ErrorText(Q_CURRENT_SUB_1);
        const ImageFormat format = {Item(dig, Q_SIZE_X), Item(dig, Q_SIZE_Y),     Item(dig, Q_SIZE_BAND),
                                    Item(dig, Q_SIZE_BIT), Item(dig, Q_INPUT_MODE), Item(dig, Q_COLOR_MODE)};
        QdigFree(dig);
        QsysFree(system);
        return format;
    }
    static int32_t Item(QID dig, int32_t type) { return QdigInquire(dig, type, nullptr); }
};

void ExpectFormat(const ImageFormat& got, const ImageFormat& expected)
{
    EXPECT_EQ(got.sizeX, expected.sizeX);
    EXPECT_EQ(got.sizeY, expected.sizeY);
    EXPECT_EQ(got.bands, expected.bands);
    EXPECT_EQ(got.bits, expected.bits);
    EXPECT_EQ(got.input, expected.input);
    EXPECT_EQ(got.colour, expected.colour);
}

TEST_F(MemoryDcf, TheLibraryTakesTheImageFormatOfAStandardFormat)
{
    for (const MemoryDcfBoard& board : kBoards) {
        SCOPED_TRACE(board.plugin);
        EditedDcf dcf(FindFamily(board.plugin), board.section, "Q_CCIR", {});
        ExpectFormat(Allocated(board, dcf.session), {768, 576, 1, 8, Q_ANALOG, Q_MONOCHROME});
    }
}

TEST_F(MemoryDcf, TheLibraryTakesADigitalCameraOfTenBits)
{
    // A 1024 x 1024 progressive camera of 10 bits on the digital inputs.
    const Members camera = {
        {"VDC_DIG", 1},         {"VDC_ANA", 0},         {"VDC_WD8", 0},        {"VDC_D_WD10", 1},
        {"VDT_STD_CCIR", 0},    {"VDT_INTERL", 0},      {"VDT_NINTRL", 1},     {"VDT_HSYNC", 16},
        {"VDT_HBPORCH", 16},    {"VDT_HACTIVE", 1024},  {"VDT_HFPORCH", 8},    {"VDT_HTOTAL", 1064},
        {"VDT_VSYNC", 2},       {"VDT_VBPORCH", 4},     {"VDT_VACTIVE", 1024}, {"VDT_VFPORCH", 2},
        {"VDT_VTOTAL", 1032},   {"PCK_FREQ", 24000000}, {"PCK_CAM_GEN", 1},    {"PCK_CAM_XCHG", 1},
        {"PCK_IPOS", 1},        {"SYC_DIG", 1},         {"SYC_ANA", 0},        {"SYC_MD_CSYN", 0},
        {"SYC_MD_HVSY", 1},     {"SYC_H_IN", 1},        {"SYC_V_IN", 1},       {"SYC_H_IPOS", 1},
        {"SYC_V_IPOS", 1}};
    // Camera Link comes as LVDS (RS-422 for the rules) in mode "10 bits, 1 tap";
    // the Brinto's digital module takes TTL.
    const Members link = {
        {"VDC_422", 1}, {"PCK_I422", 1}, {"SYC_H_I422", 1}, {"SYC_V_I422", 1}, {"CL_ACTIVE_CH0", 1}, {"CL_MODE_CH0", 2}};
    const Members ttl = {
        {"VDC_TTL", 1}, {"PCK_ITTL", 1}, {"SYC_H_ITTL", 1}, {"SYC_V_ITTL", 1}};
    for (const MemoryDcfBoard& board : {kBoards[0], kBoards[2]}) {
        SCOPED_TRACE(board.plugin);
        Members changes = camera;
        const Members& port = board.library == std::string("qortar2cl.so") ? link : ttl;
        changes.insert(changes.end(), port.begin(), port.end());
        EditedDcf dcf(FindFamily(board.plugin), board.section, "Q_CCIR", changes);
        ExpectFormat(Allocated(board, dcf.session), {1024, 1024, 1, 10, Q_DIGITAL, Q_MONOCHROME});
    }
}

}  // namespace
