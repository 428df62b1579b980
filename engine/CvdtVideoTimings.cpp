#include "engine/CvdtVideoTimings.h"

#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

#include <iterator>

void CvdtVideoTimings::GetPage(int* dialogId, int* captionId)
{
    if (index == Gp::GVDT_CLAMPING) {
        AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
        return;
    }
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_TIMING, PAGE_CAPTION_VIDEO_TIMING);
}

void CvdtVideoTimings::ApplyStandardTimings()
{
    const std_timing_clss* chosen = nullptr;
    for (const std_timing_clss& timing : engine->stdTimings) {
        if (timing.standardMember > 0 && MemberValue(timing.standardMember) == 1) chosen = &timing;
    }
    if (!chosen) return;
    auto& params = engine->params;
    if (params[Gp::GVDC_VID_SIGNAL_STD]) params[Gp::GVDC_VID_SIGNAL_STD]->SelectMember(chosen->videoStandardMember);
    if (auto* horizontal = dynamic_cast<CvdtVideoTimings*>(params[Gp::GVDT_HORIZONTAL].get())) {
        horizontal->syncTime = chosen->horizontal[0];
        horizontal->backPorchTime = chosen->horizontal[1];
        horizontal->frontPorchTime = chosen->horizontal[2];
        horizontal->activeTime = chosen->horizontal[3];
    }
    const int counts[] = {Mbr::VDT_VSYNC, Mbr::VDT_VBPORCH, Mbr::VDT_VFPORCH, Mbr::VDT_VACTIVE};
    for (size_t i = 0; i < std::size(counts); ++i) AssignMember(counts[i], chosen->vertical[i]);
    if (params[Gp::GVDT_TYPE]) params[Gp::GVDT_TYPE]->SelectMember(Mbr::VDT_INTERL);
    if (engine->autoAdjustMode == AUTO_ADJUST_FOLLOW_CLOCK) AssignMember(Mbr::PCK_FREQ, chosen->pixelClock);
    for (int group : {Gp::GVDT_HORIZONTAL, Gp::GVDT_VERTICAL}) {
        if (params[group]) params[group]->Update(0, false);
    }
}
