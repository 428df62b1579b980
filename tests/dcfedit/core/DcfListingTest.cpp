// The DCF's text listing and its layout on printed pages; the register
// editor's pages, texts and value reading.

#include <gtest/gtest.h>

#include "DcfDocTestSupport.h"
#include "dcfedit/core/DcfListing.h"
#include "dcfedit/core/RegisterEditorModel.h"
#include "engine/HwRegister.h"

using dcftest::DcfRun;

namespace {

struct DcfListing : apptest::CleanState {};

// The first cell texts of a section's lines.
std::vector<std::string> Heads(const DcfListingSection& section)
{
    // Each line must have at least one cell, since front() on an empty list is undefined. A
    // section without lines gives an empty result.
    std::vector<std::string> heads;
    for (const DcfListingLine& line : section.lines) heads.push_back(line.cells.front().text);
    return heads;
}

// Returns the first line whose first cell equals head, or null if there is none. The pointer goes
// into the section, so the listing has to outlive it.
const DcfListingLine* Find(const DcfListingSection& section, const std::string& head)
{
    for (const DcfListingLine& line : section.lines)
        if (line.cells.front().text == head) return &line;
    return nullptr;
}

TEST_F(DcfListing, SectionsFollowTheDcfFileAndDeveloperModeAddsTheParameters)
{
    DcfRun run(2);
    CDcfDoc* document = run.Open(run.WriteDcf("cam.dcf"));
    ASSERT_TRUE(document);
    CGenParamHandler& engine = *document->GetHandler();
    // An empty camera name is listed as "unnamed". The comments end in a line break, which must
    // not produce a third, empty line.
    engine.data.cameraName.clear();
    engine.data.comments = "first\r\nsecond\r\n";
    gen_par_clss& hidden = engine.data.members.back();
    // A volatile member is left out of the plain listing and appears only in developer mode, so
    // the same one is looked up in both.
    hidden.flags |= MEMBER_VOLATILE;
    hw_reg_clss& reg = *engine.data.registers[0];
    // Only the first register is marked as altered; the second stays untouched to give the
    // "not_modified" line for comparison.
    reg.manuallyAltered = true;
    reg.value = 0xAB;

    const auto plain = BuildDcfListing(engine, false, "Mon Dec 21 20:00:00 2026");
    ASSERT_EQ(plain.size(), 8u);
    EXPECT_EQ(Heads(plain[0]), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Heads(plain[1]), (std::vector<std::string>{"[CAMERA_NAME]", "unnamed"}));
    EXPECT_EQ(Heads(plain[2]), (std::vector<std::string>{"[CONFIG_FILE]", "50CF", engine.data.infofileName,
                                                         "Mon Dec 21 20:00:00 2026"}));
    EXPECT_EQ(Heads(plain[3]).front(), "[INFO_FILE_REV]");
    // The global parameters keep their place as an empty section in the plain listing, so the
    // indexes of the later sections are the same in both modes.
    EXPECT_TRUE(plain[4].lines.empty());
    EXPECT_EQ(plain[4].LineCount(), 0);
    EXPECT_FALSE(Find(plain[5], hidden.GetName()));
    const DcfListingLine* value = Find(plain[6], reg.name);
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->manuallyAltered);
    EXPECT_EQ(value->cells[1].x, DCF_LISTING_VALUE);
    EXPECT_EQ(value->cells[1].text, "0xab");
    EXPECT_EQ(Find(plain[7], reg.name)->cells[1].text, "manually_altered");
    EXPECT_EQ(Find(plain[7], engine.data.registers[1]->name)->cells[1].text, "not_modified");

    const auto developer = BuildDcfListing(engine, true, "now");
    ASSERT_FALSE(developer[4].lines.empty());
    EXPECT_EQ(Heads(developer[4]).front(), "[GLOBAL_PARAMETERS] (Developper mode only)");
    EXPECT_TRUE(Find(developer[4], engine.params.front()->GetIdentifier()));
    EXPECT_TRUE(Find(developer[5], hidden.GetName()));
    // One heading and one line for each parameter would give size() + 1 lines; anything above that
    // comes from the listed choices.
    EXPECT_GT(developer[4].lines.size(), engine.params.size() + 1) << "choices are listed";
}

TEST_F(DcfListing, PrintedLinesFillTwoColumnsAPageBelowTheFirstTwoSections)
{
    // Placement depends only on how many lines a section has, so the lines are all alike.
    auto section = [](int lines) {
        DcfListingSection made;
        for (int i = 0; i < lines; ++i) made.lines.push_back({{{0, "line"}}});
        return made;
    };
    // Comments 2 and camera 2 take rows 0-5 over both columns of page 1.
    const std::vector<DcfListingSection> sections{section(2), section(2), section(7), {}, section(10)};
    // With 10 rows the two leading sections take rows 0-1 and 3-4, each followed by an empty row.
    // The 7 lines of the third fill rows 6-9 of the first column and 6-8 of the second, and the
    // empty line after it takes row 9. The 10 lines of the last section therefore start page 2.
    const auto places = PlaceDcfListing(sections, 10);
    // Pages count from 1, columns and rows from 0.
    auto at = [&](size_t s, size_t l) {
        const DcfListingPlace& p = places[s][l];
        return std::vector<int>{p.page, p.column, p.row};
    };
    EXPECT_EQ(at(1, 1), (std::vector<int>{1, 0, 4}));
    EXPECT_EQ(at(2, 0), (std::vector<int>{1, 0, 6}));
    EXPECT_EQ(at(2, 3), (std::vector<int>{1, 0, 9}));
    EXPECT_EQ(at(2, 4), (std::vector<int>{1, 1, 6})) << "the second column starts below the first two sections";
    // Its empty line ends page 1; an empty section takes no row.
    EXPECT_EQ(at(4, 0), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(at(4, 9), (std::vector<int>{2, 0, 9}));
    EXPECT_EQ(CountDcfListingPages(sections, 10), 2);
    // A page height of 0 rows must still end in a page count instead of looping forever.
    EXPECT_EQ(CountDcfListingPages(sections, 0), 3);
}

TEST(RegisterEditorModel, PagesGroupRunsOfOnePrefix)
{
    // Only neighbours with the same prefix share a page: AB comes back after CD and gets a page of
    // its own. The first and last indexes are both inclusive, so a page of one register has them
    // equal.
    const auto pages = BuildRegisterPages({"AB_ONE", "AB_TWO", "XY", "CD_ONE", "AB_THREE"});
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::tuple<std::string, int, int>> expected{
        {"AB", 0, 1}, {"XY", 2, 2}, {"CD", 3, 3}, {"AB", 4, 4}};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(std::make_tuple(pages[i].prefix, pages[i].first, pages[i].last), expected[i]);
    // A name without an underscore is cut to its first three letters; a shorter one such as "XY"
    // above stays whole.
    EXPECT_EQ(RegisterPrefix("LONGNAME"), "LON");
    EXPECT_TRUE(BuildRegisterPages(std::vector<std::string>{}).empty());
}

TEST(RegisterEditorModel, TypedValuesAreReadInThePageBase)
{
    struct Case {
        const char* text;
        int base;
        bool read;
        uint32_t value;
    };
    // A leading 0x is skipped and does not choose the base: "0x12" on a decimal page is read as
    // 12, not 18. The largest 32-bit value must be read in both bases.
    const Case cases[] = {
        {"0x1F", 16, true, 0x1F}, {"1f", 16, true, 0x1F},        {"0x12", 10, true, 12},
        {"12", 10, true, 12},     {"4294967295", 10, true, ~0u}, {"zz", 16, false, 0},
        {"0xFFFFFFFF", 16, true, ~0u},
    };
    for (const Case& c : cases) {
        uint32_t value = 0;
        EXPECT_EQ(ParseRegisterValue(c.text, c.base, value), c.read) << c.text;
        if (c.read) EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(RegisterValueText(255, 16), "0xff");
    EXPECT_EQ(RegisterValueText(255, 10), "255");
}

TEST(RegisterEditorModel, StatusAndFieldLines)
{
    struct Case {
        bool multi, manual, different;
        const char* text;
    };
    // The value being different is enough for the multi-field wording, even with multi false, so
    // the last two cases repeat the texts of the two above that have it set.
    const Case cases[] = {
        {false, false, false, "Not modified"},
        {false, true, false, "Manually altered."},
        {true, false, false, "Multi-field, not modified."},
        {true, false, true, "Multi-field, different from quillon value."},
        {true, true, false, "Multi-field, manually altered."},
        {true, true, true, "Multi-field, manually altered, different from quillon value."},
        {false, true, true, "Multi-field, manually altered, different from quillon value."},
        {false, false, true, "Multi-field, different from quillon value."},
    };
    for (const Case& c : cases) EXPECT_EQ(RegisterStatusText(c.multi, c.manual, c.different), c.text);
    // The name is padded to 20 characters and name plus width to 26, followed by the value in hex
    // without a prefix. The second name has 22 characters, is not cut, and with "<12>" comes to
    // exactly 26, so its value follows without a space.
    EXPECT_EQ(FieldLineText("MODE", 4, 0xA), "MODE                <4>   a");
    EXPECT_EQ(FieldLineText("A_VERY_LONG_FIELD_NAME", 12, 0), "A_VERY_LONG_FIELD_NAME<12>0");
}

}  // namespace
