// Graph: TGraph, the plotting engine behind one plot: its layers, axes, world windows, transforms and popup menu.
#include "graph/Graph.h"

#include "graph/GraphClasses.h"
#include "graph/GraphHost.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLayer.h"
#include "graph/GraphLegends.h"
#include "graph/GraphNicenums.h"
#include "graph/GraphUndo.h"
#include "graph/GraphZoom.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

#include <QImage>
#include <QMenu>

#include <algorithm>
#include <stdexcept>
#include <string>

// The host falls back to the default one when none is given. The annotation layer is created
// through it before the other parts.
TGraph::TGraph(GraphHost *host, QImage *image)
    : NiceNumbers(std::make_unique<TNiceNumbers>(10, 0, 1)), Host(host ? *host : DefaultGraphHost())
{
    MinimumLogValue = 1e-10;
    PopupMenuItems = TPopupMenuItems{piProperties};
    Annotation.reset(Host.CreateAnnotationLayer(*this));
    BuildPopupMenu();
    Title = std::make_unique<TGraphTitle>(this, true);
    Foot = std::make_unique<TGraphTitle>(this, false);
    Undo = std::make_unique<TGraphUndo>();
    // Without an image there is no canvas: MeasureTextUnit then returns 0 and ImageRect is empty.
    if (image) {
        ImageCanvas = std::make_unique<TPainterCanvas>(image);
        Canvas = ImageCanvas.get();
    }
    Image = image;
    CanvasRect = ImageRect();
    Zoom = std::make_unique<TZoom>(this);
    // The windows are set before the primary axes are built from World's ends.
    World = TRealRect{0, 0, 1, 1};
    World2 = TRealRect{0, 0, 1, 1};
    Picture = std::make_unique<TGraphPicture>(this);
    XAxis = std::make_unique<TXAxis>(this, World.X1, World.X2);
    YAxis = std::make_unique<TYAxis>(this, World.Y1, World.Y2);
    XAxis2 = std::make_unique<TXAxis2>(this);
    YAxis2 = std::make_unique<TYAxis2>(this);
    Frame = std::make_unique<TGraphFrame>(this);
    Info = std::make_unique<TGraphInfo>(this);
    BackColor = clBtnFace;
    Color = clWhite;
    Font.Name = QStringLiteral("Arial");
    ClipMarkers = false;
    Gradient = std::make_unique<TGraphGradient>(this, clSilver, clWhite, gsNone);
    Legend = std::make_unique<TWLegend>(this);
    for (auto &legend : ColorLegends)
        legend = std::make_unique<TColorLegend>(this);
    Legend->SetColor(clWhite);
}

TGraph::~TGraph()
{
    // The layers go first, each dropped from the current layer, active series and information
    // bubble, before the annotation layer.
    FreeLayers();
    Annotation.reset();
}

void TGraph::UseImageCanvas()
{
    Canvas = ImageCanvas.get();
}

TRect TGraph::ImageRect() const
{
    if (!Image)
        return TRect{};
    const QSize size = WidgetPixels(*Image);
    return TRect{0, 0, size.width(), size.height()};
}

TImageSwap::TImageSwap(TGraph &graph, QImage *image)
    : graph_(graph), image_(graph.Image), lent_(graph.ImageLentNow)
{
    graph_.ImageLentNow = true;
    // The canvas set aside must stop painting before the graph's image changes under it.
    if (graph_.ImageCanvas)
        graph_.ImageCanvas->EndPaint();
    canvas_ = std::move(graph_.ImageCanvas);
    graph_.Image = image;
    graph_.ImageCanvas = std::make_unique<TPainterCanvas>(image);
    graph_.UseImageCanvas();
}

TImageSwap::~TImageSwap()
{
    graph_.Image = image_;
    // Replacing the lent image's canvas destroys it before the old canvas takes over again.
    graph_.ImageCanvas = std::move(canvas_);
    graph_.UseImageCanvas();
    graph_.ImageLentNow = lent_;
}

TCanvasSwap::TCanvasSwap(TGraph &graph, TCanvas *canvas) : graph_(graph), kept_(graph.Canvas)
{
    // Only the drawing target changes; ImageCanvas and Image stay, and UseImageCanvas would undo
    // the swap.
    graph.Canvas = canvas;
}

TCanvasSwap::~TCanvasSwap()
{
    graph_.Canvas = kept_;
}

TPrinting::TPrinting(TGraph &graph, TCanvas &printer) : graph_(graph)
{
    graph.PrinterCanvas = &printer;
}

TPrinting::~TPrinting()
{
    graph_.PrinterCanvas = nullptr;
}

int32_t TGraph::MeasureTextUnit()
{
    if (!Canvas)
        return 0;
    const TCanvasFont kept = Canvas->Font();
    Canvas->SetFontName(QStringLiteral("Arial"));
    Canvas->SetFontSize(1);
    const int32_t unit = Canvas->TextHeight(QStringLiteral("a"));
    // Takes the font the canvas holds after measuring and puts back only its name and size.
    TCanvasFont restored = Canvas->Font();
    restored.Name = kept.Name;
    restored.Size = kept.Size;
    Canvas->SetFont(restored);
    return unit;
}

int32_t TGraph::AddLayer(TLayer *layer)
{
    Layers.push_back(layer);
    // The index of the new layer, which always goes to the end.
    return LayerCount() - 1;
}

void TGraph::DeleteLayer(int32_t index)
{
    // GetLayer throws for a bad index before the handler runs.
    TLayer *layer = GetLayer(index);
    if (OnDeleteSeries)
        OnDeleteSeries(layer);
    // The handler may have changed the list; the entry goes by identity.
    const int32_t at = IndexOfLayer(layer);
    if (at >= 0)
        Layers.erase(Layers.begin() + at);
    // References are dropped even if the handler already took the entry out. The layer is not
    // deleted here.
    forget(layer);
}

void TGraph::Clear()
{
    FreeLayers();
    Legend->Clear();
    for (auto &legend : ColorLegends)
        legend->Clear();
    // Custom labels are cleared on the primary axes only.
    XAxis->ClearCustomLabels();
    YAxis->ClearCustomLabels();
    CurrentLayer = nullptr;
}

void TGraph::FreeLayers()
{
    std::vector<TLayer *> leaving;
    // The list is emptied before any layer is deleted, so during the deletes no entry points to a
    // freed layer.
    leaving.swap(Layers);
    for (TLayer *layer : leaving) {
        forget(layer);
        delete layer;
    }
}

void TGraph::forget(const TLayer *layer)
{
    if (CurrentLayer == layer)
        CurrentLayer = nullptr;
    if (ActiveSeries == layer)
        ActiveSeries = nullptr;
    // Info is null while the constructor has not yet made it.
    if (Info)
        Info->ForgetLayer(layer);
}

TLayer *TGraph::GetLayer(int32_t index) const
{
    if (index < 0 || index >= LayerCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return Layers[size_t(index)];
}

int32_t TGraph::LayerCount() const
{
    return int32_t(Layers.size());
}

int32_t TGraph::IndexOfLayer(const TLayer *layer) const
{
    const auto it = std::find(Layers.begin(), Layers.end(), layer);
    return it == Layers.end() ? -1 : int32_t(it - Layers.begin());
}

TLayer *TGraph::FindSeriesByName(const QString &name) const
{
    // Compares upper-cased names, so the match ignores case; the first match wins.
    const QString wanted = name.toUpper();
    for (TLayer *layer : Layers)
        if (layer->Name.toUpper() == wanted)
            return layer;
    return nullptr;
}

bool TGraph::IsEmpty() const
{
    // True also when there are no layers, or when every layer has no items.
    return std::none_of(Layers.begin(), Layers.end(), [](TLayer *layer) { return layer->ItemCount() > 0; });
}

void TGraph::ClearSelection()
{
    for (TLayer *layer : Layers)
        if (layer->GetSelected())
            layer->ClearSelected();
}

int32_t TGraph::LargestMarkerSize() const
{
    int32_t largest = 0;
    for (TLayer *layer : Layers)
        if (layer->SeriesStyle() != 0 && layer->GetVisible())
            largest = std::max(largest, layer->SeriesBarPixelWidth());
    return largest;
}

bool TGraph::layerUsesX2() const
{
    // Without a current layer the primary axes answer.
    return CurrentLayer && CurrentLayer->UsesX2();
}

bool TGraph::layerUsesY2() const
{
    return CurrentLayer && CurrentLayer->UsesY2();
}

bool TGraph::CurrentXLog() const
{
    return layerUsesX2() ? XAxis2->Log : XAxis->Log;
}

bool TGraph::CurrentXInverted() const
{
    return layerUsesX2() ? XAxis2->Inverted : XAxis->Inverted;
}

bool TGraph::CurrentYLog() const
{
    return layerUsesY2() ? YAxis2->Log : YAxis->Log;
}

bool TGraph::CurrentYInverted() const
{
    return layerUsesY2() ? YAxis2->Inverted : YAxis->Inverted;
}

bool TGraph::ClipMarkersActive() const
{
    // Marker clipping is off while any bar series is drawn.
    return ClipMarkers && BarCount() == 0;
}

void TGraph::SetModified(bool value)
{
    Modified = value;
    // Setting true leaves the layers' flags as they are.
    if (!value)
        for (TLayer *layer : Layers)
            layer->Modified = false;
}
