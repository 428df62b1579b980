// The alternate grab decision, shared by the pixel clock edit and the
// video timing edit that moves the pixel clock.

#include "engine/GenParamHandler.h"

namespace {

// PCLK_FREQ_LIMIT holds min, max, high-speed min, high-speed max.
constexpr int kMaximumElement = 2;

}  // namespace

uint32_t CGenParamHandler::DecideAlternateGrab()
{
    const uint32_t maximum = BoardOptionElement(Bopt::PCLK_FREQ_LIMIT, kMaximumElement);
    const bool alternate =
        BoardOptionValue(Bopt::HIGH_SPEED_GRAB) == 1 && data.members[Mbr::PCK_FREQ].value > maximum;
    data.members[Mbr::VDC_ALT_GRAB].Assign(alternate ? 1 : 0);
    return alternate ? 1 : 0;
}
