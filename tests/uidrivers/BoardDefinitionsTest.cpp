// The eight board definitions: what each plug-in answers for information,
// and every override as one table over all eight boards (option section by
// board type, display mode, depth, timer count, formats, pages), with the
// base answers where a board keeps them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UIDriverTestSupport.h"

using uitest::BoardFixture;
using uitest::CallRecorder;
using uitest::FamilyOf;
using uitest::PlugInNames;
using uitest::ScopedEnv;

namespace {

// Holds the eight board definitions to tables of expected answers. The cases make a plug-in by
// name, send it the messages the program would send and compare what comes back as the result,
// through a pointer or in a list. Where an answer depends on the hardware, a simulator variable is
// set before the system is allocated. Several cases pass system id 0 instead, for the answers a
// board gives without a system.
struct BoardInfo {
    const char* plugin;
    const char* name;
    const char* description;
    int32_t systemType;
    int32_t boardMode;
    // Either a DCF file name or the name of a built-in format; both go to the digitizer allocation
    // as text.
    const char* defaultDcf;
    const char* bitmap;
    // "<null>" is expected where a board has no infofile; the last case of these tests passes over
    // such a board.
    const char* infofile;
    const char* helpFile;
    int32_t timers;
};

// The numbers are written out, so a changed constant in a header shows up here as a difference
// instead of moving the expectation along.
const BoardInfo kBoards[] = {
    {"OVATAR2CL", "Tarsel_II_CL", "Tarsel_II_CL Color PCI Grabber", 32, 2, "rs170.dcf", "tarsel2cl.bmp", "halvik.inf",
     "halvik.hlp", 2},
    {"OVAHAL", "Halvik", "Halvik PCI Frame Grabber", 17, 2, "rs170.dcf", "halvik.bmp", "halvik.inf", "halvik.hlp", 2},
    {"OVAFEN2", "Fennix_II", "Fennix_II", 30, 1, "Q_DEFAULT", "fennix2.bmp", "fennix.inf", "fennix.hlp", 2},
    {"OVADRAVIOPLUS", "Dravio Plus", "Dravio Plus Color PCI Grabber", 38, 1, "Q_DEFAULT", "dravioplus.bmp",
     "dravioplus.inf", "dravioplus.hlp", 2},
    {"OVADRAVIO", "Dravio", "Dravio Color PCI Grabber", 34, 1, "Q_DEFAULT", "dravio.bmp", "dravio.inf", "dravio.hlp", 2},
    {"OVAZELMAR", "Zelmar", "Zelmar Color PCI Grabber", 25, 1, "Q_DEFAULT", "zelmar.bmp", "zelmar.inf", "zelmar.hlp", 2},
    {"OVABRI", "Brinto", "Brinto PCI Frame Grabber", 16, 2, "rs170.dcf", "brinto.bmp", "brinto.inf", "brinto.hlp", 2},
    {"ova1394", "Tarsel_II_1394", "Tarsel_II_1394 Standard", 22, 0, "Q_DEFAULT", "Tarsel2_1394.bmp", "<null>",
     "qor1394.hlp", 0},
};

struct Boards : BoardFixture {
    // A system of the plug-in's board on a device of the given board type.
    QID SystemOfType(CUISystem& board, const std::string& plugin, int32_t boardType)
    {
        // The variable is set for this allocation and put back on return. The callers ask for the
        // section after that, so a system must keep the board type it was allocated with.
        ScopedEnv type("QOR_SIM_BOARD_TYPE_" + FamilyOf(plugin), std::to_string(boardType));
        return AllocSystem(board, 0).id;
    }
};

}  // namespace

TEST_F(Boards, EachAnswersItsInformation)
{
    for (const BoardInfo& info : kBoards) {
        SCOPED_TRACE(info.plugin);
        CUISystem& board = Make(info.plugin);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_NAME), info.name);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_DESCRIPTION), info.description);
        EXPECT_EQ(Send(board, WM_UISYSTEM_INFO, UISYSTEM_INFO_SYSTEMTYPE), info.systemType);
        EXPECT_EQ(Send(board, WM_UISYSTEM_INFO, UISYSTEM_INFO_BOARDMODE), info.boardMode);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_DEFAULTDCF), info.defaultDcf);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_BITMAP), info.bitmap);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_INFOFILE), info.infofile);
        EXPECT_EQ(Text(board, UISYSTEM_INFO_HELPFILE), info.helpFile);
        EXPECT_EQ(Send(board, WM_UISYSTEM_INFO, UISYSTEM_INFO_TIMERCOUNT), info.timers);
        // Indexes outside the known requests are answered with 0, negative ones included.
        for (int32_t index : {0, 1, 2, 3, 14, -1}) EXPECT_EQ(Send(board, WM_UISYSTEM_INFO, index), 0) << index;
        EXPECT_EQ(Send(board, WM_USER + 14), 0) << "no fourteenth request";
    }
}

TEST_F(Boards, OptionSectionByBoardType)
{
    struct Case {
        const char* plugin;
        int32_t boardType;  // 0: asked with system id 0
        const char* section;
    };
    // Values next to the special ones are here too: ZELMAR has its own sections for 41 to 43,
    // while 40 and 44 fall back to "[OPTION]".
    const Case cases[] = {
        {"OVATAR2CL", 20, "[OPTION6]"},    {"OVATAR2CL", 0, "[OPTION6]"},
        {"OVAFEN2", 25, "[OPTION_II]"},    {"OVAFEN2", 281, "[OPTION_II_DIG]"},
        {"OVAFEN2", 26, "[OPTION_II]"},    {"OVAFEN2", 0, "[OPTION_II]"},
        {"OVADRAVIOPLUS", 60, "[OPTION]"}, {"OVADRAVIO", 70, "[OPTION]"},
        {"OVAZELMAR", 40, "[OPTION]"},     {"OVAZELMAR", 41, "[OPTION_NIMBET_II_STD]"},
        {"OVAZELMAR", 42, "[OPTION_NIMBET_II_RGB]"}, {"OVAZELMAR", 43, "[OPTION_NIMBET_II_DUAL]"},
        {"OVAZELMAR", 44, "[OPTION]"},     {"OVAZELMAR", 0, "[OPTION]"},
        {"OVABRI", 20, "[OPTION]"},        {"OVABRI", 21, "[OPTION1]"},
        {"OVABRI", 22, "[OPTION1]"},       {"OVABRI", 23, "[OPTION]"},
        {"ova1394", 1, "[TARSEL_II_1394]"}, {"ova1394", 0, "[TARSEL_II_1394]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " board type " + std::to_string(c.boardType));
        CUISystem& board = Make(c.plugin);
        // Board type 0 allocates nothing and asks with id 0, for which a board must name its usual
        // section.
        const QID system = c.boardType ? SystemOfType(board, c.plugin, c.boardType) : 0;
        ASSERT_TRUE(c.boardType == 0 || system != 0);
        // Created after the allocation, so that inquiries made while allocating do not count.
        CallRecorder inquiries("QsysInquire");
        EXPECT_EQ(Section(board, system), c.section);
        if (c.boardType == 0) {
            EXPECT_EQ(inquiries.Count(), 0u) << "system id 0 is not asked";
        }
        if (system) QsysFree(system);
    }
}

TEST_F(Boards, DisplayModeOfADualScreen)
{
    for (const std::string& plugin : PlugInNames()) {
        SCOPED_TRACE(plugin);
        // These three boards follow the screen; the others answer window mode even when the
        // simulated screen is dual.
        const bool follows = plugin == "OVAHAL" || plugin == "OVAFEN2" || plugin == "OVABRI";
        for (bool dual : {false, true}) {
            ScopedEnv screen("QOR_SIM_DUAL_SCREEN_" + FamilyOf(plugin), dual ? "1" : "0");
            CUISystem& board = Make(plugin);
            const auto system = AllocSystem(board, 0);
            ASSERT_NE(system.id, 0u);
            // The handler must write the mode in either case, since a value left alone would reach
            // the program as a mode.
            int32_t mode = 12345;  // whatever the program preset
            // The message result is 0 even on success; the answer travels through the pointer in
            // the last parameter.
            EXPECT_EQ(Send(board, WM_UISYSTEM_GETDISPLAYMODE, system.id, reinterpret_cast<quillon::LParam>(&mode)), 0);
            EXPECT_EQ(mode, follows && dual ? Q_DUAL_SCREEN_MODE : Q_WIN_MODE) << "dual " << dual;
            EXPECT_TRUE(FreeSystem(board, system));
        }
    }
}

TEST_F(Boards, DepthOfDeepImages)
{
    for (const std::string& plugin : PlugInNames()) {
        SCOPED_TRACE(plugin);
        // The boards that raise the depth to 16 for deep images; the rest stay at 8 for the same
        // sizes.
        const bool deep = plugin == "OVATAR2CL" || plugin == "OVAHAL" || plugin == "OVABRI";
        CUISystem& board = Make(plugin);
        // 14 and 15 lie on the two sides of the limit: a deep board answers 8 for 14 bits and 16
        // for 15.
        for (int32_t bits : {8, 14, 15, 16}) {
            UISYSTEM_FORMATINFO record{"", 640, 480, bits, 1, 1};
            int32_t depth = 8;
            EXPECT_EQ(Send(board, WM_UISYSTEM_GETDEPTH, reinterpret_cast<quillon::WParam>(&record),
                           reinterpret_cast<quillon::LParam>(&depth)),
                      0);
            EXPECT_EQ(depth, deep && bits > 14 ? 16 : 8) << bits << " bits";
        }
    }
}

TEST_F(Boards, FormatsOfEachBoard)
{
    const std::map<std::string, std::vector<std::string>> formats = {
        {"OVATAR2CL", {"Q_RS170", "Q_CCIR"}},
        {"OVAHAL", {"Q_RS170", "Q_CCIR"}},
        {"OVAFEN2", {"Q_RS170", "Q_CCIR"}},
        {"OVADRAVIOPLUS", {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}},
        {"OVADRAVIO", {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}},
        {"OVAZELMAR", {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}},
        {"OVABRI", {"Q_RS170", "Q_CCIR"}},
        {"ova1394", {"Q_RS170", "Q_NTSC"}},  // without a system
    };
    for (const std::string& plugin : PlugInNames()) {
        SCOPED_TRACE(plugin);
        CUISystem& board = Make(plugin);
        EXPECT_EQ(Formats(board, 0, 0), formats.at(plugin));
        // The list is appended to, whatever ids the program passes.
        UISystemFormatList list = {"kept"};
        // The second id belongs to nothing allocated here, and the formats must come out the same.
        UISYSTEM_GETFORMATS ids{0, 0x12345};
        Send(board, WM_UISYSTEM_GETFORMATS, reinterpret_cast<quillon::WParam>(&ids),
             reinterpret_cast<quillon::LParam>(&list));
        EXPECT_EQ(list.front(), "kept");
        // A handler that cleared or replaced the list would lose the program's entries. OVAHAL
        // adds two formats to the one already there, which makes 3.
        EXPECT_EQ(list.size(), formats.at(plugin).size() + 1);
    }
}

TEST_F(Boards, StandardFormatGeometry)
{
    struct Case {
        const char* name;
        int32_t sizeX, sizeY, bands;
    };
    // Names match exactly: "q_pal" is not Q_PAL and gets the fallback of 640 x 480 with one band,
    // as does the unlisted Q_SECAM.
    const Case cases[] = {
        {"Q_RS170", 640, 480, 1}, {"Q_DEFAULT", 640, 480, 1}, {"Q_RS170_VIA_RGB", 640, 480, 1},
        {"Q_CCIR", 768, 576, 1},  {"Q_CCIR_VIA_RGB", 768, 576, 1}, {"Q_NTSC", 640, 480, 3},
        {"Q_PAL", 768, 576, 3},   {"q_pal", 640, 480, 1},   {"Q_SECAM", 640, 480, 1},
    };
    for (const std::string& plugin : PlugInNames()) {
        if (plugin == "ova1394") continue;  // its own geometry (Ieee1394Test)
        CUISystem& board = Make(plugin);
        for (const Case& c : cases) {
            const UISYSTEM_FORMATINFO info = FormatInfo(board, c.name);
            // Compared as one vector, so a failure prints the whole geometry. Bits 8 and flag 0
            // hold for every format in the table.
            EXPECT_EQ(std::vector<int32_t>({info.sizeX, info.sizeY, info.bands, info.bits, info.flag}),
                      std::vector<int32_t>({c.sizeX, c.sizeY, c.bands, 8, 0}))
                << plugin << " " << c.name;
        }
    }
    // A null name is refused with false instead of getting the fallback geometry.
    EXPECT_FALSE(Make("OVAHAL").GetFormatInfo(nullptr));
}

TEST_F(Boards, PagesOfEachBoardAndNoneWithoutWindows)
{
    // Category and page class, in the order offered. A category may hold several pages, as 2 does
    // for OVATAR2CL with CClConfiguration and CMultiTap.
    const std::map<std::string, std::vector<std::pair<int32_t, std::string>>> pages = {
        {"OVATAR2CL",
         {{0, "CUsrBit"}, {0, "CClCcBits"}, {2, "CClConfiguration"}, {2, "CMultiTap"}, {6, "CTimerOutput"}}},
        {"OVAHAL", {{0, "CUsrBit"}, {2, "CMultiTap"}, {6, "CTimerOutput"}}},
        {"OVAFEN2", {{0, "CAdvancedDlg"}, {2, "CMultiTap"}, {6, "CTimerOutput"}}},
        {"OVADRAVIOPLUS", {}},
        {"OVADRAVIO", {}},
        {"OVAZELMAR", {{0, "CAdvancedDlg"}}},
        {"OVABRI", {{0, "CDigBit"}, {6, "CExpOther"}}},
        {"ova1394", {}},
    };
    for (const std::string& plugin : PlugInNames()) {
        SCOPED_TRACE(plugin);
        CUISystem& board = Make(plugin);
        std::vector<std::pair<int32_t, std::string>> offered;
        // Read from the definition itself, which lists its pages whether or not they can be built.
        for (const BoardPage& page : board.GetBoard().pages) offered.emplace_back(page.category, page.pageClass);
        EXPECT_EQ(offered, pages.at(plugin));
        // The pages are built by the plug-in files only: a board linked
        // without them offers none.
        for (int32_t category = 0; category <= 10; ++category) {
            // The range covers the categories used above, 0, 2 and 6, so the count must be 0 even
            // where the definition names pages.
            EXPECT_EQ(Send(board, WM_UISYSTEM_INFO, UISYSTEM_INFO_PAGECOUNT, category), 0);
            EXPECT_EQ(Send(board, WM_UISYSTEM_GETPAGE, category, 0), 0);
        }
    }
}

TEST_F(Boards, EverySectionIsInTheBoardsInfofile)
{
    for (const std::string& plugin : PlugInNames()) {
        CUISystem& board = Make(plugin);
        // The text pointer comes back as the message result and is null for a board without an
        // infofile.
        const char* infofile = reinterpret_cast<const char*>(Send(board, WM_UISYSTEM_INFO, UISYSTEM_INFO_INFOFILE));
        if (!infofile) continue;
        std::ifstream in(std::string(UIDRIVERS_DATA_DIR) + "/" + infofile);
        ASSERT_TRUE(in) << infofile;
        std::stringstream text;
        text << in.rdbuf();
        // The newlines on both sides demand a line that holds the section heading alone. A heading
        // on the very first line of the file, or one followed by a carriage return or a blank,
        // would not be found.
        for (const std::string& section : board.GetOptionSections())
            EXPECT_NE(text.str().find("\n" + section + "\n"), std::string::npos) << plugin << " " << section;
    }
}
