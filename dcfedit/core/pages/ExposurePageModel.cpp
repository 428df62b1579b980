/*
 * Reads the state of one exposure timer from the engine and words it for the page. Callers name
 * timer 1's members and parameters, and the timer's two offsets shift these to its own, so the
 * same code serves different timers. Nothing is cached: each call reads the engine's current
 * values.
 */
#include "dcfedit/core/pages/ExposurePageModel.h"

#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

namespace {

constexpr uint32_t kInactiveTimeText = 2866;
constexpr uint32_t kDelayText = 2867;
constexpr uint32_t kActiveTimeText = 2872;
constexpr uint32_t kPulseWidthText = 2873;
constexpr uint32_t kDelayedGenerationMode = 3;

}  // namespace

uint32_t ExposureTimer::Member(int timer1Member) const
{
    // The shifted index is not checked, so the offset must keep it inside the member table.
    return engine.data.members[static_cast<size_t>(timer1Member + memberOffset)].value;
}

bool ExposureTimer::Generating() const
{
    return Member(Mbr::EXP_MD_PERD) + Member(Mbr::EXP_MD_W_TRG) != 0;
}

std::string ExposureTimer::PreviewText() const
{
    // Periodic is the fallback: it is chosen when both mode members are 1 and when neither is.
    // Trigger needs the trigger member at 1 and the periodic one at another value.
    const bool trigger = Member(Mbr::EXP_MD_PERD) != 1 && Member(Mbr::EXP_MD_W_TRG) == 1;
    // Positive needs its own member at 1 and the negative one not at 1; every other combination
    // counts as negative.
    const bool negative = Member(Mbr::EXP_OUT_NEG) == 1 || Member(Mbr::EXP_OUT_POS) != 1;
    return quillon::Format("mode:%s;pol:%s;high:%u;low:%u", trigger ? "trigger" : "periodic", negative ? "neg" : "pos",
                           Member(Mbr::EXP_OUT_T1), Member(Mbr::EXP_OUT_T0));
}

bool ExposureTimer::DelayedGeneration() const
{
    // The generation mode is a parameter, not a member, so it is shifted by paramOffset. Both
    // label functions depend on this test, which keeps the two labels in step.
    return engine.params[static_cast<size_t>(Gp::GEXP_GEN_MODE + paramOffset)]->value == kDelayedGenerationMode;
}

uint32_t ExposureTimer::InactiveLabelId() const
{
    return DelayedGeneration() ? kDelayText : kInactiveTimeText;
}

uint32_t ExposureTimer::ActiveLabelId() const
{
    return DelayedGeneration() ? kPulseWidthText : kActiveTimeText;
}

std::string ExposureSecondsText(double seconds)
{
    // Exact zero has its own text; other values, however small, go through the general format with
    // precision 2.
    if (seconds == 0) return "0.0";
    return quillon::FormatDouble(seconds, 'g', 2);
}
