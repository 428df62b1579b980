// The system manager's library hooks: the error hook that flashes, shows or
// records each library error, and the trace hooks around every call (error
// record reset, undo copy, `qor` trace, `bench` timing, per-call box switch).
// Hooks run on the thread that made the call; what they keep per call lives
// in that thread's own record.
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#include "app/AppStrings.h"
#include "app/core/InterpreterHost.h"
#include "app/core/LibraryHookTexts.h"
#include "app/core/ShellServices.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/Stopwatch.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

// What one thread keeps for its library calls.
struct CSystemManager::CallState {
    // Generation 0 marks a record no manager has used yet; ThreadCallState resets any record whose
    // generation differs from the manager's.
    uint64_t generation = 0;
    QorErrorRecord record;
    QorErrorRecord saved;
    bool boxesAllowed = true;   // off: the current call reports its own errors
    bool benchNextCall = false;
    bool inStartHook = false;   // calls made by the start hook leave the outer call's state alone
    CStopwatch stopwatch;
};

namespace {

constexpr uint32_t kTraceFormatId = 1050;
constexpr const char* kHaltNotice = "\nAny continuous grabs in progress will be halted.";

// Reads an integer item of the hook event; the result is 0 if the library writes nothing.
int32_t HookInt(QHOOKEVENT event, int32_t item)
{
    int32_t value = 0;
    QappGetHookInfo(event, item, &value);
    return value;
}

// Reads the text form of an item. The same item passed to HookInt gives its number, so
// Q_CURRENT_FCT yields the function's code there and its name here. The last byte is forced to
// zero, so an overlong text is cut instead of running past the buffer.
std::string HookText(QHOOKEVENT event, int32_t item)
{
    char text[QorErrorRecord::kMessageSize] = {};
    QappGetHookInfo(event, Q_MESSAGE + item, text);
    text[sizeof text - 1] = '\0';
    return text;
}

// The library writes the value in the parameter's own type, so it lands in raw bytes first and is
// then copied into the member that the type selects. Parameters count from 1, as the loop in
// TraceLine does.
TraceValue HookValue(QHOOKEVENT event, int32_t type, int index)
{
    alignas(8) unsigned char raw[8] = {};
    QappGetHookInfo(event, Q_PARAM_VALUE + index, raw);
    TraceValue value;
    if (type == Q_TYPE_DOUBLE)
        std::memcpy(&value.real, raw, sizeof value.real);
    else if (type == Q_TYPE_PTR || type == Q_TYPE_STRING)
        std::memcpy(&value.pointer, raw, sizeof value.pointer);
    else
        std::memcpy(&value.integer, raw, sizeof value.integer);
    return value;
}

// Builds the call as name and parameters: two parameters give "(a, b)" after the name, none gives
// "()".
std::string TraceLine(QHOOKEVENT event, const std::string& name, int count)
{
    std::string line = quillon::Format(AppString(kTraceFormatId), name) + "(";
    for (int i = 1; i <= count; ++i) {
        int32_t type = HookInt(event, Q_PARAM_TYPE + i);
        line += FormatTraceParameter(type, HookValue(event, type, i));
        if (i < count) line += ", ";
    }
    return line + ")";
}

}  // namespace

// Threads outlive a manager, so a record left from an earlier one is replaced by a fresh one on
// first use. The reference belongs to the calling thread and must not be handed to another.
CSystemManager::CallState& CSystemManager::ThreadCallState() const
{
    thread_local CallState state;
    if (state.generation != m_generation) {
        state = CallState();
        state.generation = m_generation;
    }
    return state;
}

// The reference points into the live record, which the thread's next library call clears; copy it
// to keep it longer.
const QorErrorRecord& CSystemManager::GetLastError() const { return ThreadCallState().record; }

void CSystemManager::SetLastError(const QorErrorRecord& record) { ThreadCallState().record = record; }

// There is one saved slot per thread, so a second save before RestoreErrorState overwrites the
// first.
void CSystemManager::SaveErrorState()
{
    CallState& state = ThreadCallState();
    state.saved = state.record;
}

void CSystemManager::RestoreErrorState()
{
    CallState& state = ThreadCallState();
    state.record = state.saved;
}

// Lasts for one outer call: OnCallEnd turns boxes on again.
void CSystemManager::SuppressBoxesForNextCall() { ThreadCallState().boxesAllowed = false; }

bool CSystemManager::AreBoxesAllowed() const { return ThreadCallState().boxesAllowed; }

void CSystemManager::SetBenchNextCall(bool on) { ThreadCallState().benchNextCall = on; }

bool CSystemManager::IsBenchNextCall() const { return ThreadCallState().benchNextCall; }

// For example, error 1466 with second sub-code 1 goes to the status bar, while 1162 with sub-code
// 1 does not, as it needs 3. A function code of 0 rules it out whatever the error is.
bool CSystemManager::IsStatusBarError(int32_t functionCode, int32_t errorCode, int32_t secondSubCode)
{
    if (functionCode == 0) return false;
    if (errorCode == 1466 || errorCode == 1166) return secondSubCode == 1 || secondSubCode == 3;
    return errorCode == 1162 && secondSubCode == 3;
}

// Adding Q_UNHOOK to the hook type removes the hook; function and user pointer are the same both
// ways. Without a library application there is nothing to hook.
void CSystemManager::InstallErrorHook(bool on)
{
    if (m_appId == 0) return;
    QappHookFunction(on ? Q_ERROR_CURRENT : Q_ERROR_CURRENT + Q_UNHOOK, &CSystemManager::ErrorHook, this);
}

void CSystemManager::InstallTraceHooks(bool on)
{
    if (m_appId == 0) return;
    const int32_t unhook = on ? 0 : Q_UNHOOK;
    QappHookFunction(Q_TRACE_START + unhook, &CSystemManager::TraceHook, this);
    QappHookFunction(Q_TRACE_END + unhook, &CSystemManager::TraceHook, this);
}

// The library hands back the pointer given at installation, which leads from this static function
// to the manager.
int32_t CSystemManager::ErrorHook(int32_t hookType, QHOOKEVENT event, void* manager)
{
    static_cast<CSystemManager*>(manager)->OnLibraryError(event);
    return 0;
}

int32_t CSystemManager::TraceHook(int32_t hookType, QHOOKEVENT event, void* manager)
{
    auto* self = static_cast<CSystemManager*>(manager);
    if (hookType == Q_TRACE_START) self->OnCallStart(event);
    if (hookType == Q_TRACE_END) self->OnCallEnd(event);
    return 0;
}

void CSystemManager::OnLibraryError(QHOOKEVENT event)
{
    CallState& state = ThreadCallState();
    // Errors of calls made while saving an undo copy are neither shown nor recorded, since the
    // outer call has not run yet.
    if (state.inStartHook) return;
    QorErrorRecord error;
    error.errorCode = HookInt(event, Q_CURRENT);
    error.functionCode = HookInt(event, Q_CURRENT_FCT);
    const int subCount = HookInt(event, Q_CURRENT_SUB_NB);
    error.functionName = HookText(event, Q_CURRENT_FCT).substr(0, QorErrorRecord::kFunctionNameSize - 1);
    error.message = HookText(event, Q_CURRENT);
    // At most three sub-messages are kept, and fewer when the library reports fewer; the item
    // numbers follow on from Q_CURRENT_SUB_1.
    for (int k = 0; k < 3 && k < subCount; ++k) error.subMessages[k] = HookText(event, Q_CURRENT_SUB_1 + k);

    // A flashed error returns before the record is stored, so GetLastError keeps the state that
    // OnCallStart cleared.
    if (IsStatusBarError(error.functionCode, error.errorCode, HookInt(event, Q_CURRENT_SUB_2))) {
        FlashLibraryError(HookText(event, Q_CURRENT_SUB_2));
        return;
    }
    if (state.boxesAllowed && m_libraryErrorBoxes.load()) {
        const bool fromInterpreter = m_interpreter->IsExecutingLine();
        ShowLibraryErrorBox(LibraryErrorText(error, subCount, fromInterpreter), fromInterpreter);
    }
    // Stored only after the box has closed: library calls made on this thread meanwhile, by the
    // message loop or the halting of grabs, clear the record when they start and would wipe out
    // this error.
    ThreadCallState().record = std::move(error);
}

void CSystemManager::FlashLibraryError(const std::string& text)
{
    // Loaded once, so the null test and the send use the same pointer even if another thread calls
    // SetStatusBar in between.
    quillon::MessageTarget* statusBar = m_statusBar.load();
    if (!statusBar) return;
    // The copy lives until the status bar has handled it, or until its call
    // is dropped unrun.
    auto copy = std::make_shared<std::string>(text);
    quillon::SendMessageCallback(*statusBar, WM_FLASHSTATUSTEXT, 0, reinterpret_cast<quillon::LParam>(copy->c_str()),
                                 [copy](quillon::LResult) {});
}

// An interpreter error gets a plain OK box and leaves grabs running; any other error carries the
// halt notice, and the grabs are halted once the box has closed.
void CSystemManager::ShowLibraryErrorBox(const std::string& errorText, bool fromInterpreter)
{
    const std::string text = fromInterpreter ? errorText : errorText + kHaltNotice;
    const uint32_t helpId = fromInterpreter ? 1124 : 1102;
    LogPrintf("%s", text);
    // Captures copies of the text and flags, because a posted box runs after this function has
    // returned.
    auto show = [this, text, helpId, fromInterpreter] {
        m_ui.MessageBox(text, {}, fromInterpreter ? BoxButtons::Ok : BoxButtons::OkCancel, BoxIcon::Warning, IDOK,
                        helpId);
        if (!fromInterpreter) HaltAllGrabs();
    };
    if (m_ui.IsGuiThread()) return show();
    // Another thread's box is shown by the GUI thread, which owns the
    // windows and the systems; the calling thread does not wait for it.
    std::shared_ptr<std::atomic<CSystemManager*>> alive = m_alive;
    // The closure holds its own share of the flag and can therefore test it after the manager is
    // destroyed, when the pointer captured in show must no longer be used.
    m_ui.PostToGui([alive, show] {
        if (alive->load()) show();
    });
}

void CSystemManager::OnCallStart(QHOOKEVENT event)
{
    CallState& state = ThreadCallState();
    if (state.inStartHook) return;
    // A call that succeeds fires no error hook, so clearing here is what makes GetLastError report
    // no error after it.
    state.record.Clear();
    const int32_t functionCode = HookInt(event, Q_CURRENT_FCT);
    // Must happen in the start hook, while the buffer still holds its contents from before the
    // call.
    SaveUndoCopy(event, functionCode);
    const quillon::LogSwitches switches = quillon::GetLogSwitches();
    if (switches.qor)
        WriteLogText(quillon::kLogTargetPipe, TraceLine(event, HookText(event, Q_CURRENT_FCT), HookInt(event, Q_PARAM_NB)));
    // Restarted last, so that the undo copy and the trace line do not count towards the measured
    // time.
    if (state.benchNextCall && switches.bench) state.stopwatch.Reset();
}

// Copies the buffer the call is about to change. An index of 0 means the function has no such
// parameter, and a parameter that is not a library identifier is passed over.
void CSystemManager::SaveUndoCopy(QHOOKEVENT event, int32_t functionCode)
{
    IUndoCopyHost* host = m_undoHost.load();
    const int index = UndoParameterIndex(functionCode);
    if (!host || index == 0 || HookInt(event, Q_PARAM_TYPE + index) != Q_TYPE_QOR_ID) return;
    const QID buffer = static_cast<QID>(HookInt(event, Q_PARAM_VALUE + index));
    CallState& state = ThreadCallState();
    // The inquiry and the host's copying may call the library, which fires these same hooks. The
    // flag makes them return at once; otherwise they would recurse and disturb the outer call's
    // record, box switch and timing.
    state.inStartHook = true;
    if (QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(buffer), nullptr) == Q_IMAGE) host->SaveUndoCopyForBuffer(buffer);
    state.inStartHook = false;
}

void CSystemManager::OnCallEnd(QHOOKEVENT event)
{
    CallState& state = ThreadCallState();
    if (state.inStartHook) return;
    // With the `bench` switch off the request stays armed and applies to a later call.
    if (state.benchNextCall && quillon::GetLogSwitches().bench) {
        const double ms = state.stopwatch.Stop();
        state.benchNextCall = false;
        WriteLogText(quillon::kLogTargetPipe,
                     quillon::Format("BENCH -- %s() : %f ms", HookText(event, Q_CURRENT_FCT), ms));
    }
    // Undoes SuppressBoxesForNextCall, whether or not the call failed.
    state.boxesAllowed = true;
}
