#pragma once
// The Dravio board (OVADRAVIO): the Dravio Plus code with the Dravio's
// board constants.

#include "uidrivers/dravioplus/DravioPlusSystem.h"

class CDravioSystem final : public CDravioPlusSystem {
public:
    CDravioSystem();
};
