#pragma once
// CMemberAlias: one choice of a general parameter: the member it sets, the
// board option that makes it available, its text and its value.

#include "engine/ChoiceText.h"

#include <cstdint>

class CMemberAlias {
public:
    CMemberAlias() = default;
    CMemberAlias(int memberIndex, int optionIndex, uint32_t textReference, int choiceValue = 0)
        : option(optionIndex), member(memberIndex), text(textReference), value(choiceValue)
    {
    }

    bool HasMember() const { return member >= 0; }
    bool HasOption() const { return option >= 0; }
    bool HasText() const { return text != CHOICE_TEXT_NONE; }

    int option = -1;                  // board option index; -1: always available
    int member = -1;                  // member index; -1: none
    uint32_t text = CHOICE_TEXT_NONE; // text reference (ChoiceText.h)
    int value = 0;                    // the parameter's VALUE when this choice is chosen
    // The marks that equations put on a choice. They are kept beside the text
    // reference, so a choice without text can carry them too and the
    // reference always names the same text.
    bool hidden = false;  // not offered (FORCEOFF); lasts until the next list is built
    bool forced = false;  // offered whatever its board option says
};
