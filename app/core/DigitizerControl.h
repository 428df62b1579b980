#pragma once
// The digitizer-control window of a system (the Knobset sheet) as the
// system meets it: the messages it is sent around a reallocation of the
// digitizer, and its destruction. The window implements it; a system keeps
// it weakly, so a window the user closed is simply gone.

#include <cstdint>
#include <memory>
#include <string>

#include "knobset/KnobsetMessages.h"  // WM_KNOBSET_SETDIGITIZER ... WM_KNOBSET_QUERY
#include "platform/MessageTarget.h"

class IDigitizerControl {
public:
    virtual ~IDigitizerControl() = default;
    virtual quillon::LResult SendMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) = 0;
    virtual void DestroyWindow() = 0;
    // What the Control command does with the window.
    virtual bool IsWindowVisible() const { return false; }
    virtual void ShowWindow(bool show) {}
    virtual std::string GetWindowText() const { return {}; }
    virtual void SetWindowText(const std::string& text) {}
    // Whether the window is the main window's active child window.
    virtual bool IsActiveChild() const { return false; }
};

// Makes the digitizer-control window of a system's digitizer (the window
// code's; the maker keeps it alive while it exists). Null when none could be
// made.
class IDigitizerControlFactory {
public:
    virtual ~IDigitizerControlFactory() = default;
    virtual std::shared_ptr<IDigitizerControl> CreateDigitizerControl(uint32_t systemId, uint32_t digitizerId) = 0;
};
