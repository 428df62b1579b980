#pragma once
// The main window as a message target, for the parts that message it from
// any thread: an image document's buffer hook tells it that the document's
// buffer changed with the registered message
// "WM_MODIFIEDDOCUMENT_FOR_KORVANE_QUILLON" (lParam: the document). The
// main window sets itself while it exists; null without windows.

#include <cstdint>

#include "platform/MessageTarget.h"

namespace quillon {

void SetMainWindowTarget(MessageTarget* window);
MessageTarget* GetMainWindowTarget();

// The number of "WM_MODIFIEDDOCUMENT_FOR_KORVANE_QUILLON".
uint32_t ModifiedDocumentMessage();

}  // namespace quillon
