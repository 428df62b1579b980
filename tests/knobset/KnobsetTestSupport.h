#pragma once
// Simulated boards for the digitizer-control tests: a library application,
// one board system of a family (with the system and board types a test
// asks for) and its digitizer, freed at the end.

#include <dlfcn.h>
#include <strings.h>

#include <cstdlib>
#include <string>
#include <vector>

#if defined(QT_CORE_LIB)
#include "platform/qt/QorHeader.h"
#else
#include "qor/qor.h"
#endif

namespace knobsettest {

// The descriptor a board library of the program folder exports.
inline const void* SystemEntry(const std::string& library)
{
    void* handle = dlopen((std::string(KNOBSET_TEST_BIN_DIR) + "/" + library).c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, QOR_SYSTEM_ENTRY_NAME) : nullptr;
}

struct BoardSpec {
    const char* library;    // "qorhal.so"
    const char* family;     // "HAL", for the environment
    int32_t systemType = 0;  // 0: the family's own
    int32_t boardType = 0;   // 0: the family's own
    int32_t device = 0;
};

// A memory DCF giving the digitizer these registers over its defaults.
inline std::string MemoryDcf(const std::vector<std::pair<const char*, int32_t>>& registers)
{
    std::string text = "[REG_DIGIT]\n";
    for (const auto& [name, value] : registers) text += std::string(name) + "  " + std::to_string(value) + "\n";
    return text + "[EOF]\n";
}

// The application is allocated quietly for the board's lifetime.
class SimulatedBoard {
public:
    explicit SimulatedBoard(const BoardSpec& spec, const std::string& format = "Q_DEFAULT", int32_t initFlag = Q_DEFAULT)
    {
        QorFaultClear();
        app = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
        const std::string systemVar = std::string("QOR_SIM_SYSTEM_TYPE_") + spec.family;
        const std::string boardVar = std::string("QOR_SIM_BOARD_TYPE_") + spec.family;
        if (spec.systemType) setenv(systemVar.c_str(), std::to_string(spec.systemType).c_str(), 1);
        const std::string devicesVar = std::string("QOR_SIM_DEVICES_") + spec.family;
        if (spec.boardType) setenv(boardVar.c_str(), std::to_string(spec.boardType).c_str(), 1);
        setenv(devicesVar.c_str(), std::to_string(spec.device + 1).c_str(), 1);
        system = QsysAlloc(SystemEntry(spec.library), spec.device, Q_DEFAULT, nullptr);
        unsetenv(systemVar.c_str());
        unsetenv(boardVar.c_str());
        unsetenv(devicesVar.c_str());
        digitizer = QdigAlloc(system, Q_DEFAULT, format.c_str(), initFlag, nullptr);
    }
    ~SimulatedBoard()
    {
        QorFaultClear();
        QsysFree(system);
        QappFree(app);
    }
    SimulatedBoard(const SimulatedBoard&) = delete;
    SimulatedBoard& operator=(const SimulatedBoard&) = delete;

    // A digitizer from a memory DCF on the same system, after freeing the present one.
    void Reallocate(const std::string& memoryDcf)
    {
        QdigFree(digitizer);
        digitizer = QdigAlloc(system, Q_DEFAULT, memoryDcf.c_str(), Q_MEMORY_DCF, nullptr);
    }
    // Updates the digitizer's format in place, as a board that takes memory
    // DCFs does: controls go back to their defaults and the DCF-reallocation
    // hooks run.
    void UpdateFormat(const std::string& memoryDcf) const
    {
        QdivIdedizi(digitizer, Q_DIG_FORMAT_UPDATE, QorMemoryDcfAdd(memoryDcf.c_str()));
    }

    int32_t Inquire(int32_t type) const { return QdigInquire(digitizer, type, nullptr); }
    double InquireDouble(int32_t type) const
    {
        double value = 0;
        QdigInquire(digitizer, type, &value);
        return value;
    }

    QID app = 0;
    QID system = 0;
    QID digitizer = 0;
};

// A fault that makes the named call fail (for QdivIdedizi, "QdivIdedizi:<type>").
inline uint32_t FailCalls(const char* function)
{
    QFAULT fault = {};
    fault.function = function;
    fault.device = Q_DEFAULT;
    return QorFaultAdd(&fault);
}

inline const BoardSpec kHalvik = {"qorhal.so", "HAL"};
inline const BoardSpec kFennix = {"qorfen2.so", "FEN2"};
inline const BoardSpec kZelmar = {"qorzelmar.so", "ZELMAR"};
inline const BoardSpec kDravio = {"qordravio.so", "DRAVIO"};
inline const BoardSpec kBrinto = {"qorbri.so", "BRI"};
inline const BoardSpec k1394 = {"qor1394.so", "1394"};
// The Tarsel boards answer system type 15 here.
inline const BoardSpec kTarsel = {"qortar2cl.so", "TAR2CL", 15, 20};

}  // namespace knobsettest
