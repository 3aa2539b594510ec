// Graph: TGraph, the plotting engine behind one plot: its layers, axes, world windows, transforms and popup menu.
#pragma once

#include "graph/GraphAxes.h"
#include "graph/GraphDXFUtils.h"
#include "graph/GraphTypes.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"
#include "platform/ShiftState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GraphHost;
class QImage;
class QMenu;
class TPainterCanvas;
class TGraphFrame;
class TGraphGradient;
class TGraphInfo;
class TGraphPicture;
class TGraphTitle;
class TGraphUndo;
class TLayer;
class TLayerTextFile;
class TZoom;
class TNiceNumbers;
class TPoly;
class TColorLegend;
class TWLegend;
class TWPen;

// A data extent; the empty one has minima 1e38 and maxima -1e38.
struct TExtent
{
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
};

// Series styles the graph itself tells apart.
enum : uint8_t { BarSeriesStyle = 8, MatrixSeriesStyle = 9, ZOrderBarSeriesStyle = 10 };

// The number of colours in the table that new series take their colours
// from, and colour `index` mod that number (red, blue, green, teal ...).
constexpr int32_t SeriesTableSize = 16;
TColor SeriesTableColor(int32_t index);

// The graph owns its layers, axes, legends, title and foot, frame, gradient,
// picture, zoom, information bubble, annotation layer, undo list and popup
// menu (the owned parts below).
class TGraph
{
public:
    // The host stands for the plot that holds the graph (the default host
    // when none); the image is what the graph paints into on screen. Neither
    // is owned. The graph draws on the image through its own canvas: whoever
    // replaces or resizes the image ends that canvas's painting first
    // (ImageCanvas->EndPaint()).
    TGraph(GraphHost *host, QImage *image);
    // Never while a paint runs: use Free, which waits for the paint's end.
    virtual ~TGraph();
    // Frees the graph now, or at the end of the paint that is running (a
    // handler run by the paint's message turn may free it).
    void Free();
    // Free was called during the paint that is running.
    bool FreeRequested() const { return FreePending; }

    TGraph(const TGraph &) = delete;
    TGraph &operator=(const TGraph &) = delete;

    // For owners that hold the graph: frees it through Free.
    struct Deleter
    {
        void operator()(TGraph *graph) const { graph->Free(); }
    };

    // ---- Layer list (0-based; the graph owns its layers) ----
    int32_t AddLayer(TLayer *layer);
    // Fires OnDeleteSeries, then takes the entry out; the caller frees the
    // layer. Throws std::out_of_range for an invalid index.
    void DeleteLayer(int32_t index);
    void Clear();
    void FreeLayers();
    TLayer *GetLayer(int32_t index) const;
    int32_t LayerCount() const;
    int32_t IndexOfLayer(const TLayer *layer) const;
    TLayer *FindSeriesByName(const QString &name) const;
    bool IsEmpty() const;
    void ClearSelection();

    // ---- Queries ----
    TRect GetPlotRect() const { return PlotRect; }
    // The height of "a" in Arial at size 1 on the current canvas; the canvas
    // font keeps its name and size.
    int32_t MeasureTextUnit();
    int32_t LargestMarkerSize() const;
    bool CurrentXLog() const;
    bool CurrentXInverted() const;
    bool CurrentYLog() const;
    bool CurrentYInverted() const;
    bool ClipMarkersActive() const;
    void SetClipMarkers(bool value) { ClipMarkers = value; }
    // False also clears every layer's change flag.
    void SetModified(bool value);

    // ---- Bar series (visible series of style 8 or 10) ----
    int32_t BarCount() const;
    int32_t BarSeriesCount() const;
    void ApplyBarStyle();
    int32_t MaxBarPointCount() const;
    int32_t BarIndex(const TLayer *series) const;
    int32_t DepthIndex(const TLayer *series) const;
    int32_t DepthCount() const;

    // ---- Defaults for new series ----
    // -1 when every table colour and both variants of each are in use.
    TColor NextFreeColor() const;
    // NextFreeColor; when every colour is taken, the series colour table's
    // entry of the layer count (mod 16).
    TColor NewSeriesColor() const;
    int32_t NextFreeMarkerStyle() const;

    // ---- Transforms ----
    double SafeLog10(double x) const;
    int32_t XToScreen(double x) const;
    int32_t X2ToScreen(double x) const;
    int32_t YToScreen(double y) const;
    int32_t Y2ToScreen(double y) const;
    double ScreenToX(double px) const;
    double ScreenToX2(double px) const;
    double ScreenToY(double py) const;
    double ScreenToY2(double py) const;
    // The screen direction, in whole degrees, of a world direction.
    int32_t ScreenAngle(double angle) const;
    void GetWorld(TRealRect &r) const;
    void GetRawWorld(TRealRect &r) const;
    void GetRealWorld(TRealRect &r) const;
    void SetWorld(const TRealRect &r);
    void WorldToScreenRect(const TRealRect &r, TRect &rect) const;
    static bool SegmentIntersection(const TRealPoint &p1, const TRealPoint &p2, const TRealPoint &q1,
                                    const TRealPoint &q2, TRealPoint &p);

    // ---- World drawing primitives ----
    void DrawWorldLine(double x1, double y1, double x2, double y2);
    // DrawWorldLine for the many segments of one layer's paint: the window,
    // the 3D slot and the axes' logarithms are worked out once. Pen, layer
    // and axes stay as they are while it is used.
    class TWorldLines
    {
    public:
        explicit TWorldLines(TGraph &graph);
        void Draw(double x1, double y1, double x2, double y2);

    private:
        TGraph &graph_;
        TRealRect window_;
        bool xLog_, yLog_;
        // The end of the segment drawn last and its pixel.
        bool haveEnd_ = false;
        double endX_ = 0, endY_ = 0;
        int32_t endPx_ = 0, endPy_ = 0;
    };
    void DrawWorldRibbon(double x1, double y1, double x2, double y2);
    void DrawBarRibbon(double x1, double y1, double x2, double y2);
    void DrawWorldRect(const TRealRect &r);
    void DrawWorldBar(const TRealRect &r, bool gradient);
    void FillWorldRect(const TRealRect &r);
    void DrawWorldPolygon(const TPoly &poly);
    void DrawWorldPolygon3D(const TPoly &poly);
    void DrawWorldEllipse(const TRealRect &r);

    // ---- Paint pipeline ----
    // Paints the whole graph on the current target; does nothing while a
    // paint runs. A failure is reported once until a paint succeeds.
    virtual void Draw();
    // The layout and windows of Draw without painting.
    void PrepareLayout();
    // Places titles, frame and axes in the canvas rectangle; sets PlotRect,
    // Depth3D and the transforms.
    void Layout();
    TExtent PrimaryExtent();
    TExtent SecondaryExtent();
    virtual void DataExtent(double &xMin, double &xMax, double &yMin, double &yMax);
    virtual void DataExtent2(double &xMin, double &xMax, double &yMin, double &yMax);
    // Reads the layers of an open layer text file and adds them; a record
    // that cannot be read is reported and loading goes on.
    virtual void LoadFromText(TLayerTextFile &file);
    // The window's automatic or unset ends from the extent, fixed ends from
    // the axes; inverted axes held in drawing order.
    void ApplyAxisLimits(TAxis &xAxis, TAxis &yAxis, TRealRect &w, const TExtent &e);
    // Widens automatic ends by a few pixels or the bar width.
    void WidenRange(TRealRect &w, TAxis &xAxis, bool secondary, TAxis &yAxis);
    void VisibleExtent(double &xMin, double &xMax, double &yMin, double &yMax);
    void BarExtent(double &xMin, double &xMax, double &yMin, double &yMax);
    int32_t MaxBarItemCount() const;
    int32_t LastBarSeriesIndex() const;
    void DrawBarsTogether();
    // The eight transform coefficients from a plot rectangle and the windows.
    void ComputeTransforms(const TRect &r);

    // ---- Mouse (pixels of the image; (-1, -1) is ignored) ----
    // Legend drags first, then the zoom, the annotation figures, the
    // information bubbles and the layers from the topmost down; keeps the
    // status bar's read-out current.
    virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
    // A right press nobody claimed opens the popup menu.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    // The plot area, reaching the 3D depth further up and right.
    bool InSensitiveArea(int32_t x, int32_t y) const;

    // ---- Popup menu ----
    void BuildPopupMenu();
    // The next left drag selects a range.
    void ZoomInClick();
    // Back to the view before the first zoom, zoom mode off.
    void ZoomOutClick();
    void CopyToClipboard();
    // The picture as files and the clipboard take it: in the graph's pixels
    // (the widget's), as at 96 dpi. Where the image has finer ones (a screen
    // of more dots per inch) the graph is painted anew at that size, or,
    // while a paint runs, the image is reduced to it. Null without an image.
    QImage OutputPicture();
    void SaveAs();
    void Print();
    void ShowHelp();
    void ShowProperties();

    // ---- Paint state: read accessors (the pipeline writes it) ----
    // The canvas of the current paint: the image's, the printer's or the
    // metafile's; none without an image.
    TCanvas *GetCanvas() const { return Canvas; }
    // The image in the graph's pixels, which are the widget's: on a screen of
    // finer pixels the image has more of its own. Empty without an image.
    TRect ImageRect() const;
    // The graph paints into an image lent to it (TImageSwap): a paint takes
    // no message turn then, whose handlers could free the graph or take the
    // image back while the paint uses them.
    bool ImageLent() const { return ImageLentNow; }
    // The layer whose axes the transforms and primitives follow.
    TLayer *GetCurrentLayer() const { return CurrentLayer; }
    // The transforms work on the secondary axes.
    bool GetCurrentUsesX2() const { return CurrentUsesX2; }
    bool GetCurrentUsesY2() const { return CurrentUsesY2; }
    // The clip area last set on the plot area.
    TRect GetClipRect() const { return ClipRect; }
    // pixel x = KX * x + BX, pixel y = KY * y + BY; the secondary axes' alike.
    double GetKX() const { return KX; }
    double GetBX() const { return BX; }
    double GetKY() const { return KY; }
    double GetBY() const { return BY; }
    double GetKX2() const { return KX2; }
    double GetBX2() const { return BX2; }
    double GetKY2() const { return KY2; }
    double GetBY2() const { return BY2; }
    // A paint is running: a second one returns at once, mouse events only
    // show the hourglass.
    bool GetBusy() const { return Busy; }
    // The printer's canvas while this graph prints a page (TPrinting), else
    // none; "printing" is this graph's alone.
    TCanvas *GetPrinterCanvas() const { return PrinterCanvas; }
    bool Printing() const { return PrinterCanvas != nullptr; }
    // Printing or drawing the print preview: white lines and texts are drawn
    // black, relief copies silver.
    bool OnPaper() const { return Printing() || PreviewDrawing; }
    // A clip of ClipToPlotArea or ClipAbovePlotBottom is in force.
    bool GetClipActive() const { return ClipActive; }

    // The ways others put paint state in force, each for its one purpose.
    // The layer that the mouse handling or the information bubble works on
    // (the pipeline sets each layer it paints).
    void SetCurrentLayer(TLayer *layer) { CurrentLayer = layer; }
    // The graph draws on its image's canvas again, after a paint on a
    // target that goes away (a metafile, a preview page).
    void UseImageCanvas();
    // Paints no more (while the program ends): Draw returns at once as
    // during a paint. False, and nothing changes, while a paint runs.
    bool StopPainting();
    // Ends what StopPainting began.
    void ResumePainting();

    // ---- Settings: what the plot component, its dialogs and the user set ----
    // The printer page area; the print dialog sets it before printing.
    TRect PageRect;
    bool ClipMarkers = false;
    double Exaggerate = 0;
    TGraphEvent OnAfterDraw;
    TGraphEvent OnBeforeDraw;
    TGraphDeleteEvent OnDeleteSeries;
    TZoomStyle ZoomMode = zsIn;
    bool UndoEnabled = false;
    bool ReplaceOnLoad = false;
    TPopupMenuItems PopupMenuItems{piProperties};
    QString IniFileName;
    QString PrintIniFileName;
    TColor Color = clWhite;
    TColor BackColor = clBtnFace;
    double View3D = 0;
    double MinimumLogValue = 1e-10;
    TBarStyle BarStyle = bsClustered;
    // While a host keeps it active, the world primitives, series and markers
    // of this graph write their shapes here instead of drawing them.
    TDXF DXFWriter;

    // ---- Layout and windows: the pipeline computes them at every paint;
    // some have one more writer: the zoom moves the windows, the print
    // preview sets the canvas rectangle, a colour legend measures the text
    // unit, a contour keeps its extent, stacked bars keep their base ----
    TExtent LastExtent;
    TRect PlotRect;
    TRect CanvasRect;
    TRealRect World{0, 0, 1, 1};
    TRealRect SavedWorld;
    TRealRect World2{0, 0, 1, 1};
    double StackBase = 0;
    int32_t Depth3D = 0;
    bool LogRangeFailed = false;
    int32_t TextUnit = 0;

    // ---- Mouse and loading state ----
    TLayer *ActiveSeries = nullptr; // a series
    int32_t ActivePoint = 0;
    bool InfoBubbleRemoved = false;
    bool Modified = false;
    int32_t LoadLine = 0;
    QString LoadErrorPrefix;

    // ---- Owned parts, and what the graph works with but does not own ----
    std::unique_ptr<TNiceNumbers> NiceNumbers;
    GraphHost &Host;         // not owned
    QImage *Image = nullptr; // not owned
    std::unique_ptr<TPainterCanvas> ImageCanvas;
    // The annotation figures, created first of the parts through the host;
    // none when the host has no annotations.
    std::unique_ptr<TLayer> Annotation;
    std::unique_ptr<TXAxis> XAxis;
    std::unique_ptr<TYAxis> YAxis;
    std::unique_ptr<TXAxis2> XAxis2;
    std::unique_ptr<TYAxis2> YAxis2;
    // A scratch font that annotation texts size.
    TCanvasFont Font;
    std::unique_ptr<TGraphUndo> Undo;
    std::vector<TLayer *> Layers;
    std::unique_ptr<QMenu> PopupMenu;
    std::unique_ptr<TGraphTitle> Title;
    std::unique_ptr<TGraphTitle> Foot;
    std::unique_ptr<TZoom> Zoom;
    std::unique_ptr<TGraphPicture> Picture;
    std::unique_ptr<TGraphFrame> Frame;
    std::unique_ptr<TGraphInfo> Info;
    std::unique_ptr<TGraphGradient> Gradient;
    // The series legend and the colour legends, painted by the graph itself.
    std::unique_ptr<TWLegend> Legend;
    std::array<std::unique_ptr<TColorLegend>, 10> ColorLegends;

private:
    friend class TLayerAxes;
    friend class TPrimaryAxes;
    friend class TCanvasSwap;
    friend class TImageSwap;
    friend class TPrinting;
    // The pipeline's clip steps, kept with the plotting utilities.
    friend void ClipToPlotArea(TGraph &graph);
    friend void ClipAbovePlotBottom(TGraph &graph);
    friend void ClipOff(TGraph &graph);

    // ---- Paint state (written by the pipeline only) ----
    TCanvas *Canvas = nullptr;
    TLayer *CurrentLayer = nullptr;
    bool CurrentUsesX2 = false;
    bool CurrentUsesY2 = false;
    TRect ClipRect;
    bool ClipActive = false;
    TCanvas *PrinterCanvas = nullptr; // put in force by TPrinting
    double BX = 0, BY = 0, KX = 0, KY = 0;
    double BX2 = 0, BY2 = 0, KX2 = 0, KY2 = 0;
    bool Busy = false;
    bool ImageLentNow = false; // put in force by TImageSwap

    // The status bar's read-out of the world point under the mouse.
    void ShowReadOut(double wx, double wy);
    void ClearReadOut();
    // The layers' mouse operations, topmost first, each with its axes in
    // force; the first that hits.
    TLayer *HitLayer(TShiftState shift, int32_t x, int32_t y);
    TLayer *PressLayer(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

    // The steps of Draw between taking and releasing Busy; they stop early
    // when the graph was cleared, changed or freed during a message turn.
    void DrawSteps(TWPen *pen);
    // Steps 3 to 5 of a paint: canvas, canvas rectangle, text unit; false
    // without a canvas.
    bool ChooseCanvas();
    // An inside series legend anchors itself in the plot area.
    void LayoutInsideLegend();
    void ChooseWindows(bool bothStackedAxes);
    // The canvas in the background colour (the current brush).
    void FillBackground();
    void WidenWindows();
    // The layers' extent before the rules of the pipeline: x from the
    // layers on the secondary x axis or the others, likewise y.
    TExtent ScanExtent(bool secondaryX, bool secondaryY, bool &gotX, bool &gotY, bool withItemsOnly);
    // A layer's own extent; while the windows are chosen each layer is
    // scanned once (a series of a million points takes milliseconds).
    TExtent layerExtent(TLayer *layer);
    std::vector<std::pair<TLayer *, TExtent>> *extentMemo = nullptr;
    // The y range of stacked and 100% stacked bars.
    void StackExtent(TExtent &e, bool dataExtentRules);
    bool FreePending = false;
    // A failed paint was reported and no paint has succeeded since.
    bool FailureReported = false;

    // k * v + b, with v first as its logarithm on a logarithmic axis.
    double rawPixel(bool log, double k, double b, double v) const;
    bool layerUsesX2() const;
    bool layerUsesY2() const;
    // Drops references to a layer that leaves the list.
    void forget(const TLayer *layer);
    // The current layer's 3D shift in pixels and the depth of one slot; 0
    // while there are no slots.
    int32_t layerOffset() const;
    int32_t slotWidth() const;
    // The current layer's name for DXF records and the pen's colour.
    QString dxfLayer() const;
    TColor dxfColor() const;
    // Clips a world segment (in the axes' units) to the window w; false when
    // nothing of it is left. xSlack widens the inside test in x, and a
    // lowered bottom lets bar edges pass.
    bool clipSegment(const TRealRect &w, double &x1, double &y1, double &x2, double &y2, double xSlack,
                     bool barBottom) const;
    // A segment ready for drawing: clipped, in pixels; false when nothing is
    // left.
    bool ribbonEnds(double x1, double y1, double x2, double y2, double xSlackPixels, bool barBottom, QPoint &a,
                    QPoint &b);
    void drawRibbon(QPoint a, QPoint b);
    // Clamps a bar or rectangle to the real window; false when it lies
    // outside.
    bool clampToWorld(TRealRect &r, bool testY) const;
    void drawPolygon(const TPoly &poly, int32_t offset);
};

// A layer's axes in force while the scope lasts (the transforms follow
// CurrentUsesX2 and CurrentUsesY2); the primary axes afterwards.
class TLayerAxes
{
public:
    TLayerAxes(TGraph &graph, TLayer &layer);
    ~TLayerAxes();
    TLayerAxes(const TLayerAxes &) = delete;
    TLayerAxes &operator=(const TLayerAxes &) = delete;

private:
    TGraph &graph_;
};

// The primary axes in force while the scope lasts (a legend anchors itself
// to world values); the axes in force before afterwards.
class TPrimaryAxes
{
public:
    explicit TPrimaryAxes(TGraph &graph);
    ~TPrimaryAxes();
    TPrimaryAxes(const TPrimaryAxes &) = delete;
    TPrimaryAxes &operator=(const TPrimaryAxes &) = delete;

private:
    TGraph &graph_;
    bool x2_, y2_;
};

// The graph draws on another canvas while the scope lasts (a sample or a
// scratch image); on the canvas it had afterwards.
class TCanvasSwap
{
public:
    TCanvasSwap(TGraph &graph, TCanvas *canvas);
    ~TCanvasSwap();
    TCanvasSwap(const TCanvasSwap &) = delete;
    TCanvasSwap &operator=(const TCanvasSwap &) = delete;

private:
    TGraph &graph_;
    TCanvas *kept_;
};

// The graph paints into another image (a preview's page, a picture at other
// pixels) while the scope lasts, through a canvas of its own; afterwards into
// the image it had, with the canvas it had. Never while a paint runs.
class TImageSwap
{
public:
    TImageSwap(TGraph &graph, QImage *image);
    ~TImageSwap();
    TImageSwap(const TImageSwap &) = delete;
    TImageSwap &operator=(const TImageSwap &) = delete;

private:
    TGraph &graph_;
    QImage *image_;
    std::unique_ptr<TPainterCanvas> canvas_;
    bool lent_;
};

// The graph prints a page on the printer's canvas while the scope lasts: it
// paints there, and its drawing follows the printing rules; afterwards it
// prints no more. Other graphs paint as before meanwhile.
class TPrinting
{
public:
    TPrinting(TGraph &graph, TCanvas &printer);
    ~TPrinting();
    TPrinting(const TPrinting &) = delete;
    TPrinting &operator=(const TPrinting &) = delete;

private:
    TGraph &graph_;
};

// The transforms are inline: a series transforms four values a segment.

namespace GraphPixels {
// Pixels stay within 2^27 so that sums and differences of them never leave
// the 32-bit range; a value that is not a number lies far to the left or top.
constexpr double PixelLimit = 134217728.0;

inline int32_t ToPixel(double v)
{
    if (v != v)
        return -int32_t(PixelLimit);
    return RoundPixel(v < -PixelLimit ? -PixelLimit : v > PixelLimit ? PixelLimit : v);
}
} // namespace GraphPixels

inline double TGraph::rawPixel(bool log, double k, double b, double v) const
{
    if (log)
        v = SafeLog10(v);
    return k * v + b;
}

inline int32_t TGraph::XToScreen(double x) const
{
    return CurrentUsesX2 ? X2ToScreen(x) : GraphPixels::ToPixel(rawPixel(XAxis->Log, KX, BX, x));
}

inline int32_t TGraph::X2ToScreen(double x) const
{
    return GraphPixels::ToPixel(rawPixel(XAxis2->Log, KX2, BX2, x));
}

inline int32_t TGraph::YToScreen(double y) const
{
    return CurrentUsesY2 ? Y2ToScreen(y) : GraphPixels::ToPixel(rawPixel(YAxis->Log, KY, BY, y));
}

inline int32_t TGraph::Y2ToScreen(double y) const
{
    return GraphPixels::ToPixel(rawPixel(YAxis2->Log, KY2, BY2, y));
}
