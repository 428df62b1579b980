#pragma once
// The image windows module: the image template's frame and views, the
// image documents' dialogs, menu and clipboard, and the systems'
// digitizer-control windows, plugged into the application's UI. What it
// returns lives as long as the application runs.

#include <memory>

#include "app/ui/ImageDocumentUi.h"
#include "app/ui/KnobsetControl.h"

class CQtAppUi;

struct CImageWindows {
    CImageDocumentUi documents;
    CKnobsetControlFactory controls;
};

std::unique_ptr<CImageWindows> RegisterImageWindows(CQtAppUi& ui);
