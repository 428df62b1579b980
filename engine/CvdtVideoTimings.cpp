#include "engine/CvdtVideoTimings.h"

#include "engine/BuiltinParams.h"
#include "engine/GenParamPages.h"

void CvdtVideoTimings::GetPage(int* dialogId, int* captionId)
{
    if (index == Gp::GVDT_CLAMPING) {
        AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
        return;
    }
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_TIMING, PAGE_CAPTION_VIDEO_TIMING);
}
