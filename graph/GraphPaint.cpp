// Graph: the paint pipeline: canvas choice, world windows, layout, transforms, and painting decorations, axes and layers in order.
#include "graph/Graph.h"

#include "graph/GraphClasses.h"
#include "graph/GraphHost.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLayer.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUtils.h"
#include "graph/GraphWrappers.h"
#include "graph/GraphZoom.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/HandlerEdge.h"
#include "platform/PainterCanvas.h"
#include "platform/PumpMessages.h"
#include "platform/Text.h"

#include <exception>
#include <optional>
#include <string_view>

void TGraph::Free()
{
    if (Busy)
        FreePending = true;
    else
        delete this;
}

bool TGraph::StopPainting()
{
    if (Busy)
        return false;
    Busy = true;
    return true;
}

void TGraph::ResumePainting()
{
    Busy = false;
}

void TGraph::Draw()
{
    if (Busy)
        return;
    Busy = true;
    QString failure;
    bool failed = false;
    {
        // The writers leave with the paint; the brush writer leaves the
        // brush clear.
        std::optional<TWPen> pen;
        std::optional<TWBrush> brush;
        if (TWPen::OutputCanvas(ImageCanvas.get(), PrinterCanvas)) {
            pen.emplace(ImageCanvas.get(), PrinterCanvas);
            brush.emplace(ImageCanvas.get(), PrinterCanvas);
        }
        try {
            DrawSteps(pen ? &*pen : nullptr);
        } catch (const std::exception &e) {
            failed = true;
            failure = Text::fromAnsi(std::string_view(e.what()));
        } catch (...) {
            failed = true;
            failure = QStringLiteral("Unknown error");
        }
        // Whatever happened: no clip left, and the next paint may run.
        if (Canvas)
            Canvas->RemoveClip();
        ClipActive = false;
    }
    Busy = false;
    if (failed) {
        Cursors::SetScreenCursor(Cursors::crDefault);
        Host.SetStatusText(2, QString());
        // Repaints of a graph that cannot be painted would stack boxes.
        if (!FailureReported) {
            FailureReported = true;
            ShowErrorBox(failure);
        }
    } else {
        FailureReported = false;
    }
    if (FreePending)
        delete this;
}

bool TGraph::ChooseCanvas()
{
    if (MetafileDrawing && MetafileCanvas)
        Canvas = MetafileCanvas;
    else if (Printing())
        Canvas = PrinterCanvas;
    else
        Canvas = ImageCanvas.get();
    if (!Canvas)
        return false;
    if (!PreviewDrawing)
        CanvasRect = Printing() ? PageRect : ImageRect();
    TextUnit = MeasureTextUnit();
    return true;
}

// On the screen the frame covers the plot area with its own opaque fill:
// unless a gradient or a picture fixed to the window lies below it, the
// background leaves that area out (a picture's worth of pixels less to fill
// on every paint).
void TGraph::FillBackground()
{
    const TRect &c = CanvasRect, &p = PlotRect;
    const bool covered = Canvas == ImageCanvas.get() && !(Gradient->Visible && Gradient->Style != gsNone) &&
                         !(Picture->Style == psFix && Picture->Visible) && p.Left >= c.Left && p.Top >= c.Top &&
                         p.Right <= c.Right && p.Bottom <= c.Bottom && p.Right - p.Left >= 2 && p.Bottom - p.Top >= 2;
    if (!covered) {
        Canvas->FillRect(c.Left, c.Top, c.Right, c.Bottom);
        return;
    }
    Canvas->FillRect(c.Left, c.Top, c.Right, p.Top);
    Canvas->FillRect(c.Left, p.Bottom, c.Right, c.Bottom);
    Canvas->FillRect(c.Left, p.Top, p.Left, p.Bottom);
    Canvas->FillRect(p.Right, p.Top, c.Right, p.Bottom);
}

void TGraph::ChooseWindows(bool bothStackedAxes)
{
    if (Zoom->RangeInForce()) {
        // The zoom's windows stay as they are, unrounded.
        XAxis->ApplyRange();
        YAxis->ApplyRange();
        Layout();
        return;
    }
    if (BarSeriesCount() > 1 && (BarStyle == bsStacked || BarStyle == bs100Stacked)) {
        YAxis->AutoMin = false;
        if (bothStackedAxes)
            YAxis2->AutoMin = false;
    }
    // Nothing changes the layers' points while the windows are chosen.
    std::vector<std::pair<TLayer *, TExtent>> memo;
    extentMemo = &memo;
    struct MemoEnd
    {
        TGraph *Graph;
        ~MemoEnd() { Graph->extentMemo = nullptr; }
    } memoEnd{this};
    const TExtent e1 = PrimaryExtent();
    const TExtent e2 = SecondaryExtent();
    ApplyAxisLimits(*XAxis, *YAxis, World, e1);
    ApplyAxisLimits(*XAxis2, *YAxis2, World2, e2);
    SetWorld(World);
}

void TGraph::WidenWindows()
{
    if (ClipMarkersActive() || Zoom->Depth() > 0 || LayerCount() == 0 || (BarSeriesCount() > 0 && XAxis->Log))
        return;
    WidenRange(World, *XAxis, false, *YAxis);
    WidenRange(World2, *XAxis2, true, *YAxis2);
    ComputeTransforms(PlotRect);
}

void TGraph::PrepareLayout()
{
    if (!ChooseCanvas())
        return;
    ApplyBarStyle();
    ChooseWindows(false);
    WidenWindows();
}

void TGraph::DrawSteps(TWPen *pen)
{
    // Nothing to paint on (no image, no printer): the cursor stays.
    if (!ChooseCanvas())
        return;
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    Canvas->RemoveClip();
    ClipActive = false;
    if (pen)
        pen->SetColor(clBlack);

    ChooseWindows(true);
    ApplyBarStyle();
    WidenWindows();
    LayoutInsideLegend();

    if (!DXFWriter.Active) {
        Canvas->SetBrush(TCanvasBrush{OnPaper() ? clWhite : BackColor, bsSolid});
        FillBackground();
        Gradient->Paint(CanvasRect);
    }
    if (Picture->Style == psFix)
        Picture->Paint();
    Frame->Draw();
    if (Picture->Style != psFix)
        Picture->Paint();
    Title->Draw();
    Foot->Draw();
    if (XAxis->Location == alOutside)
        XAxis->Draw();
    if (YAxis->Location == alOutside)
        YAxis->Draw();
    XAxis2->Draw();
    YAxis2->Draw();
    if (Legend->Style != lsInside)
        Legend->Paint();
    for (auto &legend : ColorLegends)
        legend->Paint();

    bool barsPending = true;
    if (OnBeforeDraw)
        OnBeforeDraw(this);
    for (int32_t i = 0; i < LayerCount(); ++i) {
        TLayer *layer = Layers[size_t(i)];
        if (!layer)
            continue;
        CurrentLayer = layer;
        CurrentUsesX2 = layer->UsesX2();
        CurrentUsesY2 = layer->UsesY2();
        if (ZoomMode == zsIn)
            Host.SetStatusText(2, (Printing() ? QStringLiteral("Now printing ") : QStringLiteral("Now draw ")) +
                                      layer->Name + QStringLiteral("..."));
        if (!Printing() && !PreviewDrawing && !ImageLentNow && ZoomMode == zsIn) {
            const int32_t count = LayerCount();
            Pump::PumpMessages();
            // A handler may have freed the graph, or cleared or changed its
            // list: the layer in hand may be gone.
            if (FreePending || LayerCount() != count || Layers[size_t(i)] != layer)
                return;
        }
        ClipOff(*this);
        ClipToPlotArea(*this);
        if (!CurrentLayer)
            return;
        if (!layer->GetVisible())
            continue;
        const bool barCategory = BarStyle == bsClustered || BarStyle == bsStacked || BarStyle == bs100Stacked;
        if (layer->SeriesStyle() == BarSeriesStyle && barCategory && barsPending && BarCount() > 0 &&
            i == LastBarSeriesIndex()) {
            DrawBarsTogether();
            barsPending = false;
        } else {
            layer->Paint();
        }
    }
    CurrentUsesX2 = CurrentUsesY2 = false;
    if (XAxis->Location == alInside)
        XAxis->Draw();
    if (YAxis->Location == alInside)
        YAxis->Draw();
    if (Annotation)
        Annotation->Paint();
    if (OnAfterDraw)
        OnAfterDraw(this);
    ClipOff(*this);
    if (Legend->Style == lsInside)
        Legend->Paint();
    if (Info->GetVisible())
        Info->Paint();
    Cursors::SetScreenCursor(Cursors::crDefault);
    Host.SetStatusText(2, QString());
}

void TGraph::Layout()
{
    if (!Canvas)
        return;
    {
        // Its set-up is all the layout needs of it: a fresh pen, baseline
        // text in the axes' face.
        TWText text(ImageCanvas ? ImageCanvas.get() : Canvas, PrinterCanvas, XAxis->Font.Name);
    }
    if (!PreviewDrawing)
        CanvasRect = Printing() ? PageRect : ImageRect();

    TRect r = CanvasRect;
    if (YAxis->GetVisible() && !YAxis2->GetVisible())
        r.Right = RoundPixel(CanvasRect.Right * 0.99);
    if (XAxis->GetVisible() && !XAxis2->GetVisible())
        r.Top = CanvasRect.Top + RoundPixel(CanvasRect.Bottom * 0.01);
    Depth3D = RoundPixel((double(r.Right) - r.Left) * View3D);

    Title->Layout(r);
    for (auto &legend : ColorLegends)
        legend->Layout(r);
    Foot->Layout(r);
    // A legend on a side lays out in the room left of the 3D depth; one
    // above or below spans it. The depth's room is kept even while the
    // legend shows nothing.
    const bool sideLegend = Legend->Style == lsRight || Legend->Style == lsLeft;
    const bool rowLegend = Legend->Style == lsBottom || Legend->Style == lsTop;
    if (!rowLegend)
        r.Right -= Depth3D;
    if (sideLegend || rowLegend)
        Legend->Layout(r);
    if (rowLegend)
        r.Right -= Depth3D;
    if (Frame->GetVisible()) {
        const int32_t w = Frame->PixelWidth() - 1;
        InflateRect(r, -w, -w);
    }
    r.Top += Depth3D;
    XAxis->ReserveMargin(r, r);
    XAxis2->ReserveMargin(r, r);
    YAxis->ReserveMargin(r, r);
    YAxis2->ReserveMargin(r, r);

    if (Exaggerate != 0) {
        TRect fitted = r;
        FitRectAspect(fitted, World, Exaggerate);
        const int32_t freedX = (r.Right - r.Left) - (fitted.Right - fitted.Left);
        const int32_t freedY = (r.Bottom - r.Top) - (fitted.Bottom - fitted.Top);
        // Centred in the room it had.
        if (freedX > 0)
            OffsetRect(fitted, freedX / 2, 0);
        if (freedY > 0)
            OffsetRect(fitted, 0, freedY / 2);
        r = fitted;
    }
    PlotRect = r;

    for (TRealRect *w : {&World, &World2}) {
        if (w->X1 == w->X2) {
            w->X1 -= 1;
            w->X2 += 1;
        }
        if (w->Y1 == w->Y2) {
            w->Y1 -= 1;
            w->Y2 += 1;
        }
    }
    if (r.Left == r.Right) {
        r.Left -= 1;
        r.Right += 1;
    }
    if (r.Top == r.Bottom) {
        r.Top -= 1;
        r.Bottom += 1;
    }
    ComputeTransforms(r);
    LayoutInsideLegend();
    Title->SetHorizontalExtent(PlotRect);
    Foot->SetHorizontalExtent(PlotRect);
}

void TGraph::ComputeTransforms(const TRect &r)
{
    const double left = r.Left, right = r.Right, top = r.Top, bottom = r.Bottom;
    KY = (top - bottom) / (World.Y2 - World.Y1);
    BY = bottom - KY * World.Y1;
    KX = (left - right) / (World.X1 - World.X2);
    BX = (right * World.X1 - left * World.X2) / (World.X1 - World.X2);
    KY2 = (top - bottom) / (World2.Y2 - World2.Y1);
    BY2 = bottom - KY2 * World2.Y1;
    KX2 = (left - right) / (World2.X1 - World2.X2);
    BX2 = (right * World2.X1 - left * World2.X2) / (World2.X1 - World2.X2);
}

void TGraph::LayoutInsideLegend()
{
    if (Legend->Style != lsInside)
        return;
    TRect r = PlotRect;
    Legend->Layout(r);
}
