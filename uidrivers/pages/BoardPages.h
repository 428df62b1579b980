#pragma once
// The plain board pages: each binds its layout's controls to the board
// infofile's parameters and does nothing else (BoardFormPage.h).

#include "uidrivers/pages/BoardFormPage.h"

// "Bits": input, output and camera control bits (Tarsel-II/CL, Halvik).
class CUsrBit : public CBoardFormPage {
    Q_OBJECT
public:
    CUsrBit() : CBoardFormPage(UsrBitLayout()) {}
};

// "Camera Link Control Bits": the sources of CC1 to CC4 (Tarsel-II/CL).
class CClCcBits : public CBoardFormPage {
    Q_OBJECT
public:
    CClCcBits() : CBoardFormPage(ClCcBitsLayout()) {}
};

// "Options": the timers' output signals and trigger prescalers (Tarsel-II/CL,
// Halvik, Fennix-II).
class CTimerOutput : public CBoardFormPage {
    Q_OBJECT
public:
    CTimerOutput() : CBoardFormPage(TimerOutputLayout()) {}
};

// "Advanced": one check box, whose parameter is the board's
// (AdvancedUseOutLayout on the Fennix-II, AdvancedRgbPathLayout on the Zelmar).
class CAdvancedDlg : public CBoardFormPage {
    Q_OBJECT
public:
    explicit CAdvancedDlg(const BoardPageLayout& layout) : CBoardFormPage(layout) {}
};

// "Bits": the user bits on the board and on its digital module (Brinto).
class CDigBit : public CBoardFormPage {
    Q_OBJECT
public:
    CDigBit() : CBoardFormPage(DigBitLayout()) {}
};

// "Options": the XOR of the two timers' signals (Brinto).
class CExpOther : public CBoardFormPage {
    Q_OBJECT
public:
    CExpOther() : CBoardFormPage(ExpOtherLayout()) {}
};
