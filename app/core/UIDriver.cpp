#include "app/core/UIDriver.h"

#include <algorithm>

#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"

namespace {

constexpr int32_t kBuiltInAllocFlag = 0x100;

}  // namespace

CUIDriver::CUIDriver(CSystemManager& owner, UIDriverInfo info, bool builtIn, const void* entry)
    : m_owner(owner), m_info(std::move(info)), m_builtIn(builtIn), m_entry(entry)
{
    if (m_builtIn) m_info.boardMode = 0;
}

CUIDriver::~CUIDriver() = default;

CSystem* CUIDriver::AppendSystem(std::unique_ptr<CSystem> system)
{
    if (!system) return nullptr;
    m_systems.push_back(std::move(system));
    return m_systems.back().get();
}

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

CSystem* CUIDriver::GetSystemAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_systems.size())) return nullptr;
    return m_systems[static_cast<size_t>(index)].get();
}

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

void CUIDriver::SetActiveSystem(CSystem* system)
{
    auto it = std::find_if(m_systems.begin(), m_systems.end(), [system](const auto& s) { return s.get() == system; });
    if (it != m_systems.end()) std::rotate(m_systems.begin(), it, it + 1);
}

bool CUIDriver::HaltAllGrabs()
{
    bool anyRunning = false;
    for (const auto& system : m_systems) anyRunning = system->HaltGrab() || anyRunning;
    return anyRunning;
}

bool CUIDriver::IsAnySystemNotResponding() const
{
    return std::any_of(m_systems.begin(), m_systems.end(), [](const auto& s) { return s->IsNotResponding(); });
}

void CUIDriver::FillCombo(ISystemCombo& combo) const
{
    for (const auto& system : m_systems) {
        if (system->IsAllocated() || system->IsVirtual()) combo.AddRow(system->GetLabel(true), system.get());
    }
}

QID CUIDriver::AllocSystem(void** boardModule, int32_t device, bool quiet)
{
    if (!m_builtIn) return 0;
    m_owner.SetBenchNextCall(true);
    m_owner.SuppressBoxesForNextCall();
    QID id = QsysAlloc(m_entry, device, m_owner.GetSetting(Setting::SysAllocInitFlag) + kBuiltInAllocFlag, nullptr);
    if (id != 0 && m_info.boardKind == 0) m_info.boardKind = QsysInquire(id, Q_SYSTEM_TYPE, nullptr);
    return id;
}

bool CUIDriver::FreeSystem(void* boardModule, QID systemId)
{
    if (!m_builtIn) return false;
    m_owner.SetBenchNextCall(true);
    QsysFree(systemId);
    return QappGetError(Q_CURRENT, nullptr) == 0;
}

std::string CUIDriver::GetOptionSection(QID systemId) const { return {}; }

bool CUIDriver::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    return m_owner.OnCmdMsg(id, code, ui, info);
}
