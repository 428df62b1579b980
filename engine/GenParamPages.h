#pragma once
// The pages that edit the built-in general parameters: the dialog template
// id of each page and the string id of its caption.

constexpr int PAGE_DIALOG_SYNC_SIGNAL = 2500;
constexpr int PAGE_DIALOG_DIGITAL_SYNCHRO = 2503;
constexpr int PAGE_DIALOG_VIDEO_SIGNAL = 2509;
constexpr int PAGE_DIALOG_PIXEL_CLOCK = 2510;
constexpr int PAGE_DIALOG_VIDEO_TIMING = 2511;
constexpr int PAGE_DIALOG_EXPOSURE = 2512;
constexpr int PAGE_DIALOG_GRAB_MODE = 2513;
constexpr int PAGE_DIALOG_CAMERA = 2514;

constexpr int PAGE_CAPTION_VIDEO_TIMING = 2645;      // "Video Timing"
constexpr int PAGE_CAPTION_SYNC_SIGNAL = 2646;       // "Synchronization Signal"
constexpr int PAGE_CAPTION_DIGITAL_SYNCHRO = 2647;   // "Digital Synchronization"
constexpr int PAGE_CAPTION_PIXEL_CLOCK = 2650;       // "Pixel Clock"
constexpr int PAGE_CAPTION_VIDEO_SIGNAL = 2682;      // "Video Signal"
constexpr int PAGE_CAPTION_CAMERA = 2683;            // "Camera"
constexpr int PAGE_CAPTION_EXPOSURE = 2684;          // "Exposure Signal"
constexpr int PAGE_CAPTION_GRAB_MODE = 2685;         // "Grab Mode"

// Writes a fixed page into GetPage's answers (either may be null).
inline void AnswerPage(int* dialogId, int* captionId, int dialog, int caption)
{
    if (dialogId) *dialogId = dialog;
    if (captionId) *captionId = caption;
}
