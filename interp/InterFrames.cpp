// Input frames: where the next line comes from (console, command list,
// file, block, condition), the console prompt with its line editor and
// history, and the frames' arguments.
#include <unistd.h>

#include <filesystem>

#include "interp/InterEngine.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kKeyWaitSliceMs = 100;
constexpr size_t kConsoleLineMax = 511;

}  // namespace

bool CInterEngine::InScript() const
{
    if (m_frames.empty())
        return false;
    const InterInputFrame& f = *m_frames.back();
    return f.kind != FK_CONSOLE || !f.blocks.empty();
}

std::string CInterEngine::Prompt() const
{
    std::string p;
    if (m_silence)
        p += 'S';
    if (m_trace)
        p += 'T';
    if (m_verbose)
        p += 'V';
    return p + "> ";
}

// Waits for a key, giving up (0) when the status word leaves 1 or there is
// no console. At the loop's prompt the lock is free while it waits.
int CInterEngine::ReadKey()
{
    // The loop's own lock: while it is released a worker's entry point sets
    // m_held to its lock, so it is not read again until it is taken back.
    std::unique_lock<std::mutex>* held = m_held;
    bool unlock = m_promptMayUnlock && m_depth == 0 && held;
    for (;;) {
        if (!Ok() || !m_console.Exists())
            return 0;
        if (m_console.KeyHit())
            return m_console.GetKey();
        if (!unlock) {
            m_console.WaitKeyAvailable(kKeyWaitSliceMs);
            continue;
        }
        m_promptWaiting = true;
        held->unlock();
        m_console.WaitKeyAvailable(kKeyWaitSliceMs);
        held->lock();
        m_promptWaiting = false;
        DrainPending();
    }
}

bool CInterEngine::WaitFocusBack()
{
    while (Ok() && !m_console.HasFocus())
        m_console.WaitKeyAvailable(kKeyWaitSliceMs);
    return Ok();
}

bool CInterEngine::ReadConsoleLine(std::string& line)
{
    m_console.Write(Prompt());
    m_editLine.clear();
    m_editor.Begin(m_console);
    auto key = [this] { return ReadKey(); };
    for (;;) {
        int end = m_editor.Edit(m_console, m_editLine, kConsoleLineMax, key);
        switch (end) {
        case 0:
            return false;
        case kInterKeyTab: {
            std::string text = m_editLine;
            if (m_history.Complete(text)) {
                m_editor.Erase(m_console, m_editLine);
                m_editLine = text;
            }
            break;
        }
        case kInterKeyUp:
        case kInterKeyDown: {
            std::string text;
            m_history.Step(end == kInterKeyUp ? -1 : 1, text);
            m_editor.Erase(m_console, m_editLine);
            m_editLine = text;
            break;
        }
        case kInterKeyCtrlPageUp:
            m_editor.Erase(m_console, m_editLine);
            m_history.Clear();
            break;
        default:
            m_history.Add(m_editLine);
            line = m_editLine;
            m_editLine.clear();
            return true;
        }
    }
}

// One line of a file: up to 1023 characters without its line end; a longer
// line goes on as the next line; Ctrl-Z ends the text.
bool CInterEngine::ReadFileLine(FILE* file, std::string& line)
{
    line.clear();
    int c = fgetc(file);
    if (c == EOF || c == 0x1A)
        return false;
    while (c != EOF && c != '\n' && c != 0x1A) {
        line += static_cast<char>(c);
        if (line.size() == kInterLineMax)
            break;
        c = fgetc(file);
    }
    if (c == 0x1A)
        ungetc(c, file);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

CInterEngine::Read CInterEngine::ReadLine(std::string& out)
{
    out.clear();
    if (!Ok())
        return Read::None;
    InterInputFrame& f = Current();
    std::string raw;
    if (!f.pendingConditions.empty()) {
        raw = std::move(f.pendingConditions.back());
        f.pendingConditions.pop_back();
    } else if (!f.blocks.empty()) {
        InterRunningBlock& b = f.blocks.back();
        if (b.next >= b.block->lines.size()) {
            f.blocks.pop_back();
            return Read::Ended;
        }
        raw = b.block->lines[b.next++];
    } else if (f.kind == FK_CONSOLE) {
        if (!ReadConsoleLine(raw))
            return Read::None;
    } else if (f.kind == FK_LIST) {
        if (f.nextLine >= f.list->lines.size()) {
            PopFrame();
            return Read::Ended;
        }
        raw = f.list->lines[f.nextLine++];
    } else if (!ReadFileLine(f.file, raw)) {
        PopFrame();
        return Read::Ended;
    }
    if (!InterPreprocessLine(raw, &m_frames.back()->args, out)) {
        Fail(IS_STRING_LENGTH);
        return Read::None;
    }
    return out.empty() ? Read::None : Read::Line;
}

InterInputFrame* CInterEngine::PushFrame(int16_t kind)
{
    auto frame = std::make_unique<InterInputFrame>();
    frame->kind = kind;
    frame->id = m_nextFrameId++;
    m_frames.push_back(std::move(frame));
    return m_frames.back().get();
}

void CInterEngine::PopFrame()
{
    if (m_frames.size() <= 1)
        return;
    if (FILE* file = m_frames.back()->file)
        fclose(file);
    m_frames.pop_back();
}

// Nine arguments from the rest of the calling line, macros not expanded:
// a number as its decimal text, a string in double quotes, a name lowered.
void CInterEngine::ReadFrameArgs(InterInputFrame& frame)
{
    bool expand = m_expand;
    m_expand = false;
    for (auto& arg : frame.args) {
        Value v = EvalArgument(VC_UNKNOWN);
        if (!Ok())
            break;
        if (!v.present)
            continue;
        if (v.cls == VC_NUMERIC)
            arg = quillon::Format("%d", v.integer);
        else if (v.cls == VC_STRING)
            arg = "\"" + std::string(v.text ? v.text : "") + "\"";
        else if (v.cls == VC_NAME)
            arg = std::string(v.text);
        else
            Fail(IS_PARAM_TYPE);
    }
    m_expand = expand;
}

// Runs the lines of the frame pushed last while it is current, in the
// folder given (the current folder comes back afterwards).
void CInterEngine::RunFrameLines(uint64_t frameId, const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path remembered = std::filesystem::current_path(ec);
    bool changed = !folder.empty() && !ec && chdir(folder.c_str()) == 0;
    InterCallFrame callFrame;
    std::string line;
    while (Ok() && Current().id == frameId) {
        DrainPending();
        if (ReadLine(line) == Read::Line)
            ExecuteLocked(callFrame, line);
    }
    if (changed)
        std::filesystem::current_path(remembered, ec);
    if (!Ok() && Current().id == frameId)
        PopFrame();
}

bool CInterEngine::ListIsRunning(const InterCommandList* list) const
{
    for (const auto& frame : m_frames)
        if (frame->list == list)
            return true;
    return false;
}
