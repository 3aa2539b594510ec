#pragma once
// The program's 32-bit colour value, its system-colour tokens and their conversion to Qt colours.

#include <QColor>

#include <cstdint>

// The program's colour value: 32 bits, red in the low byte, then green, then
// blue. The high byte marks the class library's system colours; those are
// tokens for the canvas to resolve, and are read here by their low three bytes.
using TColor = int32_t;

// The flag of a system-colour token; the low byte is the system colour's index.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);

// System-colour tokens to RGB through the application palette; plain colours
// unchanged.
TColor ColorToRGB(TColor color);

constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor((uint32_t(red) & 0xFF) | ((uint32_t(green) & 0xFF) << 8) | ((uint32_t(blue) & 0xFF) << 16));
}

constexpr int GetRValue(TColor c) { return int(uint32_t(c) & 0xFF); }
constexpr int GetGValue(TColor c) { return int((uint32_t(c) >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((uint32_t(c) >> 16) & 0xFF); }

inline QColor ColorToQColor(TColor c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The opaque 32-bit pixel of a colour, system colour tokens resolved.
inline QRgb ColorToOpaqueRgb(TColor c)
{
    const TColor rgb = (c & clSystemColor) == 0 ? c : ColorToRGB(c);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Alpha is dropped: the program's colours are opaque.
inline TColor QColorToColor(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}
