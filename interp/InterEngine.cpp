/*
 * Guards the engine with one lock and brings command lines from several threads to execution in
 * turn. Some callers wait for the lock; posted work runs at once if the lock is free and is
 * otherwise left for its holder. Lines need a successful Init and a status of IS_OK, and the first
 * failure stays in the status word until it is reset. Output arriving while the prompt waits goes
 * through OverPrompt, which clears the prompt away and puts it back.
 */
#include "interp/InterEngine.h"

#include <new>

// Holds the engine's lock for one entry point. Lines queued by the GUI run
// when the lock is taken and before it is given back.
class CInterEngineLock {
public:
    explicit CInterEngineLock(CInterEngine& engine) : m_engine(engine), m_lock(engine.m_mutex) { Enter(); }
    CInterEngineLock(CInterEngine& engine, std::try_to_lock_t) : m_engine(engine), m_lock(engine.m_mutex, std::try_to_lock)
    {
        // Without the lock, m_held and the queue stay untouched, so the caller must ask Owns
        // before using the engine.
        if (m_lock.owns_lock())
            Enter();
    }
    ~CInterEngineLock()
    {
        if (!m_lock.owns_lock())
            return;
        // The mutex is still held here; it is released after this body, when m_lock is destroyed.
        m_engine.DrainPending();
        m_engine.m_held = m_previous;
    }
    bool Owns() const { return m_lock.owns_lock(); }

private:
    void Enter()
    {
        // Another lock may be recorded already, because the prompt gives up the mutex while it
        // waits. The destructor puts that pointer back.
        m_previous = m_engine.m_held;
        m_engine.m_held = &m_lock;
        m_engine.DrainPending();
    }

    CInterEngine& m_engine;
    std::unique_lock<std::mutex> m_lock;
    std::unique_lock<std::mutex>* m_previous = nullptr;
};

namespace {

std::string Underscored(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '-')
            c = '_';
    return s;
}

}  // namespace

// m_console is bound for life: a console passed in must outlive the engine, and without one it
// refers to m_nullConsole, so calls need no null test.
CInterEngine::CInterEngine(const InterEngineServices& services)
    : m_services(services), m_console(services.console ? *services.console : m_nullConsole)
{
    m_listRow.kind = CK_LIST;
    m_timerStart = std::chrono::steady_clock::now();
}

CInterEngine::~CInterEngine()
{
    while (m_frames.size() > 1)
        PopFrame();
    for (void* file : m_addresses.RealAddresses(CInterAddressSpace::Kind::File))
        fclose(static_cast<FILE*>(file));
    ReleaseModules();
}

bool CInterEngine::Init(std::vector<std::string> args)
{
    CInterEngineLock lock(*this);
    try {
        // Cleared first and set again only near the end, so after a failure in between, lines and
        // posted work are refused.
        m_started = false;
        m_moduleHandles.fill(nullptr);
        bool ocr = !args.empty() && quillon::EqualsNoCase(args.back(), "-qor_ocr_functions_enable");
        BuildBuiltinTable();
        BuildLibraryTables();
        LoadOptionalModules(ocr);
        BuildDictionary();
        m_lists.clear();
        m_frames.clear();
        PushFrame(FK_CONSOLE);
        // A false return takes the same path as a failed allocation and ends in IS_INIT_MEMORY.
        if (!LoadIdentifiers())
            throw std::bad_alloc();
        m_history.Clear();
        m_verbose = m_trace = m_verbosePending = m_tracePending = false;
        m_started = true;
        ResetStatus();
        return true;
    } catch (const std::bad_alloc&) {
        m_status = IS_INIT_MEMORY;
        return false;
    }
}

void CInterEngine::SetQuitHandler(std::function<void()> handler)
{
    CInterEngineLock lock(*this);
    m_quitHandler = std::move(handler);
}

void CInterEngine::SetLineHooks(std::function<void()> before, std::function<void()> after)
{
    CInterEngineLock lock(*this);
    m_beforeLine = std::move(before);
    m_afterLine = std::move(after);
}

void CInterEngine::ReleaseModules()
{
    if (m_services.modules) {
        for (auto& handle : m_moduleHandles)
            if (handle)
                m_services.modules->Close(handle);
        for (auto& system : m_systemModules)
            m_services.modules->Close(system.second);
    }
    // Forgetting the handles keeps a second call, such as the destructor's after an explicit
    // release, from closing them twice.
    m_moduleHandles.fill(nullptr);
    m_systemModules.clear();
}

void CInterEngine::Fail(int16_t code)
{
    // Only IS_OK is replaced, in one atomic step, so the first error or a break survives later
    // failures.
    int16_t ok = IS_OK;
    if (m_status.compare_exchange_strong(ok, code) && !m_rowStack.empty())
        m_errorRow = m_rowStack.back();
}

void CInterEngine::ResetStatus()
{
    m_status = IS_OK;
    m_errorReported = false;
    m_errorRow = nullptr;
}

void CInterEngine::SetStatus(int16_t status)
{
    m_status = status;
}

void CInterEngine::Break()
{
    // Unlike Fail, this overwrites whatever status is set, so a break replaces an earlier error.
    m_status.store(IS_BREAK);
}

void CInterEngine::Stop()
{
    // The flag goes first, so a loop that sees this break also sees the stop.
    m_stop = true;
    Break();
}

bool CInterEngine::ReadExecuteStep()
{
    CInterEngineLock lock(*this);
    if (!m_started || !m_console.Exists() || m_stop)
        return false;
    std::string line;
    // Set only around the read: the lock may be given up at the prompt, but not while the line
    // runs.
    m_promptMayUnlock = true;
    Read read = ReadLine(line);
    m_promptMayUnlock = false;
    bool hooks = m_beforeLine && m_afterLine;
    if (hooks)
        m_beforeLine();
    if (read == Read::Line)
        ExecuteLocked(m_consoleFrame, line);
    if (hooks)
        m_afterLine();
    // Stop also sets the break status, so m_stop is tested to keep the onbreak list from running
    // then. The status is reset first because no line runs under a break, and the copy keeps its
    // text even if the line changes m_onBreak.
    if (Status() == IS_BREAK && !m_onBreak.empty() && !m_stop) {
        ResetStatus();
        std::string list = m_onBreak;
        ExecuteLocked(m_consoleFrame, list);
    }
    ResetStatus();
    return !m_stop;
}

double CInterEngine::ExecuteLine(InterCallFrame& frame, std::string_view text)
{
    CInterEngineLock lock(*this);
    return ExecuteCleaned(frame, text, false);
}

// A line from outside the input frames, cleaned like every other line.
double CInterEngine::ExecuteCleaned(InterCallFrame& frame, std::string_view text, bool frontEnd)
{
    if (!m_started || !Ok())
        return 0;
    std::string line;
    // A line rejected here never reaches ExecuteLocked, so its error is printed on the spot.
    if (!InterPreprocessLine(text, nullptr, line)) {
        Fail(IS_STRING_LENGTH);
        PrintError(text, false);
        return 0;
    }
    return line.empty() ? 0 : ExecuteLocked(frame, line, frontEnd);
}

void CInterEngine::RunFrontEndLine(std::string_view text)
{
    CInterEngineLock lock(*this);
    if (m_started)
        RunQueued(std::string(text));
}

void CInterEngine::PostFrontEndLine(std::string_view text)
{
    PostPending({false, std::string(text)});
}

void CInterEngine::PostPrintOverPrompt(std::string_view text)
{
    PostPending({true, std::string(text)});
}

void CInterEngine::PostPending(PendingWork work)
{
    if (!m_started)
        return;
    // Taking the lock drains the queue, so work queued earlier runs before this item.
    CInterEngineLock lock(*this, std::try_to_lock);
    if (!lock.Owns()) {
        std::lock_guard<std::mutex> queue(m_pendingMutex);
        m_pending.push_back(std::move(work));
        return;
    }
    RunPending(work);
}

void CInterEngine::PublishMacro(std::string_view name, std::string_view value)
{
    // The name a-b with the value -5 gives the line "macro a_b _5".
    PostFrontEndLine("macro " + Underscored(name) + " " + Underscored(value));
}

void CInterEngine::UnpublishMacro(std::string_view name)
{
    PostFrontEndLine("delmacro " + Underscored(name));
}

void CInterEngine::DrainPending()
{
    // m_draining keeps a nested call from starting later items in the middle of the current one.
    if (m_draining || !m_started)
        return;
    m_draining = true;
    for (;;) {
        std::vector<PendingWork> work;
        {
            // The batch is swapped out so that m_pendingMutex is free while it runs; work queued
            // meanwhile is taken by the next pass.
            std::lock_guard<std::mutex> queue(m_pendingMutex);
            work.swap(m_pending);
        }
        if (work.empty())
            break;
        for (const PendingWork& item : work)
            RunPending(item);
    }
    m_draining = false;
}

void CInterEngine::RunPending(const PendingWork& work)
{
    if (work.print)
        OverPrompt([&] { m_console.Write(work.text); });
    else
        RunQueued(work.text);
}

// A front-end line: status 1 before and after; a break that came in while
// it ran is kept for the line it interrupted.
void CInterEngine::RunQueued(const std::string& line)
{
    int16_t saved = Status();
    bool reported = m_errorReported;
    const InterCommand* errorRow = m_errorRow;
    // ExecuteCleaned does nothing unless the status is IS_OK, so the interrupted line's status is
    // set aside first. If 1 was saved and this line ends with 120, 120 is kept; a saved error
    // stays as it was.
    ResetStatus();
    ExecuteCleaned(m_queuedFrame, line, true);
    if (Status() == IS_BREAK && saved == IS_OK)
        saved = IS_BREAK;
    m_status = saved;
    m_errorReported = reported;
    m_errorRow = errorRow;
}

void CInterEngine::ExecuteEchoed(InterCallFrame& frame, std::string_view text)
{
    CInterEngineLock lock(*this);
    if (!m_started)
        return;
    OverPrompt([&] {
        m_console.Write(text);
        int column, row;
        m_console.WhereXY(column, row);
        // Text that ended in a line break or just filled its row is at column 0 already and gets
        // no extra line.
        if (column != 0)
            m_console.Write("\n");
        bool hooks = m_beforeLine && m_afterLine;
        if (hooks)
            m_beforeLine();
        ResetStatus();
        m_history.Add(std::string(text));
        ExecuteCleaned(frame, text, false);
        ResetStatus();
        if (hooks)
            m_afterLine();
    });
}

void CInterEngine::PrintOverPrompt(std::string_view text)
{
    CInterEngineLock lock(*this);
    OverPrompt([&] { m_console.Write(text); });
}

// Output while the loop waits at the prompt: the prompt and its edit line
// are blanked, the output printed, and the prompt shown again below it with
// the edit line as it was.
void CInterEngine::OverPrompt(const std::function<void()>& output)
{
    bool atPrompt = m_promptWaiting;
    std::string saved = m_editLine;
    CInterLineEditor savedEditor = m_editor;
    std::string prompt = Prompt();
    if (atPrompt) {
        int column, row;
        m_editor.Start(column, row);
        // With a prompt of 2 characters and an edit line of 5, editing starts at column 2, so the
        // prompt is at column 0 and 7 blanks cover both.
        int promptColumn = std::max(0, column - static_cast<int>(prompt.size()));
        m_console.GotoXY(promptColumn, row);
        m_console.Write(std::string(prompt.size() + saved.size(), ' '));
        m_console.GotoXY(promptColumn, row);
    }
    output();
    int column, row;
    m_console.WhereXY(column, row);
    if (column != 0)
        m_console.Write("\n");
    if (!atPrompt)
        return;
    m_console.Write(prompt);
    m_editor = savedEditor;
    m_editLine = saved;
    // The output may have moved the prompt to another row, so the editor needs its new start
    // before it redraws.
    m_console.WhereXY(column, row);
    m_editor.SetStart(column, row);
    m_editor.Show(m_console, m_editLine);
}

const InterCommandList* CInterEngine::FindCommandList(std::string_view name) const
{
    // Names must match exactly, case included. The list stays owned by m_lists, and adding others
    // does not move it.
    for (const auto& list : m_lists)
        if (list->name == name)
            return list.get();
    return nullptr;
}

std::optional<int32_t> CInterEngine::HostNumber(std::string_view name)
{
    CInterEngineLock lock(*this);
    if (int32_t* value = m_numbers.Find(name))
        return *value;
    return std::nullopt;
}

const InterCommand* CInterEngine::LookupCommand(std::string_view typed)
{
    LookupResult r = Lookup(typed);
    // An exact name wins however many names it is a prefix of; otherwise two or more candidates
    // set IS_AMBIGUOUS.
    if (!r.exact && r.prefixes > 1)
        Fail(IS_AMBIGUOUS);
    return r.row;
}
