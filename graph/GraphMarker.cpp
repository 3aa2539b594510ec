// GraphSeries: TMarker, the symbol of a data point, and its 51 styles.
#include "graph/GraphSeries.h"

#include "graph/Graph.h"
#include "graph/GraphDXFUtils.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <QPoint>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Half a turn in radians; outline spaces its corners by 2 * Pi / vertices.
constexpr double Pi = std::numbers::pi;
// The pen for the white inner details of styles 14 and 20.
constexpr TColor InnerWhite = 0xFFFFFE;

// A regular outline of `vertices` corners on the circle of size s around
// (x, y), the first at angle a0 (clockwise on screen, 0 pointing right),
// closed by repeating the first; with a star ratio every second corner lies
// on the circle shrunk by it.
std::vector<QPoint> outline(int32_t x, int32_t y, int32_t s, int32_t vertices, double a0, double starRatio = 0,
                            int32_t from = 0, int32_t to = -1)
{
    // from and to choose a run of corners; only the full run is closed. E.g. 4 vertices, size 20
    // and a0 of -Pi / 4 give corners at radius 10 at 315, 45, 135 and 225 degrees, five points in
    // all.
    std::vector<QPoint> points;
    if (to < 0)
        to = vertices - 1;
    for (int32_t i = from; i <= to; ++i) {
        const double a = a0 + i * 2 * Pi / vertices;
        double radius = s / 2.0;
        // Odd-indexed corners are the inner ones: with ratio 2, size 20 and 8 vertices, even
        // corners lie at radius 10 and odd ones at 5.
        if (starRatio != 0 && (i + 1) % 2 == 0)
            radius /= starRatio;
        points.emplace_back(RoundPixel(x + radius * std::cos(a)), RoundPixel(y + radius * std::sin(a)));
    }
    if (from == 0 && to == vertices - 1)
        points.push_back(points.front());
    return points;
}

void polygon(TCanvas &canvas, const std::vector<QPoint> &points)
{
    canvas.Polygon(points);
}

void line(TCanvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// HighlightMode 3 matches neither highlight branch of EffectiveFillColor, so a new marker shows
// its plain fill.
TMarker::TMarker(TGraph *graph, TSeries *series, uint8_t style, int32_t size, TColor fillColor)
    : Style(style), Size(size), FillColor(fillColor), Visible(true), PenColor(0), Graph(graph), Series(series),
      Selected(true), HighlightMode(3)
{
}

TMarker::TMarker(TGraph *graph) : Graph(graph)
{
}

// Everything but Graph is copied, so the copy keeps drawing on its own graph.
void TMarker::Assign(const TMarker &source)
{
    Series = source.Series;
    Style = source.Style;
    Size = source.Size;
    FillColor = source.FillColor;
    PenColor = source.PenColor;
    Visible = source.Visible;
    Selected = source.Selected;
    HighlightMode = source.HighlightMode;
}

TColor TMarker::EffectiveFillColor() const
{
    // Selected markers in mode 0 or 1 are darkened or lightened by 96; otherwise a series without
    // per-point colours imposes its own fill.
    if (Selected && HighlightMode == 0)
        return DarkerColor(FillColor, 96);
    if (Selected && HighlightMode == 1)
        return LighterColor(FillColor, 96);
    if (Series && !Series->PointColors)
        return Series->MarkerFillColor;
    return FillColor;
}

int32_t TMarker::extent(int32_t fontSize)
{
    // The symbol's pixel size is the text height of "(" at that font size; the canvas font size
    // stays changed afterwards.
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetFontSize(fontSize);
    return canvas.TextHeight(QStringLiteral("("));
}

void TMarker::DrawAt(double x, double y)
{
    if (!Graph || !Graph->GetCanvas())
        return;
    const int32_t r = extent(Size);
    // A drawing export gets a circle of the symbol's size at the point.
    if (Graph->DXFWriter.Active) {
        if (Visible && Style != 0 && Style <= 51)
            Graph->DXFWriter.Circle(Series ? Series->Name : QString(), EffectiveFillColor(), x, y,
                                    std::fabs(PixelsToWorldX(*Graph, r / 2.0)));
        return;
    }
    int32_t px = Graph->XToScreen(x), py = Graph->YToScreen(y);
    const int32_t count = Graph->DepthCount();
    // In 3D each series moves right and up by its share of the depth, e.g. Depth3D 30, three
    // series and index 2 give 20 pixels.
    if (Graph->View3D != 0 && count > 0) {
        const int32_t o = RoundPixel(double(Graph->DepthIndex(Series)) * Graph->Depth3D / count);
        px += o;
        py -= o;
    }
    DrawSymbol(px, py, EffectiveFillColor(), r, Style);
}

void TMarker::DrawAtPixel(int32_t x, int32_t y, int32_t fontSize)
{
    if (!Graph || !Graph->GetCanvas())
        return;
    DrawSymbol(x, y, EffectiveFillColor(), extent(fontSize), Style);
}

void TMarker::DrawSymbol(int32_t x, int32_t y, TColor color, int32_t r, int32_t style)
{
    // Style 0 and styles above 51 draw nothing.
    if (!Visible || !Graph || !Graph->GetCanvas() || style <= 0 || style > 51)
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    const TColor fill = color == BlackBrushMark ? clBlack : color;
    canvas.SetPenColor(PenColor);
    canvas.SetPenWidth(1);
    canvas.SetBrush(TCanvasBrush{fill, bsSolid});
    // Styles 28 to 51 reuse shapes 1 to 24.
    if (style > 27)
        style -= 27;
    const int32_t h = r / 2;
    // The wide lines of the crosses: thicker on paper.
    const int32_t w = Graph->Printing() ? 3 : 1;
    // A white 80-corner disc drawn under the symbol; the brush goes back to the fill after it.
    auto whiteDisc = [&](int32_t vertices) {
        canvas.SetBrushColor(clWhite);
        polygon(canvas, outline(x, y, r, vertices, 0));
        canvas.SetBrushColor(fill);
    };
    // Arms shortened by the pen width so the thick ends stay inside the disc.
    auto plusArms = [&](TColor penColor) {
        canvas.SetPenColor(penColor);
        canvas.SetPenWidth(w);
        line(canvas, x - (h - w), y, x + (h - w), y);
        line(canvas, x, y - (h - w), x, y + (h - w));
        canvas.SetPenWidth(1);
        canvas.SetPenColor(PenColor);
    };
    auto plus = [&] {
        canvas.MoveTo(x, y);
        canvas.LineTo(x - h, y);
        canvas.LineTo(x + h, y);
        canvas.MoveTo(x, y);
        canvas.LineTo(x, y + h);
        canvas.LineTo(x, y - h - 1);
    };
    auto cross = [&] {
        // The diagonal half-length, e.g. r 20 gives RoundPixel(0.707 * 10), so 7.
        const int32_t t = RoundPixel(std::sin(Pi / 4) * RoundPixel(r / 2.0));
        canvas.MoveTo(x, y);
        canvas.LineTo(x - t, y - t);
        canvas.LineTo(x + t, y + t);
        canvas.MoveTo(x, y);
        canvas.LineTo(x - t, y + t);
        canvas.LineTo(x + t + 1, y - t - 1);
    };
    // A circle of r times the square root of 2 holds a square whose side is about r, e.g. 28 for r
    // 20.
    const int32_t square = RoundPixel(r * std::numbers::sqrt2);
    // 8, 10 or 12 corners make stars of 4, 5 or 6 tips, each inner corner at half radius.
    auto star = [&](int32_t kind, int32_t size) {
        switch (kind) {
        case 16:
            return outline(x, y, size, 8, Pi / 2, 2);
        case 17:
            return outline(x, y, size, 10, -Pi / 2, 2);
        default:
            return outline(x, y, size, 12, Pi / 2, 2);
        }
    };
    switch (style) {
    case 1:
        polygon(canvas, outline(x, y, square, 4, -Pi / 4));
        break;
    case 2:
        canvas.Ellipse(x - h, y - h, x + h, y + h);
        break;
    case 3: {
        const std::vector<QPoint> p = {{x, y - h}, {x - h, y + h}, {x + h, y + h}, {x, y - h}};
        polygon(canvas, p);
        break;
    }
    case 4: {
        const std::vector<QPoint> p = {{x, y + h}, {x + h, y - h}, {x - h, y - h}, {x, y + h}};
        polygon(canvas, p);
        break;
    }
    case 5:
        plus();
        break;
    case 6:
        cross();
        break;
    case 7:
        plus();
        cross();
        break;
    case 8:
        polygon(canvas, outline(x, y, r, 4, 0));
        break;
    case 9: {
        const std::vector<QPoint> corners = outline(x, y, square, 4, -Pi / 4);
        polygon(canvas, corners);
        // Corners 0..3 lie at 315, 45, 135 and 225 degrees.
        const std::vector<QPoint> half = {corners[2], corners[3], corners[0], corners[2]};
        canvas.SetBrushColor(clWhite);
        polygon(canvas, half);
        canvas.SetBrushColor(fill);
        break;
    }
    case 10:
        polygon(canvas, outline(x, y, square, 8, Pi / 4, 2));
        break;
    case 11:
        whiteDisc(80);
        // A filled disc of half size on the white one; max keeps the size at least 1 for tiny
        // symbols.
        polygon(canvas, outline(x, y, std::max(1, r / 2), 80, 0));
        break;
    case 12:
        whiteDisc(80);
        polygon(canvas, outline(x, y, std::max(1, RoundPixel(r / 1.5)), 4, 0));
        break;
    case 13: {
        whiteDisc(80);
        // The vertices from 90 to 270 degrees: the left half.
        std::vector<QPoint> half = outline(x, y, r, 80, 0, 0, 20, 60);
        half.push_back(half.front());
        polygon(canvas, half);
        break;
    }
    case 14:
        polygon(canvas, outline(x, y, r, 80, 0));
        plusArms(InnerWhite);
        break;
    case 15:
        whiteDisc(80);
        plusArms(PenColor);
        break;
    case 16:
    case 17:
    case 18:
        polygon(canvas, star(style, r));
        break;
    case 19:
    case 20:
    case 21:
        // Styles 19 to 21 are filled 40-corner discs with the white star of style 16 to 18 inside;
        // style 20 outlines it in InnerWhite.
        polygon(canvas, outline(x, y, r, 40, 0));
        canvas.SetBrushColor(clWhite);
        if (style == 20)
            canvas.SetPenColor(InnerWhite);
        polygon(canvas, star(style - 3, r));
        canvas.SetPenColor(PenColor);
        canvas.SetBrushColor(fill);
        break;
    case 22:
    case 23:
    case 24:
        whiteDisc(40);
        polygon(canvas, star(style - 6, r));
        break;
    case 25: {
        whiteDisc(80);
        // Runs 0 to 20 and 40 to 60 of 80 corners span 0 to 90 and 180 to 270 degrees: on screen
        // the lower-right and upper-left quarters are filled.
        for (int32_t from : {0, 40}) {
            std::vector<QPoint> sector = {QPoint(x, y)};
            const std::vector<QPoint> arc = outline(x, y, r, 80, 0, 0, from, from + 20);
            sector.insert(sector.end(), arc.begin(), arc.end());
            sector.push_back(QPoint(x, y));
            polygon(canvas, sector);
        }
        line(canvas, x - h, y, x + h, y);
        line(canvas, x, y - h, x, y + h);
        break;
    }
    case 26: {
        const int32_t u = Graph->MeasureTextUnit();
        // An arrowhead with its tip on the point, pointing right, its notch 3 text units left of
        // the tip.
        const std::vector<QPoint> p = {{x, y}, {x - r, y - h}, {x - 3 * u, y}, {x - r, y + h}, {x, y}};
        polygon(canvas, p);
        break;
    }
    case 27: {
        polygon(canvas, outline(x, y, r, 80, 0));
        // A disc with a vertical bar through it, its half-length r / 1.5 less the pen width.
        const int32_t a = RoundPixel(r / 1.5);
        canvas.SetPenWidth(w);
        line(canvas, x, y + a - w, x, y - a + w - 1);
        canvas.SetPenWidth(1);
        break;
    }
    default:
        break;
    }
}
