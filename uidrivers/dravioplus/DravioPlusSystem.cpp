/*
 * Turns the few constants of a board into the full UISystemBoard that CUISystem keeps.
 */
#include "uidrivers/dravioplus/DravioPlusSystem.h"

namespace {

constexpr DravioBoardConstants kDravioPlus = {
    "qordravioplus.so", "Dravio Plus", "Dravio Plus Color PCI Grabber", 38, "dravioplus.bmp", "dravioplus.inf",
    "dravioplus.hlp",
};

// What both Dravio boards are, with the constants of one.
UISystemBoard DravioBoard(const DravioBoardConstants& board)
{
    // The values are positional and must follow the member order of UISystemBoard: 1 means DCF
    // files, the empty braces list no pages, and true makes the System page's combo box scroll.
    return {board.driverLibrary, board.name, board.description, board.systemType, 1, "Q_DEFAULT", board.bitmap,
            board.infofile, board.helpFile, {"Q_RS170", "Q_CCIR", "Q_NTSC", "Q_PAL"}, {"[OPTION]"}, {}, true};
}

}  // namespace

CDravioPlusSystem::CDravioPlusSystem() : CDravioPlusSystem(kDravioPlus) {}

CDravioPlusSystem::CDravioPlusSystem(const DravioBoardConstants& board) : CUISystem(DravioBoard(board)) {}
