#pragma once
// Text references of choices: a 32-bit word naming either a string-table
// text or a text quoted in an infofile, with two marks riding in its bits.
//   -1 (CHOICE_TEXT_NONE)          no text
//   bit 30 (CHOICE_TEXT_QUOTED)    the low 28 bits index the engine's quoted texts
//   bit 31, i.e. negative          string id (reference + 100) AND 0x0FFFFFFF
//   otherwise                      string id (reference + 2747) AND 0x0FFFFFFF
// The hidden and forced marks are masked off before a text is looked up.

#include <cstdint>
#include <string>

class CGenParamHandler;

constexpr uint32_t CHOICE_TEXT_NONE = 0xFFFFFFFF;
constexpr uint32_t CHOICE_TEXT_QUOTED = 0x40000000;
constexpr uint32_t CHOICE_TEXT_HIDDEN = 0x10000000;
constexpr uint32_t CHOICE_TEXT_FORCED = 0x20000000;
constexpr uint32_t CHOICE_TEXT_MASK = 0x0FFFFFFF;
// String ids: reference 0 is CHOICE_TEXT_FIRST_ID; a negative reference is
// offset by CHOICE_TEXT_NEGATIVE_OFFSET.
constexpr uint32_t CHOICE_TEXT_FIRST_ID = 2747;
constexpr uint32_t CHOICE_TEXT_NEGATIVE_OFFSET = 100;

// The text a reference names; empty when that text does not exist, and for
// a quoted reference when no engine is given.
std::string GetChoiceReferenceText(uint32_t reference, const CGenParamHandler* engine);

// Whether text equals, exactly, the text of the reference.
bool MatchChoiceText(const std::string& text, uint32_t reference, const CGenParamHandler* engine);
