/*
 * Holds one image in a library buffer and does what a user does with it: create, open, save,
 * import, select a child area, grab, undo, and exchange bitmaps with the clipboard. A buffer is
 * first allocated and filled, then handed to TakeBuffer, which stores its id, hooks it and
 * publishes its macros. From then on a write reaches OnBufferModified through the hook, on the GUI
 * thread, and updates the views and the modified flag. The buffer ids change under the registry's
 * lock, because the undo copy may be made on another thread. ReleaseBuffers undoes all this in a
 * fixed order.
 */
#include "app/core/ImageDoc.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "app/AppStrings.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/ImageBufferRegistry.h"
#include "app/core/ImageDibLayout.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "platform/Format.h"
#include "platform/LogSink.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kCannotReadId = 1104;
constexpr uint32_t kCannotCreateId = 1105;
constexpr uint32_t kCannotWriteId = 1107;
constexpr uint32_t kCannotImportId = 1108;
constexpr uint32_t kRawRefusedId = 1111;
constexpr uint32_t kChildAreaFailedId = 1114;
constexpr uint32_t kNotRespondingId = 61471;
constexpr uint32_t kActiveImageKindId = 1300;  // "ACTIM"
constexpr uint32_t kFileSave = 57603;
constexpr uint32_t kFileSaveAs = 57604;
constexpr int32_t kNewImageAttributes = Q_IMAGE;
constexpr int32_t kOpenedImageAttributes = Q_DISP + Q_IMAGE;
constexpr int32_t kDibBufferAttribute = Q_IMAGE + Q_DIB + Q_BOTTOM_UP;
constexpr const char* kChildSuffix = "CH";
constexpr const char* kDisplaySuffix = "DISP";
constexpr const char* kDibUnsupported = "The DIB format found on the clipboard is not currently supported.";

// The verbs of the not-responding message, by ImageVerb.
constexpr const char* kVerbs[] = {
    "be created",  "be opened",          "be closed",  "be saved", "be reloaded", "import another image",
    "change its child area", "copy to the clipboard", "paste from the clipboard", "be printed",
};

// The format a file is saved in: the last of these whose extension the
// file's name holds, in this order; the current one when it holds none.
struct SaveFormat {
    const char* extension;
    int32_t format;
};
constexpr SaveFormat kSaveFormats[] = {
    {".QIM", Q_QIM}, {".TIF", Q_TIFF}, {".RAW", Q_RAW}, {".BMP", Q_BMP},
};

int32_t SaveFormatOf(const std::string& path, int32_t current)
{
    std::string name = std::filesystem::path(path).filename().string();
    // Upper case makes the search ignore case, and the unsigned char parameter keeps negative
    // character values away from toupper.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    int32_t format = current;
    for (const SaveFormat& row : kSaveFormats) {
        if (name.find(row.extension) != std::string::npos) format = row.format;
    }
    // Tested after the table, so a JPEG extension outranks the others: "a.jpg.tif" is first given
    // Q_TIFF and then Q_JPEG_LOSSY. A name such as "scan" matches nothing and keeps the current
    // format.
    if (name.find(".JPG") != std::string::npos || name.find(".JPEG") != std::string::npos) format = Q_JPEG_LOSSY;
    return format;
}

// The index of a band among the samples of one pixel; -1 for another value.
int BandIndex(int32_t band)
{
    switch (band) {
    case Q_RED: return 0;
    case Q_GREEN: return 1;
    case Q_BLUE: return 2;
    default: return -1;
    }
}

// The bytes are copied rather than read through a cast pointer, since a sample inside a byte array
// need not be aligned for its type.
uint32_t ReadSample(const uint8_t* sample, int32_t bytes)
{
    if (bytes == 1) return *sample;
    if (bytes == 2) {
        uint16_t value;
        std::memcpy(&value, sample, sizeof value);
        return value;
    }
    uint32_t value;
    std::memcpy(&value, sample, sizeof value);
    return value;
}

// Frees a buffer the library still knows (a system that went took its own).
void FreeBuffer(QID buffer)
{
    if (buffer != 0 && QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(buffer), nullptr) != 0) QbufFree(buffer);
}

// Answers 0 without a library call when there is no buffer, so size and attribute queries on an
// empty document give zeros.
int32_t BufferValue(QID buffer, int32_t item) { return buffer ? QbufInquire(buffer, item, nullptr) : 0; }

}  // namespace

// Samples are stored in whole 1, 2 or 4 byte units: 8 bits take 1 byte, 10 or 16 bits take 2, and
// anything above 16 takes 4.
int32_t SampleBytes(int32_t bits) { return bits <= 8 ? 1 : bits <= 16 ? 2 : 4; }

// What the library's buffer hook reaches: a token kept in a table, so that a
// hook call still running on another thread never meets a freed document.
struct CImageDoc::HookToken {
    explicit HookToken(CImageDoc* doc, ISystemUi& systemUi) : document(doc), ui(systemUi) {}
    // Null once the document closes or is destroyed; the token itself may live longer, held by a
    // queued notice.
    std::atomic<CImageDoc*> document;
    ISystemUi& ui;
    // Set from the first notice off the GUI thread until that notice is handled, so a burst of
    // writes queues a single update.
    std::atomic<bool> posted{false};
};

namespace {

using TokenTable = std::map<uintptr_t, std::weak_ptr<void>>;

std::mutex& TokenMutex()
{
    static std::mutex mutex;
    return mutex;
}

TokenTable& Tokens()
{
    static TokenTable table;
    return table;
}

uintptr_t AddToken(const std::shared_ptr<void>& token)
{
    // Keys count up from 1 and are not handed out again, so a late hook call with an old key finds
    // nothing rather than another document's token.
    static uintptr_t next = 0;
    std::lock_guard<std::mutex> lock(TokenMutex());
    Tokens()[++next] = token;
    return next;
}

std::shared_ptr<void> FindToken(uintptr_t key)
{
    std::lock_guard<std::mutex> lock(TokenMutex());
    auto found = Tokens().find(key);
    // The caller gets a share of its own, which keeps the token alive for the rest of the hook
    // call even if the document drops its share meanwhile.
    return found == Tokens().end() ? nullptr : found->second.lock();
}

void RemoveToken(uintptr_t key)
{
    std::lock_guard<std::mutex> lock(TokenMutex());
    Tokens().erase(key);
}

}  // namespace

CImageDoc::CImageDoc(const ImageDocumentContext& context)
    : CBaseDoc(*context.manager),
      m_context(context),
      m_hookToken(std::make_shared<HookToken>(this, context.manager->Ui()))
{
    m_hookKey = AddToken(m_hookToken);
    if (m_context.registry) m_context.registry->Add(*this);
}

CImageDoc::~CImageDoc()
{
    // Cleared before the key is removed: a hook call or queued notice that already holds the token
    // then finds no document. Remove takes the registry's lock and so waits for an undo copy in
    // progress on another thread.
    m_hookToken->document.store(nullptr);
    RemoveToken(m_hookKey);
    if (m_context.registry) m_context.registry->Remove(*this);
}

// Guards and helpers ----------------------------------------------------------------

bool CImageDoc::CheckResponding(ImageVerb verb)
{
    CSystem* system = GetAttachedSystem();
    // A document without a system passes, since there is no worker that could be stuck.
    if (!system || !system->IsNotResponding()) return true;
    // The enum's value is the index into kVerbs, so the two must keep the same order and length.
    const std::string text = quillon::Format(AppString(kNotRespondingId), kVerbs[static_cast<int>(verb)]);
    GetSystemManager().ShowBox(text, BoxButtons::Ok, BoxIcon::Warning, IDOK, kNotRespondingId);
    return false;
}

bool CImageDoc::CanSave() { return CheckResponding(ImageVerb::Save); }

bool CImageDoc::CanCloseFrame(IDocFrame& frame)
{
    return CheckResponding(ImageVerb::Close) && CBaseDoc::CanCloseFrame(frame);
}

bool CImageDoc::InterpreterRuns() const { return GetSystemManager().Interpreter().Exists(); }

uint32_t CImageDoc::Ticks() const
{
    if (m_context.tickCount) return m_context.tickCount();
    using namespace std::chrono;
    // The count is cut to 32 bits and wraps after about 49.7 days; its users must take differences
    // in unsigned arithmetic, as GetFrameRate does.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::unique_lock<std::mutex> CImageDoc::LockRegistry() const
{
    // Without a registry the lock returned is empty and owns nothing, so callers need no separate
    // case.
    if (!m_context.registry) return {};
    return std::unique_lock<std::mutex>(m_context.registry->Mutex());
}

QID CImageDoc::TakeUndoBuffer()
{
    std::unique_lock<std::mutex> lock = LockRegistry();
    // The hook fills the undo buffer under the same lock. After the exchange it has either
    // finished its copy or finds 0, so the caller owns the buffer and may free it.
    return m_undo.exchange(0);
}

// The three ids change together under the lock, so a search from another thread never meets a
// half-changed set. The mutex is not recursive: a caller that already holds it would block itself
// here.
void CImageDoc::SetIds(QID buffer, QID child, QID previousChild)
{
    std::unique_lock<std::mutex> lock = LockRegistry();
    m_buffer = buffer;
    m_child = child;
    m_previousChild = previousChild;
}

void CImageDoc::TakeMacroName()
{
    if (!InterpreterRuns()) return;
    const std::string title = GetPlainTitle();
    // The macro name is the title up to its first dot: "cells.v2.qim" gives "cells". Without a
    // dot, find returns npos and substr keeps the whole title.
    m_macroName = title.substr(0, title.find('.'));
}

void CImageDoc::DefineMacro(const std::string& name, QID value) const
{
    if (name.empty() || !InterpreterRuns()) return;
    GetSystemManager().Interpreter().DefineMacro(name, std::to_string(value));
}

void CImageDoc::DeleteMacro(const std::string& name) const
{
    if (name.empty() || !InterpreterRuns()) return;
    GetSystemManager().Interpreter().DeleteMacro(name);
}

// An empty base name stays empty instead of becoming the bare suffix, because DefineMacro and
// DeleteMacro skip empty names. The name "cells" gives "cellsCH".
std::string CImageDoc::GetChildMacroName() const { return m_macroName.empty() ? m_macroName : m_macroName + kChildSuffix; }

std::string CImageDoc::GetDisplayMacroName() const
{
    return m_macroName.empty() ? m_macroName : m_macroName + kDisplaySuffix;
}

std::vector<IImageDocView*> CImageDoc::GetImageViews() const
{
    std::vector<IImageDocView*> views;
    for (CView* view : GetViews()) {
        // Views that do not implement the image interface are passed over, so the list may be
        // shorter than GetViews, or empty.
        if (auto* image = dynamic_cast<IImageDocView*>(view)) views.push_back(image);
    }
    return views;
}

// The buffer ---------------------------------------------------------------------

void CImageDoc::TakeBuffer(QID buffer)
{
    // The ids go in first, because HookBuffer works on m_buffer and does nothing while it is 0.
    SetIds(buffer, 0, 0);
    HookBuffer(true);
    m_undoEnabled.store(true);
    DefineMacro(m_macroName, buffer);
    // Until a child area is chosen the child macro stands for the whole image.
    DefineMacro(GetChildMacroName(), buffer);
    // Kept for the pixel readers, the undo copy and paste, which use these two values without
    // asking the library again.
    m_bands = BufferValue(buffer, Q_SIZE_BAND);
    m_bits = BufferValue(buffer, Q_SIZE_BIT);
}

bool CImageDoc::CreateImage(const ImageFormat& format)
{
    CSystemManager& manager = GetSystemManager();
    m_fileFormat = Q_QIM;
    CSystem* system = GetAttachedSystem();
    const QID buffer = system ? system->AllocBuffer(format.sizeX, format.sizeY, format.bands, format.bits, format.type,
                                                    format.attribute | kNewImageAttributes)
                              : 0;
    if (buffer == 0) {
        manager.ErrorBox(true, kCannotCreateId);
        return false;
    }
    TakeMacroName();
    manager.SetBenchNextCall(true);
    // Cleared before TakeBuffer hooks the buffer, so the clearing neither marks the new document
    // as modified nor makes an undo copy.
    QbufClear(buffer, 0);
    TakeBuffer(buffer);
    return true;
}

void CImageDoc::GetImageSize(int32_t& sizeX, int32_t& sizeY) const
{
    sizeX = BufferValue(m_buffer, Q_SIZE_X);
    sizeY = BufferValue(m_buffer, Q_SIZE_Y);
}

int32_t CImageDoc::GetAttribute() const { return BufferValue(m_buffer, Q_ATTRIBUTE); }

OwnerSystem CImageDoc::GetOwnerSystem() const
{
    OwnerSystem owner;
    // Without a buffer the default answer is returned; anySystem becomes false only when there is
    // a buffer whose owner can be asked.
    if (m_buffer == 0) return owner;
    const QID system = static_cast<QID>(QbufInquire(m_buffer, Q_OWNER_SYSTEM, nullptr));
    owner.anySystem = false;
    owner.boardKind = QsysInquire(system, Q_SYSTEM_TYPE, nullptr);
    owner.device = QsysInquire(system, Q_NUMBER, nullptr);
    return owner;
}

void CImageDoc::SetAttachedSystem(CSystem* system)
{
    CBaseDoc::SetAttachedSystem(system);
    if (system) return;
    // The system went and took the buffers allocated on it.
    SetIds(0, 0, 0);
    // The undo copy is allocated on the host compensation system, not on the attached one, so it
    // may still exist. FreeBuffer asks the library before it frees.
    FreeBuffer(TakeUndoBuffer());
}

void CImageDoc::HookBuffer(bool on)
{
    if (m_buffer == 0) return;
    // The library is given the table key, not the document's address, and gets the same function
    // and key for unhooking as for hooking.
    QbufHookFunction(m_buffer, on ? Q_MODIFIED : Q_MODIFIED + Q_UNHOOK, &CImageDoc::BufferModifiedHook,
                     reinterpret_cast<void*>(m_hookKey));
}

int32_t CImageDoc::BufferModifiedHook(int32_t, QHOOKEVENT, void* key)
{
    // Runs on the thread that wrote the buffer: the GUI thread handles the
    // notice at once, any other thread hands it over (once until it is handled).
    std::shared_ptr<HookToken> token =
        std::static_pointer_cast<HookToken>(FindToken(reinterpret_cast<uintptr_t>(key)));
    if (!token) return 0;
    if (token->ui.IsGuiThread()) {
        if (CImageDoc* document = token->document.load()) document->OnBufferModified();
        return 0;
    }
    // When posted was already true a notice is waiting in the GUI queue and will cover this write
    // as well.
    if (token->posted.exchange(true)) return 0;
    token->ui.PostToGui([token] {
        // Reset before the update runs, so a write that arrives during the update queues a new
        // notice instead of being lost.
        token->posted.store(false);
        if (CImageDoc* document = token->document.load()) document->OnBufferModified();
    });
    return 0;
}

void CImageDoc::OnBufferModified()
{
    UpdateAllViews(nullptr);
    SetModifiedFlag(true);
}

void CImageDoc::ReleaseBuffers()
{
    // The order matters. The hook goes first so that nothing below reports a change, then the grab
    // ends and the views let go of their displays, and only then are buffers freed.
    HookBuffer(false);
    ReleaseGrab();
    StartGrab(false, 0);
    for (IImageDocView* view : GetImageViews()) view->ReleaseDisplay();
    const QID buffer = m_buffer;
    const QID child = m_child;
    const QID previousChild = m_previousChild;
    // The ids are zeroed under the lock before anything is freed, so the call hook can no longer
    // find this document by a buffer that is about to go.
    SetIds(0, 0, 0);
    const QID undo = TakeUndoBuffer();
    // Both children are parts of the image buffer and are freed before it. Either id may be 0,
    // which FreeBuffer ignores.
    FreeBuffer(previousChild);
    FreeBuffer(child);
    DeleteMacro(GetChildMacroName());
    GetSystemManager().SetBenchNextCall(true);
    FreeBuffer(buffer);
    DeleteMacro(m_macroName);
    FreeBuffer(undo);
}

// The framework's steps ------------------------------------------------------------

bool CImageDoc::OnNewDocument()
{
    if (!CheckResponding(ImageVerb::Create)) return false;
    NewDocumentChoice choice;
    ImageFormat format;
    // The New page's choice counts only when its OK led here; any other way of making a document
    // takes the default format.
    if (GetNewDocumentChoice(choice))
        format = choice.image;
    else
        GetSystemManager().GetDefaultImageFormat(true, format);
    if (!CreateImage(format)) return false;
    return CBaseDoc::OnNewDocument();
}

bool CImageDoc::OnOpenDocument(const std::string& path)
{
    if (!CheckResponding(ImageVerb::Open)) {
        ReleaseBuffers();
        return false;
    }
    CSystemManager& manager = GetSystemManager();
    ImageFormat defaults;
    manager.GetDefaultImageFormat(false, defaults);
    // The path is not added to the recent files here, because the opening can still fail at each
    // step below.
    SetPathName(path, false);

    int32_t format = 0;
    // The library's own message is held back, and the error code read after the call is reported
    // through ErrorBox with the document's text instead.
    manager.SuppressBoxesForNextCall();
    QbufDiskInquire(path.c_str(), Q_FILE_FORMAT, &format);
    if (manager.ErrorBox(manager.GetLastErrorCode() != 0, kCannotReadId)) return false;
    if (format == Q_RAW) {
        manager.ShowBox(AppString(kRawRefusedId), BoxButtons::Ok, BoxIcon::Warning, IDOK, kRawRefusedId);
        return false;
    }

    if (IShellCommands* shell = manager.GetShell()) shell->UpdateMainWindow();
    manager.Ui().SetWaitCursor(true);
    // A file whose header cannot be read is reported once, as unreadable,
    // with the first failure's reason.
    bool unreadable = false;
    auto inquire = [&](int32_t item) {
        if (unreadable) return 0;
        manager.SuppressBoxesForNextCall();
        const int32_t value = QbufDiskInquire(path.c_str(), item, nullptr);
        unreadable = unreadable || manager.GetLastErrorCode() != 0;
        return value;
    };
    const int32_t sizeX = inquire(Q_SIZE_X);
    const int32_t sizeY = inquire(Q_SIZE_Y);
    const int32_t bands = inquire(Q_SIZE_BAND);
    const int32_t bits = inquire(Q_SIZE_BIT);
    const int32_t sign = inquire(Q_SIGN);
    if (unreadable) {
        manager.Ui().SetWaitCursor(false);
        manager.ErrorBox(true, kCannotReadId);
        return false;
    }
    CSystem* system = GetAttachedSystem();
    // The buffer takes its size, bands, depth and sign from the file; the defaults contribute only
    // attributes. Without an attached system it is 0 and ends in the same message as a failed
    // allocation.
    QID buffer =
        system ? system->AllocBuffer(sizeX, sizeY, bands, bits, sign, defaults.attribute | kOpenedImageAttributes) : 0;
    if (buffer == 0) {
        manager.Ui().SetWaitCursor(false);
        manager.ErrorBox(true, kCannotCreateId);
        return false;
    }
    manager.SuppressBoxesForNextCall();
    manager.SetBenchNextCall(true);
    // The import loads into the buffer allocated above, whose id is passed by address.
    QbufImport(path.c_str(), Q_DEFAULT, Q_LOAD, 0, &buffer);
    manager.Ui().SetWaitCursor(false);
    if (manager.ErrorBox(manager.GetLastErrorCode() != 0 || buffer == 0, kCannotImportId)) {
        // The document has not taken the buffer yet, so ReleaseBuffers would not know it and it
        // must be freed here.
        FreeBuffer(buffer);
        return false;
    }
    m_fileFormat = format;
    TakeMacroName();
    // Taken only after the import, so that loading the pixels does not pass through the modified
    // hook.
    TakeBuffer(buffer);
    SetModifiedFlag(false);
    return CBaseDoc::OnOpenDocument(path);
}

bool CImageDoc::OnSaveDocument(const std::string& path)
{
    CSystemManager& manager = GetSystemManager();
    const int32_t format = SaveFormatOf(path, m_fileFormat);
    manager.SuppressBoxesForNextCall();
    manager.SetBenchNextCall(true);
    QbufExport(path.c_str(), format, m_buffer);
    if (manager.ErrorBox(manager.GetLastErrorCode() != 0, kCannotWriteId)) return false;
    // Remembered only after a successful export; a failed save leaves the old format in force for
    // the next one.
    m_fileFormat = format;
    return CBaseDoc::OnSaveDocument(path);
}

void CImageDoc::SetPathName(const std::string& path, bool addToRecentFiles)
{
    CBaseDoc::SetPathName(path, addToRecentFiles);
    // Saved under a new name: the macros take the new name.
    if (m_buffer == 0 || m_macroName.empty() || !InterpreterRuns()) return;
    // The old names are collected before TakeMacroName, because the child and display names are
    // derived from m_macroName and could not be formed afterwards.
    const std::string oldName = m_macroName;
    const std::string oldChild = GetChildMacroName();
    const std::string oldDisplay = GetDisplayMacroName();
    TakeMacroName();
    // Going from "a.qim" to "a.tif" leaves the macro name "a", so nothing has to be redefined.
    if (m_macroName == oldName) return;
    DeleteMacro(oldName);
    DeleteMacro(oldChild);
    DeleteMacro(oldDisplay);
    PublishMacros();
}

void CImageDoc::OnCloseDocument()
{
    // Cleared first, so notices still in the GUI queue do nothing while the buffers are being
    // released.
    m_hookToken->document.store(nullptr);
    ReleaseBuffers();
    CBaseDoc::OnCloseDocument();
}

// Files ------------------------------------------------------------------------------

bool CImageDoc::ImportInto(const std::string& path)
{
    CSystemManager& manager = GetSystemManager();
    if (IShellCommands* shell = manager.GetShell()) shell->UpdateMainWindow();
    manager.Ui().SetWaitCursor(true);
    // The library gets the address of a copy, so m_buffer keeps its value whatever the call writes
    // there. The image is loaded into the existing buffer, which keeps its hook, macros and child
    // areas.
    QID buffer = m_buffer;
    manager.SuppressBoxesForNextCall();
    manager.SetBenchNextCall(true);
    QbufImport(path.c_str(), Q_DEFAULT, Q_LOAD, 0, &buffer);
    manager.Ui().SetWaitCursor(false);
    return !manager.ErrorBox(manager.GetLastErrorCode() != 0 || buffer == 0, kCannotImportId);
}

void CImageDoc::OnImport(uint32_t)
{
    if (!CheckResponding(ImageVerb::Import) || !m_context.promptForImport) return;
    const std::string path = m_context.promptForImport();
    if (!path.empty()) ImportInto(path);
}

void CImageDoc::OnReload(uint32_t)
{
    if (!CheckResponding(ImageVerb::Reload)) return;
    // Loading into the hooked buffer sets the modified flag, so it is cleared after the import,
    // and only when that succeeded.
    if (ImportInto(GetPathName())) SetModifiedFlag(false);
}

// Child area ----------------------------------------------------------------------------

ImageRect CImageDoc::GetChildRect() const
{
    if (m_child == 0) {
        ImageRect whole;
        GetImageSize(whole.right, whole.bottom);
        return whole;
    }
    ImageRect rect;
    rect.left = BufferValue(m_child, Q_PARENT_OFFSET_X);
    rect.top = BufferValue(m_child, Q_PARENT_OFFSET_Y);
    // Right and bottom lie just outside the area: a child at 10, 20 of size 100 by 50 gives right
    // 110 and bottom 70, so width and height are plain differences.
    rect.right = rect.left + BufferValue(m_child, Q_SIZE_X);
    rect.bottom = rect.top + BufferValue(m_child, Q_SIZE_Y);
    return rect;
}

void CImageDoc::GetChildArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height) const
{
    const ImageRect rect = GetChildRect();
    // A caller may pass null for a value it does not need.
    if (x) *x = rect.left;
    if (y) *y = rect.top;
    if (width) *width = rect.Width();
    if (height) *height = rect.Height();
}

bool CImageDoc::HasChildArea() const
{
    if (m_child == 0 || GetSystemManager().GetSetting(Setting::ViewArea) == 0) return false;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    GetImageSize(sizeX, sizeY);
    const ImageRect rect = GetChildRect();
    // Comparing sizes is enough: a child as large as its parent covers it all and does not count
    // as an area.
    return rect.Width() != sizeX || rect.Height() != sizeY;
}

bool CImageDoc::SetChildArea(const ImageRect& rect)
{
    // A replaced child is kept for one more round, so a grab still running into it keeps its
    // buffer until it is restarted. With children 5, 6 and 7 made in turn, 5 moves to
    // m_previousChild when 6 is made and is freed at the start of the call that makes 7.
    const QID previous = m_previousChild;
    SetIds(m_buffer, m_child, 0);
    FreeBuffer(previous);
    CSystemManager& manager = GetSystemManager();
    manager.SuppressBoxesForNextCall();
    const QID child = QbufChild2d(m_buffer, rect.left, rect.top, rect.Width(), rect.Height(), nullptr);
    // On failure the current child stays in use; only the older one is gone.
    if (child == 0) return false;
    SetIds(m_buffer, child, m_child);
    DefineMacro(GetChildMacroName(), child);
    // A grab that follows the child area has to be pointed at the new child, but only if this
    // document is the one grabbed into.
    CSystem* system = GetAttachedSystem();
    if (system && system->GetGrabImageDoc() == this && manager.GetSetting(Setting::GrabInChildArea) != 0)
        system->RestartGrab(child);
    return true;
}

void CImageDoc::OnChildArea(uint32_t)
{
    if (!CheckResponding(ImageVerb::ChildArea) || !m_context.ui) return;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    GetChildArea(&x, &y, &width, &height);
    const ImageRect before{x, y, x + width, y + height};
    if (!m_context.ui->RunChildAreaDialog(*this, x, y, width, height)) return;
    const ImageRect chosen{x, y, x + width, y + height};
    // Accepting the dialog without a change makes no new child and leaves a running grab alone.
    if (chosen == before) return;
    if (!SetChildArea(chosen)) {
        GetSystemManager().ErrorBox(true, kChildAreaFailedId);
        return;
    }
    UpdateAllViews(nullptr);
}

// Pixels ----------------------------------------------------------------------------------

uint32_t CImageDoc::GetPixel(int32_t x, int32_t y, int32_t band) const
{
    const int index = BandIndex(band);
    // A band the image does not have reads as 0: in a one-band image only Q_RED, index 0, passes.
    if (m_buffer == 0 || index < 0 || index >= m_bands) return 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    GetImageSize(sizeX, sizeY);
    if (x < 0 || y < 0 || x >= sizeX || y >= sizeY) return 0;
    // Room for one pixel of three bands with samples of 4 bytes, the widest that SampleBytes
    // gives.
    uint8_t samples[3 * 4] = {};
    QbufGet2d(m_buffer, x, y, 1, 1, samples);
    const int32_t bytes = SampleBytes(m_bits);
    // The bands of the pixel follow one another: with 16-bit samples green has index 1 and starts
    // at byte 2.
    return ReadSample(samples + index * bytes, bytes);
}

// The arguments run top, left, bottom, right, with the last two exclusive. An empty area or a
// missing buffer leaves the cache empty, and GetCachedPixel then answers 0.
void CImageDoc::LoadPixelCache(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    FreePixelCache();
    if (m_buffer == 0 || right <= left || bottom <= top) return;
    m_cacheLeft = left;
    m_cacheTop = top;
    m_cacheWidth = right - left;
    m_cacheHeight = bottom - top;
    m_cacheSampleBytes = SampleBytes(m_bits);
    // Planar: each band's rows in turn, in the buffer's own sample size.
    m_cache.assign(static_cast<size_t>(m_cacheWidth) * m_cacheHeight * m_bands * m_cacheSampleBytes, 0);
    QbufGet2d(m_buffer, left, top, m_cacheWidth, m_cacheHeight, m_cache.data());
}

uint32_t CImageDoc::GetCachedPixel(int32_t x, int32_t y, int32_t band) const
{
    const int index = BandIndex(band);
    if (index < 0 || index >= m_bands || m_cache.empty()) return 0;
    const int32_t column = x - m_cacheLeft;
    const int32_t row = y - m_cacheTop;
    if (column < 0 || row < 0 || column >= m_cacheWidth || row >= m_cacheHeight) return 0;
    // Skips the whole bands before this one, then the rows, then the columns. With a cache 4 wide
    // and 3 high, band index 1, row 2, column 1 is sample (1 * 3 + 2) * 4 + 1 = 21, which is byte
    // 42 for 2-byte samples.
    const size_t sample = (static_cast<size_t>(index) * m_cacheHeight + row) * m_cacheWidth + column;
    return ReadSample(m_cache.data() + sample * m_cacheSampleBytes, m_cacheSampleBytes);
}

void CImageDoc::FreePixelCache()
{
    m_cache.clear();
    // Clearing alone would keep the capacity, which can be as large as a whole image.
    m_cache.shrink_to_fit();
    m_cacheWidth = m_cacheHeight = 0;
}

// Grabs -------------------------------------------------------------------------------------

bool CImageDoc::StartGrab(bool grabbing, double expectedFrameRate)
{
    // Exactly 2 frames a second still counts as slow. The live refresh is switched on for the
    // first image view alone, while every image view learns whether a grab runs.
    const bool fast = expectedFrameRate > 2.0;
    const std::vector<IImageDocView*> views = GetImageViews();
    if (!views.empty()) views.front()->SetLiveRefresh(grabbing && fast);
    int pictureViews = 0;
    bool textView = false;
    for (IImageDocView* view : views) {
        view->SetGrabbing(grabbing);
        if (view->IsPixelTextView())
            textView = true;
        else
            ++pictureViews;
    }
    // One picture view beside a text view: the text view redraws with
    // every frame, which the live grab mode would not announce.
    m_textRefresh = textView && pictureViews <= 1;
    m_grabbing = grabbing;
    // Starting or stopping begins a new measuring period, so frames of an earlier grab do not
    // enter the next rate.
    m_rateTick = Ticks();
    m_expectedRate = expectedFrameRate;
    m_frameCount = 0;
    // The answer tells the caller whether live grab mode may be used. At 30 frames a second one
    // picture view gives true; with a text view beside it, false; two picture views and a text
    // view give true again, and m_textRefresh is then off.
    return fast && !(pictureViews == 1 && textView);
}

void CImageDoc::OnFrame(uint32_t frames)
{
    // Frames announced after the grab was stopped are neither counted nor drawn.
    if (!m_grabbing) return;
    m_frameCount += frames;
    if (m_textRefresh) OnBufferModified();
}

bool CImageDoc::DigitizerWaitsForTriggers() const
{
    CSystem* system = GetAttachedSystem();
    // Without a system or digitizer the answer is false, and the frame rate uses its short period.
    const QID digitizer = system ? system->GetDigitizerId() : 0;
    return digitizer != 0 && QdigInquire(digitizer, Q_GRAB_TRIGGER_SOURCE, nullptr) != 0;
}

float CImageDoc::GetFrameRate()
{
    const uint32_t now = Ticks();
    // Unsigned subtraction gives the right distance even when the tick count has wrapped between
    // the two readings.
    const uint32_t elapsed = now - m_rateTick;
    // Triggered frames may come slowly, so they are counted over a longer period. Since elapsed
    // must reach it, the division below never meets zero.
    const uint32_t period = DigitizerWaitsForTriggers() ? 2000 : 500;
    if (elapsed >= period) {
        // 15 frames in 500 ms give 15 * 1000 / 500 = 30. Calls before the period is over return
        // the last rate and leave the count running.
        m_frameRate = static_cast<float>(m_frameCount * 1000.0 / elapsed);
        m_rateTick = now;
        m_frameCount = 0;
    }
    return m_frameRate;
}

// Macros -------------------------------------------------------------------------------------

void CImageDoc::PublishMacros()
{
    if (!InterpreterRuns() || m_macroName.empty()) return;
    IInterpreterHost& interpreter = GetSystemManager().Interpreter();
    DefineMacro(m_macroName, m_buffer);
    DefineMacro(GetChildMacroName(), m_child != 0 ? m_child : m_buffer);
    // The ACT macros hold the names of the other macros, not buffer ids, so a script reaches the
    // id through the named macro.
    interpreter.DefineMacro("ACTIM", m_macroName);
    interpreter.DefineMacro("ACTCH", GetChildMacroName());
    interpreter.DefineMacro("ACTIMDISP", GetDisplayMacroName());
    interpreter.ReportActiveImage(kActiveImageKindId, m_macroName, GetPathName());
}

// Undo -------------------------------------------------------------------------------------------

QID CImageDoc::AllocUndoBuffer() const
{
    // Called from inside the library's call hook: the calls made here run no
    // hooks of the program, so they neither copy again nor report.
    CSystem* host = GetSystemManager().GetHostCompensationSystem();
    // Without a host system there is no undo copy: the result 0 makes SaveUndoCopyLocked skip the
    // copying.
    if (!host || !host->IsAllocated()) return 0;
    return QbufAllocColor(host->GetSystemId(), m_bands, BufferValue(m_buffer, Q_SIZE_X), BufferValue(m_buffer, Q_SIZE_Y),
                          BufferValue(m_buffer, Q_SIZE_BIT), Q_IMAGE, nullptr);
}

// The caller holds the registry's lock, as SaveUndoCopyForBuffer does. The buffer is allocated at
// the first write and reused afterwards, so it holds the image as it was before the latest write,
// and undo goes back one step.
void CImageDoc::SaveUndoCopyLocked()
{
    if (!m_undoEnabled.load() || m_buffer == 0) return;
    if (m_undo.load() == 0) m_undo.store(AllocUndoBuffer());
    if (const QID undo = m_undo.load()) QbufCopyColor(m_buffer, undo, Q_ALL_BAND);
}

void CImageDoc::OnEditUndo(uint32_t)
{
    // Restoring the image is itself a write into m_buffer; with copying left on, it could make a
    // new undo copy of the very state being undone.
    m_undoEnabled.store(false);
    // Taking the buffer out of the document means that a second undo finds nothing until another
    // write has made a new copy.
    const QID undo = TakeUndoBuffer();
    if (undo != 0 && m_buffer != 0) QbufCopyColor(undo, m_buffer, Q_ALL_BAND);
    FreeBuffer(undo);
    m_undoEnabled.store(true);
}

// Clipboard ------------------------------------------------------------------------------------

bool CImageDoc::CopyActiveBufferAsDib(std::vector<uint8_t>& dib)
{
    const QID active = GetActiveBuffer();
    CSystemManager& manager = GetSystemManager();
    CSystem* vga = manager.GetVgaCompensationSystem();
    if (active == 0 || !vga || !vga->IsAllocated()) return false;
    manager.SuppressBoxesForNextCall();
    // The copy is made through a temporary DIB buffer with 8 bits a band, whatever the depth of
    // the active buffer.
    const QID buffer = QbufAllocColor(vga->GetSystemId(), BufferValue(active, Q_SIZE_BAND), BufferValue(active, Q_SIZE_X),
                                      BufferValue(active, Q_SIZE_Y), 8, kDibBufferAttribute, nullptr);
    if (buffer == 0) return false;
    const QDIBHEADER* header = nullptr;
    const uint8_t* pixels = nullptr;
    // Both pointers lead into the temporary buffer, so header and pixels must be copied out before
    // QbufFree below.
    QbufInquire(buffer, Q_WINDOW_DIB_HEADER, &header);
    QbufInquire(buffer, Q_HOST_ADDRESS, &pixels);
    const bool made = header && pixels;
    if (made) {
        QbufCopyColor(active, buffer, Q_ALL_BAND);
        // An 8-bit bitmap carries a table of 256 colours of 4 bytes behind its header: with a
        // 40-byte header, 40 + 1024 = 1064 bytes. Other depths take the header alone.
        const size_t headerSize = header->biSize + (header->biBitCount == 8 ? 256 * 4 : 0);
        const auto* start = reinterpret_cast<const uint8_t*>(header);
        dib.assign(start, start + headerSize);
        dib.insert(dib.end(), pixels, pixels + header->biSizeImage);
    }
    QbufFree(buffer);
    return made;
}

bool CImageDoc::CopyToClipboard()
{
    if (!CheckResponding(ImageVerb::Copy)) return false;
    const int bench = BenchStart();
    std::vector<uint8_t> dib;
    // The steps run from left to right and stop at the first failure, so the clipboard is not
    // touched unless a bitmap was made.
    const bool copied = m_context.ui && CopyActiveBufferAsDib(dib) && m_context.ui->SetClipboardDib(dib);
    BenchStop(bench, "CImageDoc::OnEditCopy()");
    return copied;
}

void CImageDoc::OnEditCopy(uint32_t) { CopyToClipboard(); }

void CImageDoc::OnEditCut(uint32_t)
{
    // What did not reach the clipboard is not cleared.
    if (CopyToClipboard()) QbufClear(GetActiveBuffer(), 0);
}

void CImageDoc::OnEditPaste(uint32_t)
{
    if (!CheckResponding(ImageVerb::Paste) || !m_context.ui) return;
    const int bench = BenchStart();
    std::vector<uint8_t> dib;
    DibLayout layout;
    CSystemManager& manager = GetSystemManager();
    CSystem* vga = manager.GetVgaCompensationSystem();
    if (!m_context.ui->GetClipboardDib(dib)) {
        BenchStop(bench, "CImageDoc::OnEditPaste()");
        return;
    }
    if (!ReadDibLayout(dib, layout)) {
        manager.ShowBox(kDibUnsupported, BoxButtons::Ok, BoxIcon::Warning, IDOK, 0);
    } else if (vga && vga->IsAllocated() && GetActiveBuffer() != 0) {
        // The bitmap goes whole into a buffer of its own size, whose
        // top-left part common with the active buffer is then copied.
        manager.SuppressBoxesForNextCall();
        // It gets the document's band count and 8 bits a band, and the put format from
        // ReadDibLayout tells the library how the clipboard's pixels are arranged.
        const QID buffer = QbufAllocColor(vga->GetSystemId(), m_bands, layout.width, layout.height, 8, Q_IMAGE, nullptr);
        if (buffer != 0) {
            QbufPutColor(buffer, layout.putFormat, Q_ALL_BAND, dib.data() + layout.pixelOffset);
            QbufCopyColor(buffer, GetActiveBuffer(), Q_ALL_BAND);
            QbufFree(buffer);
        }
    }
    BenchStop(bench, "CImageDoc::OnEditPaste()");
}

void CImageDoc::ShowContextMenu(int x, int y)
{
    if (m_context.ui) m_context.ui->TrackContextMenu(*this, x, y);
}

// Commands ----------------------------------------------------------------------------------------

void CImageDoc::OnPreferences(uint32_t)
{
    if (m_context.showPreferences) m_context.showPreferences(PREFERENCES_IMAGES_PAGE);
}

void CImageDoc::OnFileSave(uint32_t)
{
    // The check comes before the framework's save steps, so a stuck grab is reported before any
    // file is touched.
    if (CanSave()) DoFileSave();
}

void CImageDoc::OnFileSaveAs(uint32_t)
{
    if (CanSave()) DoSave(std::string(), true);
}

// Reload needs a file to read again and changes to discard; a document that was never saved has no
// path.
void CImageDoc::OnUpdateReload(CCmdUI& ui) { ui.Enable(IsModified() && !GetPathName().empty()); }

void CImageDoc::OnUpdateFileSave(CCmdUI& ui)
{
    CSystem* system = GetAttachedSystem();
    // Save is off while this document is the one grabbed into, since its contents are still
    // changing.
    ui.Enable(IsModified() && !(system && system->GetGrabImageDoc() == this));
}

void CImageDoc::OnUpdatePaste(CCmdUI& ui) { ui.Enable(m_context.ui && m_context.ui->ClipboardHasDib()); }

void CImageDoc::OnUpdateUndo(CCmdUI& ui) { ui.Enable(HasUndo()); }

void CImageDoc::OnUpdateAlways(CCmdUI& ui) { ui.Enable(true); }

bool CImageDoc::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using D = CImageDoc;
    static const CommandEntry<D> kCommands[] = {
        OnCommand(ID_IMAGE_CHILD_AREA, &D::OnChildArea),
        OnUpdate(ID_IMAGE_CHILD_AREA, &D::OnUpdateAlways),
        OnCommand(ID_IMAGE_IMPORT, &D::OnImport),
        OnUpdate(ID_IMAGE_IMPORT, &D::OnUpdateAlways),
        OnCommand(ID_IMAGE_RELOAD, &D::OnReload),
        OnUpdate(ID_IMAGE_RELOAD, &D::OnUpdateReload),
        OnCommand(ID_IMAGE_PREFERENCES, &D::OnPreferences),
        OnCommand(kFileSave, &D::OnFileSave),
        OnUpdate(kFileSave, &D::OnUpdateFileSave),
        OnCommand(kFileSaveAs, &D::OnFileSaveAs),
        OnCommand(ID_EDIT_COPY, &D::OnEditCopy),
        OnCommand(ID_EDIT_CUT, &D::OnEditCut),
        OnCommand(ID_EDIT_PASTE, &D::OnEditPaste),
        OnUpdate(ID_EDIT_PASTE, &D::OnUpdatePaste),
        OnCommand(ID_EDIT_UNDO, &D::OnEditUndo),
        OnUpdate(ID_EDIT_UNDO, &D::OnUpdateUndo),
    };
    // The document's own entries are tried first, and what they do not handle goes to the base
    // class. An entry here therefore takes precedence over one for the same command there.
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CBaseDoc::OnCmdMsg(id, code, ui, info);
}
