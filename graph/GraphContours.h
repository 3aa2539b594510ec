// GraphContours: TContour, the layer of a function sampled on a grid, drawn as level lines with labels or as a colour map.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphMatrix.h"
#include "graph/GraphPoly.h"
#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class TContour;
class TContourLabel;
class TGraph;

// One traced polyline of one level. The best segment is the one of the
// flattest cell, where the label goes.
struct ContourLine
{
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double BestGradient = 0;
    double Level = 0;
    TContourLabel *Label = nullptr; // owned by the layer's ContourLabels
    // From StartX, StartY to EndX, EndY; empty only for a segment not yet
    // joined into a chain.
    std::deque<TRealPoint> Points;
    double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};

// The lines of one or more levels; the first is the newest chain's first.
using TContourChain = std::list<ContourLine>;

// A value label along a contour line. Box is the rotated rectangle in screen
// pixels: points 1 to 4, point 5 repeating point 1.
class TContourLabel
{
public:
    TContourLabel(TGraph *graph, TContour *contour, ContourLine *line, const QString &text, double angle);

    bool Visible = true;
    TRealPoint P1;
    TRealPoint P2;
    QString Text;
    TPoly Box;
    TGraph *Graph = nullptr;
    TContour *Contour = nullptr;
    ContourLine *Line = nullptr;
    bool Hidden = false;
    bool Framed = false;
    bool Unplaced = false;
    double Angle = 0;
};

// The value at a world point by bilinear interpolation in the grid cell
// around it (the border cell outside the grid); MissingValue or its
// negative where a corner of that cell has no value, and MissingValue for a
// grid of fewer than two points per axis or a cell of no width.
double InterpolateGrid(const GraphMatrix::TVector &x, const GraphMatrix::TVector &y, const GraphMatrix::TMatrix &z,
                       double px, double py);

// The layer keeps its own copies of the grid. ZLow and ZHigh of the layer
// are its cached extremes (ZMinCache, ZMaxCache).
class TContour : public TLayer
{
public:
    TContour(TGraph *graph, const GraphMatrix::TVector &x, const GraphMatrix::TVector &y,
             const GraphMatrix::TMatrix &z, int32_t levelCount, bool shaded, bool skipZero);
    ~TContour() override;

    // The smallest and largest value with a value (1e38 and -1e38 when none);
    // each is cached.
    long double ZMin() override;
    long double ZMax() override;
    void Paint() override;
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override;
    // Sets the cursor of the edit mode.
    void HitTest(TShiftState shift, int32_t x, int32_t y) override;
    // Carries out the edit mode's action at the press and repaints.
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;

    // Traces one level through every cell into the chain, joining segments
    // to the polylines already there.
    virtual void TraceLevel(TContourChain &chain, double level);
    // A new level through the value at the world point, labelled, in front.
    virtual void AddLevelAtPoint(double x, double y);
    virtual void BeforeLines() {}
    virtual void AfterLines() {}
    virtual void BeforeColorMap() {}
    virtual void AfterColorMap() {}
    virtual void EditHook6(int32_t x, int32_t y) { (void)x, (void)y; }
    virtual void EditHook7(int32_t x, int32_t y) { (void)x, (void)y; }

    // Replaces every line from the settings; labels are left alone.
    void BuildLevels();
    // Removes the level of the labelled line nearest to the world point.
    void DeleteLevelAt(double x, double y);

    // ---- Labels ----
    // One label per line of a level other than 0.
    void PlaceLabels();
    // With create: a new label for the line (none for level 0). Without: the
    // line's label nearest to (x, y) moves to the line's best segment.
    TContourLabel *MakeLabel(ContourLine &line, bool create, double x, double y);
    void MoveLabelTo(double x, double y);
    void ShowLabelAt(double x, double y);
    void HideLabelAt(double x, double y);
    void DrawLabels();
    // The label's box around the midpoint of P1-P2 on the current canvas.
    void ComputeBox(TContourLabel &label);

    // Joins a segment into the chain (the joining walk of TraceLevel).
    // While a level is traced, an index of the chain's lines finds the line
    // the walk along the chain would meet first.
    void AddSegment(TContourChain &chain, const TRealPoint &p, const TRealPoint &q, double level, double gradient);

    TContourChain ContourLines;
    bool ColorByLevel = true;
    TColor LineColor = clBlack;
    TCanvasFont LabelFont;
    int32_t LevelCount = 0;
    double LevelInterval = 0;
    int32_t LabelStep = 1;
    int32_t LabelDecimals = 2;
    GraphMatrix::TVector XValues{0};
    GraphMatrix::TVector YValues{0};
    GraphMatrix::TMatrix ZValues{0, 0};
    std::vector<std::unique_ptr<TContourLabel>> ContourLabels;
    uint8_t EditMode = 0;
    bool LabelsOpaque = false;
    bool LabelsVisible = true;
    QStringList LevelList;
    bool AutoLevels = true;
    bool LevelListVisible = false;
    bool LabelFrames = false;
    bool UseInterval = false;
    bool Transparent = false;
    // Tracing joins segments by walking the whole chain instead of through
    // the index (the same lines, slower; for comparing the two).
    bool DirectJoining = false;

private:
    struct JoinIndex;
    JoinIndex *FJoinIndex = nullptr;
    struct Nearest
    {
        ContourLine *Line = nullptr;
        TRealPoint A, B;
    };
    // The segment of all lines nearest to (x, y) in |dx1| + |dx2| + |dy1| +
    // |dy2|, degenerate ones skipped.
    Nearest NearestSegment(double x, double y);
    // The joining distance in x and y: 1e-5, less on grids of finer cells.
    void JoinTolerance(double &tx, double &ty) const;
    // False when the layer left the graph, or the graph is to be freed,
    // during a message turn: nothing of the layer may be touched then.
    bool PaintColorMap();
    void PaintLines();
    void DrawLine(const ContourLine &line, const TRealRect &window);
    void DrawLabel(TContourLabel &label);
    // The world point of a pixel of the current canvas.
    TRealPoint ScreenToWorld(double px, double py) const;
    double LineLength(const ContourLine &line) const;
    bool BoxInsidePlot(const TPoly &box) const;
    // Frees the labels whose line is about to go.
    void RemoveLabelsOf(const ContourLine &line);
    // The grid in one block, with the value range of each run of cells, for
    // tracing many levels.
    struct TraceGrid
    {
        // Cells per run whose value range is kept.
        static constexpr int32_t Run = 16;
        int32_t NX = 0, NY = 0, RunsPerRow = 0;
        std::vector<double> Z; // (i - 1) + (j - 1) * NX
        std::vector<double> X, Y; // 1-based
        // Per row of cells and run: the lowest and highest corner; a missing
        // corner opens the range to everything.
        std::vector<double> Low, High;

        double value(int32_t i, int32_t j) const { return Z[size_t(i - 1) + size_t(j - 1) * size_t(NX)]; }
    };
    static std::unique_ptr<TraceGrid> MakeTraceGrid(const TContour &contour);
    // Held while BuildLevels traces its levels.
    std::unique_ptr<TraceGrid> FTraceGrid;
    // The joining distances of the grid (JoinTolerance), found before each
    // level is traced.
    double FJoinX = 1e-5;
    double FJoinY = 1e-5;
};
