/*
 * Checks where log, trace and bench texts end up, in what form, and that writers neither block nor
 * disturb one another. A Listener plays the viewer on a local datagram socket, while the log file
 * is read back from a temporary program folder. The fixture points the environment and the program
 * name at that folder and resets the sink around each test, because switches, targets and bench
 * slots are shared by the whole process. Tests that expect socket messages bind the Listener first
 * and read after writing. The stopwatch test at the end stands apart and needs no fixture.
 */
#include "platform/LogSink.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/ProgramDir.h"
#include "platform/Stopwatch.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using quillon::test::ReadFile;
using quillon::test::TempDir;

// A viewer bound to the diagnostics socket.
class Listener {
public:
    // Creates the socket file at the given path. A constructor cannot use ASSERT, so the result of
    // bind is kept for the test to check.
    explicit Listener(const std::string& path)
    {
        m_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds; addr was zeroed, so the path stays
        // terminated.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        m_bound = bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // Limits a waiting Receive to 2 seconds, so a lost message fails the test instead of
        // hanging it.
        timeval timeout{2, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~Listener() { close(m_fd); }

    bool Bound() const { return m_bound; }

    // One whole message; nothing when none comes (within 2 s, or at once).
    std::optional<std::string> Receive(bool wait = true)
    {
        char buffer[4096];
        // MSG_TRUNC makes recv return the real length of the datagram and not just the part
        // copied, so the size checks see what was sent.
        ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_TRUNC | (wait ? 0 : MSG_DONTWAIT));
        if (n < 0) return std::nullopt;
        return std::string(buffer, static_cast<size_t>(n));
    }

private:
    int m_fd = -1;
    bool m_bound = false;
};

// The text of a message: it must be exactly 2048 bytes, zeros after the text.
std::string TextOf(const std::string& message)
{
    EXPECT_EQ(message.size(), quillon::kPipeMessageSize);
    // If there is no zero, find gives npos and the whole message is the text.
    std::string text = message.substr(0, message.find('\0'));
    EXPECT_EQ(message.find_first_not_of('\0', text.size()), std::string::npos) << "garbage after the text";
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends, so a text closed by a line end gives no extra empty line. Tests
    // that care about the last line end check the text itself.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogSinkTest : public ::testing::Test {
protected:
    // The folders, the environment and the program name are in place before the reset, so a sink
    // that starts afresh finds the temporary folder. The state folder is left out here; the file
    // name test relies on that.
    void SetUp() override
    {
        fs::create_directories(dir / "run");
        fs::create_directories(dir / "prog");
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        quillon::SetProgramFileOverride(dir / "prog/Ovalis");
        quillon::ResetLogSinkForTests();
    }
    void TearDown() override
    {
        quillon::ResetLogSinkForTests();
        quillon::SetProgramFileOverride({});
    }
    // The sink looks for the viewer in the runtime folder, under the program's name.
    std::string SocketPath() const { return (dir / "run/Ovalis").string(); }
    fs::path LogFile() const { return dir / "prog/Ovalis.LOG"; }

    TempDir dir;
};

TEST_F(LogSinkTest, EveryTextReachesItsTargetExactlyAsFormatted)
{
    // The time differs from run to run, so the bench line is matched by its shape: a number with
    // six decimals, then "ms".
    const std::regex bench(R"(BENCH -- CSystem::UpdateDigFormat\(\) : [0-9]+\.[0-9]{6} ms)");
    const std::string log = "Creating DCF: cam.dcf\n";
    const std::string trace = "QOR -- QdigGrab(1, 2)";
    struct Case {
        int override;
        std::vector<std::string> toPipe;  // "BENCH" stands for the bench line
        std::vector<std::string> fileLines;
    };
    // Without an override each text keeps its own target: LogPrintf writes to the file, the trace
    // and the bench line go to the socket. With an override the three go to the one named, and the
    // other must stay empty.
    const Case cases[] = {
        {quillon::kLogTargetNone, {trace, "BENCH"}, {"Creating DCF: cam.dcf"}},
        {quillon::kLogTargetPipe, {log, trace, "BENCH"}, {}},
        {quillon::kLogTargetFile, {}, {"Creating DCF: cam.dcf", trace, "BENCH"}},
    };
    Listener viewer(SocketPath());
    ASSERT_TRUE(viewer.Bound());
    quillon::SetLogSwitches({true, true, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override);
        // Starts each case without the lines of the one before.
        fs::remove(LogFile());
        quillon::SetLogTargetOverride(c.override);

        LogPrintf("Creating DCF: %s\n", "cam.dcf");
        WriteLogText(quillon::kLogTargetPipe, trace);
        int slot = BenchStart();
        // Slot 0 again in each round shows that the BenchStop of the round before has freed it.
        ASSERT_EQ(slot, 0);
        BenchStop(slot, "CSystem::UpdateDigFormat()");

        for (const std::string& expected : c.toPipe) {
            auto message = viewer.Receive();
            ASSERT_TRUE(message);
            std::string text = TextOf(*message);
            if (expected == "BENCH")
                EXPECT_TRUE(std::regex_match(text, bench)) << text;
            else
                EXPECT_EQ(text, expected);
        }
        // No need to wait here: the writes are done, so a surplus message would already be in the
        // queue.
        EXPECT_FALSE(viewer.Receive(false)) << "more messages than texts";

        const std::string file = ReadFile(LogFile());
        std::vector<std::string> lines = Lines(file);
        ASSERT_EQ(lines.size(), c.fileLines.size()) << file;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (c.fileLines[i] == "BENCH")
                EXPECT_TRUE(std::regex_match(lines[i], bench)) << lines[i];
            else
                EXPECT_EQ(lines[i], c.fileLines[i]);
        }
        EXPECT_TRUE(file.empty() || file.back() == '\n') << "every line ends with a line end";
    }
}

TEST_F(LogSinkTest, ALongTextReachesTheSocketCutTo2048Bytes)
{
    Listener viewer(SocketPath());
    std::string text;
    // 3000 letters in a running alphabet, so a cut at the wrong place or a shifted start would
    // show in the comparison.
    for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + i % 26);
    WritePipeText(text);
    auto message = viewer.Receive();
    ASSERT_TRUE(message);
    // A text that fills the message leaves no room for a closing zero, so a viewer has to go by
    // the length.
    EXPECT_EQ(*message, text.substr(0, quillon::kPipeMessageSize));
}

TEST_F(LogSinkTest, BenchSlotsAreFiveAndFreedByTheirStop)
{
    Listener viewer(SocketPath());
    EXPECT_EQ(BenchStart(), -1);  // without the bench switch
    quillon::SetLogSwitches({false, false, true});
    // Slots are handed out from the lowest free one: 0 to 4, after which a further start gets -1.
    for (int i = 0; i < quillon::kBenchSlotCount; ++i) EXPECT_EQ(BenchStart(), i);
    EXPECT_EQ(BenchStart(), -1);
    // Callers pass the result of BenchStart on unchecked, so stopping -1 has to do nothing and
    // send nothing.
    BenchStop(-1, "Sixth()");
    EXPECT_FALSE(viewer.Receive(false));
    BenchStop(2, "Third()");
    ASSERT_TRUE(viewer.Receive());
    // The slot was freed by the first stop, so a second one sends no message. The next start then
    // gets 2, the only free slot.
    BenchStop(2, "Third()");  // no longer in use
    EXPECT_FALSE(viewer.Receive(false));
    EXPECT_EQ(BenchStart(), 2);
}

TEST_F(LogSinkTest, SlotsTakenOnManyThreadsAreNeverShared)
{
    quillon::SetLogSwitches({false, false, true});
    std::atomic<int> holders[quillon::kBenchSlotCount] = {};
    std::atomic<bool> shared{false};
    std::vector<std::thread> threads;
    // Eight threads for five slots, so some starts come away empty; the loop simply goes on to its
    // next round.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                int slot = BenchStart();
                if (slot < 0) continue;
                // Counts the threads that hold the slot at this moment. Anything but 1 means it
                // was handed out twice.
                if (++holders[slot] != 1) shared = true;
                // Has to come before BenchStop: once the slot is free, another thread may take it
                // and would find the count still raised.
                --holders[slot];
                BenchStop(slot, "Threaded()");
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(shared);
    for (int i = 0; i < quillon::kBenchSlotCount; ++i) EXPECT_EQ(BenchStart(), i) << "every slot was freed";
}

TEST_F(LogSinkTest, NothingBlocksWithoutAReadingListener)
{
    // No socket exists yet, so these texts have nowhere to go and must be dropped without an error
    // or a delay.
    for (int i = 0; i < 100; ++i) WritePipeText("nobody listens");
    Listener idle(SocketPath());  // bound, never reads: its queue fills up
    // Nobody reads, so the queue fills after some messages. The writer must drop the rest; if it
    // waited for room, the test would hang here.
    for (int i = 0; i < 2000; ++i) WritePipeText("message " + std::to_string(i));
    int received = 0;
    while (auto message = idle.Receive(false)) {
        // What was kept is an unbroken run from message 0 on: a full queue loses the later texts,
        // not the earlier ones.
        EXPECT_EQ(TextOf(*message), "message " + std::to_string(received));
        ++received;
    }
    EXPECT_GT(received, 0);
    EXPECT_LT(received, 2000);
}

TEST_F(LogSinkTest, AListenerOfAnotherUserGetsNothing)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs to give the socket to another user";
    Listener foreign(SocketPath());
    // Gives the socket file to another owner, which takes root rights, hence the skip above. The
    // sink has to notice the owner and send nothing.
    ASSERT_EQ(lchown(SocketPath().c_str(), 12345, 12345), 0);
    WritePipeText("private");
    EXPECT_FALSE(foreign.Receive(false));
}

TEST_F(LogSinkTest, LogPrintfWritesOnlyWithTheLogSwitchAndCutsLongResults)
{
    LogPrintf("not logged %d\n", 1);
    EXPECT_FALSE(fs::exists(LogFile()));
    quillon::SetLogSwitches({true, false, false});
    const std::string big(3000, 'x');
    LogPrintf("%s", big.c_str());
    LogPrintf("after\n");
    // The long result is cut to 2 + 1024 characters. A line end is added because the cut text has
    // none, while "after", which brings its own, does not get a second one.
    EXPECT_EQ(ReadFile(LogFile()), std::string(2 + 1024, 'x') + "\nafter\n");
}

TEST_F(LogSinkTest, TheLogFileIsNamedAfterTheProgram)
{
    struct Case {
        const char* program;  // below the test folder; "-" folders do not exist
        const char* log;
    };
    // The ending is replaced in the file name alone: the dot in the folder "qu.illon" stays, and
    // "Ovalis.bin" becomes "Ovalis.LOG". If the program's folder does not exist, the log goes to
    // the state folder, which the write then has to create.
    const Case cases[] = {
        {"prog/Ovalis", "prog/Ovalis.LOG"},
        {"qu.illon/Ovalis", "qu.illon/Ovalis.LOG"},
        {"qu.illon/Ovalis.bin", "qu.illon/Ovalis.LOG"},
        {"-missing/Ovalis", "state/Korvane/Ovalis.LOG"},
    };
    fs::create_directories(dir / "qu.illon");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        quillon::ResetLogSinkForTests();
        quillon::SetProgramFileOverride(dir / c.program);
        EXPECT_EQ(quillon::GetLogFilePath(), dir / c.log);
        fs::remove(dir / c.log);
        WriteLogFile("line");
        EXPECT_EQ(ReadFile(dir / c.log), "line\n");
    }
    // Without XDG_STATE_HOME the state folder is .local/state below HOME. SetUp sets the variable
    // again for the next test.
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", (dir / "home").c_str(), 1);
    quillon::ResetLogSinkForTests();
    EXPECT_EQ(quillon::GetLogFilePath(), dir / "home/.local/state/Korvane/Ovalis.LOG");
}

TEST_F(LogSinkTest, WritersOnManyThreadsNeverLoseOrMixLines)
{
    quillon::SetLogSwitches({true, false, false});
    const int threads = 8, lines = 250;
    const std::string padding(120, '.');
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < lines; ++i) {
                // The two ways of writing take turns, so they also compete with each other for the
                // file. LogPrintf gets its line end from the format; WriteLogText is given none.
                if (i % 2)
                    LogPrintf("thread %d line %d %s\n", t, i, padding.c_str());
                else
                    WriteLogText(quillon::kLogTargetFile,
                                 "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + padding);
            }
        });
    for (auto& w : writers) w.join();

    std::set<std::string> seen;
    for (const std::string& line : Lines(ReadFile(LogFile()))) {
        int t = -1, i = -1;
        char rest[200] = {};
        // The padding has no blanks, so one %s reads all 120 dots. A line that was torn or run
        // into another misses a field or has the wrong padding.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %199s", &t, &i, rest), 3) << line;
        EXPECT_EQ(rest, padding) << line;
        EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
    }
    // 8 threads times 250 lines are 2000 different texts. A lost line makes the set smaller, and a
    // repeated one has already failed at the insert.
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * lines));
}

TEST_F(LogSinkTest, SocketMessagesFromManyThreadsStayOneMessageEach)
{
    Listener viewer(SocketPath());
    // Nothing is read until the writers have ended, so the 8 messages must fit the queue together;
    // beyond its limit they would be dropped.
    const int threads = 4, perThread = 2;  // within the listener's queue of 10
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                WritePipeText("writer " + std::to_string(t) + " message " + std::to_string(i) +
                              std::string(1500, static_cast<char>('A' + t)));
        });
    for (auto& w : writers) w.join();
    std::set<std::string> seen;
    while (auto message = viewer.Receive(false)) {
        std::string text = TextOf(*message);
        // The digit follows the seven characters of "writer ". It gives the letter that has to
        // fill the last 1500 characters, so a message mixed from two writers shows. With 18
        // characters in front, the text stays well below 2048.
        int t = text.size() > 7 ? text[7] - '0' : -1;
        EXPECT_EQ(text.substr(text.size() - 1500), std::string(1500, static_cast<char>('A' + t))) << "mixed message";
        seen.insert(text.substr(0, text.size() - 1500));
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * perThread));
}

TEST(Stopwatch, MeasuresWholeMilliseconds)
{
    CStopwatch watch;
    watch.Reset();
    EXPECT_EQ(watch.GetElapsed(), 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    double ms = watch.Stop();
    EXPECT_GE(ms, 3.0);
    // Casting to an integer and back changes nothing only if the value has no fraction.
    EXPECT_EQ(ms, static_cast<double>(static_cast<int64_t>(ms)));
    // The result of Stop stays readable until the next Reset, which puts it back to 0.
    EXPECT_EQ(watch.GetElapsed(), ms);
    watch.Reset();
    EXPECT_EQ(watch.GetElapsed(), 0.0);
}

}  // namespace
