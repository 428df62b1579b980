/*
 * Holds one process-wide, non-owning window pointer in an atomic, so threads can read it while it
 * is set, and registers the message number once.
 */
#include "app/core/MainWindowTarget.h"

#include <atomic>

namespace quillon {

namespace {

std::atomic<MessageTarget*> g_mainWindow{nullptr};

}  // namespace

void SetMainWindowTarget(MessageTarget* window) { g_mainWindow.store(window); }

MessageTarget* GetMainWindowTarget() { return g_mainWindow.load(); }

uint32_t ModifiedDocumentMessage()
{
    static const uint32_t message = RegisterMessage("WM_MODIFIEDDOCUMENT_FOR_KORVANE_QUILLON");
    return message;
}

}  // namespace quillon
