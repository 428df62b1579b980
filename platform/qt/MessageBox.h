#pragma once
// The program's message box: one call for every box. The help id (by
// convention the string id of the text) makes F1 in the box open the
// program's help at that prompt's topic.
//
// On a thread other than the GUI thread the box is shown by the GUI thread
// while the caller waits. In batch mode nothing is shown: the box answers
// its default and writes "<caption>: <text>" to stderr and, with the `log`
// switch, to the log file.

#include <cstdint>
#include <string_view>

#include "platform/WindowIds.h"

namespace quillon {

// The answer: the id of the button chosen (IDOK, IDCANCEL, IDYES, ...).
// defaultButton is the answer id of the default button; 0, or an id that
// is not among the buttons, makes the first button the default. An empty
// caption shows the product's name.
int32_t MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons, BoxIcon icon,
                   int32_t defaultButton = 0, uint32_t helpId = 0);

}  // namespace quillon
