// GraphAxisScale: an axis's tick computation (nice range, step, count, label digits) and its label texts.
#pragma once

#include "graph/GraphTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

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

// The text of a linear tick's value, by the label style.
QString TickLabelText(const TAxisScale &scale, TAxisLabelsStyle style, double value);

// What the walk over an axis's ticks starts from.
struct TTickPlanInput
{
    // The parameters of the last nice range.
    TAxisScale Scale;
    // The world range as the window holds it (the larger end first on an
    // inverted axis; decades on a logarithmic one).
    double Min = 0, Max = 0;
    bool Log = false;
    bool Inverted = false;
    TAxisLabelsStyle LabelsStyle = asFloat;
    int32_t LabelsFrequency = 1;
    bool Zoomed = false;
    bool NoData = false;
    // The left and right axes walk their own way: whole decades counted from
    // the first tick, decade steps always upward, integer labels starting
    // half a step up.
    bool Vertical = false;
};

struct TPlannedTick
{
    // Where the tick stands, in world units (on a logarithmic axis the value
    // itself, not its logarithm).
    double Value = 0;
    // A labelled tick; Labelled when its label's turn comes by the label
    // frequency, counting every major tick from the first.
    bool Major = false;
    bool Labelled = false;
    // On a logarithmic axis: the decade of a major tick, or the value of a
    // minor one, lies within the range; always on an inverted or linear axis.
    bool InRange = true;
    // A major tick's decade on a logarithmic axis.
    double Decade = 0;
    // A major tick's label: the number, date or, on a logarithmic axis, the
    // exponent written beside its "10".
    QString Text;
};

// An axis's ticks over its range, before anything is drawn: positions,
// which are major, their label texts.
struct TTickPlan
{
    // The parameters as the walk leaves them: on a logarithmic axis ten ticks
    // a label, the count over the decades and the last decade's step.
    TAxisScale Scale;
    bool Log = false;
    std::vector<TPlannedTick> Ticks;

    // The labels whose turn comes and that lie in range, as the label room
    // measures them (on a logarithmic axis the exponent followed by "10").
    QStringList LabelTexts() const;
};

// The walk over the ticks. A logarithmic axis counts ten ticks a decade,
// each decade cut into ten equal linear parts; the labelled ticks' values
// are rounded to 21 decimals on the way. An integer-style plan with no tick
// count holds no tick. At most MaxPlannedTicks ticks are planned, so a range
// that is no longer in decades cannot run away. Raises EGraphArithmetic for a
// logarithmic tick count beyond the 32-bit range.
TTickPlan PlanTicks(const TTickPlanInput &input);
constexpr int32_t MaxPlannedTicks = 100000;
