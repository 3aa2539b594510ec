// TPolarSeries: the polar disk's grid and the series' lines.
#include "plotwindows/chart/PolarSeries.h"

#include "graph/Graph.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphNicenums.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each circle of the grid is a polyline of 180 chords, 2 degrees each.
constexpr int CircleSegments = 180;
// Radial lines and angle labels every 45 degrees: 0, 45, …, 315, eight of each.
constexpr int RadialStep = 45;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

TPolarSeries::TPolarSeries()
{
    Title = QStringLiteral("Polar");
}

void TPolarSeries::AddPolar(double angleDegrees, double radius, const QString &label, TColor color)
{
    // Points that are not finite are kept; the legend and the drawing skip them.
    points_.push_back({angleDegrees, radius, label, color});
    Changed();
}

// A curve deleted leaves its colour free for the next one, so no two
// curves on the chart share a colour while the table has one to spare.
void TPolarSeries::Attached()
{
    TChart *chart = ParentChart();
    if (!AutoColor || !chart)
        return;
    // Counted before the chart appends this one.
    const int count = chart->SeriesCount();
    for (int k = 0; k < SeriesTableSize; ++k) {
        const TColor color = SeriesTableColor(k);
        bool shown = false;
        for (int i = 0; i < count && !shown; ++i)
            shown = chart->Series(i)->SeriesColor == color;
        if (!shown) {
            SeriesColor = color;
            return;
        }
    }
    // Every colour of the table is in use: the entry at this series' position is taken.
    SeriesColor = SeriesTableColor(count);
}

QPointF TPolarSeries::DiskPoint(double angleDegrees, double radius, double maxRadius)
{
    // A negative radius points the other way.
    const double a = Radians(radius < 0 ? angleDegrees + 180 : angleDegrees);
    // A maximum of 0 puts every point at the centre.
    const double r = maxRadius > 0 ? std::fabs(radius) / maxRadius : 0;
    return QPointF(r * std::cos(a), r * std::sin(a));
}

std::vector<TLegendItem> TPolarSeries::ValueLegend() const
{
    const TChart *chart = ParentChart();
    const bool angles = chart && chart->Legend.TextStyle == ltsXValue;
    std::vector<TLegendItem> items;
    for (int i = 0; i < Count(); ++i) {
        const TPolarPoint &p = points_[std::size_t(i)];
        if (!std::isfinite(p.Radius) || !std::isfinite(p.Angle))
            continue; // not drawn either
        // Angles wanted: the angle's text; otherwise the label, or the radius when there is no
        // label.
        const QString text = angles || p.Label.isEmpty()
                                 ? QString::fromStdString(GraphFloatText::General(angles ? p.Angle : p.Radius, 7, 0))
                                 : p.Label;
        // The colour goes by the point's own index, so skipped points do not shift the colours of
        // the others.
        items.push_back({text, PointColor(i)});
    }
    return items;
}

TColor TPolarSeries::PointColor(int i) const
{
    const TColor own = points_.at(std::size_t(i)).Color;
    // clTeeColor means the point has no colour of its own; then the table's colour at the point's
    // index, or the series' colour.
    return own != clTeeColor ? own : ColorEachPoint ? SeriesTableColor(i) : SeriesColor;
}

bool TPolarSeries::BottomRange(double &low, double &high) const
{
    // The bottom axis always spans a full turn, whatever the angles are; the range counts only
    // when there is a point.
    low = 0;
    high = 360;
    return !points_.empty();
}

bool TPolarSeries::LeftRange(double &low, double &high) const
{
    if (points_.empty())
        return false;
    // The range runs from 0 to the largest radius by magnitude, so negative radii count as well;
    // if no radius is finite it is 0 to 0 but still reported.
    low = 0;
    high = 0;
    for (const TPolarPoint &p : points_)
        if (std::isfinite(p.Radius))
            high = std::max(high, std::fabs(p.Radius));
    return true;
}

void TPolarSeries::DrawGrid(TChartPainter &painter, double maxRadius) const
{
    const TChart &chart = painter.Chart();
    TCanvas &canvas = painter.Canvas();
    const TChartProjection &projection = painter.Projection();
    const TChartAxis &axis = chart.LeftAxis;
    // Disk points are scaled by DiskFill and lie in the plane z = 0 of the box.
    auto onDisk = [&](QPointF p) { return projection.ToPixel(p.x() * DiskFill, p.y() * DiskFill, 0); };

    // Circles at the nice steps of the radius, never closer than the
    // axis' increment, and the outer circle.
    TNiceNumbers nice(5, 0, maxRadius);
    nice.Compute();
    // For example, a maximum of 10 and a nice step of 2 give circles at 2, 4, 6 and 8, then the
    // edge at 10; the 1e-9 margin keeps a step that is almost the edge from drawing a second
    // circle on it.
    const double step = std::max(nice.NiceStep, axis.Increment);
    std::vector<double> radii;
    // A step of 0 or one that is not finite leaves only the edge, and the count stops at 999
    // circles.
    for (int k = 1; step > 0 && std::isfinite(step) && k < 1000 && k * step < maxRadius * (1 - 1e-9); ++k)
        radii.push_back(k * step);
    radii.push_back(maxRadius); // the disk's edge

    TCanvasPen pen;
    pen.Color = axis.GridColor;
    canvas.SetPen(pen);
    // A clear brush keeps the polylines and text from filling anything.
    canvas.SetBrushStyle(bsClear);
    if (axis.GridVisible) {
        for (double r : radii) {
            std::vector<QPoint> ring;
            for (int k = 0; k <= CircleSegments; ++k)
                ring.push_back(onDisk(DiskPoint(360.0 * k / CircleSegments, r, maxRadius)));
            // The ring's last point meets its first; repeating the second point carries the line
            // past the join, so the join's pixel is drawn.
            ring.push_back(ring[1]); // the polyline leaves out its last pixel
            canvas.Polyline(ring);
        }
        for (int a = 0; a < 360; a += RadialStep) {
            const QPoint centre = onDisk({0, 0}), end = onDisk(DiskPoint(a, maxRadius, maxRadius));
            canvas.MoveTo(centre.x(), centre.y());
            canvas.LineTo(end.x(), end.y());
        }
    }
    // The labels are drawn even when the grid itself is hidden.
    if (!CircleLabels)
        return;
    canvas.SetFont(axis.LabelsFont);
    // The digit height lifts the angle labels on the upper half above their point.
    const int h = canvas.TextHeight(QStringLiteral("0"));
    // Inside each circle, above the line to 0 degrees, clear of the angle labels outside.
    canvas.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    for (double r : radii) {
        // Each radius label stands at 0 degrees on its circle; with right and bottom alignment it
        // sits to the left of the point and above it.
        const QPoint p = onDisk(DiskPoint(0, r, maxRadius));
        canvas.TextOut(p.x() - 2, p.y() - 1, QString::fromStdString(GraphFloatText::General(r, 7, 0)));
    }
    for (int a = 0; a < 360; a += RadialStep) {
        const QPointF out = DiskPoint(a, maxRadius, maxRadius) * 1.0;
        const QPoint p = onDisk(out);
        const double c = std::cos(Radians(a)), s = std::sin(Radians(a));
        // Labels on the right-hand side start at the point and those on the left end there, so
        // they point away from the disk; near 90 and 270 degrees they are centred.
        canvas.SetTextAlign((c > 0.1 ? TA_LEFT : c < -0.1 ? TA_RIGHT : TA_CENTER) | TA_TOP);
        // The label stands 4 pixels out along the angle; at 90 degrees, for example, c = 0 and s =
        // 1, so it is centred and drawn from 4 + h pixels above the point.
        canvas.TextOut(p.x() + int(std::lround(c * 4)), p.y() - int(std::lround(s * 4)) - (s > 0.1 ? h : s < -0.1 ? 0 : h / 2),
                       QString::number(a));
    }
}

void TPolarSeries::DrawOver(TChartPainter &painter) const
{
    const TChart &chart = painter.Chart();
    double low = 0, high = 0;
    chart.AxisRange(chart.LeftAxis, low, high);
    // The disk's edge is the axis range's larger magnitude, so it shares the left axis' settings
    // and limits.
    const double maxRadius = std::max(std::fabs(low), std::fabs(high));
    // The first polar series draws the disk that all of them share.
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TPolarSeries *polar = chart.Series(i)->AsPolar();
        if (polar && polar->Active) {
            if (polar == this)
                DrawGrid(painter, maxRadius);
            break;
        }
    }
    TCanvas &canvas = painter.Canvas();
    const TChartProjection &projection = painter.Projection();
    std::vector<QPoint> pixels;
    std::vector<TColor> colors;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const TPolarPoint &p = points_[i];
        // `pixels` and `colors` grow together and keep the same index.
        if (!std::isfinite(p.Radius) || !std::isfinite(p.Angle))
            continue;
        const QPointF d = DiskPoint(p.Angle, p.Radius, maxRadius);
        pixels.push_back(projection.ToPixel(d.x() * DiskFill, d.y() * DiskFill, 0));
        colors.push_back(PointColor(int(i)));
    }
    if (pixels.empty())
        return;
    TCanvasPen pen = Pen;
    pen.Color = SeriesColor;
    // Without a visible pen or with a clear pen style the points are joined by no line.
    if (PenVisible && pen.Style != psClear) {
        canvas.SetPen(pen);
        if (!ColorEachPoint) {
            canvas.Polyline(pixels);
        } else {
            // Each segment takes the colour of the point it ends at.
            for (std::size_t i = 1; i < pixels.size(); ++i) {
                canvas.SetPenColor(colors[i]);
                canvas.MoveTo(pixels[i - 1].x(), pixels[i - 1].y());
                canvas.LineTo(pixels[i].x(), pixels[i].y());
            }
        }
        // A thin line leaves out its end when it runs rightwards or
        // downwards: the last point gets its pixel from a line one pixel
        // long to the right, which sets its start only.
        if (pen.Width <= 1) {
            // Each point's line has its colour, so the last point's pixel takes the last colour.
            if (ColorEachPoint)
                canvas.SetPenColor(colors.back());
            const QPoint &last = pixels.back();
            canvas.MoveTo(last.x(), last.y());
            canvas.LineTo(last.x() + 1, last.y());
        }
    }
    if (PointerVisible) {
        canvas.SetPen({});
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const QPoint &p = pixels[i];
            // Each marker takes its point's colour only when each point is coloured; otherwise it
            // takes the series' colour.
            canvas.SetBrush({ColorEachPoint ? colors[i] : SeriesColor, bsSolid});
            canvas.Rectangle(p.x() - 3, p.y() - 3, p.x() + 4, p.y() + 4);
        }
    }
}
