// Macros, command lists, files run as scripts, blocks, conditions and the
// control-flow commands.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "interp/InterEngine.h"
#include "interp/InterText.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"

namespace {

constexpr uint8_t kTokLParen = 4, kTokRParen = 5, kTokLBracket = 6, kTokRBracket = 7;
constexpr uint8_t kTokLBrace = 8, kTokRBrace = 9, kTokEnd = 30;
// Number of macros ListMacros shows before it waits for a key.
constexpr int kListingPage = 23;

bool IsNameChar(char c)
{
    return InterIsLetter(c) || InterIsDigit(c) || c == '_';
}

std::string FolderOf(const std::string& file)
{
    // Gives an absolute folder ending in one slash: "cl/a.txt" run from /home/u yields
    // "/home/u/cl/", and a file in the root yields "/".
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

}  // namespace

// --- Blocks and conditions --------------------------------------------------

// Moves the lexer to the next non-empty line of the current input frame;
// false (status 75) when the frame or block ends first.
bool CInterEngine::ReadNextSourceLine()
{
    std::string line;
    for (;;) {
        // Tested on each round, so a status set while reading ends the wait for a line.
        if (!Ok())
            return false;
        Read read = ReadLine(line);
        if (read == Read::Line)
            break;
        if (read == Read::Ended) {
            Fail(IS_LIST_END);
            return false;
        }
    }
    // This replaces the line in the current lexer. Offsets into the old line are void afterwards,
    // so callers must copy the text they need first.
    Lex().line = line;
    Lex().pos = 0;
    Lex().operandBefore = false;
    NextToken();
    return true;
}

// Collects a block's source lines without running them. A block is either the rest of the line or
// everything between matching braces, over as many lines as needed; if the current line is used
// up, it starts on the next. Lines are stored with expansion off, because ExecuteLocked switches
// it on each time they run. On failure arg.block stays null.
bool CInterEngine::ReadBlock(InterArg& arg)
{
    bool expand = m_expand;
    m_expand = false;
    auto block = std::make_unique<InterBlock>();
    auto add = [&](std::string_view piece) {
        std::string line = InterTrimmed(piece);
        if (!line.empty())
            block->lines.push_back(std::move(line));
    };
    bool ok = Tok().cls != kTokEnd || ReadNextSourceLine();
    if (ok && Tok().cls != kTokLBrace) {
        // Without a brace the whole rest of the line is the block, so nothing else can follow on
        // that line.
        add(std::string_view(Lex().line).substr(Tok().start));
        Lex().pos = Lex().line.size();
        NextToken();
    } else if (ok) {
        int depth = 1;
        // The text starts right behind the opening brace; the position is taken before NextToken
        // moves on.
        size_t pieceStart = Lex().pos;
        NextToken();
        while (Ok()) {
            uint8_t cls = Tok().cls;
            if (cls == kTokEnd) {
                add(std::string_view(Lex().line).substr(pieceStart));
                if (!ReadNextSourceLine())
                    break;
                pieceStart = 0;
                // ReadNextSourceLine has already fetched the first token of the new line, so
                // NextToken must not be called again.
                continue;
            }
            if (cls == kTokLBrace)
                ++depth;
            if (cls == kTokRBrace && --depth == 0) {
                // Inner braces stay in the text and are parsed when the line runs: "{ a { b } c }"
                // is stored as the single line "a { b } c".
                add(std::string_view(Lex().line).substr(pieceStart, Tok().start - pieceStart));
                break;
            }
            NextToken();
        }
        ok = Ok();
    }
    m_expand = expand;
    if (!Ok())
        return false;
    // The closing brace is passed only after the flag is restored, so the token behind it is read
    // with the caller's setting.
    if (Tok().cls == kTokRBrace)
        NextToken();
    arg.block = std::move(block);
    return true;
}

// Stores a condition as text, so that loops can evaluate it afresh on each pass. It is either a
// single token or everything from an opening bracket or parenthesis to its match. Only the opening
// kind is counted, and the match must be on the same line, or the status becomes IS_PARAM_SYNTAX.
bool CInterEngine::ReadCondition(InterArg& arg)
{
    bool expand = m_expand;
    m_expand = false;
    bool ok = Tok().cls != kTokEnd || ReadNextSourceLine();
    if (ok) {
        size_t start = Tok().start;
        uint8_t open = Tok().cls;
        uint8_t close = open == kTokLBracket ? kTokRBracket : open == kTokLParen ? kTokRParen : 0;
        if (close) {
            int depth = 0;
            do {
                if (Tok().cls == open)
                    ++depth;
                else if (Tok().cls == close)
                    --depth;
                else if (Tok().cls == kTokEnd)
                    Fail(IS_PARAM_SYNTAX);
                if (depth > 0 && Ok())
                    NextToken();
            } while (Ok() && depth > 0);
        }
        if (Ok()) {
            // The end is noted before NextToken moves the position past the following token.
            size_t end = Lex().pos;
            NextToken();
            arg.condition = std::make_unique<std::string>(InterTrimmed(std::string_view(Lex().line).substr(start, end - start)));
        }
    }
    m_expand = expand;
    return Ok();
}

int32_t CInterEngine::EvalCondition(const std::string& condition)
{
    // The text is queued on the current input frame and fetched with ReadLine, so it takes the
    // same way in as a source line. It is then evaluated in a lexer of its own, which leaves the
    // loop command's line untouched. A failure gives 0 and so ends the loop.
    Current().pendingConditions.push_back(condition);
    std::string line;
    if (ReadLine(line) != Read::Line)
        return 0;
    LexState lex;
    lex.line = line;
    LexState* outer = m_lex;
    uint8_t expected = m_expected;
    size_t rows = m_rowStack.size();
    m_lex = &lex;
    NextToken();
    Value v = EvalArgument(VC_UNKNOWN);
    m_lex = outer;
    m_expected = expected;
    m_rowStack.resize(rows);
    if (!Ok())
        return 0;
    // For text only its presence counts, not its content.
    if (v.cls == VC_STRING || v.cls == VC_NAME)
        return v.text != nullptr;
    return v.integer;
}

// Runs a block by pushing it onto the current input frame and executing lines until it is no
// longer on top, which also happens when a Return inside it pops the frame. The block belongs to
// the caller's call frame and must outlive this call.
void CInterEngine::RunBlock(const InterBlock& block)
{
    InterInputFrame& frame = Current();
    uint64_t frameId = frame.id;
    frame.blocks.push_back({&block, 0});
    size_t depth = frame.blocks.size();
    // Current() is asked anew each time, since commands may push or pop frames. The id tells the
    // original frame from another one that has come to the top.
    auto onTop = [&] {
        const InterInputFrame& f = Current();
        return f.id == frameId && f.blocks.size() == depth && f.blocks.back().block == &block;
    };
    // A separate call frame is needed: ExecuteLocked resets the one it gets, and the caller's
    // frame owns the block being run.
    InterCallFrame callFrame;
    std::string line;
    while (Ok() && onTop()) {
        DrainPending();
        if (ReadLine(line) == Read::Line)
            ExecuteLocked(callFrame, line);
    }
    // After an error the block may still be on the frame. It is removed here, because its pointer
    // would dangle once the caller's arguments are released.
    if (!Ok() && onTop())
        Current().blocks.pop_back();
}

void CInterEngine::RunCommandList(const std::string& name)
{
    const InterCommandList* list = FindCommandList(name);
    if (!list) {
        Fail(IS_LIST_MISSING);
        return;
    }
    InterInputFrame* frame = PushFrame(FK_LIST);
    frame->list = list;
    frame->name = list->name;
    // The id is kept rather than the pointer, as the frame may be gone by the time the lines have
    // run.
    uint64_t id = frame->id;
    ReadFrameArgs(*frame);
    if (!Ok()) {
        PopFrame();
        return;
    }
    RunFrameLines(id, list->folder);
}

bool CInterEngine::Confirm(const char* question)
{
    m_console.Write(quillon::Format("%s (Y/N)?", question));
    int key = ReadKey();
    // A key outside 1 to 255 is echoed as a blank. Anything but Y or y counts as no, a failed read
    // included.
    m_console.Write(quillon::Format("%c\n", key > 0 && key < 256 ? key : ' '));
    return key == 'Y' || key == 'y';
}

// --- Macros -------------------------------------------------------------------

int16_t CInterEngine::CheckNewName(std::string_view name)
{
    LookupResult r = Lookup(name);
    // A name matching a single command as a prefix is refused like the full name, since it would
    // be ambiguous with that command's short form.
    if (r.exact || r.prefixes == 1)
        return IS_NAME_IS_COMMAND;
    if (r.prefixes > 1)
        return IS_AMBIGUOUS;
    return IS_OK;
}

int16_t CInterEngine::DefineMacroChecked(std::string_view name, std::string_view text)
{
    // Names starting with & skip the checks against commands and lists; the test for an empty name
    // must come first, as name[0] is read next.
    if (name.empty() || name[0] != '&') {
        int16_t status = CheckNewName(name);
        if (status != IS_OK)
            return status;
        if (FindCommandList(name))
            return IS_LIST_EXISTS;
    }
    return m_macros.Define(name, text) ? IS_OK : IS_MACRO_ILLEGAL;
}

// Reads the macro name at the start of the command's raw text: lowered;
// false (status 64) when it is no identifier. An empty text gives an empty
// name. `rest` is the text after the name.
bool CInterEngine::ReadMacroName(const InterCallFrame& f, std::string& name, std::string_view& rest)
{
    std::string_view text = f.Text(0) ? f.Text(0) : "";
    name.clear();
    rest = text;
    if (text.empty())
        return true;
    char first = text[0];
    if (!InterIsLetter(first) && first != '_' && first != '&') {
        Fail(IS_MACRO_ILLEGAL);
        return false;
    }
    size_t end = 1;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    name = CInterMacroTable::Lowered(text.substr(0, end));
    // `rest` is a view into the command's text and is valid only as long as that text. "Foo12 bar"
    // gives the name "foo12" and the rest " bar".
    rest = text.substr(end);
    if (CInterMacroTable::Chain(name) < 0) {
        Fail(IS_MACRO_ILLEGAL);
        return false;
    }
    return true;
}

void CInterEngine::ShowMacro(const InterMacro& macro)
{
    std::string expanded;
    m_macros.Expand(macro, expanded);
    m_console.Write(quillon::Format("%s : %s : %s\n", macro.name, macro.text, expanded));
}

// "Strike any key to continue..." and a key; false when the key was Esc.
bool CInterEngine::WaitAnyKey()
{
    m_console.Write("Strike any key to continue...");
    int key = ReadKey();
    m_console.Write("\n");
    return key != kInterKeyEsc && Ok();
}

void CInterEngine::ListMacros()
{
    std::vector<const InterMacro*> all;
    m_macros.ForEach([&](const InterMacro& m) { all.push_back(&m); });
    int shown = 0;
    for (const InterMacro* m : all) {
        ShowMacro(*m);
        // Pauses after macros 23, 46 and so on; Esc or a bad status ends the listing.
        if (++shown % kListingPage == 0 && !WaitAnyKey())
            return;
    }
}

// Has three forms: no name lists all macros, a name alone shows that macro, and a name with text
// defines it. CmdFor also calls it directly with text it has built.
void CInterEngine::CmdMacro(InterCallFrame& f)
{
    std::string name;
    std::string_view rest;
    if (!ReadMacroName(f, name, rest))
        return;
    if (name.empty()) {
        ListMacros();
        return;
    }
    std::string body = InterTrimmed(rest);
    if (body.empty()) {
        const InterMacro* m = m_macros.FindExact(name);
        if (!m) {
            Fail(IS_MACRO_MISSING);
            return;
        }
        ShowMacro(*m);
        return;
    }
    int16_t status = DefineMacroChecked(name, body);
    if (status != IS_OK)
        Fail(status);
}

void CInterEngine::CmdDelMacro(InterCallFrame& f)
{
    std::string name;
    std::string_view rest;
    if (!ReadMacroName(f, name, rest))
        return;
    if (name.empty()) {
        // Answering no leaves the macros alone and is not an error.
        if (Confirm("Delete ALL the macros"))
            m_macros.Clear();
        return;
    }
    if (!m_macros.Remove(name))
        Fail(IS_MACRO_MISSING);
}

void CInterEngine::CmdSaveMacro(InterCallFrame& f)
{
    const char* file = f.Text(0);
    if (!file) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !Confirm("File already exists. Overwrite"))
        return;
    std::string text;
    // Each macro is written as a macro command line, so that running the file as a script defines
    // them again.
    m_macros.ForEach([&](const InterMacro& m) { text += quillon::Format("macro %s %s\n", m.name, m.text); });
    std::string error;
    if (!quillon::WriteFileAtomically(file, text, 0644, &error))
        Fail(std::filesystem::exists(file, ec) ? IS_FILE_SAVE : IS_FILE_OPEN);
}

// --- Files run as scripts --------------------------------------------------

void CInterEngine::CmdExecCl(InterCallFrame&)
{
    // The argument is evaluated with no expected class, so that a value of another class can be
    // reported as IS_PARAM_TYPE below.
    Value file = EvalArgument(VC_UNKNOWN);
    if (!Ok())
        return;
    if (file.cls != VC_STRING) {
        Fail(IS_PARAM_TYPE);
        return;
    }
    if (!file.text) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    std::error_code ec;
    // A folder must be caught here, as fopen in read mode can succeed on one.
    if (!std::filesystem::is_regular_file(file.text, ec)) {
        Fail(IS_FILE_MISSING);
        return;
    }
    FILE* handle = fopen(file.text, "rb");
    if (!handle) {
        Fail(IS_FILE_OPEN);
        return;
    }
    InterInputFrame* frame = PushFrame(FK_FILE);
    // The handle now belongs to the input frame, so the failure path below pops the frame and does
    // not touch the handle.
    frame->file = handle;
    frame->name = file.text;
    uint64_t id = frame->id;
    ReadFrameArgs(*frame);
    if (!Ok()) {
        PopFrame();
        return;
    }
    RunFrameLines(id, FolderOf(file.text));
}

void CInterEngine::CmdReturn(InterCallFrame&)
{
    // The loops of RunBlock, CmdFor, CmdWhile and CmdDo see that the current frame has changed and
    // stop.
    PopFrame();
}

// --- Command lists -------------------------------------------------------------

int16_t CInterEngine::LoadCommandList(const std::string& name, const std::string& file, bool confirmRedefine)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return IS_FILE_MISSING;
    std::unique_ptr<FILE, int (*)(FILE*)> handle(fopen(file.c_str(), "rb"), fclose);
    if (!handle)
        return IS_FILE_OPEN;
    int16_t status = CheckNewName(name);
    if (status != IS_OK)
        return status;
    if (m_macros.FindNoCase(name))
        return IS_MACRO_EXISTS;
    if (const InterCommandList* old = FindCommandList(name)) {
        if (ListIsRunning(old))
            return IS_LIST_RUNNING;
        if (confirmRedefine && !Confirm("Command list already exists. Redefine"))
            return IS_OK;
        // This destroys the old list, so `name` must not refer to that list's own name, which is
        // still needed below.
        DeleteList(old);
    }
    auto list = std::make_unique<InterCommandList>();
    list->name = name;
    list->folder = FolderOf(file);
    std::string line;
    while (ReadFileLine(handle.get(), line))
        list->lines.push_back(line);
    m_lists.push_back(std::move(list));
    return IS_OK;
}

void CInterEngine::DeleteList(const InterCommandList* list)
{
    for (auto it = m_lists.begin(); it != m_lists.end(); ++it) {
        if (it->get() == list) {
            // The erase destroys the list and invalidates the iterator, hence the immediate
            // return. A pointer that is not in the table changes nothing.
            m_lists.erase(it);
            return;
        }
    }
}

bool CInterEngine::WriteList(const InterCommandList& list, const std::string& file)
{
    std::string text;
    for (const std::string& line : list.lines)
        text += line + "\n";
    return quillon::WriteFileAtomically(file, text);
}

void CInterEngine::CmdLoadCl(InterCallFrame& f)
{
    if (!f.Text(0) || !f.Text(1)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    int16_t status = LoadCommandList(f.Text(0), f.Text(1), true);
    if (status != IS_OK)
        Fail(status);
}

void CInterEngine::CmdSaveCl(InterCallFrame& f)
{
    if (!f.Text(0) || !f.Text(1)) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    const InterCommandList* list = FindCommandList(f.Text(0));
    if (!list) {
        Fail(IS_LIST_MISSING);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(f.Text(1), ec) && !Confirm("File already exists. Overwrite"))
        return;
    if (!WriteList(*list, f.Text(1)))
        Fail(std::filesystem::exists(f.Text(1), ec) ? IS_FILE_SAVE : IS_FILE_OPEN);
}

void CInterEngine::CmdListCl(InterCallFrame& f)
{
    if (f.Text(0)) {
        const InterCommandList* list = FindCommandList(f.Text(0));
        if (!list) {
            Fail(IS_LIST_MISSING);
            return;
        }
        for (const std::string& line : list->lines)
            m_console.Write(line + "\n");
        return;
    }
    std::vector<std::string> names;
    for (const auto& list : m_lists)
        names.push_back(list->name);
    ListNames("Command Lists identifier:", "\nNo Command List identifier found", names, false);
}

void CInterEngine::CmdDelCl(InterCallFrame& f)
{
    if (f.Text(0)) {
        const InterCommandList* list = FindCommandList(f.Text(0));
        if (!list)
            Fail(IS_LIST_MISSING);
        else if (ListIsRunning(list))
            Fail(IS_LIST_RUNNING);
        else
            DeleteList(list);
        return;
    }
    // All lists are checked before the question is asked, so one running list blocks the whole
    // deletion.
    for (const auto& list : m_lists) {
        if (ListIsRunning(list.get())) {
            Fail(IS_LIST_RUNNING);
            return;
        }
    }
    if (Confirm("Delete ALL the command lists"))
        m_lists.clear();
}

// Writes the list to a temporary file, has it edited and loads it back under the same name. An
// unknown name that passes the same checks as in LoadCommandList first becomes an empty list,
// which stays in the table even if the editing fails.
void CInterEngine::CmdEditCl(InterCallFrame& f)
{
    const char* name = f.Text(0);
    if (!name) {
        Fail(IS_PARAM_COUNT);
        return;
    }
    const InterCommandList* list = FindCommandList(name);
    if (list && ListIsRunning(list)) {
        Fail(IS_LIST_RUNNING);
        return;
    }
    if (!list) {
        int16_t status = CheckNewName(name);
        if (status == IS_OK && m_macros.FindNoCase(name))
            status = IS_MACRO_EXISTS;
        if (status != IS_OK) {
            Fail(status);
            return;
        }
        auto created = std::make_unique<InterCommandList>();
        created->name = name;
        // The pointer stays valid after the move, because only the ownership changes hands and the
        // object stays where it is.
        list = created.get();
        m_lists.push_back(std::move(created));
    }
    // The list goes into a private temporary file made for it.
    std::error_code ec;
    std::string path = (std::filesystem::temp_directory_path(ec) / "EDXXXXXX").string();
    // mkstemp replaces the six X characters in place and creates the file, so `path` then holds
    // the real name.
    int fd = mkstemp(path.data());
    if (fd < 0) {
        Fail(IS_MEMORY);
        return;
    }
    close(fd);
    if (!WriteList(*list, path) || !m_services.processes ||
        !m_services.processes->EditFile(path, [this] { return !Ok(); })) {
        std::filesystem::remove(path, ec);
        // A status already set, such as a break, is kept rather than overwritten.
        if (Ok())
            Fail(IS_MEMORY);
        return;
    }
    if (WaitFocusBack()) {
        // Copied first, since DeleteList destroys the list together with its name.
        std::string listName = list->name;
        DeleteList(list);
        int16_t status = LoadCommandList(listName, path, false);
        if (status != IS_OK)
            Fail(status);
    }
    std::filesystem::remove(path, ec);
}

void CInterEngine::CmdOnBreak(InterCallFrame& f)
{
    if (!f.Text(0)) {
        m_onBreak.clear();
        return;
    }
    if (!FindCommandList(f.Text(0))) {
        Fail(IS_LIST_MISSING);
        return;
    }
    // The list is remembered by name, not by pointer, so deleting it later leaves no dangling
    // reference. Names are kept to 511 characters.
    m_onBreak = std::string(f.Text(0)).substr(0, 511);
}

// --- Control flow --------------------------------------------------------------

void CInterEngine::CmdFor(InterCallFrame& f)
{
    std::string name = f.Text(0) ? f.Text(0) : "i";
    int16_t start = static_cast<int16_t>(f.Int(1));
    int16_t end = static_cast<int16_t>(f.Int(2));
    int16_t step = static_cast<int16_t>(f.Int(3));
    const InterBlock& block = *f.args[4].block;
    InterCallFrame macroFrame;
    macroFrame.row = f.row;
    macroFrame.args.emplace_back();
    std::string macroText = "_" + name + " [ GetNbr " + name + " ]";
    // The argument only borrows this text, so macroText must live until CmdMacro is done.
    macroFrame.args.back().text = macroText.c_str();
    CmdMacro(macroFrame);
    uint64_t frameId = Current().id;
    auto run = [&](int16_t value) {
        // The count is kept in a local variable and written out before each pass, so a block that
        // changes the number does not alter the number of passes.
        m_numbers.Obtain(name) = value;
        RunBlock(block);
        return Ok() && Current().id == frameId;
    };
    int16_t counter = start;
    if (step > 0) {
        // Upward the end is excluded: 0 to 3 by 1 runs 0, 1, 2.
        while (counter < end && run(counter))
            counter = static_cast<int16_t>(counter + step);
    } else if (step < 0) {
        // Downward the start is skipped and the end included, so the same values come in reverse:
        // 3 to 0 by -1 runs 2, 1, 0.
        counter = static_cast<int16_t>(counter + step);
        while (counter >= end && run(counter))
            counter = static_cast<int16_t>(counter + step);
    } else {
        // A step of zero repeats with the start value until an error, a break or a Return ends it.
        while (run(start)) {
        }
    }
    m_numbers.Remove(name);
    // The macro table holds the name in lower case, as ReadMacroName stored it.
    m_macros.Remove("_" + CInterMacroTable::Lowered(name));
}

void CInterEngine::CmdWhile(InterCallFrame& f)
{
    const std::string& condition = *f.args[0].condition;
    const InterBlock& block = *f.args[1].block;
    uint64_t frameId = Current().id;
    // The frame is compared before the condition is evaluated, because EvalCondition queues its
    // text on whatever frame is current; after a Return that would be the wrong one.
    while (Ok() && Current().id == frameId && EvalCondition(condition) != 0 && Ok())
        RunBlock(block);
}

void CInterEngine::CmdDo(InterCallFrame& f)
{
    const InterBlock& block = *f.args[0].block;
    const std::string& condition = *f.args[1].condition;
    uint64_t frameId = Current().id;
    // The block runs once before the condition is first looked at.
    do {
        RunBlock(block);
    } while (Ok() && Current().id == frameId && EvalCondition(condition) != 0 && Ok());
}

void CInterEngine::CmdIf(InterCallFrame& f)
{
    uint8_t value = static_cast<uint8_t>(f.Int(0));
    if (value != 0)
        RunBlock(*f.args[1].block);
    // Stored after the block has run, so that an If inside the block cannot change what the
    // following Else sees.
    m_lastIf = value;
}

void CInterEngine::CmdElse(InterCallFrame& f)
{
    // Goes by the If that finished last. Else does not change that value itself, but an If inside
    // its block does.
    if (m_lastIf == 0)
        RunBlock(*f.args[0].block);
}
