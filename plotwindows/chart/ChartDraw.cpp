// TChart::Draw in its steps: background, titles and legend, room for the axes, walls with their grids, series, axes, frame.
#include "plotwindows/chart/Chart.h"

#include "graph/GraphUtils.h"
#include "plotwindows/chart/ChartPainter.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LabelGap = 4;

// The title's or foot's lines at the top or bottom of `area`; returns the
// height taken.
int DrawTitle(TCanvas &canvas, const TChartTitle &title, const QRect &area, bool top)
{
    if (!title.Visible || title.Text.isEmpty())
        return 0;
    canvas.SetFont(title.Font);
    const int lineHeight = canvas.TextHeight(QStringLiteral("Wg"));
    const int height = lineHeight * int(title.Text.size()) + 4;
    int textWidth = 0;
    for (const QString &line : title.Text)
        textWidth = std::max(textWidth, canvas.TextWidth(line));
    const int y = top ? area.top() : area.bottom() + 1 - height;
    QRect frame(area.left(), y, area.width(), height);
    if (title.AdjustFrame)
        frame = QRect(area.center().x() - textWidth / 2 - 4, y, textWidth + 8, height);
    if (title.BrushVisible || title.FrameVisible) {
        canvas.SetBrush({title.BrushColor, title.BrushVisible ? bsSolid : bsClear});
        TCanvasPen pen;
        pen.Color = title.FrameColor;
        pen.Style = title.FrameVisible ? psSolid : psClear;
        canvas.SetPen(pen);
        canvas.Rectangle(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
    }
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_CENTER | TA_TOP);
    for (int i = 0; i < title.Text.size(); ++i)
        canvas.TextOut(area.center().x(), y + 2 + i * lineHeight, title.Text[i]);
    return height + 2;
}

// The entries a legend with room for `rows` shows, by index. A series
// legend shows its first ones. A values legend is a scale: it keeps its
// first and last entry, the ends of the range, and spreads as many of the
// others between them as there is room for.
std::vector<std::size_t> ShownEntries(std::size_t count, std::size_t rows, bool scale)
{
    std::vector<std::size_t> shown;
    const std::size_t n = std::min(count, std::max<std::size_t>(rows, 1));
    for (std::size_t i = 0; i < n; ++i)
        shown.push_back(!scale || n == count || n < 2 ? i : (i * (count - 1) + (n - 1) / 2) / (n - 1));
    return shown;
}

// The legend at the right of `area`; returns the width taken.
int DrawLegend(TCanvas &canvas, const TChartLegend &legend, const std::vector<TLegendItem> &items, const QRect &area,
               int chartHeight)
{
    if (!legend.Visible || items.empty())
        return 0;
    canvas.SetFont(legend.Font);
    const int row = canvas.TextHeight(QStringLiteral("Wg")) + 2;
    int textWidth = 0;
    for (const TLegendItem &item : items)
        textWidth = std::max(textWidth, canvas.TextWidth(item.Text));
    const int colorPercent =
        std::clamp(legend.ColorWidth, TChartLegend::MinColorWidth, TChartLegend::MaxColorWidth);
    const int swatch = std::max(row, textWidth * colorPercent / (100 - colorPercent));
    const int width = swatch + textWidth + 12;
    const int top = area.top() + chartHeight * legend.TopPos / 100;
    const int fitting = std::max(1, (area.bottom() - top - legend.ShadowSize - 4) / row);
    const std::vector<std::size_t> shown =
        ShownEntries(items.size(), std::size_t(fitting), legend.LegendStyle == lsValues);
    const int count = int(shown.size());
    const QRect box(area.right() + 1 - width - legend.ShadowSize, top, width, count * row + 4);
    canvas.SetPen({});
    if (legend.ShadowSize > 0) {
        canvas.SetBrush({legend.ShadowColor, bsSolid});
        canvas.FillRect(box.left() + legend.ShadowSize, box.top() + legend.ShadowSize,
                        box.right() + 1 + legend.ShadowSize, box.bottom() + 1 + legend.ShadowSize);
    }
    canvas.SetBrush({legend.Color, bsSolid});
    canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (int i = 0; i < count; ++i) {
        const TLegendItem &item = items[shown[std::size_t(i)]];
        const int y = box.top() + 2 + i * row;
        canvas.SetBrush({item.Color, bsSolid});
        canvas.Rectangle(box.left() + 4, y + 2, box.left() + 4 + swatch, y + row - 2);
        canvas.SetBrushStyle(bsClear);
        canvas.TextOut(box.left() + 8 + swatch, y + 1, item.Text);
    }
    return box.width() + legend.ShadowSize + 6;
}

TCanvasBrush WallBrush(const TChartWall &wall)
{
    return {wall.Color, wall.Brush.Style};
}

// The wall's inner face (carrying `lines`) and, for a wall with a size, its
// outer face `thickness` farther out along the axis `outward`.
void AddWall(TChartPainter &painter, const TChartWall &wall, const std::vector<double> &x,
             const std::vector<double> &y, const std::vector<double> &z, int outward, double thickness,
             const std::vector<TChartFaceLine> &lines, const TCanvasPen &gridPen)
{
    if (!wall.Visible)
        return;
    if (thickness > 0) {
        std::vector<double> c[3] = {x, y, z};
        for (double &v : c[outward])
            v += outward == 2 ? thickness : -thickness;
        TChartFace &outer = painter.AddFace(c[0], c[1], c[2]);
        outer.Brush = WallBrush(wall);
        outer.Pen = wall.Pen;
        outer.Outline = wall.PenVisible;
    }
    TChartFace &face = painter.AddFace(x, y, z);
    face.Brush = WallBrush(wall);
    face.Pen = wall.Pen;
    face.Outline = wall.PenVisible;
    face.Lines = lines;
    face.LinePen = gridPen;
}

QLine Segment(const TChartProjection &p, double x1, double y1, double z1, double x2, double y2, double z2)
{
    return QLine(p.ToPixel(x1, y1, z1), p.ToPixel(x2, y2, z2));
}

// The panel in its colour or gradient, with the line around it.
void DrawBackground(const TChart &chart, TCanvas &canvas, const QRect &rect)
{
    if (chart.Gradient.Visible) {
        GradientFill(canvas, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1},
                     chart.Gradient.EndColor, false, chart.Gradient.StartColor);
    } else {
        canvas.SetBrush({chart.Color, bsSolid});
        canvas.FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    }
    canvas.SetPen({chart.OutsideColor});
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
}

// The room inside the margins that the title, the foot and the legend leave.
QRect DrawTitlesAndLegend(const TChart &chart, TCanvas &canvas, const QRect &rect)
{
    QRect area = rect.adjusted(rect.width() * chart.Margins[0] / 100, rect.height() * chart.Margins[1] / 100,
                               -rect.width() * chart.Margins[2] / 100, -rect.height() * chart.Margins[3] / 100);
    area.setTop(area.top() + DrawTitle(canvas, chart.Title, area, true));
    area.setBottom(area.bottom() - DrawTitle(canvas, chart.Foot, area, false));
    area.setRight(area.right() - DrawLegend(canvas, chart.Legend, chart.LegendItems(), area, rect.height()));
    return area;
}

// The height of a label and the width of a long one, in the left axis' label
// font (which the canvas keeps).
struct TLabelSize
{
    int Height;
    int Width;
};

TLabelSize MeasureLabels(const TChart &chart, TCanvas &canvas)
{
    canvas.SetFont(chart.LeftAxis.LabelsFont);
    return {canvas.TextHeight(QStringLiteral("0")), canvas.TextWidth(QStringLiteral("-0.000000"))};
}

// The area less the room for the labels and titles of the axes.
QRect BoxRect(const TChart &chart, const QRect &area, TLabelSize label)
{
    const bool depthShown = chart.View.View3D && chart.DepthAxis.Visible;
    return area.adjusted(chart.LeftAxis.Visible ? label.Width + label.Height + LabelGap * 2 : 0, label.Height / 2,
                         depthShown ? -(label.Width + LabelGap) : -label.Height / 2,
                         chart.BottomAxis.Visible ? -(label.Height * 2 + LabelGap * 2) : 0);
}

bool WallsIn3D(const TChart &chart)
{
    return chart.View.View3D && chart.ShowWalls;
}

// How far the thickest wall stands out of the box; walls have no thickness
// when flat.
double WallThickness(const TChart &chart)
{
    return WallsIn3D(chart)
               ? std::max({chart.BackWall.Size, chart.BottomWall.Size, chart.LeftWall.Size, 0}) / 100.0
               : 0;
}

// A round disk needs the box square; a surface fills the room it has.
bool KeepsAspect(const TChart &chart)
{
    bool keepAspect = false;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries *series = chart.Series(i);
        keepAspect = keepAspect || (series->Active && series->KeepsAspect());
    }
    return keepAspect;
}

// Label counts follow each axis' length on the screen.
int ScreenLength(const TChartPainter &painter, const TChartAxis &axis)
{
    const TChartProjection &projection = painter.Projection();
    const double d = projection.Depth();
    QPoint a = projection.ToPixel(-1, -1, -d);
    QPoint b = axis.Kind == TChartAxisKind::Bottom ? projection.ToPixel(1, -1, -d)
               : axis.Kind == TChartAxisKind::Left ? projection.ToPixel(-1, 1, -d)
                                                    : projection.ToPixel(-1, -1, d);
    return int(std::hypot(b.x() - a.x(), b.y() - a.y()));
}

// The grid lines on each wall, each in its axis' grid colour.
struct TWallGrids
{
    std::vector<TChartFaceLine> Back, Bottom, Left;
    TCanvasPen Pen;
};

// A visible axis' grid, at its labels, on the two walls it runs along.
void AddGrid(const TChartPainter &painter, const TChartAxis &axis, TWallGrids &grids)
{
    if (!axis.Visible || !axis.GridVisible)
        return;
    const TChartProjection &projection = painter.Projection();
    const double d = projection.Depth();
    const TColor color = axis.GridColor;
    for (double v : painter.Chart().AxisLabelValues(axis, ScreenLength(painter, axis))) {
        if (axis.Kind == TChartAxisKind::Bottom) {
            const double x = painter.MapX(v);
            grids.Back.push_back({Segment(projection, x, -1, d, x, 1, d), color});
            grids.Bottom.push_back({Segment(projection, x, -1, -d, x, -1, d), color});
        } else if (axis.Kind == TChartAxisKind::Left) {
            const double y = painter.MapY(v);
            grids.Back.push_back({Segment(projection, -1, y, d, 1, y, d), color});
            grids.Left.push_back({Segment(projection, -1, y, -d, -1, y, d), color});
        } else if (painter.Chart().View.View3D) {
            const double z = painter.MapZ(v);
            grids.Bottom.push_back({Segment(projection, -1, -1, z, 1, -1, z), color});
            grids.Left.push_back({Segment(projection, -1, -1, z, -1, 1, z), color});
        }
    }
}

// The walls with the grids of the visible axes on them (the back wall shows
// when flat too).
void DrawWalls(TChartPainter &painter)
{
    const TChart &chart = painter.Chart();
    const double d = painter.Projection().Depth();
    const bool walls3D = WallsIn3D(chart);
    TWallGrids grids;
    AddGrid(painter, chart.BottomAxis, grids);
    AddGrid(painter, chart.LeftAxis, grids);
    AddGrid(painter, chart.DepthAxis, grids);
    if (chart.ShowWalls || !chart.View.View3D)
        AddWall(painter, chart.BackWall, {-1, 1, 1, -1}, {-1, -1, 1, 1}, {d, d, d, d}, 2,
                chart.BackWall.Size / 100.0 * walls3D, grids.Back, grids.Pen);
    if (walls3D) {
        AddWall(painter, chart.BottomWall, {-1, 1, 1, -1}, {-1, -1, -1, -1}, {-d, -d, d, d}, 1,
                chart.BottomWall.Size / 100.0, grids.Bottom, grids.Pen);
        AddWall(painter, chart.LeftWall, {-1, -1, -1, -1}, {-1, -1, 1, 1}, {-d, d, d, -d}, 0,
                chart.LeftWall.Size / 100.0, grids.Left, grids.Pen);
    }
    // The walls are the box's far sides from every view the windows' bars
    // reach, so they go first: sorted among the quads, a large wall's middle
    // depth would put it over the farther half of a surface.
    painter.Flush();
}

// The active series: their faces in the painter's order, then what they draw
// over them; inside the box unless the chart lets points out.
void DrawSeries(TChartPainter &painter)
{
    const TChart &chart = painter.Chart();
    TCanvas &canvas = painter.Canvas();
    const QRect &box = painter.BoxRect();
    if (chart.ClipPoints)
        canvas.IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->Active)
            chart.Series(i)->AddFaces(painter);
    painter.Flush();
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->Active)
            chart.Series(i)->DrawOver(painter);
    if (chart.ClipPoints)
        canvas.RemoveClip();
}

// An axis' labels beside its line at `from` (the box point x1, y1, z1); a
// label that would run into its neighbour is left out, the first and the last
// never. Returns the width of the widest label written.
int DrawAxisLabels(const TChartPainter &painter, const TChartAxis &axis, int labelHeight, double x1, double y1,
                   double z1)
{
    const TChart &chart = painter.Chart();
    TCanvas &canvas = painter.Canvas();
    const TChartProjection &projection = painter.Projection();
    const std::vector<double> values = axis.LabelsVisible ? chart.AxisLabelValues(axis, ScreenLength(painter, axis))
                                                           : std::vector<double>();
    // Where each label stands and the box it takes.
    const uint32_t align = axis.Kind == TChartAxisKind::Bottom ? TA_CENTER | TA_TOP
                           : axis.Kind == TChartAxisKind::Left ? TA_RIGHT | TA_TOP
                                                                : TA_LEFT | TA_TOP;
    std::vector<QPoint> places;
    std::vector<QString> texts;
    std::vector<TRect> boxes;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        QPoint p;
        if (axis.Kind == TChartAxisKind::Bottom) {
            p = projection.ToPixel(painter.MapX(v), y1, z1);
            p += QPoint(0, LabelGap);
        } else if (axis.Kind == TChartAxisKind::Left) {
            p = projection.ToPixel(x1, painter.MapY(v), z1);
            p += QPoint(-LabelGap, -labelHeight / 2);
        } else {
            p = projection.ToPixel(x1, y1, painter.MapZ(v));
            p += QPoint(LabelGap, -labelHeight / 2);
        }
        const QString text = chart.AxisLabelText(axis, v, int(i));
        const int w = canvas.TextWidth(text);
        const int left = axis.Kind == TChartAxisKind::Bottom ? p.x() - w / 2
                         : axis.Kind == TChartAxisKind::Left ? p.x() - w
                                                              : p.x();
        places.push_back(p);
        texts.push_back(text);
        boxes.push_back(TRect{left, p.y(), left + w, p.y() + labelHeight});
    }
    const std::vector<bool> written = LabelsClearOfNeighbours(boxes, canvas.TextWidth(QStringLiteral(" ")));
    canvas.SetTextAlign(align);
    int widest = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!written[i])
            continue;
        widest = std::max(widest, canvas.TextWidth(texts[i]));
        canvas.TextOut(places[i].x(), places[i].y(), texts[i]);
    }
    return widest;
}

// An axis' title beyond its labels: below the bottom axis, turned up left of
// the left axis, right of the depth axis.
void DrawAxisTitle(TCanvas &canvas, const TChartAxis &axis, QPoint from, QPoint to, int labelHeight, int widest)
{
    if (axis.Title.isEmpty())
        return;
    const QPoint mid((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    canvas.SetFont(axis.TitleFont);
    if (axis.Kind == TChartAxisKind::Bottom) {
        canvas.SetTextAlign(TA_CENTER | TA_TOP);
        canvas.TextOut(mid.x(), std::max(from.y(), to.y()) + LabelGap * 2 + labelHeight, axis.Title);
    } else if (axis.Kind == TChartAxisKind::Left) {
        canvas.SetFontEscapement(900);
        canvas.SetTextAlign(TA_CENTER | TA_BOTTOM);
        canvas.TextOut(std::min(from.x(), to.x()) - LabelGap * 2 - widest, mid.y(), axis.Title);
        canvas.SetFontEscapement(0);
    } else {
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        canvas.TextOut(mid.x() + LabelGap * 2 + widest, mid.y(), axis.Title);
    }
}

// A visible axis from box point 1 to box point 2: line, labels, title.
void DrawAxis(const TChartPainter &painter, const TChartAxis &axis, int labelHeight, double x1, double y1, double z1,
              double x2, double y2, double z2)
{
    if (!axis.Visible)
        return;
    TCanvas &canvas = painter.Canvas();
    canvas.SetPen({});
    const QPoint from = painter.Projection().ToPixel(x1, y1, z1);
    const QPoint to = painter.Projection().ToPixel(x2, y2, z2);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    canvas.SetFont(axis.LabelsFont);
    canvas.SetBrushStyle(bsClear);
    const int widest = DrawAxisLabels(painter, axis, labelHeight, x1, y1, z1);
    DrawAxisTitle(canvas, axis, from, to, labelHeight, widest);
}

// The axes on top, along the outer faces of the walls, so the labels stay
// clear of them.
void DrawAxes(const TChartPainter &painter, int labelHeight)
{
    const TChart &chart = painter.Chart();
    const double d = painter.Projection().Depth();
    const bool walls3D = WallsIn3D(chart);
    const double leftFace = -1 - (walls3D && chart.LeftWall.Visible ? chart.LeftWall.Size / 100.0 : 0);
    const double floor = -1 - (walls3D && chart.BottomWall.Visible ? chart.BottomWall.Size / 100.0 : 0);
    DrawAxis(painter, chart.BottomAxis, labelHeight, -1, floor, -d, 1, floor, -d);
    DrawAxis(painter, chart.LeftAxis, labelHeight, leftFace, -1, -d, leftFace, 1, -d);
    if (chart.View.View3D)
        DrawAxis(painter, chart.DepthAxis, labelHeight, 1, floor, -d, 1, floor, d);
}

// The box's front edges, when flat.
void DrawFrame(const TChartPainter &painter)
{
    const TChart &chart = painter.Chart();
    if (!chart.Frame || chart.View.View3D)
        return;
    TCanvas &canvas = painter.Canvas();
    const double d = painter.Projection().Depth();
    canvas.SetPen({});
    canvas.SetBrushStyle(bsClear);
    const QPoint a = painter.Projection().ToPixel(-1, 1, d), b = painter.Projection().ToPixel(1, -1, d);
    canvas.Rectangle(a.x(), a.y(), b.x() + 1, b.y() + 1);
}

} // namespace

std::optional<TChartProjection> TChart::Draw(TCanvas &canvas, const QRect &rect) const
{
    DrawBackground(*this, canvas, rect);
    const QRect area = DrawTitlesAndLegend(*this, canvas, rect);
    const TLabelSize label = MeasureLabels(*this, canvas);
    const QRect box = BoxRect(*this, area, label);
    // Without room for the box there is nothing to project or to draw in it.
    if (box.width() < 4 || box.height() < 4)
        return std::nullopt;
    const TChartProjection projection(View, box, WallThickness(*this), KeepsAspect(*this));
    TChartPainter painter(*this, canvas, projection, box);
    DrawWalls(painter);
    DrawSeries(painter);
    DrawAxes(painter, label.Height);
    DrawFrame(painter);
    return projection;
}
