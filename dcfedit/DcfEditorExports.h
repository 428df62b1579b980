#pragma once
// What the program shares with the board UI-driver plug-ins: the page base
// class of the editor's pages and the controls and types its interface
// names. Plug-ins include this header and link the program's shared library.

#include "dcfedit/controls/ButtonGroup.h"
#include "dcfedit/controls/ImagingEdit.h"
