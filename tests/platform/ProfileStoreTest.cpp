/*
 * Checks a store of keys with integer and text values, kept in a text file of [key] sections and
 * name=value lines. A write reaches the file before it returns, so tests look at the result right
 * away through a second store, the raw file or another process started by RunProbe. Tests of
 * names, counts and deletion use a store without a path. Names are matched without regard to
 * letter case throughout. Each store holds its own view of the file, brought up to date by its
 * next change or by Reload.
 */
#include "platform/ProfileStore.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "TempDir.h"

// POSIX leaves it to the program to declare this. RunProbe passes it on so that the probe gets the
// same environment.
extern char** environ;

namespace {

using quillon::ProfileStore;
using quillon::test::ReadFile;
using quillon::test::TempDir;
using quillon::test::WriteFile;

// exitCode stays -1 when the pipe or the start fails or a signal ends the probe, so such a run
// cannot pass for an exit with 0 or 1.
struct ProbeResult {
    int exitCode = -1;
    std::string output;
};

// Runs the probe program as a separate process and collects its output.
ProbeResult RunProbe(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::string program = QUILLON_PROFILE_PROBE;
    argv.push_back(program.data());
    // posix_spawn wants writable char pointers, and args is const. All copies exist before the
    // first pointer is taken, because growing the vector later could move the strings.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The probe's standard output becomes the write end of the pipe, and the read end is closed in
    // the probe, which has no use for it.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end before reading. While it stays open, read never
    // reports the end and the loop below would hang after the probe exits.
    close(out[1]);
    ProbeResult result;
    char buffer[256];
    // Reads to the end before waiting for the process: a probe that filled the pipe would block in
    // its write and never exit if the wait came first. After a failed start nothing is read.
    for (ssize_t n; rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
    close(out[0]);
    int status = 0;
    // pid is set only by a successful start, so rc is checked first. The wait also clears away the
    // finished process.
    if (rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

TEST(ProfileStore, ValuesRoundTripThroughTheFileWithNamesFoundInAnyCase)
{
    TempDir dir;
    const auto file = dir / "Korvane/Quillon.conf";
    struct Value {
        const char* key;
        const char* name;
        bool isInt;
        int32_t number;
        const char* text;
        const char* readKey;  // the same key and name in other letter cases
        const char* readName;
    };
    // Chosen for what a text file could lose: the smallest integer, a text that looks like a
    // number, an empty text, quotes, line breaks, a backslash before an n that must not turn into
    // a line break, blanks at both ends of a name, brackets and '=' in names, and bytes outside
    // ASCII.
    const Value values[] = {
        {"Settings", "Splash Time", true, 4000, "", "SETTINGS", "splash time"},
        {"Settings", "Keying Colour", true, 0x40000010, "", "settings", "KEYING COLOUR"},
        {"Systems List\\HOST\\Virtual", "Digitizer Device", true, -1, "", "systems list/host/VIRTUAL", "digitizer device"},
        {"Systems List\\HOST\\0008", "Default Size X", true, INT32_MIN, "", "Systems List\\host\\0008", "DEFAULT SIZE X"},
        {"Settings", "Area Color", false, 0, "000000FF", "Settings", "area color"},
        {"Settings", "MonoFont Family", false, 0, "", "Settings", "monofont family"},
        {"Inter Options", "Interpreter Command Line 0", false, 0, "say \"hi\"\\n\ttab\r\nnext = [x]; #", "inter options",
         "interpreter command line 0"},
        {"Odd [names]", " a=b; \"c\" ", false, 0, "\x01\x7f caf\xc3\xa9", "ODD [NAMES]", " A=B; \"C\" "},
    };
    {
        // The writing store is gone before the file is read again, so the values below can come
        // only from the file.
        ProfileStore store(file);
        for (const Value& v : values)
            ASSERT_TRUE(v.isInt ? store.WriteInt(v.key, v.name, v.number) : store.WriteString(v.key, v.name, v.text))
                << v.name << ": " << store.LastError();
    }
    ProfileStore reread(file);
    // No error after loading means that every line the store wrote is one it can also read.
    EXPECT_EQ(reread.LastError(), "");
    for (const Value& v : values) {
        SCOPED_TRACE(v.name);
        if (v.isInt) {
            EXPECT_EQ(reread.GetInt(v.readKey, v.readName), v.number);
            EXPECT_EQ(reread.GetString(v.readKey, v.readName), std::nullopt);  // the other type gives nothing
        } else {
            EXPECT_EQ(reread.GetString(v.readKey, v.readName), v.text);
            EXPECT_EQ(reread.GetInt(v.readKey, v.readName), std::nullopt);
        }
    }
    // Subkeys come back in the order they were created, not sorted: Virtual was written before
    // 0008.
    EXPECT_EQ(reread.SubKeyNames("systems LIST\\host"), (std::vector<std::string>{"Virtual", "0008"}));
    EXPECT_EQ(reread.ValueNames(""), std::vector<std::string>{});
    // In the file the key path is joined with '/', whichever separator the caller used, and keeps
    // the letter case of its creation.
    EXPECT_NE(ReadFile(file).find("[Systems List/HOST/Virtual]\nDigitizer Device=-1\n"), std::string::npos);
}

TEST(ProfileStore, NamesKeepTheSpellingTheyWereCreatedWith)
{
    ProfileStore store;
    ASSERT_TRUE(store.WriteInt("Settings", "View Area", 1));
    // Finds the value just written despite the capitals, so it replaces number and type but adds
    // no second name.
    ASSERT_TRUE(store.WriteString("SETTINGS", "VIEW AREA", "now text"));
    ASSERT_TRUE(store.CreateKey("settings\\Sub Key"));
    EXPECT_EQ(store.SubKeyNames(""), std::vector<std::string>{"Settings"});
    EXPECT_EQ(store.ValueNames("settings"), std::vector<std::string>{"View Area"});
    EXPECT_EQ(store.SubKeyNames("Settings"), std::vector<std::string>{"Sub Key"});
    EXPECT_EQ(store.GetString("Settings", "View Area"), "now text");  // the value took the new type
    EXPECT_EQ(store.GetInt("Settings", "View Area"), std::nullopt);
}

TEST(ProfileStore, CountsListsAndDeletesKeysAndValues)
{
    ProfileStore store;
    ASSERT_TRUE(store.WriteInt("Systems List\\HOST\\Virtual", "Digitizer Device", -1));
    ASSERT_TRUE(store.WriteString("Systems List\\HOST\\Virtual", "Digitizer Configuration Format", "Q_DEFAULT"));
    ASSERT_TRUE(store.CreateKey("Systems List\\HOST\\0008"));

    auto info = store.QueryInfo("Systems List\\HOST");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->subKeys, 2u);
    // "Virtual" has 7 letters, against 4 characters in "0008".
    EXPECT_EQ(info->maxSubKeyNameLength, 7u);
    // Only the key's own values count; the two values one level down in Virtual are left out.
    EXPECT_EQ(info->values, 0u);
    info = store.QueryInfo("Systems List\\HOST\\Virtual");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->values, 2u);
    EXPECT_EQ(info->maxValueNameLength, 30u);
    // Ten is the nine characters of "Q_DEFAULT" plus one.
    EXPECT_EQ(info->maxValueLength, 10u);
    EXPECT_FALSE(store.QueryInfo("Systems List\\VGA"));

    EXPECT_FALSE(store.DeleteKey("Systems List\\HOST"));  // it still has subkeys
    EXPECT_FALSE(store.DeleteKey(""));                    // the root never goes
    EXPECT_FALSE(store.DeleteKey("Systems List\\VGA"));
    EXPECT_TRUE(store.DeleteValue("systems list\\host\\virtual", "DIGITIZER DEVICE"));
    EXPECT_FALSE(store.DeleteValue("Systems List\\HOST\\Virtual", "Digitizer Device"));
    // Virtual still holds its second value here. Values go along with their key; only subkeys hold
    // a deletion back.
    EXPECT_TRUE(store.DeleteKey("Systems List\\HOST\\VIRTUAL"));
    // A separator at the end of the path is ignored. With both subkeys gone, HOST itself can be
    // deleted next, and its parent stays.
    EXPECT_TRUE(store.DeleteKey("Systems List\\HOST\\0008\\"));
    EXPECT_TRUE(store.DeleteKey("Systems List\\HOST"));
    EXPECT_TRUE(store.KeyExists("Systems List"));
    EXPECT_FALSE(store.KeyExists("Systems List\\HOST"));
    EXPECT_FALSE(store.WriteInt("Settings", "", 1));  // values need a name
}

TEST(ProfileStore, EmptyKeysSurviveTheFile)
{
    TempDir dir;
    {
        ProfileStore store(dir / "p.conf");
        // Creates the missing parent keys on the way. No value is written, so the file has to
        // record the key by itself.
        ASSERT_TRUE(store.CreateKey("Systems List\\VGA\\Virtual"));
    }
    ProfileStore reread(dir / "p.conf");
    EXPECT_TRUE(reread.KeyExists("Systems List\\VGA\\Virtual"));
}

// Tells a save from a write that was skipped: a save puts a new file in place of the old one,
// which changes the inode number. If stat fails, the zeroed struct gives 0.
ino_t InodeOf(const std::filesystem::path& file)
{
    struct stat st {};
    stat(file.c_str(), &st);
    return st.st_ino;
}

TEST(ProfileStore, WritingBackTheSameValueLeavesTheFileAlone)
{
    // At start every setting is read and written back at once: that must
    // not rewrite the file each time.
    TempDir dir;
    const auto file = dir / "p.conf";
    ProfileStore store(file);
    ASSERT_TRUE(store.WriteInt("Settings", "Splash Time", 4000));
    ASSERT_TRUE(store.WriteString("Settings", "MonoFont Family", "Courier"));
    ASSERT_TRUE(store.CreateKey("Systems List"));
    const ino_t saved = InodeOf(file);
    // These three repeat what is stored, two of them in other letter case, and still report
    // success although nothing is saved.
    EXPECT_TRUE(store.WriteInt("settings", "SPLASH TIME", 4000));
    EXPECT_TRUE(store.WriteString("Settings", "MonoFont Family", "Courier"));
    EXPECT_TRUE(store.CreateKey("SYSTEMS LIST"));
    EXPECT_EQ(InodeOf(file), saved);
    EXPECT_TRUE(store.WriteString("Settings", "Splash Time", "4000"));  // another type is a change
    EXPECT_NE(InodeOf(file), saved);
}

TEST(ProfileStore, ReadsAFileEditedByHandAndReportsWhatItSkips)
{
    TempDir dir;
    WriteFile(dir / "p.conf",
              "; comment\r\n"
              "# another\r\n"
              "[Settings]\r\n"
              "  Frame Colour = 0xFFFFFF \r\n"
              "Big=4294967295\r\n"
              "Area Color=000000FF\r\n"
              "Quoted=\"a \\\"b\\\"\"\r\n"
              "no equals sign\r\n"
              "Open=\"unterminated\r\n"
              "Escaped end=\"ends in \\\"\r\n"
              "[Systems List\\HOST]\r\n"
              "Active System=1\r\n"
              "[broken\r\n");
    ProfileStore store(dir / "p.conf");
    EXPECT_EQ(store.GetInt("Settings", "Frame Colour"), 0xFFFFFF);
    // Unsigned 32-bit numbers are accepted and keep their bits: 4294967295 is 0xFFFFFFFF, which is
    // -1 as an int32_t.
    EXPECT_EQ(store.GetInt("Settings", "Big"), -1);
    // Without a 0x prefix this is no number, so the unquoted text is taken as a string with its
    // zeros kept.
    EXPECT_EQ(store.GetString("Settings", "Area Color"), "000000FF");
    EXPECT_EQ(store.GetString("Settings", "Quoted"), "a \"b\"");
    EXPECT_EQ(store.GetString("Settings", "Open"), std::nullopt);
    // The last quote on that line is escaped and belongs to the text, so the string never ends and
    // the line is skipped.
    EXPECT_EQ(store.GetString("Settings", "Escaped end"), std::nullopt);
    // A bad line costs only itself: the section after three of them is still read.
    EXPECT_EQ(store.GetInt("Systems List\\HOST", "Active System"), 1);
    std::string problems = store.LastError();
    // Lines are counted from 1, comments included: a line without '=', two strings without an end
    // and a section without its bracket.
    for (const char* line : {"line 8 ", "line 9 ", "line 10 ", "line 13 "})
        EXPECT_NE(problems.find(line), std::string::npos) << line << " in " << problems;
}

TEST(ProfileStore, ASecondProgramStartReadsWhatTheFirstWrote)
{
    TempDir dir;
    const std::string file = (dir / "Korvane/Quillon.conf").string();
    ProfileStore first{std::filesystem::path(file)};
    ASSERT_TRUE(first.WriteInt("Settings", "Splash Time", 2500));
    ASSERT_TRUE(first.WriteString("Systems List\\HOST\\0000", "System InitFlag", "Q_DEFAULT"));

    ProbeResult r = RunProbe({file, "get-int", "SETTINGS", "splash time"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "2500");
    r = RunProbe({file, "get-string", "systems list/host/0000", "SYSTEM INITFLAG"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "Q_DEFAULT");

    // The other process writes while this one runs: this one's next change
    // keeps it, and a reload shows it.
    r = RunProbe({file, "set-string", "Settings", "MonoFont Family", "Courier"});
    ASSERT_EQ(r.exitCode, 0);
    // A change first takes in what the file holds now and then saves, so the font family written
    // by the probe is neither lost nor hidden from this store.
    ASSERT_TRUE(first.WriteInt("Settings", "MonoFont Size", 10));
    EXPECT_EQ(first.GetString("Settings", "MonoFont Family"), "Courier");
    r = RunProbe({file, "get-int", "Settings", "MonoFont Size"});
    EXPECT_EQ(r.output, "10");
    // Exit code 1 is the probe's answer for a value that is not there; wrong arguments would give
    // 2.
    EXPECT_EQ(RunProbe({file, "get-int", "Settings", "Missing"}).exitCode, 1);
}

TEST(ProfileStore, TwoStoresOnOneFileKeepEachOthersChanges)
{
    TempDir dir;
    // Both are opened before anything is written, so each starts with an empty view.
    ProfileStore a(dir / "p.conf"), b(dir / "p.conf");
    ASSERT_TRUE(a.WriteInt("Settings", "From A", 1));
    ASSERT_TRUE(b.WriteInt("Settings", "From B", 2));
    // b took in the value from a when it saved its own. a has not touched the file since, so it
    // learns of b's value only by reloading.
    EXPECT_EQ(b.GetInt("Settings", "From A"), 1);
    EXPECT_EQ(a.GetInt("Settings", "From B"), std::nullopt);
    ASSERT_TRUE(a.Reload());
    EXPECT_EQ(a.GetInt("Settings", "From B"), 2);
}

// Limits the size of files this process may write, so that a save fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write just fails with an error the store can report, so this must come
        // before the limit is set.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Lowers only the soft limit. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit is lifted before the signal can be deadly again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST(ProfileStore, AFailedSaveKeepsTheOldFileAndTheOldValues)
{
    TempDir dir;
    const auto file = dir / "p.conf";
    ProfileStore store(file);
    ASSERT_TRUE(store.WriteString("Settings", "Kept", "old"));
    const std::string before = ReadFile(file);
    {
        // A file of the old size would still fit, so the failures come from the growth: 200
        // characters in place of 3, then one more line.
        FileSizeLimit limit(before.size());  // any larger file fails
        EXPECT_FALSE(store.WriteString("Settings", "Kept", std::string(200, 'x')));
        EXPECT_FALSE(store.WriteInt("Settings", "Added", 1));
    }
    EXPECT_NE(store.LastError(), "");
    EXPECT_EQ(ReadFile(file), before);
    // The values in memory go back too; otherwise the store would show a text that the file does
    // not have.
    EXPECT_EQ(store.GetString("Settings", "Kept"), "old");
    EXPECT_EQ(store.GetInt("Settings", "Added"), std::nullopt);
    size_t entries = 0;
    // Adds 1 for each entry other than the profile, so a temporary file left by the failed save
    // would make it 2.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) entries += e.path() != file;
    EXPECT_EQ(entries, 1u) << "only the lock file may stay beside the profile";
}

TEST(ProfileStore, ASaveKeepsALinkAndThePermissionsOfTheFile)
{
    TempDir dir;
    WriteFile(dir / "dotfiles/Quillon.conf", "[Settings]\nSplash Time=1\n");
    std::filesystem::permissions(dir / "dotfiles/Quillon.conf", std::filesystem::perms(0640));
    std::filesystem::create_symlink(dir / "dotfiles/Quillon.conf", dir / "Quillon.conf");
    ProfileStore store(dir / "Quillon.conf");
    // The save has to go to the file behind the link. Putting a new file at the link's own path
    // would turn the link into a plain file and leave the linked one at 1.
    ASSERT_TRUE(store.WriteInt("Settings", "Splash Time", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Quillon.conf"));
    EXPECT_NE(ReadFile(dir / "dotfiles/Quillon.conf").find("Splash Time=2"), std::string::npos);
    // The existing file's 0640 is carried over, although a file the store creates itself gets
    // 0600, readable by its owner alone.
    EXPECT_EQ(std::filesystem::status(dir / "dotfiles/Quillon.conf").permissions(), std::filesystem::perms(0640));

    ProfileStore fresh(dir / "new.conf");
    ASSERT_TRUE(fresh.WriteInt("Settings", "Splash Time", 2));
    EXPECT_EQ(std::filesystem::status(dir / "new.conf").permissions(), std::filesystem::perms(0600));
}

TEST(ProfileStore, DefaultFileFollowsTheConfigurationFolder)
{
    // XDG_CONFIG_HOME wins when it is set; without it the folder is .config below HOME. Both
    // changes last for the rest of the process, and a probe started later would inherit them.
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(ProfileStore::DefaultFile("Korvane", "Quillon"), "/somewhere/config/Korvane/Quillon.conf");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/user", 1);
    EXPECT_EQ(ProfileStore::DefaultFile("Korvane", "Quillon"), "/home/user/.config/Korvane/Quillon.conf");
}

}  // namespace
