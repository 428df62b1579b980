// CSystem: the hand-off of a DCF to the digitizer, grabs with their
// documents and titles, the digitizer hooks, and the calls the grab worker
// makes.
#include <fstream>
#include <iterator>

#include "app/AppStrings.h"
#include "app/core/DigitizerControl.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemDocument.h"
#include "app/core/SystemHooks.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "platform/Format.h"
#include "platform/LogSink.h"

namespace {

// These are text ids. The kWait ones go to the worker's wait, the kAborted ones are flashed once
// the user gives up, and the two title ids are format strings that take the DCF document's plain
// title.
constexpr uint32_t kUpdateFailedId = 61470;
constexpr uint32_t kSoftwareTriggerId = 61478;
constexpr uint32_t kGrabTitleId = 1443;
constexpr uint32_t kPausedTitleId = 1448;
constexpr uint32_t kWaitUpdateId = 61453;
constexpr uint32_t kUpdateAbortedId = 61456;
constexpr uint32_t kWaitGrabId = 61458;
constexpr uint32_t kWaitContinuousId = 61460;
constexpr uint32_t kContinuousAbortedId = 61461;
constexpr uint32_t kWaitHaltId = 61462;
constexpr uint32_t kHaltAbortedId = 61463;
constexpr uint32_t kGrabAbortedId = 61466;
// Colours keep red in the low byte and green in the next one, so 0x00FFFF is red plus green.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kYellow = 0x00FFFF;

}  // namespace

// DCF hand-off -------------------------------------------------------------------

bool CSystem::UpdateDigFormat(ISystemDocument* document, const std::string& memoryDcf, bool force)
{
    const int bench = BenchStart();
    const bool result = m_boardMode == 2 ? UpdateMemoryDcf(document, memoryDcf, force) : ReloadDigitizer(document);
    BenchStop(bench, "CSystem::UpdateDigFormat()");
    return result;
}

std::string CSystem::DcfContent(const std::string& dcf) const
{
    // A board that takes DCF files is always given the same temporary file:
    // what it holds is the file's text. A name that is no file stands for
    // itself.
    if (m_boardMode != 1) return dcf;
    // Comparing the path alone would make each new DCF look like the one already held, because the
    // path stays the same while the text changes.
    std::ifstream file(dcf, std::ios::binary);
    if (!file) return dcf;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// An empty m_heldDcf means that the digitizer's content is unknown. It matches nothing, not even
// an empty content, so the hand-off is then made again.
bool CSystem::HoldsDcf(const ISystemDocument* document, const std::string& content) const
{
    return m_digitizerId != 0 && document && document == m_currentDcf && !m_heldDcf.empty() && m_heldDcf == content;
}

bool CSystem::ReloadDigitizer(ISystemDocument* document)
{
    IDcfSource* source = document ? document->AsDcf() : nullptr;
    // The comparison is only worth making for the current DCF document on an allocated digitizer.
    // The registers are computed first because the DCF text fetched next is compared with what was
    // last handed over.
    if (source && document == m_currentDcf && m_digitizerId != 0) {
        // The digitizer may hold this DCF already.
        source->ComputeRegisters(false, true);
        std::string dcf;
        if (source->GetDigitizerDCF(dcf) && HoldsDcf(document, DcfContent(dcf))) return true;
    }
    // The image must be remembered before the halt, since FinishGrab clears m_grabImage and
    // m_grabDcf. Only a continuous grab on this same document is restarted; a single grab is not.
    ISystemDocument* restartImage = m_grabState == GRAB_CONTINUOUS && document == m_grabDcf ? m_grabImage : nullptr;
    if (restartImage) HaltGrab();
    FreeDigitizer();
    // The control window gets 1 once the old digitizer has been freed and 0 only after the new one
    // exists.
    SendToControl(WM_KNOBSET_REALLOC, 1);
    if (AllocDigitizer(document) == 0) return false;
    SendToControl(WM_KNOBSET_REALLOC, 0);
    if (restartImage) StartGrab(GRAB_MODE_CONTINUOUS, document, restartImage);
    return true;
}

// The result tells whether the update concerned this system, not whether the library accepted it:
// false means the document was neither the grab's nor the current one and nothing forced it. A
// failed or abandoned update still returns true, and shows only in m_heldDcf being cleared.
bool CSystem::UpdateMemoryDcf(ISystemDocument* document, const std::string& memoryDcf, bool force)
{
    const bool ours = document && (document == m_grabDcf || document == m_currentDcf);
    if (!ours && !force) return false;
    if (HoldsDcf(document, memoryDcf)) return true;
    CSystemManager& manager = GetManager();
    const GrabCall call = UpdateFormat(memoryDcf);
    const bool failed = manager.ErrorBox(manager.GetLastErrorCode() != 0, kUpdateFailedId);
    if (call == GrabCall::Done && !failed)
        m_heldDcf = memoryDcf;
    else
        m_heldDcf.clear();  // unknown: the next update is made again
    SetGrabTimeout();
    SendToControl(WM_KNOBSET_REALLOC, 0);
    return true;
}

// Grabs --------------------------------------------------------------------------

QID CSystem::GrabBuffer(ISystemDocument& image) const
{
    // The child area wins only when it exists and the setting asks for it; otherwise the grab
    // fills the whole image.
    IGrabImage* target = image.AsImage();
    const QID child = target->GetChildBuffer();
    if (child != 0 && GetManager().GetSetting(Setting::GrabInChildArea) != 0) return child;
    return target->GetBuffer();
}

ISystemDocument* CSystem::NewImageOnThisSystem()
{
    CSystemManager& manager = GetManager();
    IShellCommands* shell = manager.GetShell();
    if (!shell) return nullptr;
    // The new image is made on the active system: this one, for the moment.
    CSystem* previous = manager.GetActiveSystem();
    if (previous != this) manager.SetActiveSystem(this);
    ISystemDocument* image = shell->NewImageDocument();
    // The earlier active system is put back only if there was one; with none before, this system
    // stays active.
    if (previous && previous != this) manager.SetActiveSystem(previous);
    return image;
}

// Missing documents are filled in first: the front DCF or image document of this system, else a
// new one from the shell. The result reflects only the library's last error, so a grab that merely
// became pending on an invalid DCF can also return true.
bool CSystem::StartGrab(int mode, ISystemDocument* dcfDocument, ISystemDocument* imageDocument)
{
    CSystemManager& manager = GetManager();
    IShellCommands* shell = manager.GetShell();
    if (!dcfDocument) dcfDocument = GetFirstDcfDoc();
    if (!dcfDocument && shell) dcfDocument = shell->NewDcfDocument();
    if (!dcfDocument || !dcfDocument->AsDcf()) return false;
    if (!imageDocument) imageDocument = GetFirstImageDoc();
    // Halting comes before the allocation so that no grab runs while the digitizer may change. It
    // also brings a running grab back to GRAB_IDLE, without which the continuous branch below
    // starts nothing.
    HaltGrab();
    AllocDigitizer(dcfDocument);
    if (!imageDocument) imageDocument = NewImageOnThisSystem();
    if (!imageDocument || !imageDocument->AsImage()) return false;
    // A document may live on another system, and its buffer or format must not be used with this
    // digitizer.
    if (dcfDocument->GetAttachedSystem() != this || imageDocument->GetAttachedSystem() != this) return false;
    if (m_digitizerId != 0) {
        const QID buffer = GrabBuffer(*imageDocument);
        if (mode == GRAB_MODE_SINGLE)
            StartSingleGrab(*dcfDocument, *imageDocument, buffer);
        else if (m_grabState == GRAB_IDLE)
            StartContinuousGrab(*dcfDocument, *imageDocument, buffer);
    }
    return manager.GetLastErrorCode() == 0;
}

void CSystem::StartSingleGrab(ISystemDocument& dcf, ISystemDocument& image, QID buffer)
{
    CSystemManager& manager = GetManager();
    const bool softwareTrigger = QdigInquire(m_digitizerId, Q_GRAB_TRIGGER_SOURCE, nullptr) == Q_SOFTWARE;
    // The refusal comes before any grab state is set, so the system stays as HaltGrab left it.
    if (softwareTrigger && QdigInquire(m_digitizerId, Q_GRAB_MODE, nullptr) == Q_SYNCHRONOUS) {
        manager.ErrorBox(true, kSoftwareTriggerId);
        return;
    }
    m_grabDcf = &dcf;
    m_grabImage = &image;
    m_grabState = GRAB_SINGLE;
    // The number is raised before the grab is issued, so the end hook reads this grab's own
    // number. If grab 5 ends late, after grab 6 was started, its post carries 5 and
    // OnSingleGrabEnded ignores it.
    m_hooks->singleGrabs.fetch_add(1);
    HookDigitizer(Q_GRAB_END, true);
    // A refused command never reached the library, so only the documents and the state are reset
    // and nothing is halted.
    if (Grab(buffer) == GrabCall::Refused) EndGrabWithoutLibrary();
}

void CSystem::StartContinuousGrab(ISystemDocument& dcf, ISystemDocument& image, QID buffer)
{
    if (m_boardMode != 0) SetGrabTimeout();
    IDcfSource& source = *dcf.AsDcf();
    if (source.GetDcfState() == DCF_STATE_VALID) {
        double lineRate = 0;
        double frameRate = 0;
        source.GetVideoRates(lineRate, frameRate);
        // The image is told before the library starts, because its answer decides the live-grab
        // setting made just before the grab.
        const bool live = image.AsImage()->StartGrab(true, frameRate);
        QsysControl(m_systemId, Q_LIVE_GRAB, live ? Q_ENABLE : Q_DISABLE);
        HookDigitizer(Q_GRAB_FRAME_END, true);
        // On refusal the hook and the image's notice are undone. The grab documents and state are
        // set only afterwards, so they need no undoing. A call the user gave up on counts as
        // started.
        if (GrabContinuous(buffer) == GrabCall::Refused) {
            HookDigitizer(Q_GRAB_FRAME_END, false);
            image.AsImage()->StartGrab(false, 0);
            return;
        }
        m_grabDcf = &dcf;
        m_grabImage = &image;
        m_grabState = GRAB_CONTINUOUS;
    } else {
        // With an invalid DCF no library grab is made and the state stays idle. The pair waits
        // here until OnDcfStateChanged reports the valid state for this DCF.
        m_pendingDcf = &dcf;
        m_pendingImage = &image;
        m_pendingMode = GRAB_MODE_CONTINUOUS;
    }
    UpdateGrabTitles();
}

// Ends the grab in the library according to its kind, then lets FinishGrab settle the documents.
// Without a digitizer only that second part takes place. When idle or without a digitizer state to
// end, it returns false and touches nothing.
bool CSystem::HaltGrab()
{
    if (m_grabState == GRAB_CONTINUOUS) {
        if (m_digitizerId != 0) Halt();
        HookDigitizer(Q_GRAB_FRAME_END, false);
    } else if (m_grabState == GRAB_SINGLE) {
        // Releases a single grab still waiting for its trigger.
        if (m_digitizerId != 0) QdivIdedizi(m_digitizerId, Q_GRAB_TRIGGER, Q_ACTIVATE);
    } else {
        return false;
    }
    FinishGrab();
    return true;
}

void CSystem::EndGrabWithoutLibrary()
{
    if (m_grabState == GRAB_SINGLE || m_grabState == GRAB_CONTINUOUS) FinishGrab();
}

void CSystem::FinishGrab()
{
    if (m_grabImage) m_grabImage->AsImage()->StartGrab(false, 0);
    m_grabState = GRAB_IDLE;
    // The titles need the idle state and both grab documents to remove the suffix, so the pointers
    // are cleared last. If a pending pair is set, the image gets the paused suffix instead.
    UpdateGrabTitles();
    m_grabImage = m_grabDcf = nullptr;
}

// Moves a running continuous grab to another buffer. The state, the documents, the titles and the
// frame hook stay as they are, unlike with HaltGrab followed by StartGrab.
bool CSystem::RestartGrab(QID buffer)
{
    if (m_grabState != GRAB_CONTINUOUS || !m_grabImage || !m_grabDcf) return false;
    Halt();
    GrabContinuous(buffer);
    return GetManager().GetLastErrorCode() == 0;
}

int CSystem::OnDcfStateChanged(ISystemDocument& document, int32_t state)
{
    // Pausing clears m_grabDcf, so a paused document passes this test again only as the current
    // DCF document.
    if (&document != m_grabDcf && &document != m_currentDcf) return 0;
    if (state != DCF_STATE_VALID && !m_pendingImage && m_grabDcf == &document && m_grabImage) {
        // The grab waits in its own mode, single or continuous.
        m_pendingMode = m_grabState == GRAB_SINGLE ? GRAB_MODE_SINGLE : GRAB_MODE_CONTINUOUS;
        // The pending pair is set before the halt, because FinishGrab clears the grab pointers and
        // its title update must already find the pair to show the grab as paused.
        m_pendingDcf = m_grabDcf;
        m_pendingImage = m_grabImage;
        HaltGrab();
    } else if (state == DCF_STATE_VALID && m_pendingImage && m_pendingDcf == &document) {
        ISystemDocument* image = m_pendingImage;
        const int mode = m_pendingMode;
        StartGrab(mode, &document, image);
        // The pair is still set during StartGrab, so a title written there still says paused.
        // Clearing it and updating again gives the image its grab suffix.
        m_pendingDcf = m_pendingImage = nullptr;
        UpdateGrabTitles();
    }
    return 1;
}

bool CSystem::IsGrabDocument(const ISystemDocument* document, bool withPending) const
{
    if (!document) return false;
    if (document == m_grabImage || document == m_grabDcf) return true;
    return withPending && (document == m_pendingImage || document == m_pendingDcf);
}

// Either document of the pair drops the whole pending grab, since neither can be resumed without
// the other.
void CSystem::DropPendingGrab(const ISystemDocument* document)
{
    if (!document || (document != m_pendingImage && document != m_pendingDcf)) return;
    if (m_pendingImage) m_pendingImage->SetTitleSuffix({});
    m_pendingImage = m_pendingDcf = nullptr;
}

void CSystem::UpdateGrabTitles()
{
    if (m_pendingImage && m_pendingDcf) {
        m_pendingImage->SetTitleSuffix(quillon::Format(AppString(kPausedTitleId), m_pendingDcf->GetPlainTitle()));
        return;
    }
    if (!m_grabImage || !m_grabDcf) return;
    if (m_grabState == GRAB_SINGLE || m_grabState == GRAB_CONTINUOUS)
        m_grabImage->SetTitleSuffix(quillon::Format(AppString(kGrabTitleId), m_grabDcf->GetPlainTitle()));
    else
        m_grabImage->SetTitleSuffix({});
}

void CSystem::SetGrabTimeout()
{
    if (m_digitizerId == 0) return;
    CSystemManager& manager = GetManager();
    // The suppression covers one library call, so it is asked for again before the second one.
    manager.SuppressBoxesForNextCall();
    const bool triggered = QdigInquire(m_digitizerId, Q_GRAB_TRIGGER_SOURCE, nullptr) != 0;
    manager.SuppressBoxesForNextCall();
    // A nonzero trigger source takes the timeout from the settings; a source of 0 takes the
    // library's default.
    QdivIdedizi(m_digitizerId, Q_GRAB_TIMEOUT, triggered ? manager.GetSetting(Setting::TimeoutLength) : Q_DEFAULT);
}

// Digitizer hooks -------------------------------------------------------------------

void CSystem::HookDigitizer(int32_t type, bool on)
{
    bool& hooked = type == Q_GRAB_END ? m_grabEndHooked : m_frameEndHooked;
    // Repeated requests do nothing. Halting a single grab leaves its end hook in place, for
    // instance, and the next single grab finds it already hooked.
    if (hooked == on || m_digitizerId == 0) return;
    QdigHookFunction(m_digitizerId, on ? type : type + Q_UNHOOK, &CSystem::DigitizerHook, m_hooks.get());
    hooked = on;
}

int32_t CSystem::DigitizerHook(int32_t hookType, QHOOKEVENT, void* context)
{
    // The digitizer's thread only posts: the grab state and the grab
    // documents belong to the GUI thread.
    auto* hooks = static_cast<HookContext*>(context);
    // The posted call holds its own share of this pointer, so it can run after the hook context is
    // gone; a null system inside makes it do nothing.
    std::shared_ptr<std::atomic<CSystem*>> alive = hooks->alive;
    if (hookType == Q_GRAB_END) {
        const uint32_t grab = hooks->singleGrabs.load();
        hooks->ui.PostToGui([alive, grab] {
            if (CSystem* system = alive->load()) system->OnSingleGrabEnded(grab);
        });
    } else if (hookType == Q_GRAB_FRAME_END && hooks->framesWaiting.fetch_add(1) == 0) {
        // Only the frame that raises the count from 0 posts, which keeps a fast digitizer from
        // flooding the GUI thread.
        hooks->ui.PostToGui([alive] {
            if (CSystem* system = alive->load()) system->OnFramesGrabbed();
        });
    }
    return 0;
}

void CSystem::OnSingleGrabEnded(uint32_t grab)
{
    if (m_grabState != GRAB_SINGLE || grab != m_hooks->singleGrabs.load()) return;
    m_grabImage = m_grabDcf = nullptr;
    m_grabState = GRAB_IDLE;
    HookDigitizer(Q_GRAB_END, false);
}

void CSystem::OnFramesGrabbed()
{
    // Taking the count and zeroing it in one step loses no frame: if three came before this ran,
    // one post delivers 3, and the next frame finds 0 and posts again. The count is emptied even
    // when no grab runs, or later frames would never post.
    const uint32_t frames = m_hooks->framesWaiting.exchange(0);
    if (m_grabState == GRAB_CONTINUOUS && m_grabImage) m_grabImage->AsImage()->OnFrame(frames);
}

// Grab worker ------------------------------------------------------------------------

void CSystem::StartGrabThread()
{
    m_worker = std::make_unique<CGrabWorker>(GetManager(), "Grab " + GetDriverName() + " " + std::to_string(m_device));
    // If the thread cannot start, the worker is dropped and RunGrabCommand makes its calls
    // directly.
    if (!m_worker->Start()) m_worker.reset();
}

void CSystem::StopGrabThread()
{
    if (!m_worker) return;
    m_worker->Stop(GetManager().GetGrabStopTimeoutMs());
    m_worker.reset();
}

// The argument carries a buffer id, a memory-DCF token or 0, depending on the command. Without a
// worker the call runs on the calling thread and always counts as Done; Refused and GivenUp come
// only from the worker.
GrabCall CSystem::RunGrabCommand(int32_t code, double argument, uint32_t statusId)
{
    if (!m_worker) {
        RunGrabCall(code, m_digitizerId, argument);
        return GrabCall::Done;
    }
    if (!m_worker->PostCommand(code, m_digitizerId, argument)) return GrabCall::Refused;
    return m_worker->WaitCommand(statusId) ? GrabCall::Done : GrabCall::GivenUp;
}

void CSystem::AbortGrab() { QdivIdedizi(m_digitizerId, Q_GRAB_ABORT, Q_DEFAULT); }

GrabCall CSystem::Grab(QID buffer)
{
    const GrabCall call = RunGrabCommand(GRAB_COMMAND_SINGLE, buffer, kWaitGrabId);
    if (call == GrabCall::GivenUp) {
        // Giving up ends only the wait, so the abort is sent from this thread, past the worker
        // that is still busy with the grab.
        AbortGrab();
        GetManager().FlashStatusText(AppString(kGrabAbortedId), kRed);
    }
    return call;
}

GrabCall CSystem::GrabContinuous(QID buffer)
{
    const GrabCall call = RunGrabCommand(GRAB_COMMAND_CONTINUOUS, buffer, kWaitContinuousId);
    // Unlike Grab and Halt, this sends no abort, and StartContinuousGrab then treats the grab as
    // running.
    if (call == GrabCall::GivenUp) GetManager().FlashStatusText(AppString(kContinuousAbortedId), kRed);
    return call;
}

GrabCall CSystem::Halt()
{
    const GrabCall call = RunGrabCommand(GRAB_COMMAND_HALT, 0, kWaitHaltId);
    if (call == GrabCall::GivenUp) {
        AbortGrab();
        GetManager().FlashStatusText(AppString(kHaltAbortedId), kRed);
    }
    return call;
}

GrabCall CSystem::UpdateFormat(const std::string& memoryDcf)
{
    // The library takes the text through a token, not its address.
    const uint32_t token = QorMemoryDcfAdd(memoryDcf.c_str());
    const GrabCall call = RunGrabCommand(GRAB_COMMAND_FORMAT_UPDATE, token, kWaitUpdateId);
    // A refused command will never use the token, so it is removed here. After GivenUp the worker
    // may still be running the update and need the text, so the token is left alone.
    if (call == GrabCall::Refused) QorMemoryDcfRemove(token);
    if (call == GrabCall::GivenUp) GetManager().FlashStatusText(AppString(kUpdateAbortedId), kYellow);
    return call;
}

bool CSystem::IsNotResponding() const { return m_worker ? m_worker->IsNotResponding() : m_notResponding; }

void CSystem::SetNotResponding(bool on)
{
    if (m_worker)
        m_worker->SetNotResponding(on);
    else
        m_notResponding = on;
}
