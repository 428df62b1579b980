#pragma once
// The window messages of the digitizer-control sheet, with their numbers
// (WM_USER + 1000 ...), and the procedure WM_KNOBSET_ENUMSETTINGS calls.
// Plain C++: the program, the sheet and the toolkit-free core share it.

#include <cstdint>

// wParam: the new digitizer id. Result 1.
inline constexpr uint32_t WM_KNOBSET_SETDIGITIZER = 0x0400 + 1000;
// wParam: a KnobsetEnumProc or 0; lParam nonzero: clear the journal
// afterwards. Result: the number of settings before any clearing.
inline constexpr uint32_t WM_KNOBSET_ENUMSETTINGS = 0x0400 + 1001;
// wParam 1 before the digitizer is reallocated, 0 after. Result 1.
inline constexpr uint32_t WM_KNOBSET_REALLOC = 0x0400 + 1002;
// Posted by the sheet to its parent: wParam 1, lParam the id of the setting
// just recorded.
inline constexpr uint32_t WM_KNOBSET_SETTINGCHANGED = 0x0400 + 1003;
// wParam a code 1 to 5 (KnobsetQuery), lParam its argument.
inline constexpr uint32_t WM_KNOBSET_QUERY = 0x0400 + 1004;

// The codes of WM_KNOBSET_QUERY.
enum KnobsetQuery : int32_t {
    KNOBSET_QUERY_SETDIGITIZER = 1,  // as WM_KNOBSET_SETDIGITIZER with lParam as the id
    KNOBSET_QUERY_REALLOCATED = 2,   // as WM_KNOBSET_REALLOC with 0
    KNOBSET_QUERY_TYPE = 3,          // the type of the setting whose id is lParam
    KNOBSET_QUERY_VALUE = 4,         // its value as the bit pattern of a 32-bit float
    KNOBSET_QUERY_REFRESH = 5,       // quiet refresh of the active page
};

// The kinds WM_KNOBSET_ENUMSETTINGS hands to its procedure (they differ from
// the journal's own numbering).
enum KnobsetEnumKind : int32_t {
    KNOBSET_ENUM_CONTROL = 1,
    KNOBSET_ENUM_REFERENCE = 2,
    KNOBSET_ENUM_CHANNEL = 3,
};

// Called once per setting in journal order; nonzero goes on.
using KnobsetEnumProc = int32_t (*)(int32_t kind, int32_t type, double value);
