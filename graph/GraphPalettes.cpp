// GraphPalettes: the eight 256-colour palettes of colour maps, colour legends and matrix cells.
#include "graph/GraphPalettes.h"

const std::array<const char *, PaletteCount> PaletteNames = {"Rainbow", "Black", "Red",  "Blue",
                                                             "Yellow",  "Green", "Aqua", "Fuchsia"};

namespace {

// Blue through green and yellow to red, in six bands.
TColor rainbow(int32_t i)
{
    if (i < 20)
        return RGBColor(60, 60, 3 * i + 180);
    if (i < 80)
        return RGBColor(60, 3 * i, 240);
    if (i < 140)
        return RGBColor(60, 240, 240 - 3 * (i - 80));
    if (i < 180)
        return RGBColor(5 * (i - 140) + 50, 240, 60);
    if (i < 240)
        return RGBColor(255, 240 - 3 * (i - 180), 60);
    return RGBColor(255 - 5 * (i - 240), 60, 60);
}

} // namespace

TColor PaletteEntry(int32_t palette, int32_t index)
{
    const int32_t fade = 255 - index;
    switch (palette) {
    case 0: return rainbow(index);
    case 1: return RGBColor(fade, fade, fade);
    case 2: return RGBColor(255, fade, fade);
    case 3: return RGBColor(fade, fade, 255);
    case 4: return RGBColor(255, 255, fade);
    case 5: return RGBColor(fade, 255, fade);
    case 6: return RGBColor(fade, 255, 255);
    case 7: return RGBColor(255, fade, 255);
    default: return clBlack;
    }
}
