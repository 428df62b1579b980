#pragma once
// The command line. An argument that begins with '-' or '/' is a switch
// only when the rest of it is one of the program's switch names, compared
// whole and without regard to case; anything else is a document path, so
// "/home/me/cam.dcf" is a file and "-logs" is a file too.
//
// CCommandLineInfo keeps what the framework's own switches and the
// document name ask for; CQuillonCommandLineInfo adds the program's
// switches. The switch getters (IsDevModeSwitch ...) may be called at any
// time from anywhere: the first call parses the whole command line, later
// calls answer the cached value.

#include <cstdint>
#include <string>
#include <vector>

class CCommandLineInfo {
public:
    // What the start-up does once the program runs (the framework's shell command).
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;

    // One argument: flag set for a switch (param is then its name without
    // the '-' or '/'), last set for the final argument.
    virtual void ParseParam(const std::string& param, bool flag, bool last);
    // Whether name (without the prefix) is a switch of this command line.
    virtual bool IsSwitchName(const std::string& name) const;

    bool showSplash = true;
    bool runEmbedded = false;   // "Embedding": started by an automation client for an object
    bool runAutomated = false;  // "Automation"
    ShellCommand shellCommand = FileNew;
    std::string fileName;       // the first document path
};

class CQuillonCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const std::string& param, bool flag, bool last) override;
    bool IsSwitchName(const std::string& name) const override;

    int devmode = 0;
    int log = 0;
    int hwreg = 0;
    int qor = 0;
    int bench = 0;
    int generate = 0;
};

// Parses arguments (without the program name) into info.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments);

// The program's arguments as main received them (without the program
// name); until main stores them, the process's own command line.
void SetCommandLineArguments(std::vector<std::string> arguments);
std::vector<std::string> GetCommandLineArguments();

// The switch getters: each parses the whole command line on its first call.
bool IsDevModeSwitch();
bool IsLogSwitch();
bool IsHwRegSwitch();
bool IsQorSwitch();
bool IsBenchSwitch();
bool IsGenerateSwitch();

// Forgets the stored arguments and the cached switch values.
void ResetCommandLineForTests();
