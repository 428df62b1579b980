/*
 * Sends diagnostic text to a log file or a local datagram socket, and times stretches of code.
 * LogFormatted and BenchStop both end in WriteLogText, which lets the process-wide override
 * replace the target and then calls WriteLogFile or WritePipeText. They share one SinkState:
 * atomics hold the switches, the override and the use of the bench slots, while fileMutex and
 * pipeMutex guard the paths and the socket. A text that cannot be delivered is dropped without
 * telling the caller.
 */
#include "platform/LogSink.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Product.h"
#include "platform/ProgramDir.h"

namespace fs = std::filesystem;

namespace {

// inUse hands the slot from one taker to the next: BenchStart acquires it and BenchStop releases
// it, so the plain start needs no lock.
struct BenchSlot {
    std::atomic<int> inUse{0};
    int64_t start = 0;  // written and read only by the slot's taker
};

// Process-wide state of the sink. Paths and the socket are made on first use.
struct SinkState {
    std::atomic<bool> log{false};
    std::atomic<bool> qor{false};
    std::atomic<bool> bench{false};
    std::atomic<int> targetOverride{quillon::kLogTargetNone};
    BenchSlot slots[quillon::kBenchSlotCount];

    std::mutex fileMutex;  // one writer of the log file at a time
    std::optional<fs::path> logPath;

    std::mutex pipeMutex;  // guards the cached path and socket
    std::optional<std::string> pipePath;
    int socketFd = -1;
};

// Never destroyed: a detached thread may still log while the process ends.
SinkState& State()
{
    static SinkState* state = new SinkState;
    return *state;
}

int64_t CounterNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
constexpr int64_t kCounterFrequency = 1000000000;  // counts per second

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return value && *value ? std::string(value) : fallback;
}

std::string HomeDir()
{
    return EnvOr("HOME", "/");
}

bool IsWritableDir(const fs::path& dir)
{
    std::error_code ec;
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK) == 0;
}

// Only picks the path and creates nothing; WriteLogFile makes the folder when it writes.
fs::path ChooseLogFilePath()
{
    fs::path beside = quillon::GetProgramFileWithExtension(".LOG");
    if (IsWritableDir(beside.parent_path())) return beside;
    fs::path state = EnvOr("XDG_STATE_HOME", HomeDir() + "/.local/state");
    return state / quillon::kMakerName / beside.filename();
}

std::string ChoosePipePath()
{
    std::string dir = EnvOr("XDG_RUNTIME_DIR", EnvOr("TMPDIR", "/tmp"));
    return dir + "/" + quillon::GetProgramName();
}

// A listener counts only when it is a socket of this user's, so that
// diagnostics never go to another user's listener in a shared folder.
bool IsOwnListener(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link to a socket is refused as well.
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == geteuid();
}

bool WriteAll(int fd, const char* data, size_t size)
{
    // write may take only part of the data, so the loop goes on from where it stopped. A result of
    // 0 ends it too, as repeating could go on without progress.
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace quillon {

// The three stores are separate, so a reader on another thread can see some switches new and
// others old.
void SetLogSwitches(const LogSwitches& switches)
{
    SinkState& s = State();
    s.log = switches.log;
    s.qor = switches.qor;
    s.bench = switches.bench;
}

LogSwitches GetLogSwitches()
{
    SinkState& s = State();
    return {s.log.load(), s.qor.load(), s.bench.load()};
}

void SetLogTargetOverride(int target)
{
    State().targetOverride = target;
}

int GetLogTargetOverride()
{
    return State().targetOverride;
}

fs::path GetLogFilePath()
{
    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (!s.logPath) s.logPath = ChooseLogFilePath();
    return *s.logPath;
}

std::string GetPipePath()
{
    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.pipeMutex);
    if (!s.pipePath) s.pipePath = ChoosePipePath();
    return *s.pipePath;
}

namespace detail {

bool LogSwitchOn()
{
    return State().log;
}

void LogFormatted(FormatText format, const FormatArg* args, size_t count)
{
    std::vector<char> buffer(format.text().size() + 1024 + 1);
    size_t length = VFormatInto(buffer.data(), buffer.size(), format, args, count);
    // VFormatInto returns the uncut length, so it is limited to what the buffer holds before its
    // NUL: a 20-character format gives 1045 bytes and at most 1044 characters.
    WriteLogText(kLogTargetFile, std::string_view(buffer.data(), std::min(length, buffer.size() - 1)));
}

}  // namespace detail

void ResetLogSinkForTests()
{
    SinkState& s = State();
    SetLogSwitches({});
    s.targetOverride = kLogTargetNone;
    for (BenchSlot& slot : s.slots) slot.inUse = 0;
    {
        // This block ends before pipeMutex is taken, so the two locks are not held together.
        std::lock_guard<std::mutex> lock(s.fileMutex);
        s.logPath.reset();
    }
    std::lock_guard<std::mutex> lock(s.pipeMutex);
    s.pipePath.reset();
    if (s.socketFd >= 0) close(s.socketFd);
    s.socketFd = -1;
}

}  // namespace quillon

void WriteLogText(int target, std::string_view text)
{
    // The override applies to bench timings as well: with kLogTargetFile they land in the log
    // file.
    int forced = quillon::GetLogTargetOverride();
    if (forced != quillon::kLogTargetNone) target = forced;
    if (target == quillon::kLogTargetPipe)
        WritePipeText(text);
    else if (target == quillon::kLogTargetFile)
        WriteLogFile(text);
}

void WriteLogFile(std::string_view text)
{
    if (text.empty()) return;
    std::string line(text);
    if (line.back() != '\n') line += '\n';

    SinkState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    // Chosen here and not through GetLogFilePath, which would lock the non-recursive fileMutex a
    // second time on this thread.
    if (!s.logPath) s.logPath = ChooseLogFilePath();
    std::error_code ec;
    // The error is ignored because open then fails and ends the call.
    fs::create_directories(s.logPath->parent_path(), ec);
    int fd = open(s.logPath->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // fileMutex works only within this process; the file lock keeps out other processes that take
    // it too. Without the lock the text is dropped.
    if (flock(fd, LOCK_EX) == 0) {
        WriteAll(fd, line.data(), line.size());
        flock(fd, LOCK_UN);
    }
    close(fd);
}

void WritePipeText(std::string_view text)
{
    SinkState& s = State();
    std::string path;
    int fd;
    {
        // Path and descriptor are copied so that the listener check and the send run without the
        // lock. A socket that could not be made stays -1 and is tried again on the next call.
        std::lock_guard<std::mutex> lock(s.pipeMutex);
        if (!s.pipePath) s.pipePath = ChoosePipePath();
        if (s.socketFd < 0) s.socketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        path = *s.pipePath;
        fd = s.socketFd;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the NUL, so a path of exactly its size is refused.
    if (fd < 0 || path.size() >= sizeof addr.sun_path || !IsOwnListener(path)) return;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);

    // Zero-filled and sent whole: a text of 10 bytes is followed by 2038 zeros, while one of 2048
    // bytes or more leaves no room for a zero after it.
    std::array<char, quillon::kPipeMessageSize> message{};
    std::memcpy(message.data(), text.data(), std::min(text.size(), message.size()));
    // One datagram; a full queue (EAGAIN) or a vanished listener loses it.
    (void)sendto(fd, message.data(), message.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&addr),
                 sizeof addr);
}

int BenchStart()
{
    SinkState& s = State();
    if (!s.bench) return -1;
    for (int i = 0; i < quillon::kBenchSlotCount; ++i) {
        // Set again for each slot, because a failed exchange overwrites expected with the value it
        // found.
        int expected = 0;
        if (s.slots[i].inUse.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
            s.slots[i].start = CounterNow();
            return i;
        }
    }
    return -1;
}

void BenchStop(int slot, const char* label)
{
    if (slot < 0 || slot >= quillon::kBenchSlotCount) return;
    BenchSlot& b = State().slots[slot];
    if (b.inUse.load(std::memory_order_acquire) == 0) return;
    // Read before the formatting and writing, so their cost stays out of the timing. A difference
    // of 1500000 counts gives 1.5 ms.
    int64_t stop = CounterNow();
    double ms = static_cast<double>(stop - b.start) * 1000.0 / static_cast<double>(kCounterFrequency);
    // Freed only after start has been read, since a new taker overwrites it.
    b.inUse.store(0, std::memory_order_release);

    WriteLogText(quillon::kLogTargetPipe, quillon::Format("BENCH -- %s : %f ms", label, ms));
}
