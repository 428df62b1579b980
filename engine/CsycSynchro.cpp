#include "engine/CsycSynchro.h"

#include "engine/BuiltinParams.h"
#include "engine/GenParamPages.h"

void CsycSynchro::GetPage(int* dialogId, int* captionId)
{
    if (index <= Gp::GSYC_ANA_CHANNEL) {
        AnswerPage(dialogId, captionId, PAGE_DIALOG_SYNC_SIGNAL, PAGE_CAPTION_SYNC_SIGNAL);
        return;
    }
    AnswerPage(dialogId, captionId, PAGE_DIALOG_DIGITAL_SYNCHRO, PAGE_CAPTION_DIGITAL_SYNCHRO);
}
