// Fault injection: per board and per call, through the API and QOR_FAULTS.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;

// The braces zero the remaining fields, so a test sets just those it needs, such as skip, count or
// hangMs. A code of 0 does not mean success: the call fails with QERR_INJECTED_FAULT, unless the
// fault has a hang.
QFAULT Fault(const char* function, const char* board, int32_t code)
{
    QFAULT f{};
    f.function = function;
    f.board = board;
    f.device = Q_DEFAULT;
    f.errorCode = code;
    return f;
}

TEST_F(QorTest, AFaultFailsMatchingCallsWithItsError)
{
    QFAULT f = Fault("QbufAllocColor", "HAL", 1466);
    f.message = "Board memory failure";
    // Sub-errors are numbered from 1 in inquiries but from 0 in the arrays, so Q_CURRENT_SUB_2
    // reads subCodes[1] and subMessages[1].
    f.subCount = 2;
    f.subCodes[1] = 3;
    f.subMessages[0] = "first";
    f.subMessages[1] = "second";
    const uint32_t id = QorFaultAdd(&f);
    QID hal = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
    QID out = 9;
    EXPECT_EQ(QbufAllocColor(hal, 1, 8, 8, 8, Q_IMAGE, &out), 0u);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 1466);
    EXPECT_EQ(qortest::ErrorText(), "Board memory failure");
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_NB, nullptr), 2);
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_2, nullptr), 3);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_SUB_2), "second");
    EXPECT_NE(QbufAllocColor(host, 1, 8, 8, 8, Q_IMAGE, nullptr), 0u) << "another board is not affected";
    // The call on host did not match the board, so it is not counted as a hit.
    EXPECT_EQ(QorFaultHits(id), 1);
    QorFaultRemove(id);
    EXPECT_NE(QbufAllocColor(hal, 1, 8, 8, 8, Q_IMAGE, nullptr), 0u);
}

TEST_F(QorTest, AFaultMatchesTheDeviceAndCountsItsCalls)
{
    // Has to be set before the systems are allocated, as the test needs a second FEN2 device.
    setenv("QOR_SIM_DEVICES_FEN2", "2", 1);
    QFAULT f = Fault("QsysInquire", "FEN2", 0);
    f.device = 1;
    // Of the four matching calls the first is skipped, the second and third fail and return 0, and
    // the fourth works again, its count used up.
    f.skip = 1;
    f.count = 2;
    QorFaultAdd(&f);
    const void* fen = SystemEntry("qorfen2.so");
    QID d0 = QsysAlloc(fen, 0, Q_DEFAULT, nullptr), d1 = QsysAlloc(fen, 1, Q_DEFAULT, nullptr);
    std::vector<int32_t> results;
    for (int i = 0; i < 4; ++i)
        results.push_back(QsysInquire(d1, Q_SYSTEM_TYPE, nullptr));
    EXPECT_EQ(results, (std::vector<int32_t>{30, 0, 0, 30})) << "skip one, fail two";
    EXPECT_EQ(QsysInquire(d0, Q_SYSTEM_TYPE, nullptr), 30);
    // A successful call leaves the current error at 0, even after the two failures before it.
    QsysInquire(d1, Q_SYSTEM_TYPE, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    unsetenv("QOR_SIM_DEVICES_FEN2");
}

TEST_F(QorTest, AFaultCanFailASystemAllocationOfOneFamily)
{
    QFAULT f = Fault("QsysAlloc", "ZELMAR", QERR_DEVICE_NOT_PRESENT);
    QorFaultAdd(&f);
    EXPECT_EQ(QsysAlloc(SystemEntry("qorzelmar.so"), 0, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_DEVICE_NOT_PRESENT);
    EXPECT_NE(QsysAlloc(SystemEntry("qorbri.so"), 0, Q_DEFAULT, nullptr), 0u);
}

TEST_F(QorTest, AFunctionContextFaultStopsItsStart)
{
    // The function named here is the one the context was allocated for, not an API call. The fault
    // therefore strikes when that context starts, and the other context runs.
    QFAULT f = Fault("KnobsetRef", nullptr, 0);
    QorFaultAdd(&f);
    QID ref = QfuncAlloc("KnobsetRef", 0, 0, 0, 0, 0, Q_DEFAULT, nullptr);
    QID other = QfuncAlloc("Knobset1394", 0, 0, 0, 0, 0, Q_DEFAULT, nullptr);
    EXPECT_EQ(QfuncStart(ref), 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INJECTED_FAULT);
    EXPECT_EQ(QfuncStart(other), 1);
}

TEST_F(QorTest, AHangingCallWaitsUntilTheFaultIsRemoved)
{
    QFAULT f = Fault("QsysInquire", nullptr, 0);
    // A full minute, so the test ends soon only if removing the fault wakes the caller.
    f.hangMs = 60000;
    const uint32_t id = QorFaultAdd(&f);
    std::atomic<int32_t> result{-1};
    std::thread caller([&] { result = QsysInquire(host, Q_SYSTEM_TYPE, nullptr); });
    // The hit is counted before the hang ends, which tells this thread that the caller is already
    // inside the call.
    while (QorFaultHits(id) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(result, -1) << "still hanging";
    QorFaultRemove(id);
    caller.join();
    EXPECT_EQ(result, Q_SYSTEM_HOST_TYPE) << "a hang without error code goes on normally";
}

// Uses TEST without the fixture, because the variable has to be set before this test allocates the
// application itself.
TEST(QorFaultEnvironment, QorFaultsAddsFaultsWhenTheApplicationIsAllocated)
{
    // Semicolons separate faults, commas their fields and a slash the sub-codes, so the second
    // sub-code is 3. Texts may contain spaces.
    setenv("QOR_FAULTS", "fn=QsysAlloc,board=HOST,code=1166,msg=No host,subcodes=0/3,sub1=a,sub2=flash me;"
                         "fn=QappControl,count=1", 1);
    QID app = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
    EXPECT_EQ(QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 1166);
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_2, nullptr), 3);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_SUB_2), "flash me");
    EXPECT_NE(QsysAlloc(qortest::SystemEntry("qorvga.so"), 0, Q_DEFAULT, nullptr), 0u);
    // The second fault has no code and a count of 1: this call reports QERR_INJECTED_FAULT and the
    // same call repeated goes through.
    QappControl(Q_ERROR, Q_PRINT_DISABLE);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INJECTED_FAULT);
    QappControl(Q_ERROR, Q_PRINT_DISABLE);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    QappFree(app);
    // Keeps these faults out of applications allocated by later tests in the process.
    unsetenv("QOR_FAULTS");
}

}  // namespace
