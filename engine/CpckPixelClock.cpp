#include "engine/CpckPixelClock.h"

#include "engine/GenParamPages.h"

void CpckPixelClock::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_PIXEL_CLOCK, PAGE_CAPTION_PIXEL_CLOCK);
}
