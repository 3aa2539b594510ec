// GraphMouse: TGraph's mouse routing: legend drags, zoom, bubbles, layers, the status read-out and the popup menu.
#include "graph/Graph.h"

#include "graph/GraphContours.h"
#include "graph/GraphHost.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLayer.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphUtils.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"

#include <QMenu>

#include <cmath>

namespace {

constexpr int ZoomCursor = 100;
constexpr int LegendCursor = 101;
constexpr int AnimatedZoomCursor = 106;

// All three mouse handlers drop an event at (-1, -1) before doing anything else.
bool Ignored(int32_t x, int32_t y)
{
    return x == -1 && y == -1;
}

QString AxisLabel(const TAxis &axis, const char *fallback)
{
    // A named axis reads "Name=", and an unnamed one gets the fallback, such as "X=".
    return axis.Name.isEmpty() ? QString::fromLatin1(fallback) : axis.Name + QLatin1Char('=');
}

// Only the first contour in layer order drives the Z read-out.
TContour *FirstContour(const TGraph &graph)
{
    for (TLayer *layer : graph.Layers)
        if (auto *contour = dynamic_cast<TContour *>(layer))
            return contour;
    return nullptr;
}

// The legend box (series legend first, then colour legends 0 to 9) being
// dragged, or the visible one under the pixel.
TAbstractLegend *DraggedLegend(TGraph &graph)
{
    if (graph.Legend->Dragging)
        return graph.Legend.get();
    for (auto &legend : graph.ColorLegends)
        if (legend->Dragging)
            return legend.get();
    return nullptr;
}

TAbstractLegend *LegendAt(TGraph &graph, int32_t x, int32_t y)
{
    const TPoint p{x, y};
    if (graph.Legend->GetVisible() && InsideRect(graph.Legend->BoxRect, p))
        return graph.Legend.get();
    for (auto &legend : graph.ColorLegends)
        if (legend->GetVisible() && InsideRect(legend->BoxRect, p))
            return legend.get();
    return nullptr;
}

bool AnnotationClaims(const TGraph &graph)
{
    // The annotation has taken the pixel when its HitPoint is not -1.
    return graph.Annotation && graph.Annotation->HitPoint != -1;
}

} // namespace

// Points the graph's current axes at the layer's secondary axes for the life of this object; the
// destructor always sets both flags to false.
TLayerAxes::TLayerAxes(TGraph &graph, TLayer &layer) : graph_(graph)
{
    graph.CurrentUsesX2 = layer.UsesX2();
    graph.CurrentUsesY2 = layer.UsesY2();
}

TLayerAxes::~TLayerAxes()
{
    graph_.CurrentUsesX2 = false;
    graph_.CurrentUsesY2 = false;
}

// Forces the primary axes while it lives, then puts back the flags it found.
TPrimaryAxes::TPrimaryAxes(TGraph &graph) : graph_(graph), x2_(graph.CurrentUsesX2), y2_(graph.CurrentUsesY2)
{
    graph.CurrentUsesX2 = graph.CurrentUsesY2 = false;
}

TPrimaryAxes::~TPrimaryAxes()
{
    graph_.CurrentUsesX2 = x2_;
    graph_.CurrentUsesY2 = y2_;
}

bool TGraph::InSensitiveArea(int32_t x, int32_t y) const
{
    TRect area = PlotRect;
    // A 3D view grows the area up and to the right: with Top 20, Right 400 and Depth3D 15, the
    // area spans Top 5 to Right 415.
    if (View3D > 0) {
        area.Top -= Depth3D;
        area.Right += Depth3D;
    }
    return InsideRect(area, TPoint{x, y});
}

void TGraph::ClearReadOut()
{
    Host.SetStatusText(0, AxisLabel(*XAxis, "X=") + QStringLiteral("n/a"));
    Host.SetStatusText(1, AxisLabel(*YAxis, "Y=") + QStringLiteral("n/a"));
}

void TGraph::ShowReadOut(double wx, double wy)
{
    Host.SetStatusFontSize(8);
    // A log axis holds exponents, so wx = 2 reads as 100.
    const double x = XAxis->Log ? std::pow(10.0, wx) : wx;
    const double y = YAxis->Log ? std::pow(10.0, wy) : wy;
    QString text;
    // The read-out shows one digit more than the axis labels.
    FloatToLabelText(XAxis->LabelDigits + 1, 1, text, x);
    Host.SetStatusText(0, AxisLabel(*XAxis, "X=") + text);
    FloatToLabelText(YAxis->LabelDigits + 1, 1, text, y);
    Host.SetStatusText(1, AxisLabel(*YAxis, "Y=") + text);
}

TLayer *TGraph::HitLayer(TShiftState shift, int32_t x, int32_t y)
{
    // Tests from the topmost (last) layer down; the first layer whose HitTest leaves a HitPoint
    // wins.
    for (int32_t i = LayerCount() - 1; i >= 0; --i) {
        TLayer *layer = Layers[size_t(i)];
        TLayerAxes axes(*this, *layer);
        layer->HitTest(shift, x, y);
        if (layer->HitPoint != -1)
            return layer;
    }
    return nullptr;
}

TLayer *TGraph::PressLayer(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    for (int32_t i = LayerCount() - 1; i >= 0; --i) {
        // A press on an earlier layer may have shortened the list, leaving i past its end.
        if (i >= LayerCount())
            continue;
        TLayer *layer = Layers[size_t(i)];
        TLayerAxes axes(*this, *layer);
        layer->MouseDown(button, shift, x, y);
        // A press may take the layer away (a deleted point, a hidden series
        // stays): only a layer still in the list can have claimed it.
        if (IndexOfLayer(layer) >= 0 && layer->HitPoint != -1)
            return layer;
    }
    return nullptr;
}

void TGraph::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (Ignored(x, y))
        return;
    if (Busy) {
        Cursors::SetScreenCursor(Cursors::crHourGlass);
        return;
    }
    // Every layer sees the move, topmost first, whatever the branches below then do.
    for (int32_t i = LayerCount() - 1; i >= 0; --i)
        if (i < LayerCount())
            Layers[size_t(i)]->MouseMove(shift, x, y);
    const double wx = ScreenToX(x);
    const double wy = ScreenToY(y);
    // A legend drag in progress takes every move, even outside the plot.
    if (TAbstractLegend *legend = DraggedLegend(*this)) {
        legend->DragMove(x, y);
        return;
    }
    if (LegendAt(*this, x, y)) {
        Cursors::SetScreenCursor(LegendCursor);
        return;
    }
    // Outside the plot the read-out shows n/a, but the annotation is still hit-tested.
    if (!InSensitiveArea(x, y)) {
        ClearReadOut();
        Cursors::SetScreenCursor(Cursors::crDefault);
        if (Annotation)
            Annotation->HitTest(shift, x, y);
        return;
    }
    ShowReadOut(wx, wy);
    // The Z value is interpolated on the contour grid at the de-logged axis values and goes to
    // status panel 2; MissingValue shows as n/a.
    if (TContour *contour = FirstContour(*this)) {
        contour->HitTest(shift, x, y);
        const double cx = XAxis->Log ? std::pow(10.0, wx) : wx;
        const double cy = YAxis->Log ? std::pow(10.0, wy) : wy;
        const double z = InterpolateGrid(contour->XValues, contour->YValues, contour->ZValues, cx, cy);
        QString text = (contour->Name.isEmpty() ? QStringLiteral("Z") : contour->Name) + QLatin1Char('=');
        if (z == MissingValue) {
            text += QStringLiteral("n/a");
        } else {
            QString value;
            FloatToLabelText(5, 1, value, z);
            text += value;
        }
        Host.SetStatusText(2, text);
    }
    // With zoom enabled but no drag under way, a move only sets the cursor that shows the zoom
    // mode.
    if (Zoom->Enabled && !Zoom->Dragging) {
        Cursors::SetScreenCursor(ZoomMode == zsOut ? AnimatedZoomCursor : ZoomCursor);
        return;
    }
    if (Zoom->Dragging) {
        Cursors::SetScreenCursor(ZoomCursor);
        Zoom->Track(x, y, wx, wy);
        return;
    }
    // An annotation that claims the pixel, or has a tool active, keeps the layers from being
    // hit-tested.
    if (Annotation) {
        Annotation->HitTest(shift, x, y);
        if (AnnotationClaims(*this) || Annotation->AnnotationTool() != 0)
            return;
    }
    HitLayer(shift, x, y);
}

void TGraph::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (Ignored(x, y))
        return;
    if (Busy) {
        Cursors::SetScreenCursor(Cursors::crHourGlass);
        return;
    }
    const double wx = ScreenToX(x);
    const double wy = ScreenToY(y);
    // Whatever the button: a box moves under any press.
    if (TAbstractLegend *legend = LegendAt(*this, x, y)) {
        legend->StartDrag(x, y);
        return;
    }
    // Apart from legend boxes, a press outside the plot area does nothing.
    if (!InSensitiveArea(x, y))
        return;
    // Only a left press starts a zoom; other buttons fall through to the annotation and the
    // layers.
    if (Zoom->Enabled && button == mbLeft) {
        Cursors::SetScreenCursor(ZoomCursor);
        Zoom->Start(x, y, wx, wy);
        return;
    }
    if (Annotation) {
        Annotation->MouseDown(button, shift, x, y);
        if (AnnotationClaims(*this))
            return;
    }
    Info->MouseDown(button, shift, x, y);
    // When InfoBubbleRemoved is set after the info press, the press goes no further.
    if (InfoBubbleRemoved)
        return;
    TLayer *hit = HitLayer(shift, x, y);
    // Style 0 stands for no layer hit; any hit other than a line-drawing style resets the cursor.
    const uint8_t style = hit ? hit->SeriesStyle() : 0;
    if (style != ssLine && style != ssLineAndPoint && style != ssPiecewiseConstant)
        Cursors::SetScreenCursor(Cursors::crDefault);
    const TLayer *claimed = PressLayer(button, shift, x, y);
    // A right press that no layer claimed opens the popup menu when it has actions, and otherwise
    // goes to the host.
    if (claimed || button != mbRight)
        return;
    if (PopupMenu && !PopupMenu->actions().isEmpty())
        PopupMenu->popup(Host.ImageToScreen(x, y));
    else
        Host.UnclaimedRightClick(x, y);
}

void TGraph::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (Ignored(x, y))
        return;
    if (Busy) {
        Cursors::SetScreenCursor(Cursors::crHourGlass);
        return;
    }
    double rx = ScreenToX(x);
    double ry = ScreenToY(y);
    // Zoom->Finish takes the release as axis values, so log axes are turned back from exponents.
    if (XAxis->Log)
        rx = std::pow(10.0, rx);
    if (YAxis->Log)
        ry = std::pow(10.0, ry);
    // A legend drag ends on release anywhere, so this is checked before the plot-area test.
    if (TAbstractLegend *legend = DraggedLegend(*this)) {
        legend->DragEnd(x, y);
        return;
    }
    if (!InSensitiveArea(x, y))
        return;
    if (!Zoom->Dragging) {
        if (Annotation)
            Annotation->MouseUp(button, shift, x, y);
        // Iterates over a copy, because a layer's MouseUp may change the list; IndexOfLayer skips
        // layers already removed, and only series receive the release.
        const std::vector<TLayer *> layers = Layers;
        for (TLayer *layer : layers) {
            if (!dynamic_cast<TSeries *>(layer) || IndexOfLayer(layer) < 0)
                continue;
            TLayerAxes axes(*this, *layer);
            layer->MouseUp(button, shift, x, y);
        }
        return;
    }
    // Ends the zoom at the release point and then redraws the graph.
    Zoom->Finish(x, y, rx, ry);
    Draw();
    Cursors::SetScreenCursor(Cursors::crDefault);
}
