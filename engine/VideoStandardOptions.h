#pragma once
// Board options that tell one capability of the board per video standard
// (an output clock, digital sync, separate analog sync, ...): the option
// that applies to the standard chosen in the video signal parameters.

class CGenParamHandler;

struct VideoStandardOptions {
    // -1 where the capability has no option for that standard.
    int monochrome;
    int monochromeAlternate;  // monochrome while grabbing alternately (high speed)
    int compositeColor;
    int rgbColor;
    int rgbPacked;
    int rgbAlpha;
    int sVideo;
    int yuv;
};

// The option of the first standard member (VDC_MONO .. VDC_YUVVID) that is
// 1; -1 when none is, or when that standard has no option.
int SelectStandardOption(const CGenParamHandler& engine, const VideoStandardOptions& options);
