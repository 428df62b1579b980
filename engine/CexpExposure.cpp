#include "engine/CexpExposure.h"

#include "engine/GenParamHandler.h"
#include "engine/GenParamPages.h"

CexpExposure::CexpExposure(CGenParamHandler* engine, int index, int timerNumber)
    : CNewGenParam(engine, index), timer(timerNumber)
{
    ComputeOffsets();
}

CexpExposure::CexpExposure(CGenParamHandler* engine, int index, uint32_t timerNumber, const char* shownName,
                           const char* name, uint32_t flagWord)
    : CNewGenParam(engine, index, name, shownName, flagWord),
      timer(static_cast<int>(timerNumber & ~TIMER_OFFSETS_LATER))
{
    if ((timerNumber & TIMER_OFFSETS_LATER) == 0) ComputeOffsets();
}

void CexpExposure::ComputeOffsets()
{
    if (paramOffset != -1) return;
    paramOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_PARAMS);
    memberOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_MEMBERS);
    optionOffset = engine->GetTimerOffset(timer, TIMER_OFFSET_OPTIONS);
}

void CexpExposure::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_EXPOSURE, PAGE_CAPTION_EXPOSURE);
}
