// The boards and their pages: every page a board lists has its layout on
// that board and the pages edit what the board's infofile is expected to
// hold; the frame offers, counts and makes what the plug-in's lookup builds.

#include "tests/data/BoardTable.h"
#include "tests/uidrivers/UIDriverTestSupport.h"
#include "uidrivers/pages/core/BoardPageLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(BoardPageLookup, EveryListedPageHasItsLayoutAndEditsWhatTheDataHolds)
{
    for (const quillon::test::BoardFamily& family : quillon::test::BoardFamilies()) {
        SCOPED_TRACE(family.plugin);
        const std::unique_ptr<CUISystem> board = uitest::MakeBoard(family.plugin);
        std::set<std::string> edited;
        for (const BoardPage& page : board->GetBoard().pages) {
            const BoardPageLayout* layout = FindBoardPageLayout(board->GetBoard().name, page.pageClass);
            ASSERT_NE(layout, nullptr) << page.pageClass;
            for (const char* identifier : BoundIdentifiers(*layout)) edited.insert(identifier);
            // The tap page validates its mask itself.
            if (layout == &MultiTapLayout()) edited.insert("GTAP_CONFIGURATION");
        }
        EXPECT_EQ(edited, std::set<std::string>(family.boundParams.begin(), family.boundParams.end()));
    }
}

// A lookup that builds a distinct fake page per class and records whom it
// was asked for.
std::vector<std::string> g_asked;
int g_pages[3];
CPageEditor* First() { return reinterpret_cast<CPageEditor*>(&g_pages[0]); }
CPageEditor* Second() { return reinterpret_cast<CPageEditor*>(&g_pages[1]); }
CPageEditor* Other() { return reinterpret_cast<CPageEditor*>(&g_pages[2]); }

BoardPageFactory FakeLookup(const char* boardName, const char* pageClass)
{
    const std::string page = pageClass;
    g_asked.push_back(std::string(boardName) + " " + page);
    if (page == "CUsrBit") return First;
    if (page == "CClCcBits") return Second;
    if (page == "CMultiTap") return nullptr;  // a page this plug-in cannot build
    return Other;
}

struct Lookup : ::testing::Test {
    void SetUp() override
    {
        g_asked.clear();
        SetBoardPageLookup(FakeLookup);
    }
    void TearDown() override { SetBoardPageLookup(nullptr); }
};

TEST_F(Lookup, TheFrameOffersAndMakesWhatTheLookupBuilds)
{
    const std::unique_ptr<CUISystem> tarsel = uitest::MakeBoard("OVATAR2CL");
    auto count = [&tarsel](int32_t category) {
        return tarsel->SendMessage(WM_UISYSTEM_INFO, UISYSTEM_INFO_PAGECOUNT, category);
    };
    auto page = [&tarsel](int32_t category, int32_t index) {
        return reinterpret_cast<CPageEditor*>(tarsel->SendMessage(WM_UISYSTEM_GETPAGE, category, index));
    };
    EXPECT_EQ(count(PAGE_OTHER), 2);
    EXPECT_EQ(count(PAGE_CAMERA), 1) << "the tap page is not built: not offered";
    EXPECT_EQ(count(PAGE_EXPOSURE_SIGNAL), 1);
    EXPECT_EQ(count(PAGE_OVERVIEW), 0);
    EXPECT_EQ(page(PAGE_OTHER, 1), Second());
    // Any other index gives the first page.
    for (int32_t index : {0, 2, 7, -1}) EXPECT_EQ(page(PAGE_OTHER, index), First()) << index;
    EXPECT_EQ(page(PAGE_CAMERA, 1), Other());
    EXPECT_EQ(page(PAGE_VIDEO_TIMING, 0), nullptr);
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked.front(), "Tarsel_II_CL CUsrBit");

    SetBoardPageLookup(nullptr);
    EXPECT_EQ(count(PAGE_OTHER), 0);
    EXPECT_EQ(page(PAGE_OTHER, 0), nullptr);
}

}  // namespace
