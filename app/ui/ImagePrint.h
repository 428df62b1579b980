#pragma once
// The printed page of an image: the title "Korvane Quillon Image" centred at
// the top, a line under it, and the active buffer (the child area when there
// is one) stretched over the rest of the page, its aspect not kept.

#include "platform/qt/QorHeader.h"

class CImageDoc;
class QPagedPaintDevice;

// False when the picture could not be made (nothing is drawn then).
bool PrintImage(CImageDoc& document, QPagedPaintDevice& device);
