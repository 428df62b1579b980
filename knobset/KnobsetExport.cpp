// The library's exports: the only symbols libKnobset.so shows.
#include "knobset/Knobset.h"
#include "knobset/ui/DigitizerControl.h"

// KNOBSET_API gives each export C linkage and thus an unmangled name; the body only forwards to
// its C++ counterpart.
KNOBSET_API int32_t CreateDigitizerControl(int32_t systemId, int32_t digitizerId, int32_t pageFlags, int32_t mode,
                                           QWidget* parent)
{
    return knobset::CreateControl(systemId, digitizerId, pageFlags, mode, parent);
}

KNOBSET_API QWidget* KnobsetWindowFromHandle(int32_t window)
{
    return knobset::WindowFromHandle(window);
}

// wParam is pointer-sized because WM_KNOBSET_ENUMSETTINGS carries a procedure's address in it.
KNOBSET_API intptr_t KnobsetSendMessage(int32_t window, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return knobset::SendToWindow(window, msg, wParam, lParam);
}

KNOBSET_API void KnobsetDestroyWindow(int32_t window)
{
    knobset::DestroyWindow(window);
}
