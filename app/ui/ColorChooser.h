#pragma once
// The colour dialog of the Preferences: the current colour as the initial
// one, 16 custom colours that the caller keeps, the full dialog shown at
// once and a Help button. Answers the chosen colour (0x00BBGGRR), or
// nothing when the dialog was not ended with OK.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

using CustomColors = std::array<uint32_t, 16>;

// onHelp runs when Help is pressed (null: nothing answers it).
std::optional<uint32_t> ChooseColor(QWidget* owner, uint32_t initial, CustomColors& customColors,
                                    std::function<void()> onHelp);
