/*
 * Turns journal entries into C calls, one a line, and joins them under a heading comment for an
 * atomic file write. Their order is kept, so the generated code repeats the settings as they were
 * journaled.
 */
#include "knobset/core/Knobcode.h"

#include "platform/AtomicFile.h"
#include "platform/Format.h"

std::string FormatSetting(const CDigSetting& setting)
{
    switch (setting.kind) {
    case DIGSETTING_CONTROL:
        return quillon::Format("QdivIdedizi(QorDigitizer, %d, %f) ;", setting.type, setting.value);
    case DIGSETTING_CHANNEL:
        // The type is left out because the value already carries the channel and its flag bits;
        // 2147483648.0 is printed as -2147483648.
        return quillon::Format("QdigChannel(QorDigitizer, %d) ;", TruncToLong(setting.value));
    case DIGSETTING_REFERENCE:
        return quillon::Format("QdigReference(QorDigitizer, %d, %d) ;", setting.type, TruncToLong(setting.value));
    default:
        // An unknown kind gives an empty text, which FormatJournal still appends as a line.
        return {};
    }
}

void FormatJournal(const std::vector<CDigSetting>& settings, std::vector<std::string>& lines)
{
    for (const CDigSetting& s : settings) lines.push_back(FormatSetting(s));
}

std::string KnobcodeText(const std::vector<CDigSetting>& settings)
{
    std::vector<std::string> lines;
    FormatJournal(settings, lines);
    std::string text = "/* Quillon generated digitizer settings */\n\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool WriteKnobcode(const std::vector<CDigSetting>& settings, const std::filesystem::path& file)
{
    return quillon::WriteFileAtomically(file, KnobcodeText(settings));
}
