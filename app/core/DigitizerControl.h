#pragma once
// The digitizer-control window of a system (the Knobset sheet) as the
// system meets it: the messages it is sent around a reallocation of the
// digitizer, and its destruction. The window implements it; a system keeps
// it weakly, so a window the user closed is simply gone.

#include <cstdint>

#include "platform/MessageTarget.h"

inline constexpr uint32_t WM_KNOBSET_SETDIGITIZER = WM_USER + 1000;  // new digitizer id
inline constexpr uint32_t WM_KNOBSET_ENUMSETTINGS = WM_USER + 1001;
inline constexpr uint32_t WM_KNOBSET_REALLOC = WM_USER + 1002;  // 1 before a reallocation, 0 after
inline constexpr uint32_t WM_KNOBSET_SETTINGCHANGED = WM_USER + 1003;
inline constexpr uint32_t WM_KNOBSET_QUERY = WM_USER + 1004;

class IDigitizerControl {
public:
    virtual ~IDigitizerControl() = default;
    virtual quillon::LResult SendMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) = 0;
    virtual void DestroyWindow() = 0;
};
