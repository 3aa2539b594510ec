// GraphProperties (Axis and Axis (2) tabs): the four axes, their ranges and the smallest logarithmic value.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphLimits.h"
#include "graph/GraphUtils.h"
#include "graph/GraphValidates.h"
#include "plot/GraphTicksProp.h"
#include "plot/Plot.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"

#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

using ControlBinding::Property;
using GraphValidates::TRealValidate;

// Fills axes_ in the order X, Y, X (2), Y (2), the order RefreshRanges walks, then connects each
// group and the smallest logarithmic value. Each initializer follows AxisGroup's field order, so
// nameFont takes the *AxisNameFont button and labelFont the *AxisFont one. The last two values are
// isX and secondary.
void TfmGraphProperties::ConnectAxisGroups()
{
    auto &c = *ui_;
    axes_[0] = {&TPlot::XAxis, c.edXAxisName, c.chXAxisAutoMin, c.chXAxisAutoMax, c.edXMin, c.edXMax,
                c.chXAxisVisible, c.chXAxisLogarithm, c.chXAxisInvert, c.chXGrid, c.chbXPos, c.edXPos,
                c.btXAxisNameFont, c.btXAxisFont, c.btXAxisColor, c.Button3, c.edXDEML, c.SpeedButton3,
                c.SpeedButton2, true, false};
    axes_[1] = {&TPlot::YAxis, c.edYAxisName, c.chYAxisAutoMin, c.chYAxisAutoMax, c.edYMin, c.edYMax,
                c.chYAxisVisible, c.chYAxisLogarithm, c.chYAxisInvert, c.chYGrid, c.chbYPos, c.edYPos,
                c.btYAxisNameFont, c.btYAxisFont, c.btYAxisColor, c.Button4, c.edYDML, c.SpeedButton4,
                c.SpeedButton1, false, false};
    axes_[2] = {&TPlot::XAxis2, c.edXAxis2Name, c.chXAxis2AutoMin, c.chXAxis2AutoMax, c.edXMin2, c.edXMax2,
                c.chXAxis2Visible, c.chXAxis2Logarithm, c.chXAxis2Invert, c.chXGrid2, c.chbXPos2, c.edXPos2,
                c.Button7, c.Button6, c.Button5, c.Button8, c.edXDEML2, c.SpeedButton10, c.SpeedButton9, true,
                true};
    axes_[3] = {&TPlot::YAxis2, c.edYAxis2Name, c.chYAxis2AutoMin, c.chYAxis2AutoMax, c.edYMin2, c.edYMax2,
                c.chYAxis2Visible, c.chYAxis2Logarithm, c.chYAxis2Invert, c.chYGrid2, c.chbYPos2, c.edYPos2,
                c.Button11, c.Button10, c.Button9, c.Button12, c.edYDML2, c.SpeedButton12, c.SpeedButton11, false,
                true};
    // ConnectAxisGroup keeps pointers to these elements in its handlers. The groups must therefore
    // be filled first, and axes_, as a member array, stays in place for the dialog's life.
    for (AxisGroup &group : axes_)
        ConnectAxisGroup(group);
    // Zero has no logarithm: the smallest value shown must be above it.
    RepaintOnEachChange(RealField{c.edMinLog, "Min Logarith scale", std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity()},
                        [this](double least) { Plot->SetMinimumLogValue(least); });
}

// Dereferences the plot's axis object through the group's member pointer. Plot must be set and
// must own that axis.
TPlotAxis &TfmGraphProperties::PlotAxisOf(const AxisGroup &group) const
{
    return *(Plot->*group.plotAxis);
}

TAxis &TfmGraphProperties::AxisOf(const AxisGroup &group) const
{
    return *PlotAxisOf(group).Axis();
}

// Both secondary axes, X (2) and Y (2), share World2; the primary ones share World.
TRealRect &TfmGraphProperties::WorldOf(const AxisGroup &group) const
{
    return group.secondary ? Graph->World2 : Graph->World;
}

void TfmGraphProperties::ConnectAxisGroup(AxisGroup &group)
{
    constexpr double Huge = GraphLimits::MaxAxisValue;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    AxisGroup *g = &group;
    // Gives null while Plot is unset, so the Property bindings below read and write nothing before
    // the form is filled.
    const std::function<TPlotAxis *()> axis = [this, g] { return Plot ? &PlotAxisOf(*g) : nullptr; };
    const ControlBinding::TThen refresh = [this] { RefreshRanges(); };
    RepaintOnEnterOrExit(group.name, [this, g](const QString &name) { PlotAxisOf(*g).SetName(name); });
    // A range field marks every change, in range or not, and writes the
    // window by rules of its own; it is painted as the name is. Only the
    // primary Y axis gives its bounds names of their own.
    const bool primaryY = !group.isX && !group.secondary;
    // Runs twice, once for min and once for max. Each bound gets a range validator whose text
    // changes go to RangeChanged, the painting on Enter or exit, and an automatic box that goes to
    // AutoChanged, followed by RefreshRanges.
    for (const bool minimum : {true, false}) {
        QLineEdit *field = minimum ? group.min : group.max;
        const char *name = minimum ? (primaryY ? "YMin" : "Min") : (primaryY ? "YMax" : "Max");
        ControlBinding::TBoundField &bound = binder_.Validator(RealField{field, name, -Huge, Huge});
        connect(field, &QLineEdit::textChanged, this,
                Guarded([this, g, minimum, &bound] { RangeChanged(*g, minimum, bound); }));
        PaintOnEnterOrExit(field);
        const auto automatic = [this, g, minimum](bool on) { AutoChanged(*g, minimum, on); };
        binder_.Check(minimum ? group.autoMin : group.autoMax, ControlBinding::Writes<bool>(automatic), refresh);
    }
    binder_.Check(group.visible, Property(axis, &TPlotAxis::Visible, &TPlotAxis::SetVisible));
    // Switching to logarithmic changes how the window holds the range, so every range field is
    // read again from the windows.
    binder_.Check(group.log, Property(axis, &TPlotAxis::Log, &TPlotAxis::SetLog), refresh);
    binder_.Check(group.invert, Property(axis, &TPlotAxis::Inverted, &TPlotAxis::SetInverted));
    binder_.Check(group.grid, Property(axis, &TPlotAxis::Grid, &TPlotAxis::SetGrid));
    // The position field only means something for an axis placed inside, so it is enabled only
    // then.
    binder_.Check(group.insidePosition, ControlBinding::Writes<bool>([this, g](bool on) {
                      PlotAxisOf(*g).SetLocation(on ? alInside : alOutside);
                      g->position->setEnabled(on);
                  }));
    // Any finite position is taken; an unfinished text such as "-" is left without a beep.
    RepaintOnEachChangeQuietly(RealField{group.position, nullptr, -Infinity, Infinity},
                               [this, g](double position) { PlotAxisOf(*g).SetPosition(position); });
    binder_.Color(group.color, Property(axis, &TPlotAxis::Color, &TPlotAxis::SetColor));
    binder_.Font(group.labelFont, Property(axis, &TPlotAxis::Font, &TPlotAxis::SetFont));
    binder_.Font(group.nameFont, Property(axis, &TPlotAxis::NameFont, &TPlotAxis::SetNameFont));
    // The ticks button and the two frequency arrows act on this group through the captured
    // pointer.
    connect(group.ticks, &QPushButton::clicked, this, Guarded([this, g] { OpenTicks(*g); }));
    connect(group.frequencyUp, &QToolButton::clicked, this, Guarded([this, g] { StepFrequency(*g, 1); }));
    connect(group.frequencyDown, &QToolButton::clicked, this, Guarded([this, g] { StepFrequency(*g, -1); }));
}

// Range fields are not filled here; RefreshRanges fills them from the windows. The position is
// shown with 10 significant digits.
void TfmGraphProperties::FillAxisGroup(AxisGroup &group)
{
    const TPlotAxis &axis = PlotAxisOf(group);
    group.visible->setChecked(axis.Visible());
    group.invert->setChecked(axis.Inverted());
    group.log->setChecked(axis.Log());
    group.autoMin->setChecked(axis.AutoMin());
    group.autoMax->setChecked(axis.AutoMax());
    group.grid->setChecked(axis.Grid());
    group.name->setText(axis.Name());
    group.frequency->setText(QString::number(axis.LabelsFrequency()));
    const bool inside = axis.Location() == alInside;
    group.insidePosition->setChecked(inside);
    group.position->setText(FloatText(axis.Position(), 10));
    group.position->setEnabled(inside);
}

// A logarithmic axis keeps its window as exponents, so a window from -1 to 2 is shown as 0.1 and
// 100. The smaller end goes to min and the larger to max, whichever way round the window holds
// them, for example on an inverted axis.
void TfmGraphProperties::RefreshRanges()
{
    for (AxisGroup &group : axes_) {
        const TRealRect &world = WorldOf(group);
        double a = group.isX ? world.X1 : world.Y1;
        double b = group.isX ? world.X2 : world.Y2;
        if (AxisOf(group).Log) {
            a = double(RealPower(10, a));
            b = double(RealPower(10, b));
        }
        // Each text written runs the field's handler, which writes the
        // shown value back; the second must not read the first's result.
        const QString minText = FloatText(std::min(a, b), 7);
        const QString maxText = FloatText(std::max(a, b), 7);
        group.min->setText(minText);
        group.max->setText(maxText);
        // A bound can be typed only while its automatic box is off.
        group.min->setEnabled(!group.autoMin->isChecked());
        group.max->setEnabled(!group.autoMax->isChecked());
    }
}

// While the form fills its controls, the text is only kept as shown. Otherwise the change is
// marked before the range test, so an out-of-range text still raises Changed but writes nothing.
void TfmGraphProperties::RangeChanged(AxisGroup &group, bool minimum, ControlBinding::TBoundField &field)
{
    if (Loading) {
        field.KeepShownText();
        return;
    }
    TRealValidate &validate = *field.RealValidate();
    validate.CheckChars();
    MarkChanged();
    if (!validate.ValidateSilent())
        return;
    const double value = validate.Value;
    TAxis &axis = AxisOf(group);
    double bound = value;
    if (axis.Log) {
        if (minimum) {
            // A minimum of zero or less has no logarithm: the window keeps its old bound.
            if (value <= 0)
                return;
            // A logarithmic minimum below the plot's smallest logarithmic value lowers that value
            // to match.
            if (value < Graph->MinimumLogValue)
                Plot->SetMinimumLogValue(value);
        }
        bound = Graph->SafeLog10(value);
    }
    TRealRect &world = WorldOf(group);
    double &lower = group.isX ? world.X1 : world.Y1;
    double &upper = group.isX ? world.X2 : world.Y2;
    // An inverted axis shows its minimum at the window's upper edge.
    (minimum != axis.Inverted ? lower : upper) = bound;
    TPlotAxis &plotAxis = PlotAxisOf(group);
    // The fixed bound is stored as typed, not as its logarithm, and only for an end that is not
    // automatic.
    if (minimum && !axis.AutoMin)
        plotAxis.SetMinimum(value);
    else if (!minimum && !axis.AutoMax)
        plotAxis.SetMaximum(value);
}

// Switching automatic off fills the field with the axis's fixed bound. An end whose bound is
// MissingValue keeps the text it shows.
void TfmGraphProperties::AutoChanged(AxisGroup &group, bool minimum, bool on)
{
    TPlotAxis &plotAxis = PlotAxisOf(group);
    minimum ? plotAxis.SetAutoMin(on) : plotAxis.SetAutoMax(on);
    const TAxis &axis = AxisOf(group);
    const double fixed = minimum ? axis.Minimum : axis.Maximum;
    if (!on && fixed != MissingValue)
        (minimum ? group.min : group.max)->setText(FloatText(fixed, 7));
}

void TfmGraphProperties::StepFrequency(AxisGroup &group, int step)
{
    // Repainting the graph may take a while: the form takes no clicks meanwhile.
    setEnabled(false);
    // The guard enables the form again on every way out, an exception included.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    TPlotAxis &axis = PlotAxisOf(group);
    int32_t frequency = axis.LabelsFrequency();
    // Stepping up always adds; stepping down stops at 1. So 3 goes to 2, while 1 stays 1.
    if (step > 0 || frequency > 1)
        frequency += step;
    axis.SetLabelsFrequency(frequency);
    group.frequency->setText(QString::number(frequency));
    MarkChanged();
    ApplyIfLive();
}

// The ticks dialog edits the axis itself and reaches this dialog as its TTicksDialogCaller for
// marking and painting.
void TfmGraphProperties::OpenTicks(AxisGroup &group)
{
    TfmGraphTicks dialog;
    dialog.Execute(AxisOf(group), *this);
}
