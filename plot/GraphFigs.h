// GraphFigs: TFig, the base of the figures drawn over a graph and grabbed with the mouse, and the preview's margin lines.
#pragma once

#include "platform/Color.h"

#include <cstdint>

class TGraph;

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
