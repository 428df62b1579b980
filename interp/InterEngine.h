#pragma once
// The interpreter engine: one command line at a time from text to result.
// It cleans and tokenises the line, finds the command in the dictionary,
// converts the arguments by the command's type codes, evaluates expressions
// and nested commands, calls the command, prints the results or the error
// and leaves the status word behind. It owns the macros, the command lists,
// the input frames, the history and the host variables.
//
// Threads. The engine is not re-entrant; it is kept apart by one lock.
//  - Every entry point takes the lock for the whole of its work. A line
//    therefore runs alone, with the command lists, files and blocks it runs.
//  - The one exception: while the read-execute loop waits at the console
//    prompt for a key (ReadExecuteStep, console frame, no line running) the
//    lock is free, so a command-button worker's line (ExecuteEchoed) or a
//    GUI macro call can run; the prompt's edit line is kept and redrawn.
//  - Worker threads wait for the lock. The GUI thread never waits: its
//    macro calls (PublishMacro, UnpublishMacro, PostFrontEndLine) run at
//    once when the lock is free and are otherwise queued and run by the
//    lock's holder before its next line, in the order they came.
//  - Break() and Status() may be called from any thread, Break() also from
//    a signal handler.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interp/InterAddressSpace.h"
#include "interp/InterConsole.h"
#include "interp/InterHistory.h"
#include "interp/InterLineEditor.h"
#include "interp/InterMacroTable.h"
#include "interp/InterNamedChain.h"
#include "interp/InterPreprocess.h"
#include "interp/InterServices.h"
#include "interp/InterStatus.h"
#include "interp/InterTypes.h"
#include "platform/NoCase.h"

struct InterCommandList {
    std::string name;
    std::string folder;  // the folder of the file it was loaded from, ending in '/'
    std::vector<std::string> lines;
};

enum InterFrameKind : int16_t { FK_CONSOLE = 1, FK_LIST = 2, FK_FILE = 3 };

struct InterRunningBlock {
    const InterBlock* block;
    size_t next;
};

// One source of lines: the console, a command list or a file being run.
struct InterInputFrame {
    int16_t kind = FK_CONSOLE;
    uint64_t id = 0;
    const InterCommandList* list = nullptr;
    size_t nextLine = 0;
    FILE* file = nullptr;
    std::string name;
    std::vector<std::string> pendingConditions;
    std::vector<InterRunningBlock> blocks;
    InterFrameArgs args;
};

// The services an engine uses; any may be null (no console, no library,
// no modules, no processes).
struct InterEngineServices {
    IInterConsole* console = nullptr;
    IInterLibrary* library = nullptr;
    IInterModules* modules = nullptr;
    IInterProcesses* processes = nullptr;
};

class CInterEngine {
public:
    explicit CInterEngine(const InterEngineServices& services);
    ~CInterEngine();
    CInterEngine(const CInterEngine&) = delete;
    CInterEngine& operator=(const CInterEngine&) = delete;

    // --- Start (GUI thread, before the interpreter thread runs) ---
    // The engine start: modules, dictionary, console frame, identifier
    // macros, history, echo flags. The arguments are the interpreter's
    // argument list; a last one of "-qor_ocr_functions_enable" loads the
    // character-recognition module. False with status 10 when it fails; no
    // line is executed afterwards.
    bool Init(std::vector<std::string> args = {});
    bool IsStarted() const { return m_started; }
    // The handler of `quit`; without one `quit` sends the console's Command
    // Window command.
    void SetQuitHandler(std::function<void()> handler);
    // Called around every line of the read-execute loop and of ExecuteEchoed
    // (both must be set to be called).
    void SetLineHooks(std::function<void()> before, std::function<void()> after);
    // Frees the library modules and the systems' libraries (engine release).
    void ReleaseModules();

    // --- The interpreter thread ---
    // One pass of the read-execute loop: reads the next line (the console
    // prompt waits for keys), runs the line hooks, executes the line, runs
    // the onbreak list after a break, and sets the status word back to 1.
    // False, doing nothing, when the engine did not start, there is no
    // console or Stop was called.
    bool ReadExecuteStep();
    // Ends the loop: sets the stop flag and breaks the line that runs.
    void Stop();
    void ClearStop() { m_stop = false; }
    bool StopRequested() const { return m_stop; }
    // Whether the loop waits at the console prompt for a key.
    bool IsPromptWaiting() const { return m_promptWaiting; }

    // --- Lines (any thread; waits for the lock) ---
    // Executes one line with the frame: prints results or the error and
    // leaves the status word (no line runs while it is not 1). Returns the
    // line's value.
    double ExecuteLine(InterCallFrame& frame, std::string_view text);
    // A line of the front end (paths, default lists): status 1 before and
    // after; an error is printed and otherwise ignored.
    void RunFrontEndLine(std::string_view text);
    // A GUI command line on a worker: echoed over the console prompt,
    // added to the history and executed with the frame; the half-typed edit
    // line at the prompt is kept and shown again after the output.
    void ExecuteEchoed(InterCallFrame& frame, std::string_view text);
    // Prints text over the prompt the same way (banner lines, reports).
    void PrintOverPrompt(std::string_view text);

    // --- Macro interface (GUI thread; never waits) ---
    // Defines or deletes a macro for another subsystem: every '-' in the
    // name and the value becomes '_'.
    void PublishMacro(std::string_view name, std::string_view value);
    void UnpublishMacro(std::string_view name);
    // A front-end line run now when the engine is free, else queued.
    void PostFrontEndLine(std::string_view text);
    // Text printed over the prompt (as PrintOverPrompt) now when the engine
    // is free, else queued with the lines.
    void PostPrintOverPrompt(std::string_view text);

    // --- Status (any thread) ---
    int16_t Status() const { return m_status.load(); }
    void SetStatus(int16_t status);
    // The user's break: status 120, and a waiting key read wakes up.
    void Break();

    // The console's call frame.
    InterCallFrame& ConsoleFrame() { return m_consoleFrame; }

    // --- State seen by tests and the front end ---
    const CInterMacroTable& Macros() const { return m_macros; }
    const InterCommandList* FindCommandList(std::string_view name) const;
    std::optional<int32_t> HostNumber(std::string_view name);
    const std::vector<const InterCommand*>& Dictionary() const { return m_dictionary; }
    // The row a typed name finds; status 22 when it is ambiguous.
    const InterCommand* LookupCommand(std::string_view typed);
    size_t FrameDepth() const { return m_frames.size(); }
    const std::string& HelpFolder() const { return m_helpFolder; }
    CInterHistory& History() { return m_history; }

private:
    friend class CInterEngineLock;
    struct PendingWork {
        bool print;  // text printed over the prompt; otherwise a front-end line
        std::string text;
    };
    struct Token {
        uint8_t cls = 30;
        std::string text;
        uint32_t integer = 0;
        double number = 0;
        bool isDouble = false;
        size_t start = 0;
    };
    struct LexState {
        std::string line;
        size_t pos = 0;
        Token tok;
        std::deque<std::string> strings;  // texts the line's arguments point at
        int expansions = 0;
        int exprDepth = 0;
        bool operandBefore = false;
    };
    struct Value {
        uint8_t cls = VC_NONE;
        int32_t integer = 0;
        double number = 0;
        const char* text = nullptr;
        bool present = false;
    };
    enum class Read { Line, None, Ended };
    struct HostString {
        std::unique_ptr<std::string> text;  // on the heap: its address stays while it lives
        uint32_t address = 0;               // interpreter address handed out by getstrptr
    };

    struct LookupResult {
        const InterCommand* row = nullptr;
        int prefixes = 0;
        bool exact = false;
    };

    // Tables and start (InterEngineTables.cpp).
    void BuildBuiltinTable();
    void BuildLibraryTables();
    bool BindModule(const char* module, IInterModules::Handle handle);
    IInterModules::Handle LoadModule(std::string_view fileName, int handleEntry);
    void LoadOptionalModules(bool withOcr);
    void BuildDictionary();
    bool LoadIdentifiers();
    LookupResult Lookup(std::string_view typed) const;

    // Status.
    bool Ok() const { return m_status.load(std::memory_order_relaxed) == IS_OK; }
    void Fail(int16_t code);
    void ResetStatus();

    // Lexer (InterLexer.cpp).
    void NextToken();
    bool ScanToken();
    void ScanNumber(LexState& lex);
    bool ExpandIdentifier(LexState& lex, size_t start, size_t end);
    const char* Keep(std::string text);
    LexState& Lex() { return *m_lex; }
    Token& Tok() { return m_lex->tok; }

    // Line execution (InterExecute.cpp).
    double ExecuteLocked(InterCallFrame& frame, std::string_view text, bool frontEnd = false);
    double ExecuteCleaned(InterCallFrame& frame, std::string_view text, bool frontEnd);
    void ParseCommand(InterCallFrame& frame, bool nested, bool& unparsed);
    void MarshalArgs(InterCallFrame& frame);
    void MarshalArg(InterCallFrame& frame, uint8_t code);
    Value CallCommand(InterCallFrame& frame, uint8_t endToken);
    Value ResultValue(const InterCallFrame& frame);
    Value SlotValue(const InterCallFrame& frame, uint8_t code, int slot);
    int OutputSlot(const InterCallFrame& frame, int index, uint8_t& code) const;
    uint8_t CommandValueClass(const InterCommand& row, uint8_t returnIndex);
    void EchoLine(const InterCallFrame& frame, std::string_view text);
    void PrintResults(const InterCallFrame& frame);
    void PrintError(std::string_view line, bool fromScript);
    void CallLibrary(InterCallFrame& frame);

    // Arguments and expressions (InterEvaluate.cpp).
    Value EvalArgument(uint8_t expected, bool asDouble = false);
    Value EvalPrimary(bool asDouble);
    Value EvalNested();
    Value TextPrimary(uint8_t cls);
    Value EvalExpression(bool asDouble);
    Value EvalOperand(bool asDouble);
    static Value Apply(uint8_t op, const Value& a, const Value& b, bool asDouble, int16_t& status);
    static Value Unary(uint8_t op, const Value& v, bool asDouble);

    // Input frames (InterFrames.cpp).
    Read ReadLine(std::string& out);
    bool ReadConsoleLine(std::string& line);
    bool ReadFileLine(FILE* file, std::string& line);
    std::string Prompt() const;
    int ReadKey();
    bool InScript() const;
    InterInputFrame& Current() { return *m_frames.back(); }
    InterInputFrame* PushFrame(int16_t kind);
    void ReadFrameArgs(InterInputFrame& frame);
    void PopFrame();
    void RunFrameLines(uint64_t frameId, const std::string& folder);
    bool ListIsRunning(const InterCommandList* list) const;
    void DrainPending();
    void RunQueued(const std::string& line);
    void PostPending(PendingWork work);
    void RunPending(const PendingWork& work);
    void OverPrompt(const std::function<void()>& output);
    bool WaitFocusBack();

    // Control flow and stores (InterFlow.cpp).
    bool ReadBlock(InterArg& arg);
    bool ReadCondition(InterArg& arg);
    bool ReadNextSourceLine();
    int32_t EvalCondition(const std::string& condition);
    void RunBlock(const InterBlock& block);
    void RunCommandList(const std::string& name);
    bool Confirm(const char* question);
    int16_t DefineMacroChecked(std::string_view name, std::string_view text);
    int16_t CheckNewName(std::string_view name);
    bool ReadMacroName(const InterCallFrame& f, std::string& name, std::string_view& rest);
    void ShowMacro(const InterMacro& macro);
    void ListMacros();
    bool WaitAnyKey();
    int16_t LoadCommandList(const std::string& name, const std::string& file, bool confirmRedefine);
    bool WriteList(const InterCommandList& list, const std::string& file);
    void DeleteList(const InterCommandList* list);

    // Built-in commands: flow, macros, lists (InterFlow.cpp).
    void CmdMacro(InterCallFrame& f);
    void CmdDelMacro(InterCallFrame& f);
    void CmdSaveMacro(InterCallFrame& f);
    void CmdExecCl(InterCallFrame& f);
    void CmdLoadCl(InterCallFrame& f);
    void CmdSaveCl(InterCallFrame& f);
    void CmdListCl(InterCallFrame& f);
    void CmdDelCl(InterCallFrame& f);
    void CmdEditCl(InterCallFrame& f);
    void CmdOnBreak(InterCallFrame& f);
    void CmdFor(InterCallFrame& f);
    void CmdWhile(InterCallFrame& f);
    void CmdDo(InterCallFrame& f);
    void CmdIf(InterCallFrame& f);
    void CmdElse(InterCallFrame& f);
    void CmdReturn(InterCallFrame& f);

    // Built-in commands: console, host variables, strings, timers, system,
    // help, listings (InterBuiltins.cpp).
    void CmdClearHost(InterCallFrame& f);
    void CmdEcho(InterCallFrame& f);
    void CmdEchoLn(InterCallFrame& f);
    void CmdSetEchoPos(InterCallFrame& f);
    void CmdGetEchoPos(InterCallFrame& f);
    void CmdKeyHit(InterCallFrame& f);
    void CmdInKey(InterCallFrame& f);
    void CmdPause(InterCallFrame& f);
    void CmdInStr(InterCallFrame& f);
    void CmdSetNbr(InterCallFrame& f);
    void CmdGetNbr(InterCallFrame& f);
    void CmdClearNbr(InterCallFrame& f);
    void CmdSetStr(InterCallFrame& f);
    void CmdGetStr(InterCallFrame& f);
    void CmdGetStrPtr(InterCallFrame& f);
    void CmdClearStr(InterCallFrame& f);
    void CmdAllocArray(InterCallFrame& f);
    void CmdSetArray(InterCallFrame& f);
    void CmdGetArray(InterCallFrame& f);
    void CmdFreeArray(InterCallFrame& f);
    void CmdClearArray(InterCallFrame& f);
    void CmdSetChrArray(InterCallFrame& f);
    void CmdGetChrArray(InterCallFrame& f);
    void CmdSetShortArray(InterCallFrame& f);
    void CmdGetShortArray(InterCallFrame& f);
    void CmdSetNbrArray(InterCallFrame& f);
    void CmdGetNbrArray(InterCallFrame& f);
    void CmdSetDbArray(InterCallFrame& f);
    void CmdGetDbArray(InterCallFrame& f);
    void CmdClearAll(InterCallFrame& f);
    void CmdAddStr(InterCallFrame& f);
    void CmdCmpStr(InterCallFrame& f);
    void CmdLenStr(InterCallFrame& f);
    void CmdLeftStr(InterCallFrame& f);
    void CmdRightStr(InterCallFrame& f);
    void CmdMidStr(InterCallFrame& f);
    void CmdStrToNbr(InterCallFrame& f);
    void CmdStrToDbl(InterCallFrame& f);
    void CmdNbrToStr(InterCallFrame& f);
    void CmdDblToStr(InterCallFrame& f);
    void CmdAbs(InterCallFrame& f);
    void CmdRand(InterCallFrame& f);
    void CmdSetTimer(InterCallFrame& f);
    void CmdGetTimer(InterCallFrame& f);
    void CmdDelay(InterCallFrame& f);
    void CmdVerbose(InterCallFrame& f);
    void CmdTrace(InterCallFrame& f);
    void CmdSilence(InterCallFrame& f);
    void CmdSystem(InterCallFrame& f);
    void CmdHelp(InterCallFrame& f);
    void CmdHelpPath(InterCallFrame& f);
    void CmdReserved(InterCallFrame& f);
    void CmdQuit(InterCallFrame& f);
    bool ShowHelp(const InterCommand& row);
    bool ListNames(const char* header, const char* none, const std::vector<std::string>& names, bool waitAtEnd);
    void SetResultText(InterCallFrame& f, const std::string& text);
    bool ArrayElement(InterCallFrame& f, size_t size, void*& element);
    template <class T>
    void SetArrayElement(InterCallFrame& f, T value);
    template <class T>
    void GetArrayElement(InterCallFrame& f);
    void SetHostString(std::string_view name, std::string text);
    void ForgetHostString(HostString& entry);
    std::string HelpFile(const std::string& group) const;

    // File commands (InterFileCommands.cpp).
    void CmdFOpen(InterCallFrame& f);
    void CmdFClose(InterCallFrame& f);
    void CmdFGets(InterCallFrame& f);
    void CmdFPuts(InterCallFrame& f);
    void CmdFPutC(InterCallFrame& f);
    void CmdFGetC(InterCallFrame& f);
    void CmdRewind(InterCallFrame& f);
    void CmdFSeek(InterCallFrame& f);
    void CmdFTell(InterCallFrame& f);
    FILE* ArgFile(const InterCallFrame& f, size_t i);

    // Library wrappers (InterEngineTables.cpp).
    void WrapQsysAlloc(InterCallFrame& f);
    void WrapQsysFree(InterCallFrame& f);
    void WrapQgraFont(InterCallFrame& f);
    bool ResolvePointer(int32_t address, void*& real);

    // Services.
    InterEngineServices m_services;
    NullInterConsole m_nullConsole;
    IInterConsole& m_console;

    // The lock and what waits for it.
    std::mutex m_mutex;
    std::unique_lock<std::mutex>* m_held = nullptr;
    std::mutex m_pendingMutex;
    std::vector<PendingWork> m_pending;
    bool m_draining = false;
    std::atomic<bool> m_promptWaiting{false};
    bool m_promptMayUnlock = false;

    // Status and start.
    std::atomic<int16_t> m_status{IS_OK};
    std::atomic<bool> m_stop{false};
    bool m_started = false;
    bool m_errorReported = false;
    const InterCommand* m_errorRow = nullptr;
    std::vector<const InterCommand*> m_rowStack;

    // Tables.
    std::vector<InterCommand> m_builtins;
    std::vector<InterCommand> m_libraryRows;
    std::vector<std::pair<std::string, bool>> m_moduleSlots;  // module, entered
    std::vector<const InterCommand*> m_dictionary;
    std::array<IInterModules::Handle, 100> m_moduleHandles{};
    std::map<uint32_t, IInterModules::Handle> m_systemModules;
    std::function<void()> m_quitHandler;
    std::function<void()> m_beforeLine, m_afterLine;

    // Lexer and current line.
    LexState* m_lex = nullptr;
    bool m_expand = true;
    uint8_t m_expected = VC_UNKNOWN;
    int m_depth = 0;  // lines executing
    bool m_frontEndLine = false;

    // Echo flags.
    bool m_silence = false, m_verbose = false, m_trace = false;
    bool m_verbosePending = false, m_tracePending = false;

    // Macros, lists, frames.
    CInterMacroTable m_macros;
    std::vector<std::unique_ptr<InterCommandList>> m_lists;
    std::vector<std::unique_ptr<InterInputFrame>> m_frames;
    uint64_t m_nextFrameId = 1;
    std::string m_onBreak;
    uint8_t m_lastIf = 0;

    // Console line editing.
    CInterHistory m_history;
    CInterLineEditor m_editor;
    std::string m_editLine;

    // Host variables.
    CInterNamedChain<int32_t> m_numbers;
    CInterNamedChain<HostString> m_strings;
    CInterNamedChain<uint32_t> m_arrays;
    std::map<uint32_t, std::unique_ptr<uint8_t[]>> m_arrayMemory;
    CInterAddressSpace m_addresses;

    // Built-in state.
    std::string m_helpFolder;
    std::chrono::steady_clock::time_point m_timerStart;
    uint32_t m_randSeed = 1;
    InterCommand m_listRow;  // the pseudo row of a command list run by name
    InterCallFrame m_consoleFrame;
    InterCallFrame m_queuedFrame;
};
