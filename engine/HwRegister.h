#pragma once
// The hardware register records of the [PARAMETER] section: a register of up
// to 32 bits, either one value or up to 32 bit-fields (field 0 in the lowest
// bits), each computed from its own equation.

#include "engine/EquationRef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One bit-field of a multi-field register.
class hw_field_clss {
public:
    std::string name;       // at most 38 characters
    EquationRef equation;   // null for a protected field
    std::string info;       // information text
    bool regular = false;   // true: computed from its equation; false: protected, keeps its default
    uint32_t value = 0;
    uint32_t defaultValue = 0;
    int width = 0;
    bool isUnsigned = true;
    bool flagOverflow = false;  // an overflow in computation is reported, not only clamped
    std::vector<std::string> defineValueTexts;  // names of the values 0 .. 2^width - 1, or none
};

class hw_reg_clss {
public:
    static constexpr int MAX_FIELDS = 32;

    std::string name;           // at most 37 characters
    EquationRef equation;       // value equation of a one-field register, or null
    std::string info;           // information text, or "no information available."
    bool manuallyAltered = false;
    int fieldCount = 1;         // 1: the register is one value
    std::vector<std::string> defineValueTexts;
    std::array<std::unique_ptr<hw_field_clss>, MAX_FIELDS> fields;  // fields 0 .. fieldCount - 1
    uint32_t value = 0;
    uint32_t defaultValue = 0;
    int width = 0;              // bits; for a multi-field register the sum of its fields' widths
    bool isUnsigned = true;
    bool flagOverflow = false;
};
