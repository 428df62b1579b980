#pragma once
// The digitizer-control library (libKnobset.so) as the program sees it.
//
// CreateDigitizerControl shows the "Digitizer Control" sheet of a digitizer
// that the program allocated, for the board family of its system. It
// answers a window handle: a token (nonzero, never reused) for the window,
// or 0 when no window could be made. The window belongs to the library;
// the program talks to it only through the handle:
// - KnobsetWindowFromHandle gives the window (the sheet, or its MDI child
//   frame) to show, hide or title it; null once it is gone;
// - KnobsetSendMessage sends it one of the messages of KnobsetMessages.h
//   (WM_KNOBSET_SETDIGITIZER ... WM_KNOBSET_QUERY, and WM_COMMANDHELP) and
//   answers the result, 0 for a handle whose window is gone; from another
//   thread it waits until the window's thread has handled it;
// - KnobsetDestroyWindow destroys it (the sheet and its journal go with it).
// Closing the window by the user only hides it.
//
// A window of the program that wants WM_KNOBSET_SETTINGCHANGED (posted to
// the sheet's parent after each recorded setting) declares
//   Q_INVOKABLE void OnKnobsetMessage(uint msg, qulonglong wParam, qlonglong lParam);

#include <cstdint>

#include "knobset/KnobsetMessages.h"

class QWidget;

#define KNOBSET_API extern "C" __attribute__((visibility("default")))

// The modes of CreateDigitizerControl.
enum KnobsetMode : int32_t {
    KNOBSET_MODE_MODELESS = 0,  // a sheet owned by the parent (2 and any other value too)
    KNOBSET_MODE_MODAL = 1,     // runs the sheet modally; answers 0
    KNOBSET_MODE_MDI = 3,       // an MDI child frame of a parent that is an MDI main window, else modeless
    KNOBSET_MODE_CHILD = 4,     // a child window at the parent's top-left, of the parent's size
};

// The page flags the program passes: every page.
inline constexpr int32_t KNOBSET_ALL_PAGES = 0xFFFF;

// parent: the parent window, or null for the application's main window.
KNOBSET_API int32_t CreateDigitizerControl(int32_t systemId, int32_t digitizerId, int32_t pageFlags, int32_t mode,
                                           QWidget* parent);
KNOBSET_API QWidget* KnobsetWindowFromHandle(int32_t window);
KNOBSET_API intptr_t KnobsetSendMessage(int32_t window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
KNOBSET_API void KnobsetDestroyWindow(int32_t window);
