/*
 * Stands in for the window road: reports to stderr, returns 1.
 */
#include <cstdio>

#include "app/main/GuiRoad.h"

int RunGuiRoad(int, char**, const RunApplication&)
{
    std::fputs("Ovalis: this build has no windows; only the batch runs: Ovalis -generate <file.dcf>\n", stderr);
    return 1;
}
