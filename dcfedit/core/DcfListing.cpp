/*
 * Turns the engine's data into sections of text lines and lays those lines out on printed pages.
 * BuildDcfListing reads the engine and returns self-contained text; PlaceDcfListing and
 * CountDcfListingPages work on that result alone and need no engine. Placement depends on the
 * order of the sections, because the first two form the head of page 1, so a section without
 * content stays in the list as an empty one.
 */
#include "dcfedit/core/DcfListing.h"

#include <ctime>

#include "engine/ChoiceText.h"
#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

namespace {

std::string Hex(uint32_t value)
{
    return quillon::Format("0x%x", value);
}

DcfListingLine Line(std::string text)
{
    return DcfListingLine{{{0, std::move(text)}}};
}

DcfListingLine Pair(int x, std::string name, std::string value)
{
    return DcfListingLine{{{x, std::move(name)}, {DCF_LISTING_VALUE, std::move(value)}}};
}

// Splits the comment text at line feeds and drops a carriage return before each. Blank lines
// inside the text are kept, but a final line feed adds no extra line: "a\r\n\r\nb\n" gives "a", ""
// and "b".
DcfListingSection Comments(const CGenParamHandler& engine)
{
    DcfListingSection section;
    const std::string& text = engine.data.comments;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        section.lines.push_back(Line(piece));
        // Steps past the line feed. For the last piece this lands beyond the end of the text,
        // which ends the loop.
        start = end + 1;
    }
    return section;
}

DcfListingSection GlobalParameters(CGenParamHandler& engine)
{
    DcfListingSection section;
    section.lines.push_back(Line("[GLOBAL_PARAMETERS] (Developper mode only)"));
    for (const auto& param : engine.params) {
        section.lines.push_back(Pair(DCF_LISTING_NAME, param->GetIdentifier(), Hex(param->value)));
        for (const CMemberAlias& choice : param->choices) {
            // A choice is listed by member only when its index lies inside the member table; the
            // bound is tested before the table is read. Any other choice falls back to its text,
            // marked as an associated string.
            if (choice.HasMember() && static_cast<size_t>(choice.member) < engine.data.members.size()) {
                const gen_par_clss& member = engine.data.members[static_cast<size_t>(choice.member)];
                section.lines.push_back(Pair(DCF_LISTING_SUBITEM, member.GetName(), Hex(member.value)));
            } else {
                section.lines.push_back(DcfListingLine{{{DCF_LISTING_SUBITEM,
                    GetChoiceReferenceText(choice.text, &engine) + "        (associated string)"}}});
            }
        }
    }
    return section;
}

DcfListingSection Members(const CGenParamHandler& engine, bool developerMode)
{
    DcfListingSection section;
    section.lines.push_back(Line("[GENERAL_PARAMETERS]"));
    for (const gen_par_clss& member : engine.data.members) {
        // Volatile members are left out unless developer mode is on, so the same engine gives a
        // shorter section for ordinary users.
        if (member.IsVolatile() && !developerMode) continue;
        section.lines.push_back(Pair(DCF_LISTING_NAME, member.GetName(), Hex(member.value)));
    }
    return section;
}

DcfListingSection Registers(const CGenParamHandler& engine, bool developerMode)
{
    DcfListingSection section;
    section.lines.push_back(Line("[REG_DIGIT]"));
    for (int i = 0; i < engine.data.registerCount; ++i) {
        // The register is dereferenced without a test, so the first registerCount entries must be
        // filled. ModificationState relies on the same rule.
        const hw_reg_clss& reg = *engine.data.registers[static_cast<size_t>(i)];
        DcfListingLine line = Pair(DCF_LISTING_NAME, reg.name, Hex(reg.value));
        line.manuallyAltered = reg.manuallyAltered;
        section.lines.push_back(line);
        // Field lines appear in developer mode only, and only for registers with two or more
        // fields.
        if (!developerMode || reg.fieldCount <= 1) continue;
        for (int f = 0; f < reg.fieldCount; ++f) {
            const hw_field_clss* field = reg.fields[static_cast<size_t>(f)].get();
            // A field slot may be null; it is passed over and takes no row.
            if (field) section.lines.push_back(Pair(DCF_LISTING_SUBITEM, field->name, Hex(field->value)));
        }
    }
    return section;
}

DcfListingSection ModificationState(const CGenParamHandler& engine)
{
    DcfListingSection section;
    section.lines.push_back(Line("[REG_MODIF_STATE]"));
    for (int i = 0; i < engine.data.registerCount; ++i) {
        const hw_reg_clss& reg = *engine.data.registers[static_cast<size_t>(i)];
        section.lines.push_back(Pair(DCF_LISTING_NAME, reg.name, reg.manuallyAltered ? "manually_altered" : "not_modified"));
    }
    return section;
}

}  // namespace

std::vector<DcfListingSection> BuildDcfListing(CGenParamHandler& engine, bool developerMode, const std::string& now)
{
    const std::string& camera = engine.data.cameraName;
    std::vector<DcfListingSection> sections;
    sections.push_back(Comments(engine));
    sections.push_back({{Line("[CAMERA_NAME]"), Line(camera.empty() ? "unnamed" : camera)}});
    sections.push_back({{Line("[CONFIG_FILE]"), Line("50CF"), Line(engine.data.infofileName), Line(now)}});
    sections.push_back({{Line("[INFO_FILE_REV]"), Line(engine.data.revision), Line(engine.GetProductName())}});
    // Outside developer mode an empty section holds this place, so the later sections keep their
    // indexes. It has no lines and therefore takes no row in print, not even the blank one.
    sections.push_back(developerMode ? GlobalParameters(engine) : DcfListingSection{});
    sections.push_back(Members(engine, developerMode));
    sections.push_back(Registers(engine, developerMode));
    sections.push_back(ModificationState(engine));
    return sections;
}

std::string ListingTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 24 characters with the C locale's names, since %e pads a one-digit day with a
    // space; the terminator makes 25, which fits.
    char text[32] = {};
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return text;
}

// Walks one position through the pages, a step per line and one more after each section that has
// lines. With 10 rows and sections of 2, 1 and 10 lines, the first two take rows 0-1 and 3, and
// the third starts at row 5. It fills rows 5-9 of both columns of page 1, and a fourth section
// would start on page 2 at row 1, after the blank row.
std::vector<std::vector<DcfListingPlace>> PlaceDcfListing(const std::vector<DcfListingSection>& sections,
                                                          int rowsPerColumn)
{
    std::vector<std::vector<DcfListingPlace>> places(sections.size());
    if (rowsPerColumn <= 0) return places;
    DcfListingPlace at{1, 0, 0};
    // Below the first two sections, which stand over both columns of page 1.
    int firstPageTop = 0;
    // Moves to the next row, then the second column, then a new page. It reads firstPageTop by
    // reference, so it sees the value set when the third section begins.
    auto advance = [&] {
        if (++at.row < rowsPerColumn) return;
        if (at.column == 0) {
            at.column = 1;
            at.row = at.page == 1 ? firstPageTop : 0;
            return;
        }
        at = {at.page + 1, 0, 0};
    };
    for (size_t s = 0; s < sections.size(); ++s) {
        // The top is fixed once, before the third section's first line. If the head has already
        // run out of the first column, it stays 0.
        if (s == 2 && at.page == 1 && at.column == 0) firstPageTop = at.row;
        for (size_t l = 0; l < sections[s].lines.size(); ++l) {
            places[s].push_back(at);
            advance();
        }
        if (!sections[s].lines.empty()) advance();
    }
    return places;
}

int CountDcfListingPages(const std::vector<DcfListingSection>& sections, int rowsPerColumn)
{
    const int perPage = 2 * rowsPerColumn;
    if (perPage <= 0) return 3;
    int total = 0;
    for (const DcfListingSection& section : sections) total += section.LineCount();
    // Division rounded up: with 20 rows a page, 45 rows give (45 + 19) / 20 = 3, and no rows give
    // 0.
    return (total + perPage - 1) / perPage;
}
