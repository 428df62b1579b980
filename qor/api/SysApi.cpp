// The system entry points.
#include <mutex>

#include "qor/core/Call.h"
#include "qor/core/Library.h"
#include "qor/core/Output.h"
#include "qor/system/System.h"

using qor::Call;
using qor::Fn;
using qor::Library;
using qor::System;

namespace {

// Allocates, queries, switches and frees systems, each one a simulated device described by a
// QSYSTEMDESCRIPTOR. QsysAlloc turns the caller's pointer into a checked descriptor, and NewSystem
// tests the device number and inserts the System into the shared object table. That table is also
// the record of which devices are taken, so freeing a system's entry makes its device available
// again. The other entry points find the system by id through FindSystem, which records the error
// when there is none.
const QSYSTEMDESCRIPTOR* ValidDescriptor(const void* p)
{
    if (!p)
        return &qor::HostDescriptor();
    auto* d = static_cast<const QSYSTEMDESCRIPTOR*>(p);
    // A larger size is accepted, a smaller one is not, since its fields could not all be read. The
    // family must be set because device checks and error texts use it.
    if (d->magic != QOR_SYSTEM_DESCRIPTOR_MAGIC || d->version != QOR_SYSTEM_DESCRIPTOR_VERSION ||
        d->size < sizeof(QSYSTEMDESCRIPTOR) || !d->family)
        return nullptr;
    return d;
}

// Searches the live systems for the same family and device number; device 0 of another family does
// not count.
bool DeviceInUse(const QSYSTEMDESCRIPTOR& d, int32_t device)
{
    auto same = Library::Instance().Objects().Select([&](const qor::Object& o) {
        auto* s = dynamic_cast<const System*>(&o);
        return s && s->Board()->family == d.family && s->Device() == device;
    });
    return !same.empty();
}

std::shared_ptr<System> FindSystem(Call& call, QID id)
{
    auto system = Library::Instance().Objects().FindAs<System>(id);
    if (!system)
        call.Fail(QERR_INVALID_ID, "The system id is not allocated.");
    return system;
}

// Checks the device and allocates the system; nullptr after an error.
std::shared_ptr<System> NewSystem(Call& call, const QSYSTEMDESCRIPTOR& d, int32_t device, int32_t initFlag)
{
    // One lock for all allocations. Without it two threads could both find a device free before
    // either had inserted its system.
    static std::mutex allocation;
    std::lock_guard<std::mutex> lock(allocation);
    const int32_t count = qor::SimulatedDeviceCount(d);
    // With a count of 2, devices 0 and 1 pass and 2 fails. A virtual family has no upper limit and
    // also takes -1.
    if (count == QOR_VIRTUAL_DEVICES ? device < -1 : (device < 0 || device >= count)) {
        call.Fail(QERR_DEVICE_NOT_PRESENT, "Device " + std::to_string(device) + " of " + d.family + " is not present (" +
                                               std::to_string(count < 0 ? 0 : count) + " present).");
        return nullptr;
    }
    // Virtual devices skip this test, so the same number can be allocated more than once.
    if (count != QOR_VIRTUAL_DEVICES && DeviceInUse(d, device)) {
        call.Fail(QERR_DEVICE_IN_USE, "Device " + std::to_string(device) + " of " + d.family + " is in use.");
        return nullptr;
    }
    // Bit 0x100 is masked out, so the System does not see it in its flags.
    auto system = std::make_shared<System>(d, device, initFlag & ~0x100, qor::SimulatedBoardType(d, device));
    Library::Instance().Objects().Insert(system);
    return system;
}

}  // namespace

extern "C" QOR_API QID QsysAlloc(const void* systemDescriptor, int32_t deviceNumber, int32_t initFlag,
                                 QID* systemIdPtr)
{
    qor::WriteId(systemIdPtr, 0);
    const QSYSTEMDESCRIPTOR* d = ValidDescriptor(systemDescriptor);
    // Resolved before the Call is built, so its key names the real device, 0, and not Q_DEFAULT.
    const int32_t device = deviceNumber == Q_DEFAULT ? 0 : deviceNumber;
    // Must outlive the Call, whose key points to it. With an invalid descriptor the key gets no
    // board, and the error follows further down.
    qor::BoardRef board{d ? d->family : "", device};
    Call call(Fn::QsysAlloc, qor::CallKey{d ? &board : nullptr, nullptr}, systemDescriptor, deviceNumber, initFlag,
              systemIdPtr);
    if (!call.Proceed())
        return 0;
    if (Library::Instance().ApplicationId() == 0) {
        call.Fail(QERR_NO_APPLICATION);
        return 0;
    }
    if (!d) {
        call.Fail(QERR_INVALID_DESCRIPTOR, "The descriptor is not a system entry of this library version.");
        return 0;
    }
    auto system = NewSystem(call, *d, device, initFlag);
    QID id = system ? system->Id() : 0;
    qor::WriteId(systemIdPtr, id);
    return id;
}

extern "C" QOR_API void QsysFree(QID systemId)
{
    Call call(Fn::QsysFree, systemId);
    // The lookup comes first so that an unknown id is an error and Remove is reached only for a
    // system.
    if (call.Proceed() && FindSystem(call, systemId))
        Library::Instance().Objects().Remove(systemId);
}

extern "C" QOR_API int32_t QsysInquire(QID systemId, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QsysInquire, systemId, inquireType, userVarPtr);
    if (!call.Proceed())
        return 0;
    auto system = FindSystem(call, systemId);
    // Stays 0 when the system is not found, and that 0 is both written to the caller's variable
    // and returned.
    int32_t value = 0;
    if (system && !system->Inquire(inquireType, value))
        call.Fail(QERR_INVALID_INQUIRE_TYPE);
    qor::WriteInt(userVarPtr, value);
    return value;
}

extern "C" QOR_API void QsysControl(QID systemId, int32_t controlType, int32_t controlValue)
{
    Call call(Fn::QsysControl, systemId, controlType, controlValue);
    if (!call.Proceed())
        return;
    auto system = FindSystem(call, systemId);
    if (!system)
        return;
    // The value is tested before the type, so a call with both wrong reports the value.
    if (controlValue != Q_ENABLE && controlValue != Q_DISABLE)
        return call.Fail(QERR_INVALID_CONTROL_VALUE);
    if (!system->Control(controlType, controlValue))
        call.Fail(QERR_INVALID_CONTROL_TYPE);
}
