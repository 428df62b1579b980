#include "engine/CgrbGrabber.h"

#include "engine/GenParamPages.h"

void CgrbGrabber::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_GRAB_MODE, PAGE_CAPTION_GRAB_MODE);
}
