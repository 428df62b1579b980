#pragma once
// The diagnostics sink. Log lines (`log` switch), the imaging-library call
// trace (`qor`) and bench timings (`bench`) all go through WriteLogText to one
// of two targets: the log file, or the diagnostics socket that an external
// viewer serves (an AF_UNIX datagram socket at $XDG_RUNTIME_DIR/<program
// name>, else in the temp folder; one 2048-byte message per text). The `pipe`
// and `file` switches force one target for everything.
//
// Logging never reports a failure: an unwritable log file, no listener on the
// socket or a full set of bench slots lose the text or the timing silently.
// Writers on any thread may call these at any time; each log-file line is
// appended whole and each socket message is one datagram.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Format.h"

namespace quillon {

inline constexpr int kLogTargetNone = 0;
inline constexpr int kLogTargetPipe = 1;
inline constexpr int kLogTargetFile = 2;

inline constexpr size_t kPipeMessageSize = 2048;
inline constexpr int kBenchSlotCount = 5;

// The command-line switches the sink reads, process-wide. The command line
// sets them once at start; tests set and reset them.
struct LogSwitches {
    bool log = false;
    bool qor = false;
    bool bench = false;
};
void SetLogSwitches(const LogSwitches& switches);
LogSwitches GetLogSwitches();

// The target that replaces every writer's own: kLogTargetNone (no override),
// kLogTargetPipe (`pipe`) or kLogTargetFile (`file`).
void SetLogTargetOverride(int target);
int GetLogTargetOverride();

// The log file: the program file with its extension replaced by ".LOG",
// beside the program when that folder is writable, else in
// $XDG_STATE_HOME/Korvane/ (or ~/.local/state/Korvane/). Chosen on first use.
std::filesystem::path GetLogFilePath();
// The diagnostics socket's path, chosen on first use.
std::string GetPipePath();

namespace detail {
bool LogSwitchOn();
void LogFormatted(FormatText format, const FormatArg* args, size_t count);
}  // namespace detail

// Back to the start state: switches off, no override, bench slots free,
// log file and socket chosen again on next use (after the environment or
// the program path changed).
void ResetLogSinkForTests();

}  // namespace quillon

// Sends the text to a target (kLogTargetPipe, kLogTargetFile) unless the
// override names another; any other target does nothing.
void WriteLogText(int target, std::string_view text);

// With the `log` switch: formats printf-style with the safe formatter (the
// result cut to the format's length + 1024 characters) and writes it to the
// log file target.
template <class... Args>
void LogPrintf(quillon::FormatText format, const Args&... args)
{
    if (!quillon::detail::LogSwitchOn()) return;
    const quillon::FormatArg list[] = {quillon::FormatArg(args)..., quillon::FormatArg()};
    quillon::detail::LogFormatted(format, list, sizeof...(Args));
}

// Appends the text to the log file, ending it with a line end when it has
// none, in one write under an exclusive lock of the file.
void WriteLogFile(std::string_view text);

// Sends one message of exactly 2048 bytes (the text cut to that size, zeros
// after it) to the diagnostics socket without waiting; dropped when no
// listener of this user is there or its queue is full.
void WritePipeText(std::string_view text);

// With the `bench` switch: takes the first free bench slot and starts its
// clock; -1 without `bench` or when all five slots are in use.
int BenchStart();
// Stops the slot's clock, frees it and writes "BENCH -- <label> : <ms> ms" to
// the socket target; nothing for slot -1 or a slot that is not in use.
void BenchStop(int slot, const char* label);
