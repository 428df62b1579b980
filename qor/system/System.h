#pragma once
// One allocated system: a simulated board device, the host or the VGA system.
#include <atomic>
#include <cstdint>
#include <string>

#include "qor/core/Object.h"

namespace qor {

class System : public Object {
public:
    System(const QSYSTEMDESCRIPTOR& descriptor, int32_t device, int32_t initFlag, int32_t boardType);

    int32_t ObjectType() const override { return Q_SYSTEM; }
    const BoardRef* Board() const override { return &board_; }

    const QSYSTEMDESCRIPTOR& Descriptor() const { return descriptor_; }
    bool IsVirtual() const { return descriptor_.defaultDevices == QOR_VIRTUAL_DEVICES; }
    int32_t Device() const { return board_.device; }
    int32_t InitFlag() const { return initFlag_; }
    int32_t BoardType() const { return boardType_; }

    // Buffer memory of this system: reserve before allocating, give back after.
    bool Reserve(int64_t bytes);
    void Unreserve(int64_t bytes) { used_ -= bytes; }
    int64_t MemoryLimit() const { return int64_t(descriptor_.memoryMiB) << 20; }

    // Inquiry and control (QsysInquire, QsysControl); false for an unknown type.
    bool Inquire(int32_t type, int32_t& value) const;
    bool Control(int32_t type, int32_t value);

private:
    QSYSTEMDESCRIPTOR descriptor_;
    std::string family_;
    BoardRef board_;
    int32_t initFlag_;
    int32_t boardType_;
    int32_t dualScreen_;
    std::atomic<int64_t> used_{0};
    std::atomic<int32_t> liveGrab_{Q_DISABLE};
    std::atomic<int32_t> liveGrabWhenNotVisible_{Q_DISABLE};
};

// The simulated devices of a family: QOR_SIM_DEVICES_<FAMILY>, else
// QOR_SIM_DEVICES, else the descriptor's count.
int32_t SimulatedDeviceCount(const QSYSTEMDESCRIPTOR& descriptor);
// A per-device setting from <prefix><FAMILY>=<v>[,<v>...]: the value of the
// device (the last one repeated), else fallback.
int32_t SimulatedDeviceSetting(const char* prefix, const QSYSTEMDESCRIPTOR& descriptor, int32_t device,
                               int32_t fallback);
// The board type of a device: QOR_SIM_BOARD_TYPE_<FAMILY> (one per device,
// the last repeated), else the descriptor's.
int32_t SimulatedBoardType(const QSYSTEMDESCRIPTOR& descriptor, int32_t device);

// The host system's descriptor (QsysAlloc with a NULL descriptor).
const QSYSTEMDESCRIPTOR& HostDescriptor();

}  // namespace qor
