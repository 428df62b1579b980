// CSystem: construction, the system key, allocation and freeing of the
// library objects, documents, labels and tree rows, forwards to the driver.
#include "app/core/System.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "app/AppStrings.h"
#include "app/core/DigitizerControl.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/SystemDocument.h"
#include "app/core/SystemHooks.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemTreeModel.h"
#include "app/core/SystemUi.h"
#include "app/core/UIDriver.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kDeviceLabelId = 1400;
constexpr uint32_t kVirtualLabelId = 1413;
constexpr uint32_t kNotAvailableId = 1254;
constexpr uint32_t kInvalidDcfId = 61475;
constexpr uint32_t kMacroSuffixId = 1304;  // "SYS", then "DISP" and "DIG"
constexpr int32_t kIeee1394SystemType = 22;
constexpr const char* kDigitizerDeviceValue = "Digitizer Device";
constexpr const char* kAllocationStatusValue = "Allocation Status";
constexpr const char* kFormatValue = "Digitizer Configuration Format";
constexpr const char* kActiveSystemValue = "Active System";
// The order must match the fields in ImageFormatField, because both are reached with the same
// index.
constexpr const char* kImageFormatValues[] = {"Default Size X",    "Default Size Y", "Default Size Band",
                                              "Default Size Bits", "Default Type",   "Default Attribute"};

// Replaces "%1" and "%2" by the arguments.
std::string InsertArguments(std::string_view text, const std::string& first, const std::string& second)
{
    // One pass over the template, so a "%1" inside an inserted argument is not replaced again. "%1
    // #%2" with "HAL" and "1" gives "HAL #1"; a '%' before anything else is copied unchanged.
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

int32_t* ImageFormatField(ImageFormat& format, size_t index)
{
    // The index must be below 6, the number of names in kImageFormatValues.
    int32_t* fields[] = {&format.sizeX, &format.sizeY, &format.bands, &format.bits, &format.type, &format.attribute};
    return fields[index];
}

// Without an id the answer is -1, which makes the constructor for existing systems skip the
// allocation.
int32_t DeviceOf(QID systemId) { return systemId ? QsysInquire(systemId, Q_NUMBER, nullptr) : -1; }

void RemoveFrom(std::vector<ISystemDocument*>& list, const ISystemDocument* document)
{
    list.erase(std::remove(list.begin(), list.end(), document), list.end());
}

}  // namespace

// Construction ---------------------------------------------------------------

CSystem::CSystem(CUIDriver& driver, int32_t device, int32_t digitizerDevice, bool compensation, bool allocateNow,
                 const std::string& keyPath)
    : m_driver(&driver),
      m_device(device),
      m_digitizerDevice(digitizerDevice),
      m_boardKind(driver.GetBoardKind()),
      m_boardMode(driver.GetBoardMode()),
      m_compensation(compensation),
      m_hooks(std::make_unique<HookContext>(this, driver.GetOwner().Ui()))
{
    // The key is opened before the allocation because AllocSystem hands it to the driver and adds
    // the combo row and the status value only when it is open.
    if (!keyPath.empty()) m_registry.Open(keyPath);
    if (device != -1 && allocateNow) {
        AllocSystem(0, device, nullptr);
        CheckIeee1394Digitizer();
    }
    FinishConstruction();
}

CSystem::CSystem(CUIDriver& driver, void* boardModule, QID existingId, int32_t digitizerDevice, bool compensation,
                 const std::string& keyPath)
    : CSystem(driver, DeviceOf(existingId), digitizerDevice, compensation, false, keyPath)
{
    // The delegated constructor ran with allocateNow off, so the grab thread and the registry
    // values are already set up when the existing id is adopted here.
    if (m_device != -1) AllocSystem(existingId, m_device, boardModule);
}

void CSystem::CheckIeee1394Digitizer()
{
    // A camera system is only usable with its camera: its digitizer must be
    // allocatable.
    if (!IsAllocated() || m_digitizerDevice == -1) return;
    if (QsysInquire(m_systemId, Q_SYSTEM_TYPE, nullptr) != kIeee1394SystemType) return;
    // A trial allocation with the default format. The id stays local and is freed at once; the
    // digitizer that the system works with comes from AllocDigitizer, with a document's format.
    QID digitizer = m_driver->AllocDigitizer(m_systemId, m_digitizerDevice, "Q_DEFAULT", 0, false,
                                             m_registry.IsOpen() ? &m_registry : nullptr);
    if (digitizer)
        m_driver->FreeDigitizer(digitizer, m_registry.IsOpen() ? &m_registry : nullptr);
    else
        FreeSystem();
}

void CSystem::FinishConstruction()
{
    if (m_digitizerDevice != -1) {
        m_grabState = GRAB_IDLE;
        // Only board mode 2 with the SyncGrabs setting at 0 gets a grab thread.
        if (m_boardMode == 2 && GetManager().GetSetting(Setting::SyncGrabs) == 0) StartGrabThread();
    }
    LoadRegistryValues();
}

void CSystem::LoadRegistryValues()
{
    if (!m_registry.IsOpen()) return;
    const std::string& notAvailable = AppString(kNotAvailableId);
    // The "not available" text doubles as the default, so getting it back means that the value is
    // missing and the driver's default DCF is used.
    std::string format = m_registry.GetString(nullptr, kFormatValue, notAvailable.c_str());
    m_defaultFormat = format == notAvailable ? m_driver->GetDefaultDcf() : format;
    for (size_t i = 0; i < std::size(kImageFormatValues); ++i) {
        // Each field is its own default, so a missing value leaves it as it was.
        int32_t* field = ImageFormatField(m_defaultImage, i);
        *field = m_registry.GetInt(nullptr, kImageFormatValues[i], *field);
    }
}

// The caller must have checked that the key is open. The manager must still know this system,
// since it is asked whether the system is the active one.
void CSystem::WriteRegistryValues()
{
    m_registry.WriteInt(nullptr, kDigitizerDeviceValue, m_digitizerDevice);
    m_registry.WriteString(nullptr, kFormatValue, m_defaultFormat);
    for (size_t i = 0; i < std::size(kImageFormatValues); ++i)
        m_registry.WriteInt(nullptr, kImageFormatValues[i], *ImageFormatField(m_defaultImage, i));
    m_registry.WriteInt(nullptr, kActiveSystemValue, GetManager().IsActiveSystem(this) ? 1 : 0);
}

CSystem::~CSystem()
{
    // Cleared before everything else, so a hook call that checks it during the teardown below no
    // longer finds this system.
    m_hooks->alive->store(nullptr);
    StopGrabThread();
    CloseDigitizerControl();
    // A real system that was not allocated does not keep its key.
    if (!IsVirtual() && !IsAllocated() && m_registry.IsOpen()) m_registry.DeleteKey();
    if (m_registry.IsOpen()) {
        // Written before FreeSystem, which may make another system active and so change the
        // "Active System" value. Closing the key here also keeps "Allocation Status" at 1, because
        // FreeSystem writes 0 only to an open key.
        WriteRegistryValues();
        m_registry.Close();
    }
    if (!IsVirtual() && IsAllocated()) FreeSystem();
    FreeDigitizer();  // ends the digitizer's hook calls before the context goes
    ForgetDocuments();
    // Comes last because the steps above still work through the manager.
    GetManager().ForgetSystem(this);
}

CSystemManager& CSystem::GetManager() const { return m_driver->GetOwner(); }

// Allocation -------------------------------------------------------------------

QID CSystem::AllocSystem(QID existing, int32_t device, void* boardModule)
{
    if (m_systemId != 0) return m_systemId;  // a second allocation would lose the first
    m_boardModule = boardModule;
    // An existing id is adopted without asking the driver. Otherwise the driver gets the module by
    // address and can fill it in; FreeSystem later hands the same module back.
    m_systemId = existing != 0 ? existing
                               : m_driver->AllocSystem(&m_boardModule, device, false,
                                                       m_registry.IsOpen() ? &m_registry : nullptr);
    // A display is allocated only when the library system reports at least one.
    if (m_systemId != 0 && QsysInquire(m_systemId, Q_DISPLAY_NUM, nullptr) != 0)
        AllocDisplay(0, "Q_DEFAULT", Q_DEFAULT);
    // The macros are defined even after a failed allocation and then hold 0, so interpreter code
    // can test them.
    SetMacro(SystemMacro::System, m_systemId);
    SetMacro(SystemMacro::Display, m_displayId);
    SetMacro(SystemMacro::Digitizer, m_digitizerId);
    if (m_systemId != 0 && m_registry.IsOpen()) {
        // Labels are compared whole: "HAL Device 1" is not "HAL Device 10".
        ISystemCombo* combo = GetManager().GetSystemCombo();
        const std::string label = GetLabel(true);
        if (combo && !combo->HasRow(label)) combo->AddRow(label, this);
        m_registry.WriteInt(nullptr, kAllocationStatusValue, 1);
    }
    return m_systemId;
}

QID CSystem::AllocDisplay(int32_t number, const char* format, int32_t flag)
{
    CSystemManager& manager = GetManager();
    // This covers only the next library call, so it must stay directly before QdispAlloc. A
    // failure shows as a zero id instead of a box.
    manager.SuppressBoxesForNextCall();
    m_displayId = QdispAlloc(m_systemId, number, format, flag, nullptr);
    if (m_displayId == 0 || QdispInquire(m_displayId, Q_KEY_SUPPORTED, nullptr) != 1) return m_displayId;
    // The requested flag is the starting value; the driver may replace it with the mode that the
    // display really has.
    int32_t mode = flag;
    GetDisplayMode(mode);
    const int32_t keyingColour = manager.GetSetting(Setting::KeyingColour);
    // The overlay key is set only in windowed mode, and only when the display does not use the
    // configured colour already.
    if (QdispInquire(m_displayId, Q_KEY_COLOR, nullptr) != keyingColour && mode == Q_WIN_MODE)
        QdispOverlayKey(m_displayId, Q_KEY_ON_COLOR, Q_EQUAL, 255, keyingColour);
    return m_displayId;
}

QID CSystem::AllocDigitizer(ISystemDocument* dcfDocument)
{
    IDcfSource* source = dcfDocument ? dcfDocument->AsDcf() : nullptr;
    // Runs before the early return below, so the registers are brought up to date even when the
    // digitizer is kept.
    if (source) source->ComputeRegisters(false, true);
    // The digitizer already belongs to this document, so it is kept and a running grab is not
    // disturbed.
    if (dcfDocument == m_currentDcf) return m_digitizerId;

    CSystemManager& manager = GetManager();
    // The window repaints and the pending paint messages are handled now, because the allocation
    // below may block for a while.
    if (IShellCommands* shell = manager.GetShell()) shell->UpdateMainWindow();
    manager.Ui().SetWaitCursor(true);
    manager.Ui().PumpPaintMessages();
    std::string dcf;
    int32_t flag = 0;
    // A missing source, DCF or flag leads to the default format. Both values are set again there,
    // since the DCF may have been filled in before the flag failed.
    if (!source || !source->GetDigitizerDCF(dcf) || !source->GetDigAllocFlag(flag)) {
        manager.ShowBox(quillon::Format(AppString(kInvalidDcfId), m_defaultFormat), quillon::BoxButtons::Ok,
                        quillon::BoxIcon::Warning, IDOK, kInvalidDcfId);
        dcf = m_defaultFormat;
        flag = 0;
    }
    // The old digitizer goes before the new one is requested, and m_currentDcf is cleared with it.
    // If the allocation then fails, the system has neither, and another call with the same
    // document tries again instead of returning early.
    FreeDigitizer();
    if (m_digitizerDevice != -1) {
        // The Q_DEFAULT bit is removed from the document's flag; the other bits reach the driver
        // unchanged.
        m_digitizerId = m_driver->AllocDigitizer(m_systemId, m_digitizerDevice, dcf, flag & ~Q_DEFAULT, false,
                                                 m_registry.IsOpen() ? &m_registry : nullptr);
        if (m_digitizerId) {
            m_heldDcf = DcfContent(dcf);
            SendToControl(WM_KNOBSET_SETDIGITIZER, m_digitizerId);
            SetMacro(SystemMacro::Digitizer, m_digitizerId);
        } else {
            // An open control window would have no digitizer left to work on.
            CloseDigitizerControl();
        }
    }
    if (m_digitizerId) m_currentDcf = dcfDocument;
    manager.Ui().SetWaitCursor(false);
    return m_digitizerId;
}

void CSystem::FreeDigitizer()
{
    if (m_digitizerId == 0) return;
    // The grab state must end while the digitizer id is still valid.
    EndGrabWithoutLibrary();
    m_driver->FreeDigitizer(m_digitizerId, m_registry.IsOpen() ? &m_registry : nullptr);
    m_digitizerId = 0;
    // The hooks belonged to the freed digitizer. Clearing the flags makes the next one get its
    // own.
    m_grabEndHooked = false;
    m_frameEndHooked = false;
    m_currentDcf = nullptr;
    m_heldDcf.clear();
    SetMacro(SystemMacro::Digitizer, 0);
}

void CSystem::FreeDisplay()
{
    if (m_displayId == 0) return;
    // Keying that is still on is switched off while the display id is valid.
    if (QdispInquire(m_displayId, Q_KEY_MODE, nullptr) != Q_KEY_OFF &&
        QdispInquire(m_displayId, Q_KEY_SUPPORTED, nullptr) == 1)
        QdispOverlayKey(m_displayId, Q_KEY_OFF, 0, 0, 0);
    QdispFree(m_displayId);
    m_displayId = 0;
}

bool CSystem::FreeSystem()
{
    CSystemManager& manager = GetManager();
    // Taken before anything is released, since the reselection at the end depends on the state
    // before the call.
    const bool wasActive = manager.GetActiveSystem() == this;
    CloseDigitizerControl();
    // Digitizer and display were allocated on the library system, so they are freed before it.
    if (m_digitizerDevice != -1) FreeDigitizer();
    if (!IsVirtual()) FreeDisplay();
    DeleteMacro(SystemMacro::Digitizer);
    DeleteMacro(SystemMacro::Display);
    bool freed = false;
    if (m_systemId != 0) {
        freed = m_driver->FreeSystem(m_boardModule, m_systemId, m_registry.IsOpen() ? &m_registry : nullptr);
        // When the driver cannot free the system, its id, its macro and its combo row stay, so
        // they still describe a live library object. The digitizer and the display are gone by
        // then.
        if (freed) {
            DeleteMacro(SystemMacro::System);
            if (ISystemCombo* combo = manager.GetSystemCombo()) combo->RemoveRow(this);
            m_systemId = 0;
        }
    }
    if (m_registry.IsOpen()) m_registry.WriteInt(nullptr, kAllocationStatusValue, 0);
    if (freed) {
        // Their buffers went with the library system.
        ForgetDocuments();
        // Reselecting waits until the id is 0 and the row is removed, so the manager chooses with
        // this system already out of the list.
        if (wasActive) manager.ReselectActiveSystem();
    }
    return freed;
}

QID CSystem::AllocBuffer(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t type, int32_t typeFlags, int32_t attribute)
{
    CSystemManager& manager = GetManager();
    QID buffer = 0;
    if (m_systemId != 0) {
        // No box is wanted here, because a failure may still be made good by the compensation
        // system below.
        manager.SuppressBoxesForNextCall();
        buffer = QbufAllocColor(m_systemId, bands, sizeX, sizeY, type | typeFlags, attribute, nullptr);
    }
    if (buffer != 0) return buffer;
    CSystem* vga = manager.GetVgaCompensationSystem();
    // Only image buffers may come from the compensation system. The test against this also ends
    // the recursion: when that system fails itself, its own call returns 0 here.
    if (!vga || vga == this || (attribute & Q_IMAGE) == 0) return 0;
    // The VgaCompensation setting decides only for virtual systems; the others fall back without
    // asking it.
    if (IsVirtual() && manager.GetSetting(Setting::VgaCompensation) == 0) return 0;
    // Q_GRAB is dropped because the buffer now lies on a system that does not do the grabbing.
    return vga->AllocBuffer(sizeX, sizeY, bands, type, typeFlags, attribute & ~Q_GRAB);
}

void CSystem::SendToControl(uint32_t msg, quillon::WParam wParam)
{
    // m_control does not own the window. Locking it keeps the control alive during the call, and a
    // control that has already gone is skipped.
    if (std::shared_ptr<IDigitizerControl> control = m_control.lock()) control->SendMessage(msg, wParam, 0);
}

void CSystem::CloseDigitizerControl()
{
    if (std::shared_ptr<IDigitizerControl> control = m_control.lock()) control->DestroyWindow();
    m_control.reset();
}

// Interpreter macros --------------------------------------------------------------

std::string CSystem::GetMacroName(SystemMacro kind) const
{
    // Driver "HAL" with device 1 and the suffix "SYS" gives "HALSYS_1". The suffix ids are
    // consecutive, so the order of the SystemMacro values must match the order of the strings.
    return m_driver->GetName() + AppString(kMacroSuffixId + static_cast<uint32_t>(kind)) + "_" +
           std::to_string(m_device);
}

void CSystem::SetMacro(SystemMacro kind, QID id)
{
    IInterpreterHost& interpreter = GetManager().Interpreter();
    if (interpreter.Exists()) interpreter.DefineMacro(GetMacroName(kind), std::to_string(id));
}

void CSystem::DeleteMacro(SystemMacro kind)
{
    IInterpreterHost& interpreter = GetManager().Interpreter();
    if (interpreter.Exists()) interpreter.DeleteMacro(GetMacroName(kind));
}

// Documents ---------------------------------------------------------------------

CSystem* CSystem::AttachDocument(ISystemDocument& document)
{
    const OwnerSystem owner = document.GetOwnerSystem();
    CSystem* target = this;
    // A document bound to another board kind or device goes to the system that the driver finds
    // for it. When there is none, null is returned and the document keeps its present attachment.
    if (!owner.anySystem && (owner.boardKind != m_boardKind || owner.device != m_device))
        target = m_driver->FindSystemForDocument(document);
    if (!target) return nullptr;
    CSystem* previous = document.GetAttachedSystem();
    // The document may still point to a system that has been deleted, so the manager is asked
    // before the pointer is used.
    if (previous && GetManager().ContainsSystem(previous)) {
        // Removed first even when the target is the same system; otherwise the document would be
        // listed twice. It then stands at the end of its list.
        RemoveFrom(previous->m_imageDocs, &document);
        RemoveFrom(previous->m_dcfDocs, &document);
        if (previous->m_currentDcf == &document) previous->m_currentDcf = nullptr;
        previous->DropPendingGrab(&document);
    }
    target->AddDocument(document);
    document.SetAttachedSystem(target);
    return target;
}

void CSystem::AddDocument(ISystemDocument& document)
{
    // A document that answers as both image and DCF is listed as an image only; one that is
    // neither is in no list.
    if (document.AsImage()) m_imageDocs.push_back(&document);
    else if (document.AsDcf()) m_dcfDocs.push_back(&document);
}

void CSystem::DetachDocument(ISystemDocument& document)
{
    // A document that goes takes its grab with it.
    if (IsGrabDocument(&document, false)) HaltGrab();
    DropPendingGrab(&document);
    RemoveFrom(m_imageDocs, &document);
    RemoveFrom(m_dcfDocs, &document);
    // The last DCF that was detached becomes the default format. AllocDigitizer falls back to it,
    // and WriteRegistryValues keeps it for the next start.
    if (document.AsDcf() && !document.GetPathName().empty()) m_defaultFormat = document.GetPathName();
    if (m_currentDcf == &document) m_currentDcf = nullptr;
    // The back pointer is cleared only while it still points here, so an attachment to another
    // system survives.
    if (document.GetAttachedSystem() == this) document.SetAttachedSystem(nullptr);
}

void CSystem::MoveDocumentToFront(ISystemDocument& document)
{
    for (auto* list : {&m_imageDocs, &m_dcfDocs}) {
        auto it = std::find(list->begin(), list->end(), &document);
        // The others keep their order: moving C in A, B, C gives C, A, B. GetFirstImageDoc and
        // GetFirstDcfDoc then return the moved document.
        if (it != list->end()) std::rotate(list->begin(), it, it + 1);
    }
}

ISystemDocument* CSystem::GetFirstImageDoc() const { return m_imageDocs.empty() ? nullptr : m_imageDocs.front(); }

ISystemDocument* CSystem::GetFirstDcfDoc() const { return m_dcfDocs.empty() ? nullptr : m_dcfDocs.front(); }

bool CSystem::CloseDocumentsPrompt(bool images, uint32_t stringId)
{
    std::vector<ISystemDocument*>& list = images ? m_imageDocs : m_dcfDocs;
    // With nothing to close there is no question, and the caller may go on.
    if (list.empty()) return true;
    if (GetManager().ShowBox(AppString(stringId), quillon::BoxButtons::YesNo, quillon::BoxIcon::Warning, IDYES,
                             stringId) == IDNO)
        return false;
    while (!list.empty()) {
        ISystemDocument* document = list.back();
        // Stopping here leaves open this document and those before it in the list; the ones
        // already closed stay closed.
        if (!document->SaveModified()) return false;
        document->CloseDocument();
        // Closing normally takes the document off the list. When it is still the last entry it is
        // detached here, since the loop would otherwise not end.
        if (!list.empty() && list.back() == document) DetachDocument(*document);
    }
    return true;
}

// The documents stay open but lose their system. Nothing is saved or closed, and the library is
// not called to end the grab.
void CSystem::ForgetDocuments()
{
    EndGrabWithoutLibrary();
    m_pendingImage = m_pendingDcf = nullptr;
    for (auto* list : {&m_imageDocs, &m_dcfDocs}) {
        for (ISystemDocument* document : *list) {
            // A document that has been attached elsewhere in the meantime keeps that attachment.
            if (document->GetAttachedSystem() == this) document->SetAttachedSystem(nullptr);
        }
        list->clear();
    }
    m_currentDcf = nullptr;
}

// Labels and rows -----------------------------------------------------------------

std::string CSystem::GetLabel(bool longForm) const
{
    const std::string& name = m_driver->GetName();
    if (IsVirtual()) return longForm ? InsertArguments(AppString(kVirtualLabelId), name, {}) : name;
    // The compensation system shows no device number, so "%2" becomes empty for it.
    return InsertArguments(AppString(kDeviceLabelId), name, m_compensation ? std::string() : std::to_string(m_device));
}

void CSystem::AddToTree(int level, SystemTreeRow* parent, CSystemTreeModel& tree)
{
    // Each level has six images, in pairs. At level 1 an allocated system gets 8 and 9 (6 + 2, and
    // the next one), an unallocated one 6 and 7. The compensation system keeps the unallocated
    // pair in either case.
    int32_t image = level * 6;
    if ((IsAllocated() || IsVirtual()) && !m_compensation) image += 2;
    tree.InsertSorted(parent, GetLabel(level != 0), image, image + 1, this);
    m_treeLevel = level;
}

void CSystem::RemoveFromTree(CSystemTreeModel& tree) { tree.DeleteRow(tree.FindSystemRow(this)); }

// Forwards ------------------------------------------------------------------------

std::string CSystem::GetInfofileName() const { return m_driver->GetInfofileName(); }

std::string CSystem::GetDriverName() const { return m_driver->GetName(); }

std::string CSystem::GetBitmapFile() const { return m_driver->GetBitmapFile(); }

std::string CSystem::GetOptionSection() const { return m_driver->GetOptionSection(m_systemId); }

void CSystem::GetDisplayMode(int32_t& value) const { m_driver->GetDisplayMode(m_systemId, value); }

bool CSystem::GetFormatInfo(const std::string& formatName, int32_t& sizeX, int32_t& sizeY, int32_t& bands,
                            int32_t& bits) const
{
    // Only board mode 0 can answer from a format name; for other modes the output values are left
    // untouched.
    if (m_boardMode != 0) return false;
    const FormatGeometry geometry = m_driver->GetFormatInfo(formatName);
    sizeX = geometry.sizeX;
    sizeY = geometry.sizeY;
    bands = geometry.bands;
    bits = geometry.bits;
    return true;
}

int32_t CSystem::GetPageCount(int32_t category) const { return m_driver->GetPageCount(category); }

UIDriverPage CSystem::CreatePage(int32_t category, int32_t index) const { return m_driver->CreatePage(category, index); }

int32_t CSystem::GetExposureTimerCount() const { return m_driver->GetExposureTimerCount(); }

void CSystem::GetDigitizerFormats(std::vector<std::string>& list) const
{
    m_driver->GetFormats(m_systemId, m_digitizerId, list);
}

int CSystem::GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const
{
    // The defaults are filled in first, so the fields that no later step sets keep a usable value.
    // The result is 0 when only the defaults were used, and 1 when the values came from a DCF
    // document or the digitizer.
    format = m_defaultImage;
    if (!useCurrent) return 0;
    ISystemDocument* first = GetFirstDcfDoc();
    // An attached DCF document takes precedence over the allocated digitizer, so the size follows
    // the first document even before it is allocated. This path leaves the type at its default.
    if (IDcfSource* source = first ? first->AsDcf() : nullptr) {
        IDcfSource::DcfImageFormat dcf;
        source->GetImageFormat(dcf);
        format.sizeX = dcf.sizeX;
        format.sizeY = dcf.sizeY;
        format.bands = dcf.monochrome ? 1 : 3;
        // The depth comes last because the driver works it out from the size and the bands set
        // just above.
        format.bits = m_driver->GetDepth(format.sizeX, format.sizeY, format.bands, dcf.bits, !dcf.analog);
        return 1;
    }
    // Without a DCF document the digitizer is asked, but only while it was allocated for a
    // document.
    if (m_digitizerId == 0 || !m_currentDcf) return 0;
    format.sizeX = QdigInquire(m_digitizerId, Q_SIZE_X, nullptr);
    format.sizeY = QdigInquire(m_digitizerId, Q_SIZE_Y, nullptr);
    format.bands = QdigInquire(m_digitizerId, Q_SIZE_BAND, nullptr);
    format.type = QdigInquire(m_digitizerId, Q_SIGN, nullptr);
    const bool digital = QdigInquire(m_digitizerId, Q_INPUT_MODE, nullptr) == 0;
    format.bits =
        m_driver->GetDepth(format.sizeX, format.sizeY, format.bands, QdigInquire(m_digitizerId, Q_SIZE_BIT, nullptr), digital);
    return 1;
}

bool CSystem::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The driver is asked first, so it can take over a command that the table below would handle.
    if (m_driver->OnCmdMsg(id, code, ui, info)) return true;
    using S = CSystem;
    // The table is built once and shared by all systems; its member pointers are applied to the
    // object given to DispatchCommandMap.
    static const CommandEntry<S> kCommands[] = {
        OnCommand(ID_SINGLE_GRAB, &S::OnSingleGrab),
        OnUpdate(ID_SINGLE_GRAB, &S::OnUpdateSingleGrab),
        OnCommand(ID_CONTINUOUS_GRAB, &S::OnContinuousGrab),
        OnUpdate(ID_CONTINUOUS_GRAB, &S::OnUpdateContinuousGrab),
        OnCommand(ID_HALT_GRAB, &S::OnHaltGrab),
        OnUpdate(ID_HALT_GRAB, &S::OnUpdateHaltGrab),
        OnCommand(ID_DIGITIZER_CONTROL, &S::OnDigitizerControl),
        OnUpdate(ID_DIGITIZER_CONTROL, &S::OnUpdateDigitizerControl),
    };
    return DispatchCommandMap(*this, kCommands, id, code, ui, info);
}
