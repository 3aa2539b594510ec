// GraphSeries: TSeries, a graph's data series of TGraphData points, with TMarker, the symbol drawn at a point.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphTypes.h"
#include "platform/ShiftState.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TGraph;
class TLayerTextFile;
class TLineLegend;
class TSeries;

// Drawing styles of a series.
enum TSeriesStyle : uint8_t {
    ssPoints = 1,
    ssLine = 2,
    ssLineAndPoint = 3,
    ssVolume = 4,
    ssArrow = 5,
    ssPiecewiseConstant = 6,
    ssArea = 7,
    ssBar = 8,
    ssMatrix = 9,
    ssZOrderBar = 10,
};

// The names the dialogs show for styles 1 to 8 and 10, "" for any other.
QString SeriesStyleName(uint8_t style);

// A fill colour that marks "draw this symbol with a black brush".
constexpr TColor BlackBrushMark = 0x654321;

class TMarker
{
public:
    // Visible and selected, highlight mode 3 (selection not shown), black pen.
    TMarker(TGraph *graph, TSeries *series, uint8_t style, int32_t size, TColor fillColor);
    // Everything zero: for loading and copying.
    explicit TMarker(TGraph *graph);

    void Assign(const TMarker &source);
    // The fill shaded by the selection, else the series' marker fill colour
    // (a plain series recolours all its markers at once), else FillColor.
    TColor EffectiveFillColor() const;
    // At a world point, shifted to the series' 3D slot.
    void DrawAt(double x, double y);
    // At a pixel, at the given font size (legend samples).
    void DrawAtPixel(int32_t x, int32_t y, int32_t fontSize);
    // The symbol of `style` with extent r pixels centred on (x, y), filled
    // with `color` (black for BlackBrushMark).
    void DrawSymbol(int32_t x, int32_t y, TColor color, int32_t r, int32_t style);

    uint8_t Style = 0;
    int32_t Size = 0;
    TColor FillColor = 0;
    bool Visible = false;
    TColor PenColor = 0;
    TGraph *Graph = nullptr;
    TSeries *Series = nullptr;
    bool Selected = false;
    int32_t HighlightMode = 0;

private:
    // The symbol's extent in pixels at the canvas's current font.
    int32_t extent(int32_t fontSize);
};

class TGraphData
{
public:
    TGraphData(TGraph *graph, TSeries *series);
    ~TGraphData();

    // Coordinates, texts and flags, and a copy of the source's marker.
    void Assign(const TGraphData &source);

    TGraph *Graph = nullptr;
    int32_t Tag = 0;
    int32_t State = 1;
    double PrevX = 0;
    double PrevY = 0;
    double X = 0;
    double Y = 0;
    std::unique_ptr<TMarker> Marker;
    QString Label;
    bool Hittable = true;
    bool SpareFlag = true;
    int32_t SpareNumber1 = 0;
    int32_t SpareNumber2 = 0;
    TSeries *Series = nullptr;
};

// Each point carries the segment that ends at it (PrevX, PrevY to X, Y); the
// list order is the drawing order and x need not grow. A series neither adds
// itself to the graph nor to the legend: its creator does both.
//
// The series keeps its extent as points come and go, so that a paint does not
// go through the points for it: points are added, moved and taken away only
// through the series' own operations (AddPoint, AppendPoint, DeleteHitPoint,
// MovePoint, Clear).
class TSeries : public TLayer
{
public:
    TSeries(TGraph *graph, TColor color, uint8_t style, const QString &name);
    // For building a copy with Assign: shortcuts only.
    explicit TSeries(TGraph *graph);
    ~TSeries() override;

    // Settings, not points.
    void Assign(const TSeries &source);

    // ---- Points ----
    TGraphData *AddPoint(int32_t tag, const QString &label, double x, double y);
    // A point made elsewhere (read from a file) goes to the end as it is.
    TGraphData *AppendPoint(std::unique_ptr<TGraphData> point);
    // The point at the index clamped to the list, which becomes current;
    // none for an empty series.
    TGraphData *GetData(int32_t index);
    // Index 0: the first point's previous end; any other: the end of the
    // point at the index clamped to the list. CurrentPoint becomes the index
    // as given. An empty series leaves p unchanged.
    void GetPoint(int32_t index, TRealPoint &p);
    // 0 outside the list.
    int32_t GetPointTag(int32_t index) const;
    // Takes away the point under the mouse (HitPoint) and rewires its
    // neighbour; the last point gone leaves the series invisible. Recorded
    // in the graph's undo list while it is enabled. False when nothing was
    // there.
    bool DeleteHitPoint();
    // The point with the smallest |dx| + |dy| to the world point, the first
    // on ties; -1 for an empty series.
    virtual int32_t NearestPoint(double x, double y);

    // ---- Settings ----
    void SetLineWidth(int32_t width);
    void SetLineStyle(uint8_t style);
    void SetStyle(uint8_t style);
    // The line width on the output: the screen's pixels, or the printer's
    // width of "a" at LineWidth points.
    int32_t OutputLineWidth();
    int32_t BarSeriesPointCount() const;
    int32_t ZBarSeriesPointCount() const;
    // The marker size new points get: the bar width in pixels for bar series.
    int32_t BarPixelWidth();

    // ---- Layer operations ----
    TColor GetColor() override;
    void SetColor(TColor value) override;
    void SetVisible(bool value) override;
    void Clear() override;
    void Paint() override;
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override;
    int32_t ItemCount() override;
    // The series record with its points and their markers.
    void SaveToText(TLayerTextFile &file) override;
    uint8_t SeriesStyle() const override { return Style; }
    void SetSeriesStyle(uint8_t style) override { SetStyle(style); }
    uint8_t SeriesMarkerStyle() const override { return MarkerStyle; }
    int32_t SeriesBarPixelWidth() override { return BarPixelWidth(); }
    // y of point k as GetPoint gives it.
    double SeriesStackValue(int32_t k) override;
    // Bar k in the graph's bar pass.
    void DrawBar(int32_t index, bool stacked) override;

    // ---- The series' own operations ----
    virtual void GetPointLabel(int32_t index, QString &s);
    virtual void SetMarkerStyle(uint8_t style);
    virtual uint8_t GetMarkerStyle();
    virtual void SetMarkerSize(int32_t size);
    virtual void SetPointTag(int32_t index, int32_t tag);
    virtual void SetMarkerFillColor(TColor color);
    virtual void SetMarkerPenColor(TColor color);
    virtual void UpdateLegendEntry(TLineLegend *entry);
    virtual void DrawStackedBar(int32_t index);
    virtual void DrawClusteredBar(int32_t index);
    virtual void PaintSteps();
    virtual void PaintArrows();
    virtual void PaintLine();
    virtual void PaintMarkers();
    virtual void PaintArea();
    virtual void PaintVolume();
    // Takes the series out of the graph and its legend, repaints, frees it.
    virtual void DeleteSeries();

    // ---- Mouse (pixels of the image) ----
    // HitPoint: the point under the mouse, -1 for none.
    void HitTest(TShiftState shift, int32_t x, int32_t y) override;
    // Claims the press on a hit: the popup on a right press, the gestures
    // of the shortcut bytes on a left one.
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    // The end of a point drag: the series is changed and repainted.
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    // The items of the flags: select, info, edit, delete, hide.
    void CreatePopupMenu() override;
    // Deletes (or, where only hiding is allowed, hides) the point under the mouse.
    void OnDeleteClick(QObject *sender) override;
    void OnPropertiesClick(QObject *sender) override;
    virtual void SetHoverCursor(TShiftState shift);
    // The dragged point follows the pixel row y.
    virtual void MovePoint(int32_t x, int32_t y);
    // The part of the series that depends on point index, drawn with the
    // canvas's pen mode (not-XOR while dragging).
    virtual void DrawDragFeedback(int32_t index, int32_t x, int32_t y);
    virtual void EndDragFeedback();
    // The series' 3D shift in pixels.
    int32_t DepthOffset() const;
    void ToggleSelection();
    void ShowPointInfo();
    // Without a sender only in edit mode: starts dragging the point under the mouse.
    void BeginEdit(QObject *sender);
    void HideSeries();
    // The x of the point nearest to the world point (x itself for lines),
    // MissingValue without points.
    virtual double SnapX(double x, double y);
    // The y of the series' segments at x nearest to y, the end points near
    // the window's edges, else MissingValue.
    virtual double CurveYAt(double x, double y);

    // ---- Settings: what the series stores, its dialogs and its creator set ----
    bool PointsDeletable = false;
    bool InfoItemVisible = true;
    bool PointsHideable = false;
    bool SeriesSelectable = false;
    bool PointsSelectable = false;
    uint8_t LineStyle = 0;
    int32_t LineWidth = 1;
    uint8_t MarkerStyle = 0;
    int32_t MarkerSize = 4;
    TColor MarkerFillColor = 0;
    bool MarkersVisible = true;
    TColor MarkerPenColor = 0;
    uint8_t Style = 0;
    bool CursorFeedback = true;
    bool MouseActions = true;
    bool MoveAllowed = true;
    bool PointColors = false;
    bool PenFollowsColor = true;
    double BarFactor = 0.7;
    bool GradientBars = false;
    bool SpareFlag = false;
    int32_t MarkerStep = 1;
    uint8_t InfoShortcut = 0;
    uint8_t SelectShortcut = 1;
    uint8_t DeleteShortcut = 4;
    QString ValueName;

    // ---- Owned parts, and the legend entry the legend box owns ----
    std::vector<std::unique_ptr<TGraphData>> Points;
    TLineLegend *LegendEntry = nullptr;

    // ---- Paint and mouse state: read accessors (the series' own paint and
    // mouse handling write it) ----
    // The index GetData or GetPoint was asked for last, even beyond the
    // list; readers clamp it.
    int32_t GetCurrentPoint() const { return CurrentPoint; }
    // The pixel of the last press.
    int32_t GetMouseDownX() const { return MouseDownX; }
    int32_t GetMouseDownY() const { return MouseDownY; }
    // The pixel distance of the last line hit.
    int32_t GetHitDistance() const { return HitDistance; }
    // The pixel of the last hit test.
    int32_t GetLastHitX() const { return LastHitX; }
    int32_t GetLastHitY() const { return LastHitY; }
    // The point under the mouse when the series was selected.
    int32_t GetSelectedPoint() const { return SelectedPoint; }
    // The point being dragged.
    int32_t GetDragPoint() const { return DragPoint; }
    // Bit 4: a point is being dragged; bit 16: edit mode is on.
    uint8_t GetDragState() const { return DragState; }

    // ---- Mouse state that the hit tests and the information bubble write ----
    // The last hit was on a marker rather than a line.
    bool MarkerHit = false;

protected:
    // The first step of every hit test: no hit, the pixel kept; true when
    // the series answers the mouse at all (saved and visible).
    bool StartHitTest(int32_t x, int32_t y);
    // The first step of every press: where it was, the hit test, and the
    // graph's active series and point; true on a hit.
    bool PressHit(TShiftState shift, int32_t x, int32_t y);
    // The popup at the pixel, built again so that changed flags show, with
    // the named items hidden.
    void ShowPopupAt(int32_t x, int32_t y, std::initializer_list<const char *> hidden = {});
    // Pen in the series colour (darker by 64 with a 3D depth), copy mode,
    // LineStyle, OutputLineWidth; solid brush in the series colour.
    void SetCommonPenAndBrush();
    bool HasDepth() const;
    // The y axis this series is drawn against is logarithmic.
    bool OwnYLog() const;
    bool OwnXLog() const;
    // The lower edge of the visible y range, as a value (10 to the power on
    // a logarithmic axis).
    double VisibleBottom() const;
    // The z-ordered bar of point i.
    void DrawZOrderBar(int32_t index);
    // The clustered bar of point i as the bar pass draws it: x ends held to
    // the window, y from the base (Y1) to the top (Y2), cut to the window's
    // top; false when it lies outside the window.
    bool ClusteredBarRect(int32_t index, TRealRect &bar, bool &cut);
    // The x ends of the stacked bar of point i.
    void StackedBarEnds(int32_t index, double &left, double &right);
    // The x ends of the z-ordered bar of point i; on a linear x axis the
    // marker size becomes its pixel width plus 10. False without points.
    bool zOrderOutline(int32_t index, double &left, double &right);
    // A top above the window is cut to its upper edge; true when cut.
    bool cutTop(double &top) const;
    // The top and side bands in topShade and darker by 64, then the front
    // in the series colour (its pen darker by 80 when asked).
    void drawBarFaces(const TRealRect &bar, double top, TColor topShade, bool frontPenDarker);

private:
    int32_t CurrentPoint = 0;
    int32_t MouseDownX = 0;
    int32_t MouseDownY = 0;
    int32_t HitDistance = 0;
    int32_t LastHitX = 0;
    int32_t LastHitY = 0;
    int32_t SelectedPoint = 0;
    int32_t DragPoint = 0;
    uint8_t DragState = 0;

    void refreshLegendEntry();
    // A change to every point's marker, then the legend entry refreshed.
    void setMarkers(const std::function<void(TMarker &)> &set);
    // The undo list's copy of a point (and, after the last one, of the
    // series) that leaves the series.
    void recordDeletion(const TGraphData &point, bool last);
    // The hit tests of styles 1 to 7, 8 and 10; true on a hit.
    bool hitLines(int32_t x, int32_t y);
    bool hitBars(int32_t x, int32_t y);
    bool hitZOrderBars(int32_t x, int32_t y);
    // The drag feedback of the dragged point and the one before it.
    void drawDragPair();
    void recordUndo(void *object, int code);

    // The ranges of the points' ends as GetExtent goes through them: x of
    // every point, y of every point but the last (which the steps leave
    // out). A change that may take away an end of a range has the next
    // GetExtent go through the points again.
    struct TRange
    {
        double Min = 1e38;
        double Max = -1e38;
    };
    TRange KeptX;
    TRange KeptYBeforeLast;
    bool KeptValid = true;

    void keepAppended(const TGraphData *previousLast, const TGraphData &added);
    void rescanExtent();
    // Around a change of `count` points from `first` on: their ends leave
    // the kept ranges before it and enter them after it.
    void keepLeaving(int32_t first, int32_t count);
    void keepEntering(int32_t first, int32_t count);
};
