// TChart::Draw: background, titles, legend, walls with their grids, series and axes, in that order.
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
    const int colorPercent = std::clamp(legend.ColorWidth, 1, 90);
    const int swatch = std::max(row, textWidth * colorPercent / (100 - colorPercent));
    const int width = swatch + textWidth + 12;
    const int top = area.top() + chartHeight * legend.TopPos / 100;
    const int fitting = std::max(1, (area.bottom() - top - legend.ShadowSize - 4) / row);
    const int count = std::min(int(items.size()), fitting);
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
        const int y = box.top() + 2 + i * row;
        canvas.SetBrush({items[i].Color, bsSolid});
        canvas.Rectangle(box.left() + 4, y + 2, box.left() + 4 + swatch, y + row - 2);
        canvas.SetBrushStyle(bsClear);
        canvas.TextOut(box.left() + 8 + swatch, y + 1, items[i].Text);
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
             const std::vector<QLine> &lines, const TCanvasPen &gridPen)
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

} // namespace

void TChart::Draw(TCanvas &canvas, const QRect &rect) const
{
    // Background.
    if (Gradient.Visible) {
        GradientFill(canvas, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, Gradient.EndColor,
                     false, Gradient.StartColor);
    } else {
        canvas.SetBrush({Color, bsSolid});
        canvas.FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    }
    canvas.SetPen({OutsideColor});
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);

    QRect area = rect.adjusted(rect.width() * Margins[0] / 100, rect.height() * Margins[1] / 100,
                               -rect.width() * Margins[2] / 100, -rect.height() * Margins[3] / 100);
    area.setTop(area.top() + DrawTitle(canvas, Title, area, true));
    area.setBottom(area.bottom() - DrawTitle(canvas, Foot, area, false));
    area.setRight(area.right() - DrawLegend(canvas, Legend, LegendItems(), area, rect.height()));

    // Room for the labels and titles of the axes.
    const bool depthShown = View.View3D && DepthAxis.Visible;
    canvas.SetFont(LeftAxis.LabelsFont);
    const int labelHeight = canvas.TextHeight(QStringLiteral("0"));
    const int labelWidth = canvas.TextWidth(QStringLiteral("-0.000000"));
    const QRect box = area.adjusted(LeftAxis.Visible ? labelWidth + labelHeight + LabelGap * 2 : 0, labelHeight / 2,
                                    depthShown ? -(labelWidth + LabelGap) : -labelHeight / 2,
                                    BottomAxis.Visible ? -(labelHeight * 2 + LabelGap * 2) : 0);
    lastProjection_.reset();
    if (box.width() < 4 || box.height() < 4)
        return;

    const bool walls3D = View.View3D && ShowWalls;
    const double thickness = walls3D ? std::max({BackWall.Size, BottomWall.Size, LeftWall.Size, 0}) / 100.0 : 0;
    // A round disk needs the box square; a surface fills the room it has.
    bool keepAspect = false;
    for (const auto &series : series_)
        keepAspect = keepAspect || (series->Active && series->KeepsAspect());
    const TChartProjection projection(View, box, thickness, keepAspect);
    lastProjection_ = projection;
    TChartPainter painter(*this, canvas, projection, box);
    const double d = projection.Depth();

    // Label counts follow each axis' length on the screen.
    auto screenLength = [&](const TChartAxis &axis) {
        QPoint a = projection.ToPixel(-1, -1, -d);
        QPoint b = axis.Kind == TChartAxisKind::Bottom ? projection.ToPixel(1, -1, -d)
                   : axis.Kind == TChartAxisKind::Left ? projection.ToPixel(-1, 1, -d)
                                                        : projection.ToPixel(-1, -1, d);
        return int(std::hypot(b.x() - a.x(), b.y() - a.y()));
    };

    // Walls, with the grids of the visible axes on them.
    TCanvasPen gridPen;
    std::vector<QLine> back, bottom, left;
    auto gridOf = [&](const TChartAxis &axis) {
        if (!axis.Visible || !axis.GridVisible)
            return;
        gridPen.Color = axis.GridColor;
        for (double v : AxisLabelValues(axis, screenLength(axis))) {
            if (axis.Kind == TChartAxisKind::Bottom) {
                const double x = painter.MapX(v);
                back.push_back(Segment(projection, x, -1, d, x, 1, d));
                bottom.push_back(Segment(projection, x, -1, -d, x, -1, d));
            } else if (axis.Kind == TChartAxisKind::Left) {
                const double y = painter.MapY(v);
                back.push_back(Segment(projection, -1, y, d, 1, y, d));
                left.push_back(Segment(projection, -1, y, -d, -1, y, d));
            } else if (View.View3D) {
                const double z = painter.MapZ(v);
                bottom.push_back(Segment(projection, -1, -1, z, 1, -1, z));
                left.push_back(Segment(projection, -1, -1, z, -1, 1, z));
            }
        }
    };
    gridOf(BottomAxis);
    gridOf(LeftAxis);
    gridOf(DepthAxis);
    if (ShowWalls || !View.View3D)
        AddWall(painter, BackWall, {-1, 1, 1, -1}, {-1, -1, 1, 1}, {d, d, d, d}, 2, BackWall.Size / 100.0 * walls3D,
                back, gridPen);
    if (walls3D) {
        AddWall(painter, BottomWall, {-1, 1, 1, -1}, {-1, -1, -1, -1}, {-d, -d, d, d}, 1, BottomWall.Size / 100.0,
                bottom, gridPen);
        AddWall(painter, LeftWall, {-1, -1, -1, -1}, {-1, -1, 1, 1}, {-d, d, d, -d}, 0, LeftWall.Size / 100.0, left,
                gridPen);
    }

    // The walls are the box's far sides from every view the windows' bars
    // reach, so they go first: sorted among the quads, a large wall's middle
    // depth would put it over the farther half of a surface.
    painter.Flush();

    if (ClipPoints)
        canvas.IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    for (const auto &series : series_)
        if (series->Active)
            series->AddFaces(painter);
    painter.Flush();
    for (const auto &series : series_)
        if (series->Active)
            series->DrawOver(painter);
    if (ClipPoints)
        canvas.RemoveClip();

    // Axes on top: line, labels, title.
    auto drawAxis = [&](const TChartAxis &axis, double x1, double y1, double z1, double x2, double y2, double z2) {
        if (!axis.Visible)
            return;
        canvas.SetPen({});
        const QPoint from = projection.ToPixel(x1, y1, z1);
        const QPoint to = projection.ToPixel(x2, y2, z2);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        canvas.SetFont(axis.LabelsFont);
        canvas.SetBrushStyle(bsClear);
        const std::vector<double> values = axis.LabelsVisible ? AxisLabelValues(axis, screenLength(axis))
                                                               : std::vector<double>();
        int widest = 0;
        QPoint mid((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        // Where each label stands and the box it takes; a label that would
        // run into its neighbour is left out, the first and the last never.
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
            const QString text = AxisLabelText(axis, v, int(i));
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
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (!written[i])
                continue;
            widest = std::max(widest, canvas.TextWidth(texts[i]));
            canvas.TextOut(places[i].x(), places[i].y(), texts[i]);
        }
        if (axis.Title.isEmpty())
            return;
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
    };
    // Along the outer faces of the walls, so the labels stay clear of them.
    const double leftFace = -1 - (walls3D && LeftWall.Visible ? LeftWall.Size / 100.0 : 0);
    const double floor = -1 - (walls3D && BottomWall.Visible ? BottomWall.Size / 100.0 : 0);
    drawAxis(BottomAxis, -1, floor, -d, 1, floor, -d);
    drawAxis(LeftAxis, leftFace, -1, -d, leftFace, 1, -d);
    if (View.View3D)
        drawAxis(DepthAxis, 1, floor, -d, 1, floor, d);

    if (Frame && !View.View3D) {
        canvas.SetPen({});
        canvas.SetBrushStyle(bsClear);
        const QPoint a = projection.ToPixel(-1, 1, d), b = projection.ToPixel(1, -1, d);
        canvas.Rectangle(a.x(), a.y(), b.x() + 1, b.y() + 1);
    }
}
