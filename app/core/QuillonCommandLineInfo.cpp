/*
 * Turns the argument list into switch flags and a document path, and answers switch questions for
 * the rest of the program. ParseCommandLine asks the info object whether an argument is a switch
 * and then feeds it to ParseParam, where the derived class runs the base's handling before its own
 * table. The getters share one scheme: the first call parses the stored arguments, or
 * /proc/self/cmdline when none are stored, and later calls read an atomic. Arguments stored after
 * a getter has cached its answer do not change that answer, so SetCommandLineArguments belongs
 * before the first getter call.
 */
#include "app/core/QuillonCommandLineInfo.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/LogSink.h"
#include "platform/NoCase.h"

namespace {

// The framework's switches that mean something here.
constexpr const char* kEmbedding = "Embedding";
constexpr const char* kAutomation = "Automation";

// The program's switches; an int flag of the command line, or the log
// target that "pipe" and "file" force.
struct ProgramSwitch {
    const char* name;
    // Null marks an entry that forces a log target instead of setting a flag; ParseParam branches
    // on this.
    int CQuillonCommandLineInfo::*flag;
    int logTarget;
};

constexpr ProgramSwitch kSwitches[] = {
    {"devmode", &CQuillonCommandLineInfo::devmode, 0},
    {"hwreg", &CQuillonCommandLineInfo::hwreg, 0},
    {"log", &CQuillonCommandLineInfo::log, 0},
    {"qor", &CQuillonCommandLineInfo::qor, 0},
    {"bench", &CQuillonCommandLineInfo::bench, 0},
    {"pipe", nullptr, quillon::kLogTargetPipe},
    {"file", nullptr, quillon::kLogTargetFile},
    {"generate", &CQuillonCommandLineInfo::generate, 0},
};

const ProgramSwitch* FindSwitch(const std::string& name)
{
    for (const ProgramSwitch& entry : kSwitches) {
        if (quillon::EqualsNoCase(name, entry.name)) return &entry;
    }
    return nullptr;
}

std::mutex g_argumentsMutex;
// No value means nothing was stored yet. A stored empty list is different: it is returned as it
// is, without falling back to /proc.
std::optional<std::vector<std::string>> g_arguments;

// The cached getter values: -1 until the first call.
std::atomic<int> g_devMode{-1};
std::atomic<int> g_log{-1};
std::atomic<int> g_hwReg{-1};
std::atomic<int> g_qor{-1};
std::atomic<int> g_bench{-1};
std::atomic<int> g_generate{-1};

// The process's arguments from /proc (NUL-separated), without its name.
std::vector<std::string> ProcessArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < text.size()) {
        // "app\0-log\0cam.dcf\0" gives ends 3, 8 and 16, so three arguments, of which the first is
        // dropped below. Two NULs in a row yield an empty argument, which is kept.
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

bool CachedSwitch(std::atomic<int>& cache, int CQuillonCommandLineInfo::*flag)
{
    // Threads that meet -1 together each parse and store the same result, so no lock is needed
    // while the arguments stay the same. Each such parse also applies the log target of "pipe" or
    // "file" again.
    int value = cache.load();
    if (value < 0) {
        CQuillonCommandLineInfo info;
        ParseCommandLine(info, GetCommandLineArguments());
        value = info.*flag ? 1 : 0;
        cache.store(value);
    }
    return value != 0;
}

}  // namespace

void CCommandLineInfo::ParseParam(const std::string& param, bool flag, bool last)
{
    if (flag) {
        if (quillon::EqualsNoCase(param, kEmbedding)) runEmbedded = true;
        if (quillon::EqualsNoCase(param, kAutomation)) runAutomated = true;
    } else if (fileName.empty()) {
        fileName = param;
    }
    // The conclusions below need the complete command line, so they wait for the final argument.
    // With no arguments at all this point is not reached and the defaults stand: FileNew, with the
    // splash.
    if (!last) return;
    if (shellCommand == FileNew && !fileName.empty()) shellCommand = FileOpen;
    showSplash = !runEmbedded && !runAutomated;
}

bool CCommandLineInfo::IsSwitchName(const std::string& name) const
{
    return quillon::EqualsNoCase(name, kEmbedding) || quillon::EqualsNoCase(name, kAutomation);
}

void CQuillonCommandLineInfo::ParseParam(const std::string& param, bool flag, bool last)
{
    // The base sees every argument first, so its closing step also runs when the last argument is
    // a switch that the program's table does not have.
    CCommandLineInfo::ParseParam(param, flag, last);
    if (!flag) return;
    const ProgramSwitch* entry = FindSwitch(param);
    if (!entry) return;
    if (entry->flag) {
        this->*entry->flag = 1;
    } else {
        quillon::SetLogTargetOverride(entry->logTarget);
    }
}

bool CQuillonCommandLineInfo::IsSwitchName(const std::string& name) const
{
    return FindSwitch(name) != nullptr || CCommandLineInfo::IsSwitchName(name);
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool last = i + 1 == arguments.size();
        // A lone "-" has an empty name, which matches no switch, so it is passed on as a path.
        const bool prefixed = !argument.empty() && (argument[0] == '-' || argument[0] == '/');
        if (prefixed && info.IsSwitchName(argument.substr(1))) {
            info.ParseParam(argument.substr(1), true, last);
        } else {
            info.ParseParam(argument, false, last);
        }
    }
}

void SetCommandLineArguments(std::vector<std::string> arguments)
{
    std::lock_guard<std::mutex> lock(g_argumentsMutex);
    g_arguments = std::move(arguments);
}

std::vector<std::string> GetCommandLineArguments()
{
    {
        std::lock_guard<std::mutex> lock(g_argumentsMutex);
        if (g_arguments) return *g_arguments;
    }
    return ProcessArguments();
}

bool IsDevModeSwitch() { return CachedSwitch(g_devMode, &CQuillonCommandLineInfo::devmode); }
bool IsLogSwitch() { return CachedSwitch(g_log, &CQuillonCommandLineInfo::log); }
bool IsHwRegSwitch() { return CachedSwitch(g_hwReg, &CQuillonCommandLineInfo::hwreg); }
bool IsQorSwitch() { return CachedSwitch(g_qor, &CQuillonCommandLineInfo::qor); }
bool IsBenchSwitch() { return CachedSwitch(g_bench, &CQuillonCommandLineInfo::bench); }
bool IsGenerateSwitch() { return CachedSwitch(g_generate, &CQuillonCommandLineInfo::generate); }

void ResetCommandLineForTests()
{
    {
        std::lock_guard<std::mutex> lock(g_argumentsMutex);
        g_arguments.reset();
    }
    for (std::atomic<int>* cache : {&g_devMode, &g_log, &g_hwReg, &g_qor, &g_bench, &g_generate}) cache->store(-1);
}
