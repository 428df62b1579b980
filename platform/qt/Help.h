#pragma once
// Help. A help file name ("Ovalis.HLP", "TARSEL.HLP") stands for a folder of
// HTML pages, help/<name without extension>/, in the folder the name gives
// or else in the program folder, matched without case. Its index.html is the
// start page; its contexts.txt maps help contexts to pages, one
// "context<TAB>page" a line (the context decimal or 0x hexadecimal, the page
// relative to the folder, optionally with an #anchor; '#' starts a comment
// line). A context that is not mapped opens the start page.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <QUrl>

class QWidget;

namespace quillon {

// The page for a context of a help file; nothing when its folder or start
// page is missing.
std::optional<QUrl> ResolveHelpTopic(const std::filesystem::path& helpFile, uint32_t context);

// Opens the page in the desktop's viewer. A missing help file, or a viewer
// that cannot be started, is told in a message box; false then.
bool OpenHelp(const std::filesystem::path& helpFile, uint32_t context);
// The program's own help: its program file with ".HLP".
bool OpenProgramHelp(uint32_t context);

// A window's own help context (for F1 while it is the active child window); nothing when it names none.
void SetHelpContext(QWidget& window, uint32_t context);
std::optional<uint32_t> GetHelpContext(const QWidget* window);

}  // namespace quillon
