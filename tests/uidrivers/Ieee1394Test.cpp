// The IEEE-1394 board: its camera's formats read from the library, their
// geometry from their names, and the bounds of the format list.
#include <gtest/gtest.h>

#include "UIDriverTestSupport.h"

using uitest::BoardFixture;
using uitest::CallRecorder;
using uitest::ScopedEnv;

namespace {

struct Ieee1394 : BoardFixture {
    CTarselII1394System& Board() { return static_cast<CTarselII1394System&>(Make("ova1394")); }
    static std::vector<int32_t> Geometry(const UISYSTEM_FORMATINFO& info)
    {
        return {info.sizeX, info.sizeY, info.bands, info.bits};
    }

    const std::vector<std::string> cameraModes = {"Q_640X480_Y8",  "Q_640X480_YUV422", "Q_640X480_RGB24",
                                                  "Q_800X600_Y8",  "Q_1024X768_Y8",    "Q_1024X768_YUV422",
                                                  "Q_1280X960_Y8"};
};

}  // namespace

TEST_F(Ieee1394, TheCamerasFormatsComeFromATemporaryDigitizer)
{
    CTarselII1394System& board = Board();
    EXPECT_EQ(Geometry(FormatInfo(board, "Q_DEFAULT")), std::vector<int32_t>({0, 0, 0, 0})) << "before any list";
    const auto system = AllocSystem(board, 0);
    ASSERT_NE(system.id, 0u);
    EXPECT_EQ(Formats(board, system.id, 0), cameraModes);
    // The default geometry is the camera's default format's.
    const QID digitizer = AllocDigitizer(board, system.id, "Q_DEFAULT", 0);
    ASSERT_NE(digitizer, 0u) << "the temporary digitizer was freed";
    const std::vector<int32_t> expected = {QdigInquire(digitizer, Q_SIZE_X, nullptr), QdigInquire(digitizer, Q_SIZE_Y, nullptr),
                                           QdigInquire(digitizer, Q_SIZE_BAND, nullptr),
                                           QdigInquire(digitizer, Q_SIZE_BIT, nullptr)};
    EXPECT_EQ(Geometry(FormatInfo(board, "Q_DEFAULT")), expected);
    EXPECT_NE(expected[0], 0);

    // With the program's digitizer nothing else is allocated.
    CallRecorder allocations("QdigAlloc");
    EXPECT_EQ(Formats(board, system.id, digitizer), cameraModes);
    EXPECT_EQ(allocations.Count(), 0u);
    FreeDigitizer(board, digitizer);
    FreeSystem(board, system);
}

TEST_F(Ieee1394, WithoutACameraThereAreNoFormats)
{
    ScopedEnv camera("QOR_SIM_SIGNAL_1394", "0");
    CTarselII1394System& board = Board();
    const auto system = AllocSystem(board, 0);
    ASSERT_NE(system.id, 0u);
    EXPECT_TRUE(Formats(board, system.id, 0).empty());
    EXPECT_EQ(Geometry(FormatInfo(board, "Q_DEFAULT")), std::vector<int32_t>({0, 0, 0, 0}));
    FreeSystem(board, system);
}

TEST_F(Ieee1394, GeometryOfAName)
{
    struct Case {
        const char* name;
        std::vector<int32_t> geometry;  // size X, size Y, bands, bits
        bool known;
    };
    const Case cases[] = {
        {"Q_640X480_YUV422", {640, 480, 3, 8}, true},
        {"Q_1024X768_Y8", {1024, 768, 1, 8}, true},
        {"Q_800X600_RGB24", {800, 600, 3, 8}, true},
        {"1280X960_Y8", {1280, 960, 1, 8}, true},       // no "Q_"
        {"Q_NOUNDERSCORE", {640, 480, 1, 8}, false},
        {"Q_WIDE_RGB", {640, 480, 3, 8}, false},         // no size
        {"Q_X_Y8", {640, 480, 1, 8}, false},             // a size without numbers
        {"Q_0X480_Y8", {640, 480, 1, 8}, false},
        {"Q_CCIR", {768, 576, 1, 8}, true},              // the standard table
        {"Q_PAL", {768, 576, 3, 8}, true},
    };
    CTarselII1394System& board = Board();
    for (const Case& c : cases) {
        UISYSTEM_FORMATINFO info;
        info.name = c.name;
        EXPECT_EQ(board.GetFormatInfo(&info), c.known) << c.name;
        EXPECT_EQ(Geometry(info), c.geometry) << c.name;
        EXPECT_EQ(info.flag, 0);
    }
}

TEST_F(Ieee1394, FormatNamesAreReadWithinTheirSlots)
{
    // Four slots of eight: a full slot without terminator, a short name, an
    // empty one, and one the library left as it was filled.
    const char names[] = "Q_ABCDEFQ_SHORT\0\0\0\0\0\0\0\0\0********";
    UISystemFormatList list;
    CTarselII1394System::AppendFormatSlots(names, 4, 8, list);
    EXPECT_EQ(list, (std::vector<std::string>{"Q_ABCDEF", "Q_SHORT", "", "********"}));
    list.clear();
    CTarselII1394System::AppendFormatSlots(names, 3, 0, list);
    EXPECT_TRUE(list.empty());
}
