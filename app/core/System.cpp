#include "app/core/System.h"

#include <string_view>

#include "app/AppStrings.h"
#include "app/core/UIDriver.h"

namespace {

constexpr uint32_t kDeviceLabelId = 1400;
constexpr uint32_t kVirtualLabelId = 1413;

// Replaces "%1" and "%2" by the arguments.
std::string InsertArguments(std::string_view text, const std::string& first, const std::string& second)
{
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

}  // namespace

CSystem::CSystem(CUIDriver& driver, int32_t device, int32_t digitizerDevice, bool compensation)
    : m_driver(&driver),
      m_device(device),
      m_digitizerDevice(digitizerDevice),
      m_boardKind(driver.GetBoardKind()),
      m_boardMode(driver.GetBoardMode()),
      m_compensation(compensation)
{
    if (digitizerDevice != -1) m_grabState = GRAB_IDLE;
}

CSystem::~CSystem()
{
    if (!IsVirtual() && IsAllocated()) FreeSystem();
}

QID CSystem::AllocSystem(QID existing, int32_t device, void* boardModule)
{
    m_boardModule = boardModule;
    m_systemId = existing != 0 ? existing : m_driver->AllocSystem(&m_boardModule, device, false);
    return m_systemId;
}

bool CSystem::FreeSystem()
{
    if (m_systemId == 0 || !m_driver->FreeSystem(m_boardModule, m_systemId)) return false;
    m_systemId = 0;
    return true;
}

bool CSystem::HaltGrab()
{
    if (m_grabState != GRAB_SINGLE && m_grabState != GRAB_CONTINUOUS) return false;
    m_grabState = GRAB_IDLE;
    return true;
}

std::string CSystem::GetLabel(bool longForm) const
{
    const std::string& name = m_driver->GetName();
    if (IsVirtual()) return longForm ? InsertArguments(AppString(kVirtualLabelId), name, {}) : name;
    return InsertArguments(AppString(kDeviceLabelId), name, m_compensation ? std::string() : std::to_string(m_device));
}

std::string CSystem::GetInfofileName() const { return m_driver->GetInfofileName(); }

std::string CSystem::GetOptionSection() const { return m_driver->GetOptionSection(m_systemId); }

int32_t CSystem::GetExposureTimerCount() const { return m_driver->GetExposureTimerCount(); }

int CSystem::GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const
{
    format = m_defaultFormat;
    return 0;
}

bool CSystem::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    return m_driver->OnCmdMsg(id, code, ui, info);
}
