/*
 * The UI gets plain addresses inside the heap object, which stay valid when the unique_ptr moves
 * to the caller.
 */
#include "app/ui/ImageWindows.h"

#include "app/ui/MDIImageChildFrame.h"
#include "app/ui/QtAppUi.h"

std::unique_ptr<CImageWindows> RegisterImageWindows(CQtAppUi& ui)
{
    auto windows = std::make_unique<CImageWindows>();
    RegisterImageFrames(ui.GetFrameFactory());
    ui.SetImageWindows(&windows->documents, &windows->controls);
    return windows;
}
