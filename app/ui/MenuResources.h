#pragma once
// The program's menus, accelerators and toolbar layouts, as data: the main
// frame's menu (115, no document), the DCF documents' menus (116, and 159
// with the register editor), the image documents' menu (117) and the main
// frame's context menu (149). A document template's frames show the menu
// of the template's resource id. The windows build their menus, shortcuts
// and toolbars from these tables; each command's status prompt and tooltip
// is the shell's string of the command id ("prompt\ntooltip").

#include <cstdint>
#include <string>
#include <vector>

// Menu resources.
inline constexpr uint32_t IDR_MAINFRAME = 115;
inline constexpr uint32_t IDR_DCF_MENU = 116;
inline constexpr uint32_t IDR_IMAGE_MENU = 117;
inline constexpr uint32_t IDR_DCF_HWREG_MENU = 159;
inline constexpr uint32_t IDR_MAINFRAME_CONTEXT = 149;

// Toolbar resources: main toolbar small and large, interpreter toolbar
// small and large.
inline constexpr uint32_t IDR_MAIN_TOOLBAR = 115;
inline constexpr uint32_t IDR_MAIN_TOOLBAR_LARGE = 120;
inline constexpr uint32_t IDR_INTER_TOOLBAR_LARGE = 121;
inline constexpr uint32_t IDR_INTER_TOOLBAR = 122;

// The framework's commands the main frame handles.
inline constexpr uint32_t ID_FILE_PRINT = 57607;
inline constexpr uint32_t ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr uint32_t ID_FILE_PRINT_SETUP = 57606;
inline constexpr uint32_t ID_FILE_MRU_PLACEHOLDER = 57616;
inline constexpr uint32_t ID_APP_EXIT = 57665;
inline constexpr uint32_t ID_EDIT_UNDO = 57643;
inline constexpr uint32_t ID_EDIT_CUT = 57635;
inline constexpr uint32_t ID_EDIT_COPY = 57634;
inline constexpr uint32_t ID_EDIT_PASTE = 57637;
inline constexpr uint32_t ID_VIEW_TOOLBAR = 59392;
inline constexpr uint32_t ID_VIEW_STATUS_BAR = 59393;
inline constexpr uint32_t ID_WINDOW_NEW = 57648;
inline constexpr uint32_t ID_WINDOW_ARRANGE = 57649;
inline constexpr uint32_t ID_WINDOW_CASCADE = 57650;
inline constexpr uint32_t ID_WINDOW_TILE_HORZ = 57651;
inline constexpr uint32_t ID_HELP_FINDER = 57667;
inline constexpr uint32_t ID_HELP_USING = 57668;
inline constexpr uint32_t ID_CONTEXT_HELP = 57669;
inline constexpr uint32_t ID_HELP = 57670;
inline constexpr uint32_t ID_DEFAULT_HELP = 57671;
inline constexpr uint32_t ID_NEXT_PANE = 57680;
inline constexpr uint32_t ID_PREV_PANE = 57681;
// Keys that do nothing (Ctrl+Shift+C, Ctrl+Shift+D).
inline constexpr uint32_t ID_IGNORED_1 = 32799;
inline constexpr uint32_t ID_IGNORED_2 = 32808;
// The toolbar button the "Active System" combo replaces (small, large).
inline constexpr uint32_t ID_COMBO_PLACE = 32828;
inline constexpr uint32_t ID_COMBO_PLACE_LARGE = 32827;

// One menu entry: a command (id and text), a popup (text and items) or a
// separator (id 0, no text, no items).
struct MenuItem {
    uint32_t id = 0;
    std::string text;
    std::vector<MenuItem> items;

    bool IsPopup() const { return !items.empty(); }
    bool IsSeparator() const { return id == 0 && items.empty(); }
};

// The top-level entries of a menu resource; empty for an unknown id.
const std::vector<MenuItem>& GetMenuResource(uint32_t resourceId);
// The popup of a menu resource with exactly that text ("&Dcf"); null when none.
const MenuItem* FindPopup(uint32_t resourceId, const std::string& text);

// One key of the accelerator table 115: keys in portable text ("Ctrl+Shift+C").
struct Accelerator {
    const char* keys;
    uint32_t command;
};
const std::vector<Accelerator>& GetAccelerators();

// A toolbar: its button size and buttons (0 a separator).
struct ToolbarResource {
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<uint32_t> buttons;
};
// An empty toolbar for an unknown id.
const ToolbarResource& GetToolbarResource(uint32_t resourceId);

// A command's string "prompt\ntooltip[\n...]": its status prompt and its
// tooltip (empty when it has none).
std::string CommandPrompt(const std::string& text);
std::string CommandTooltip(const std::string& text);
