// The identifier table, the function table and the generator's checks.
#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "QorTestSupport.h"

namespace {

// Checks the library's identifier and function tables against known entries, and the generator
// against small constants lists that it must accept or refuse. Identifiers copies the first table
// into a map for lookup by name, and the function table is compared with the symbols of the loaded
// library. Generate runs the generator as a separate process, whose status is the verdict. No
// application is allocated for these cases.
std::map<std::string, int32_t> Identifiers()
{
    uint32_t count = 0;
    const QIDENTIFIER* table = QorIdentifierTable(&count);
    std::map<std::string, int32_t> out;
    for (uint32_t i = 0; i < count; ++i)
        out[table[i].name] = table[i].value;
    return out;
}

TEST(QorTables, TheIdentifierTableHoldsTheKnownValues)
{
    const auto ids = Identifiers();
    // Different names may share a value, as Q_SIGNED and Q_CH2 do, so lookups go from name to
    // value.
    const std::pair<const char*, int32_t> known[] = {
        {"Q_NULL", 0},           {"Q_DEFAULT", 0x10000000},   {"Q_QUIET", 0x8000000},
        {"Q_SYSTEM_HOST", 59},   {"Q_SYSTEM_VGA", 63},        {"Q_SIZE_X", 1002},
        {"Q_UNIFORM", 1},        {"Q_ERROR_CURRENT", 0x40000001}, {"Q_SIGNED", INT32_MIN},
        {"Q_CH2", INT32_MIN},    {"Q_ENABLE", -9997},         {"Q_TYPE_QOR_ID", 0x400000},
    };
    for (const auto& [name, value] : known) {
        // Stops here if the name is missing, since at() below would throw.
        ASSERT_EQ(ids.count(name), 1u) << name;
        EXPECT_EQ(ids.at(name), value) << name;
    }
    EXPECT_EQ(Q_DEFAULT, 0x10000000);
    EXPECT_EQ(Q_SIGNED, INT32_MIN) << "the header agrees with the table";
    EXPECT_GT(ids.size(), 200u);
}

TEST(QorTables, TheFunctionTableListsEveryEntryPoint)
{
    uint32_t count = 0;
    const QFUNCTIONINFO* table = QorFunctionTable(&count);
    // RTLD_NOLOAD gives a handle to the copy already in the process, or null; the addresses in the
    // table can match no other copy.
    void* self = dlopen((std::string(QOR_TEST_BIN_DIR) + "/libqor.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    std::set<int32_t> codes;
    std::map<std::string, const QFUNCTIONINFO*> byName;
    for (uint32_t i = 0; i < count; ++i) {
        const QFUNCTIONINFO& f = table[i];
        EXPECT_EQ(reinterpret_cast<void*>(f.address), dlsym(self, f.name)) << f.name;
        // insert answers false in second when the code was already there, so this finds two
        // functions with one code.
        EXPECT_TRUE(codes.insert(f.functionCode).second) << f.name;
        byName[f.name] = &f;
    }
    const QFUNCTIONINFO& alloc = *byName.at("QappAlloc");
    EXPECT_EQ(alloc.ordinal, 100);
    // One letter per argument: QappAlloc takes a flag and a pointer, hence "DP". A function
    // without a result, such as QappFree, has result code 0.
    EXPECT_STREQ(alloc.argumentCodes, "DP");
    EXPECT_EQ(alloc.resultCode, 'D');
    EXPECT_EQ(byName.at("QappFree")->resultCode, 0);
    EXPECT_TRUE(byName.at("QsysAlloc")->wrapped);
    EXPECT_STREQ(byName.at("QbufCopyColor2d")->argumentCodes, "DDDDDDDDDD");
    EXPECT_TRUE(byName.at("QdigGrab")->implemented);
    // A function can be in the table with a valid address and still be marked as not implemented.
    EXPECT_FALSE(byName.at("QdigLut")->implemented);
    EXPECT_EQ(byName.at("QappHookFunction")->ordinal, 105);
    // Functions that write into a destination buffer carry the codes a host's undo table names.
    EXPECT_EQ(byName.at("QbufClear")->functionCode, 220);
    EXPECT_EQ(byName.at("QbufCopyColor")->functionCode, 224);
    EXPECT_EQ(byName.at("QbufPutColor")->functionCode, 231);
    EXPECT_EQ(byName.at("QdigGrab")->functionCode, 174);
}

// Runs the generator on a constants list; answers its exit status.
int Generate(const std::string& constants)
{
    qortest::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the generator reads it.
    std::ofstream(dir.File("c.def")) << constants;
    std::filesystem::create_directories(dir.File("out/qor"));
    const std::string lists = QOR_TEST_LISTS_DIR;
    // The real error and function lists and header template are used, so the constants are the one
    // input that varies. Messages of expected refusals are kept out of the test output.
    const std::string command = std::string(QOR_TEST_GENERATOR) + " " + dir.File("c.def") + " " + lists +
                                "/errors.def " + lists + "/functions.def " + lists + "/qor.h.in " +
                                dir.File("out") + " 2>/dev/null";
    return std::system(command.c_str());
}

TEST(QorTables, TheGeneratorRefusesValuesOfOursThatCollide)
{
    EXPECT_EQ(Generate("Q_A 1 fixed g\nQ_B 2 ours g\n"), 0);
    EXPECT_EQ(Generate("Q_A 1 fixed g\nQ_B 1 fixed g\n"), 0) << "two fixed values may meet";
    // One common group is enough for a collision: "g,h" meets the fixed value 1 in g.
    EXPECT_NE(Generate("Q_A 1 fixed g\nQ_B 1 ours g,h\n"), 0);
    EXPECT_EQ(Generate("Q_A 1 fixed g\nQ_B 1 ours h\n"), 0) << "other groups may share values";
    EXPECT_NE(Generate("Q_A 1 fixed g\nQ_A 2 ours h\n"), 0) << "a repeated name";
    EXPECT_NE(Generate("Q_A 0x1FFFFFFFF ours g\n"), 0) << "beyond 32 bits";
}

}  // namespace
