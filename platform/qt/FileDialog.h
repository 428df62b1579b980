#pragma once
// The file dialogs: open (the file must exist) and save (its folder must
// exist; an existing file is confirmed first). The filter is in Qt's form,
// "DCF files (*.dcf);;All files (*)". On another thread the GUI thread shows
// the dialog while the caller waits; in batch mode none is shown.

#include <string>

namespace quillon {

enum class FileDialogKind { Open, Save };

// The chosen path; empty when the user cancelled, and in batch mode.
std::string PromptForFileName(FileDialogKind kind, const std::string& title, const std::string& filter,
                              const std::string& initialPath = {});

}  // namespace quillon
