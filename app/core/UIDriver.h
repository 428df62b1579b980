#pragma once
// CUIDriver: one source of systems: the library's host system, its VGA
// system, or one board UI-driver plug-in (OVA*.so in the program folder). It
// loads the module, learns the board's names and files, owns the CSystem
// objects of its board family (the head of its list is its preferred
// system), restores them from "Systems List" at start-up and probes for new
// boards. It is the only place that talks to a plug-in: every request of the
// plug-in protocol goes through it, on the GUI thread. For the two built-in
// drivers it makes the library calls itself and runs the host's own sheet.
//
// A plug-in whose module or system window is missing stays as an inert
// driver: it answers every request with nothing and probes nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CommandTarget.h"
#include "platform/Registry.h"
#include "platform/SharedLibrary.h"
#include "qor/qor.h"
#include "uidrivers/common/UISystemProtocol.h"

class CPageEditor;
class CSystem;
class CSystemManager;
class CSystemTreeModel;
class ISystemCombo;
class ISystemDocument;
struct SystemTreeRow;

// What a driver knows of its board family.
struct UIDriverInfo {
    std::string name;
    std::string infofile;
    std::string helpFile;
    std::string bitmapFile;
    int32_t boardKind = 0;
    int32_t boardMode = 1;
    std::string defaultDcf = "Q_DEFAULT";
    int32_t exposureTimerCount = 0;
    int32_t allowedBufferAttributes = 60;
};

// The entry a driver is made with.
enum class DriverEntry {
    None,         // the host system: the library itself, no module
    SystemEntry,  // a system library (VGA): its system descriptor
    PlugIn,       // a plug-in: its CreateSystemWindow
};

// The record of CUIDriver::SystemDialog: inputs and, after the dialog, what
// it allocated or chose (system id -1: allocate the listed system now).
struct SystemDialogRecord {
    void* parent = nullptr;
    UISystemRect placement;
    void* module = nullptr;
    QID systemId = 0;
    int32_t device = 0;
    QID digitizerId = 0;
    int32_t digitizerDevice = -1;
    CRegistry* key = nullptr;
};

// What a format name stands for on the board.
struct FormatGeometry {
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t bands = 0;
    int32_t bits = 0;
};

// A page a plug-in made. The caller owns the page and deletes it; the
// plug-in stays loaded while `keepLoaded` lives (also after its driver is
// gone), so the owner keeps both and deletes the page first.
struct UIDriverPage {
    CPageEditor* page = nullptr;
    std::shared_ptr<void> keepLoaded;
};

// The system id -1 a dialog gives back to say "allocate the listed system now".
inline constexpr QID kAllocateListedSystem = 0xFFFFFFFFu;

class CUIDriver : public CCmdTarget {
public:
    // Loads the module and learns the board: file is the module's absolute
    // path (for DriverEntry::None only its name counts). A plug-in's
    // CreateSystemWindow is called with no parent and its system object
    // asked for name, board kind and mode, default DCF, infofile, help
    // file, bitmap and exposure timer count.
    CUIDriver(CSystemManager& owner, const std::filesystem::path& file, int32_t boardKind, DriverEntry entry);
    // A driver made from a description: built in, it allocates through the
    // system descriptor entry (null: the host system); otherwise it stands
    // for a plug-in without system window.
    CUIDriver(CSystemManager& owner, UIDriverInfo info, bool builtIn, const void* entry = nullptr);
    // Destroys the plug-in's window and unloads the module. The systems
    // have been freed before (FreeSystems).
    ~CUIDriver() override;
    CUIDriver(const CUIDriver&) = delete;
    CUIDriver& operator=(const CUIDriver&) = delete;

    // The driver's display name of a module title: upper case, "QOR" cut
    // from its start, "QOR" alone is "HOST".
    static std::string NameOfTitle(const std::string& title);

    CSystemManager& GetOwner() const { return m_owner; }
    bool IsBuiltIn() const { return m_builtIn; }
    bool HasModule() const { return (m_module && m_module->IsLoaded()) || m_entryKind == DriverEntry::None; }
    bool HasWindow() const { return m_window != nullptr; }
    const std::string& GetLoadError() const { return m_loadError; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetName() const { return m_info.name; }
    const std::string& GetInfofileName() const { return m_info.infofile; }
    const std::string& GetHelpFileName() const { return m_info.helpFile; }
    const std::string& GetBitmapFile() const { return m_info.bitmapFile; }
    const std::string& GetDefaultDcf() const { return m_info.defaultDcf; }
    int32_t GetBoardKind() const { return m_info.boardKind; }
    int32_t GetBoardMode() const { return m_info.boardMode; }
    int32_t GetExposureTimerCount() const { return m_info.exposureTimerCount; }
    int32_t GetAllowedBufferAttributes() const { return m_info.allowedBufferAttributes; }
    void SetAllowedBufferAttributes(int32_t attributes) { m_info.allowedBufferAttributes = attributes; }

    // Requests (GUI thread). Library error boxes are off around the four
    // allocation requests to a plug-in: it reports its own errors. A
    // built-in driver allocates systems itself ("SysAlloc InitFlag" +
    // 0x100, timed under `bench`, errors left to the caller; a board kind
    // still 0 becomes the system's type) and has no digitizers.
    QID AllocSystem(void** boardModule, int32_t device, bool quiet, CRegistry* key);
    bool FreeSystem(void* boardModule, QID systemId, CRegistry* key);
    QID AllocDigitizer(QID systemId, int32_t digitizerDevice, const std::string& format, int32_t initFlag, bool quiet,
                       CRegistry* key);
    void FreeDigitizer(QID digitizerId, CRegistry* key);
    // The driver's settings dialog in mode 1 (information), 2 (allocate a
    // new system) or 3 (allocate a listed system); its outputs are in the
    // record. A built-in driver runs the host's sheet.
    void SystemDialog(SystemDialogRecord& record, int32_t mode);
    void CloseDialog(bool destroy);
    // The board's digitizer formats.
    void GetFormats(QID systemId, QID digitizerId, std::vector<std::string>& list);
    std::string GetOptionSection(QID systemId);
    FormatGeometry GetFormatInfo(const std::string& formatName);
    int32_t GetDepth(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits, bool digital);
    int32_t GetPageCount(int32_t category);
    // A page of the category; no page when the plug-in makes none.
    UIDriverPage CreatePage(int32_t category, int32_t index);
    void GetDisplayMode(QID systemId, int32_t& value);

    // The built-in drivers' init-flag names: "Q_COMPLETE" 0, "Q_PARTIAL" 1,
    // "Q_DEFAULT" Q_DEFAULT (any other name, and any other value).
    static int32_t BuiltInInitFlagValue(const std::string& name);
    static std::string BuiltInInitFlagName(int32_t flag);

    // System list ----------------------------------------------------------

    const std::vector<std::unique_ptr<CSystem>>& Systems() const { return m_systems; }
    CSystem* AppendSystem(std::unique_ptr<CSystem> system);
    // The systems saved under "Systems List", then (a plug-in, not
    // embedded) the devices found by probing.
    void RestoreSystems(bool embedded);
    // Wraps a system a driver's dialog allocated; null (and the system
    // freed again, with message 1126) when this driver already has a system
    // on that device.
    CSystem* AddSystem(void* boardModule, QID existingId, int32_t digitizerDevice);
    // Lists a device found by probing, not allocated; null for device -1.
    CSystem* AddProbedSystem(int32_t device, int32_t digitizerDevice);
    // Creates (or opens) the system key with "Digitizer Device" and
    // "Allocation Status" 1; the driver's registry object stays open on it.
    void CreateSystemKey(const std::string& keyName, int32_t digitizerDevice);
    const CRegistry& GetRegistry() const { return m_registry; }
    // "Systems List\<name>\<keyName>".
    std::string SystemKeyPath(const std::string& keyName) const;
    // Removes the system from the list, deletes its key and the object.
    void DeleteSystem(CSystem* system);
    // Deletes every system, from the tail of the list.
    void FreeSystems();
    // The system with that device number; null when none.
    CSystem* FindSystem(int32_t device) const;
    CSystem* GetVirtualSystem() const { return FindSystem(-1); }
    // By list position; null outside 0..count-1.
    CSystem* GetSystemAt(int index) const;
    bool HasSystem(const CSystem* system) const;
    // The allocated real devices (compensation systems only when asked)
    // and, when asked, the virtual ones.
    int CountSystems(bool countVirtual, bool countCompensation) const;
    // One more than the highest device number below "Maximum Number Of
    // Systems" - 1 that has a system; 0 when none has.
    int32_t NextFreeDevice() const;
    // Moves the system to the head of the list and points the
    // interpreter's active-system macros at it.
    void SetActiveSystem(CSystem* system);
    // The system the document must live on; null when none.
    CSystem* FindSystemForDocument(const ISystemDocument& document) const;
    // The driver's row at the level (its virtual system as item data), and
    // below it one row per system.
    void AddToTree(int level, SystemTreeRow* parent, CSystemTreeModel& tree) const;
    // A combo row for each allocated or virtual system.
    void FillCombo(ISystemCombo& combo) const;
    // True when at least one grab was running.
    bool HaltAllGrabs();
    bool IsAnySystemNotResponding() const;

    // The manager first, then the driver's own commands (none).
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    class PlugInHost;

    void LoadModule(const std::filesystem::path& file, DriverEntry entry);
    void AskPlugInInformation();
    quillon::LResult Send(uint32_t message, quillon::WParam wParam = 0, quillon::LParam lParam = 0);
    std::string InfoText(int32_t index);
    // A request to the plug-in with library error boxes off.
    quillon::LResult SendAllocationRequest(uint32_t message, quillon::WParam wParam, CRegistry* key);
    void BuiltInSystemDialog(SystemDialogRecord& record, int32_t mode);
    void RestoreKey(const std::string& keyName, int32_t device, bool embedded, bool compensationKey, uint32_t& met);
    void Probe();
    std::unique_ptr<CSystem> TakeSystem(CSystem* system);
    int32_t MaximumSystems() const;

    CSystemManager& m_owner;
    bool m_builtIn = false;
    std::string m_title;
    std::string m_fileName;
    DriverEntry m_entryKind = DriverEntry::PlugIn;
    const void* m_entry = nullptr;  // the system descriptor of a system library
    // Shared with the pages the plug-in made, which keep it loaded.
    std::shared_ptr<quillon::SharedLibrary> m_module;
    std::unique_ptr<PlugInHost> m_plugInHost;
    std::string m_loadError;
    UIDriverInfo m_info;
    IUISystemWindow* m_window = nullptr;
    CRegistry m_registry;
    std::vector<std::unique_ptr<CSystem>> m_systems;
};
