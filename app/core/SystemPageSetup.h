#pragma once
// The system page of the built-in drivers' sheet (the host and VGA
// systems), without a toolkit: its values, and what its initialisation
// makes of them: the description, the init-flag names offered, and which
// controls are shown and enabled.

#include <cstdint>
#include <string>
#include <vector>

#include "qor/qor.h"

class CRegistry;
class CUIDriver;

// The device numbers the page takes.
inline constexpr int32_t kSystemPageLowestDevice = 0;
inline constexpr int32_t kSystemPageHighestDevice = 16;

struct SystemPageValues {
    int32_t device = 0;
    std::string initFlagName = "Q_DEFAULT";
    int32_t mode = 2;  // 1 information, 2 allocate a new system, 3 allocate a listed system
    CRegistry* key = nullptr;
    QID systemId = 0;  // 0: none
    CUIDriver* driver = nullptr;
};

struct SystemPageLayout {
    std::string description;
    // The init-flag names the combo lists (empty: none, it shows the name only).
    std::vector<std::string> initFlagNames;
    bool deviceEnabled = true;
    bool initFlagEnabled = true;
    // False for the virtual device: both controls hidden, their labels empty.
    bool controlsShown = true;
};

// The page's initialisation: adjusts the values (device number, init-flag
// name of an allocated system) and answers how the page looks.
SystemPageLayout SetUpSystemPage(SystemPageValues& values);
