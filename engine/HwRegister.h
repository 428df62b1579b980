#pragma once
// The hardware register records of the [PARAMETER] section: a register of up
// to 32 bits, either one value or up to 32 bit-fields (field 0 in the lowest
// bits), each computed from its own equation; and the view of a register
// that the register editor, the text view and automation work with.

#include "engine/EquationRef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a register and a field have alike: a value of up to 32 bits, its
// default, its equation and its texts.
class hw_value_clss {
public:
    std::string name;
    EquationRef equation;   // value equation; null when none was given (always for a protected field)
    std::string info;       // information text, or "no information available."
    uint32_t value = 0;
    uint32_t defaultValue = 0;
    int width = 0;          // bits, 1..32
    bool isUnsigned = true;
    bool flagOverflow = false;  // an overflow in computation is reported, not only clamped
    // Names of the values 0 .. 2^width - 1 ("       aH  text" for 10), or none.
    std::vector<std::string> defineValueTexts;
};

// One bit-field of a multi-field register.
class hw_field_clss : public hw_value_clss {
public:
    bool regular = false;   // true: computed from its equation; false: protected, keeps its default
};

class hw_reg_clss : public hw_value_clss {
public:
    static constexpr int MAX_FIELDS = 32;
    using FieldSlots = std::array<std::unique_ptr<hw_field_clss>, MAX_FIELDS>;

    hw_reg_clss() = default;
    // A copy owns copies of the field records; equations are shared.
    hw_reg_clss(const hw_reg_clss& other);
    hw_reg_clss& operator=(const hw_reg_clss& other);

    // Packs the fields' values into a register value (a one-field register:
    // its value); SplitFields is the inverse.
    uint32_t ComposeFields() const;
    void SplitFields(uint32_t registerValue);

    bool manuallyAltered = false;  // the value was set by hand
    int fieldCount = 1;            // 1: the register is one value
    FieldSlots fields;             // fields 0 .. fieldCount - 1 when fieldCount > 1
};

// The view of one register: its texts, and pointers into the register so
// that an editor changes it in place. An empty view has every pointer null
// and every number 0.
class hw_reg_view_clss {
public:
    hw_reg_view_clss() = default;
    explicit hw_reg_view_clss(hw_reg_clss& reg);

    bool IsEmpty() const { return value == nullptr; }
    // Packs the fields of the viewed register into *out; false for an empty view.
    bool ComposeValue(uint32_t* out) const;
    void Clear() { *this = hw_reg_view_clss(); }

    const char* name = nullptr;
    const char* info = nullptr;
    bool* manuallyAltered = nullptr;
    int fieldCount = 0;
    hw_reg_clss::FieldSlots* fields = nullptr;
    uint32_t* value = nullptr;
    int width = 0;
    const std::vector<std::string>* defineValueTexts = nullptr;

private:
    const hw_reg_clss* m_register = nullptr;
};

// 2^width - 1 for width 1..32 (0 for a width below 1).
uint32_t WidthMask(int width);

// Clamps *value to 2^width - 1 as an unsigned number. Returns 0x80001 when
// it was changed and report is set, else 0.
uint32_t FitToWidth(uint32_t* value, int width, bool report);
