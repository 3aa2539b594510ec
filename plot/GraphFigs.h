// GraphFigs: TFig, the base of the figures drawn over a graph and grabbed with the mouse, and the preview's margin lines.
#pragma once

#include "graph/GraphPoly.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGraph;
class TMarker;

// Appearance of filled figures.
enum TFigAppearance : uint8_t { faClear, faSemiTransparent, faSolid };

class TFig
{
public:
    explicit TFig(TGraph *graph) : Graph(graph) {}
    virtual ~TFig() = default;
    TFig(const TFig &) = delete;
    TFig &operator=(const TFig &) = delete;

    // ---- The slots each figure class may replace, in their order ----
    virtual void Draw() {}
    virtual void DrawHandles() {}
    // Sets HitPart.
    virtual bool HitTest(int32_t x, int32_t y);
    virtual bool PointTest(int32_t x, int32_t y);
    // Dragging on, the position remembered; the base grabs nothing.
    virtual bool MouseDown(int32_t x, int32_t y);
    virtual void MouseMove(int32_t x, int32_t y);
    // The last move, then the drag and the creation end.
    virtual void MouseUp(int32_t x, int32_t y);
    // Two value queries, two operations and two tests that no figure
    // replaces: kept so the slot order stays the library's.
    virtual int32_t FirstValue() { return 0; }
    virtual int32_t SecondValue() { return 0; }
    virtual void FirstOperation(int32_t a, int32_t b);
    virtual void SecondOperation(int32_t a, int32_t b);
    virtual bool FirstTest(int32_t a, int32_t b);
    virtual bool SecondTest(int32_t a, int32_t b);
    virtual bool ShowProperties() { return false; }
    // Pen mode and brush style of the graph's canvas from Appearance.
    virtual void ApplyAppearance();

    TGraph *Graph = nullptr;
    bool Dragging = false;
    bool Creating = false;
    // -1 nothing, 0 the body, 1 the first point, 2 the second, 3 the corner
    // (x2, y1), 4 the corner (x1, y2).
    int32_t HitPart = -1;
    int32_t LastX = 0;
    int32_t LastY = 0;
    bool Grabbed = false;
    bool Enabled = true;
    TColor Color = 0;
    TColor BackColor = 0;
    uint8_t Appearance = faClear;

protected:
    // The press of a figure that can be grabbed: Dragging when the hit
    // test finds it, the position remembered.
    bool GrabAt(int32_t x, int32_t y);
};

// A symbol: a marker at a world point.
class TShape : public TFig
{
public:
    explicit TShape(TGraph *graph);
    ~TShape() override;

    void Draw() override;
    bool HitTest(int32_t x, int32_t y) override;
    bool PointTest(int32_t x, int32_t y) override;
    bool MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    // The marker dialog on the symbol's four values; true on OK.
    bool ShowProperties() override;
    // The marker takes the symbol's style, size and colours.
    void ApplyToMarker();

    double X = 0;
    double Y = 0;
    uint8_t Style = 0;
    std::unique_ptr<TMarker> Marker;
    TColor PenColor = clBlue;
    TColor FillColor = clRed;
    int32_t Size = 10;

private:
    // Half the height of "(" at the symbol's size: the reach of its outline
    // and of its hit test.
    int32_t halfSide() const;
};

// A straight line from (X1, Y1) to (X2, Y2), world units.
class TMonoLine : public TFig
{
public:
    explicit TMonoLine(TGraph *graph);
    // Colour and fill colour both take the colour.
    TMonoLine(TGraph *graph, int32_t width, TColor color, double x1, double y1, double x2, double y2);

    void Draw() override;
    void DrawHandles() override;
    bool HitTest(int32_t x, int32_t y) override;
    bool MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    bool ShowProperties() override;

    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    int32_t Width = 1;
    uint8_t LineStyle = psSolid;

protected:
    // The outline or the figure itself, inside the common drawing frame.
    virtual void DrawShape();
    // Moves the points that HitPart names by a pixel offset.
    virtual void MovePoints(int32_t dx, int32_t dy);
    // The marks of the drag outline and the handles: both ends.
    virtual void DrawMarks();
};

// A free-hand line through the world points of its path.
class TPencil : public TMonoLine
{
public:
    TPencil(TGraph *graph, int32_t width, TColor color);

    void Draw() override;
    bool HitTest(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;

    // x, y pairs.
    std::vector<double> Path;

private:
    void drawPath();
};

class TRectangle : public TMonoLine
{
public:
    using TMonoLine::TMonoLine;

    bool HitTest(int32_t x, int32_t y) override;
    bool ShowProperties() override;

protected:
    void DrawShape() override;
    void MovePoints(int32_t dx, int32_t dy) override;
    // The four corners.
    void DrawMarks() override;
    // The world rectangle drawn with the current pen and brush.
    virtual void DrawOutline(const TRealRect &r);
};

// The ellipse inscribed in its rectangle.
class TCircle : public TRectangle
{
public:
    using TRectangle::TRectangle;

protected:
    void DrawShape() override;
    void DrawOutline(const TRealRect &r) override;
};

// A line with a head at its second point, 30% of it long and 10% wide.
class TArrow : public TMonoLine
{
public:
    using TMonoLine::TMonoLine;

protected:
    void DrawShape() override;
};

enum TNoteTextStyle : uint8_t { tsFixed, tsScaled };

// A text whose top-left corner is a world point; its frame follows the text.
class TNoteText : public TFig
{
public:
    explicit TNoteText(TGraph *graph);

    void Draw() override;
    bool HitTest(int32_t x, int32_t y) override;
    bool MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    bool ShowProperties() override;
    // The font size, shrunk or grown with the zoom for a scaled note.
    int32_t ScaledFontSize() const;
    // The frame's corners from the text's extent at its place.
    void UpdateFrame();

    QString Text;
    int32_t EditStart = 0;
    int32_t EditLength = 0;
    // Six points; the outline is the closed path of points 1 to 5.
    TPoly Frame;
    TCanvasFont Font;
    uint8_t TextStyle = tsFixed;
    double X = 0;
    double Y = 0;
    uint32_t HorizontalAlign = TA_LEFT;
    uint32_t VerticalAlign = TA_TOP;

private:
    void drawFrame();
};

// A margin line of the print preview: grabbed within 5 pixels, drawn in
// not-xor across the graph's image, so a second drawing removes it.
class TMarginLine : public TFig
{
public:
    using TFig::TFig;

    bool MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseUp(int32_t x, int32_t y) override;
    virtual void DrawLine() = 0;
    virtual void StartDrag(int32_t x, int32_t y);

    // Image pixels: y of a horizontal line, x of a vertical one.
    int32_t Position = 0;

protected:
    // The mouse's move along the line's normal.
    virtual int32_t Offset(int32_t x, int32_t y) const = 0;
    void DrawAcross(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
};

class THorLine : public TMarginLine
{
public:
    using TMarginLine::TMarginLine;
    bool HitTest(int32_t x, int32_t y) override;
    void DrawLine() override;

protected:
    int32_t Offset(int32_t x, int32_t y) const override;
};

class TVertLine : public TMarginLine
{
public:
    using TMarginLine::TMarginLine;
    bool HitTest(int32_t x, int32_t y) override;
    void DrawLine() override;

protected:
    int32_t Offset(int32_t x, int32_t y) const override;
};
