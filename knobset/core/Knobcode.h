#pragma once
// The journal as C source: one library call a setting, in journal order,
// for code that declares the digitizer as QorDigitizer. The file is
// "Knobcode.c" in the current folder.

#include <filesystem>
#include <string>
#include <vector>

#include "knobset/core/DigSetting.h"

inline constexpr char KNOBCODE_FILE_NAME[] = "Knobcode.c";

// The call that reproduces the setting (no line end).
std::string FormatSetting(const CDigSetting& setting);
// Appends one line a setting, in order.
void FormatJournal(const std::vector<CDigSetting>& settings, std::vector<std::string>& lines);
// The whole file: a comment line, an empty line, then the lines.
std::string KnobcodeText(const std::vector<CDigSetting>& settings);
// Writes the file whole (through a temporary file beside it); false when it
// could not be written, which leaves an old file as it was.
bool WriteKnobcode(const std::vector<CDigSetting>& settings,
                   const std::filesystem::path& file = KNOBCODE_FILE_NAME);
