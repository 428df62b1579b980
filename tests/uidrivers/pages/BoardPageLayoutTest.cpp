// The board pages' layouts: the page each board gets for a class, and
// layouts a window can be built from (one control per id, every bound
// control a check box or a drop-down list).

#include "uidrivers/pages/core/BoardPageLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks the layout tables without building a window. One test looks layouts up by board name and
// page class and compares the returned addresses, so each layout function has to return the same
// object on every call. The other walks this array, so a layout left out of it goes unchecked
// there.
const BoardPageLayout* const kAllLayouts[] = {
    &UsrBitLayout(), &ClCcBitsLayout(),        &TimerOutputLayout(), &AdvancedUseOutLayout(), &AdvancedRgbPathLayout(),
    &DigBitLayout(), &ExpOtherLayout(), &ClConfigurationLayout(), &MultiTapLayout(),
};

TEST(BoardPageLayout, EachBoardGetsItsOwnAdvancedPage)
{
    // Only CAdvancedDlg depends on the board: Halvik has none, yet it gets CMultiTap like
    // Fennix_II. Class names match by exact case, so "cdigbit" finds nothing, and a null class
    // gives null.
    const struct {
        const char* board;
        const char* pageClass;
        const BoardPageLayout* layout;
    } cases[] = {
        {"Fennix_II", "CAdvancedDlg", &AdvancedUseOutLayout()},
        {"Zelmar", "CAdvancedDlg", &AdvancedRgbPathLayout()},
        {"Halvik", "CAdvancedDlg", nullptr},
        {nullptr, "CAdvancedDlg", nullptr},
        {"Halvik", "CMultiTap", &MultiTapLayout()},
        {"Fennix_II", "CMultiTap", &MultiTapLayout()},
        {"Tarsel_II_CL", "CClConfiguration", &ClConfigurationLayout()},
        {"Brinto", "CDigBit", &DigBitLayout()},
        {"Brinto", "CExpOther", &ExpOtherLayout()},
        {"Brinto", "cdigbit", nullptr},
        {"Brinto", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board ? c.board : "(none)") + " " + (c.pageClass ? c.pageClass : "(none)"));
        EXPECT_EQ(FindBoardPageLayout(c.board, c.pageClass), c.layout);
    }
    // Tells the two CAdvancedDlg layouts apart by content; at(0) throws on an empty list, which
    // fails the test.
    EXPECT_STREQ(BoundIdentifiers(AdvancedUseOutLayout()).at(0), "GEXP_USE_OUT");
    EXPECT_STREQ(BoundIdentifiers(AdvancedRgbPathLayout()).at(0), "GGRB_RGB_PATH");
}

TEST(BoardPageLayout, ControlsAreUniqueAndBoundOnlyWhereTheyCanBe)
{
    for (const BoardPageLayout* layout : kAllLayouts) {
        SCOPED_TRACE(layout->pageClass);
        std::set<int32_t> ids;
        for (const PageControl& control : layout->controls) {
            // insert gives false in second when the id was already seen in this layout.
            EXPECT_TRUE(ids.insert(control.id).second) << control.id;
            const bool bindable = control.kind == PageControlKind::CheckBox || control.kind == PageControlKind::ComboBox;
            // Equality checks both directions: a check box without an identifier fails, and so
            // does a picture with one.
            EXPECT_EQ(control.identifier != nullptr, bindable) << control.id;
            // Pictures carry text in the CMultiTap layout alone, and there every one must.
            EXPECT_EQ(control.text != nullptr, control.kind == PageControlKind::CheckBox ||
                                                   (control.kind == PageControlKind::Picture && layout == &MultiTapLayout()))
                << control.id;
        }
    }
}

}  // namespace
