/*
 * Applies settings to a digitizer, journals those sent without a library error, and sends them
 * again after a DCF reallocation. ApplySetting goes through Send, records the entry and, on most
 * system types, installs the hook; ClearJournal removes it again. A replay starts either from
 * DcfReallocHook or from a pair of WM_KNOBSET_REALLOC messages, 1 before and 0 after. Between the
 * two, m_replayPending keeps a digitizer change from clearing the journal.
 */
#include "knobset/core/KnobsetController.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "knobset/KnobsetMessages.h"
#include "knobset/core/Knobcode.h"
#include "qor/qor.h"

namespace {

// The controllers the DCF-reallocation hook may reach, by token.
std::mutex s_registryMutex;
// Weak pointers, so being registered does not keep a controller alive.
std::map<uintptr_t, std::weak_ptr<CKnobsetController>> s_registry;
uintptr_t s_nextToken = 1;

// Null when the token is gone or its controller is being destroyed. The registry lock is released
// on return, so a replay runs without it, while the shared pointer keeps the controller alive.
std::shared_ptr<CKnobsetController> FindByToken(uintptr_t token)
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    auto found = s_registry.find(token);
    return found == s_registry.end() ? nullptr : found->second.lock();
}

// The two numberings swap channel and reference: journal kind 2 becomes 3, and 3 becomes 2.
int32_t EnumKindOf(int32_t kind)
{
    switch (kind) {
    case DIGSETTING_CHANNEL: return KNOBSET_ENUM_CHANNEL;
    case DIGSETTING_REFERENCE: return KNOBSET_ENUM_REFERENCE;
    default: return KNOBSET_ENUM_CONTROL;
    }
}

// The bit pattern of the value as a 32-bit float (out of range: infinite).
int32_t FloatBits(double value)
{
    // Converting a finite double beyond the float range is undefined in C++, so infinity is chosen
    // first. 1.0 gives 0x3F800000.
    float f = std::isfinite(value) && std::fabs(value) > FLT_MAX ? (value > 0 ? INFINITY : -INFINITY)
                                                                : static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<int32_t>(bits);
}

bool LibraryReportsError()
{
    return QappGetError(Q_THREAD_CURRENT + Q_CURRENT, nullptr) != 0;
}

}  // namespace

int32_t DcfReallocHook(int32_t hookType, QHOOKEVENT, void* userData)
{
    if (hookType != Q_DCF_REALLOC) return 0;
    // The user data is a number cast to a pointer and must never be dereferenced.
    if (auto controller = FindByToken(reinterpret_cast<uintptr_t>(userData))) controller->ReplayJournal();
    return 0;
}

std::shared_ptr<CKnobsetController> CKnobsetController::Create(KnobsetFamily family)
{
    std::shared_ptr<CKnobsetController> controller(new CKnobsetController(family));
    std::lock_guard<std::mutex> lock(s_registryMutex);
    controller->m_hookToken = s_nextToken++;
    s_registry[controller->m_hookToken] = controller;
    return controller;
}

CKnobsetController::CKnobsetController(KnobsetFamily family) : m_family(family) {}

CKnobsetController::~CKnobsetController()
{
    // This may run on the thread that reallocated the DCF, when the replay there held the last
    // reference.
    if (m_hooked) RemoveHook();
    std::lock_guard<std::mutex> lock(s_registryMutex);
    s_registry.erase(m_hookToken);
}

void CKnobsetController::DigitizerChanged()
{
    if (!m_replayPending) ClearJournal();
}

bool CKnobsetController::Send(int32_t kind, int32_t type, double value, int32_t& recordedType) const
{
    switch (kind) {
    case DIGSETTING_CONTROL:
        QdivIdedizi(m_digitizer, type, value);
        recordedType = type;
        break;
    case DIGSETTING_CHANNEL: {
        int32_t channel = TruncToLong(value);
        QdigChannel(m_digitizer, channel);
        // Plain and sync channels get separate types, so selecting one does not replace the
        // other's entry and a replay sends both.
        recordedType = (channel & Q_SYNC) ? Q_CHANNEL + Q_SYNC : Q_CHANNEL;
        break;
    }
    case DIGSETTING_REFERENCE:
        QdigReference(m_digitizer, type, TruncToLong(value));
        recordedType = type;
        break;
    default:
        return false;
    }
    return !LibraryReportsError();
}

int32_t CKnobsetController::ApplySetting(int32_t kind, int32_t type, double value)
{
    int32_t recordedType = 0;
    // A setting that failed leaves the journal, the hook and the handler untouched.
    if (!Send(kind, type, value, recordedType)) return 0;
    int32_t id = m_journal.Record(kind, recordedType, value);
    // The hook goes in with the first recorded setting and stays until the journal is cleared; the
    // two system types tested here get none.
    if (!m_hooked) {
        int32_t systemType = QsysInquire(m_system, Q_SYSTEM_TYPE, nullptr);
        if (systemType != KNOBSET_TARSEL_SYSTEM_TYPE && systemType != KNOBSET_1394_SYSTEM_TYPE) InstallHook();
    }
    if (m_onRecorded) m_onRecorded(id);
    return 0;
}

void CKnobsetController::ReplayJournal()
{
    BeforeReplay();
    // Entries() is a copy, so the journal's lock is not held during the library calls. Send's
    // result is ignored: an entry that fails stays journaled and the rest still go out.
    for (const CDigSetting& entry : m_journal.Entries()) {
        int32_t recordedType = 0;
        Send(entry.kind, entry.type, entry.value, recordedType);
    }
}

void CKnobsetController::BeforeReplay()
{
    // The color mode is read at replay time, because it decides with the family which types no
    // longer fit.
    std::vector<int32_t> dropped =
        TypesDroppedBeforeReplay(m_family, QdigInquire(m_digitizer, Q_COLOR_MODE, nullptr));
    for (int32_t type : dropped) RemoveSetting(type);
}

void CKnobsetController::RemoveSetting(int32_t type)
{
    m_journal.RemoveType(type);
}

void CKnobsetController::ClearJournal()
{
    m_journal.Clear();
    if (m_hooked) RemoveHook();
}

void CKnobsetController::FormatJournal(std::vector<std::string>& lines) const
{
    ::FormatJournal(m_journal.Entries(), lines);
}

bool CKnobsetController::WriteKnobcode() const
{
    return ::WriteKnobcode(m_journal.Entries());
}

void CKnobsetController::InstallHook()
{
    // Remembered separately, because m_digitizer may name another digitizer by the time the hook
    // is removed.
    m_hookedDigitizer = m_digitizer;
    QdigHookFunction(m_hookedDigitizer, Q_DCF_REALLOC, DcfReallocHook, reinterpret_cast<void*>(m_hookToken));
    m_hooked = true;
}

// The hook is removed from the digitizer it was installed on, and only
// while that digitizer exists (freeing it removed its hooks).
void CKnobsetController::RemoveHook()
{
    m_hooked = false;
    if (QappInquire(Q_OBJECT_TYPE + m_hookedDigitizer, nullptr) != Q_DIGITIZER) return;
    QdigHookFunction(m_hookedDigitizer, Q_DCF_REALLOC + Q_UNHOOK, DcfReallocHook,
                     reinterpret_cast<void*>(m_hookToken));
}

bool CKnobsetController::OnMessage(IKnobsetSheet& sheet, uint32_t msg, quillon::WParam wParam,
                                   quillon::LParam lParam, quillon::LResult& result)
{
    switch (msg) {
    case WM_KNOBSET_SETDIGITIZER:
        // The digitizer is stored first, so that the pages resync against the new one.
        sheet.SetDigitizer(static_cast<int32_t>(wParam));
        sheet.ResyncPages();
        result = 1;
        return true;
    case WM_KNOBSET_ENUMSETTINGS: result = OnEnumSettings(wParam, lParam); return true;
    case WM_KNOBSET_REALLOC: result = OnDigitizerRealloc(sheet, wParam); return true;
    case WM_KNOBSET_QUERY: result = OnQuery(sheet, wParam, lParam); return true;
    default: return false;
    }
}

quillon::LResult CKnobsetController::OnDigitizerRealloc(IKnobsetSheet& sheet, quillon::WParam before)
{
    if (before) {
        if (QsysInquire(m_system, Q_SYSTEM_TYPE, nullptr) != KNOBSET_TARSEL_SYSTEM_TYPE) m_replayPending = true;
        return 1;
    }
    // Without an earlier "before" message, or on the system type excluded above, nothing is
    // replayed and the pages are only resynced.
    if (m_replayPending) {
        ReplayJournal();
        m_replayPending = false;
    }
    sheet.ResyncPages();
    return 1;
}

quillon::LResult CKnobsetController::OnEnumSettings(quillon::WParam procedure, quillon::LParam clear)
{
    // Copied before any clearing, so the result is the full count: with five entries it is 5 even
    // if the procedure stops at the second.
    std::vector<CDigSetting> entries = m_journal.Entries();
    if (auto proc = reinterpret_cast<KnobsetEnumProc>(procedure)) {
        for (const CDigSetting& e : entries) {
            if (proc(EnumKindOf(e.kind), e.type, e.value) == 0) break;
        }
    }
    if (clear) ClearJournal();
    return static_cast<quillon::LResult>(entries.size());
}

quillon::LResult CKnobsetController::OnQuery(IKnobsetSheet& sheet, quillon::WParam code, quillon::LParam argument)
{
    switch (code) {
    case KNOBSET_QUERY_SETDIGITIZER:
        sheet.SetDigitizer(static_cast<int32_t>(argument));
        sheet.ResyncPages();
        break;
    case KNOBSET_QUERY_REALLOCATED: OnDigitizerRealloc(sheet, 0); break;
    case KNOBSET_QUERY_TYPE:
    case KNOBSET_QUERY_VALUE:
        if (auto entry = m_journal.FindById(static_cast<int32_t>(argument)))
            return code == KNOBSET_QUERY_TYPE ? entry->type : FloatBits(entry->value);
        break;
    case KNOBSET_QUERY_REFRESH: sheet.RefreshActivePage(); break;
    default: break;
    }
    // Also reached when no entry has the id: asking for the type of a removed setting 7 answers 7.
    return argument;
}
