#pragma once
// The numbers that dialogs and windows keep from the old platform: button
// and answer ids, control notification codes, the window messages that
// carry context menus and help, and the kinds of message boxes.

#include <cstdint>

// Standard button ids, which are also the answers of message boxes.
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDABORT = 3;
inline constexpr int32_t IDRETRY = 4;
inline constexpr int32_t IDIGNORE = 5;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;
inline constexpr int32_t IDHELP = 9;

// Notification codes a control sends to its dialog or page.
inline constexpr uint32_t BN_CLICKED = 0;
inline constexpr uint32_t CBN_SELCHANGE = 1;
inline constexpr uint32_t EN_SETFOCUS = 0x100;
inline constexpr uint32_t EN_KILLFOCUS = 0x200;
inline constexpr uint32_t EN_CHANGE = 0x300;

// Window messages of context menus and help.
inline constexpr uint32_t WM_HELP = 0x0053;
inline constexpr uint32_t WM_CONTEXTMENU = 0x007B;
inline constexpr uint32_t WM_COMMANDHELP = 0x0365;
inline constexpr uint32_t WM_HELPHITTEST = 0x0366;

// Help contexts: a command's, a dialog's (its template id) and a prompt's
// (a message box's help id) are offset into ranges of their own.
inline constexpr uint32_t HID_BASE_COMMAND = 0x10000;
inline constexpr uint32_t HID_BASE_RESOURCE = 0x20000;
inline constexpr uint32_t HID_BASE_PROMPT = 0x30000;

namespace quillon {

enum class BoxButtons : uint32_t { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class BoxIcon : uint32_t { None = 0, Error = 0x10, Question = 0x20, Warning = 0x30, Information = 0x40 };

// Packs a point as a context-menu message carries it: x in the low and y in
// the high 16 bits.
constexpr intptr_t PackPoint(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
constexpr int PointX(intptr_t packed) { return static_cast<int16_t>(packed & 0xFFFF); }
constexpr int PointY(intptr_t packed) { return static_cast<int16_t>((packed >> 16) & 0xFFFF); }

}  // namespace quillon
