// GraphZoomMouse: the zoom controller driven by the mouse: the rubber band and the animated steps.
#include "graph/GraphZoom.h"

#include "graph/Graph.h"
#include "graph/GraphLayer.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/PumpMessages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A move handled while the band is drawn (a paint's message turn) leaves
// the band alone.
bool Tracking = false;

double RealValue(bool log, double held)
{
    return log ? std::pow(10.0, held) : held;
}

// A band's range as a window holds it: decades on a logarithmic axis, the
// ends exchanged on an inverted one.
void WindowRange(const TGraph &graph, bool log, bool inverted, double a, double b, double &lo, double &hi)
{
    lo = std::min(a, b);
    hi = std::max(a, b);
    if (log) {
        lo = graph.SafeLog10(lo);
        hi = graph.SafeLog10(hi);
    }
    if (inverted)
        std::swap(lo, hi);
}

// One animated step: each edge moves a fraction c of the window's width by
// its ratio.
TRealRect StepWindow(const TRealRect &w, double c, const TRealRect &ratios)
{
    const double dx = w.X2 - w.X1;
    const double dy = w.Y2 - w.Y1;
    return TRealRect{w.X1 + c * dx * ratios.X1, w.Y1 + c * dy * ratios.Y1, w.X2 - c * dx * ratios.X2,
                     w.Y2 - c * dy * ratios.Y2};
}

// The four ratios of a press point in a window, signed by the direction.
TRealRect Ratios(const TRealRect &w, double px, double py, double s)
{
    const double dx = w.X2 - w.X1;
    const double dy = w.Y2 - w.Y1;
    return TRealRect{s * (px - w.X1) / dx, s * (py - w.Y1) / dy, s * (w.X2 - px) / dx, s * (w.Y2 - py) / dy};
}

} // namespace

void TZoom::Start(int32_t x, int32_t y, double wx, double wy)
{
    StartX = RealValue(Graph->XAxis->Log, wx);
    StartY = RealValue(Graph->YAxis->Log, wy);
    const double heldX2 = Graph->ScreenToX2(x);
    const double heldY2 = Graph->ScreenToY2(y);
    StartX2 = RealValue(Graph->XAxis2->Log, heldX2);
    StartY2 = RealValue(Graph->YAxis2->Log, heldY2);
    if (Graph->ZoomMode == zsIn) {
        Band = TRect{};
        if (Enabled)
            Dragging = true;
        if (Depth() == 0)
            Graph->SavedWorld = Graph->World;
        return;
    }
    Animate(wx, wy, heldX2, heldY2);
}

void TZoom::Animate(double px, double py, double px2, double py2)
{
    const double s = Style == zsOut ? -1 : 1;
    const TRealRect ratios = Ratios(Graph->World, px, py, s);
    const TRealRect ratios2 = Ratios(Graph->World2, px2, py2, s);
    if (ZoomAutoStop)
        Dragging = false;
    TGraph *graph = Graph;
    bool alive = true;
    alive_ = &alive;
    const std::vector<TLayer *> layers = graph->Layers;
    for (int32_t step = 0; step < Steps; ++step) {
        PushAndApply(StepWindow(graph->World, ChangePerStep, ratios),
                     StepWindow(graph->World2, ChangePerStep, ratios2));
        graph->Draw();
        if (!alive)
            return;
        Pump::PumpMessages();
        // A handler run meanwhile may have freed or cleared the graph: the
        // steps left have nothing to move.
        if (!alive)
            return;
        if (graph->FreeRequested() || graph->Layers != layers) {
            alive_ = nullptr;
            return;
        }
    }
    alive_ = nullptr;
    if (ZoomAutoStop) {
        Enabled = false;
        graph->ZoomMode = zsIn;
        Cursors::SetScreenCursor(Cursors::crDefault);
    }
}

void TZoom::Track(int32_t /*x*/, int32_t /*y*/, double wx, double wy)
{
    if (Tracking || !Graph->GetCanvas())
        return;
    Tracking = true;
    const double x = RealValue(Graph->XAxis->Log, wx);
    const double y = RealValue(Graph->YAxis->Log, wy);
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenColor(clBlack);
    canvas.SetPenMode(pmNotXor);
    canvas.SetPenStyle(psDot);
    canvas.SetBrushColor(BandColor);
    canvas.SetBrushStyle(bsSolid);
    // Not-XOR twice gives the picture back: the old band goes.
    if (Band != TRect{})
        canvas.Rectangle(Band.Left, Band.Top, Band.Right, Band.Bottom);
    Band = TRect{Graph->XToScreen(std::min(StartX, x)), Graph->YToScreen(std::min(StartY, y)),
                 Graph->XToScreen(std::max(StartX, x)), Graph->YToScreen(std::max(StartY, y))};
    canvas.Rectangle(Band.Left, Band.Top, Band.Right, Band.Bottom);
    canvas.SetPenStyle(psSolid);
    Tracking = false;
}

void TZoom::Finish(int32_t /*x*/, int32_t /*y*/, double realX, double realY)
{
    const double sx2 = Graph->ScreenToX2(Graph->XToScreen(realX));
    const double sy2 = Graph->ScreenToY2(Graph->YToScreen(realY));
    if (!Dragging)
        return;
    // Compared as the window holds its ends (decades on a logarithmic
    // axis), so a band over a decade is never too small for a wide window.
    const TRealRect &world = Graph->World;
    const auto held = [this](bool log, double v) { return log ? Graph->SafeLog10(v) : v; };
    const double xExtent = std::abs(held(Graph->XAxis->Log, realX) - held(Graph->XAxis->Log, StartX));
    const double yExtent = std::abs(held(Graph->YAxis->Log, realY) - held(Graph->YAxis->Log, StartY));
    const double xWidth = std::abs(world.X1 - world.X2);
    const double yWidth = std::abs(world.Y2 - world.Y1);
    if (yExtent < yWidth / 10000 || xExtent < xWidth / 10000) {
        Enabled = false;
        Dragging = false;
        return;
    }
    PushWindow(Graph->World);
    PushWindow2(Graph->World2);
    Dragging = false;
    if (ZoomAutoStop)
        Enabled = false;
    else
        Graph->ZoomMode = zsIn;
    TRealRect band;
    WindowRange(*Graph, Graph->XAxis->Log, Graph->XAxis->Inverted, StartX, realX, band.X1, band.X2);
    WindowRange(*Graph, Graph->YAxis->Log, Graph->YAxis->Inverted, StartY, realY, band.Y1, band.Y2);
    TRealRect band2;
    WindowRange(*Graph, Graph->XAxis2->Log, Graph->XAxis2->Inverted, StartX2, RealValue(Graph->XAxis2->Log, sx2),
                band2.X1, band2.X2);
    WindowRange(*Graph, Graph->YAxis2->Log, Graph->YAxis2->Inverted, StartY2, RealValue(Graph->YAxis2->Log, sy2),
                band2.Y1, band2.Y2);
    Graph->World2 = band2;
    Graph->SetWorld(band);
}
