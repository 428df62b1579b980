#include "engine/CvdlVideoAnalog.h"

#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

#include <cstdint>

namespace {

constexpr int kErrAmplifiedTooLow = 3342;   // "Amplified video amplitude is lower than min supported of %d mV."
constexpr int kErrAmplifiedTooHigh = 3343;  // "Amplified video amplitude is higher than max supported of %d mV."

}  // namespace

void CvdlVideoAnalog::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
}

int CvdlVideoAnalog::SelectAnalogGain(CAutoCorrectHint* hint)
{
    const int steps = static_cast<int>(engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, 0));
    const uint64_t amplitude = MemberValue(Mbr::VDL_AMPL);
    const uint64_t lowest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 1);
    const uint64_t highest = engine->BoardOptionElement(Bopt::ANA_VID_AMPL_LIMIT, 2);
    for (int step = steps; step >= 1; --step) {
        const uint64_t gain = engine->BoardOptionElement(Bopt::ANA_VID_GAIN_AVAIL, step);
        if (gain == 0) continue;
        if (step == steps && amplitude < lowest * 1000 / gain + 1) {
            if (hint) hint->packetFlag = 1;
            return AddErrorFormat(Mbr::VDL_GAIN_IND, kErrAmplifiedTooLow, hint,
                                  static_cast<uint32_t>(lowest * 1000 / gain + 1));
        }
        if (step == 1 && steps > 1 && amplitude + 1 > highest * 1000 / gain) {
            if (hint) hint->packetFlag = 1;
            return AddErrorFormat(Mbr::VDL_GAIN_IND, kErrAmplifiedTooHigh, hint,
                                  static_cast<int32_t>(highest * 1000 / gain) - 1);
        }
        const uint64_t amplified = amplitude * gain / 1000;
        if (amplified < lowest || amplified > highest) continue;
        AssignMember(Mbr::VDL_GAIN_IND, static_cast<uint32_t>(step - 1));
        AssignMember(Mbr::VDL_GAIN, static_cast<uint32_t>(gain));
        ClearMemberErrors(Mbr::VDL_GAIN_IND);
        return 0;
    }
    return 0;
}
