/*
 * Runs child processes for the interpreter: a shell command whose output is captured, a terminal
 * left to itself and an editor that is waited for. Spawn() starts all three, each in a process
 * group of its own. RunCommand() reads a pipe until it closes or the stop callback answers true,
 * then leaves the exit status to Wait(); EditFile() goes straight to Wait(). The stop callback can
 * be asked again in Wait() after it ended the reading, so it has to keep answering true.
 */
#include "interp/InterPosixProcesses.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kPollMs = 50;

// Starts argv[0] (looked up in PATH) with the argument list; stdin from
// /dev/null and, when outFd is not -1, stdout and stderr to it.
pid_t Spawn(const std::vector<std::string>& args, int outFd)
{
    // The pointers refer to the strings in args, which must stay unchanged until posix_spawnp()
    // returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        // The order matters: both copies are made before outFd itself is closed in the child.
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
        posix_spawn_file_actions_addclose(&actions, outFd);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group numbered like its pid, which is why Wait()
    // can signal -pid and reach what the shell started too.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the child; when `stop` answers true its process group is ended.
// False when the command could not be run (the shell's 127).
bool Wait(pid_t pid, const std::function<bool()>& stop)
{
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        if (r < 0)
            return false;
        if (stop && stop()) {
            kill(-pid, SIGTERM);
            // Reaps the ended child so that no zombie stays; a stopped command still counts as
            // having run.
            waitpid(pid, &status, 0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// Splits at white space only, so quotes in the text do not group words; null gives an empty list.
std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

}  // namespace

bool CInterPosixProcesses::RunCommand(const std::string& command, const std::function<void(std::string_view)>& output,
                                      const std::function<bool()>& stop)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pid_t pid = Spawn({"/bin/sh", "-c", command}, fds[1]);
    // The parent's write end must go, or read() would never see the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    char buffer[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, kPollMs);
        if (ready > 0) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            output(std::string_view(buffer, static_cast<size_t>(n)));
        } else if (stop && stop()) {
            break;
        }
    }
    close(fds[0]);
    return Wait(pid, stop);
}

bool CInterPosixProcesses::StartInteractive()
{
    const char* terminal = getenv("TERMINAL");
    std::vector<std::string> args = Words(terminal && *terminal ? terminal : "x-terminal-emulator");
    if (args.empty())
        return false;
    pid_t pid = Spawn(args, -1);
    if (pid < 0)
        return false;
    // The terminal runs on its own; it is reaped when it ends.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool CInterPosixProcesses::EditFile(const std::string& path, const std::function<bool()>& stop)
{
    const char* editor = getenv("VISUAL");
    if (!editor || !*editor)
        editor = getenv("EDITOR");
    std::vector<std::string> args = Words(editor);
    if (args.empty())
        return false;
    // Added after the splitting, so a path with blanks stays one argument.
    args.push_back(path);
    pid_t pid = Spawn(args, -1);
    return pid >= 0 && Wait(pid, stop);
}
