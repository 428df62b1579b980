/*
 * Exercises a registry-style key object that works on the application profile, checking its
 * results both through the object and through the profile calls. An object opens on a section by
 * an explicit open or by a write, and later calls with a null section use the key left open.
 * Deleting goes through the same open key, so a test opens first and deletes after. The profile is
 * shared by the whole process and is reset before each test.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include "platform/Profile.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { quillon::ResetApplicationProfileForTests(); }
    quillon::ProfileStore& Profile() { return *quillon::GetApplicationProfile(); }
};

TEST_F(RegistryTest, ReadingAMissingSectionGivesTheDefaultAndLeavesTheObjectClosed)
{
    CRegistry key;
    // 0xBEEFFACE does not fit a positive int32_t, so the default is negative here; it must come
    // back with the same bits.
    EXPECT_EQ(key.GetInt("Systems List\\HOST\\0003", "Digitizer Device", static_cast<int32_t>(0xBEEFFACE)),
              static_cast<int32_t>(0xBEEFFACE));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.GetKey(), nullptr);
    // A null section means the key already open. None is, so the default is returned, and a null
    // default becomes an empty string.
    EXPECT_EQ(key.GetString(nullptr, "Digitizer Configuration Format", "_NotAvailable_"), "_NotAvailable_");
    EXPECT_EQ(key.GetString(nullptr, "Digitizer Configuration Format", nullptr), "");
    EXPECT_FALSE(Profile().KeyExists("Systems List\\HOST\\0003"));  // reading creates nothing
}

TEST_F(RegistryTest, WritingCreatesTheSectionAndLeavesTheObjectOpenOnIt)
{
    ASSERT_TRUE(Profile().CreateKey("Systems List\\HOST\\Virtual"));
    CRegistry driver;
    // The write opens the object on HOST itself, where "Virtual" is the one subkey so far. The
    // value "Stray" does not count as a subkey.
    ASSERT_TRUE(driver.WriteInt("Systems List\\HOST", "Stray", 5));
    EXPECT_TRUE(driver.IsOpen());
    EXPECT_EQ(driver.GetSubKeyCount(), 1u);

    CRegistry system;
    ASSERT_TRUE(system.WriteInt("Systems List\\HOST\\0000", "Digitizer Device", 0));
    // With a null section this goes to "0000", opened by the write before it, which makes two
    // values there.
    ASSERT_TRUE(system.WriteInt(nullptr, "Allocation Status", 1));
    EXPECT_EQ(system.GetSection(), "Systems List\\HOST\\0000");
    EXPECT_EQ(system.GetFullPath(), "Software\\Korvane\\Quillon\\Systems List\\HOST\\0000");
    EXPECT_EQ(system.GetSubKeyCount(), 0u);
    EXPECT_EQ(system.GetKeyInfo().values, 2u);
    // "0000" was created through another object, so the key information is queried again before
    // the count is read: "Virtual" and "0000" make 2.
    EXPECT_TRUE(driver.QueryInfo());
    EXPECT_EQ(driver.GetSubKeyCount(), 2u);

    // The same values as the application profile calls see them.
    EXPECT_EQ(GetProfileInt("systems list\\host\\0000", "allocation status", 9), 1);
    ASSERT_TRUE(WriteProfileString("Systems List\\HOST\\0000", "System InitFlag", "Q_DEFAULT"));
    EXPECT_EQ(system.GetString(nullptr, "System InitFlag", ""), "Q_DEFAULT");
    EXPECT_EQ(system.GetInt(nullptr, "Missing", 42), 42);
}

TEST_F(RegistryTest, TheOpenKeyIsWhatAPlugInWritesThrough)
{
    CRegistry system;
    ASSERT_TRUE(system.WriteInt("Systems List\\OVAHAL\\0001", "Digitizer Device", 0));
    const quillon::ProfileKey* handle = system.GetKey();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->WriteString("Digitizer InitFlag", "Q_DEFAULT"));
    EXPECT_EQ(GetProfileString("Systems List\\OVAHAL\\0001", "Digitizer InitFlag", ""), "Q_DEFAULT");
    // The stored value is 0, so the default -5 tells a real read from a missing value.
    EXPECT_EQ(handle->GetInt("Digitizer Device", -5), 0);

    CRegistry copy;
    EXPECT_TRUE(copy.OpenCopy(system));
    EXPECT_EQ(copy.GetSection(), system.GetSection());
    // A failed open still records the section it tried, so the name alone does not prove that the
    // object is open.
    EXPECT_FALSE(copy.OpenCopy(system, "Missing"));
    EXPECT_EQ(copy.GetSection(), "Systems List\\OVAHAL\\0001\\Missing");
    system.Close();
    EXPECT_EQ(system.GetKey(), nullptr);
}

TEST_F(RegistryTest, DeleteTreeRemovesTheSubkeysFirst)
{
    for (const char* k : {"Systems List\\HOST\\Virtual", "Systems List\\HOST\\0000", "Systems List\\HOST\\0008"})
        ASSERT_TRUE(Profile().WriteInt(k, "Allocation Status", 1));
    CRegistry driver, deleter;
    ASSERT_TRUE(driver.Open("Systems List\\HOST"));
    // The object making the call need not be open: the key to delete comes from the argument. The
    // three subkeys go first, then HOST, while the parent "Systems List" stays.
    EXPECT_TRUE(deleter.DeleteTree(driver));
    EXPECT_FALSE(deleter.IsOpen());
    EXPECT_FALSE(Profile().KeyExists("Systems List\\HOST"));
    EXPECT_TRUE(Profile().KeyExists("Systems List"));

    ASSERT_TRUE(Profile().CreateKey("Systems List\\VGA\\Virtual"));
    CRegistry vga;
    ASSERT_TRUE(vga.Open("Systems List\\VGA"));
    // Without an argument the object's own open key is deleted, again together with its direct
    // subkeys.
    EXPECT_TRUE(vga.DeleteKey());
    EXPECT_FALSE(Profile().KeyExists("Systems List\\VGA"));
}

TEST_F(RegistryTest, ASubkeyThatCannotBeRemovedStopsTheLoop)
{
    // B has a child of its own, and the deletion goes just one level down. A is removed, B is
    // refused, and the loop ends before C, so B and C remain.
    for (const char* k : {"Systems List\\X\\A", "Systems List\\X\\B\\Deep", "Systems List\\X\\C"})
        ASSERT_TRUE(Profile().CreateKey(k));
    CRegistry key;
    ASSERT_TRUE(key.Open("Systems List\\X"));
    EXPECT_FALSE(key.DeleteKey());
    EXPECT_EQ(Profile().SubKeyNames("Systems List\\X"), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(Profile().KeyExists("Systems List\\X\\B\\Deep"));
}

TEST_F(RegistryTest, TheWholeProfileIsNeverDeleted)
{
    ASSERT_TRUE(WriteProfileInt("Settings", "Splash Time", 4000));
    CRegistry root;
    // An empty section name opens the root of the profile, whose full path has no section part.
    // Deleting it must fail both directly and through another object.
    ASSERT_TRUE(root.Open(""));
    EXPECT_EQ(root.GetFullPath(), "Software\\Korvane\\Quillon");
    EXPECT_FALSE(root.DeleteKey());
    CRegistry other;
    EXPECT_FALSE(other.DeleteTree(root));
    EXPECT_EQ(GetProfileInt("Settings", "Splash Time", 0), 4000);
}

TEST_F(RegistryTest, AFailedOpenClosesTheObject)
{
    ASSERT_TRUE(Profile().WriteInt("Settings", "View Area", 0));
    CRegistry key;
    ASSERT_TRUE(key.Open("Settings"));
    EXPECT_FALSE(key.Open("Nowhere"));
    // The failed open also gave up "Settings", so the null section finds no key and the default 7
    // comes back instead of the stored 0.
    EXPECT_EQ(key.GetInt(nullptr, "View Area", 7), 7);
    EXPECT_FALSE(key.QueryInfo());
}

}  // namespace
