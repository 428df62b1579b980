// The journal: one entry per kind and type, replaced values keeping their
// id and place, removal by type, and the C source it is written as.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "knobset/core/DigSettingJournal.h"
#include "knobset/core/Knobcode.h"
#include "qor/qor.h"
#include "tests/platform/TempDir.h"

namespace {

using quillon::test::ReadFile;
using quillon::test::TempDir;

// Recording a pair of kind and type that is already present overwrites the value inside the
// existing entry. The scale set to 0.5 and then to 0.25 stays first in the list with its old id,
// ahead of the black reference recorded between the two.
TEST(DigSettingJournal, ASecondValueReplacesTheFirstAndKeepsItsIdAndPlace)
{
    CDigSettingJournal journal;
    int32_t scale = journal.Record(DIGSETTING_CONTROL, Q_GRAB_SCALE_X, 0.5);
    int32_t black = journal.Record(DIGSETTING_REFERENCE, Q_BLACK_REF, 40);
    int32_t again = journal.Record(DIGSETTING_CONTROL, Q_GRAB_SCALE_X, 0.25);
    EXPECT_EQ(again, scale);
    EXPECT_GT(black, scale);
    std::vector<CDigSetting> entries = journal.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, scale);
    EXPECT_EQ(entries[0].value, 0.25);
    EXPECT_EQ(entries[1].id, black);
}

TEST(DigSettingJournal, KindAndTypeTogetherNameAnEntryAndIdsAreNeverReused)
{
    CDigSettingJournal journal;
    // Type 4003 is recorded under two kinds, which makes two entries, not a replacement.
    int32_t control = journal.Record(DIGSETTING_CONTROL, 4003, 1);
    int32_t reference = journal.Record(DIGSETTING_REFERENCE, 4003, 2);
    EXPECT_NE(control, reference);
    EXPECT_EQ(journal.Count(), 2u);

    CDigSettingJournal other;
    int32_t elsewhere = other.Record(DIGSETTING_CONTROL, 4003, 1);
    EXPECT_GT(elsewhere, reference) << "one counter for every journal";
    journal.Clear();
    // Clearing drops the entries but leaves the counter alone, so an id held from before the clear
    // can't come to mean a new entry.
    EXPECT_GT(journal.Record(DIGSETTING_CONTROL, 4003, 1), elsewhere) << "a cleared journal takes fresh ids";
}

TEST(DigSettingJournal, RemovingATypeTakesEntriesOfEveryKind)
{
    CDigSettingJournal journal;
    journal.Record(DIGSETTING_CONTROL, 4019, 10);
    int32_t kept = journal.Record(DIGSETTING_CONTROL, 4011, 1);
    journal.Record(DIGSETTING_REFERENCE, 4019, 30);
    // Removal looks at the type alone, unlike Record, which matches kind and type. Both 4019
    // entries go, whatever their kind, and the 4011 recorded between them stays.
    journal.RemoveType(4019);
    ASSERT_EQ(journal.Count(), 1u);
    EXPECT_EQ(journal.Entries()[0].id, kept);
    EXPECT_TRUE(journal.FindById(kept));
    EXPECT_FALSE(journal.FindById(kept + 100));
}

TEST(TruncToLong, TruncatesTowardZeroAndKeepsTheLow32Bits)
{
    EXPECT_EQ(TruncToLong(2.9), 2);
    EXPECT_EQ(TruncToLong(-2.9), -2);
    // 2147483648 is 2^31, one past INT32_MAX, and its low 32 bits read as a signed number are
    // INT32_MIN.
    EXPECT_EQ(TruncToLong(2147483648.0), INT32_MIN);
    EXPECT_EQ(TruncToLong(static_cast<double>(Q_CH2)), Q_CH2);
    EXPECT_EQ(TruncToLong(4294967296.0 + 5), 5);
    // A double this large is a whole multiple of 2^32, so its low 32 bits are zero. NAN has no
    // integer part and gives 0 as well.
    EXPECT_EQ(TruncToLong(1e300), 0);
    EXPECT_EQ(TruncToLong(NAN), 0);
}

// Both the golden copy and the FormatJournal test are built from these six entries, so a change
// here must be carried into Knobcode.golden.c and the line count below.
std::vector<CDigSetting> SampleSettings()
{
    return {
        {1, DIGSETTING_CONTROL, Q_GRAB_SCALE_X, 0.5},
        {2, DIGSETTING_CONTROL, Q_GRAB_EXPOSURE_TIME + 1, 1234.5678},
        {3, DIGSETTING_CHANNEL, Q_CHANNEL, static_cast<double>(Q_CH2)},
        {4, DIGSETTING_CHANNEL, Q_CHANNEL + Q_SYNC, static_cast<double>(Q_CH1 | Q_SYNC)},
        {5, DIGSETTING_REFERENCE, Q_CH1 + Q_BLACK_REF, 37.9},
        {6, DIGSETTING_CONTROL, Q_GRAB_TRIGGER, Q_ENABLE},
    };
}

TEST(Knobcode, TheFileMatchesItsGoldenCopyByteForByte)
{
    EXPECT_EQ(KnobcodeText(SampleSettings()), ReadFile(KNOBSET_TEST_DATA_DIR "/Knobcode.golden.c"));
}

TEST(Knobcode, EachKindHasItsCall)
{
    EXPECT_EQ(FormatSetting({1, DIGSETTING_CONTROL, 4011, 0.5}), "QdivIdedizi(QorDigitizer, 4011, 0.500000) ;");
    // The call for a channel carries the value but not the type. The value passes through a signed
    // 32-bit integer, so 2^31 is written as a negative number.
    EXPECT_EQ(FormatSetting({1, DIGSETTING_CHANNEL, Q_CHANNEL, 2147483648.0}), "QdigChannel(QorDigitizer, -2147483648) ;");
    EXPECT_EQ(FormatSetting({1, DIGSETTING_REFERENCE, Q_WHITE_REF, 200.7}), "QdigReference(QorDigitizer, 4005, 200) ;");
    std::vector<std::string> lines = {"kept"};
    FormatJournal(SampleSettings(), lines);
    // One line was there before and the six sample settings add one each.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "kept") << "lines are appended";
}

TEST(Knobcode, AnEmptyJournalGivesTheCommentAndAnEmptyLine)
{
    TempDir dir;
    ASSERT_TRUE(WriteKnobcode({}, dir / KNOBCODE_FILE_NAME));
    EXPECT_EQ(ReadFile(dir / KNOBCODE_FILE_NAME), "/* Quillon generated digitizer settings */\n\n");
}

TEST(Knobcode, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    TempDir dir;
    // The folder "missing" does not exist. The write must report failure without creating that
    // folder or a partial file.
    EXPECT_FALSE(WriteKnobcode(SampleSettings(), dir / "missing" / KNOBCODE_FILE_NAME));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
