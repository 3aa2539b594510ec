// GraphClasses (legends): the series legend box, the colour legend boxes and the entries of the series legend.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TAbstractLegend;
class TGraph;
class TMarker;

// ---- Entries ---------------------------------------------------------------------

// One entry of the series legend: a sample of how its layer is drawn, then
// the layer's name. The box places it (X, Y) and asks it to paint.
class TLegend : public TGraphAbstract
{
public:
    TLegend(TGraph *graph, const QString &text);
    ~TLegend() override;

    // With a layer: shown only while the layer is shown too.
    bool GetVisible() override;
    virtual int32_t EntryWidth();
    virtual int32_t EntryHeight();
    virtual void PaintEntry();
    virtual void SetPosition(int32_t x, int32_t y);
    virtual void DrawSample();
    // LineWidth on screen; the printer's width of "a" at LineWidth points.
    int32_t OutputLineWidth();

    int32_t X = 0;
    int32_t Y = 0;
    uint16_t LineWidth = 0;
    QString Text;
    TGraph *Graph = nullptr;
    TLayer *Series = nullptr;
    std::unique_ptr<TMarker> Marker;
    uint8_t SampleStyle = 0;
    TPenStyle PenStyle = psSolid;

protected:
    // The graph's series legend box.
    TAbstractLegend *box() const;
    // The canvas font set to the box font; false without a canvas.
    bool useBoxFont();
    // The box stands right of the plot with a shadow: samples and texts move
    // left by the shadow.
    int32_t shadowShift() const;
};

class TLineLegend : public TLegend
{
public:
    explicit TLineLegend(TGraph *graph);
    void DrawSample() override;
};

class TContourLegend : public TLegend
{
public:
    TContourLegend(TGraph *graph, const QString &text);
    void DrawSample() override;
};

// ---- Boxes -------------------------------------------------------------------------

// Left <= x <= Right and Top <= y <= Bottom, edges included.
bool PointInBox(const TRect &r, const TPoint &p);

// The palette index of a value on the layer's eight colour levels; -1 where
// the layer clips the value away.
int32_t ColorIndexOfValue(const TLayer &layer, double value);

// A box on one side of the plot, or inside it anchored to world coordinates;
// the graph owns and paints it itself, not through its layer list.
class TAbstractLegend : public TLayer
{
public:
    explicit TAbstractLegend(TGraph *graph);

    // Places the box in the area r still free for the plot and takes its
    // room from r.
    virtual void Layout(TRect &r) = 0;
    virtual void HorizontalBoxSize(int32_t x, int32_t y, TRect &r);
    virtual void VerticalBoxSize(int32_t x, int32_t y, TRect &r);
    virtual void DefaultRect(int32_t x, int32_t y, TRect &r);
    virtual void DrawDragFrame();
    virtual void DragMove(int32_t x, int32_t y);
    virtual void DragEnd(int32_t x, int32_t y);
    void StartDrag(int32_t x, int32_t y);

    int32_t LineHeight();
    // The side of the output nearest to (x, y).
    TLegendStyle EdgeStyleAt(int32_t x, int32_t y) const;
    int32_t BoxWidth() const { return BoxRect.Right - BoxRect.Left; }

    TPoint DragOrigin;
    TRect DragFrame;
    TRect InsideFrame;
    TRect HorizontalFrame;
    TRect VerticalFrame;
    TLegendStyle Style = lsRight;
    TCanvasFont Font;
    bool TransparentBackGround = false;
    int32_t ShadowThickness = 3;
    TColor ShadowColor = clBlack;
    bool ShadowVisible = true;
    TColor FrameColor = clBlack;
    bool FrameVisible = true;
    int32_t FrameThickness = 1;
    TPenStyle FrameStyle = psSolid;
    TRect BoxRect;

protected:
    // The output's width and height: the canvas rectangle.
    int32_t outputWidth() const;
    int32_t outputHeight() const;
    // The text height of s in the box font; the canvas font is restored.
    int32_t boxTextHeight(const QString &s);
    // The shift of the outlines by the mouse's move since DragOrigin.
    void shiftFrames(int32_t x, int32_t y);
    // The drop's first steps: the last move, the default cursor, the frame
    // erased, the dragging flag cleared, the style of the nearest edge;
    // false for no position.
    bool dropAt(int32_t x, int32_t y);
    // Visible again, and the graph repaints.
    void finishDrag();
    int32_t unit() const;
};

class TWLegend : public TAbstractLegend
{
public:
    explicit TWLegend(TGraph *graph);
    ~TWLegend() override;

    void SetVisible(bool value) override;
    void Clear() override;
    void Paint() override;
    int32_t ItemCount() override;
    void Layout(TRect &r) override;
    void DefaultRect(int32_t x, int32_t y, TRect &r) override;
    void DragMove(int32_t x, int32_t y) override;
    void DragEnd(int32_t x, int32_t y) override;

    int32_t MaxEntryWidth();
    // The box owns the entry from now on.
    void AddEntry(TLegend *entry);
    void DeleteLegendEntry(int32_t index);
    int32_t IndexOfEntry(const TLegend *entry) const;
    int32_t IndexOfSeries(const TLayer *series) const;
    int32_t IndexOfName(const QString &text) const;

    // Owned.
    std::vector<TLegend *> Entries;
    double InsideTop = 0;
    double InsideBottom = 0;
    double InsideLeft = 0;
    double InsideRight = 0;

private:
    // Visible entries whose series is absent or visible.
    static bool shown(TLegend *entry);
    void freeEntry(TLegend *entry);
    void layoutInside();
    void layoutRows(TRect &r);
    void layoutRight(TRect &r);
    void layoutLeft(TRect &r);
};

class TColorLegend : public TAbstractLegend
{
public:
    explicit TColorLegend(TGraph *graph);

    void SetVisible(bool value) override;
    void Clear() override;
    void Paint() override;
    int32_t ItemCount() override;
    void Layout(TRect &r) override;
    void DefaultRect(int32_t x, int32_t y, TRect &r) override;
    void DragMove(int32_t x, int32_t y) override;

    // Not owned.
    TLayer *Layer = nullptr;
    int32_t ColorBarWidth = 0;
    // Set at creation; nothing reads it.
    bool BarEnabled = true;

private:
    void paintVertical(double lo, double hi);
    void paintHorizontal(double lo, double hi);
    // `first` and `last`: where the values may reach along the bar.
    void paintBar(TRect bar, bool vertical, double lo, double hi, int32_t first, int32_t last);
    // The room the bar and its values take across the box, in pixels.
    int32_t labelRoom(bool vertical) const;
    // The level value lies where the layer clips.
    bool levelClipped(double level) const;
    // Decimals of the level values: a contour's label decimals, else 3.
    int32_t levelDecimals() const;
};
