#pragma once
// Making the digitizer-control window and reaching it by its handle; the
// library's exports (knobset/Knobset.h) call these.

#include <cstdint>

#include "platform/MessageTarget.h"

class QWidget;

namespace knobset {

// The window of CreateDigitizerControl: its handle, or 0.
int32_t CreateControl(int32_t systemId, int32_t digitizerId, int32_t pageFlags, int32_t mode, QWidget* parent);
QWidget* WindowFromHandle(int32_t handle);
quillon::LResult SendToWindow(int32_t handle, uint32_t msg, quillon::WParam wParam, quillon::LParam lParam);
void DestroyWindow(int32_t handle);

}  // namespace knobset
