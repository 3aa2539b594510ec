// GraphFigs: TFig, the base of the figures drawn over a graph and grabbed with the mouse, and the preview's margin lines.
#include "plot/GraphFigs.h"
#include "plot/GraphFigFrame.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "platform/PainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

// The base figure has no parts to hit and leaves HitPart alone; a figure that can be pressed must
// replace this.
bool TFig::HitTest(int32_t, int32_t)
{
    return false;
}

bool TFig::PointTest(int32_t, int32_t)
{
    return false;
}

// Dragging is switched on without any test, yet the answer is false, so a caller that goes by the
// return value treats the press as a miss.
bool TFig::MouseDown(int32_t x, int32_t y)
{
    Dragging = true;
    LastX = x;
    LastY = y;
    return false;
}

// Dragging is cleared first, so a disabled figure or a miss always leaves it off; LastX and LastY
// are stored only for an enabled figure.
bool TFig::GrabAt(int32_t x, int32_t y)
{
    Dragging = false;
    if (!Enabled)
        return false;
    Dragging = HitTest(x, y);
    LastX = x;
    LastY = y;
    return Dragging;
}

void TFig::MouseMove(int32_t, int32_t) {}

// The virtual MouseMove runs before the flags are reset, so the subclass still applies the last
// step with its grab in place; HitPart -1 means no part is held.
void TFig::MouseUp(int32_t x, int32_t y)
{
    MouseMove(x, y);
    Dragging = false;
    Creating = false;
    HitPart = -1;
}

void TFig::FirstOperation(int32_t, int32_t) {}

void TFig::SecondOperation(int32_t, int32_t) {}

bool TFig::FirstTest(int32_t, int32_t)
{
    return false;
}

bool TFig::SecondTest(int32_t, int32_t)
{
    return false;
}

// Without a graph or a canvas nothing is set. An Appearance value beyond faSolid falls to the
// default case and leaves the canvas as it was.
void TFig::ApplyAppearance()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    switch (Appearance) {
    case faClear:
        canvas.SetPenMode(pmCopy);
        canvas.SetBrushStyle(bsClear);
        break;
    case faSemiTransparent:
        // Printers and PDF cannot mask: there the fill lets half through.
        if (canvas.HasRasterOps()) {
            canvas.SetPenMode(pmMask);
        } else {
            canvas.SetPenMode(pmCopy);
            canvas.SetBrushOpacity(128);
        }
        canvas.SetBrushStyle(bsSolid);
        break;
    case faSolid:
        canvas.SetPenMode(pmCopy);
        canvas.SetBrushStyle(bsSolid);
        break;
    default: break;
    }
}

// ---- The preview's margin lines -------------------------------------------------

bool TMarginLine::MouseDown(int32_t x, int32_t y)
{
    // Grabbed, not Dragging, is the margin line's flag. It is cleared before the test, so a press
    // that misses releases an earlier grab.
    Grabbed = false;
    LastX = x;
    LastY = y;
    const bool hit = HitTest(x, y);
    if (hit) {
        HitPart = 0;
        Grabbed = true;
    }
    return hit;
}

void TMarginLine::MouseMove(int32_t x, int32_t y)
{
    if (!Grabbed)
        return;
    // Under not-xor the first drawing removes the line at its old place and the second draws it at
    // the new one. Example: Position 100 and a move from y 100 to y 107 gives Offset 7, so the
    // line is drawn at 107.
    DrawLine();
    Position += Offset(x, y);
    DrawLine();
    // Offset measures from LastX and LastY, so they must be updated only after Position has moved.
    LastX = x;
    LastY = y;
}

void TMarginLine::MouseUp(int32_t x, int32_t y)
{
    MouseMove(x, y);
    Grabbed = false;
    HitPart = -1;
}

// Grabs the line without a hit test, so the next MouseMove moves it from (x, y).
void TMarginLine::StartDrag(int32_t x, int32_t y)
{
    LastX = x;
    LastY = y;
    HitPart = 0;
    Grabbed = true;
}

void TMarginLine::DrawAcross(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Graph || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    // Only the pen's colour and mode are put back afterwards; this method never changes the width.
    const TCanvasPen kept = canvas.Pen();
    canvas.SetPenColor(clGray);
    canvas.SetPenMode(pmNotXor);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.SetPenColor(kept.Color);
    canvas.SetPenMode(kept.Mode);
}

bool THorLine::HitTest(int32_t, int32_t y)
{
    // A press hits when it is fewer than 5 pixels off: with Position 100, y from 96 to 104 hits
    // and y 105 misses.
    return std::abs(y - Position) < 5;
}

void THorLine::DrawLine()
{
    // The line runs from x 0 to the right edge of the image rectangle, at the row Position.
    if (Graph && Graph->Image)
        DrawAcross(0, Position, Graph->ImageRect().Right, Position);
}

int32_t THorLine::Offset(int32_t, int32_t y) const
{
    return y - LastY;
}

bool TVertLine::HitTest(int32_t x, int32_t)
{
    return std::abs(x - Position) < 5;
}

void TVertLine::DrawLine()
{
    // The line runs from y 0 to the bottom of the image rectangle, at the column Position.
    if (Graph && Graph->Image)
        DrawAcross(Position, 0, Position, Graph->ImageRect().Bottom);
}

int32_t TVertLine::Offset(int32_t x, int32_t) const
{
    return x - LastX;
}

// ---- What every figure's drawing shares ---------------------------------------------

FigDrawFrame::FigDrawFrame(TGraph &graph) : graph_(graph)
{
    // The constructor and destructor bracket one figure's drawing. Leaving the frame resets pen
    // width to 1, pen mode to copy and brush opacity to 255, undoing what ApplyAppearance or the
    // figure set.
    ClipOff(graph_);
    ClipToPlotArea(graph_);
}

FigDrawFrame::~FigDrawFrame()
{
    if (graph_.GetCanvas()) {
        graph_.GetCanvas()->SetPenWidth(1);
        graph_.GetCanvas()->SetPenMode(pmCopy);
        // The opacity is written only when it differs, for example after the 128 that
        // ApplyAppearance sets on a canvas without raster ops.
        if (graph_.GetCanvas()->Brush().Opacity != 255)
            graph_.GetCanvas()->SetBrushOpacity(255);
    }
    ClipOff(graph_);
}

double FigWorldX(const TGraph &graph, double px)
{
    // On a log axis ScreenToX yields the power of ten, so 10^v gives the world value: v = 2 gives
    // 100. The X2 axis is used when the graph currently uses it.
    const double v = graph.ScreenToX(px);
    const bool log = graph.GetCurrentUsesX2() ? graph.XAxis2->Log : graph.XAxis->Log;
    return log ? std::pow(10.0, v) : v;
}

double FigWorldY(const TGraph &graph, double py)
{
    const double v = graph.ScreenToY(py);
    const bool log = graph.GetCurrentUsesY2() ? graph.YAxis2->Log : graph.YAxis->Log;
    return log ? std::pow(10.0, v) : v;
}

void FigMovePoint(const TGraph &graph, double &x, double &y, int32_t dx, int32_t dy)
{
    // Each coordinate goes to screen pixels, is shifted by the mouse offset and comes back through
    // FigWorldX and FigWorldY, so a drag moves a point by whole pixels on any axis.
    x = FigWorldX(graph, graph.XToScreen(x) + dx);
    y = FigWorldY(graph, graph.YToScreen(y) + dy);
}

void FigMark(TGraph &graph, int32_t x, int32_t y)
{
    if (!graph.GetCanvas())
        return;
    TCanvas &canvas = *graph.GetCanvas();
    // Draws a 10 by 10 box centred on (x, y) in not-xor, so a second call removes it. The brush
    // style is restored, but the pen mode stays not-xor.
    const TBrushStyle kept = canvas.Brush().Style;
    canvas.SetPenMode(pmNotXor);
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(x - 5, y - 5, x + 5, y + 5);
    canvas.SetBrushStyle(kept);
}

void FigStrokesOnce(TGraph &graph, const std::function<void()> &strokes)
{
    TCanvas *target = graph.GetCanvas();
    // Strokes go straight to the canvas unless it is the graph's image canvas, an image exists and
    // the pen is not-xor. Under not-xor a pixel drawn twice returns to its old colour, so crossing
    // strokes would cancel; gathering them first applies each pixel once.
    if (!target || target != graph.ImageCanvas.get() || !graph.Image || target->Pen().Mode != pmNotXor) {
        strokes();
        return;
    }
    // White leaves the image as it is under not-xor. The strokes are drawn
    // in the graph's pixels at the image's own resolution, and laid over it
    // pixel for pixel.
    QImage gathered(graph.Image->size(), QImage::Format_RGB32);
    // Matching the device pixel ratio makes the logical coordinates of the strokes land on the
    // same pixels as on the image.
    gathered.setDevicePixelRatio(graph.Image->devicePixelRatio());
    gathered.fill(Qt::white);
    {
        TPainterCanvas scratch(&gathered);
        TCanvasPen pen = target->Pen();
        // On the white scratch image the pen draws plain copy ink; the not-xor happens once, when
        // the image is laid over the graph.
        pen.Mode = pmCopy;
        scratch.SetPen(pen);
        scratch.SetBrush(target->Brush());
        if (target->ClipActive()) {
            // QRect's right() and bottom() are inclusive, hence the +1 on both.
            const QRect r = target->ClipRegion().boundingRect();
            scratch.SelectClipRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        }
        // The inner block ends the scratch canvas and the swap before gathered is read.
        TCanvasSwap swap(graph, &scratch);
        strokes();
    }
    QPainter *painter = graph.ImageCanvas->Painter();
    if (!painter)
        return;
    painter->save();
    // The saved painter state is reset so the image lands at pixel 0,0 unclipped, and restore()
    // brings the graph's state back.
    painter->resetTransform();
    painter->setClipping(false);
    painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter->drawImage(0, 0, gathered);
    painter->restore();
}
