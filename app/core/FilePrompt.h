#pragma once
// The file dialog as the document framework asks for it, without a
// toolkit: the window code shows it; in batch mode there is none and
// nothing is chosen.

#include <cstdint>
#include <string>
#include <vector>

// Flags of a file dialog.
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

// One entry of the dialog's type list: its text and its file patterns.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;  // "*.dcf", "*.qim" ...
};

struct FilePromptRequest {
    bool open = true;  // an open dialog, else a save dialog
    std::string title;
    uint32_t flags = 0;
    std::vector<FileFilter> filters;
    int selectedFilter = 0;  // index into filters
    std::string defaultExtension;  // without '.', added to a name typed without one
    std::string fileName;  // proposed name
};

struct FilePromptAnswer {
    std::string fileName;
    int filter = 0;  // the filter chosen last
};

class IFilePrompt {
public:
    virtual ~IFilePrompt() = default;
    // False when cancelled.
    virtual bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) = 0;
};
