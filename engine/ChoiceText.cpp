/*
 * Resolves a choice's 32-bit reference to its text, from the engine's quoted texts or the string
 * table, for display or exact comparison.
 */
#include "engine/ChoiceText.h"

#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"

std::string GetChoiceReferenceText(uint32_t reference, const CGenParamHandler* engine)
{
    if (reference & CHOICE_TEXT_QUOTED) {
        if (!engine) return std::string();
        const uint32_t number = reference & CHOICE_TEXT_MASK;
        // CHOICE_TEXT_NONE has bit 30 set too, so it ends here: index 0x0FFFFFFF is out of range,
        // giving empty text.
        if (number >= engine->quotedTexts.size()) return std::string();
        return engine->quotedTexts[number].text;
    }
    const bool negative = static_cast<int32_t>(reference) < 0;
    const uint32_t offset = negative ? CHOICE_TEXT_NEGATIVE_OFFSET : CHOICE_TEXT_FIRST_ID;
    // Masking after the addition drops the marks: 0x80000005 + 100 gives id 105.
    return EngineString((reference + offset) & CHOICE_TEXT_MASK);
}

bool MatchChoiceText(const std::string& text, uint32_t reference, const CGenParamHandler* engine)
{
    return text == GetChoiceReferenceText(reference, engine);
}
