// The entry point of a board plug-in, compiled into each plug-in with its
// board: UISYSTEM_BOARD_HEADER declares UISYSTEM_BOARD_CLASS, whose one
// object lives as long as the plug-in is loaded.
#include UISYSTEM_BOARD_HEADER

namespace {

UISYSTEM_BOARD_CLASS g_system;

}  // namespace

UISYSTEM_EXPORT IUISystemWindow* CreateSystemWindow(IUIDriverHost* host) { return g_system.CreateSystemWindow(host); }
