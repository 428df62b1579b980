#include "engine/CgctCameraType.h"

#include "engine/GenParamPages.h"

void CgctCameraType::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_CAMERA, PAGE_CAPTION_CAMERA);
}
