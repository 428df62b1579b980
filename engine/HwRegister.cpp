/*
 * Copies registers with their fields, converts between a register value and its fields' values,
 * and clamps values to a bit width. Packing and splitting walk the fields from field 0 up with a
 * running offset and skip empty slots alike; changing one walk alone breaks the round trip. A view
 * points into its register, which must outlive it.
 */
#include "engine/HwRegister.h"

#include "engine/EngineConstants.h"

hw_reg_clss::hw_reg_clss(const hw_reg_clss& other) : hw_value_clss(other)
{
    *this = other;
}

hw_reg_clss& hw_reg_clss::operator=(const hw_reg_clss& other)
{
    if (this == &other) return *this;
    hw_value_clss::operator=(other);
    manuallyAltered = other.manuallyAltered;
    fieldCount = other.fieldCount;
    for (int i = 0; i < MAX_FIELDS; ++i) {
        const hw_field_clss* source = other.fields[i].get();
        // A field record present on both sides is overwritten in place, so pointers to it stay
        // good.
        if (!source)
            fields[i].reset();
        else if (fields[i])
            *fields[i] = *source;
        else
            fields[i] = std::make_unique<hw_field_clss>(*source);
    }
    return *this;
}

uint32_t hw_reg_clss::ComposeFields() const
{
    if (fieldCount <= 1) return value;
    uint32_t packed = 0;
    int offset = 0;
    for (int i = 0; i < fieldCount && i < MAX_FIELDS; ++i) {
        const hw_field_clss* field = fields[i].get();
        if (!field) continue;
        // Widths 4 and 8 with values 0xA and 0x5C give 0xA | 0x5C << 4 = 0x5CA.
        packed |= (field->value & WidthMask(field->width)) << (offset & 31);
        offset += field->width;
    }
    return packed;
}

void hw_reg_clss::SplitFields(uint32_t registerValue)
{
    int offset = 0;
    for (int i = 0; fieldCount > 1 && i < fieldCount && i < MAX_FIELDS; ++i) {
        hw_field_clss* field = fields[i].get();
        if (!field) continue;
        field->value = (registerValue >> (offset & 31)) & WidthMask(field->width);
        offset += field->width;
    }
}

hw_reg_view_clss::hw_reg_view_clss(hw_reg_clss& reg)
    : name(reg.name.c_str()), info(reg.info.c_str()), manuallyAltered(&reg.manuallyAltered),
      fieldCount(reg.fieldCount), fields(&reg.fields), value(&reg.value), width(reg.width),
      defineValueTexts(&reg.defineValueTexts), m_register(&reg)
{
}

bool hw_reg_view_clss::ComposeValue(uint32_t* out) const
{
    if (!m_register || !out) return false;
    *out = m_register->ComposeFields();
    return true;
}

uint32_t WidthMask(int width)
{
    if (width < 1) return 0;
    // Shifting a 32-bit 1 by 32 is undefined, so full width is answered here.
    if (width >= 32) return 0xFFFFFFFFu;
    return (1u << width) - 1;
}

uint32_t FitToWidth(uint32_t* value, int width, bool report)
{
    const uint32_t maximum = WidthMask(width);
    if (*value <= maximum) return ST_OK;
    *value = maximum;
    return report ? ST_VALUE_CLAMPED : ST_OK;
}
