// GraphPalettes: the eight 256-colour palettes of colour maps, colour legends and matrix cells.
#pragma once

#include "graph/GraphTypes.h"

#include <array>
#include <cstdint>

constexpr int32_t PaletteCount = 8;

// The names the properties dialog shows, in palette order.
extern const std::array<const char *, PaletteCount> PaletteNames;

// Index 0 to 255 of `palette` (0 "Rainbow" to 7 "Fuchsia"). Black for a
// palette outside 0 to 7; the caller keeps the index within 0 to 255.
TColor PaletteEntry(int32_t palette, int32_t index);
