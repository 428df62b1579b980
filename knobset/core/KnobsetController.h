#pragma once
// What a digitizer-control sheet does without its windows: it applies each
// setting to the digitizer and keeps it in the journal when the library
// reports no error, replays the journal when the digitizer's DCF is
// reallocated (by the library's hook or around the program's own
// reallocation), and answers the sheet's window messages.
//
// The controller is shared: the library's DCF-reallocation hook holds it
// while it replays on the thread that reallocated the DCF, so a sheet that
// goes meanwhile does not pull it away. The hook names it by a token, never
// by its address.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "knobset/core/DigSettingJournal.h"
#include "knobset/core/KnobsetFamily.h"
#include "platform/MessageTarget.h"

struct QorHookEvent;

// What the messages ask of the sheet's windows.
class IKnobsetSheet {
public:
    virtual ~IKnobsetSheet() = default;
    // Stores the digitizer and tells it to the pages (which clears the
    // journal unless a replay is pending).
    virtual void SetDigitizer(int32_t digitizer) = 0;
    // Brings the pages up to date with the digitizer's present state, with
    // the page flags of the first build.
    virtual void ResyncPages() = 0;
    // Reloads the active page from the digitizer without recording anything.
    virtual void RefreshActivePage() = 0;
};

class CKnobsetController : public std::enable_shared_from_this<CKnobsetController> {
public:
    static std::shared_ptr<CKnobsetController> Create(KnobsetFamily family);
    ~CKnobsetController();
    CKnobsetController(const CKnobsetController&) = delete;
    CKnobsetController& operator=(const CKnobsetController&) = delete;

    KnobsetFamily GetFamily() const { return m_family; }
    int32_t GetSystem() const { return m_system; }
    void SetSystem(int32_t system) { m_system = system; }
    int32_t GetDigitizer() const { return m_digitizer; }
    // Only stores the id; the sheet's SetDigitizer also tells the pages.
    void StoreDigitizer(int32_t digitizer) { m_digitizer = digitizer; }
    // The journal's part of a digitizer change: cleared unless a replay is
    // pending.
    void DigitizerChanged();

    // Sends one setting (DigSettingKind) to the digitizer; when the library
    // reports no error it is recorded and announced. Always 0.
    int32_t ApplySetting(int32_t kind, int32_t type, double value);
    // Drops what no longer fits the digitizer, then sends every entry again
    // in journal order without recording.
    void ReplayJournal();
    void BeforeReplay();
    void RemoveSetting(int32_t type);
    // Empties the journal and removes the hook.
    void ClearJournal();
    void FormatJournal(std::vector<std::string>& lines) const;
    // Writes "Knobcode.c" in the current folder; silent on failure.
    bool WriteKnobcode() const;

    const CDigSettingJournal& Journal() const { return m_journal; }
    bool IsHooked() const { return m_hooked; }
    bool IsReplayPending() const { return m_replayPending; }

    // Called on the GUI thread with the id of each setting recorded.
    void SetRecordedHandler(std::function<void(int32_t id)> handler) { m_onRecorded = std::move(handler); }

    // The sheet's messages WM_KNOBSET_SETDIGITIZER ... WM_KNOBSET_QUERY;
    // false for any other message.
    bool OnMessage(IKnobsetSheet& sheet, uint32_t msg, quillon::WParam wParam, quillon::LParam lParam,
                   quillon::LResult& result);
    quillon::LResult OnDigitizerRealloc(IKnobsetSheet& sheet, quillon::WParam before);
    quillon::LResult OnEnumSettings(quillon::WParam procedure, quillon::LParam clear);
    quillon::LResult OnQuery(IKnobsetSheet& sheet, quillon::WParam code, quillon::LParam argument);

private:
    explicit CKnobsetController(KnobsetFamily family);
    // Sends the setting; false when the kind is unknown or the library
    // reported an error. recordedType: the type the journal keeps.
    bool Send(int32_t kind, int32_t type, double value, int32_t& recordedType) const;
    void InstallHook();
    void RemoveHook();

    const KnobsetFamily m_family;
    std::atomic<int32_t> m_system{0};
    std::atomic<int32_t> m_digitizer{0};
    CDigSettingJournal m_journal;
    std::atomic<bool> m_hooked{false};
    std::atomic<bool> m_replayPending{false};
    int32_t m_hookedDigitizer = 0;
    uintptr_t m_hookToken = 0;
    std::function<void(int32_t)> m_onRecorded;
};

// The library's hook on the digitizer (user data: the controller's token):
// a DCF reallocation replays the journal. Always 0.
int32_t DcfReallocHook(int32_t hookType, QorHookEvent* event, void* userData);
