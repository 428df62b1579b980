#include "uidrivers/tarsel2cl/TarselIICLSystem.h"

// The board's only section, "[OPTION6]", is every system's.
CTarselIICLSystem::CTarselIICLSystem()
    : CUISystem({"qortar2cl.so", "Tarsel_II_CL", "Tarsel_II_CL Color PCI Grabber", 32, 2, "rs170.dcf", "tarsel2cl.bmp",
                 "halvik.inf", "halvik.hlp", {"Q_RS170", "Q_CCIR"}, {"[OPTION6]"},
                 {{PAGE_OTHER, "CUsrBit"}, {PAGE_OTHER, "CClCcBits"}, {PAGE_CAMERA, "CClConfiguration"},
                  {PAGE_CAMERA, "CMultiTap"}, {PAGE_EXPOSURE_SIGNAL, "CTimerOutput"}}})
{
}
