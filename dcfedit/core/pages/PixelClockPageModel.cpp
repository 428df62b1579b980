/*
 * Converts between hertz and the texts of the pixel clock, and derives the slider's range and
 * steps from a board option.
 */
#include "dcfedit/core/pages/PixelClockPageModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/BoardOption.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

std::string PixelClockFrequencyText(int32_t hertz)
{
    if (hertz < 1000) return quillon::Format("%d Hz", hertz);
    // Four significant digits are kept, so 12272727 shows as "12.27 MHz".
    if (hertz < 1000000) return quillon::FormatDouble(hertz * 0.001, 'g', 4) + " KHz";
    return quillon::FormatDouble(hertz * 1e-6, 'g', 4) + " MHz";
}

PixelClockSliderRange PixelClockSliderLimits(const CGenParamHandler& engine)
{
    PixelClockSliderRange range;
    const brd_opt_clss& option = engine.boardOptions[Bopt::PCLK_FREQ_LIMIT];
    // Index 3 is read below, so a shorter array counts as no limits and the defaults are returned
    // with known false.
    if (!option.array || option.array->count < 4) return range;
    range.known = true;
    range.minimum = static_cast<int32_t>(option.array->values[0]);
    const auto maximum = static_cast<int32_t>(option.array->values[1]);
    const auto highSpeedMaximum = static_cast<int32_t>(option.array->values[3]);
    range.maximum = std::max(maximum, highSpeedMaximum);
    // The difference is taken in 64 bits so that it cannot overflow, and an inverted range counts
    // as 0. Limits of 1000000 and 20000000 give a line step of 2319 and a page step of 593750.
    const int64_t span = std::max<int64_t>(0, int64_t{range.maximum} - range.minimum);
    range.lineStep = static_cast<int32_t>(std::max<int64_t>(1, span / 8192));
    range.pageStep = static_cast<int32_t>(std::max<int64_t>(1, span / 32));
    return range;
}

int32_t MegahertzTextToHertz(const std::string& text)
{
    double megahertz = 0;
    quillon::ScanDouble(text, megahertz);
    const double hertz = std::trunc(megahertz * 1000000);
    // NaN has to be caught before the clamp, which would let it through to the cast; larger values
    // end at the int32_t limits.
    if (std::isnan(hertz)) return 0;
    constexpr double kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(hertz, kMin, kMax));
}

std::string HertzToMegahertzText(int32_t hertz)
{
    return quillon::FormatDouble(hertz * 1e-6, 'g', 4);
}
