#pragma once
// The texts a DCF holds beside its values: the camera name and the comment
// lines of its header, and the date line. What the engine keeps is always
// what a DCF can hold: comments with "\r\n" line ends, whatever line ends
// the caller gave, and a camera name on one line that reads back as it is
// written.

#include <ctime>
#include <string>

// The longest camera name that a DCF line holds (the reader's line limit).
constexpr size_t DCF_MAX_CAMERA_NAME = 509;

// Comment text as the engine keeps it: every line break ("\r\n", "\n" or a
// lone "\r") becomes "\r\n", a text that does not end with one gets it, and
// the characters that end a text file (NUL, Ctrl-Z) become blanks. An empty
// text stays empty.
std::string NormalizeDcfComments(const std::string& text);

// The camera name as a DCF line holds it: line breaks, TABs and other
// control characters become blanks and trailing blanks go. False, with the
// reason in *problem, for a name no DCF line can hold: too long, or
// beginning with '/', which a reader takes for a comment.
bool NormalizeDcfCameraName(const std::string& name, std::string* normalized, std::string* problem);

// The date line of a DCF: the local time in the 24-character form
// "Sun Dec 20 15:14:02 2026", with English names whatever the locale.
std::string FormatDcfDate(const std::tm& time);
