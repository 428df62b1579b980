// The dictionary, the library's functions called by name with their codes,
// the wrappers, the optional modules and the library's constants.
#include "tests/interp/InterTestSupport.h"

#include <cstring>
#include <map>

#include "qor/qor.h"

namespace interp_test {
namespace {

using InterLibraryTest = InterTest;

// Runs a line and gives the DWORD it returned.
int32_t Returned(const std::string& out)
{
    // A missing prefix fails the test without stopping it and yields 0. For "Return DWORD = 5\n"
    // the result is 5, because stoi stops at the line end.
    const std::string prefix = "Return DWORD = ";
    EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
    return out.rfind(prefix, 0) == 0 ? std::stoi(out.substr(prefix.size())) : 0;
}

TEST_F(InterLibraryTest, NamesAreFoundByExactNameOrUniquePrefix)
{
    int32_t app = Returned(Expect("qappalloc Q_DEFAULT 0", IS_OK));
    EXPECT_NE(app, 0);
    EXPECT_EQ(Returned(Expect("QAPPALLOC Q_DEFAULT 0", IS_OK)), app);
    // QappA fits one name only, so it reaches the same function and returns the same id. Qapp fits
    // several and is refused.
    EXPECT_EQ(Returned(Expect("QappA Q_DEFAULT 0", IS_OK)), app);
    Expect("Qapp Q_DEFAULT 0", IS_AMBIGUOUS);
    Expect("allocar arr 4", IS_OK);
    EXPECT_NE(Expect("getarray arr", IS_OK), "Return POINTER = 0x00000000\n");
    // echo is also a prefix of echoln, but an exact name wins over longer candidates.
    EXPECT_EQ(Expect("echo \"exact\"", IS_OK), "exact\n");
    Expect("QappFree " + std::to_string(app), IS_OK);
    Expect("QappFree " + std::to_string(app), IS_OK);
}

TEST_F(InterLibraryTest, DictionaryIsSortedByteWise)
{
    const auto& d = engine->Dictionary();
    ASSERT_FALSE(d.empty());
    // The strict comparison also rules out duplicate names.
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_LT(d[i - 1]->name, d[i]->name);
    // In byte order capitals come before small letters, so the library's Q names precede the
    // interpreter's own commands.
    EXPECT_EQ(d.front()->name[0], 'Q');
}

TEST_F(InterLibraryTest, CoreRowsMatchTheLibrarysTable)
{
    uint32_t count = 0;
    const QFUNCTIONINFO* table = QorFunctionTable(&count);
    std::map<std::string, const QFUNCTIONINFO*> byName;
    for (uint32_t i = 0; i < count; ++i)
        byName[table[i].name] = &table[i];
    // Translates the interpreter's parameter types into the letters of the library's table, so
    // that both signatures can be compared as strings.
    const std::map<uint8_t, char> letters = {{TC_DWORD, 'D'}, {TC_WORD, 'W'},   {TC_DOUBLE, 'F'},
                                             {TC_POINTER, 'P'}, {TC_STRING, 'S'}, {TC_OUT_DWORD, 'O'}};
    int checked = 0;
    for (const InterCommand* row : engine->Dictionary()) {
        if (row->group != "qor")
            continue;
        auto it = byName.find(row->name);
        ASSERT_NE(it, byName.end()) << row->name;
        std::string codes;
        // at() throws for a type without a letter, so an unmapped type in a library row fails the
        // test instead of being skipped.
        for (uint8_t c : row->params)
            codes += letters.at(c);
        EXPECT_EQ(codes, it->second->argumentCodes) << row->name;
        // Result types other than DWORD and pointer become 0, which the library's table must hold
        // for them too.
        char result = row->result == TC_DWORD ? 'D' : row->result == TC_POINTER ? 'P' : 0;
        EXPECT_EQ(result, it->second->resultCode) << row->name;
        ++checked;
    }
    // The total guards against an empty pass: if no row carried the group name, the loop above
    // would check nothing and still succeed.
    EXPECT_EQ(checked, 95);
}

TEST_F(InterLibraryTest, BuffersThroughPointersAndConstants)
{
    int32_t app = Returned(Expect("QappAlloc Q_DEFAULT 0", IS_OK));
    Expect("setnbr sys [QsysAlloc Q_SYSTEM_HOST Q_DEFAULT Q_DEFAULT 0]", IS_OK);
    ASSERT_NE(Number("sys"), 0);
    Expect("allocarray out 8", IS_OK);
    Expect("setnbr buf [QbufAlloc2d [getnbr sys] 64 32 (8 + Q_UNSIGNED) (Q_IMAGE + Q_PROC) [getarray out]]", IS_OK);
    ASSERT_NE(Number("buf"), 0);
    // The allocation hands its id over twice, as the return value and through the pointer into the
    // array.
    EXPECT_EQ(Expect("getnbrarray out 0", IS_OK), "Return DWORD = " + std::to_string(Number("buf")) + "\n");
    Expect("QbufClear [getnbr buf] 7.0", IS_OK);
    EXPECT_EQ(Expect("QbufInquire [getnbr buf] Q_SIZE_X 0", IS_OK), "Return DWORD = 64\n");
    // With a pointer instead of 0 the inquired value is written into the array, and the next line
    // reads it back from there.
    Expect("QbufInquire [getnbr buf] Q_SIZE_Y [getarray out]", IS_OK);
    EXPECT_EQ(Expect("getnbrarray out 0", IS_OK), "Return DWORD = 32\n");
    Expect("allocarray px 4", IS_OK);
    Expect("QbufGet2d [getnbr buf] 1 1 2 2 [getarray px]", IS_OK);
    // The 2 by 2 region fills the 4 bytes of px exactly, and index 3 is the last. It holds the 7
    // that the buffer was cleared to.
    EXPECT_EQ(Expect("getchrarray px 3", IS_OK), "Return UBYTE = 7\n");
    // A nonzero plain number is not accepted where a pointer is expected; 0 was accepted above.
    Expect("QbufInquire [getnbr buf] Q_SIZE_X 12345", IS_PARAM_RANGE);
    Expect("setnbr g [QgraAlloc [getnbr sys] 0]", IS_OK);
    Expect("QgraFont [getnbr g] 1", IS_OK);
    Expect("QgraFont [getnbr g] 7", IS_OK);
    Expect("QappFree " + std::to_string(app), IS_OK);
}

TEST_F(InterLibraryTest, SystemAllocationByInterpreterType)
{
    int32_t app = Returned(Expect("QappAlloc Q_DEFAULT 0", IS_OK));
    // A system that can't be allocated shows in the returned 0, while the command's status stays
    // IS_OK.
    EXPECT_EQ(Expect("QsysAlloc 61 Q_DEFAULT Q_DEFAULT 0", IS_OK), "Return DWORD = 0\n");
    EXPECT_EQ(Expect("QsysAlloc 64 Q_DEFAULT Q_DEFAULT 0", IS_OK), "Return DWORD = 0\n");
    int32_t vga = Returned(Expect("QsysAlloc Q_SYSTEM_VGA Q_DEFAULT Q_DEFAULT 0", IS_OK));
    EXPECT_NE(vga, 0);
    EXPECT_EQ(Expect("QsysInquire " + std::to_string(vga) + " Q_SYSTEM_TYPE 0", IS_OK),
              "Return DWORD = " + std::to_string(Q_SYSTEM_VGA_TYPE) + "\n");
    Expect("QsysFree " + std::to_string(vga), IS_OK);
    Expect("QappFree " + std::to_string(app), IS_OK);
}

// --- Optional modules, through a fake module that exports test functions ---

int32_t g_freed = 0;
// Takes the first and last of the five doubles that TestQimRotate receives, which shows whether
// they arrive in their places.
double g_doubles[3];
extern "C" void TestQpatFree(int32_t id)
{
    g_freed = id;
}
// Integers stand on both sides of the doubles. Their sum goes to g_freed, so 1, 2 and mode 3 give
// 6 only if all three arrive intact.
extern "C" void TestQimRotate(uint32_t src, uint32_t dst, double a, double b, double c, double d, double e, int32_t mode)
{
    g_doubles[0] = a;
    g_doubles[1] = e;
    g_freed = static_cast<int32_t>(src + dst) + mode;
    (void)b;
    (void)c;
    (void)d;
}
// The pointer may be null, in which case only the return value, id + 1, carries a result.
extern "C" uint32_t TestQpatGetNumber(uint32_t id, int32_t* out)
{
    if (out)
        *out = 77;
    return id + 1;
}
// Writes its result through count and returns nothing, so the value a command line shows must come
// from that pointer.
extern "C" void TestQbufGetLine(uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t mode, int32_t* count, void*)
{
    *count = mode * 3;
}

// Answers for two module names, using the object itself as the handle, and refuses the others.
// Both modules share one symbol table, and the counters record attempts to open and actual closes.
class FakeModules : public IInterModules {
public:
    Handle Open(std::string_view fileName) override
    {
        opened.emplace_back(fileName);
        return fileName == "QORPAT.DLL" || fileName == "QORIM.DLL" ? this : nullptr;
    }
    void* Symbol(Handle, std::string_view name) override
    {
        if (name == "QpatFree")
            return reinterpret_cast<void*>(&TestQpatFree);
        if (name == "QpatGetNumber")
            return reinterpret_cast<void*>(&TestQpatGetNumber);
        if (name == "QimRotate")
            return reinterpret_cast<void*>(&TestQimRotate);
        return nullptr;
    }
    void Close(Handle) override { ++closed; }
    std::vector<std::string> opened;
    int closed = 0;
};

// The real library with one entry replaced by a test function.
class PatchedLibrary : public CInterQorLibrary {
public:
    InterFunction FindFunction(std::string_view name) override
    {
        if (name == "QbufGetLine")
            return reinterpret_cast<InterFunction>(&TestQbufGetLine);
        return CInterQorLibrary::FindFunction(name);
    }
};

TEST_F(InterLibraryTest, OptionalModulesThatLoadAreFound)
{
    FakeModules fake;
    PatchedLibrary patched;
    InterEngineServices services{&console, &patched, &fake, nullptr};
    auto own = std::make_unique<CInterEngine>(services);
    ASSERT_TRUE(own->Init({"QORINTER.EXE", "start.ini", "-Qor_Ocr_Functions_Enable"}));
    EXPECT_EQ(fake.opened.front(), "QOROCR.DLL");
    EXPECT_EQ(fake.opened.size(), 7u);
    // Expect and the starvation hook work on the fixture's engine member, so the new engine must
    // take its place before any line runs.
    engine = std::move(own);
    Expect("QpatFree 99", IS_OK);
    EXPECT_EQ(g_freed, 99);
    EXPECT_EQ(Expect("QpatGetNumber 4 0", IS_OK), "Return DWORD = 5\n");
    Expect("QimRotate 1 2 0.5 0 0 0 -2.25 3", IS_OK);
    EXPECT_EQ(g_doubles[0], 0.5);
    EXPECT_EQ(g_doubles[1], -2.25);
    EXPECT_EQ(g_freed, 6);
    // Rows whose export is missing are not commands; missing modules neither.
    Expect("QpatAlloc 1 2 3 0", IS_UNRECOGNIZED);
    Expect("QblobFree 1", IS_UNRECOGNIZED);
    // The line has seven arguments but the function takes eight. The wrapper supplies the count
    // pointer itself and shows what was written there: 4 * 3 = 12.
    EXPECT_EQ(Expect("QbufGetLine 1 0 0 5 5 4 0", IS_OK), "Return DWORD = 12 \n");
    EXPECT_EQ(Expect("0 QbufGetLine 1 0 0 5 5 2 0", IS_OK), "Return DWORD = 6\n");
    // The engine member outlives the local fake, so the modules are released while the fake still
    // exists.
    engine->ReleaseModules();
    // Only the two modules that opened are closed; the five failed attempts gave no handle.
    EXPECT_EQ(fake.closed, 2);
}

TEST_F(InterLibraryTest, ProgramModulesAreMatchedWithoutCase)
{
    EXPECT_EQ(CInterProgramModules::PlatformName("QORVGA.DLL"), "QORVGA.so");
    IInterModules::Handle vga = modules.Open("QORVGA.DLL");
    ASSERT_NE(vga, nullptr);
    EXPECT_NE(modules.Symbol(vga, QOR_SYSTEM_ENTRY_NAME), nullptr);
    modules.Close(vga);
    EXPECT_EQ(modules.Open("QORIM.DLL"), nullptr);
    // A name with a folder part is refused, although the plain module name opened above.
    EXPECT_EQ(modules.Open("../bin/qorvga.DLL"), nullptr);
}

}  // namespace
}  // namespace interp_test

namespace interp_test {
namespace {

// The interpreter's own files as they are installed in the program folder.
TEST_F(InterLibraryTest, StartupFileAndDefaultListsRunAgainstTheLibrary)
{
    std::string inter = std::string(QOR_BIN_DIR) + "/INTER/";
    EXPECT_NE(Expect("execcl \"" + inter + "QORINTER.INI\"", IS_OK).find("Type help"), std::string::npos);
    Expect("setnbr x hostsystem", IS_OK);
    EXPECT_EQ(Number("x"), Q_SYSTEM_HOST);
    // The startup file has to run before these lists are loaded and used, as it would in an
    // installed interpreter.
    Expect("loadcl qappallocdefault \"" + inter + "qallocd.cl\"", IS_OK);
    Expect("loadcl qappfreedefault \"" + inter + "qfreed.cl\"", IS_OK);
    EXPECT_EQ(Expect("qappallocdefault", IS_OK), "DefApp, DefSys and DefImage are allocated.\n");
    // The allocation list leaves DefImage behind as a name that can stand directly as an argument,
    // here for a buffer 640 wide.
    EXPECT_EQ(Expect("QbufInquire DefImage Q_SIZE_X 0", IS_OK), "Return DWORD = 640\n");
    EXPECT_EQ(Expect("qappfreedefault", IS_OK), "DefApp, DefSys and DefImage are freed.\n");
    // Freeing must also remove the name. The exact lookup uses lower case, the form in which macro
    // names are stored.
    EXPECT_EQ(engine->Macros().FindExact("defimage"), nullptr);
}

}  // namespace
}  // namespace interp_test
