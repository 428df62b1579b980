// The Halvik board's variant ("Settings"/"HalvikBoardType" and its dialog)
// and its refusal of two board types.
#include <gtest/gtest.h>

#include "UIDriverTestSupport.h"

using uitest::BoardFixture;
using uitest::ScopedEnv;

namespace {

struct Halvik : BoardFixture {
    CHalvikSystem& Board() { return static_cast<CHalvikSystem&>(Make("OVAHAL")); }
    // An absent entry gives nullopt, which keeps it apart from a stored -1; the tests need to see
    // both states.
    std::optional<int32_t> Stored() const
    {
        auto it = host.settings.numbers.find("HalvikBoardType");
        return it == host.settings.numbers.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
};

}  // namespace

TEST_F(Halvik, AStoredVariantNamesTheSectionWithoutAsking)
{
    for (int32_t variant = 0; variant < 4; ++variant) {
        host.settings.numbers["HalvikBoardType"] = variant;
        // A new board per variant, because a board that has settled its variant keeps it for the
        // run and would not follow the changed setting.
        CHalvikSystem& board = Board();
        EXPECT_EQ(Section(board, 7), board.GetOptionSections()[variant]);
        EXPECT_EQ(board.GetBoardVariant(), variant);
    }
    EXPECT_EQ(ui.choiceDialogs, 0);
    // The setting still holds 3 from the last round, so another board asked with id 0 instead of 7
    // must name the same section.
    EXPECT_EQ(Section(Board(), 0), "[OPTION3]") << "the system id plays no part";
}

TEST_F(Halvik, AMissingVariantIsCreatedAskedOnceAndStoredOnlyWhenTicked)
{
    ui.choice = 2;
    ui.checked = false;
    ui.edit = nullptr;
    CHalvikSystem& board = Board();
    EXPECT_EQ(Section(board, 0), "[OPTION2]");
    EXPECT_EQ(ui.choiceDialogs, 1);
    EXPECT_EQ(ui.preselected, 0) << "the first radio button preselected";
    EXPECT_EQ(ui.dialogCaption, "Halvik Board Type");
    EXPECT_EQ(Stored(), -1) << "created, to ask again at the next start";
    EXPECT_EQ(Section(board, 0), "[OPTION2]");
    EXPECT_EQ(ui.choiceDialogs, 1) << "settled for the run";

    ui.choice = 3;
    ui.checked = true;
    CHalvikSystem& next = Board();
    // Removes the -1 written for the first board, so that the ticked answer 3 has to create the
    // entry.
    host.settings.numbers.erase("HalvikBoardType");
    EXPECT_EQ(Section(next, 0), "[OPTION3]");
    EXPECT_EQ(Stored(), 3);
}

TEST_F(Halvik, NoVariantNeverIndexesPastTheSections)
{
    struct Case {
        std::optional<int32_t> stored;
        bool chosen;      // the dialog closed with OK
        int32_t choice;   // what it answered
        const char* section;
        int dialogs;
    };
    const Case cases[] = {
        {7, false, 0, "[OPTION]", 1},    // stored outside 0..3: asked again
        {-5, true, 1, "[OPTION1]", 1},   // the same, answered
        {4, true, 1, "[OPTION1]", 1},
        {std::nullopt, false, 3, "[OPTION]", 1},  // closed without a choice
        {-1, true, 9, "[OPTION]", 1},             // a choice that is no variant
    };
    for (const Case& c : cases) {
        ui.choiceDialogs = 0;
        ui.choiceOk = c.chosen;
        ui.choice = c.choice;
        ui.checked = true;
        // Each round leaves a value behind: the third row stores 1, which would answer the fourth
        // row, whose point is a missing entry.
        host.settings.numbers.erase("HalvikBoardType");
        if (c.stored) host.settings.numbers["HalvikBoardType"] = *c.stored;
        CHalvikSystem& board = Board();
        EXPECT_EQ(Section(board, 0), c.section) << c.stored.value_or(99) << " " << c.choice;
        EXPECT_EQ(ui.choiceDialogs, c.dialogs);
        // A ticked answer is stored when the dialog closed with OK and the choice is within 0..3.
        // The row (-5, OK, 1) keeps 1; (7, closed, 0) and (-1, OK, 9) both leave -1.
        const int32_t kept = c.chosen && c.choice >= 0 && c.choice < 4 ? c.choice : -1;
        EXPECT_EQ(Stored(), kept) << "what is stored is a variant or -1";
    }
}

TEST_F(Halvik, NoSettingsOrBatchModeAsksNothing)
{
    host.noSettings = true;
    EXPECT_EQ(Section(Board(), 0), "[OPTION]");
    host.noSettings = false;
    host.batch = true;
    EXPECT_EQ(Section(Board(), 0), "[OPTION]");
    EXPECT_EQ(ui.choiceDialogs, 0);
    // The first request had no settings key to write to, so this -1 was created by the batch mode
    // request.
    EXPECT_EQ(Stored(), -1);
}

TEST_F(Halvik, TwoBoardTypesAreRefusedSilently)
{
    // 1050 is the accepted type and serves as the control: it shows that the refusals come from
    // the type and not from the set-up.
    for (int32_t type : {1054, 1056, 1050}) {
        ScopedEnv boardType("QOR_SIM_BOARD_TYPE_HAL", std::to_string(type));
        CHalvikSystem& board = Board();
        const auto system = AllocSystem(board, 0);
        if (type == 1050) {
            EXPECT_NE(system.id, 0u);
            FreeSystem(board, system);
            continue;
        }
        EXPECT_EQ(system.id, 0u) << type;
        EXPECT_TRUE(ui.errors.empty());
        // The refused system was freed: its device can be allocated again.
        ScopedEnv usable("QOR_SIM_BOARD_TYPE_HAL", "1050");
        // The inner variable is in force here. At the end of the round the two are undone in
        // reverse order, so the environment's own value comes back last.
        const auto again = AllocSystem(board, 0);
        EXPECT_NE(again.id, 0u) << type;
        FreeSystem(board, again);
    }
}
