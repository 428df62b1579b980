#pragma once
// Runs the program Ovalis as its own process, the way a user or a script
// does: from a program folder that is a copy of the build's (hard links, so
// it costs nothing; a file the test changes is replaced, never written
// through), with an environment that has no display at all, its own
// profile and state folders, and whatever the test adds. A run that does
// not end within its time limit is killed and reported.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/NoCase.h"

extern char** environ;

namespace programtest {

struct RunResult {
    int exitCode = -1;   // -1: killed or not started
    std::string out;
    std::string err;
    bool timedOut = false;
};

// A copy of the program folder: every file hard-linked.
class ProgramFolder {
public:
    ProgramFolder(const std::filesystem::path& original, const std::filesystem::path& under)
    {
        std::filesystem::create_directories(under);
        std::string pattern = (under / "program-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_path = pattern;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(original)) {
            const std::filesystem::path target = m_path / std::filesystem::relative(entry.path(), original);
            std::error_code ec;
            if (entry.is_directory()) {
                std::filesystem::create_directories(target, ec);
            } else if (entry.path().extension() != ".LOG") {
                std::filesystem::create_hard_link(entry.path(), target, ec);
                if (ec) std::filesystem::copy_file(entry.path(), target, ec);
            }
        }
    }
    ~ProgramFolder()
    {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Program() const { return m_path / "Ovalis"; }

    // Replaces a file of the folder (the original stays as it is).
    void Replace(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = m_path / relative;
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The environment of a run: the test's own, without any display, with the
// changes given (an empty value removes the variable).
inline std::vector<std::string> RunEnvironment(const std::map<std::string, std::string>& changes)
{
    static const char* const kRemoved[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const char* name : kRemoved) variables.erase(name);
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            variables.erase(name);
        } else {
            variables[name] = value;
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
    return result;
}

// Runs program with the arguments; reads stdout and stderr until it ends.
inline RunResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment,
                     std::chrono::seconds limit = std::chrono::seconds(120))
{
    RunResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argumentTexts{program.string()};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts = RunEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) envp.push_back(text.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        result.err = std::string("cannot start ") + program.string() + ": " + std::strerror(spawned);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// A program folder for batch runs: a copy of the build's whose only board
// is the test plug-in (described by its .cfg lines, or none at all), with
// private profile, state and temporary folders.
class BatchFolder {
public:
    BatchFolder(const std::filesystem::path& original, const std::filesystem::path& under, std::filesystem::path plugIn)
        : m_folder(original, under), m_plugIn(std::move(plugIn))
    {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (quillon::MatchesPatternNoCase("OVA*.so", name)) fs::remove(entry.path());
        }
        for (const char* name : {"config", "state", "tmp"}) fs::create_directories(Home() / name);
    }

    const ProgramFolder& Folder() const { return m_folder; }
    std::filesystem::path Path() const { return m_folder.Path(); }
    std::filesystem::path Home() const { return m_folder.Path() / "home"; }

    // The test plug-in with its description; no lines: no board at all.
    void Board(const std::vector<std::string>& config) const
    {
        namespace fs = std::filesystem;
        const fs::path plugIn = m_folder.Path() / "OVATEST.so";
        if (config.empty()) {
            fs::remove(plugIn);
            return;
        }
        if (!fs::exists(plugIn)) fs::copy_file(m_plugIn, plugIn);
        std::string text;
        for (const std::string& line : config) text += line + "\n";
        m_folder.Replace("OVATEST.cfg", text);
    }

    // Ovalis -generate with the arguments; each run starts with an empty
    // profile (a run remembers its active system).
    RunResult Generate(std::vector<std::string> arguments) const
    {
        namespace fs = std::filesystem;
        arguments.insert(arguments.begin(), "-generate");
        fs::remove_all(Home() / "config");
        fs::create_directories(Home() / "config");
        return Run(m_folder.Program(), arguments,
                   {{"XDG_CONFIG_HOME", (Home() / "config").string()},
                    {"XDG_STATE_HOME", (Home() / "state").string()},
                    {"XDG_RUNTIME_DIR", (Home() / "tmp").string()},
                    {"TMPDIR", (Home() / "tmp").string()}});
    }

private:
    ProgramFolder m_folder;
    std::filesystem::path m_plugIn;
};

}  // namespace programtest
