// The host, VGA and board systems and their simulated devices.
#include <cstdlib>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;

// Allocates systems from the simulated board libraries and checks what they answer to inquiries,
// controls and frees. SystemEntry loads a library and yields its descriptor, QsysAlloc turns that
// into an id, and the other calls work through the id. A refused allocation shows as id 0, with
// the reason left for QappGetError. The fixture has already allocated a quiet application and a
// host system when a case starts.
struct Family {
    const char* library;
    const char* family;
    int32_t systemType;
};

const Family kFamilies[] = {
    {"qortar2cl.so", "TAR2CL", Q_SYSTEM_TARSEL_II_CL_TYPE}, {"qorhal.so", "HAL", Q_SYSTEM_HALVIK_TYPE},
    {"qorfen2.so", "FEN2", Q_SYSTEM_FENNIX_II_TYPE},        {"qordravioplus.so", "DRAVIOPLUS", Q_SYSTEM_DRAVIO_PLUS_TYPE},
    {"qordravio.so", "DRAVIO", Q_SYSTEM_DRAVIO_TYPE},       {"qorzelmar.so", "ZELMAR", Q_SYSTEM_ZELMAR_TYPE},
    {"qorbri.so", "BRI", Q_SYSTEM_BRINTO_TYPE},             {"qor1394.so", "1394", Q_SYSTEM_TARSEL_II_1394_TYPE},
    {"qorvga.so", "VGA", Q_SYSTEM_VGA_TYPE},
};

TEST_F(QorTest, EachSystemLibraryGivesItsSystemType)
{
    EXPECT_EQ(QsysInquire(host, Q_SYSTEM_TYPE, nullptr), Q_SYSTEM_HOST_TYPE);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.library);
        const void* entry = SystemEntry(f.library);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(static_cast<const QSYSTEMDESCRIPTOR*>(entry)->family, f.family);
        int32_t type = 0;
        // Q_DEFAULT as the device resolves to device 0, which the Q_NUMBER inquiry below confirms.
        QID sys = QsysAlloc(entry, Q_DEFAULT, Q_DEFAULT, nullptr);
        ASSERT_NE(sys, 0u);
        // An inquiry answers twice, as its result and through the pointer; type starts at 0, so an
        // unwritten answer would show.
        EXPECT_EQ(QsysInquire(sys, Q_SYSTEM_TYPE, &type), f.systemType);
        EXPECT_EQ(type, f.systemType);
        EXPECT_EQ(QsysInquire(sys, Q_NUMBER, nullptr), 0);
        QsysFree(sys);
        // Read after QsysFree, so that an error raised by the free itself is caught too.
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    }
}

TEST_F(QorTest, ABoardSimulatesOneDeviceAndAllocatesItOnce)
{
    const void* hal = SystemEntry("qorhal.so");
    QID first = QsysAlloc(hal, 0, Q_DEFAULT, nullptr);
    ASSERT_NE(first, 0u);
    // The two refusals differ by code: device 0 exists but is taken, device 1 does not exist on a
    // board with the default single device.
    EXPECT_EQ(QsysAlloc(hal, 0, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DEVICE_IN_USE);
    EXPECT_EQ(QsysAlloc(hal, 1, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DEVICE_NOT_PRESENT);
    QsysFree(first);
    EXPECT_NE(QsysAlloc(hal, 0, Q_DEFAULT, nullptr), 0u) << "free again after QsysFree";
}

TEST_F(QorTest, TheEnvironmentSetsDeviceCountsAndBoardTypes)
{
    setenv("QOR_SIM_DEVICES", "0", 1);
    // The variable with the family's suffix wins over the general one: BRI has three devices while
    // ZELMAR, without its own, has none.
    setenv("QOR_SIM_DEVICES_BRI", "3", 1);
    // List entries go to devices by number, and the last one serves the devices beyond the list:
    // "21,22" over three devices gives 21, 22, 22.
    setenv("QOR_SIM_BOARD_TYPE_BRI", "21,22", 1);
    setenv("QOR_SIM_SYSTEM_TYPE_BRI", "16,15", 1);
    const void* bri = SystemEntry("qorbri.so");
    EXPECT_EQ(QsysAlloc(SystemEntry("qorzelmar.so"), 0, Q_DEFAULT, nullptr), 0u) << "QOR_SIM_DEVICES=0";
    int32_t types[3] = {}, systemTypes[3] = {};
    for (int32_t d = 0; d < 3; ++d) {
        QID sys = QsysAlloc(bri, d, Q_DEFAULT, nullptr);
        ASSERT_NE(sys, 0u) << d;
        types[d] = QsysInquire(sys, Q_BOARD_TYPE, nullptr);
        systemTypes[d] = QsysInquire(sys, Q_SYSTEM_TYPE, nullptr);
    }
    // Devices count from 0, so with three of them number 3 is the first that is missing.
    EXPECT_EQ(QsysAlloc(bri, 3, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(types[0], 21);
    EXPECT_EQ(types[1], 22);
    EXPECT_EQ(types[2], 22) << "the last board type repeats";
    EXPECT_EQ(systemTypes[0], Q_SYSTEM_BRINTO_TYPE);
    EXPECT_EQ(systemTypes[1], 15);
    EXPECT_EQ(systemTypes[2], 15);
    // setenv changes the whole process; left in place, these values would reach later tests of the
    // same run.
    unsetenv("QOR_SIM_SYSTEM_TYPE_BRI");
    unsetenv("QOR_SIM_DEVICES");
    unsetenv("QOR_SIM_DEVICES_BRI");
    unsetenv("QOR_SIM_BOARD_TYPE_BRI");
}

TEST_F(QorTest, VirtualSystemsTakeAnyDeviceAnyNumberOfTimes)
{
    const void* vga = SystemEntry("qorvga.so");
    // Device 0 comes twice while the earlier systems are still allocated, so a virtual system has
    // no in-use check, and the number asked for is kept as given, even -1.
    for (int32_t device : {-1, 0, 0, 8}) {
        QID sys = QsysAlloc(vga, device, Q_DEFAULT, nullptr);
        EXPECT_NE(sys, 0u) << device;
        EXPECT_EQ(QsysInquire(sys, Q_NUMBER, nullptr), device);
    }
    // A null descriptor means the host system, which accepts 8 but refuses -2.
    EXPECT_NE(QsysAlloc(nullptr, 8, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QsysAlloc(nullptr, -2, Q_DEFAULT, nullptr), 0u);
}

TEST_F(QorTest, TheInitFlagIsKeptWithoutBit0x100)
{
    // Q_NO_DDRAW is 0x80000, so 0x80100 goes in and 0x80000 is read back.
    QID sys = QsysAlloc(SystemEntry("qortar2cl.so"), 0, Q_NO_DDRAW + 0x100, nullptr);
    EXPECT_EQ(QsysInquire(sys, Q_INIT_FLAG, nullptr), Q_NO_DDRAW);
}

TEST_F(QorTest, ABadDescriptorIsRefused)
{
    // Works on a copy, which leaves the library's own descriptor intact and makes the version the
    // one difference that can cause the refusal.
    QSYSTEMDESCRIPTOR fake = *static_cast<const QSYSTEMDESCRIPTOR*>(SystemEntry("qorvga.so"));
    fake.version = 99;
    // Preset to a nonzero value to prove that a failed allocation writes 0 through the pointer.
    QID out = 5;
    EXPECT_EQ(QsysAlloc(&fake, 0, Q_DEFAULT, &out), 0u);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_DESCRIPTOR);
}

TEST_F(QorTest, LiveGrabControlsAreKept)
{
    QID sys = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
    EXPECT_EQ(QsysInquire(sys, Q_LIVE_GRAB, nullptr), Q_DISABLE);
    QsysControl(sys, Q_LIVE_GRAB, Q_ENABLE);
    QsysControl(sys, Q_LIVE_GRAB_WHEN_NOT_VISIBLE, Q_ENABLE);
    EXPECT_EQ(QsysInquire(sys, Q_LIVE_GRAB, nullptr), Q_ENABLE);
    EXPECT_EQ(QsysInquire(sys, Q_LIVE_GRAB_WHEN_NOT_VISIBLE, nullptr), Q_ENABLE);
    // A control can fail in two ways: a known control with a value other than enable or disable,
    // and below a type that can be inquired but not set.
    QsysControl(sys, Q_LIVE_GRAB, 3);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_VALUE);
    QsysControl(sys, Q_SIZE_X, Q_ENABLE);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_CONTROL_TYPE);
}

TEST_F(QorTest, FreeingASystemFreesItsBuffers)
{
    QID sys = QsysAlloc(SystemEntry("qorvga.so"), 0, Q_DEFAULT, nullptr);
    QID buf = QbufAllocColor(sys, 1, 8, 8, 8, Q_IMAGE + Q_DISP, nullptr);
    QID child = QbufChild2d(buf, 1, 1, 2, 2, nullptr);
    QsysFree(sys);
    // Inquiring a freed id answers 0 and sets QERR_INVALID_ID; the child goes with its parent and
    // the system.
    EXPECT_EQ(QbufInquire(buf, Q_SIZE_X, nullptr), 0);
    EXPECT_EQ(QbufInquire(child, Q_SIZE_X, nullptr), 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
}

}  // namespace
