// CUIDriver: loading the module, the plug-in's information and the requests.
#include "app/core/UIDriver.h"

#include <cctype>

#include "app/AppStrings.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "platform/Profile.h"
#include "platform/ProfileKey.h"

namespace {

// Added, not or-ed, to the init flag of built-in allocations, so the flag it is added to must not
// already contain this bit.
constexpr int32_t kBuiltInAllocFlag = 0x100;
constexpr uint32_t kCannotAllocateSystemId = 1125;
constexpr uint32_t kDeviceInUseId = 1126;
constexpr uint32_t kSystemInitFlagId = 1239;
constexpr uint32_t kSystemInformationId = 1445;
constexpr uint32_t kSystemAllocationId = 1446;

// A profile key as a plug-in sees it, for the time of one request.
class PlugInKey final : public IUISystemKey {
public:
    // Only the pointer is kept, so the key must outlive this adapter. A null registry gives an
    // adapter whose reads and writes all answer false.
    explicit PlugInKey(const CRegistry* registry) : m_key(registry ? registry->GetKey() : nullptr) {}
    explicit PlugInKey(const quillon::ProfileKey* key) : m_key(key) {}

    bool GetString(const char* name, std::string& out) const override
    {
        auto text = m_key ? m_key->Store()->GetString(m_key->Path(), name) : std::nullopt;
        // The caller's text is left as it was when the value is missing, so a default put there
        // beforehand survives.
        if (text) out = *text;
        return text.has_value();
    }
    bool WriteString(const char* name, const std::string& text) const override
    {
        return m_key && m_key->WriteString(name, text);
    }
    bool GetInt(const char* name, int32_t& out) const override
    {
        auto value = m_key ? m_key->Store()->GetInt(m_key->Path(), name) : std::nullopt;
        if (value) out = *value;
        return value.has_value();
    }
    bool WriteInt(const char* name, int32_t value) const override { return m_key && m_key->WriteInt(name, value); }
    // The lParam of a request: the key, or 0 without one.
    quillon::LParam AsLParam() const
    {
        // The cast to the interface comes before the cast to an integer, because the receiver
        // turns the number back into an IUISystemKey pointer, not into a PlugInKey.
        return m_key ? reinterpret_cast<quillon::LParam>(static_cast<const IUISystemKey*>(this)) : 0;
    }
    const IUISystemKey* AsPointer() const { return m_key ? this : nullptr; }

private:
    const quillon::ProfileKey* m_key;
};

// Page categories 1 to 9 travel as they are, any other as 0 (Other).
int32_t MapCategory(int32_t category) { return category >= 1 && category <= 9 ? category : 0; }

std::string Upper(std::string text)
{
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A plug-in's text answer: empty for a null pointer.
std::string TextOf(quillon::LResult answer)
{
    // The answer is copied at once, so the result does not depend on how long the plug-in keeps
    // its buffer.
    const char* text = reinterpret_cast<const char*>(answer);
    return text ? std::string(text) : std::string();
}

}  // namespace

// What the program offers its plug-in: the manager's boxes and batch mode,
// and the application profile's "Settings" key.
class CUIDriver::PlugInHost final : public IUIDriverHost {
public:
    explicit PlugInHost(CSystemManager& owner) : m_owner(owner) {}

    void ShowWarningBox(const std::string& text, const std::string& caption) override
    {
        m_owner.ShowBox(text, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK, 0, caption);
    }
    bool IsBatchMode() const override { return m_owner.Ui().IsBatchMode(); }
    IUIDriverWindows* PlugInWindows() override { return m_owner.Ui().PlugInWindows(); }
    // Looks up the profile on each call and answers null when there is none or the key cannot be
    // created. The returned pointer is the same each time; a later call replaces the key behind
    // it.
    const IUISystemKey* SettingsKey() override
    {
        std::shared_ptr<quillon::ProfileStore> profile = quillon::GetApplicationProfile();
        if (!profile || !profile->CreateKey(kSettingsSection)) return nullptr;
        m_settings = quillon::ProfileKey(profile, kSettingsSection);
        return &m_settingsKey;
    }

private:
    static constexpr const char* kSettingsSection = "Settings";

    CSystemManager& m_owner;
    quillon::ProfileKey m_settings;
    // Holds the address of m_settings, so assigning a new key to that member is enough to make
    // this adapter use it.
    PlugInKey m_settingsKey{&m_settings};
};

// Compares in upper case: "qor" gives "HOST", "qorabc" gives "ABC", and a title without the prefix
// is only put in upper case.
std::string CUIDriver::NameOfTitle(const std::string& title)
{
    std::string name = Upper(title);
    if (name == "QOR") return "HOST";
    if (name.compare(0, 3, "QOR") == 0) name.erase(0, 3);
    return name;
}

CUIDriver::CUIDriver(CSystemManager& owner, const std::filesystem::path& file, int32_t boardKind, DriverEntry entry)
    : m_owner(owner),
      m_fileName(file.filename().string()),
      m_entryKind(entry),
      m_module(std::make_shared<quillon::SharedLibrary>()),
      m_plugInHost(std::make_unique<PlugInHost>(owner))
{
    // Cuts at the first dot, so "qorabc.x.dll" has the title "qorabc"; a name without a dot is
    // taken whole.
    m_title = m_fileName.substr(0, m_fileName.find('.'));
    m_info.name = NameOfTitle(m_title);
    m_info.boardKind = boardKind;
    m_builtIn = entry != DriverEntry::PlugIn;
    if (m_builtIn) m_info.boardMode = 0;
    // Comes last because a plug-in is asked for its information during loading, and its answers
    // replace the name and board kind set above.
    LoadModule(file, entry);
}

// Builds a driver from ready information without loading a file. The entry kind is derived: not
// built in means PlugIn, built in with an entry means SystemEntry, and built in with a null entry
// means None, the host system.
CUIDriver::CUIDriver(CSystemManager& owner, UIDriverInfo info, bool builtIn, const void* entry)
    : m_owner(owner), m_builtIn(builtIn), m_entry(entry), m_info(std::move(info))
{
    m_title = m_info.name;
    m_entryKind = !builtIn ? DriverEntry::PlugIn : entry ? DriverEntry::SystemEntry : DriverEntry::None;
    if (m_builtIn) m_info.boardMode = 0;
}

CUIDriver::~CUIDriver()
{
    // The order matters: freeing systems may still send requests to the plug-in's window, and the
    // window's code lives in the module, so the systems go first, then the window, then the
    // module.
    FreeSystems();
    if (m_window) m_window->DestroyWindow();
    m_window = nullptr;
    // The module goes with the last page the plug-in made.
    m_module.reset();
}

// A failed load records its error text and leaves neither entry nor window. Later plug-in requests
// then answer 0, and AllocSystem refuses a SystemEntry driver that has no entry.
void CUIDriver::LoadModule(const std::filesystem::path& file, DriverEntry entry)
{
    if (entry == DriverEntry::None) return;  // the host system is the library itself
    if (!m_module->Load(file)) {
        m_loadError = m_module->LoadError();
        return;
    }
    if (entry == DriverEntry::SystemEntry) {
        m_entry = m_module->Symbol(QOR_SYSTEM_ENTRY_NAME);
        return;
    }
    auto create = reinterpret_cast<UISystemCreateWindowProc>(m_module->Symbol(UISYSTEM_CREATE_WINDOW_NAME));
    // A library without the create function counts as loaded but gets no window, and so is not
    // asked for information.
    m_window = create ? create(m_plugInHost.get()) : nullptr;
    if (m_window) AskPlugInInformation();
}

// An empty name or default DCF keeps the value already there; the other answers overwrite theirs
// even when empty or 0.
void CUIDriver::AskPlugInInformation()
{
    std::string name = InfoText(UISYSTEM_INFO_NAME);
    if (!name.empty()) m_info.name = name;
    m_info.boardKind = static_cast<int32_t>(Send(WM_UISYSTEM_INFO, UISYSTEM_INFO_SYSTEMTYPE));
    m_info.boardMode = static_cast<int32_t>(Send(WM_UISYSTEM_INFO, UISYSTEM_INFO_BOARDMODE));
    // A board without a default DCF keeps the library's default format.
    std::string defaultDcf = InfoText(UISYSTEM_INFO_DEFAULTDCF);
    if (!defaultDcf.empty()) m_info.defaultDcf = defaultDcf;
    m_info.infofile = InfoText(UISYSTEM_INFO_INFOFILE);
    m_info.helpFile = InfoText(UISYSTEM_INFO_HELPFILE);
    m_info.bitmapFile = InfoText(UISYSTEM_INFO_BITMAP);
    m_info.exposureTimerCount = static_cast<int32_t>(Send(WM_UISYSTEM_INFO, UISYSTEM_INFO_TIMERCOUNT));
}

// Without a window each request answers 0, which callers turn into an empty text, a page count of
// 0 or no page.
quillon::LResult CUIDriver::Send(uint32_t message, quillon::WParam wParam, quillon::LParam lParam)
{
    return m_window ? m_window->SendMessage(message, wParam, lParam) : 0;
}

std::string CUIDriver::InfoText(int32_t index) { return TextOf(Send(WM_UISYSTEM_INFO, index)); }

// Sends a request that allocates or frees, with the library's error boxes off until it returns.
// The key adapter lives on this stack frame, so its address is valid only during the request.
quillon::LResult CUIDriver::SendAllocationRequest(uint32_t message, quillon::WParam wParam, CRegistry* key)
{
    if (!m_window) return 0;
    PlugInKey pluginKey(key);
    m_owner.EnableLibraryErrorBoxes(false);
    quillon::LResult result = Send(message, wParam, pluginKey.AsLParam());
    m_owner.EnableLibraryErrorBoxes(true);
    return result;
}

// Requests --------------------------------------------------------------------

QID CUIDriver::AllocSystem(void** boardModule, int32_t device, bool quiet, CRegistry* key)
{
    // A plug-in gets the quiet flag and the key and allocates by itself. The built-in way uses
    // neither: it suppresses boxes for its call in any case and takes the init flag from the
    // settings.
    if (!m_builtIn) {
        UISYSTEM_ALLOCSYSTEM record{boardModule, device, quiet ? 1 : 0};
        return static_cast<QID>(SendAllocationRequest(WM_UISYSTEM_ALLOCSYSTEM, reinterpret_cast<quillon::WParam>(&record), key));
    }
    // A system library without its entry allocates nothing (a null entry
    // would be the host system).
    if (m_entryKind == DriverEntry::SystemEntry && !m_entry) return 0;
    m_owner.SetBenchNextCall(true);
    m_owner.SuppressBoxesForNextCall();
    // With the setting's default the flag is 0x80000 + 0x100 = 0x80100.
    QID id = QsysAlloc(m_entry, device, m_owner.GetSetting(Setting::SysAllocInitFlag) + kBuiltInAllocFlag, nullptr);
    // The library is asked for the board kind only while it is still 0 and once a system exists to
    // ask about.
    if (id != 0 && m_info.boardKind == 0) m_info.boardKind = QsysInquire(id, Q_SYSTEM_TYPE, nullptr);
    return id;
}

bool CUIDriver::FreeSystem(void* boardModule, QID systemId, CRegistry* key)
{
    if (!m_builtIn) {
        UISYSTEM_FREESYSTEM record{boardModule, systemId};
        return SendAllocationRequest(WM_UISYSTEM_FREESYSTEM, reinterpret_cast<quillon::WParam>(&record), key) != 0;
    }
    m_owner.SetBenchNextCall(true);
    QsysFree(systemId);
    // QsysFree's outcome is judged by the library's current error, so no other library call may
    // come between the two.
    return QappGetError(Q_CURRENT, nullptr) == 0;
}

// Built-in drivers answer 0 here. The record borrows the format's characters, which stay valid
// only while the request runs.
QID CUIDriver::AllocDigitizer(QID systemId, int32_t digitizerDevice, const std::string& format, int32_t initFlag,
                              bool quiet, CRegistry* key)
{
    if (m_builtIn) return 0;
    UISYSTEM_ALLOCDIGITIZER record{systemId, digitizerDevice, format.c_str(), initFlag, quiet ? 1 : 0};
    return static_cast<QID>(SendAllocationRequest(WM_UISYSTEM_ALLOCDIGITIZER, reinterpret_cast<quillon::WParam>(&record), key));
}

void CUIDriver::FreeDigitizer(QID digitizerId, CRegistry* key)
{
    if (!m_builtIn) SendAllocationRequest(WM_UISYSTEM_FREEDIGITIZER, digitizerId, key);
}

// The plug-in writes its answers straight into the caller's record through these pointers, while
// the placement is passed as a local copy. Without a window the record stays unchanged.
void CUIDriver::SystemDialog(SystemDialogRecord& record, int32_t mode)
{
    if (m_builtIn) return BuiltInSystemDialog(record, mode);
    if (!m_window) return;
    PlugInKey pluginKey(record.key);
    const UISystemRect placement = record.placement;
    UISYSTEM_SHOWDIALOG dialog{record.parent,       &placement,           &record.module,
                               &record.systemId,    &record.device,       &record.digitizerId,
                               &record.digitizerDevice, pluginKey.AsPointer()};
    Send(WM_UISYSTEM_SHOWDIALOG, reinterpret_cast<quillon::WParam>(&dialog), mode);
}

void CUIDriver::BuiltInSystemDialog(SystemDialogRecord& record, int32_t mode)
{
    IShellCommands* shell = m_owner.GetShell();
    if (!shell) return;
    const bool allocation = mode == UISYSTEM_DIALOG_ALLOCATE_NEW || mode == UISYSTEM_DIALOG_ALLOCATE_LISTED;
    // Takes the system id and device out of the record before they are cleared below.
    BuiltInSheetRequest request{mode, record.systemId, record.device, this, record.key,
                                AppString(allocation ? kSystemAllocationId : kSystemInformationId)};
    BuiltInSheetResult result = shell->RunBuiltInSystemSheet(request);
    // Cleared before the result is checked, so a cancelled sheet gives back system 0 and digitizer
    // device -1 instead of the caller's values.
    record.systemId = 0;
    record.device = 0;
    record.digitizerId = 0;
    record.digitizerDevice = -1;
    if (!result.ok) return;
    if (mode == UISYSTEM_DIALOG_ALLOCATE_NEW) {
        record.module = nullptr;
        record.device = result.device;
        // Stops before allocating when this driver already has a system on the chosen device; the
        // record then names the device but has system id 0.
        if (m_owner.ErrorBox(FindSystem(result.device) != nullptr, kDeviceInUseId)) return;
        if (m_entryKind == DriverEntry::SystemEntry && !m_entry) return;
        m_owner.SuppressBoxesForNextCall();
        // Uses the flag chosen in the sheet, not the SysAllocInitFlag setting: "Q_PARTIAL" gives 1
        // + 0x100 = 0x101.
        record.systemId =
            QsysAlloc(m_entry, result.device, BuiltInInitFlagValue(result.initFlagName) + kBuiltInAllocFlag, nullptr);
        m_owner.ErrorBox(m_owner.GetLastErrorCode() != 0, kCannotAllocateSystemId);
    } else if (mode == UISYSTEM_DIALOG_ALLOCATE_LISTED) {
        record.device = result.device;
        // Nothing is allocated in this mode. The marker tells the caller to allocate the listed
        // device, and the chosen flag's name is left in the record's key.
        record.systemId = kAllocateListedSystem;
        if (record.key) record.key->WriteString(nullptr, AppString(kSystemInitFlagId), result.initFlagName);
    }
}

void CUIDriver::CloseDialog(bool destroy) { Send(WM_UISYSTEM_CLOSEDIALOG, destroy ? 1 : 0); }

// The plug-in fills the caller's vector directly, so both sides must agree on the vector's layout.
// Without a window the list stays as it was.
void CUIDriver::GetFormats(QID systemId, QID digitizerId, std::vector<std::string>& list)
{
    const UISYSTEM_GETFORMATS ids{systemId, digitizerId};
    Send(WM_UISYSTEM_GETFORMATS, reinterpret_cast<quillon::WParam>(&ids), reinterpret_cast<quillon::LParam>(&list));
}

std::string CUIDriver::GetOptionSection(QID systemId)
{
    std::string section;
    Send(WM_UISYSTEM_GETOPTIONSECTION, systemId, reinterpret_cast<quillon::LParam>(&section));
    return section;
}

FormatGeometry CUIDriver::GetFormatInfo(const std::string& formatName)
{
    if (!m_window) return {};
    UISYSTEM_FORMATINFO record;
    record.name = formatName;
    Send(WM_UISYSTEM_GETFORMATINFO, reinterpret_cast<quillon::WParam>(&record));
    // FormatGeometry takes bands before bits, whereas UISYSTEM_FORMATINFO, as filled in GetDepth,
    // has bits before bands.
    return {record.sizeX, record.sizeY, record.bands, record.bits};
}

int32_t CUIDriver::GetDepth(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits, bool digital)
{
    // The answer comes back through this variable, so 8 is the depth when there is no window or
    // the plug-in writes nothing.
    int32_t depth = 8;
    UISYSTEM_FORMATINFO record{std::string(), sizeX, sizeY, bits, bands, digital ? 1 : 0};
    Send(WM_UISYSTEM_GETDEPTH, reinterpret_cast<quillon::WParam>(&record), reinterpret_cast<quillon::LParam>(&depth));
    return depth;
}

int32_t CUIDriver::GetPageCount(int32_t category)
{
    // The category is mapped the same way as in CreatePage, so count and index refer to the same
    // list: 12 is asked as 0 in both.
    return static_cast<int32_t>(Send(WM_UISYSTEM_INFO, UISYSTEM_INFO_PAGECOUNT, MapCategory(category)));
}

UIDriverPage CUIDriver::CreatePage(int32_t category, int32_t index)
{
    auto* page = reinterpret_cast<CPageEditor*>(Send(WM_UISYSTEM_GETPAGE, MapCategory(category), index));
    if (!page) return {};
    // The page travels with a share of the module, which keeps the plug-in's code loaded for as
    // long as the page's holder keeps that share, even after this driver is gone.
    return {page, m_module};
}

void CUIDriver::GetDisplayMode(QID systemId, int32_t& value)
{
    // The caller's value doubles as the default, since it is untouched without a window.
    Send(WM_UISYSTEM_GETDISPLAYMODE, systemId, reinterpret_cast<quillon::LParam>(&value));
}

// Any name other than the two listed, an empty one included, means Q_DEFAULT; BuiltInInitFlagName
// is the reverse and likewise names every other number "Q_DEFAULT".
int32_t CUIDriver::BuiltInInitFlagValue(const std::string& name)
{
    if (name == "Q_COMPLETE") return 0;
    if (name == "Q_PARTIAL") return 1;
    return Q_DEFAULT;
}

std::string CUIDriver::BuiltInInitFlagName(int32_t flag)
{
    if (flag == 0) return "Q_COMPLETE";
    if (flag == 1) return "Q_PARTIAL";
    return "Q_DEFAULT";
}

bool CUIDriver::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The driver handles no command itself; the manager's answer is returned as it is.
    return m_owner.OnCmdMsg(id, code, ui, info);
}
