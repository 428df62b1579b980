#pragma once
// The DCF editor's windows in the program: the DCF template's child frame
// and its three views are registered with the frame factory, and the
// documents get their report windows, register editor and context menu.
// The application keeps what this returns for its whole run.

#include <memory>

class CDcfDocumentWindows;
class CQtAppUi;

std::unique_ptr<CDcfDocumentWindows> RegisterDcfWindows(CQtAppUi& ui);
