/*
 * Turns the video standard members into one board option by walking a table in priority order, so
 * the first member equal to 1 decides even when several are set.
 */
#include "engine/VideoStandardOptions.h"

#include "engine/GenParamHandler.h"

int SelectStandardOption(const CGenParamHandler& engine, const VideoStandardOptions& options)
{
    const auto& members = engine.data.members;
    // Alternate grabbing swaps only the monochrome entry; a table entry of -1 looks to the caller
    // just like no match.
    const bool alternate = members[Mbr::VDC_ALT_GRAB].value == 1;
    const std::pair<int, int> standards[] = {
        {Mbr::VDC_MONO, alternate ? options.monochromeAlternate : options.monochrome},
        {Mbr::VDC_C_COLOR, options.compositeColor},
        {Mbr::VDC_RGB_COL, options.rgbColor},
        {Mbr::VDC_RGB_PACK, options.rgbPacked},
        {Mbr::VDC_RGB_ALPHA, options.rgbAlpha},
        {Mbr::VDC_SVID, options.sVideo},
        {Mbr::VDC_YUVVID, options.yuv},
    };
    for (const auto& [standard, option] : standards) {
        if (members[standard].value == 1) return option;
    }
    return -1;
}
