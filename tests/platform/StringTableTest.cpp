/*
 * Checks that a text table of numbered strings is parsed, looked up by id and unescaped. Most
 * lookups use a shared fixture table, while replacement and escapes are tried on text given in
 * place.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

// The declaration must stay outside the unnamed namespace, or it would name a different function,
// local to this file.
const quillon::StringTable& QuillonStrings_fixture();

namespace {

using quillon::StringTable;

TEST(StringTable, EmbeddedTableIsParsed)
{
    const StringTable& t = QuillonStrings_fixture();
    struct Case { uint32_t id; const char* text; };
    const Case cases[] = {
        {1, "plain text"},
        {0x20, "hex id"},
        {7, "line one\nline two\ttab \"quoted\" back\\slash AA"},
        {8, "trailing backslash \\"},
        {9, "carriage return line"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.Get(c.id), c.text) << "id " << c.id;
    EXPECT_EQ(t.Size(), 5u);  // comments, blank and malformed lines are skipped
}

TEST(StringTable, UnknownIdIsEmpty)
{
    const StringTable& t = QuillonStrings_fixture();
    EXPECT_FALSE(t.Has(2));
    EXPECT_EQ(t.Get(2), "");
    EXPECT_EQ(t.Get(0xFFFFFFFFu), "");
}

TEST(StringTable, LaterEntryReplacesEarlier)
{
    // A tab parts the id from its text and a newline ends the entry.
    StringTable t("5\tfirst\n5\tsecond\n");
    EXPECT_EQ(t.Get(5), "second");
}

TEST(StringTable, Unescape)
{
    struct Case { const char* in; std::string out; };
    // Hex escapes may have one digit, so "\x4g" is byte 4 and "g". Octal ones stop after three:
    // "\1234" is octal 123, which is 83 or "S", then "4". Without a valid escape the backslash is
    // dropped.
    const Case cases[] = {
        {"\\x4g", std::string("\x04g")},
        {"\\xzz", "xzz"},
        {"\\0", std::string(1, '\0')},
        {"\\1234", std::string("S4")},
        {"\\q", "q"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringTable::Unescape(c.in), c.out) << c.in;
}

}  // namespace
