#include "engine/CvdlVideoAnalog.h"

#include "engine/GenParamPages.h"

void CvdlVideoAnalog::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
}
