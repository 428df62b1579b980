#pragma once
// What the register editor computes apart from its windows: the pages (one
// per run of registers whose names share a prefix), the texts of its rows
// and of its status line, reading a typed value, and the lines of the
// Field Editor.

#include <cstdint>
#include <string>
#include <vector>

class CGenParamHandler;

struct RegisterEditorPageRange {
    std::string prefix;  // the tab's title
    int first = 0;
    int last = 0;
};

// The name up to its first "_", or its first three characters.
std::string RegisterPrefix(const std::string& name);
// The runs of consecutive registers with one prefix, from the registers'
// names in index order.
std::vector<RegisterEditorPageRange> BuildRegisterPages(const std::vector<std::string>& names);
std::vector<RegisterEditorPageRange> BuildRegisterPages(const CGenParamHandler& engine);

// "0x" and hexadecimal in base 16, plain decimal in base 10.
std::string RegisterValueText(uint32_t value, int base);
// A typed value: a leading "0x"/"0X" is skipped, the rest read in base;
// false when it is no number of 32 bits.
bool ParseRegisterValue(const std::string& text, int base, uint32_t& value);
// The status line of a register: several fields, altered by hand, and
// differing from the value computed now.
std::string RegisterStatusText(bool multiField, bool manual, bool different);

// A line of the Field Editor's list: the name padded to 20, "<width>",
// padded to 26, then the value in hexadecimal.
std::string FieldLineText(const std::string& name, int width, uint32_t value);
