#pragma once
// The core imaging library as the interpreter sees it: libqor's function
// table (entry points by name) and its identifier table (the Q_ constants).
#include "interp/InterServices.h"

class CInterQorLibrary : public IInterLibrary {
public:
    InterFunction FindFunction(std::string_view name) override;
    std::vector<InterIdentifier> Identifiers() override;
};
