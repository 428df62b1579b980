// CUIDriver: the system list, its keys under "Systems List", restoring the
// saved systems and probing for new boards.
#include <algorithm>

#include "app/AppStrings.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemDocument.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemTreeModel.h"
#include "app/core/UIDriver.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kSystemsListId = 1152;
constexpr uint32_t kVirtualKeyId = 1204;
constexpr uint32_t kDeviceInUseId = 1126;
constexpr uint32_t kActiveSystemMacroId = 1308;
constexpr uint32_t kActiveDisplayMacroId = 1309;
constexpr uint32_t kActiveDigitizerMacroId = 1310;
// Marks a key without a "Digitizer Device" value. It differs from -1, which is a value such a key
// can really hold.
constexpr int32_t kNoDigitizerDevice = static_cast<int32_t>(0xBEEFFACEu);
constexpr int32_t kHighestKeyNumber = 9999;
constexpr int32_t kIeee1394SystemType = 22;
constexpr const char* kDigitizerDeviceValue = "Digitizer Device";
constexpr const char* kAllocationStatusValue = "Allocation Status";
constexpr const char* kActiveSystemValue = "Active System";

// Four digits with leading zeros: device 3 gives "0003". kHighestKeyNumber is the last number that
// fits this width.
std::string KeyName(int32_t device) { return quillon::Format("%04d", device); }

}  // namespace

std::string CUIDriver::SystemKeyPath(const std::string& keyName) const
{
    return AppString(kSystemsListId) + "\\" + m_info.name + "\\" + keyName;
}

int32_t CUIDriver::MaximumSystems() const { return m_owner.GetSetting(Setting::MaximumNumberOfSystems); }

CSystem* CUIDriver::AppendSystem(std::unique_ptr<CSystem> system)
{
    if (!system) return nullptr;
    m_systems.push_back(std::move(system));
    return m_systems.back().get();
}

// Status 1 keeps RestoreKey from deleting the key at the next start. Values already in the key are
// overwritten, so calling this again on a key resets both.
void CUIDriver::CreateSystemKey(const std::string& keyName, int32_t digitizerDevice)
{
    const std::string path = SystemKeyPath(keyName);
    m_registry.WriteInt(path.c_str(), kDigitizerDeviceValue, digitizerDevice);
    m_registry.WriteInt(path.c_str(), kAllocationStatusValue, 1);
}

// Restoring -------------------------------------------------------------------

void CUIDriver::RestoreSystems(bool embedded)
{
    // A plug-in gets its virtual key at every start, a built-in driver only when the setting asks
    // for it.
    const bool virtualKey = !m_builtIn || m_owner.GetSetting(Setting::VirtualForAutoDriver) != 0;
    const int32_t maximum = MaximumSystems();
    if (virtualKey) CreateSystemKey(AppString(kVirtualKeyId), -1);
    // The built-in compensation system takes the number just past the ordinary devices: with a
    // maximum of 16, which leaves 0 to 15, its key is "0016".
    if (m_builtIn) CreateSystemKey(KeyName(maximum), -1);

    CRegistry driverKey;
    const std::string driverPath = AppString(kSystemsListId) + "\\" + m_info.name;
    // Counted after the keys above are written, so they are included. The count ends the walk
    // early: with the virtual key, "0000" and "0016" present it is 3, and the loop stops after
    // device 16 instead of running to 9999.
    const uint32_t subKeys = driverKey.Open(driverPath) ? driverKey.GetSubKeyCount() : 0;
    uint32_t met = 0;
    if (virtualKey && met < subKeys) RestoreKey(AppString(kVirtualKeyId), -1, embedded, false, met);
    // Only keys of device numbers are visited, so a subkey of another name
    // cannot keep the walk going.
    for (int32_t device = 0; device <= kHighestKeyNumber && met < subKeys; ++device)
        RestoreKey(KeyName(device), device, embedded, m_builtIn && device == maximum, met);
    // Runs after the restore because Probe skips the devices that already have a system.
    if (!embedded && !m_builtIn) Probe();
}

// Turns one saved key into a listed system. met counts the keys dealt with, so that RestoreSystems
// knows when it has seen them all; a missing key, or one without a digitizer device, is not
// counted.
void CUIDriver::RestoreKey(const std::string& keyName, int32_t device, bool embedded, bool compensationKey,
                           uint32_t& met)
{
    const std::string path = SystemKeyPath(keyName);
    CRegistry key;
    if (!key.Open(path)) return;
    if (key.GetInt(nullptr, kAllocationStatusValue, 1) == 0) {
        // Left by a free in a run that did not end normally.
        key.DeleteKey();
        // The deleted key was part of the subkey count taken before the walk, so it still has to
        // be counted.
        ++met;
        return;
    }
    const int32_t digitizerDevice = key.GetInt(nullptr, kDigitizerDeviceValue, kNoDigitizerDevice);
    if (digitizerDevice == kNoDigitizerDevice) return;
    const bool firstMet = met++ == 0;
    const bool wasActive = key.GetInt(nullptr, kActiveSystemValue, 0) == 1;
    key.Close();

    // Embedded, only systems with digitizer device -1 are made. If the skipped one was the active
    // system, the head of the list, when there is one, becomes the pending choice in its place.
    if (embedded && digitizerDevice != -1) {
        if (wasActive && !m_systems.empty()) m_owner.SetPendingActiveSystem(m_systems.front().get(), true);
        return;
    }
    auto system = std::make_unique<CSystem>(*this, device, digitizerDevice, compensationKey, true, path);
    if (!system->IsAllocated() && !system->IsVirtual()) return;  // its destructor deletes its key
    CSystem* restored = AppendSystem(std::move(system));
    // The first key met supplies a default only while nothing is pending. A system saved as active
    // is put forward even if another is pending already.
    if (!m_owner.GetPendingActiveSystem() && firstMet) m_owner.SetPendingActiveSystem(restored, false);
    if (wasActive) m_owner.SetPendingActiveSystem(restored, true);
}

// Tries each device number that has no system yet by allocating it quietly, and lists those that
// answer. The trial allocations are kept in slots and given back together after the loop, so a
// listed system ends up unallocated.
void CUIDriver::Probe()
{
    struct Slot {
        QID system = 0;
        QID digitizer = 0;
    };
    const int32_t maximum = MaximumSystems();
    // One slot for each device number; a negative maximum gives an empty table and no probing.
    std::vector<Slot> slots(static_cast<size_t>(std::max(maximum, 0)));
    void* keptModule = nullptr;
    for (int32_t device = 0; device < maximum; ++device) {
        if (FindSystem(device)) continue;
        void* module = nullptr;
        Slot& slot = slots[static_cast<size_t>(device)];
        slot.system = AllocSystem(&module, device, true, nullptr);
        // Without a board module no further device is tried. An id of 0 with a module means only
        // that this device is absent, so the loop goes on to the next.
        if (!module) break;
        if (!keptModule) keptModule = module;
        if (slot.system == 0) continue;
        int32_t digitizerDevice = 0;
        // For this system type a system id alone is not enough: a digitizer must be allocated too
        // before the device is listed. If that fails, the system stays in its slot and is still
        // freed below.
        if (QsysInquire(slot.system, Q_SYSTEM_TYPE, nullptr) == kIeee1394SystemType) {
            slot.digitizer = AllocDigitizer(slot.system, device, "Q_ASYNC_ONLY", 0, true, nullptr);
            if (slot.digitizer == 0) continue;
            digitizerDevice = device;
        }
        AddProbedSystem(device, digitizerDevice);
    }
    if (!keptModule) return;
    for (const Slot& slot : slots) {
        // The digitizer goes first because it was allocated on the system freed in the next step.
        if (slot.digitizer) FreeDigitizer(slot.digitizer, nullptr);
        if (slot.system) FreeSystem(keptModule, slot.system, nullptr);
    }
}

// The list --------------------------------------------------------------------

CSystem* CUIDriver::AddSystem(void* boardModule, QID existingId, int32_t digitizerDevice)
{
    if (existingId == 0) return nullptr;
    // The device number comes from the library, not from the dialog, and decides both the
    // duplicate test and the key name.
    const int32_t device = QsysInquire(existingId, Q_NUMBER, nullptr);
    // Two systems on one device would share its key and its board.
    if (FindSystem(device)) {
        m_owner.ErrorBox(true, kDeviceInUseId);
        FreeSystem(boardModule, existingId, nullptr);
        return nullptr;
    }
    const std::string keyName = KeyName(device);
    CreateSystemKey(keyName, digitizerDevice);
    return AppendSystem(
        std::make_unique<CSystem>(*this, boardModule, existingId, digitizerDevice, false, SystemKeyPath(keyName)));
}

// The key is first created with status 1 and set to 0 once the object exists. While it stays 0, a
// later RestoreKey deletes the key instead of restoring the system, and the device has to be found
// by probing again.
CSystem* CUIDriver::AddProbedSystem(int32_t device, int32_t digitizerDevice)
{
    if (device == -1) return nullptr;
    const std::string keyName = KeyName(device);
    CreateSystemKey(keyName, digitizerDevice);
    auto system = std::make_unique<CSystem>(*this, device, digitizerDevice, false, false, SystemKeyPath(keyName));
    system->GetRegistry().WriteInt(nullptr, kAllocationStatusValue, 0);
    return AppendSystem(std::move(system));
}

// Hands ownership to the caller and closes the gap, so the list holds no null entry for the loops
// that dereference every element. Null when the system is not in this list.
std::unique_ptr<CSystem> CUIDriver::TakeSystem(CSystem* system)
{
    auto it = std::find_if(m_systems.begin(), m_systems.end(), [system](const auto& s) { return s.get() == system; });
    if (it == m_systems.end()) return nullptr;
    std::unique_ptr<CSystem> taken = std::move(*it);
    m_systems.erase(it);
    return taken;
}

void CUIDriver::DeleteSystem(CSystem* system)
{
    // Asked before the object is destroyed, as the pointer is of no use afterwards.
    const bool wasActive = system && m_owner.GetActiveSystem() == system;
    std::unique_ptr<CSystem> taken = TakeSystem(system);
    if (!taken) return;
    // Needs the living object, whose own registry object is open on the key.
    taken->GetRegistry().DeleteKey();
    taken.reset();
    // Comes last, when the system has left the list and can no longer be found there as a
    // candidate.
    if (wasActive) m_owner.ReselectActiveSystem();
}

// Popping from the back fixes the order of destruction, which clear() would leave open. Unlike
// DeleteSystem, it deletes no key itself and selects no other active system.
void CUIDriver::FreeSystems()
{
    while (!m_systems.empty()) m_systems.pop_back();
}

CSystem* CUIDriver::FindSystem(int32_t device) const
{
    for (const auto& system : m_systems) {
        if (system->GetDeviceNumber() == device) return system.get();
    }
    return nullptr;
}

// Positions are not stable: SetActiveSystem reorders the list.
CSystem* CUIDriver::GetSystemAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_systems.size())) return nullptr;
    return m_systems[static_cast<size_t>(index)].get();
}

// Compares addresses only and does not read through the pointer.
bool CUIDriver::HasSystem(const CSystem* system) const
{
    return std::any_of(m_systems.begin(), m_systems.end(), [system](const auto& s) { return s.get() == system; });
}

// A virtual system is counted by the first flag alone. One that is merely listed, neither virtual
// nor allocated, is not counted at all.
int CUIDriver::CountSystems(bool countVirtual, bool countCompensation) const
{
    int count = 0;
    for (const auto& system : m_systems) {
        if (system->IsVirtual())
            count += countVirtual ? 1 : 0;
        else if (system->IsAllocated() && (countCompensation || !system->IsCompensation()))
            ++count;
    }
    return count;
}

// Searches downwards and does not fill gaps: with a maximum of 16 it looks at 14 to 0, and systems
// on 0 and 3 give 4, although 1 and 2 are free. The highest answer is 15.
int32_t CUIDriver::NextFreeDevice() const
{
    for (int32_t device = MaximumSystems() - 2; device >= 0; --device) {
        if (FindSystem(device)) return device + 1;
    }
    return 0;
}

void CUIDriver::SetActiveSystem(CSystem* system)
{
    auto it = std::find_if(m_systems.begin(), m_systems.end(), [system](const auto& s) { return s.get() == system; });
    if (it == m_systems.end()) return;
    // Moves one element and keeps the order of the rest: A, B, C with C chosen becomes C, A, B.
    // Only the owning pointers move, so plain pointers to the systems stay valid.
    std::rotate(m_systems.begin(), it, it + 1);

    IInterpreterHost& interpreter = m_owner.Interpreter();
    if (!interpreter.Exists()) return;
    // The virtual device stands for the VGA compensation system's objects.
    const CSystem* named = system->IsVirtual() ? m_owner.GetVgaCompensationSystem() : system;
    // Without a compensation system to stand in for the virtual one, the system and display macros
    // are not redefined here; the digitizer macro still becomes "0".
    if (named) {
        interpreter.DefineMacro(AppString(kActiveSystemMacroId), named->GetMacroName(SystemMacro::System));
        interpreter.DefineMacro(AppString(kActiveDisplayMacroId), named->GetMacroName(SystemMacro::Display));
    }
    interpreter.DefineMacro(AppString(kActiveDigitizerMacroId),
                            system->IsVirtual() ? "0" : system->GetMacroName(SystemMacro::Digitizer));
}

// A document of this board kind is looked up here; for another kind the manager names the driver.
// The device number is then searched in that driver's list, not in this one.
CSystem* CUIDriver::FindSystemForDocument(const ISystemDocument& document) const
{
    const OwnerSystem owner = document.GetOwnerSystem();
    const CUIDriver* driver = owner.boardKind == m_info.boardKind ? this : m_owner.FindDriverForDocument(document);
    return driver ? driver->FindSystem(owner.device) : nullptr;
}

void CUIDriver::AddToTree(int level, SystemTreeRow* parent, CSystemTreeModel& tree) const
{
    // Each level has its own block of six numbers: level 0 passes 0 and 1, level 1 passes 6 and 7.
    SystemTreeRow* row = tree.InsertSorted(parent, m_info.name, level * 6, level * 6 + 1, GetVirtualSystem());
    for (const auto& system : m_systems) system->AddToTree(level + 1, row, tree);
}

// Probed systems that are not yet allocated get no row. The rows carry plain pointers, while the
// driver keeps ownership.
void CUIDriver::FillCombo(ISystemCombo& combo) const
{
    for (const auto& system : m_systems) {
        if (system->IsAllocated() || system->IsVirtual()) combo.AddRow(system->GetLabel(true), system.get());
    }
}

bool CUIDriver::HaltAllGrabs()
{
    bool anyRunning = false;
    // HaltGrab stands on the left of the || so that it runs for every system; the other way round,
    // the first running grab would end the halting.
    for (const auto& system : m_systems) anyRunning = system->HaltGrab() || anyRunning;
    return anyRunning;
}

bool CUIDriver::IsAnySystemNotResponding() const
{
    return std::any_of(m_systems.begin(), m_systems.end(), [](const auto& s) { return s->IsNotResponding(); });
}
