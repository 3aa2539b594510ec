// GraphLimits: the ranges the plot's dialogs let a user choose; values read from settings and layer files are held to them, so that a plot always paints.
#pragma once

#include <algorithm>
#include <cstdint>

namespace GraphLimits {

// The ticks dialog's length fields.
constexpr int32_t MaxTickLength = 3000;
// The frame's width in text units: ten times the 3D view's wide frame. The
// Settings tab's arrows have no upper end, but a wider frame leaves no room
// for the plot.
constexpr int32_t MaxFrameWidth = 100;
// The legends tab's thickness arrows.
constexpr int32_t MinLegendThickness = 1;
constexpr int32_t MaxLegendThickness = 8;
// The font dialog's size field.
constexpr int32_t MaxFontSize = 512;

// The Settings tab's fields.
constexpr double MaxExaggerate = 1e30;
constexpr double MaxView3D = 100;
constexpr int32_t MaxZoomSteps = 1000;
constexpr double MaxZoomPerStep = 1000;
// The axis bound fields.
constexpr double MaxAxisValue = 1e30;

// The symbol dialog's size field. A bar series' own size is its bar width,
// which every paint works out again.
constexpr int32_t MinMarkerSize = 1;
constexpr int32_t MaxMarkerSize = 100;
// A printed line is as wide as "a" at a font size of the line width: the
// font dialog's largest size.
constexpr int32_t MaxLineWidth = MaxFontSize;
// Every point has a marker once the step reaches a third of the point count,
// so a larger step draws the same; three times this one still fits 32 bits.
constexpr int32_t MaxMarkerStep = INT32_MAX / 3;

// NaN falls to the lower bound.
inline double Clamped(double value, double low, double high)
{
    return value >= low ? std::min(value, high) : low;
}

} // namespace GraphLimits
