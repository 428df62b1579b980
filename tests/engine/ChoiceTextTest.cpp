// The texts of choice references and MatchChoiceText.

#include "engine/ChoiceText.h"
#include "engine/GenParamHandler.h"

#include <gtest/gtest.h>

namespace {

// Checks which text a choice reference stands for by comparing it with a candidate text. A plain
// reference names an entry of the string table, while CHOICE_TEXT_QUOTED turns its number into an
// index of the texts added to an engine. The tests list references with candidates and hand them
// to ExpectMatches, with an engine or without one.
struct Case {
    uint32_t reference;
    const char* text;
    bool matches;
};

void ExpectMatches(const Case* cases, size_t count, const CGenParamHandler* engine)
{
    // A wrong row is recorded with its reference in hex and the loop goes on, so one run shows all
    // of them.
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(MatchChoiceText(c.text, c.reference, engine), c.matches)
            << std::hex << "reference 0x" << c.reference << " text \"" << c.text << '"';
    }
}

TEST(MatchChoiceText, StringTableReferences)
{
    const Case cases[] = {
        {0, "area scan", true},
        {12, "yes", true},
        {12, "Yes", false},   // exact comparison
        {12, "yes ", false},
        {13, "no", true},
        {10, "unused", true},
        {54, "CCIR compatible", true},
        {CHOICE_TEXT_HIDDEN | 12, "yes", true},   // the marks are masked off
        {CHOICE_TEXT_FORCED | 13, "no", true},
        {5000, "", true},     // no such string: the empty text
        {5000, "yes", false},
        // Negative references name string (reference + 100).
        {0x80000000u | (2759 - 100), "yes", true},
        {0x80000000u | (2760 - 100), "yes", false},
        {0x80000000u | (2801 - 100), "CCIR compatible", true},
    };
    ExpectMatches(cases, std::size(cases), nullptr);
}

TEST(MatchChoiceText, QuotedTextReferences)
{
    CGenParamHandler engine;
    // The returned indices 0 and 1 are the numbers the quoted references below use, so the order
    // of these two calls matters.
    EXPECT_EQ(engine.AddInfofileText("8 bits (packed)", 0), 0);
    EXPECT_EQ(engine.AddInfofileText("yes", 0), 1);
    const Case cases[] = {
        {CHOICE_TEXT_QUOTED | 0, "8 bits (packed)", true},
        {CHOICE_TEXT_QUOTED | 0, "8 bits", false},
        {CHOICE_TEXT_QUOTED | CHOICE_TEXT_HIDDEN | 1, "yes", true},
        {CHOICE_TEXT_QUOTED | 2, "", true},  // past the last quoted text
        {CHOICE_TEXT_QUOTED | 2, "yes", false},
    };
    ExpectMatches(cases, std::size(cases), &engine);

    // With no engine there is no list to look in, and a quoted reference gives the empty text.
    const Case withoutEngine[] = {
        {CHOICE_TEXT_QUOTED | 0, "8 bits (packed)", false},
        {CHOICE_TEXT_QUOTED | 0, "", true},
    };
    ExpectMatches(withoutEngine, std::size(withoutEngine), nullptr);
}

TEST(MatchChoiceText, NoTextMatchesOnlyTheEmptyText)
{
    CGenParamHandler engine;
    engine.AddInfofileText("quoted", 0);
    // String 10 of the table reads "unused", and a choice without text must not fall back to it.
    const Case cases[] = {
        {CHOICE_TEXT_NONE, "", true},
        {CHOICE_TEXT_NONE, "quoted", false},
        {CHOICE_TEXT_NONE, "unused", false},
    };
    ExpectMatches(cases, std::size(cases), &engine);
    ExpectMatches(cases, std::size(cases), nullptr);
    EXPECT_EQ(GetChoiceReferenceText(12, nullptr), "yes");
}

}  // namespace
