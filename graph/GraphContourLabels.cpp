// GraphContours (labels): the value labels of contour lines, their boxes, placement, collisions and editing.
#include "graph/GraphContours.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The direction of a world segment in degrees, -90 for a vertical one.
double segmentAngle(const TRealPoint &p1, const TRealPoint &p2)
{
    // Uses the slope alone, so a segment and its reverse give the same angle, always from -90 to
    // 90: (0,0) to (2,2) and (2,2) to (0,0) both give 45.
    if (p2.X != p1.X)
        return std::atan((p2.Y - p1.Y) / (p2.X - p1.X)) * 180 / std::numbers::pi;
    return -90;
}

// Sets the anchor ends and the angle together but leaves the box as it was, so a caller that needs
// the box current calls ComputeBox afterwards.
void setAnchor(TContourLabel &label, const TRealPoint &a, const TRealPoint &b)
{
    label.P1 = a;
    label.P2 = b;
    label.Angle = segmentAngle(a, b);
}

// Some edge of one box crosses some edge of the other.
bool boxesIntersect(const TPoly &a, const TPoly &b)
{
    // A box is closed, its fifth point repeating the first, so points i-1 to i for i from 1 to 4
    // are its four sides; an empty box, as ComputeBox leaves it without a canvas, never
    // intersects.
    if (a.Count() < 5 || b.Count() < 5)
        return false;
    TRealPoint p;
    for (int32_t i = 1; i <= 4; ++i)
        for (int32_t k = 1; k <= 4; ++k)
            if (TGraph::SegmentIntersection(a.Points[size_t(i - 1)], a.Points[size_t(i)], b.Points[size_t(k - 1)],
                                            b.Points[size_t(k)], p))
                return true;
    return false;
}

QPoint boxPoint(const TPoly &box, int32_t i)
{
    // A box corner rounded to whole pixels for drawing.
    return QPoint(RoundPixel(box.GetX(i)), RoundPixel(box.GetY(i)));
}

} // namespace

void TContour::ComputeBox(TContourLabel &label)
{
    // The box is emptied first, so without a canvas the label keeps no box and BoxInsidePlot
    // rejects it.
    label.Box = TPoly();
    TCanvas *canvas = Graph->GetCanvas();
    if (!canvas)
        return;
    // The label font is set only to measure the text and the canvas font is put back; the height
    // is that of a single digit.
    const TCanvasFont kept = canvas->Font();
    canvas->SetFont(LabelFont);
    const int32_t w = canvas->TextWidth(label.Text);
    const int32_t h = canvas->TextHeight(QStringLiteral("1"));
    canvas->SetFont(kept);
    // a and b are half the box's width and height: an opaque label gets a box about 1.8 times the
    // text size, a clear one about 1.05 times. For text 40 by 12 pixels on a clear label, a =
    // 21.05 and b = 6.32.
    const double divisor = LabelsOpaque ? 1.1 : 1.9;
    const double a = w / divisor, b = h / divisor;
    // The box is centred on the screen midpoint of the anchor segment and turned by the screen
    // angle, negated for the rotation terms below.
    const double cx = Graph->XToScreen((label.P1.X + label.P2.X) / 2);
    const double cy = Graph->YToScreen((label.P1.Y + label.P2.Y) / 2);
    const double e = -Graph->ScreenAngle(label.Angle) * std::numbers::pi / 180;
    const double c = std::cos(e), s = std::sin(e);
    // At angle 0 the corners run bottom left, bottom right, top right, top left on screen, and the
    // fifth closes the box; DrawLabel starts the text at corner 4, or at corner 2 when it turns
    // the text half round.
    label.Box.Add(cx - a * c - b * s, cy - a * s + b * c);
    label.Box.Add(cx + a * c - b * s, cy + a * s + b * c);
    label.Box.Add(cx + a * c + b * s, cy + a * s - b * c);
    label.Box.Add(cx - a * c + b * s, cy - a * s - b * c);
    label.Box.Add(cx - a * c - b * s, cy - a * s + b * c);
}

bool TContour::BoxInsidePlot(const TPoly &box) const
{
    // Strictly inside: a corner on the plot border already fails, as does a box without its five
    // points.
    if (box.Count() < 5)
        return false;
    const TRect &r = Graph->PlotRect;
    for (int32_t i = 1; i <= 4; ++i) {
        const double x = box.GetX(i), y = box.GetY(i);
        if (x <= r.Left || x >= r.Right || y <= r.Top || y >= r.Bottom)
            return false;
    }
    return true;
}

// With create, a new label is built on the line's anchor segment and stored in ContourLabels;
// without it, the label of this line nearest to (x, y) is moved onto that segment, its box left as
// it was. Returns null for a zero level or when the line has no label to move.
TContourLabel *TContour::MakeLabel(ContourLine &line, bool create, double x, double y)
{
    const TRealPoint p1{line.X1, line.Y1}, p2{line.X2, line.Y2};
    if (create) {
        // The zero line stays bare: a level a rounding residue from 0 is
        // exactly 0 by now (LevelOrZero), so none reads "-1.11E-0016" either.
        if (line.Level == 0)
            return nullptr;
        QString text;
        FloatToDigitsText(LabelDecimals, text, line.Level);
        auto label = std::make_unique<TContourLabel>(Graph, this, &line, text, segmentAngle(p1, p2));
        label->P1 = p1;
        label->P2 = p2;
        ComputeBox(*label);
        // The line keeps its first label; any later one for the same line is held by ContourLabels
        // alone.
        if (!line.Label)
            line.Label = label.get();
        ContourLabels.push_back(std::move(label));
        // The label lives on the heap, so this pointer stays valid while the vector grows, until
        // the labels are cleared.
        return ContourLabels.back().get();
    }
    TContourLabel *nearest = nullptr;
    double best = 0;
    for (auto &label : ContourLabels) {
        // Labels anchored on a single point are never moved.
        if (label->Line != &line || label->P1 == label->P2)
            continue;
        // The sum of the four coordinate gaps of both ends: ends (0,0) and (2,0) with the point
        // (1,1) give 1 + 1 + 1 + 1 = 4.
        const double d = std::fabs(label->P1.X - x) + std::fabs(label->P2.X - x) + std::fabs(label->P1.Y - y) +
                         std::fabs(label->P2.Y - y);
        if (!nearest || d < best) {
            nearest = label.get();
            best = d;
        }
    }
    if (nearest)
        setAnchor(*nearest, p1, p2);
    return nearest;
}

void TContour::PlaceLabels()
{
    // Clearing frees every label, so the lines' pointers to them are reset before new ones are
    // made, one per line except those of level 0.
    ContourLabels.clear();
    for (ContourLine &line : ContourLines)
        line.Label = nullptr;
    for (ContourLine &line : ContourLines)
        MakeLabel(line, true, 0, 0);
}

void TContour::MoveLabelTo(double x, double y)
{
    // The nearest segment becomes the line's anchor even when the line has no label; MakeLabel
    // then moves the nearest label of that line onto it.
    const Nearest nearest = NearestSegment(x, y);
    if (!nearest.Line)
        return;
    ContourLine &line = *nearest.Line;
    line.X1 = nearest.A.X, line.Y1 = nearest.A.Y, line.X2 = nearest.B.X, line.Y2 = nearest.B.Y;
    MakeLabel(line, false, x, y);
}

void TContour::ShowLabelAt(double x, double y)
{
    const Nearest nearest = NearestSegment(x, y);
    if (!nearest.Line)
        return;
    const ContourLine &line = *nearest.Line;
    // A label is shown only when its anchor lies within 0.1 of the line's stored anchor in each
    // coordinate; the first such label is the one.
    auto close = [](double a, double b) { return std::fabs(a - b) <= 0.1; };
    for (auto &label : ContourLabels)
        if (label->Line == &line && close(label->P1.X, line.X1) && close(label->P1.Y, line.Y1) &&
            close(label->P2.X, line.X2) && close(label->P2.Y, line.Y2)) {
            label->Visible = true;
            return;
        }
}

void TContour::HideLabelAt(double x, double y)
{
    const Nearest nearest = NearestSegment(x, y);
    if (!nearest.Line)
        return;
    // The first label of the nearest line is hidden, wherever it is anchored.
    for (auto &label : ContourLabels)
        if (label->Line == nearest.Line) {
            label->Visible = false;
            return;
        }
}

double TContour::LineLength(const ContourLine &line) const
{
    // The sum of the segment lengths in screen pixels, 0 for a line with fewer than two points;
    // DrawLabels compares it with the text width.
    double length = 0;
    for (size_t k = 1; k < line.Points.size(); ++k) {
        const double dx = Graph->XToScreen(line.Points[k].X) - Graph->XToScreen(line.Points[k - 1].X);
        const double dy = Graph->YToScreen(line.Points[k].Y) - Graph->YToScreen(line.Points[k - 1].Y);
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

void TContour::DrawLabels()
{
    // Labels are placed in vector order, each tested against those already drawn in this paint.
    if (!LabelsVisible)
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetFont(LabelFont);
    canvas.SetBrushStyle(bsClear);
    // Every label starts unplaced and not hidden; only DrawLabel marks one placed, so a label
    // skipped below plays no part in collisions or in breaking lines.
    for (auto &label : ContourLabels) {
        label->Hidden = false;
        label->Unplaced = true;
    }
    // Only every step-th label is tried: with a step of 3, labels 0, 3, 6 and so on; a step below
    // 1 counts as 1.
    const int32_t step = std::max(LabelStep, 1);
    for (size_t k = 0; k < ContourLabels.size(); ++k) {
        TContourLabel &label = *ContourLabels[k];
        label.Framed = LabelFrames;
        if (k % size_t(step) != 0 || !label.Visible || !label.Line)
            continue;
        const ContourLine &line = *label.Line;
        // The line must be more than three text widths long: text 40 pixels wide needs a line over
        // 120 pixels.
        if (!(canvas.TextWidth(label.Text) * 3.0 < LineLength(line)))
            continue;

        // A label that cannot be placed goes back to the anchor it came with, box and all.
        const TRealPoint keptP1 = label.P1, keptP2 = label.P2;
        auto restore = [&] {
            setAnchor(label, keptP1, keptP2);
            ComputeBox(label);
        };
        // Each segment of the line in turn as the anchor, until one suits.
        auto tryAnchors = [&](const auto &suits) {
            for (size_t m = 1; m < line.Points.size(); ++m) {
                if (line.Points[m - 1] == line.Points[m])
                    continue;
                setAnchor(label, line.Points[m - 1], line.Points[m]);
                ComputeBox(label);
                if (BoxInsidePlot(label.Box) && suits())
                    return true;
            }
            return false;
        };

        // The label's own anchor is tried first; if that box leaves the plot, the first segment
        // whose box fits inside is taken, else the label is restored and skipped.
        ComputeBox(label);
        if (!BoxInsidePlot(label.Box) && !tryAnchors([] { return true; })) {
            restore();
            continue;
        }
        // Only labels drawn in this paint can be in the way: the boxes of
        // the others are not of this paint's scale.
        auto inTheWay = [&](size_t from) {
            // Counts only labels that are not hidden, already drawn and inside the plot, from
            // index from up to the label before this one.
            for (size_t i = from; i < k; ++i) {
                const TContourLabel &other = *ContourLabels[i];
                if (!other.Hidden && !other.Unplaced && BoxInsidePlot(other.Box) &&
                    boxesIntersect(other.Box, label.Box))
                    return true;
            }
            return false;
        };
        // On a collision the segments are tried again only when the label before was not hidden,
        // and then only against the five labels before this one: for k = 7, labels 2 to 6. A label
        // that still collides is restored and hidden.
        if (inTheWay(0)) {
            const bool previousHidden = k > 0 && ContourLabels[k - 1]->Hidden;
            const bool placed =
                !previousHidden && tryAnchors([&] { return !inTheWay(k >= 5 ? k - 5 : 0); });
            if (!placed) {
                restore();
                label.Hidden = true;
                continue;
            }
        }
        // DrawLabel marks the label placed, so later labels and DrawLine take it into account.
        DrawLabel(label);
    }
}

void TContour::DrawLabel(TContourLabel &label)
{
    // Draws the optional frame on the box corners, then the text turned to the anchor's screen
    // angle; the escapement is given as the angle times ten.
    TCanvas &canvas = *Graph->GetCanvas();
    if (label.Framed) {
        canvas.SetPen(TCanvasPen{clBlack, psSolid, 1, pmCopy});
        canvas.SetBrushStyle(bsClear);
        const QPoint corners[4] = {boxPoint(label.Box, 1), boxPoint(label.Box, 2), boxPoint(label.Box, 3),
                                   boxPoint(label.Box, 4)};
        canvas.Polygon(corners);
    }
    canvas.SetTextAlign(TA_LEFT);
    if (LabelsOpaque)
        canvas.SetBrush(TCanvasBrush{Graph->Color, bsSolid});
    else
        canvas.SetBrushStyle(bsClear);
    const int32_t d = Graph->ScreenAngle(label.Angle);
    if (d == 0) {
        canvas.SetFontEscapement(0);
        const QPoint p = boxPoint(label.Box, 4);
        canvas.TextOut(p.x(), p.y(), label.Text);
    } else if (d > 90 || d < -90) {
        // Turned half round, so that the text never reads upside down.
        canvas.SetFontEscapement((d - 180) * 10);
        const QPoint p = boxPoint(label.Box, 2);
        canvas.TextOut(p.x(), p.y(), label.Text);
    } else {
        canvas.SetFontEscapement(d * 10);
        const QPoint p = boxPoint(label.Box, 4);
        canvas.TextOut(p.x(), p.y(), label.Text);
    }
    canvas.SetFontEscapement(0);
    canvas.SetBrushStyle(bsClear);
    // Marks the label as drawn in this paint; DrawLabels and DrawLine read this.
    label.Unplaced = false;
}
