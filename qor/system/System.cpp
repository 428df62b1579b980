/*
 * Works out the simulated devices of a system family and their settings from environment
 * variables, with the descriptor's values as fallback, and keeps the state of each allocated
 * system. The constructor reads the environment once, so a variable changed later does not reach
 * an existing system. From then on Reserve moves an atomic byte count and Control sets the two
 * live-grab values, while the other values Inquire reports stay as constructed.
 */
#include "qor/system/System.h"

#include <cstdlib>
#include <sstream>

namespace qor {

namespace {

const char* FamilyEnv(const char* prefix, const QSYSTEMDESCRIPTOR& d)
{
    std::string name = std::string(prefix) + d.family;
    return std::getenv(name.c_str());
}

// Base 0 lets strtol read "0x10" as 16 and "010" as 8. Empty text or trailing characters, as in
// "3x", fail and leave out untouched, so callers keep the value they had.
bool ToInt(const std::string& text, int32_t& out)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0')
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

const QSYSTEMDESCRIPTOR kHost = {
    QOR_SYSTEM_DESCRIPTOR_MAGIC,
    QOR_SYSTEM_DESCRIPTOR_VERSION,
    sizeof(QSYSTEMDESCRIPTOR),
    Q_SYSTEM_HOST_TYPE,
    "HOST",
    "Host memory system",
    QOR_VIRTUAL_DEVICES,
    0,
    Q_IMAGE | Q_PROC | Q_LUT,
    32,
    2048,
    0,
    0,
    Q_DISABLE,
};

}  // namespace

const QSYSTEMDESCRIPTOR& HostDescriptor() { return kHost; }

int32_t SimulatedDeviceCount(const QSYSTEMDESCRIPTOR& d)
{
    int32_t n = 0;
    // A family variable that is set but does not parse is passed over, and the next source
    // decides.
    if (const char* own = FamilyEnv("QOR_SIM_DEVICES_", d); own && ToInt(own, n))
        return n;
    if (const char* all = std::getenv("QOR_SIM_DEVICES"); all && ToInt(all, n))
        return n;
    return d.defaultDevices;
}

int32_t SimulatedDeviceSetting(const char* prefix, const QSYSTEMDESCRIPTOR& d, int32_t device, int32_t fallback)
{
    const char* env = FamilyEnv(prefix, d);
    if (!env)
        return fallback;
    std::istringstream in(env);
    std::string item;
    int32_t value = fallback, v = 0;
    // An item that does not parse repeats the one before it: with "1,,3", device 1 gets 1, and
    // device 2 and those after it get 3.
    for (int32_t i = 0; std::getline(in, item, ',') && i <= device; ++i)
        if (ToInt(item, v))
            value = v;
    return value;
}

int32_t SimulatedBoardType(const QSYSTEMDESCRIPTOR& d, int32_t device)
{
    return SimulatedDeviceSetting("QOR_SIM_BOARD_TYPE_", d, device, d.defaultBoardType);
}

System::System(const QSYSTEMDESCRIPTOR& descriptor, int32_t device, int32_t initFlag, int32_t boardType)
    : descriptor_(descriptor), family_(descriptor.family), initFlag_(initFlag), boardType_(boardType)
{
    // The copied pointer still refers to the caller's string, so it is turned to the copy this
    // object owns.
    descriptor_.family = family_.c_str();
    descriptor_.description = nullptr;  // the driver library may be unloaded later
    descriptor_.systemType = SimulatedDeviceSetting("QOR_SIM_SYSTEM_TYPE_", descriptor, device, descriptor.systemType);
    board_.family = family_;
    board_.device = device;
    dualScreen_ = descriptor.dualScreen;
    if (const char* env = FamilyEnv("QOR_SIM_DUAL_SCREEN_", descriptor))
        dualScreen_ = std::atoi(env) ? Q_ENABLE : Q_DISABLE;
}

bool System::Reserve(int64_t bytes)
{
    // Adding first and testing the sum this call produced keeps two threads from both claiming the
    // same last free bytes. A refused request takes its bytes back; reaching the limit exactly is
    // allowed.
    int64_t now = used_ += bytes;
    if (now <= MemoryLimit())
        return true;
    used_ -= bytes;
    return false;
}

bool System::Inquire(int32_t type, int32_t& value) const
{
    switch (type) {
    case Q_SYSTEM_TYPE: value = descriptor_.systemType; return true;
    case Q_NUMBER: value = board_.device; return true;
    case Q_BOARD_TYPE: value = boardType_; return true;
    case Q_INIT_FLAG: value = initFlag_; return true;
    case Q_DISPLAY_NUM: value = descriptor_.displayCount; return true;
    case Q_DIGITIZER_NUM: value = descriptor_.digitizerCount; return true;
    case Q_ATTRIBUTE: value = descriptor_.bufferAttributes; return true;
    case Q_DUAL_SCREEN_MODE: value = dualScreen_; return true;
    case Q_LIVE_GRAB: value = liveGrab_; return true;
    case Q_LIVE_GRAB_WHEN_NOT_VISIBLE: value = liveGrabWhenNotVisible_; return true;
    default: return false;
    }
}

bool System::Control(int32_t type, int32_t value)
{
    if (type == Q_LIVE_GRAB)
        liveGrab_ = value;
    else if (type == Q_LIVE_GRAB_WHEN_NOT_VISIBLE)
        liveGrabWhenNotVisible_ = value;
    else
        return false;
    return true;
}

}  // namespace qor
