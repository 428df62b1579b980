/*
 * Hands this board's constants to the protected Dravio Plus constructor, which does the rest.
 */
#include "uidrivers/dravio/DravioSystem.h"

namespace {

constexpr DravioBoardConstants kDravio = {
    "qordravio.so", "Dravio", "Dravio Color PCI Grabber", 34, "dravio.bmp", "dravio.inf", "dravio.hlp",
};

}  // namespace

CDravioSystem::CDravioSystem() : CDravioPlusSystem(kDravio) {}
