// GraphAxisScale: an axis's tick computation (nice range, step, count, label digits) and its label texts.
#pragma once

#include "graph/GraphTypes.h"

#include <QString>

#include <cstdint>

// The tick parameters an axis derives from its range.
struct TAxisScale
{
    double FirstTick = 0;
    double TickStep = 0;
    int32_t TickCount = 0;
    int32_t LabelDigits = 0;
    int32_t TicksPerLabel = 0;
};

struct TNiceRangeOptions
{
    TAxisLabelsStyle LabelsStyle = asFloat;
    bool AutoMax = true;
    // A zoom range is in force: the ends stay where the zoom put them.
    bool Zoomed = false;
    // No layer of the graph holds an item.
    bool NoData = false;
};

// Orders min and max and computes the ticks over them; may round max to the
// label digits. A zero range changes nothing but the label digits. Raises
// EGraphArithmetic for a range that is not finite.
void ComputeNiceRange(TAxisScale &scale, double &min, double &max, const TNiceRangeOptions &options);

// The text of a tick label with `digits` decimals. On a linear axis a value
// that is a rounding residue next to zero (|step / value| > 1e6) reads "0.0".
QString LabelText(int digits, double value, double step, bool logarithmic);

// The value rounded to 21 decimals, which takes off what sums of tick steps
// leave below them (values too large for that scale stay).
double RoundTo21Decimals(double value);

// A date label in the platform's short date format, with its short time when
// the value has a fraction of a day (days since 30 December 1899).
QString DateLabelText(double value);
