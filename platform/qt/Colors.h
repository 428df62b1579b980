#pragma once
// Colours are kept as the old platform's 0x00BBGGRR values in data and
// settings, and converted only where they meet Qt.

#include <cstdint>

#include <QColor>

namespace quillon {

// The high byte of a colour value is ignored.
inline QColor ToQColor(uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

inline uint32_t ToColorRef(const QColor& color)
{
    QColor rgb = color.toRgb();
    return static_cast<uint32_t>(rgb.red()) | static_cast<uint32_t>(rgb.green()) << 8 |
           static_cast<uint32_t>(rgb.blue()) << 16;
}

}  // namespace quillon
