/*
 * Copies the state from a view's document to its frame, finding both by casts that accept null.
 */
#include "dcfedit/ui/DcfStateFrame.h"

#include "platform/qt/QorHeader.h"

#include "dcfedit/core/DcfDoc.h"

void UpdateFrameDCFState(CView& view)
{
    auto* document = dynamic_cast<CDcfDoc*>(view.GetDocument());
    auto* frame = dynamic_cast<IDcfStateFrame*>(view.GetParentFrame());
    if (document && frame) frame->SetDCFState(document->GetDcfState());
}
