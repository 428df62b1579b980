// A board UI-driver plug-in for the host's tests: it answers the thirteen
// requests over the imaging library the way the board plug-ins do, for a
// board described by a text file beside it (its own file name with ".cfg"),
// so that one build copied under several names stands for several boards.
//
//   name=HAL            information index 4 ("-": no answer)
//   driver=qorhal.so    board driver library in the plug-in's folder
//   type=17  mode=2  timers=2  dcf=rs170.dcf  infofile=halvik.inf
//   help=halvik.hlp  bitmap=halvik.bmp  description=...
//   formats=Q_RS170,Q_CCIR   section=[OPTION]   pages=2:1,6:1
//   window=0            CreateSystemWindow gives no window
//   echoids=1           the format list ends with "@<system id>/<digitizer id>"
//   makepages=1         GETPAGE answers a new TestPage of the category
//   dialog=1,3,Q_PARTIAL  the settings sheet: OK (1) or Cancel, device, init flag
//   log=<path>          every request is appended as a line
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestPage.h"
#include "qor/qor.h"
#include "uidrivers/common/UISystemProtocol.h"

namespace {

// One table serves both directions, so a flag written as a name by InitFlagToName is read back to
// the same value by NameToInitFlag.
struct InitFlagName {
    const char* name;
    int32_t value;
};
constexpr InitFlagName kInitFlags[] = {
    {"Q_COMPLETE", 0x0},       {"Q_PARTIAL", 0x1},         {"Q_NO_INTERRUPT", 0x10000},
    {"Q_NO_DDRAW", 0x80000},   {"Q_DEFAULT", 0x10000000},
};

// The comparison is exact, including case. An unknown name is not an error but gives Q_DEFAULT.
int32_t NameToInitFlag(const std::string& name)
{
    for (const InitFlagName& row : kInitFlags) {
        if (name == row.name) return row.value;
    }
    return Q_DEFAULT;
}

// Matches the whole value, not single bits: 0x10000 gives Q_NO_INTERRUPT, but the combination
// 0x10001 has no row and comes out as Q_DEFAULT.
std::string InitFlagToName(int32_t flag)
{
    for (const InitFlagName& row : kInitFlags) {
        if (flag == row.value) return row.name;
    }
    return "Q_DEFAULT";
}

// Empty text gives no parts at all, "a,,b" gives three with an empty one in the middle, and a
// separator at the end adds nothing, so "a," gives one.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// Lambdas without captures turn into plain function pointers, but their code stays in this
// library. The receiver owns the page and has to release it through its Delete while the plug-in
// is still loaded.
TestPage* NewTestPage(int32_t category)
{
    return new TestPage{category, [](const TestPage* page) { return page->category; },
                        [](TestPage* page) { delete page; }};
}

// Create reads the board's description once, then SendMessage turns each request into a call of a
// private method that answers from it or from the imaging library. Flags travel between
// allocations through the caller's key: the free requests write their names and the allocation
// requests read them.
class TestUISystem final : public IUISystemWindow {
public:
    // Fails when the library's own path cannot be found or the description says window=0. A
    // missing description file is no failure, since reading it yields no lines and each value
    // takes its fallback.
    bool Create()
    {
        Dl_info info{};
        // The address of a function of this class leads to the file it was loaded from, so each
        // copy finds its own description: a copy named X.so reads X.cfg.
        if (!dladdr(reinterpret_cast<void*>(&Marker), &info) || !info.dli_fname) return false;
        m_file = info.dli_fname;
        std::filesystem::path config = m_file;
        config.replace_extension(".cfg");
        std::ifstream in(config);
        for (std::string line; std::getline(in, line);) {
            // Splits at the first equals sign, so a value may contain more of them. Nothing is
            // trimmed, lines without the sign are skipped, and a repeated key keeps its last
            // value.
            size_t equals = line.find('=');
            if (equals != std::string::npos) m_config[line.substr(0, equals)] = line.substr(equals + 1);
        }
        // These texts are kept as members because Info answers with pointers to their characters;
        // the strings Get returns are temporaries and would be gone before the caller reads them.
        m_name = Get("name", "TEST");
        m_description = Get("description", "Test board");
        m_dcf = Get("dcf", "Q_DEFAULT");
        m_infofile = Get("infofile", "");
        m_help = Get("help", "");
        m_bitmap = Get("bitmap", "");
        return Get("window", "1") != "0";
    }

    // What wParam and lParam mean depends on the message: numbers for some, addresses of records
    // or result variables for others. The caller must pass exactly the type cast to here.
    quillon::LResult SendMessage(uint32_t message, quillon::WParam wParam, quillon::LParam lParam) override
    {
        Log(message, wParam);
        switch (message) {
        case WM_UISYSTEM_INFO: return Info(static_cast<int32_t>(wParam), lParam);
        case WM_UISYSTEM_ALLOCSYSTEM: return AllocSystemRequest(*reinterpret_cast<UISYSTEM_ALLOCSYSTEM*>(wParam), Key(lParam));
        case WM_UISYSTEM_FREESYSTEM: return FreeSystem(*reinterpret_cast<UISYSTEM_FREESYSTEM*>(wParam), Key(lParam));
        case WM_UISYSTEM_ALLOCDIGITIZER:
            return AllocDigitizer(*reinterpret_cast<UISYSTEM_ALLOCDIGITIZER*>(wParam), Key(lParam));
        case WM_UISYSTEM_FREEDIGITIZER: return FreeDigitizer(static_cast<QID>(wParam), Key(lParam));
        case WM_UISYSTEM_SHOWDIALOG:
            return ShowDialog(*reinterpret_cast<UISYSTEM_SHOWDIALOG*>(wParam), static_cast<int32_t>(lParam));
        case WM_UISYSTEM_GETFORMATS:
            return GetFormats(*reinterpret_cast<const UISYSTEM_GETFORMATS*>(wParam),
                              *reinterpret_cast<UISystemFormatList*>(lParam));
        case WM_UISYSTEM_GETOPTIONSECTION:
            *reinterpret_cast<std::string*>(lParam) = Get("section", "[OPTION]");
            return 0;
        case WM_UISYSTEM_GETFORMATINFO: return GetFormatInfo(*reinterpret_cast<UISYSTEM_FORMATINFO*>(wParam));
        // Up to 14 bits answer a depth of 8, and 15 or more answer 16.
        case WM_UISYSTEM_GETDEPTH:
            *reinterpret_cast<int32_t*>(lParam) = reinterpret_cast<UISYSTEM_FORMATINFO*>(wParam)->bits > 14 ? 16 : 8;
            return 0;
        case WM_UISYSTEM_GETDISPLAYMODE: *reinterpret_cast<int32_t*>(lParam) = 2017; return 0;
        case WM_UISYSTEM_GETPAGE:
            if (Get("makepages", "0") != "1") return 0;
            return reinterpret_cast<quillon::LResult>(NewTestPage(static_cast<int32_t>(wParam)));
        default: return 0;  // CLOSEDIALOG
        }
    }

    // Only logged, as "0 0": the object is a static one of this library, so there is nothing to
    // delete.
    void DestroyWindow() override { Log(0, 0); }

private:
    // Never called; Create needs its address only.
    static void Marker() {}

    std::string Get(const std::string& key, const std::string& fallback) const
    {
        auto it = m_config.find(key);
        return it == m_config.end() ? fallback : it->second;
    }
    // Base 0 lets the prefix decide: 17 is decimal, 0x11 is hexadecimal and 010 is octal 8. A
    // missing or empty value gives the fallback, and text that is no number throws.
    int32_t GetInt(const std::string& key, int32_t fallback) const
    {
        std::string text = Get(key, "");
        return text.empty() ? fallback : static_cast<int32_t>(std::stol(text, nullptr, 0));
    }
    static const IUISystemKey* Key(quillon::LParam lParam) { return reinterpret_cast<const IUISystemKey*>(lParam); }

    void Log(uint32_t message, quillon::WParam wParam) const
    {
        std::string path = Get("log", "");
        if (path.empty()) return;
        // Message numbers are written relative to WM_USER, so WM_USER + 3 appears as 3. The stream
        // is a temporary that closes at the end of the statement, so the line is in the file
        // before the request is handled.
        std::ofstream(path, std::ios::app) << (message ? message - WM_USER : 0) << ' ' << wParam << '\n';
    }

    // The result points into the argument, so it may only be called with strings that outlive the
    // request, such as the members.
    quillon::LResult Text(const std::string& text) const
    {
        return text == "-" ? 0 : reinterpret_cast<quillon::LResult>(text.c_str());
    }

    quillon::LResult Info(int32_t index, quillon::LParam argument) const
    {
        switch (index) {
        case UISYSTEM_INFO_NAME: return Text(m_name);
        case UISYSTEM_INFO_DESCRIPTION: return Text(m_description);
        case UISYSTEM_INFO_SYSTEMTYPE: return GetInt("type", 17);
        case UISYSTEM_INFO_BOARDMODE: return GetInt("mode", 1);
        case UISYSTEM_INFO_DEFAULTDCF: return Text(m_dcf);
        case UISYSTEM_INFO_BITMAP: return Text(m_bitmap);
        // An empty infofile answers 0 like a missing one, while an empty bitmap or help file
        // answers a pointer to an empty string.
        case UISYSTEM_INFO_INFOFILE: return m_infofile.empty() ? 0 : Text(m_infofile);
        case UISYSTEM_INFO_PAGECOUNT: return PageCount(static_cast<int32_t>(argument));
        case UISYSTEM_INFO_TIMERCOUNT: return GetInt("timers", 0);
        case UISYSTEM_INFO_HELPFILE: return Text(m_help);
        default: return 0;
        }
    }

    // With pages=2:1,6:1 category 6 gives 1 and category 3, which is not listed, gives 0. Entries
    // that do not have exactly two parts are passed over.
    quillon::LResult PageCount(int32_t category) const
    {
        for (const std::string& entry : Split(Get("pages", ""), ',')) {
            auto parts = Split(entry, ':');
            if (parts.size() == 2 && std::stol(parts[0]) == category) return std::stol(parts[1]);
        }
        return 0;
    }

    QID AllocSystem(void** driverOut, int32_t device, int32_t initFlag)
    {
        std::filesystem::path library = std::filesystem::path(m_file).parent_path() / Get("driver", "qorhal.so");
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The handle goes to the caller before anything further can fail, so it is set even when
        // the result is 0; it comes back in the free request, which closes it.
        if (driverOut) *driverOut = handle;
        const void* entry = handle ? dlsym(handle, QOR_SYSTEM_ENTRY_NAME) : nullptr;
        if (!entry) return 0;
        // 0x100 is added to whatever flag was chosen, so Q_PARTIAL (0x1) reaches the library as
        // 0x101.
        QID system = QsysAlloc(entry, device, initFlag + 0x100, nullptr);
        if (system) QsysControl(system, Q_LIVE_GRAB_WHEN_NOT_VISIBLE, Q_ENABLE);
        return system;
    }

    quillon::LResult AllocSystemRequest(const UISYSTEM_ALLOCSYSTEM& record, const IUISystemKey* key)
    {
        std::string name;
        // Without a key, or without a stored name in it, the flag is Q_DEFAULT.
        const int32_t flag = key && key->GetString("System InitFlag", name) ? NameToInitFlag(name) : Q_DEFAULT;
        return AllocSystem(record.driverOut, record.device, flag);
    }

    quillon::LResult FreeSystem(const UISYSTEM_FREESYSTEM& record, const IUISystemKey* key)
    {
        // Has to be asked before QsysFree, after which the id no longer stands for a system.
        // Without a key the flag is not needed.
        const int32_t flag = key ? QsysInquire(record.systemId, Q_INIT_FLAG, nullptr) : Q_DEFAULT;
        QsysFree(record.systemId);
        const bool ok = QappGetError(Q_CURRENT, nullptr) == 0;
        if (ok && key) key->WriteString("System InitFlag", InitFlagToName(flag));
        // Comes last, since freeing the system still needs the driver's code. After a failed free
        // the library stays loaded and the stored flag stays as it was.
        if (ok && record.driver) dlclose(record.driver);
        return ok ? 1 : 0;
    }

    quillon::LResult AllocDigitizer(const UISYSTEM_ALLOCDIGITIZER& record, const IUISystemKey* key)
    {
        std::string name;
        const int32_t stored = key && key->GetString("Digitizer InitFlag", name) ? NameToInitFlag(name) : Q_DEFAULT;
        // Kept for FreeDigitizer, which must store only the user's part of the flag. With 0x10000
        // requested and Q_PARTIAL stored the library gets 0x10001; taking 0x10000 out again leaves
        // 0x1, written back as Q_PARTIAL.
        m_requestedFlag = record.initFlag;
        return QdigAlloc(record.systemId, record.device, record.format, record.initFlag | stored, nullptr);
    }

    quillon::LResult FreeDigitizer(QID digitizer, const IUISystemKey* key)
    {
        // The flag is read while the digitizer still exists, so this has to stay ahead of
        // QdigFree.
        if (key) key->WriteString("Digitizer InitFlag", InitFlagToName(QdigInquire(digitizer, Q_INIT_FLAG, nullptr) & ~m_requestedFlag));
        QdigFree(digitizer);
        return 0;
    }

    // The results are set to zero first, so Cancel leaves them all at 0. With dialog=1,3,Q_PARTIAL
    // a new allocation opens device 3 with flag 0x1, while the listed mode allocates nothing: it
    // answers the id 0xFFFFFFFF and stores the flag's name for a later allocation request to read.
    quillon::LResult ShowDialog(const UISYSTEM_SHOWDIALOG& record, int32_t mode)
    {
        auto answer = Split(Get("dialog", "0"), ',');
        *record.systemId = 0;
        *record.systemDevice = 0;
        *record.digitizerId = 0;
        *record.digitizerDevice = 0;
        // An answer with fewer than three parts counts as Cancel, as does a description without a
        // dialog line.
        if (answer.size() < 3 || answer[0] != "1") return 0;
        const int32_t device = std::stoi(answer[1]);
        *record.systemDevice = device;
        if (mode == UISYSTEM_DIALOG_ALLOCATE_NEW) {
            *record.systemId = AllocSystem(record.driverOut, device, NameToInitFlag(answer[2]));
        } else if (mode == UISYSTEM_DIALOG_ALLOCATE_LISTED) {
            *record.systemId = 0xFFFFFFFFu;
            if (record.key) record.key->WriteString("System InitFlag", answer[2]);
        }
        return 0;
    }

    quillon::LResult GetFormats(const UISYSTEM_GETFORMATS& ids, UISystemFormatList& list) const
    {
        // Appends to the caller's list without clearing it.
        for (const std::string& format : Split(Get("formats", "Q_RS170,Q_CCIR"), ',')) list.push_back(format);
        // Lets a test see which ids the host passed, for example "@5/7" for system 5 and digitizer
        // 7.
        if (Get("echoids", "0") == "1")
            list.push_back("@" + std::to_string(ids.systemId) + "/" + std::to_string(ids.digitizerId));
        return 0;
    }

    // Only the name is read. The 640 by 480, 8 bit, one band values are set first, so an unknown
    // name keeps them, and Q_PAL differs from Q_CCIR only in its three bands.
    static quillon::LResult GetFormatInfo(UISYSTEM_FORMATINFO& record)
    {
        record.sizeX = 640;
        record.sizeY = 480;
        record.bits = 8;
        record.bands = 1;
        record.flag = 0;
        if (record.name == "Q_CCIR") {
            record.sizeX = 768;
            record.sizeY = 576;
        } else if (record.name == "Q_PAL") {
            record.sizeX = 768;
            record.sizeY = 576;
            record.bands = 3;
        }
        return 0;
    }

    std::string m_file;
    std::map<std::string, std::string> m_config;
    std::string m_name, m_description, m_dcf, m_infofile, m_help, m_bitmap;
    // The flag of the latest digitizer allocation only, one for the whole plug-in.
    int32_t m_requestedFlag = 0;
};

// Lives as long as the library is loaded, so the pointer given out below must not be deleted or
// used after unloading.
TestUISystem g_system;

}  // namespace

// C linkage and default visibility keep the name plain and exported, so that it can be looked up
// in the loaded library. The host argument is not used.
extern "C" __attribute__((visibility("default"))) IUISystemWindow* CreateSystemWindow(IUIDriverHost* host)
{
    return g_system.Create() ? &g_system : nullptr;
}
