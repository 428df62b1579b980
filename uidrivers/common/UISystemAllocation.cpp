// CUISystem: allocation and freeing of systems and digitizers, with the
// init flags kept under the system's key, the settings sheet, and the
// driver warning box.
#include <dlfcn.h>

#include <algorithm>
#include <array>

#include "platform/Format.h"
#include "platform/ProgramDir.h"
#include "uidrivers/common/SettingsPages.h"
#include "uidrivers/common/UIResource.h"
#include "uidrivers/common/UISystem.h"

namespace {

constexpr int32_t kSystemAllocFlag = 0x100;

void StoreInitFlag(const CUISystem& system, const IUISystemKey& key, uint32_t nameId, int32_t flag)
{
    std::string name;
    system.InitFlagToName(name, flag);
    key.WriteString(UIDriverString(nameId).c_str(), name);
}

// One text of the current error: a function name or a message.
std::string ErrorText(int32_t item, size_t size)
{
    std::string text(size, '\0');
    QappGetError(item + Q_MESSAGE, text.data());
    text.resize(std::find(text.begin(), text.end(), '\0') - text.begin());
    return text;
}

template <class Page>
std::unique_ptr<CDialogPageInit> NewPage(int32_t mode, QID id, int32_t device, const IUISystemKey* key)
{
    auto page = std::make_unique<Page>();
    page->mode = mode;
    page->id = id;
    page->device = device;
    page->key = key;
    return page;
}

}  // namespace

int32_t CUISystem::StoredInitFlag(const IUISystemKey* key, uint32_t nameId) const
{
    std::string name;
    int32_t flag = Q_DEFAULT;
    if (key && key->GetString(UIDriverString(nameId).c_str(), name)) NameToInitFlag(name, flag);
    return flag;
}

void CUISystem::ShowDriverError(const std::string& text) { Ui().ShowDriverError(text); }

void CUISystem::ReportLibraryError()
{
    if (QappGetError(Q_CURRENT, nullptr) == 0) return;
    std::string text = UIDriverString(IDS_ERROR_IN_FUNCTION) + ErrorText(Q_CURRENT_FCT, Q_ERROR_FUNCTION_NAME_SIZE) +
                       "\n" + ErrorText(Q_CURRENT, Q_ERROR_MESSAGE_SIZE) + "\n";
    const int32_t subCount = std::clamp(QappGetError(Q_CURRENT_SUB_NB, nullptr), 0, 3);
    for (int32_t sub = 0; sub < subCount; ++sub) text += ErrorText(Q_CURRENT_SUB_1 + sub, Q_ERROR_MESSAGE_SIZE) + "\n";
    ShowDriverError(text);
}

// Systems --------------------------------------------------------------------------

QID CUISystem::AllocSystem(void** driverOut, int32_t device, int32_t initFlag, bool quiet)
{
    const std::string failure = quillon::Format(UIDriverString(IDS_CANNOT_ALLOCATE_DEVICE), m_board.name, device);
    const std::filesystem::path library = quillon::FindFileNoCase(GetDriverFolder(), m_board.driverLibrary ? m_board.driverLibrary : "");
    void* driver = library.empty() ? nullptr : dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (driverOut) *driverOut = driver;
    const void* entry = driver ? dlsym(driver, QOR_SYSTEM_ENTRY_NAME) : nullptr;
    if (!entry) {
        if (!quiet) ShowDriverError(failure);
        return 0;
    }
    const QID systemId = QsysAlloc(entry, device, initFlag + kSystemAllocFlag, nullptr);
    if (!quiet) ReportLibraryError();
    if (systemId) QsysControl(systemId, Q_LIVE_GRAB_WHEN_NOT_VISIBLE, Q_ENABLE);
    return systemId;
}

quillon::LResult CUISystem::OnAllocSystem(const UISYSTEM_ALLOCSYSTEM& record, const IUISystemKey* key)
{
    const int32_t flag = StoredInitFlag(key, IDS_SYSTEM_INITFLAG);
    return AllocSystem(record.driverOut, record.device, flag, record.quiet != 0);
}

quillon::LResult CUISystem::OnFreeSystem(const UISYSTEM_FREESYSTEM& record, const IUISystemKey* key)
{
    const int32_t flag = key ? QsysInquire(record.systemId, Q_INIT_FLAG, nullptr) : Q_DEFAULT;
    QsysFree(record.systemId);
    const bool ok = QappGetError(Q_CURRENT, nullptr) == 0;
    if (!ok) return 0;
    if (key) StoreInitFlag(*this, *key, IDS_SYSTEM_INITFLAG, flag);
    if (record.driver) dlclose(record.driver);
    return 1;
}

// Digitizers -----------------------------------------------------------------------
//
// Flag 16 is the library's memory-DCF flag: only the program's request may
// carry it. A stored flag never adds it, so that a DCF file or a format name
// is never read as a memory DCF, and it is never stored.

quillon::LResult CUISystem::OnAllocDigitizer(const UISYSTEM_ALLOCDIGITIZER& record, const IUISystemKey* key)
{
    const int32_t stored = StoredInitFlag(key, IDS_DIGITIZER_INITFLAG) & ~Q_MEMORY_DCF;
    m_requestedDigitizerFlag = record.initFlag;
    const QID digitizerId = QdigAlloc(record.systemId, record.device, record.format, record.initFlag | stored, nullptr);
    if (record.quiet == 0) ReportLibraryError();
    return digitizerId;
}

quillon::LResult CUISystem::OnFreeDigitizer(QID digitizerId, const IUISystemKey* key)
{
    // What is stored is the part of the digitizer's flags the program did not ask for.
    if (key) {
        const int32_t flags = QdigInquire(digitizerId, Q_INIT_FLAG, nullptr);
        StoreInitFlag(*this, *key, IDS_DIGITIZER_INITFLAG, flags & ~m_requestedDigitizerFlag & ~Q_MEMORY_DCF);
    }
    QdigFree(digitizerId);
    ReportLibraryError();
    return 0;
}

// The settings sheet ---------------------------------------------------------------

void CUISystem::AddSystemPages(QID systemId, int32_t systemDevice, QID digitizerId, int32_t digitizerDevice,
                               const IUISystemKey* key, int32_t mode)
{
    m_sheet->AddPage(NewPage<CDialogPageSystem>(mode, systemId, systemDevice, key));
    if (digitizerDevice != -1) m_sheet->AddPage(NewPage<CDialogPageDigitizer>(mode, digitizerId, digitizerDevice, key));
}

quillon::LResult CUISystem::OnShowDialog(const UISYSTEM_SHOWDIALOG& record, int32_t mode)
{
    // A sheet still open from an earlier request goes first.
    OnCloseDialog(true);
    const bool allocation = mode == UISYSTEM_DIALOG_ALLOCATE_NEW || mode == UISYSTEM_DIALOG_ALLOCATE_LISTED;
    m_sheet = std::make_unique<CUISettingsSheet>(UIDriverString(allocation ? IDS_SYSTEM_ALLOCATION : IDS_SYSTEM_INFORMATION));
    AddSystemPages(*record.systemId, *record.systemDevice, *record.digitizerId, *record.digitizerDevice, record.key, mode);
    m_sheet->InitPages(*this);
    const bool windows = MayShowWindows();
    bool ok = false;
    if (windows && record.parent) {
        // A child sheet stays open after the request; nothing is allocated.
        Ui().ShowChildSettingsSheet(*m_sheet, record.parent, record.placement ? *record.placement : UISystemRect{});
        m_sheetShown = true;
    } else if (windows) {
        ok = Ui().RunSettingsSheet(*m_sheet);
    }
    *record.systemId = 0;
    *record.systemDevice = 0;
    *record.digitizerId = 0;
    *record.digitizerDevice = 0;
    if (ok) TakeSheetResults(record, mode);
    // The key is the program's for this request only.
    for (const auto& page : m_sheet->Pages()) page->key = nullptr;
    return 0;
}

void CUISystem::TakeSheetResults(const UISYSTEM_SHOWDIALOG& record, int32_t mode)
{
    CDialogPageSystem* system = SystemPageOf(*m_sheet);
    CDialogPageDigitizer* digitizer = DigitizerPageOf(*m_sheet);
    if (mode == UISYSTEM_DIALOG_ALLOCATE_NEW) {
        if (system) {
            int32_t flag = Q_DEFAULT;
            NameToInitFlag(system->initFlagName, flag);
            *record.systemDevice = system->device;
            *record.systemId = AllocSystem(record.driverOut, system->device, flag, false);
        }
        if (digitizer) *record.digitizerDevice = digitizer->device;
    } else if (mode == UISYSTEM_DIALOG_ALLOCATE_LISTED) {
        // The program allocates the system itself; the names are stored as typed.
        if (system) {
            *record.systemDevice = system->device;
            *record.systemId = 0xFFFFFFFFu;
            if (record.key) record.key->WriteString(UIDriverString(IDS_SYSTEM_INITFLAG).c_str(), system->initFlagName);
        }
        if (digitizer) {
            *record.digitizerDevice = digitizer->device;
            if (record.key) record.key->WriteString(UIDriverString(IDS_DIGITIZER_INITFLAG).c_str(), digitizer->initFlagName);
        }
    }
}

// The sheet's window goes with the sheet, whether or not the program asked
// for it to be destroyed first.
quillon::LResult CUISystem::OnCloseDialog(bool)
{
    if (!m_sheet) return 0;
    if (m_sheetShown) Ui().DestroySettingsSheet(*m_sheet);
    m_sheetShown = false;
    m_sheet.reset();
    return 0;
}
