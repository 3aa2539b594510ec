// GraphSerMatrix: TMatrixSeries, a matrix of values shown cell by cell as sized symbols or as a colour map.
#pragma once

#include "graph/GraphMatrix.h"
#include "graph/GraphSeries.h"

#include <cstdint>
#include <memory>

class TLineLegend;

// Cells sit at whole x = 1 .. NX and y = 1 .. NY. The series' LegendEntry is
// the positive marker's entry, NegativeEntry the negative one's; both stand
// in the legend box while the series is not shaded.
class TMatrixSeries : public TSeries
{
public:
    // Red, style 9, fixed axes 0.5 to NX + 0.5 and 0.5 to NY + 0.5, bound to
    // the first colour legend. The creator adds it to the graph.
    TMatrixSeries(TGraph *graph, int32_t nx, int32_t ny);
    ~TMatrixSeries() override;

    // New cells and labels, and the axes fitted to them.
    void Resize(int32_t nx, int32_t ny);
    // The symbol extent in pixels of a value, scaled by the largest
    // magnitude of the cells.
    int32_t SymbolSize(double v) const;

    TColor GetColor() override;
    void SetColor(TColor value) override;
    long double ZMin() override;
    long double ZMax() override;
    void SaveToText(TLayerTextFile &file) override;
    void Paint() override;
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override;
    int32_t ItemCount() override { return 1; }
    // On takes both legend entries out of the legend box, off puts them back.
    void SetShaded(bool value) override;
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    // The label at list position i: cell (i mod NX + 1, i div NX + 1).
    void GetPointLabel(int32_t index, QString &s) override;
    // Calls alternate between the positive and the negative marker.
    void SetMarkerStyle(uint8_t style) override;
    uint8_t GetMarkerStyle() override;
    void SetMarkerSize(int32_t size) override;
    void SetMarkerFillColor(TColor color) override;
    void SetMarkerPenColor(TColor color) override;
    void UpdateLegendEntry(TLineLegend *entry) override;
    // Takes the series out of the layer list and frees it.
    void DeleteSeries() override;
    // The cell's list position at the world point, held inside the grid.
    int32_t NearestPoint(double x, double y) override;
    // The value of the cell at the rounded point (MissingValue outside the
    // grid), and the rounded y.
    double SnapX(double x, double y) const;
    double CurveYAt(double x, double y) const;
    double CellValueAt(double x, double y) const;

    GraphMatrix::TMatrix Values{1, 1};
    TLineLegend *NegativeEntry = nullptr;
    std::unique_ptr<TMarker> PositiveMarker;
    std::unique_ptr<TMarker> NegativeMarker;
    std::unique_ptr<TStringMatrix> CellLabels;
    int32_t MarkerCallCount = 0;
    bool ScaleByValues = false;

private:
    // The marker and legend entry the marker setters address now.
    bool addressesPositive() const { return MarkerCallCount % 2 == 0; }
    void fixAxes();
    // The fill or pen colour of the addressed marker and its entry's marker.
    void setMarkerColor(TColor TMarker::*field, TColor color);
    void refreshEntries(bool both);
    // The entries stand in the legend box (which then owns them).
    bool FEntriesInBox = false;
};
