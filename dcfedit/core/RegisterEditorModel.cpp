/*
 * Holds the register editor's text and paging rules as free functions without state, so they can
 * be used without a window. Registers are grouped into pages by name prefix, values are converted
 * to and from text in a chosen base, and the status and field lines are put together from values
 * the caller passes in.
 */
#include "dcfedit/core/RegisterEditorModel.h"

#include "engine/GenParamHandler.h"
#include "engine/HwRegister.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

std::string RegisterPrefix(const std::string& name)
{
    const size_t underscore = name.find('_');
    // "DIG_CTRL" gives "DIG" and "CONTROL" gives "CON". A shorter name without an underscore is
    // returned whole, and a name that starts with one gives an empty prefix.
    return underscore != std::string::npos ? name.substr(0, underscore) : name.substr(0, 3);
}

std::vector<RegisterEditorPageRange> BuildRegisterPages(const std::vector<std::string>& names)
{
    std::vector<RegisterEditorPageRange> pages;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string prefix = RegisterPrefix(names[static_cast<size_t>(i)]);
        // Only the last page is compared, so each page stays one unbroken index range with both
        // ends included. Names A_1, A_2, B_1, A_3 give the pages A 0-1, B 2-2 and A 3-3.
        if (!pages.empty() && pages.back().prefix == prefix) {
            pages.back().last = i;
            continue;
        }
        pages.push_back({prefix, i, i});
    }
    return pages;
}

std::vector<RegisterEditorPageRange> BuildRegisterPages(const CGenParamHandler& engine)
{
    std::vector<std::string> names;
    for (int i = 0; i < engine.data.registerCount; ++i) names.push_back(engine.data.registers[static_cast<size_t>(i)]->name);
    return BuildRegisterPages(names);
}

std::string RegisterValueText(uint32_t value, int base)
{
    return base == 16 ? quillon::Format("0x%x", value) : quillon::Format("%u", value);
}

bool ParseRegisterValue(const std::string& text, int base, uint32_t& value)
{
    std::string_view digits = text;
    // The prefix is skipped in either base and does not switch it: "0x10" is read as 10 in base 10
    // and as 16 in base 16.
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    const quillon::IntBase read = base == 16 ? quillon::IntBase::Hex : quillon::IntBase::Decimal;
    return quillon::ScanUInt32(digits, value, read).status == quillon::NumberStatus::Ok;
}

std::string RegisterStatusText(bool multiField, bool manual, bool different)
{
    // A single-field register that differs has no words of its own: it is
    // told as a multi-field one.
    if (different) return manual ? "Multi-field, manually altered, different from quillon value."
                                 : "Multi-field, different from quillon value.";
    if (!multiField) return manual ? "Manually altered." : "Not modified";
    return manual ? "Multi-field, manually altered." : "Multi-field, not modified.";
}

std::string FieldLineText(const std::string& name, int width, uint32_t value)
{
    std::string line = name;
    // The length test matters because resize would cut a longer name. "GAIN" with width 3 and
    // value 10 becomes "GAIN", 16 spaces, "<3>", 3 spaces and "a"; a name over 20 characters
    // pushes the rest to the right.
    if (line.size() < 20) line.resize(20, ' ');
    line += "<" + std::to_string(width) + ">";
    if (line.size() < 26) line.resize(26, ' ');
    return line + quillon::Format("%x", value);
}
