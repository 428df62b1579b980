/*
 * Parses argument lists and checks what they set: flags, log target, document path and shell
 * command. Results arrive in two ways, as fields of a parsed info object and through getters that
 * parse the stored arguments and cache the answer. That cached state outlives a parse, so the
 * fixture resets it around each test, and a loop that asks the getters again resets it between
 * spellings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppCoreTestSupport.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "platform/LogSink.h"

namespace {

struct CommandLine : apptest::CleanState {
    void SetUp() override
    {
        // The base class sets up first and tears down last, so the command line is reset inside
        // its lifetime.
        CleanState::SetUp();
        ResetCommandLineForTests();
    }
    void TearDown() override
    {
        ResetCommandLineForTests();
        CleanState::TearDown();
    }

    static CQuillonCommandLineInfo Parse(const std::vector<std::string>& arguments)
    {
        CQuillonCommandLineInfo info;
        ParseCommandLine(info, arguments);
        return info;
    }
};

// The flag a switch sets, as its getter answers it after the whole command
// line was parsed.
struct FlagSwitch {
    const char* name;
    // A pointer to member lets one loop read whichever field belongs to the row.
    int CQuillonCommandLineInfo::*flag;
    bool (*getter)();
};

// A row added here is tried with both prefixes and in three spellings, and is also checked to stay
// off while the other switches are set.
const FlagSwitch kFlagSwitches[] = {
    {"devmode", &CQuillonCommandLineInfo::devmode, IsDevModeSwitch},
    {"hwreg", &CQuillonCommandLineInfo::hwreg, IsHwRegSwitch},
    {"log", &CQuillonCommandLineInfo::log, IsLogSwitch},
    {"qor", &CQuillonCommandLineInfo::qor, IsQorSwitch},
    {"bench", &CQuillonCommandLineInfo::bench, IsBenchSwitch},
    {"generate", &CQuillonCommandLineInfo::generate, IsGenerateSwitch},
};

std::string Upper(std::string text)
{
    // std::toupper is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "devmode" -> "DevMode"-like: every other letter upper case.
std::string Mixed(std::string text)
{
    // Steps over indexes 0, 2, 4 and so on: "log" becomes "LoG" and "bench" becomes "BeNcH".
    for (size_t i = 0; i < text.size(); i += 2) text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return text;
}

TEST_F(CommandLine, EverySwitchWithEitherPrefixInAnyCaseSetsOnlyItsOwnFlag)
{
    for (const FlagSwitch& tested : kFlagSwitches) {
        for (const char* prefix : {"-", "/"}) {
            for (const std::string& spelling : {std::string(tested.name), Upper(tested.name), Mixed(tested.name)}) {
                const std::string argument = prefix + spelling;
                SCOPED_TRACE(argument);
                CQuillonCommandLineInfo info = Parse({argument, "cam.dcf"});
                // Comparing addresses identifies the row under test, so its flag must be 1 and the
                // other five 0.
                for (const FlagSwitch& other : kFlagSwitches)
                    EXPECT_EQ(info.*other.flag, &other == &tested ? 1 : 0) << other.name;
                EXPECT_EQ(info.fileName, "cam.dcf");

                // The getters keep their first answer, so without this reset a later spelling
                // would be judged by an earlier one's result.
                ResetCommandLineForTests();
                SetCommandLineArguments({argument});
                for (const FlagSwitch& other : kFlagSwitches) EXPECT_EQ(other.getter(), &other == &tested) << other.name;
            }
        }
    }
}

TEST_F(CommandLine, PipeAndFileForceTheLogTargetAndTheLaterWins)
{
    struct Case {
        std::vector<std::string> arguments;
        int target;
    };
    const Case cases[] = {
        {{"-pipe"}, quillon::kLogTargetPipe},
        {{"/FILE"}, quillon::kLogTargetFile},
        {{"-Pipe", "/file"}, quillon::kLogTargetFile},
        {{"/file", "-PIPE", "x.dcf"}, quillon::kLogTargetPipe},
        {{"-pipes", "x.dcf"}, quillon::kLogTargetNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // The override stays in force once set, so the "-pipes" row, which expects none, would
        // otherwise see the target of the row before it.
        quillon::ResetLogSinkForTests();
        CQuillonCommandLineInfo info = Parse(c.arguments);
        EXPECT_EQ(quillon::GetLogTargetOverride(), c.target);
        EXPECT_EQ(info.log, 0);
    }
}

TEST_F(CommandLine, WhatIsNotASwitchNameIsADocumentPath)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string fileName;
        int generate;
    };
    // The first argument that is no switch becomes the path and later ones are dropped:
    // "-devmodes", "-hwre", "/qorx" gives "-devmodes". A switch name has to match as a whole, so
    // neither a longer nor a shorter word counts.
    const Case cases[] = {
        {{"/home/me/cam.dcf"}, "/home/me/cam.dcf", 0},
        {{"-logs"}, "-logs", 0},
        {{"/generated.dcf", "-generate"}, "/generated.dcf", 1},
        {{"-devmodes", "-hwre", "/qorx"}, "-devmodes", 0},
        {{"-"}, "-", 0},
        {{"/"}, "/", 0},
        {{"first.dcf", "-GENERATE", "second.dcf"}, "first.dcf", 1},
        {{"-Embeddings"}, "-Embeddings", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CQuillonCommandLineInfo info = Parse(c.arguments);
        EXPECT_EQ(info.fileName, c.fileName);
        EXPECT_EQ(info.generate, c.generate);
        EXPECT_EQ(info.log + info.devmode + info.hwreg + info.qor + info.bench, 0);
        EXPECT_FALSE(info.runEmbedded);
    }
    // A switch name wins over what else the argument could name.
    CQuillonCommandLineInfo folder = Parse({"/log"});
    EXPECT_EQ(folder.log, 1);
    EXPECT_TRUE(folder.fileName.empty());
}

TEST_F(CommandLine, TheFrameworksSwitchesAndTheShellCommand)
{
    CQuillonCommandLineInfo none = Parse({});
    EXPECT_EQ(none.shellCommand, CCommandLineInfo::FileNew);
    EXPECT_TRUE(none.showSplash);

    // The document path is what turns the shell command from FileNew to FileOpen; the switch
    // beside it plays no part in that.
    CQuillonCommandLineInfo file = Parse({"-log", "cam.dcf"});
    EXPECT_EQ(file.shellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(file.showSplash);

    CQuillonCommandLineInfo embedded = Parse({"/embedding"});
    EXPECT_TRUE(embedded.runEmbedded);
    EXPECT_FALSE(embedded.runAutomated);
    EXPECT_FALSE(embedded.showSplash);

    CQuillonCommandLineInfo automated = Parse({"-AUTOMATION"});
    EXPECT_TRUE(automated.runAutomated);
    EXPECT_FALSE(automated.showSplash);
    EXPECT_TRUE(automated.fileName.empty());
}

TEST_F(CommandLine, GettersParseOnFirstCallAndKeepTheirAnswer)
{
    SetCommandLineArguments({"-generate", "cam.dcf"});
    EXPECT_TRUE(IsGenerateSwitch());
    EXPECT_FALSE(IsLogSwitch());
    // Each getter caches its own answer on its first call.
    SetCommandLineArguments({"-log"});
    EXPECT_TRUE(IsGenerateSwitch());
    EXPECT_FALSE(IsLogSwitch());
    // Neither list holds this switch, so false is right whichever one is read, while the stored
    // list itself has been replaced.
    EXPECT_FALSE(IsQorSwitch());
    EXPECT_EQ(GetCommandLineArguments(), std::vector<std::string>{"-log"});
}

}  // namespace
