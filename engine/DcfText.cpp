/*
 * Brings free text into forms that a DCF can hold: comments and camera name are cleaned character
 * by character, and the date is built from fixed English tables. The functions keep no state, so
 * the engine's setters and its writer can both apply them, and cleaning a text a second time
 * changes nothing more.
 */
#include "engine/DcfText.h"

#include "engine/EngineStrings.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kCameraNameTooLong = 35100;
constexpr uint32_t kCameraNameComment = 35101;

// NUL and Ctrl-Z end a text file where they stand.
bool EndsAText(char c) { return c == '\0' || c == '\x1A'; }

}  // namespace

std::string NormalizeDcfComments(const std::string& text)
{
    std::string normalized;
    normalized.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            normalized += "\r\n";
            // A "\r\n" pair is one break, so its second character is skipped; "\n\r" gives two
            // breaks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        normalized += EndsAText(c) ? ' ' : c;
    }
    if (!normalized.empty() && normalized.compare(normalized.size() - 1, 1, "\n") != 0) normalized += "\r\n";
    return normalized;
}

bool NormalizeDcfCameraName(const std::string& name, std::string* normalized, std::string* problem)
{
    std::string line;
    line.reserve(name.size());
    // The cast keeps bytes from 0x80 up, which a signed char would make negative, from being
    // blanked as control characters.
    for (char c : name) line += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? ' ' : c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::string reason;
    if (line.size() > DCF_MAX_CAMERA_NAME) {
        reason = quillon::Format(EngineString(kCameraNameTooLong), static_cast<uint32_t>(DCF_MAX_CAMERA_NAME));
    } else if (!line.empty() && line[0] == '/') {
        reason = EngineString(kCameraNameComment);
    }
    // On success *problem is emptied; on failure *normalized keeps its old content.
    if (problem) *problem = reason;
    if (!reason.empty()) return false;
    if (normalized) *normalized = line;
    return true;
}

std::string FormatDcfDate(const std::tm& time)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = time.tm_wday >= 0 && time.tm_wday < 7 ? kDays[time.tm_wday] : "???";
    const char* month = time.tm_mon >= 0 && time.tm_mon < 12 ? kMonths[time.tm_mon] : "???";
    return quillon::Format("%s %s %2d %02d:%02d:%02d %d", day, month, time.tm_mday, time.tm_hour, time.tm_min,
                           time.tm_sec, time.tm_year + 1900);
}
