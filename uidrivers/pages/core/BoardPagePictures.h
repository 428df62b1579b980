#pragma once
// The pictures the Camera Link configuration and tap configuration pages
// show: each is drawn from a title and a line of detail (the window code
// paints them). Ids are those the previews pick; "CH1U" is the picture a
// tap destination button starts with.

#include <cstdint>

enum class PictureStyle : int32_t {
    Diagram,  // a framed drawing with its title and detail
    Empty,    // a destination that receives nothing: an empty frame
    Invalid,  // a configuration that cannot be grabbed: crossed out
};

struct BoardPagePicture {
    uint32_t id;       // 0 for a picture known by name only
    const char* name;  // null for a picture known by id only
    PictureStyle style;
    const char* title;
    const char* detail;
};

// Null when no picture has that id or name.
const BoardPagePicture* FindBoardPagePicture(uint32_t id);
const BoardPagePicture* FindBoardPagePicture(const char* name);
