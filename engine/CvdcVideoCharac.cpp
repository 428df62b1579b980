#include "engine/CvdcVideoCharac.h"

#include "engine/BuiltinParams.h"
#include "engine/GenParamPages.h"

#include <iterator>

namespace {

const int kWidthsInBits[] = {8, 16, 24, 32, 64};

}  // namespace

int CvdcVideoCharac::NumberChoices()
{
    if (index != Gp::GVDC_VID_WIDTH) return CNewGenParam::NumberChoices();
    // The five built-in widths; choices an infofile adds after them number on
    // from their position.
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i].value = i < std::size(kWidthsInBits) ? kWidthsInBits[i] : static_cast<int>(i) + 1;
    return static_cast<int>(choices.size());
}

void CvdcVideoCharac::GetPage(int* dialogId, int* captionId)
{
    AnswerPage(dialogId, captionId, PAGE_DIALOG_VIDEO_SIGNAL, PAGE_CAPTION_VIDEO_SIGNAL);
}
