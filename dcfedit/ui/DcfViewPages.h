#pragma once
// Where a DCF view (CDcfView) gets its pages when it is made: the
// program's own page of each category, one Exposure Signal page per timer,
// the page of a document whose system takes no DCF, and the board
// plug-in's pages of each category. A category without a maker has no
// built-in page; a maker that answers null makes the view fail. Without
// plug-in functions the pages are the document's system's plug-in's.

#include <array>
#include <cstdint>
#include <functional>

class CDcfDoc;
class CDcfView;
class CPageEditor;

// Page categories, numbered alike in the program and the plug-ins.
inline constexpr int32_t DCF_CATEGORY_OTHER = 0;
inline constexpr int32_t DCF_CATEGORY_OVERVIEW = 1;
inline constexpr int32_t DCF_CATEGORY_CAMERA = 2;
inline constexpr int32_t DCF_CATEGORY_VIDEO_SIGNAL = 3;
inline constexpr int32_t DCF_CATEGORY_VIDEO_TIMING = 4;
inline constexpr int32_t DCF_CATEGORY_PIXEL_CLOCK = 5;
inline constexpr int32_t DCF_CATEGORY_EXPOSURE = 6;
inline constexpr int32_t DCF_CATEGORY_GRAB_MODE = 7;
inline constexpr int32_t DCF_CATEGORY_SYNC_SIGNAL = 8;
inline constexpr int32_t DCF_CATEGORY_DIGITAL_SYNCHRO = 9;
inline constexpr int32_t DCF_CATEGORY_COUNT = 10;

struct DcfViewPages {
    using PageMaker = std::function<CPageEditor*(CDcfView& view)>;
    // The page of a category (the exposure category excepted).
    std::array<PageMaker, DCF_CATEGORY_COUNT> byCategory;
    // The Exposure Signal page of one timer (1, 2, ...).
    std::function<CPageEditor*(CDcfView& view, int32_t timer)> exposure;
    // The only built-in page of a document whose system takes no DCF.
    PageMaker withoutDcf;
    // The plug-in's page count of a category, and its page index of it.
    std::function<int32_t(CDcfDoc& document, int32_t category)> plugInPageCount;
    std::function<CPageEditor*(CDcfDoc& document, int32_t category, int32_t index)> plugInPage;
};

// The program's pages.
const DcfViewPages& DefaultDcfViewPages();
