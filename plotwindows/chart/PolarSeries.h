#pragma once
// TPolarSeries: radius over angle on the chart's disk, with its circles and radial grid.

#include "plotwindows/chart/ChartSeries.h"
#include "platform/Canvas.h"

#include <QPointF>
#include <QString>

#include <vector>

// A point's colour that means "the series' colour".
constexpr TColor clTeeColor = 0x20000000;

struct TPolarPoint
{
    double Angle = 0; // degrees, counter-clockwise from the right
    double Radius = 0;
    QString Label;
    TColor Color = clTeeColor;
};

// What a polar curve draws by besides its points and what every series has.
struct TPolarSettings
{
    // The line's style and width; it takes the series' colour.
    TCanvasPen Pen;
    bool PenVisible = true;
    bool PointerVisible = true;
    bool Circled = true; // off: the disk is stretched to the chart's rectangle
    // On: a point without a colour of its own takes the next colour of the
    // series table, and the line to it that colour.
    bool ColorEachPoint = false;
    bool CircleLabels = false;
    // Takes the first colour of the series table that no series on the
    // chart has when added (when all have, colour n mod 16 as the n-th).
    bool AutoColor = true;

    bool operator==(const TPolarSettings &) const = default;
};

class TPolarSeries : public TChartSeriesOf<TPolarSettings>
{
public:
    TPolarSeries();

    TPolarSeries *AsPolar() override { return this; }

    void AddPolar(double angleDegrees, double radius, const QString &label = QString(), TColor color = clTeeColor);
    int Count() const { return int(points_.size()); }
    const TPolarPoint &Point(int i) const { return points_.at(i); }

    // The disk leaves a tenth of the box for the angle labels around it.
    static constexpr double DiskFill = 0.9;
    // Where a point stands on the disk of radius 1 (before the view).
    static QPointF DiskPoint(double angleDegrees, double radius, double maxRadius);

    bool BottomRange(double &low, double &high) const override;
    bool LeftRange(double &low, double &high) const override;
    // A point per entry: its label, or its radius when it has none; its
    // angle when the legend's text style is the X value.
    std::vector<TLegendItem> ValueLegend() const override;
    void DrawOver(TChartPainter &painter) const override;
    void Attached() override;
    bool KeepsAspect() const override { return Circled; }

private:
    void DrawGrid(TChartPainter &painter, double maxRadius) const;
    TColor PointColor(int i) const;

    std::vector<TPolarPoint> points_;
};
